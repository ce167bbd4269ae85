# Script mode: the README's first program, built exactly as the README shows it against an install of this
# build (or the one PREFIX names), run, and its picture checked.
include(${CMAKE_CURRENT_LIST_DIR}/readme_program.cmake)
# PREFIX names an install made otherwise (an unpacked package); without it, BUILD_DIR is installed first.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
if(PREFIX)
  set(prefix ${PREFIX})
else()
  set(prefix ${WORK_DIR}/prefix)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
endif()
write_readme_program(${README} ${WORK_DIR}/sine)
run(${CMAKE_COMMAND} -S ${WORK_DIR}/sine -B ${WORK_DIR}/sine/build -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/sine/build)
# Run from another folder: the fonts are found beside the program, the picture lands in the current folder.
run(${WORK_DIR}/sine/build/sine)
run(${CHECK} ${WORK_DIR}/sine.png ${prefix}/share/calcscreen/fonts/textfont.fnt)
