// modedemo: the main sequence after a bare mode switch, with no panes, frame or pane palette.
#include "main_sequence.hpp"

#include <calcscreen/calcscreen.hpp>

int main(int argc, char** argv)
{
    return calcscreen::RunDemo(argc, argv, "modedemo", calcscreen::SetVideoMode);
}
