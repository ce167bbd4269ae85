// fontc: compiles font sources into the library's font files and back, imports BDF fonts and draws sheets.
#include "command_line.hpp"

#include <calcscreen/files/files.hpp>

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    // Standard output is checked here, at the end, so that a run that failed already says nothing more.
    calcscreen::GuardStandardStreams("fontc", false);
    calcscreen::FailWritesPastFileSizeLimit(); // an output past ulimit -f is reported, not a kill
    calcscreen::UseBinaryStandardStreams();    // compiled fonts pass through them byte for byte
    const int exitCode = calcscreen::fontc::RunCommandLine(argc, argv);
    const std::string problem = calcscreen::CloseStandardOutput();
    if (problem.empty() || exitCode != 0) {
        return exitCode;
    }
    std::cerr << "fontc: cannot write standard output: " << problem << '\n';
    return 1;
}
