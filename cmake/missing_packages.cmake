# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# A client whose Debian packages are missing is left out, and the rest of the build goes on;
# its tests fail naming what is missing (they read INVCALC_<NAME>_MISSING). Sets it to the
# packages in the list `missing`, space-separated, and says what is not built; the caller then
# returns when ${out} is true. what names the client as a sentence's subject ("The Python
# module is"), so that configuring says "The Python module is not built: install ...".
function(invcalc_missing_packages name what missing out)
  string(REPLACE ";" " " packages "${missing}")
  set(INVCALC_${name}_MISSING "${packages}" CACHE INTERNAL "Debian packages a client needs")
  if(packages)
    message(STATUS "${what} not built: install ${packages}")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()
