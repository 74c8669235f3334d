# The Debian packages the game and its tests need, and a way to install only
# the missing ones (with sudo when not root). Sourced by play.sh and test.sh.
# No package is pinned to a version: the unversioned names serve Debian 12 and 13.

BUILD_PACKAGES="build-essential cmake pkg-config freeglut3-dev libglu1-mesa-dev libx11-dev libxrandr-dev libpng-dev libfreetype-dev libsdl2-mixer-dev libsndfile1-dev libmpg123-dev libasound2-dev"
TEST_PACKAGES="libgtest-dev file xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core sox libsox-fmt-mp3 strace clang libclang-rt-dev desktop-file-utils appstream"

install_missing() {
    # Elsewhere than on Debian the packages have other names: say what the
    # build needs and let CMake find it or say what is missing.
    if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
        echo "No apt here: install these by your system's own names, then the build goes on:"
        echo "  a C++17 compiler, CMake, pkg-config, freeglut, GLU, libX11, libXrandr, libpng, FreeType,"
        echo "  SDL2_mixer, libsndfile, libmpg123 and ALSA, with their development headers"
        case " $* " in
        *" libgtest-dev "*)
            echo "  and for the tests GoogleTest, Xvfb, xauth, xdotool, ImageMagick, xprop, sox, strace,"
            echo "  clang with its libFuzzer runtime, desktop-file-utils and appstream" ;;
        esac
        echo "  (on Debian: $*)"
        return 0
    fi
    missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -z "$missing" ] && return 0
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing:$missing"
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}
