// Fuzz harness for the BDF importer: the whole input is the BDF text, and its last byte also picks the
// options (kind, ascent, codes taken directly, inverted, a base font), so that any file is a seed. Each input
// must give an import or an error that names a line of the file, within the time bound; an import must be a
// whole font that keeps the base font's glyphs where nothing was placed and that survives its own round trip
// through the source format: compiled, decompiled and compiled again, it gives the same bytes.
#include "bdf.hpp"
#include "source.hpp"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace calcscreen::fontc;

constexpr auto CallLimit = std::chrono::seconds(2);
constexpr const char* FileName = "fuzz.bdf";

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "calcscreen BDF fuzz: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void Require(bool condition, const std::string& what)
{
    if (!condition) {
        Fail(what);
    }
}

std::size_t Lines(std::string_view text)
{
    std::size_t lines = 1;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// "fuzz.bdf:LINE: what", LINE within the file.
void RequireLineNamed(const std::string& message, std::string_view text)
{
    const std::string prefix = std::string(FileName) + ":";
    Require(message.starts_with(prefix), "error names no file: " + message);
    const std::size_t digits = message.find_first_not_of("0123456789", prefix.size());
    Require(digits != std::string::npos && digits > prefix.size() && message.compare(digits, 2, ": ") == 0,
            "error names no line: " + message);
    const unsigned long line = std::strtoul(message.c_str() + prefix.size(), nullptr, 10);
    Require(line >= 1 && line <= Lines(text), "error names line " + std::to_string(line) + " of a file of " +
                                                  std::to_string(Lines(text)) + " lines: " + message);
    Require(message.size() > digits + 2, "error says nothing: " + message);
}

Font PatternFont(FontKind kind)
{
    Font font = BlankFont(kind);
    for (std::size_t i = 0; i < font.bytes.size(); ++i) {
        font.bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    if (kind == FontKind::Graph) {
        for (std::size_t glyph = 0; glyph < 256; ++glyph) {
            font.bytes[glyph * GlyphBytes + GraphWidthByte] = static_cast<std::uint8_t>(glyph % 9);
        }
    }
    return font;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::uint8_t choice = data[size - 1];
    BdfOptions options;
    options.kind = static_cast<FontKind>(choice % 3);
    const int rows = options.kind == FontKind::Graph ? GraphRows : CellRows;
    if ((choice & 0x0C) != 0) {
        options.ascent = 1 + (choice >> 2) % rows;
    }
    options.directCodes = (choice & 0x10) != 0;
    options.invert = (choice & 0x20) != 0;
    if ((choice & 0x40) != 0) {
        options.base = PatternFont(options.kind);
    }

    const auto started = std::chrono::steady_clock::now();
    std::optional<BdfImport> result;
    try {
        result = ImportBdf(text, FileName, options);
    } catch (const Error& error) {
        RequireLineNamed(error.what(), text);
    }
    Require(std::chrono::steady_clock::now() - started < CallLimit, "ImportBdf did not return in time");
    if (!result) {
        return 0;
    }

    const Font& font = result->font;
    const std::size_t glyphs = GlyphCount(options.kind);
    Require(font.kind == options.kind && font.bytes.size() == FontBytes(options.kind),
            "the import is no whole font");
    Require(result->taken + result->missing.size() == glyphs, "glyphs taken and codes missing do not add up");
    const Font base = options.base ? *options.base : BlankFont(options.kind);
    for (const unsigned code : result->missing) {
        const auto start = static_cast<std::ptrdiff_t>(code * GlyphBytes);
        const auto end = static_cast<std::ptrdiff_t>((code + 1) * GlyphBytes);
        Require(std::equal(font.bytes.begin() + start, font.bytes.begin() + end, base.bytes.begin() + start),
                "code " + std::to_string(code) + " without a BDF glyph is not the base font's");
    }
    Require(result->dotsCut == 0 || !result->cut.empty(), "dots cut without a glyph named");
    Require(result->cut.size() <= result->taken, "more glyphs cut than taken");

    const std::string source = WriteSource(font, "Imported by the fuzz harness");
    Font compiled;
    try {
        compiled = ParseSource(source, "imported");
    } catch (const Error& error) {
        Fail(std::string("the imported source does not compile: ") + error.what());
    }
    Require(compiled.kind == font.kind && compiled.bytes == font.bytes,
            "the imported source compiles to other bytes");
    const Font again = ParseSource(WriteSource(compiled), "decompiled");
    Require(again.bytes == compiled.bytes, "compiled, decompiled and compiled again gives other bytes");
    return 0;
}
