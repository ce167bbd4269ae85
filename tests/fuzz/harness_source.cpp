// Fuzz harness for the font-source parser. Each input must give a font or an error whose every line names
// a line of the input, within the time bound. A font must be whole, be told from a compiled font by its
// contents as fontc does, and survive its round trip: written back as a source, it parses into the same
// bytes, and writing those again gives the same text. Whatever the input, the verdict on a source from its
// first bytes must agree with the whole.
#include "font_input.hpp"
#include "source.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace calcscreen::fontc;

constexpr auto CallLimit = std::chrono::seconds(2);
constexpr const char* FileName = "fuzz.txt";

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "calcscreen source fuzz: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void Require(bool condition, const std::string& what)
{
    if (!condition) {
        Fail(what);
    }
}

// Every line "fuzz.txt:LINE: what" with LINE within the input, but for a last "... and N more problems".
void RequireLinesNamed(const std::string& message, std::string_view text)
{
    std::size_t lines = 1;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    const std::string prefix = std::string(FileName) + ":";
    std::size_t pos = 0;
    Require(!message.empty(), "an empty error");
    while (pos < message.size()) {
        auto end = message.find('\n', pos);
        if (end == std::string::npos) {
            end = message.size();
        }
        const std::string line = message.substr(pos, end - pos);
        pos = end + 1;
        if (end == message.size() && line.starts_with("... and ") &&
            (line.ends_with(" more problems") || line.ends_with(" more problem"))) {
            break;
        }
        Require(line.starts_with(prefix), "error line names no file: " + line);
        const std::size_t digits = line.find_first_not_of("0123456789", prefix.size());
        Require(digits != std::string::npos && digits > prefix.size() && line.compare(digits, 2, ": ") == 0 &&
                    line.size() > digits + 2,
                "error line names no line: " + line);
        const unsigned long number = std::strtoul(line.c_str() + prefix.size(), nullptr, 10);
        Require(number >= 1 && number <= lines,
                "error names line " + std::to_string(number) + " of " + std::to_string(lines) + ": " + line);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // fontc tells a source from a compiled font by the first bytes of a file where they suffice: what they
    // tell must be what the whole file does.
    const bool source = IsSourceText(text);
    for (const std::size_t length :
         {std::size_t{1}, size / 3, size / 2, std::min<std::size_t>(size, 2049), size - 1}) {
        if (length < size) {
            const std::optional<bool> verdict = SourceTextVerdict(text.substr(0, length), false);
            Require(!verdict || *verdict == source,
                    "the first " + std::to_string(length) + " bytes tell otherwise than the whole input");
        }
    }
    const auto started = std::chrono::steady_clock::now();
    std::optional<Font> font;
    try {
        font = ParseSource(text, FileName);
    } catch (const Error& error) {
        RequireLinesNamed(error.what(), text);
    }
    Require(std::chrono::steady_clock::now() - started < CallLimit, "ParseSource did not return in time");
    if (!font) {
        return 0;
    }
    Require(font->bytes.size() == FontBytes(font->kind), "the font is not whole");
    Require(source, "a source that parses is not told from a compiled font");
    const std::string written = WriteSource(*font, "Written by the fuzz harness");
    Font again;
    try {
        again = ParseSource(written, "written");
    } catch (const Error& error) {
        Fail(std::string("the written source does not parse: ") + error.what());
    }
    Require(again.kind == font->kind && again.bytes == font->bytes,
            "the written source parses into other bytes");
    Require(WriteSource(again, "Written by the fuzz harness") == written,
            "writing the font again gives other text");
    return 0;
}
