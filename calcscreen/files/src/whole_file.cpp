// A whole output in one step, the same on every system.
#include <calcscreen/files/files.hpp>

namespace calcscreen {

OutputFile::~OutputFile() { DiscardOutput(*this); }

std::string WriteWholeFile(const std::filesystem::path& name, std::span<const std::uint8_t> bytes)
{
    OutputFile file;
    if (std::string problem = OpenOutput(name, OutputAccess::Sequential, file); !problem.empty()) {
        return problem;
    }
    if (std::string problem = WriteOutput(file, bytes); !problem.empty()) {
        DiscardOutput(file);
        return problem;
    }
    return CommitOutput(file);
}

} // namespace calcscreen
