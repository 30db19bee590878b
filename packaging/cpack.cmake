# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# CPack's settings, read at the end of the top folder (see CMakeLists.txt beside this file), when
# every install rule is known: one Debian package per component on Linux; the installer and
# the portable zip from the Windows cross build.

set(CPACK_PACKAGE_NAME ${INVCALC_EXECUTABLE})
set(CPACK_PACKAGE_VENDOR ${INVCALC_PUBLISHER})
set(CPACK_PACKAGE_CONTACT "Orvenda <orvenda@example.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://orvenda.example.org/inverse-involute/")
set(INVCALC_SUMMARY "inverse involute calculator for gear design")

get_cmake_property(INVCALC_COMPONENTS COMPONENTS)
if("Unspecified" IN_LIST INVCALC_COMPONENTS)
  message(FATAL_ERROR "An install rule names no component: its files would be in no package")
endif()

if(NOT WIN32)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
  # Each package's description starts with its own synopsis; CPack would put a common one in
  # front of every package's.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
  # Shared-library dependencies come from dpkg-shlibdeps and are added to each package's own.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # A package's dependency on another of these packages, at the same version.
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
  # The ones made from the one source say so, as Debian's binary packages of one source do.
  set(CPACK_DEBIAN_PACKAGE_SOURCE ${INVCALC_EXECUTABLE})

  # The program.
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME ${INVCALC_EXECUTABLE})
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "${INVCALC_SUMMARY}
A small window in Simplified Chinese (反渐开线函数): type a known value u of the
involute function, u = tan(a) - a with a in radians, and read back the angle a
in degrees, found by Newton's method. Gear designers use it to find pressure
angles. Values of u from 0.00000001 to 572956.22 are accepted.")
  # Qt's own texts (message box buttons, the context menu) in Chinese; see
  # src/platform/qt/translations.cpp.
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "${INVCALC_DEB_FONT_DEPENDS}, qt6-translations-l10n")
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS fonts-wqy-microhei)

  # The C library, named for its SONAME, and what C programs build with.
  set(INVCALC_LIBRARY_PACKAGE libinverse-involute${PROJECT_VERSION_MAJOR})
  set(INVCALC_LIBRARY_ABOUT "libinverse-involute gives C programs, and every language that calls
C, the calculator's answers: the pressure angle in degrees whose involute
u = tan(a) - a is a known value, with the window's input check and its digits.")
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${INVCALC_LIBRARY_PACKAGE})
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "${INVCALC_SUMMARY} - C library
${INVCALC_LIBRARY_ABOUT}

This package holds the shared library.")
  # What dependents get: a symbols file (each function with the version that brought it), and a
  # shlibs file for tools that read only that. The ldconfig trigger is added after CPack (see
  # deb_finish.cmake).
  set(INVCALC_SHLIBS ${CMAKE_BINARY_DIR}/packaging/shlibs)
  file(WRITE ${INVCALC_SHLIBS} "libinverse-involute ${PROJECT_VERSION_MAJOR} "
             "${INVCALC_LIBRARY_PACKAGE} (>= ${PROJECT_VERSION})\n")
  set(INVCALC_SYMBOLS ${CMAKE_BINARY_DIR}/packaging/symbols)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/${INVCALC_LIBRARY_PACKAGE}.symbols
                 ${INVCALC_SYMBOLS} COPYONLY)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${INVCALC_SHLIBS} ${INVCALC_SYMBOLS})

  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libinverse-involute-dev)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
  set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
  set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "${INVCALC_SUMMARY} - C development files
${INVCALC_LIBRARY_ABOUT}

