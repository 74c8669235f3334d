#!/bin/sh
# Every outside command that the tests, the benchmark and the packaging call,
# and the Debian package that must provide it. Each must be found, and dpkg must
# say it belongs to a package that tools/debian-packages.sh installs, or to one
# that every Debian system has (Essential or required), or to what a listed
# package depends on.
# Usage: commands_test.sh SOURCE_DIR
set -u
source_dir=$1
. "$source_dir/tools/debian-packages.sh"

# command: who calls it
commands="
cmake:everything
ctest:test.sh
cpack:install_deb
file:cpack's dependency scan
dpkg-shlibdeps:cpack's dependency scan
dpkg:install_deb
dpkg-deb:install_deb
dpkg-query:install_deb
desktop-file-validate:install_staged
appstreamcli:install_staged
Xvfb:with-display.sh
xauth:Xvfb displays of the tests
xdotool:e2e and robustness tests
xprop:window property checks
import:screenshots
convert:screenshots
compare:screenshots
identify:screenshots
sox:sound tests
strace:robustness_no_writes
setpriv:robustness unreadable files
useradd:robustness unreadable files
timeout:every driver script
mkfifo:robustness named pipes
truncate:robustness truncated files
gzip:install tests
cmp:install_icons
clang:the fuzzer
clang++:the fuzzer
"

listed=" $BUILD_PACKAGES $TEST_PACKAGES "
# A listed package brings what it depends on (imagemagick its versioned build).
for package in $BUILD_PACKAGES $TEST_PACKAGES; do
    depends=$(dpkg-query -W -f='${Depends}' "$package" 2>/dev/null | tr ',|' '\n\n' | sed 's/(.*//; s/:.*//; s/ //g')
    listed="$listed$(echo $depends) "
done
failures=0
old_ifs=$IFS
IFS='
'
for row in $commands; do
    name=${row%%:*}
    # Only the system's folders: what Debian's packages put there is the question.
    path=$(PATH=/usr/sbin:/usr/bin:/sbin:/bin command -v "$name" 2>/dev/null)
    if [ -z "$path" ]; then
        echo "FAIL: $name (${row#*:}) is not installed" >&2
        failures=$((failures + 1))
        continue
    fi
    real=$(readlink -f "$path")
    owner=""
    # On merged /usr a file may be registered under /bin rather than /usr/bin.
    for candidate in "$real" "$path" "${real#/usr}" "/usr$real"; do
        owner=$(dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1)
        [ -n "$owner" ] && break
    done
    if [ -z "$owner" ]; then
        echo "FAIL: $name ($real) belongs to no Debian package" >&2
        failures=$((failures + 1))
        continue
    fi
    case "$listed" in
    *" $owner "*) continue ;;
    esac
    IFS=$old_ifs
    kind=$(dpkg-query -W -f='${Essential} ${Priority}' "$owner" 2>/dev/null)
    IFS='
'
    case "$kind" in
    yes*|*required) continue ;;
    esac
    echo "FAIL: $name (${row#*:}) comes from $owner, which tools/debian-packages.sh does not install" >&2
    failures=$((failures + 1))
done
IFS=$old_ifs
[ "$failures" -eq 0 ] || exit 1
echo "every command the tests call comes from a listed or required package"
