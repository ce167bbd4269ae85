# calcscreen_add_fonts(TARGET): keeps copies of calcscreen's three font files (textfont.fnt, grtext.fnt,
# matrix.fnt) beside TARGET's program, where InitCalcScreen() looks for them. Used by the installed package
# and by calcscreen's own build alike; the folder holding the fonts is the global property
# CALCSCREEN_FONT_DIR, and CALCSCREEN_FONT_TARGET names the target that makes them, if one does.
#
# The copy runs in every build and only writes files that differ, so that changed fonts reach programs that
# were not relinked. Programs that share a folder share one copy step, so that no two steps write the same
# file at once.
function(calcscreen_add_fonts target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "calcscreen_add_fonts: '${target}' is no target; call it after add_executable(${target} ...)")
  endif()
  get_property(font_dir GLOBAL PROPERTY CALCSCREEN_FONT_DIR)
  get_property(maker GLOBAL PROPERTY CALCSCREEN_FONT_TARGET)
  set(files "")
  foreach(name textfont.fnt grtext.fnt matrix.fnt)
    if(NOT maker AND NOT EXISTS "${font_dir}/${name}")
      message(FATAL_ERROR "calcscreen_add_fonts: calcscreen's font ${font_dir}/${name} is missing; "
                          "install calcscreen again (cmake --install) into this prefix")
    endif()
    list(APPEND files "${font_dir}/${name}")
  endforeach()
  get_target_property(directory ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT directory)
    get_target_property(directory ${target} BINARY_DIR)
  endif()
  string(MD5 key "${directory}")
  string(SUBSTRING ${key} 0 12 key)
  set(copy calcscreen_fonts_copy_${key})
  if(NOT TARGET ${copy})
    add_custom_target(${copy} ALL
      COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} $<TARGET_FILE_DIR:${target}>
      COMMENT "Fonts of calcscreen beside ${target}"
      VERBATIM)
    if(maker)
      add_dependencies(${copy} ${maker})
    endif()
  endif()
  add_dependencies(${target} ${copy})
endfunction()
