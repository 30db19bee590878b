# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the 64-bit DLL for 64-bit VBA hosts with Debian's MinGW-w64 (the library alone,
# with -DINVCALC_LIBRARY_ONLY=ON):
#   cmake -S . -B build-win64 -G Ninja -DINVCALC_LIBRARY_ONLY=ON \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

# The win32 thread model, as the 32-bit build: no winpthread DLL to ship.
set(INVCALC_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${INVCALC_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${INVCALC_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${INVCALC_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${INVCALC_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# x86-64 computes doubles with SSE2 already. No DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
