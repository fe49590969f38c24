# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install`: the desktop entry names the launcher by its full path under the prefix
# the install is run with, which may differ from the one the build was configured with. Expects
# PLIMO_DESKTOP_TEMPLATE, PLIMO_DESKTOP_STAGING, PLIMO_LAUNCHER (relative to the prefix or
# absolute) and PLIMO_APPLICATIONS_DIR (likewise).

set(launcher "${PLIMO_LAUNCHER}")
cmake_path(ABSOLUTE_PATH launcher BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
set(applications "${PLIMO_APPLICATIONS_DIR}")
cmake_path(ABSOLUTE_PATH applications BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)

if(launcher MATCHES "[\n\r]")
    message(FATAL_ERROR "The install prefix holds a line break; a desktop entry cannot name it.")
endif()

# Exec is split into arguments as a shell would: a path with a space or another reserved character
# goes in double quotes, with ", `, $ and \ escaped inside them; "%" is doubled as it would start a
# field code. Then the value as a whole escapes its backslashes once more. A plain path stays
# unquoted, which is also all that xdg-open's own parser understands.
set(exec "${launcher}")
string(REPLACE "%" "%%" exec "${exec}")
set(needs_quotes FALSE)
foreach(reserved " " "\t" "\"" "'" "\\" ">" "<" "~" "|" "&" ";" "$" "*" "?" "#" "(" ")" "`")
    string(FIND "${exec}" "${reserved}" at)
    if(at GREATER_EQUAL 0)
        set(needs_quotes TRUE)
    endif()
endforeach()
if(needs_quotes)
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" PLIMO_DESKTOP_EXEC "${exec}")
string(REPLACE "\\" "\\\\" PLIMO_DESKTOP_TRYEXEC "${launcher}")

# One staging folder per destination, so that installs into two places at once (a package being
# made while a test installs) do not meet.
string(MD5 destination "$ENV{DESTDIR}|${applications}")
set(staged "${PLIMO_DESKTOP_STAGING}/${destination}/plimo.desktop")
configure_file("${PLIMO_DESKTOP_TEMPLATE}" "${staged}" @ONLY)
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${staged}")
