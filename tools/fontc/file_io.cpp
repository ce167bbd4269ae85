// File input and output for fontc.
#include "file_io.hpp"
#include "font.hpp"

#include <calcscreen/files/files.hpp>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace calcscreen::fontc {

std::string InputName(const std::string& name) { return name == StandardStream ? "<stdin>" : name; }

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

std::string ReadInput(const std::string& name)
{
    if (name != StandardStream) {
        return ReadWholeFile(name);
    }
    std::string contents((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
        throw Error("cannot read standard input");
    }
    return contents;
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view contents)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(contents.data());
    if (const std::string problem = calcscreen::WriteWholeFile(path, {bytes, contents.size()});
        !problem.empty()) {
        throw Error("cannot write " + path.string() + ": " + problem);
    }
}

void WriteOutput(const std::string& name, std::string_view contents)
{
    if (name != StandardStream) {
        WriteWholeFile(name, contents);
        return;
    }
    std::cout.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    std::cout.flush();
    if (!std::cout) {
        throw Error("cannot write standard output");
    }
}

void RefuseSameFile(const std::string& input, const std::string& output, std::string_view what)
{
    if (input == StandardStream || output == StandardStream) {
        return;
    }
    std::error_code error;
    if (std::filesystem::equivalent(input, output, error) && !error) {
        throw Error("the output " + output + " is the " + std::string(what) + " " + input +
                    "; name another output file");
    }
}

} // namespace calcscreen::fontc
