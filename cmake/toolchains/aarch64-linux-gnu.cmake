# aarch64 Linux with Debian's cross compiler and the arm64 multiarch libraries
# (dpkg --add-architecture arm64; libpng-dev:arm64, libgif-dev:arm64, libgtest-dev:arm64,
# libgmock-dev:arm64), and a prefix holding muparser built for aarch64: scripts/aarch64-deps.sh makes it in
# build/deps/aarch64-linux-gnu (or give another with -DCALCSCREEN_AARCH64_DEPS=DIR). Test programs run under
# qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT CALCSCREEN_AARCH64_DEPS)
  get_filename_component(CALCSCREEN_AARCH64_DEPS ${CMAKE_CURRENT_LIST_DIR}/../../build/deps/aarch64-linux-gnu
                         ABSOLUTE)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALCSCREEN_AARCH64_DEPS)
# Packages and libraries from that prefix first, then from the multiarch folders.
set(CMAKE_FIND_ROOT_PATH ${CALCSCREEN_AARCH64_DEPS})

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The multiarch layout: libraries in /usr/lib/aarch64-linux-gnu, beside the build machine's own.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# pkg-config looks at the arm64 packages only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})
# The C++ runtime comes with the cross compiler, not as an arm64 package: link it in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")

# qemu finds the cross libc in /usr/aarch64-linux-gnu by itself; naming it with -L as well mixes two glibc
# builds, and forked children then spin.
find_program(CALCSCREEN_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CALCSCREEN_QEMU_AARCH64})
