// BDF import: reads the glyph bitmaps, places each on our cell at the baseline and cuts what lies outside.
#include "bdf.hpp"
#include "symbols.hpp"

#include <charconv>
#include <cstdio>
#include <set>

namespace calcscreen::fontc {

namespace {

struct BdfGlyph {
    std::string name;
    long encoding = -1;
    int advance = -1; // DWIDTH x, -1 when not given
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
    std::vector<std::string> rows; // hex, top row first
    int line = 0;
};

class Reader {
  public:
    Reader(std::string_view text, std::string_view fileName) : text_(text), fileName_(fileName) {}

    std::vector<BdfGlyph> Glyphs()
    {
        std::vector<BdfGlyph> glyphs;
        std::vector<std::string_view> words;
        if (!Next(words) || words[0] != "STARTFONT") {
            Fail("not a BDF font: it must begin with STARTFONT");
        }
        std::vector<int> box(4, 0);
        while (Next(words)) {
            if (words[0] == "FONTBOUNDINGBOX") {
                box = Numbers(words, 4);
            } else if (words[0] == "STARTCHAR") {
                glyphs.push_back(Glyph(words, box));
            } else if (words[0] == "ENDFONT") {
                return glyphs;
            }
        }
        Fail("ENDFONT is missing");
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw Error(std::string(fileName_) + ":" + std::to_string(line_) + ": " + what);
    }

    bool Next(std::vector<std::string_view>& words)
    {
        while (pos_ < text_.size()) {
            auto end = text_.find('\n', pos_);
            if (end == std::string_view::npos) {
                end = text_.size();
            }
            std::string_view line = text_.substr(pos_, end - pos_);
            pos_ = end + 1;
            ++line_;
            words.clear();
            std::size_t at = 0;
            while (at < line.size()) {
                const auto start = line.find_first_not_of(" \t\r", at);
                if (start == std::string_view::npos) {
                    break;
                }
                auto stop = line.find_first_of(" \t\r", start);
                if (stop == std::string_view::npos) {
                    stop = line.size();
                }
                words.push_back(line.substr(start, stop - start));
                at = stop;
            }
            if (!words.empty() && words[0] != "COMMENT") {
                return true;
            }
        }
        return false;
    }

    std::vector<int> Numbers(const std::vector<std::string_view>& words, std::size_t count) const
    {
        if (words.size() < count + 1) {
            Fail(std::string(words[0]) + " needs " + std::to_string(count) + " numbers");
        }
        std::vector<int> values;
        for (std::size_t i = 1; i <= count; ++i) {
            int value = 0;
            const auto [end, error] =
                std::from_chars(words[i].data(), words[i].data() + words[i].size(), value);
            if (error != std::errc{} || end != words[i].data() + words[i].size()) {
                Fail(std::string(words[0]) + ": '" + std::string(words[i]) + "' is no number");
            }
            values.push_back(value);
        }
        return values;
    }

    BdfGlyph Glyph(const std::vector<std::string_view>& start, const std::vector<int>& box)
    {
        BdfGlyph glyph;
        glyph.name = start.size() > 1 ? std::string(start[1]) : "";
        glyph.line = line_;
        glyph.width = box[0];
        glyph.height = box[1];
        glyph.xOffset = box[2];
        glyph.yOffset = box[3];
        std::vector<std::string_view> words;
        while (Next(words)) {
            if (words[0] == "ENCODING") {
                glyph.encoding = Numbers(words, 1)[0];
            } else if (words[0] == "DWIDTH") {
                glyph.advance = Numbers(words, 1)[0];
            } else if (words[0] == "BBX") {
                const auto values = Numbers(words, 4);
                glyph.width = values[0];
                glyph.height = values[1];
                glyph.xOffset = values[2];
                glyph.yOffset = values[3];
                if (glyph.width < 0 || glyph.height < 0 || glyph.width > 256 || glyph.height > 256) {
                    Fail("BBX size out of range");
                }
            } else if (words[0] == "BITMAP") {
                for (int r = 0; r < glyph.height; ++r) {
                    if (!Next(words) || words[0] == "ENDCHAR") {
                        Fail("glyph " + glyph.name + " has fewer bitmap rows than its BBX height " +
                             std::to_string(glyph.height));
                    }
                    const std::string_view row = words[0];
                    if (row.size() < static_cast<std::size_t>((glyph.width + 7) / 8 * 2) ||
                        row.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
                        Fail("bitmap row '" + std::string(row) + "' of glyph " + glyph.name +
                             " is not hex of the glyph's width");
                    }
                    glyph.rows.emplace_back(row);
                }
            } else if (words[0] == "ENDCHAR") {
                if (glyph.rows.size() != static_cast<std::size_t>(glyph.height)) {
                    Fail("glyph " + glyph.name + " has no BITMAP of its BBX height");
                }
                return glyph;
            } else if (words[0] == "STARTCHAR" || words[0] == "ENDFONT") {
                Fail("ENDCHAR of glyph " + glyph.name + " is missing");
            }
        }
        Fail("ENDCHAR of glyph " + glyph.name + " is missing");
    }

