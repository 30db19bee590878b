# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# GoogleTest for the Windows build, compiled from Debian's sources (package googletest).
set(INVCALC_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to cross-build")
if(NOT EXISTS ${INVCALC_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${INVCALC_GOOGLETEST_SOURCE}: install the Debian "
                      "package googletest (scripts/deps.sh does)")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${INVCALC_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# The win32 thread model of this MinGW has no std::mutex, which GoogleTest's Notification wants;
# it is used only by GoogleTest's own threading tests, so a stand-in takes its place.
foreach(target gtest gtest_main)
  # Debian's sources, not ours to mend: a warning there must not stop the build.
  set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  target_compile_definitions(${target} PUBLIC GTEST_HAS_NOTIFICATION_=1)
  target_compile_options(${target} PUBLIC
                         -include ${CMAKE_CURRENT_LIST_DIR}/gtest_notification.h)
endforeach()
if(NOT TARGET GTest::gtest)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
