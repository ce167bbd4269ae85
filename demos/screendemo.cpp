// screendemo: the main sequence on the full framed display.
#include "main_sequence.hpp"

#include <calcscreen/calcscreen.hpp>

int main(int argc, char** argv)
{
    return calcscreen::RunDemo(argc, argv, "screendemo", calcscreen::InitScreen);
}
