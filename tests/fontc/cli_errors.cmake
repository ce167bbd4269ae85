# Runs fontc on bad input and checks that it fails with its message and writes no file.
# FONTC: the program; WORK: a scratch directory; FONT_DIR: the shipped fonts and their README.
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
expect_failure("unknown command" none
  "unknown subcommand 'bogus'; the subcommands are compile, decompile, import-bdf, sheet and symbols" bogus)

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

# Usage errors exit with 2 and the usage; --version names the program.
function(expect_usage_error what)
  execute_process(COMMAND ${FONTC} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 2 OR NOT err MATCHES "Usage:")
    message(FATAL_ERROR "${what}: exit ${code}, not 2 with the usage:\n${err}")
  endif()
endfunction()
expect_usage_error("no command")
expect_usage_error("unknown command" bogus)
expect_usage_error("unknown option" compile ${WORK}/bad.txt -o ${WORK}/out.fnt --frobnicate)
expect_usage_error("bad kind" decompile ${WORK}/short.fnt --kind huge -o ${WORK}/out.txt)
expect_usage_error("scale out of range" sheet ${WORK}/bad.txt --scale 0 -o ${WORK}/out.png)
execute_process(COMMAND ${FONTC} --version RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "^fontc [0-9]+\\.[0-9]+")
  message(FATAL_ERROR "fontc --version: exit ${code}, '${out}'")
endif()

# An output that is the input, by its name or through a link, is refused and the input stays as it was.
execute_process(COMMAND ${FONTC} decompile ${WORK}/any.fnt --kind graph -o ${WORK}/same.txt)
file(READ ${WORK}/same.txt before)
file(CREATE_LINK ${WORK}/same.txt ${WORK}/same-link.txt SYMBOLIC)
foreach(target same.txt same-link.txt)
  execute_process(COMMAND ${FONTC} compile ${WORK}/same.txt -o ${WORK}/${target} RESULT_VARIABLE code ERROR_VARIABLE err)
  file(READ ${WORK}/same.txt after)
  if(code EQUAL 0 OR NOT err MATCHES "is the input" OR NOT after STREQUAL before)
    message(FATAL_ERROR "compile onto its own input ${target}: exit ${code}\n${err}")
  endif()
endforeach()
# Writing through a link replaces the file it points to and keeps the link.
file(CREATE_LINK ${WORK}/again.fnt ${WORK}/out-link.fnt SYMBOLIC)
execute_process(COMMAND ${FONTC} compile ${WORK}/same.txt -o ${WORK}/out-link.fnt RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT IS_SYMLINK ${WORK}/out-link.fnt)
  message(FATAL_ERROR "writing through a link: exit ${code}, link lost")
endif()

# '-' is standard input and output: a source piped through compile and decompile comes back byte for byte.
execute_process(COMMAND ${FONTC} compile - -o - INPUT_FILE ${WORK}/same.txt OUTPUT_FILE ${WORK}/piped.fnt RESULT_VARIABLE c1)
execute_process(COMMAND ${FONTC} decompile - --kind graph -o - INPUT_FILE ${WORK}/piped.fnt OUTPUT_VARIABLE piped RESULT_VARIABLE c2)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/any.fnt ${WORK}/piped.fnt RESULT_VARIABLE c3)
if(NOT c1 EQUAL 0 OR NOT c2 EQUAL 0 OR NOT c3 EQUAL 0 OR NOT piped MATCHES "font graph")
  message(FATAL_ERROR "compile and decompile through standard input and output: ${c1} ${c2} ${c3}")
endif()

# Sources and compiled fonts are told apart by their contents, whatever --kind says.
file(WRITE ${WORK}/ok.txt "; a font\nfont matrix\n")
foreach(letter A B C D E F G H I J K L M N O P Q R S T U V W X Y Z)
  file(APPEND ${WORK}/ok.txt "glyph ${letter}\n######\n#....#\n#....#\n#....#\n#....#\n#....#\n#....#\n######\n")
endforeach()
expect_failure("source with a wrong kind" out.png "ok.txt is the source of a matrix font, but --kind says graph"
  sheet ${WORK}/ok.txt --kind graph -o ${WORK}/out.png)
expect_failure("source to decompile" out.txt "ok.txt is a font source already"
  decompile ${WORK}/ok.txt -o ${WORK}/out.txt)
expect_failure("compiled font to compile" out.fnt "any.fnt is no font source"
  compile ${WORK}/any.fnt -o ${WORK}/out.fnt)
execute_process(COMMAND ${FONTC} sheet ${WORK}/any.fnt -o ${WORK}/out.png RESULT_VARIABLE code ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "^fontc: [^\n]*any.fnt is a compiled font of 2048 bytes; say which font it is with --kind text or --kind graph\nfontc: nothing was written\n$")
  message(FATAL_ERROR "a 2048-byte font without --kind: exit ${code}\n${err}")
