// File input and output for fontc.
#include "file_io.hpp"
#include "font.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace calcscreen::fontc {

std::string ReadWholeFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        throw Error("cannot read " + file.string() + ": it is a directory");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw Error("cannot read " + file.string() + ": " + std::strerror(errno));
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        throw Error("cannot read " + file.string());
    }
    return contents.str();
}

void WriteWholeFile(const std::filesystem::path& file, std::string_view contents)
{
    const std::filesystem::path temporary =
        file.string() + ".part" + std::to_string(static_cast<long>(::getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw Error("cannot write " + file.string() + ": " + std::strerror(errno));
        }
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw Error("cannot write " + file.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw Error("cannot write " + file.string() + ": " + error.message());
    }
}

} // namespace calcscreen::fontc
