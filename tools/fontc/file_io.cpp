// File input and output for fontc.
#include "file_io.hpp"
#include "font.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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
    const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : ".";
    std::string temporary = (directory / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        throw Error("cannot write " + path.string() + ": " + std::strerror(errno));
    }
    const auto fail = [&](int cause) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw Error("cannot write " + path.string() + ": " + std::strerror(cause));
    };
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t wrote = ::write(fd, contents.data() + done, contents.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            fail(wrote < 0 ? errno : ENOSPC);
        }
        done += static_cast<std::size_t>(wrote);
    }
    // mkstemp makes the file private; give it the permissions a newly created file would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fsync(fd) != 0 || ::fchmod(fd, 0666 & ~mask) != 0) {
        fail(errno);
    }
    if (::close(fd) != 0 || std::rename(temporary.c_str(), file.c_str()) != 0) {
        const int cause = errno;
        ::unlink(temporary.c_str());
        throw Error("cannot write " + path.string() + ": " + std::strerror(cause));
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
