# Script mode: a node program run headless with --record writes a recording whose frames are the snapshots
# of the same run, and leaves no temporary file beside it.
file(REMOVE_RECURSE ${WORK_DIR}/snapshots ${WORK_DIR}/run.gif)
execute_process(COMMAND ${PROGRAM} --headless --snapshots snapshots --record run.gif WORKING_DIRECTORY ${WORK_DIR}
                INPUT_FILE ${WORK_DIR}/keys RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the recorded run ended with ${result}:\n${errors}")
endif()
execute_process(COMMAND ${CHECK} run.gif snapshots WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the recording is not the run's snapshots:\n${errors}")
endif()
file(GLOB left ${WORK_DIR}/.run.gif.*)
if(left)
  message(FATAL_ERROR "a temporary file was left: ${left}")
endif()
