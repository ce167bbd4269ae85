# The build machine's clang with LLVM's C++ library (libc++) instead of GCC's, the toolchain macOS users
# have: Debian's clang and libc++-dev, and a prefix holding GoogleTest and muparser built against libc++
# (scripts/libcxx-deps.sh makes it in build/deps/libcxx, or give another with -DCALCSCREEN_LIBCXX_DEPS=DIR).
if(NOT CALCSCREEN_LIBCXX_DEPS)
  get_filename_component(CALCSCREEN_LIBCXX_DEPS ${CMAKE_CURRENT_LIST_DIR}/../../build/deps/libcxx ABSOLUTE)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALCSCREEN_LIBCXX_DEPS)
# That prefix's packages before the machine's, whose C++ libraries are built against GCC's library.
list(PREPEND CMAKE_PREFIX_PATH ${CALCSCREEN_LIBCXX_DEPS})

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-stdlib=libc++")