endif()
execute_process(COMMAND ${FONTC} compile ${WORK}/ok.txt -o ${WORK}/matrix.fnt RESULT_VARIABLE c1)
execute_process(COMMAND ${FONTC} sheet ${WORK}/matrix.fnt -o ${WORK}/matrix.png RESULT_VARIABLE c2)
if(NOT c1 EQUAL 0 OR NOT c2 EQUAL 0 OR NOT EXISTS ${WORK}/matrix.png)
  message(FATAL_ERROR "sheet of a compiled matrix font without --kind: ${c1} ${c2}")
endif()
# A longer file is read as the library reads it, with a note.
file(READ ${WORK}/matrix.fnt matrix HEX)
file(WRITE ${WORK}/long.fnt "${filler}")
execute_process(COMMAND ${FONTC} decompile ${WORK}/long.fnt --kind matrix -o ${WORK}/long.txt RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT err MATCHES "long.fnt is 2048 bytes; fontc reads only its first 208")
  message(FATAL_ERROR "a longer font file: exit ${code}\n${err}")
endif()

# BDF import: a summary by default, the glyphs with --verbose, and --strict fails on cut dots.
file(WRITE ${WORK}/cut.bdf "STARTFONT 2.1\nFONT -x-y-medium-r-normal--8-80-75-75-c-60-iso10646-1\nCHARS 2\n"
  "STARTCHAR wide\nENCODING 65\nDWIDTH 8 0\nBBX 7 1 0 0\nBITMAP\nFE\nENDCHAR\n"
  "STARTCHAR nul\nENCODING 0\nDWIDTH 8 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\nENDFONT\n")
execute_process(COMMAND ${FONTC} import-bdf ${WORK}/cut.bdf --kind text -o ${WORK}/cut.txt RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT err MATCHES "1 glyph taken, 255 codes left blank, 1 glyph cut \\(1 dot\\), 1 left out; --verbose lists them\n$")
  message(FATAL_ERROR "import summary: exit ${code}\n${err}")
endif()
execute_process(COMMAND ${FONTC} import-bdf - --kind text -o - --verbose INPUT_FILE ${WORK}/cut.bdf
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "font text" OR NOT err MATCHES "'wide' \\(line 4, encoding 65, U\\+0041\\) at code 65: 1 dot outside"
   OR NOT err MATCHES "'nul' [^\n]*: a control character")
  message(FATAL_ERROR "import --verbose from standard input: exit ${code}\n${err}")
endif()
expect_failure("strict import" strict.txt "--strict: dots were cut; nothing was written"
  import-bdf ${WORK}/cut.bdf --kind text --strict -o ${WORK}/strict.txt)
# A BDF font where one of ours is expected points to import-bdf.
foreach(command compile decompile sheet)
  expect_failure("BDF to ${command}" out.x "cut.bdf is a BDF font; 'fontc import-bdf' makes a source of it"
    ${command} ${WORK}/cut.bdf -o ${WORK}/out.x)
endforeach()

# An empty file is named as such, not taken for a compiled font or a source.
file(WRITE ${WORK}/empty.txt "")
expect_failure("empty source" out.fnt "empty.txt is empty, no font source: a source starts with a line 'font text'"
  compile ${WORK}/empty.txt -o ${WORK}/out.fnt)
expect_failure("empty font to decompile" out.txt "empty.txt is empty, no compiled font"
  decompile ${WORK}/empty.txt -o ${WORK}/out.txt)
expect_failure("empty font to sheet" out.png "empty.txt is empty, neither a font source nor a compiled font"
  sheet ${WORK}/empty.txt -o ${WORK}/out.png)

# A source saved with a byte-order mark compiles as it does without one.
file(READ ${WORK}/ok.txt plain)
string(ASCII 239 187 191 mark)
file(WRITE ${WORK}/marked.txt "${mark}${plain}")
execute_process(COMMAND ${FONTC} compile ${WORK}/marked.txt -o ${WORK}/marked.fnt RESULT_VARIABLE code ERROR_VARIABLE err)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/matrix.fnt ${WORK}/marked.fnt RESULT_VARIABLE same)
if(NOT code EQUAL 0 OR NOT same EQUAL 0)
  message(FATAL_ERROR "a source with a byte-order mark: exit ${code}, same bytes: ${same}\n${err}")
endif()

# 'fontc symbols' prints the table of the fonts' README, row for row: codes 0..31 and 127..255.
execute_process(COMMAND ${FONTC} symbols RESULT_VARIABLE code OUTPUT_VARIABLE table)
file(READ ${FONT_DIR}/README.md readme)
string(FIND "${readme}" "| code | symbol | name |" start)
string(SUBSTRING "${readme}" ${start} -1 readme)
string(FIND "${readme}" "\n\n" end)
string(SUBSTRING "${readme}" 0 ${end} readme)
if(NOT code EQUAL 0 OR NOT table STREQUAL "${readme}\n")
  message(FATAL_ERROR "fontc symbols (exit ${code}) is not the table of fonts/README.md:\n${table}")
endif()
