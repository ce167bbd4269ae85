# Script mode: calcscreen added to another project as a subdirectory with the demos off: no tests built,
# the README's first program built and run on it with calcscreen_add_fonts, and an install of it that holds
# the fonts but no header of the window library.
include(${CMAKE_CURRENT_LIST_DIR}/readme_program.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

write_readme_program(${README} ${WORK_DIR}/sine)
run(${CMAKE_COMMAND} -S ${PARENT_DIR} -B ${WORK_DIR}/build -DCALCSCREEN_SOURCE_DIR=${SOURCE_DIR}
    -DSINE_SOURCE=${WORK_DIR}/sine/sine.cpp -DCALCSCREEN_BUILD_DEMOS=OFF -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_COMPILER=${CXX})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --parallel 2)
run(${WORK_DIR}/build/sine)
file(READ ${WORK_DIR}/build/font-dir.txt font_dir)
run(${CHECK} ${WORK_DIR}/sine.png ${font_dir}/textfont.fnt)

run(${CMAKE_COMMAND} --install ${WORK_DIR}/build --prefix ${prefix})
foreach(file include/calcscreen/calcscreen.hpp include/calcscreen/display.hpp share/calcscreen/fonts/textfont.fnt
             share/calcscreen/fonts/grtext.fnt share/calcscreen/fonts/matrix.fnt)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
foreach(file include/calcscreen/console.hpp include/calcscreen/keys.hpp include/calcscreen/recording.hpp)
  if(EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install holds ${file} without the console")
  endif()
endforeach()
# The README's program also builds on that install, which has no window library.
file(REMOVE ${WORK_DIR}/sine.png)
run(${CMAKE_COMMAND} -S ${WORK_DIR}/sine -B ${WORK_DIR}/sine/build -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${CXX})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/sine/build)
run(${WORK_DIR}/sine/build/sine)
run(${CHECK} ${WORK_DIR}/sine.png ${prefix}/share/calcscreen/fonts/textfont.fnt)
