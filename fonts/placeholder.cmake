# Stand-in until the font tool compiles the sources: writes a font file of SIZE bytes to OUT.
string(REPEAT "@" ${SIZE} contents)
file(WRITE ${OUT} "${contents}")
