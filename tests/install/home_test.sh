#!/bin/sh
# Installs the built game into a home folder's ~/.local, as the README shows,
# under a name with a space in it, and starts it with the command of its menu
# entry from another folder and with a PATH that lacks the prefix, as a menu
# would. Then checks that a staged install (DESTDIR) to such a prefix names the
# final place in its entry, not the staging root. Uses the X screen in DISPLAY.
# Usage: home_test.sh BUILD_DIR
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/work_folder.sh"

# The entry's Exec= line with its field codes dropped.
exec_line() {
    sed -n 's/^Exec=//p' "$1" | head -n 1 | sed 's/ *%[a-zA-Z]//g'
}

prefix="$work/Player Home/.local"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install --prefix failed"; }
entry=$prefix/share/applications/bloomcross.desktop
desktop-file-validate "$entry" || fail "the installed desktop entry does not validate"
command=$(exec_line "$entry")
[ "$command" = "\"$prefix/games/bloomcross\"" ] || fail "the entry's command is $command"

menu_path=/usr/local/bin:/usr/bin:/bin
PATH=$menu_path command -v bloomcross >/dev/null && fail "bloomcross is on $menu_path already"
mkdir "$work/elsewhere"
sh "$here/window_appears.sh" "$work/elsewhere" "$prefix/share/games/bloomcross" \
    env PATH="$menu_path" sh -c "exec $command" || fail "the menu's command did not start the game"

DESTDIR=$work/stage cmake --install "$build" --prefix /home/player/.local >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install with DESTDIR failed"; }
command=$(exec_line "$work/stage/home/player/.local/share/applications/bloomcross.desktop")
[ "$command" = /home/player/.local/games/bloomcross ] || fail "the staged entry's command is $command"
echo "home install started from its menu entry"