This package holds the header inverse_involute.h, the link to the shared
library, the pkg-config file inverse-involute.pc and the CMake package
(find_package(inverse-involute)).")

  # The Python 3 module over the library. Its python3 version range is that of the extension
  # module it holds, found when it is packaged (see deb_prepare.cmake).
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-inverse-involute)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  # numpy only for arrays, which the module imports on their first use: recommended, not needed.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS python3-numpy)
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION "${INVCALC_SUMMARY} - Python 3 module
The module inverse_involute gives Python 3 the calculator's answers through
the C library libinverse-involute: the pressure angle in degrees whose
involute u = tan(a) - a is a known value.")

  # The LibreOffice Calc add-in, in Python, unpacked where LibreOffice finds bundled extensions.
  # It holds no copy of the C library: it loads the library package's libinverse-involute.so.1
  # through ctypes (src/calc), and needs no Python module.
  set(CPACK_DEBIAN_CALC_PACKAGE_NAME libreoffice-inverse-involute)
  set(CPACK_DEBIAN_CALC_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_CALC_PACKAGE_ARCHITECTURE all)
  set(CPACK_COMPONENT_CALC_DEPENDS library)
  # LibreOffice's Python bridge runs the add-in, in either Calc: the headless one conflicts with
  # the other.
  set(CPACK_DEBIAN_CALC_PACKAGE_DEPENDS "libreoffice-calc | libreoffice-calc-nogui, python3-uno")
  set(CPACK_DEBIAN_CALC_DESCRIPTION "${INVCALC_SUMMARY} - LibreOffice Calc add-in
Spreadsheet functions for LibreOffice Calc that give the calculator's answers
in cells: the pressure angle in degrees whose involute is a known value, and
the involute of an angle, through the C library libinverse-involute.")

  # Octave's functions invinvolute and involute, MEX files over the C library, in Octave's site
  # folder, where Octave finds them without `pkg load`.
  set(CPACK_DEBIAN_OCTAVE_PACKAGE_NAME octave-inverse-involute)
  set(CPACK_DEBIAN_OCTAVE_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_OCTAVE_PACKAGE_DEPENDS octave)
  set(CPACK_DEBIAN_OCTAVE_DESCRIPTION "${INVCALC_SUMMARY} - Octave functions
Functions for GNU Octave that give the calculator's answers element by
element over arrays: invinvolute, the pressure angle whose involute
u = tan(a) - a is a known value (the window's solve, or the precise root),
and involute, the involute of an angle, through the C library
libinverse-involute.")

  # One package for each component that has install rules; the program's files are installed
  # by cmake --install too, the others only when asked for by component.
  set(INVCALC_DEB_COMPONENTS program library development python calc octave)
  set(CPACK_COMPONENTS_ALL)
  foreach(component IN LISTS INVCALC_COMPONENTS)
    if(NOT component IN_LIST INVCALC_DEB_COMPONENTS)
      message(FATAL_ERROR "No Debian package is set up for the component ${component}")
    endif()
  endforeach()
  foreach(component IN LISTS INVCALC_DEB_COMPONENTS)
    if(component IN_LIST INVCALC_COMPONENTS)
      list(APPEND CPACK_COMPONENTS_ALL ${component})
      string(TOUPPER ${component} upper)
      if(NOT component STREQUAL "program")
        install(FILES ${INVCALC_DEB_DOCS}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
                COMPONENT ${component} EXCLUDE_FROM_ALL)
      endif()
    endif()
  endforeach()

  # Before CPack makes the packages, and after: what CPack 3.25 does not do itself.
  set(CPACK_INVCALC_LIBRARY_COMPONENT library)
  set(CPACK_INVCALC_LIBRARY_PACKAGE ${INVCALC_LIBRARY_PACKAGE})
  set(CPACK_INVCALC_SYMBOLS ${INVCALC_SYMBOLS})
  set(CPACK_INVCALC_SHLIBS ${INVCALC_SHLIBS})
  set(CPACK_INVCALC_MULTIARCH_SAME ${INVCALC_LIBRARY_PACKAGE} libinverse-involute-dev)
  set(CPACK_INVCALC_LDCONFIG ${INVCALC_LIBRARY_PACKAGE})
  find_program(INVCALC_DPKG_DEB dpkg-deb)
  find_program(INVCALC_READELF readelf)
  set(CPACK_INVCALC_DPKG_DEB ${INVCALC_DPKG_DEB})
  set(CPACK_INVCALC_READELF ${INVCALC_READELF})
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_prepare.cmake)
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_finish.cmake)
else()
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${INVCALC_SUMMARY})
  # The Release program is linked stripped (the toolchain's -s): both carry the built file as is.
  set(CPACK_GENERATOR NSIS ZIP)
  # One folder of every file: the zip carries everything, and the installer's script puts the
  # spreadsheet component's files (INVCALC_SPREADSHEET_FILES) in a section of their own.
  set(CPACK_MONOLITHIC_INSTALL ON)
  foreach(component IN LISTS INVCALC_COMPONENTS)
    if(NOT component MATCHES "^(program|spreadsheet)$")
      message(FATAL_ERROR "The Windows installer has no section for the component ${component}")
    endif()
  endforeach()
  set(INVCALC_SPREADSHEET_FILES inverse-involute-x86.dll inverse-involute-x64.dll
      InverseInvolute.bas)
  set(CPACK_INVCALC_SPREADSHEET_EXCLUDES)
  set(CPACK_INVCALC_SPREADSHEET_INSTALL)
  foreach(file IN LISTS INVCALC_SPREADSHEET_FILES)
    string(APPEND CPACK_INVCALC_SPREADSHEET_EXCLUDES "/x ${file} ")
    string(APPEND CPACK_INVCALC_SPREADSHEET_INSTALL "  !insertmacro SPREADSHEET_FILE ${file}\n")
  endforeach()
  set(CPACK_PACKAGE_FILE_NAME ${INVCALC_EXECUTABLE}-${PROJECT_VERSION}-win32)
  # Our own installer script, packaging/nsis/NSIS.template.in; the CPACK_INVCALC_* values are
  # for it alone. Add/Remove Programs shows the version block's name, version and publisher.
  set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY ${INVCALC_PRODUCT_NAME})
  set(CPACK_NSIS_DISPLAY_NAME ${INVCALC_PRODUCT_NAME})
  set(CPACK_NSIS_MUI_ICON ${INVCALC_ICO_FILE})
  set(CPACK_INVCALC_DISPLAY_VERSION ${INVCALC_VERSION_DOTS})
  set(CPACK_INVCALC_COPYRIGHT ${INVCALC_COPYRIGHT})
  set(CPACK_INVCALC_UNINSTALL_KEY ${INVCALC_APP_ID})
  set(CPACK_INVCALC_PROGRAM ${INVCALC_EXECUTABLE}.exe)
  # The named mutex the running program holds (src/platform/win32/application.cpp).
  set(CPACK_INVCALC_RUNNING_MUTEX ${INVCALC_APP_ID})
  # makensis has the uninstaller's version block describe it as such (uninstaller_description.py).
  find_program(INVCALC_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(CPACK_INVCALC_PYTHON ${INVCALC_PYTHON})
  set(CPACK_INVCALC_NSIS_DIR ${CMAKE_CURRENT_LIST_DIR}/nsis)
  # The Start-menu shortcut's description: the desktop entry's Chinese comment.
  set(CPACK_INVCALC_SHORTCUT_DESCRIPTION "由已知渐开线函数值求压力角")
endif()
include(CPack)
