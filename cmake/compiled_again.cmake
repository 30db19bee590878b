# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# For the test programs that compile a library's sources once more, instrumented (the fuzzers,
# the thread check): the library's sources, as absolute paths, each with the compile options its
# own folder gave it, which a source property of another folder does not see (the precise array
# solve's AVX2 file is compiled for AVX2). Call it from the folder that compiles them again.
function(invcalc_sources_compiled_again library out)
  get_target_property(dir ${library} SOURCE_DIR)
  get_target_property(sources ${library} SOURCES)
  set(paths)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${dir}/${source})
    endif()
    get_source_file_property(options ${source} DIRECTORY ${dir} COMPILE_OPTIONS)
    if(options)
      set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "${options}")
    endif()
    list(APPEND paths ${source})
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()