    std::string_view text_;
    std::string_view fileName_;
    std::size_t pos_ = 0;
    int line_ = 0;
};

bool BitmapDot(const BdfGlyph& glyph, int row, int column)
{
    const std::string& hex = glyph.rows[static_cast<std::size_t>(row)];
    const char digit = hex[static_cast<std::size_t>(column / 4)];
    const int value = digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10;
    return ((value >> (3 - column % 4)) & 1) != 0;
}

std::optional<unsigned> CodeFor(long encoding, const BdfOptions& options)
{
    if (encoding < 0) {
        return std::nullopt;
    }
    if (options.kind == FontKind::Matrix) {
        if (encoding >= 'A' && encoding <= 'Z') {
            return static_cast<unsigned>(encoding - 'A');
        }
        return std::nullopt;
    }
    if (options.directCodes || encoding < 128) {
        return encoding < 256 ? std::optional<unsigned>(static_cast<unsigned>(encoding)) : std::nullopt;
    }
    const auto code = CodeOfUnicode(static_cast<char32_t>(encoding));
    return code ? std::optional<unsigned>(*code) : std::nullopt;
}

std::string Describe(const BdfGlyph& glyph, unsigned code)
{
    char encoding[16];
    std::snprintf(encoding, sizeof encoding, "U+%04lX", static_cast<unsigned long>(glyph.encoding));
    return std::string(encoding) + " " + glyph.name + " (code " + std::to_string(code) + ")";
}

} // namespace

BdfImport ImportBdf(std::string_view text, std::string_view fileName, const BdfOptions& options)
{
    const bool graph = options.kind == FontKind::Graph;
    if (options.base && options.base->kind != options.kind) {
        throw Error("the base font is a " + std::string(KindName(options.base->kind)) + " font, not a " +
                    std::string(KindName(options.kind)) + " font");
    }
    const int rows = graph ? GraphRows : CellRows;
    const int ascent = options.ascent.value_or(graph ? 5 : 7);
    if (ascent < 1 || ascent > rows) {
        throw Error("--ascent must be 1.." + std::to_string(rows) + " for a " +
                    std::string(KindName(options.kind)) + " font");
    }
    BdfImport result{options.base ? *options.base : BlankFont(options.kind), {}, {}, {}};
    std::set<unsigned> placed;
    for (const BdfGlyph& glyph : Reader(text, fileName).Glyphs()) {
        const auto code = CodeFor(glyph.encoding, options);
        if (!code || placed.contains(*code)) {
            result.skipped.push_back(glyph.name + " (encoding " + std::to_string(glyph.encoding) + ")" +
                                     (code ? ": code " + std::to_string(*code) + " is taken already" : ""));
            continue;
        }
        placed.insert(*code);
        std::uint8_t* out = result.font.bytes.data() + *code * GlyphBytes;
        int width = CellColumns;
        std::string reasons;
        if (graph) {
            const int advance = glyph.advance >= 0 ? glyph.advance : glyph.xOffset + glyph.width + 1;
            width = advance > GraphMaxColumns ? GraphMaxColumns : (advance < 0 ? 0 : advance);
            if (advance > GraphMaxColumns) {
                reasons = "advance " + std::to_string(advance) + " cut to 8";
            }
            std::fill(out, out + GraphRows, std::uint8_t{0});
            out[GraphWidthByte] = static_cast<std::uint8_t>(width);
        } else {
            std::fill(out, out + CellRows, std::uint8_t{0});
        }
        int lost = 0;
        for (int j = 0; j < glyph.height; ++j) {
            const int row = ascent - 1 - (glyph.yOffset + glyph.height - 1 - j);
            for (int i = 0; i < glyph.width; ++i) {
                if (!BitmapDot(glyph, j, i)) {
                    continue;
                }
                const int column = glyph.xOffset + i;
                if (row < 0 || row >= rows || column < 0 || column >= width) {
                    ++lost;
                    continue;
                }
                const int bit = graph ? 7 - column : 6 - column;
                out[row] = static_cast<std::uint8_t>(out[row] | (1U << bit));
            }
        }
        if (lost > 0) {
            reasons += std::string(reasons.empty() ? "" : ", ") + std::to_string(lost) +
                       " dots outside the " + (graph ? std::to_string(width) + " x 6 glyph" : "6 x 8 cell") +
                       " cut";
        }
        if (!reasons.empty()) {
            result.cut.push_back(Describe(glyph, *code) + ": " + reasons);
        }
    }
    for (unsigned code = 0; code < GlyphCount(options.kind); ++code) {
        if (!placed.contains(code)) {
            result.missing.push_back(code);
        }
    }
    return result;
}

} // namespace calcscreen::fontc
