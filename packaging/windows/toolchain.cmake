# Cross-building the Windows program on Linux with Debian's MinGW-w64 (64 bits, posix
# threads): cmake -DCMAKE_TOOLCHAIN_FILE=packaging/windows/toolchain.cmake
# -DVORTANEX_WINDOWS_LIBS=<the prefix packaging/windows/build-libs.sh printed>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} ${VORTANEX_WINDOWS_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The tests and the programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
# The libraries' pkg-config files, never the Linux machine's own.
set(ENV{PKG_CONFIG_LIBDIR} ${VORTANEX_WINDOWS_LIBS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORTANEX_WINDOWS_LIBS)
