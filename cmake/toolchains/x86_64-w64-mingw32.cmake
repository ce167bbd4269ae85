# 64-bit Windows with Debian's MinGW-w64 cross compiler (its POSIX-threads variant). Programs are linked
# statically, so that they run under wine or on Windows without the compiler's DLLs; test programs run
# under wine through scripts/wine-run.sh, which keeps wine's prefix in a scratch folder.
#
# Libraries come from the compiler's own root, Debian's mingw zlib in it, and a prefix holding libpng,
# googletest and CLI11 built for Windows: scripts/mingw-deps.sh makes it in build/deps/x86_64-w64-mingw32
# (or give another with -DCALCSCREEN_MINGW_DEPS=DIR).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT CALCSCREEN_MINGW_DEPS)
  get_filename_component(CALCSCREEN_MINGW_DEPS ${CMAKE_CURRENT_LIST_DIR}/../../build/deps/x86_64-w64-mingw32
                         ABSOLUTE)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALCSCREEN_MINGW_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CALCSCREEN_MINGW_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# pkg-config looks at the Windows libraries only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${CALCSCREEN_MINGW_DEPS}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages also from the prefixes named in CMAKE_PREFIX_PATH as they stand (an installed calcscreen);
# those under the roots above come first.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Static archives before import libraries, and a static runtime.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a .dll.a)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run.sh)
