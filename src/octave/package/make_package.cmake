# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Lays out the package for Octave's `pkg install` under WORK and packs it into TARBALL:
#   NAME/DESCRIPTION, COPYING, INDEX   what pkg reads, and the licence
#   NAME/src/Makefile, FILES           the build, run by pkg, and what pkg copies of it
#   NAME/src/*.c, *.h                  the MEX sources (SOURCES), built with mkoctfile
#   NAME/src/*.m                       the functions' help (HELPS), which the build puts beside
#                                      the MEX files
#   NAME/src/core/ROOM/*               the C library and the rooms beneath it (CORE, below src/)
set(top ${WORK}/${NAME})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${top}/src/core)
configure_file(${HERE}/package/DESCRIPTION.in ${top}/DESCRIPTION @ONLY)
file(COPY_FILE ${SOURCE}/LICENSE ${top}/COPYING)
file(COPY_FILE ${HERE}/package/INDEX ${top}/INDEX)
file(COPY_FILE ${HERE}/package/Makefile ${top}/src/Makefile)
# FILES: one MEX file for each help file.
file(WRITE ${top}/src/FILES "")
foreach(file IN LISTS HELPS)
  file(COPY_FILE ${HERE}/${file} ${top}/src/${file})
  string(REGEX REPLACE "\\.m$" ".mex" mex ${file})
  file(APPEND ${top}/src/FILES "${mex}\n")
endforeach()
foreach(file IN LISTS SOURCES)
  file(COPY_FILE ${HERE}/${file} ${top}/src/${file})
endforeach()
foreach(file IN LISTS CORE)
  get_filename_component(dir ${file} DIRECTORY)
  file(MAKE_DIRECTORY ${top}/src/core/${dir})
  file(COPY_FILE ${SOURCE}/src/${file} ${top}/src/core/${file})
endforeach()
# One fixed time stamp for every file, rather than each copy's.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${TARBALL} --format=gnutar
                        "--mtime=2026-01-01 00:00:00 UTC" ${NAME}
                WORKING_DIRECTORY ${WORK} COMMAND_ERROR_IS_FATAL ANY)
