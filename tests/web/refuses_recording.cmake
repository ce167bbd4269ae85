# Script mode: a program of the WebAssembly build, asked to record, stops at start-up with exit code 1 and
# says that the build has no recording (it never ignores the option).
execute_process(COMMAND ${PROGRAM} --headless --record refused.gif WORKING_DIRECTORY ${WORK_DIR}
                INPUT_FILE ${WORK_DIR}/keys RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "exit code ${result}, not 1:\n${errors}")
endif()
if(NOT errors MATCHES "cannot record refused.gif: this build has no recording")
  message(FATAL_ERROR "no message saying so:\n${errors}")
endif()
if(EXISTS ${WORK_DIR}/refused.gif)
  message(FATAL_ERROR "a file was made")
endif()
