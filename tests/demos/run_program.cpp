// fork/exec with files for the three standard streams.
#include "run_program.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace calcscreen::test {

namespace {

// Runs a child process with plain files as its standard streams, so neither side can block on a
// full pipe. RunProgram writes the input file, forks, redirects and execs in the child, and has
// the parent read the output files through ReadAll only after the child has ended. The three files
// stay in the directory, and the next run there overwrites them.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::string& input, const std::filesystem::path& directory,
                     const std::map<std::string, std::string>& environment)
{
    const std::filesystem::path inFile = directory / ".stdin";
    const std::filesystem::path outFile = directory / ".stdout";
    const std::filesystem::path errFile = directory / ".stderr";
    // The temporary stream closes at the end of this statement, so the input is complete on disk
    // before the fork.
    std::ofstream(inFile, std::ios::binary) << input;

    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // The pointers lead into argv's strings, so argv must not change from here until execv.
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        const int in = ::open(inFile.c_str(), O_RDONLY);
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The files are opened before chdir, so a relative directory still resolves from the
        // caller's own.
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
            ::chdir(directory.c_str()) != 0) {
            ::_exit(127);
        }
        for (const auto& [name, value] : environment) {
            if (value.empty()) {
                ::unsetenv(name.c_str());
            } else {
                ::setenv(name.c_str(), value.c_str(), 1);
            }
        }
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    RunResult result;
    // SIGKILL, number 9, gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadAll(outFile);
    result.err = ReadAll(errFile);
    return result;
}

} // namespace calcscreen::test
