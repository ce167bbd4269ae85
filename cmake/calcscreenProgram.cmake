# calcscreen_add_program(NAME SOURCES FILE... [LINK TARGET...] [PAGE_LINK TARGET...] [PAGE_SCRIPTS FILE...]
#                        [HINT TEXT] [WAITING PATTERN...] [FONTS FILE...] [PAGE_NAME PROGRAM]
#                        [PAGE_DIRECTORY DIRECTORY] [PAGE_ONLY])
#
# A program of the console in every variant the build makes, each linked with the console
# (calcscreen::console, which brings the front ends of the build):
# - a desktop build: the program NAME (the SDL2 window, or headless where the build has none), with the fonts
#   beside it, installed in libexec/calcscreen (which it loads the fonts from) with a link to it in bin;
# - WebAssembly: NAME.js run under node (keys from standard input, the real file system, the fonts beside
#   it), for the tests; and the page PAGE_NAME.html (default NAME) in PAGE_DIRECTORY (default the web folder),
#   the target NAME_page, linked with PAGE_LINK (default LINK) and the scripts PAGE_SCRIPTS run before the
#   program, with the line of hints HINT under its picture, the functions WAITING that are running when it
#   reads (calcscreen_web_page) and the fonts FONTS packed in (default all three).
# PAGE_ONLY makes only the page, and nothing outside WebAssembly.

function(calcscreen_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 program "PAGE_ONLY" "HINT;PAGE_NAME;PAGE_DIRECTORY"
                        "SOURCES;LINK;PAGE_LINK;PAGE_SCRIPTS;WAITING;FONTS")
  if(NOT program_SOURCES)
    message(FATAL_ERROR "calcscreen_add_program(${name}): SOURCES names no file")
  endif()
  if(NOT program_PAGE_ONLY)
    add_executable(${name} ${program_SOURCES})
    target_link_libraries(${name} PRIVATE ${program_LINK} calcscreen_warnings)
    calcscreen_add_fonts(${name})
    target_link_libraries(${name} PRIVATE calcscreen::console)
    if(EMSCRIPTEN)
      calcscreen_node_program(${name})
    else()
      calcscreen_install_program(${name})
    endif()
  endif()
  if(NOT EMSCRIPTEN)
    return()
  endif()

  set(page ${name}_page)
  set(page_link ${program_PAGE_LINK})
  if(NOT page_link)
    set(page_link ${program_LINK})
  endif()
  set(page_name ${program_PAGE_NAME})
  if(NOT page_name)
    set(page_name ${name})
  endif()
  set(page_directory ${program_PAGE_DIRECTORY})
  if(NOT page_directory)
    set(page_directory ${CALCSCREEN_WEB_DIR})
  endif()
  add_executable(${page} ${program_SOURCES})
  target_link_libraries(${page} PRIVATE ${page_link} calcscreen::console calcscreen_warnings)
  foreach(script IN LISTS program_PAGE_SCRIPTS)
    get_filename_component(script ${script} ABSOLUTE)
    target_link_options(${page} PRIVATE --pre-js ${script})
    set_property(TARGET ${page} APPEND PROPERTY LINK_DEPENDS ${script})
  endforeach()
  # The hint is passed as it stands: a list would split it at its semicolons.
  calcscreen_web_page(${page} ${page_name} ${page_directory} HINT "${program_HINT}" WAITING ${program_WAITING}
                      FONTS ${program_FONTS})
endfunction()

# Installs a program of the console with its fonts in libexec/calcscreen, which it loads them from, and a
# link to it in bin.
function(calcscreen_install_program target)
  set(install_dir ${CMAKE_INSTALL_LIBEXECDIR}/calcscreen)
  install(TARGETS ${target} RUNTIME DESTINATION ${install_dir})
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${target}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(RELATIVE_PATH target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${install_dir}/${target}\")
    file(CREATE_LINK \"\${target}\" \"\${link}\" SYMBOLIC)
    message(STATUS \"Installing: \${link} -> \${target}\")")
endfunction()
