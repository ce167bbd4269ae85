// File input and output for fontc.
#include "file_io.hpp"
#include "font.hpp"

#include "files.hpp"

#include <cerrno>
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
    std::error_code error;
    const auto status = std::filesystem::status(path, error); // through links
    if (std::filesystem::is_directory(status)) {
        throw Error("cannot write " + path.string() + ": it is a directory");
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A device or a FIFO (/dev/null, /dev/stdout): nothing to rename over, so it is written straight.
        std::ofstream out(path, std::ios::binary);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (!out) {
            throw Error("cannot write " + path.string() + ": " + std::strerror(errno));
        }
        return;
    }
    std::filesystem::path file = path;
    if (std::filesystem::is_symlink(path, error)) {
        const auto target = std::filesystem::weakly_canonical(path, error);
        if (!error) {
            file = target;
        }
    }
    // Written beside the target and renamed over it, through the library's file layer, so that no reader
    // ever sees half a file.
    const auto fail = [&](const std::string& problem) {
        throw Error("cannot write " + path.string() + ": " + problem);
    };
    TemporaryFile temporary;
    if (const std::error_code created = CreateTemporaryBeside(file, temporary)) {
        fail(created.message());
    }
    errno = 0;
    const bool written =
        std::fwrite(contents.data(), 1, contents.size(), temporary.stream) == contents.size();
    const int writeError = written ? 0 : (errno != 0 ? errno : ENOSPC);
    const std::error_code syncError = SyncAndClose(temporary);
    if (!written || syncError) {
        Discard(temporary);
        fail(writeError != 0 ? std::generic_category().message(writeError) : syncError.message());
    }
    if (const std::error_code replaced = ReplaceWith(temporary, file)) {
        Discard(temporary);
        fail(replaced.message());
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
