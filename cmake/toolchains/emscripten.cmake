# WebAssembly with emscripten:
#   scripts/wasm-deps.sh   # zlib, libpng, giflib, GoogleTest and CLI11 for wasm, once, into build/wasm-deps/prefix
#   emcmake cmake -S . -B build/wasm -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake
# emscripten's own platform file does the compiler set-up; this adds where the wasm libraries are.
# CALCSCREEN_WASM_PREFIX (environment or cache) names another prefix holding them.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE em_config_result)
if(NOT em_config_result EQUAL 0 OR NOT EXISTS "${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten not found (em-config EMSCRIPTEN_ROOT failed); install Debian's emscripten")
endif()
include("${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

if(NOT CALCSCREEN_WASM_PREFIX)
  if(DEFINED ENV{CALCSCREEN_WASM_PREFIX})
    set(CALCSCREEN_WASM_PREFIX "$ENV{CALCSCREEN_WASM_PREFIX}")
  else()
    get_filename_component(CALCSCREEN_WASM_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../../build/wasm-deps/prefix" ABSOLUTE)
  endif()
endif()
set(CALCSCREEN_WASM_PREFIX "${CALCSCREEN_WASM_PREFIX}" CACHE PATH "Prefix of zlib, libpng, giflib, GoogleTest and CLI11 built for wasm")
if(NOT EXISTS "${CALCSCREEN_WASM_PREFIX}/lib/libpng.a")
  message(FATAL_ERROR "No libpng for wasm in ${CALCSCREEN_WASM_PREFIX}: run scripts/wasm-deps.sh first")
endif()
# Packages are looked up only below these roots: the wasm libraries, and the prefixes a project names (an
# installed calcscreen, for one).
list(APPEND CMAKE_FIND_ROOT_PATH "${CALCSCREEN_WASM_PREFIX}" ${CMAKE_PREFIX_PATH})
set(ZLIB_ROOT "${CALCSCREEN_WASM_PREFIX}")
set(PNG_PNG_INCLUDE_DIR "${CALCSCREEN_WASM_PREFIX}/include")
set(PNG_LIBRARY "${CALCSCREEN_WASM_PREFIX}/lib/libpng16.a")
set(ZLIB_LIBRARY "${CALCSCREEN_WASM_PREFIX}/lib/libz.a")
set(ZLIB_INCLUDE_DIR "${CALCSCREEN_WASM_PREFIX}/include")
set(GIF_INCLUDE_DIR "${CALCSCREEN_WASM_PREFIX}/include")
set(GIF_LIBRARY "${CALCSCREEN_WASM_PREFIX}/lib/libgif.a")
# Programs run under node during the build and tests; node reads the .wasm synchronously then.
set(CMAKE_CROSSCOMPILING_EMULATOR node)
# The library reports a failed screenshot with an exception, and the demos' option parser uses them.
# Programs are node programs on the real file system unless they say otherwise (the web pages do); the
# memory grows as a test needs it.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -mbulk-memory -include ${CMAKE_CURRENT_LIST_DIR}/emscripten-bit-cast.hpp")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -mbulk-memory -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0")
