# Script mode: install, configure the consumer against the install, build it, run it.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run(${CMAKE_COMMAND} -S ${PROJECT_DIR} -B ${WORK_DIR}/build -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}"
    -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/consumer ${WORK_DIR}/shot.png)
if(NOT EXISTS ${WORK_DIR}/shot.png)
  message(FATAL_ERROR "the consumer wrote no screenshot")
endif()
if(WITH_WINDOW)
  file(WRITE ${WORK_DIR}/keys.txt "\n")
  execute_process(COMMAND ${WORK_DIR}/build/consumer_headless INPUT_FILE ${WORK_DIR}/keys.txt
                  WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the headless consumer failed (${result}):\n${output}")
  endif()
  if(NOT EXISTS ${WORK_DIR}/consumer-run.gif)
    message(FATAL_ERROR "the headless consumer recorded nothing")
  endif()
endif()
