# Script mode: writes the README's first program (sine.cpp and its CMakeLists.txt) into OUT.
include(${CMAKE_CURRENT_LIST_DIR}/readme_program.cmake)
write_readme_program(${README} ${OUT})
