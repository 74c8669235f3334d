# Run at install time: writes the menu entry with the launcher's absolute path
# under the prefix being installed to, so the entry starts the game whatever
# the prefix and whatever the PATH. The path is the final one, without DESTDIR
# (a staging root is not where the game will run). Installed with file(INSTALL),
# which adds DESTDIR and lists the file in install_manifest.txt.
# Needs BLOOMCROSS_DESKTOP_TEMPLATE, BLOOMCROSS_DESKTOP_STAGE, BLOOMCROSS_GAMESDIR
# and BLOOMCROSS_APPLICATIONSDIR (relative to the prefix or absolute).

set(launcher "${CMAKE_INSTALL_PREFIX}/${BLOOMCROSS_GAMESDIR}/bloomcross")
if(IS_ABSOLUTE "${BLOOMCROSS_GAMESDIR}")
  set(launcher "${BLOOMCROSS_GAMESDIR}/bloomcross")
endif()
set(applications "${CMAKE_INSTALL_PREFIX}/${BLOOMCROSS_APPLICATIONSDIR}")
if(IS_ABSOLUTE "${BLOOMCROSS_APPLICATIONSDIR}")
  set(applications "${BLOOMCROSS_APPLICATIONSDIR}")
endif()

# A path of plain characters goes in as it is; any other is quoted, with the
# characters the desktop-entry format reserves inside quotes escaped, then
# every backslash doubled as the format's strings want, and % written %%.
if(launcher MATCHES "^[A-Za-z0-9/._+-]+$")
  set(BLOOMCROSS_DESKTOP_EXEC "${launcher}")
else()
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${launcher}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(BLOOMCROSS_DESKTOP_EXEC "\"${quoted}\"")
endif()

# One staging file per destination, so installs to different places from the
# same build folder never write each other's entry.
string(MD5 destination "$ENV{DESTDIR}${launcher}")
set(entry "${BLOOMCROSS_DESKTOP_STAGE}/${destination}/bloomcross.desktop")
configure_file("${BLOOMCROSS_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${applications}" TYPE FILE
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  FILES "${entry}")
