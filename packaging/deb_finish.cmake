# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the Debian packages it has made, with what CPack 3.25 cannot write itself:
# - the Multi-Arch field: the library and its -dev package hold nothing that differs between
#   architectures outside the architecture's own library folder, so both can be installed for
#   several architectures at once;
# - the ldconfig trigger, where CPack writes maintainer scripts that run ldconfig themselves
#   (lintian: maintscript-calls-ldconfig, lacks-ldconfig-trigger). The scripts go only if they
#   are CPack's as expected, so that a change in CPack shows as a lintian warning.

set(ldconfig_postinst
    "#!/bin/sh\n\nset -e\n\nif [ \"$1\" = \"configure\" ]; then\n\tldconfig\nfi\n")
set(ldconfig_postrm "#!/bin/sh\n\nset -e\n\nif [ \"$1\" = \"remove\" ]; then\n\tldconfig\nfi\n")

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  execute_process(COMMAND ${CPACK_INVCALC_DPKG_DEB} -f ${deb} Package
                  OUTPUT_VARIABLE package OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(multiarch OFF)
  set(ldconfig OFF)
  if(package IN_LIST CPACK_INVCALC_MULTIARCH_SAME)
    set(multiarch ON)
  endif()
  if(package IN_LIST CPACK_INVCALC_LDCONFIG)
    set(ldconfig ON)
  endif()
  if(NOT multiarch AND NOT ldconfig)
    continue()
  endif()

  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${CPACK_INVCALC_DPKG_DEB} -R ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  if(multiarch)
    file(READ ${tree}/DEBIAN/control control)
    string(STRIP "${control}" control)
    file(WRITE ${tree}/DEBIAN/control "${control}\nMulti-Arch: same\n")
  endif()
  if(ldconfig)
    foreach(script postinst postrm)
      if(EXISTS ${tree}/DEBIAN/${script})
        file(READ ${tree}/DEBIAN/${script} text)
        if("${text}" STREQUAL "${ldconfig_${script}}")
          file(REMOVE ${tree}/DEBIAN/${script})
        endif()
      endif()
    endforeach()
    file(WRITE ${tree}/DEBIAN/triggers "activate-noawait ldconfig\n")
  endif()
  execute_process(COMMAND ${CPACK_INVCALC_DPKG_DEB} --root-owner-group -Zgzip -b ${tree} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
