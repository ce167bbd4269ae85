# For the scripts that build the README's first program. run(COMMAND...): a step in WORK_DIR that must
# succeed, its output shown when it does not.
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}")
  endif()
endfunction()

# Writes the README's first program, as the README shows it, into a folder: its source (the first cpp block
# of the section "A first program") and its CMakeLists.txt (the first cmake block there).
function(readme_fenced_block text language out)
  string(FIND "${text}" "```${language}\n" start)
  if(start LESS 0)
    message(FATAL_ERROR "the README's first program has no ```${language} block")
  endif()
  string(LENGTH "```${language}\n" skip)
  math(EXPR start "${start} + ${skip}")
  string(SUBSTRING "${text}" ${start} -1 rest)
  string(FIND "${rest}" "\n```" end)
  string(SUBSTRING "${rest}" 0 ${end} block)
  set(${out} "${block}\n" PARENT_SCOPE)
endfunction()

function(write_readme_program readme directory)
  file(READ ${readme} text)
  string(FIND "${text}" "## A first program" start)
  if(start LESS 0)
    message(FATAL_ERROR "${readme} has no section \"A first program\"")
  endif()
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "\n## " end) # the section ends where the next one starts
  string(SUBSTRING "${text}" 0 ${end} text)
  readme_fenced_block("${text}" cpp source)
  readme_fenced_block("${text}" cmake lists)
  file(MAKE_DIRECTORY ${directory})
  file(WRITE ${directory}/sine.cpp "${source}")
  file(WRITE ${directory}/CMakeLists.txt "${lists}")
endfunction()
