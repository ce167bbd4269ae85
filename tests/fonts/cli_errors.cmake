# Runs fontc on bad input and checks that it fails with its message and writes no file.
# FONTC: the program; WORK: a scratch directory; SOURCE_DIR: this folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/bad.txt "font graph\nglyph 0 width 9\n")

function(expect_failure what output message)
  execute_process(COMMAND ${FONTC} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(code EQUAL 0)
    message(FATAL_ERROR "${what}: fontc succeeded")
  endif()
  string(FIND "${err}" "${message}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${what}: no '${message}' in:\n${err}")
  endif()
  file(GLOB left ${WORK}/${output}*)
  if(left)
    message(FATAL_ERROR "${what}: fontc left ${left}")
  endif()
endfunction()

expect_failure("bad source" out.fnt "bad.txt:2: width 9 is above 8" compile ${WORK}/bad.txt -o ${WORK}/out.fnt)
expect_failure("bad source" out.png "bad.txt:2: width 9 is above 8" sheet ${WORK}/bad.txt -o ${WORK}/out.png)
expect_failure("missing input" out.fnt "cannot read" compile ${WORK}/none.txt -o ${WORK}/out.fnt)
file(WRITE ${WORK}/short.fnt "0123456789")
expect_failure("short binary" out.txt "too short for a text font of 2048 bytes"
  decompile ${WORK}/short.fnt --kind text -o ${WORK}/out.txt)
expect_failure("kind needed" out.txt "say which font it is with --kind"
  decompile ${WORK}/short.fnt -o ${WORK}/out.txt)
expect_failure("bad BDF" out.txt "short.fnt:1: not a BDF font"
  import-bdf ${WORK}/short.fnt --kind text -o ${WORK}/out.txt)
expect_failure("no command" none "A subcommand is required")

execute_process(COMMAND ${FONTC} --help RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "compile" OR NOT out MATCHES "import-bdf")
  message(FATAL_ERROR "fontc --help failed:\n${out}")
endif()

# The command line round trip, as a user runs it on a file from elsewhere.
string(ASCII 127 byte)
string(REPEAT "${byte}" 2048 filler)
file(WRITE ${WORK}/any.fnt "${filler}")
execute_process(COMMAND ${FONTC} decompile ${WORK}/any.fnt --kind graph -o ${WORK}/any.txt RESULT_VARIABLE c1)
execute_process(COMMAND ${FONTC} compile ${WORK}/any.txt -o ${WORK}/again.fnt RESULT_VARIABLE c2)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/any.fnt ${WORK}/again.fnt RESULT_VARIABLE c3)
if(NOT c1 EQUAL 0 OR NOT c2 EQUAL 0 OR NOT c3 EQUAL 0)
  message(FATAL_ERROR "decompile and compile did not give the same bytes (${c1} ${c2} ${c3})")
endif()
