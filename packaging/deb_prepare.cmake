# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack once every component is staged, before the Debian packages are made.
#
# dpkg-shlibdeps finds another package's library, and its symbols, only in a package build tree
# under debian/ of the folder it runs in, as in a Debian source package. So a staged component
# whose programs or modules link our library gets such a tree of the library's package: a link
# to one beside the staged components, where CPack looks for no files to package or analyse.
# CPack deletes the link with the rest of debian/ once dpkg-shlibdeps has run.
#
# A component with a Python extension module depends on the python3 versions that load it, as
# dh-python has it: from the minor version in the module's name on, up to the next one.

file(GLOB staged LIST_DIRECTORIES true ${CPACK_TEMPORARY_DIRECTORY}/*)
set(library_root ${CPACK_TEMPORARY_DIRECTORY}/${CPACK_INVCALC_LIBRARY_COMPONENT})
file(GLOB_RECURSE library_files RELATIVE ${library_root} ${library_root}/*.so.*)
set(tree ${CPACK_TOPLEVEL_DIRECTORY}/package-trees/${CPACK_INVCALC_LIBRARY_PACKAGE})
file(REMOVE_RECURSE ${tree})
file(MAKE_DIRECTORY ${tree}/DEBIAN)
file(COPY ${CPACK_INVCALC_SYMBOLS} ${CPACK_INVCALC_SHLIBS} DESTINATION ${tree}/DEBIAN)
foreach(file IN LISTS library_files)
  get_filename_component(dir ${file} DIRECTORY)
  file(COPY ${library_root}/${file} DESTINATION ${tree}/${dir})
endforeach()

foreach(root IN LISTS staged)
  get_filename_component(component ${root} NAME)
  string(TOUPPER ${component} upper)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${root}/*)

  set(links_library OFF)
  if(NOT root STREQUAL library_root)
    foreach(file IN LISTS files)
      execute_process(COMMAND ${CPACK_INVCALC_READELF} -d ${file}
                      OUTPUT_VARIABLE dynamic ERROR_QUIET RESULT_VARIABLE failed)
      if(NOT failed AND dynamic MATCHES "\\(NEEDED\\)[^\n]*\\[libinverse-involute\\.so\\.")
        set(links_library ON)
      endif()
    endforeach()
  endif()
  if(links_library)
    file(MAKE_DIRECTORY ${root}/debian)
    file(CREATE_LINK ${tree} ${root}/debian/${CPACK_INVCALC_LIBRARY_PACKAGE} SYMBOLIC)
  endif()

  set(minors)
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    if(name MATCHES "\\.cpython-3([0-9]+)-[^/]*\\.so$")
      list(APPEND minors ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES minors)
  list(LENGTH minors count)
  if(count GREATER 1)
    message(FATAL_ERROR "${component} holds extension modules for python3.${minors}")
  elseif(count EQUAL 1)
    math(EXPR next "${minors} + 1")
    set(range "python3 (>= 3.${minors}~), python3 (<< 3.${next})")
    set(depends CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS)
    if(${depends})
      set(${depends} "${range}, ${${depends}}")
    else()
      set(${depends} "${range}")
    endif()
  endif()
endforeach()
