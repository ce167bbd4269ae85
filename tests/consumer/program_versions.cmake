# Script mode: each program's --version line is "NAME VERSION", with the one version of the project.
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name ${program} NAME_WE)
  execute_process(COMMAND ${EMULATOR} ${program} --version RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  string(STRIP "${output}" output)
  if(NOT result EQUAL 0 OR NOT output STREQUAL "${name} ${VERSION}")
    message(FATAL_ERROR "${name} --version ended with ${result} and said '${output}' (${errors}), "
                        "not '${name} ${VERSION}'")
  endif()
endforeach()
