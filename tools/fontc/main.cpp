// fontc: compiles font sources into the library's font files and back, imports BDF fonts and draws sheets.
#include "command_line.hpp"
#include "standard_streams.hpp"

int main(int argc, char** argv)
{
    calcscreen::fontc::StandardStreams streams;
    return streams.Finish(calcscreen::fontc::RunCommandLine(argc, argv));
}
