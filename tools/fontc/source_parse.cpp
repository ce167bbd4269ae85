// Parsing a font source. Every problem is collected with its line, so one run shows them all.
#include "source.hpp"
#include "symbols.hpp"
#include "words.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <vector>

namespace calcscreen::fontc {

namespace {

// Turns font text into a Font line by line: the first line with content fixes the kind, each glyph
// line opens a glyph, and the dot rows after it fill that glyph. Parser holds the one open glyph
// between lines, so a glyph is checked as a whole and copied into the font when the next glyph
// line or the end of the text closes it. Bad input does not stop the reading: a message is stored,
// the glyph is marked as not to be copied, and the accumulated messages are thrown together at the
// end.
constexpr std::size_t MaxReported = 20;

// Strips the carriage return too, so a source with CR LF line ends gives the same words and row
// lengths as one with LF alone.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Takes decimal, or hex after 0x: "0x1F" gives 31, while "010" is decimal 10. A bare "0x" is too
// short for the hex branch and fails as a decimal because the x is left over.
std::optional<unsigned> ParseNumber(std::string_view word)
{
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // The whole word must be used up, so "12a" is refused, as are a minus sign, an empty word and
    // a number too large for unsigned.
    if (error != std::errc{} || end != word.data() + word.size() || word.empty()) {
        return std::nullopt;
    }
    return value;
}

// Needs exactly two digits for each byte, in either case and without 0x: for a count of 2, "0fA0"
// gives 0x0F and 0xA0.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view hex, std::size_t count)
{
    // Checked first because the loop reads two characters per byte straight from the view's data,
    // which would otherwise run past its end.
    if (hex.size() != 2 * count) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        unsigned value = 0;
        const char* first = hex.data() + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // The end check catches a pair whose second character is no hex digit: "1g" parses as 1
        // without an error but stops one character early.
        if (error != std::errc{} || end != first + 2) {
            return std::nullopt;
        }
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    return bytes;
}

std::string Printable(char c)
{
    if (c >= 33 && c <= 126) {
        return std::string("'") + c + "'";
    }
    if (c == ' ' || c == '\t') {
        return "a space";
    }
    std::ostringstream out;
    // The mask undoes sign extension where char is signed: 0xE9 would otherwise print as
    // 0xffffffe9.
    out << "byte 0x" << std::hex << (static_cast<unsigned>(c) & 0xFFU);
    return out.str();
}

// A glyph while it is being read. Its bytes have the layout of the compiled font and gather hidden
// bits, width and dots in turn; hidden keeps its own copy of the hidden= rows, since in bytes they
// can no longer be told from drawn dots.
struct Glyph {
    unsigned code = 0;
    int line = 0;
    int width = 0;      // dots per row in the source
    int rowsWanted = 0; // rows the glyph must have
    int rows = 0;       // rows seen so far
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(GlyphBytes, 0);
    std::vector<std::uint8_t> hidden = std::vector<std::uint8_t>(GlyphBytes, 0);
    int hiddenLine = 0; // line of its hidden= annotation, 0 when it has none
};

// Serves one source: kind, seen codes and messages are not reset between calls, so ParseSource
// makes a new Parser each time. The file name is held as a view and must outlive the parser.
class Parser {
  public:
    explicit Parser(std::string_view fileName) : fileName_(fileName) {}

    Font Parse(std::string_view text)
    {
        if (text.starts_with(ByteOrderMark)) {
            text.remove_prefix(ByteOrderMark.size());
        }
        int lineNumber = 0;
        std::size_t pos = 0;
        while (pos < text.size()) {
            // The last line may lack its newline. When the text does end in one, pos reaches the
            // size and no extra empty line is counted.
            auto end = text.find('\n', pos);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            ++lineNumber;
            Line(lineNumber, text.substr(pos, end - pos));
            pos = end + 1;
        }
        lastLine_ = lineNumber > 0 ? lineNumber : 1;
        // The last glyph has no following glyph line to close it; this must come before the errors
        // are looked at, since closing can add some.
        FinishGlyph();
        if (!kind_) {
            Report(lastLine_, "the source holds no 'font text', 'font graph' or 'font matrix' line");
        } else {
            ReportMissing();
        }
        if (!errors_.empty()) {
            std::string message;
            // A message gets a newline after it when another error follows, even one past the
            // limit, so the closing count stands on its own line. With 23 errors, 20 are printed
            // and the last line counts the other 3.
            for (std::size_t i = 0; i < errors_.size() && i < MaxReported; ++i) {
                message += errors_[i] + (i + 1 < errors_.size() ? "\n" : "");
            }
            if (errors_.size() > MaxReported) {
                message += "... and " + Count(errors_.size() - MaxReported, "more problem");
            }
            throw Error(message);
        }
        return font_;
    }

  private:
    void Report(int line, const std::string& what)
    {
        errors_.push_back(std::string(fileName_) + ":" + std::to_string(line) + ": " + what);
    }

    void Line(int number, std::string_view raw)
    {
        // A semicolon starts a comment anywhere on the line; without one, find gives npos and
        // substr keeps the whole line.
        const auto comment = raw.find(';');
        const std::string_view line = Trim(raw.substr(0, comment));
        if (line.empty()) {
            return;
        }
        const auto words = Words(line);
        // Until a kind is set, whatever comes first is taken as the font line. FontLine sets a
        // kind even on failure, so the code below can dereference kind_.
        if (!kind_) {
            FontLine(number, words);
        } else if (words[0] == "glyph") {
            // The previous glyph must be closed first, because GlyphLine overwrites glyph_ and
            // glyphOk_.
            FinishGlyph();
            GlyphLine(number, words);
        } else if (words[0] == "font") {
            Report(number, "a second 'font' line; a source holds one font");
        } else {
            DotRow(number, line);
        }
    }

    void FontLine(int number, const std::vector<std::string_view>& words)
    {
        if (words.size() == 2 && words[0] == "font") {
            kind_ = KindFromName(words[1]);
        }
        if (!kind_) {
            Report(number, "the first line must be 'font text', 'font graph' or 'font matrix'");
            kind_ = FontKind::Text; // go on checking the glyphs in the most common format
        }
        font_ = BlankFont(*kind_);
    }

    // Gives a code that is below the glyph count, or nothing after reporting why. In a matrix font
    // the capital letters stand for 0 to 25, so "C" and "2" name the same glyph; a lower-case
    // letter is refused.
    std::optional<unsigned> GlyphCode(int number, std::string_view word)
    {
        const unsigned count = static_cast<unsigned>(GlyphCount(*kind_));
        std::optional<unsigned> code;
        if (*kind_ == FontKind::Matrix && word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z') {
            code = static_cast<unsigned>(word[0] - 'A');
        } else {
            code = ParseNumber(word);
        }
        if (!code) {
            Report(number, "'" + std::string(word) + "' is no character code" +
                               (*kind_ == FontKind::Matrix ? " (give A..Z or 0..25)"
                                                           : " (give 0..255 or 0x00..0xFF)"));
            return std::nullopt;
        }
        if (*code >= count) {
            Report(number, "code " + std::string(word) + " is out of range " +
                               (*kind_ == FontKind::Matrix ? "A..Z (0..25)" : "0..255"));
            return std::nullopt;
        }
        return code;
    }

    // A glyph line as it is read: the glyph, and what its words said.
    struct GlyphLineWords {
        Glyph glyph;
        bool hasWidth = false;
        unsigned storedWidth = 0; // 0: none given
    };

    // A word of the glyph line after the code: "width N" (its number the next word), or KEY=VALUE.
    struct GlyphWord {
        std::string_view key;
        bool graphOnly;
        bool (Parser::*read)(int number, std::string_view value, GlyphLineWords& line);
    };

    static std::span<const GlyphWord> GlyphWords()
    {
        // Static, because the returned span points into the table after the call has ended.
        static constexpr GlyphWord words[] = {
            {"width", true, &Parser::Width},
            {"hidden", false, &Parser::HiddenWord},
            {"byte6", true, &Parser::Byte6},
            {"stored-width", true, &Parser::StoredWidth},
        };
        return words;
    }

    // " (known: width N, hidden=, ...)" for the font's kind.
    std::string KnownGlyphWords() const
    {
        std::string known;
        for (const GlyphWord& word : GlyphWords()) {
            if (!word.graphOnly || *kind_ == FontKind::Graph) {
                known +=
                    (known.empty() ? "" : ", ") + std::string(word.key) + (word.key == "width" ? " N" : "=");
            }
        }
        return " (known: " + known + ")";
    }

    bool Width(int number, std::string_view value, GlyphLineWords& line)
    {
        const auto width = ParseNumber(value);
        if (!width) {
            Report(number, "'width' needs a number of dots, 0..8");
            return false;
        }
        if (*width > GraphMaxColumns) {
            Report(number, "width " + std::to_string(*width) + " is above 8");
            return false;
        }
        line.glyph.width = static_cast<int>(*width);
        // Kept apart from the number, since width 0 is a valid width and could not be told from a
        // missing one.
        line.hasWidth = true;
        return true;
    }

    bool HiddenWord(int number, std::string_view value, GlyphLineWords& line)
    {
        return Hidden(number, value, line.glyph);
    }

    bool Byte6(int number, std::string_view value, GlyphLineWords& line)
    {
        // Both digits are required: byte6=05 is accepted, byte6=5 is not.
        const auto byte = ParseHexBytes(value, 1);
        if (!byte) {
            Report(number, "byte6= needs two hex digits");
            return false;
        }
        line.glyph.bytes[GraphUnusedByte] = (*byte)[0];
        return true;
    }

    bool StoredWidth(int number, std::string_view value, GlyphLineWords& line)
    {
        const auto stored = ParseNumber(value);
        // Widths up to 8 are stated by width itself. As accepted values start at 9, storedWidth
        // can use 0 for "none given".
        if (!stored || *stored <= GraphMaxColumns || *stored > 255) {
            Report(number, "stored-width= needs a number 9..255");
            return false;
        }
        line.storedWidth = *stored;
        return true;
    }

    // The words after the code, each read by its entry of GlyphWords; false when one is wrong.
    bool GlyphLineWordsOf(int number, const std::vector<std::string_view>& words, GlyphLineWords& line)
    {
        const bool graph = *kind_ == FontKind::Graph;
        bool ok = true;
        std::vector<std::string_view> given; // the keys on this line
        // Starts after "glyph" and the code.
        for (std::size_t i = 2; i < words.size(); ++i) {
            const std::string_view word = words[i];
            const auto equals = word.find('=');
            const bool pair = equals != std::string_view::npos;
            const std::string_view key = word.substr(0, equals);
            const GlyphWord* entry = nullptr;
            for (const GlyphWord& known : GlyphWords()) {
                const bool takesNext = known.key == "width";
                // The form must match as well as the key: "width=5" and a bare "hidden" both end
                // up as unknown words, as do graph-only words in a text or matrix font.
                if (key == known.key && pair != takesNext && (graph || !known.graphOnly)) {
                    entry = &known;
                }
            }
            if (entry == nullptr) {
                Report(number,
                       "unknown word '" + std::string(word) + "' in the glyph line" + KnownGlyphWords());
                ok = false;
                continue;
            }
            // "width N" takes the next word as its value.
            const std::string_view value = pair                   ? word.substr(equals + 1)
                                           : i + 1 < words.size() ? words[++i]
                                                                  : "";
            // Tested after the value has been taken, so in "width 5 width 6" the 6 is consumed
            // with its key and not reported again as an unknown word.
            if (std::find(given.begin(), given.end(), key) != given.end()) {
                Report(number,
                       "'" + std::string(key) + (pair ? "=" : "") + "' is given twice in the glyph line");
                ok = false;
                continue;
            }
            given.push_back(key);
            // The reader stands left of && so that it runs even after an earlier word failed;
            // swapped, later problems on the line would go unreported.
            ok = (this->*entry->read)(number, value, line) && ok;
        }
        return ok;
    }

    // Opens a glyph even when its line has errors, so that its dot rows are still checked;
    // glyphOk_ then keeps it out of the font.
    void GlyphLine(int number, const std::vector<std::string_view>& words)
    {
        if (words.size() < 2) {
            Report(number, "'glyph' needs a character code");
            glyph_.reset();
            return;
        }
        const auto code = GlyphCode(number, words[1]);
        const bool graph = *kind_ == FontKind::Graph;
        GlyphLineWords line;
        Glyph& glyph = line.glyph;
        // The 0 is a placeholder for a bad code; ok becomes false below, so it cannot overwrite
        // glyph 0.
        glyph.code = code.value_or(0);
        glyph.line = number;
        glyph.width = graph ? 0 : CellColumns;
        glyph.rowsWanted = graph ? GraphRows : CellRows;
        bool ok = GlyphLineWordsOf(number, words, line) && code.has_value();
        if (graph && !line.hasWidth) {
            Report(number, "a graph-text glyph needs 'width N' (0..8) after its code");
            ok = false;
        }
        if (graph) {
            // A glyph of width 0 has no dot rows at all, so a row after it counts as one too many.
            glyph.rowsWanted = glyph.width == 0 ? 0 : GraphRows;
            glyph.bytes[GraphWidthByte] = static_cast<std::uint8_t>(glyph.width);
            if (line.storedWidth != 0) {
                // The library's width byte can hold more than the 8 dots a row has: "width 8
                // stored-width=200" draws 8 dots and stores 200.
                if (glyph.width != GraphMaxColumns) {
                    Report(number, "stored-width= goes only with width 8");
                    ok = false;
                } else {
                    glyph.bytes[GraphWidthByte] = static_cast<std::uint8_t>(line.storedWidth);
                }
            }
        }
        if (code) {
            // Recorded even if the line has other errors, so the glyph is not reported missing as
            // well. On a duplicate, emplace leaves the first line number in place for the message.
            const auto [first, inserted] = seen_.emplace(*code, number);
            if (!inserted) {
                Report(number, "glyph " + std::string(words[1]) + " is given twice (first at line " +
                                   std::to_string(first->second) + ")");
                ok = false;
            }
        }
        glyph_ = glyph;
        glyphOk_ = ok;
    }

    // Puts the bits into bytes for the font and into hidden for the later check. A text or matrix
    // row is checked at once: 0x80 passes, 0x40 is refused because it is the leftmost visible dot.
    bool Hidden(int number, std::string_view value, Glyph& glyph)
    {
        const bool graph = *kind_ == FontKind::Graph;
        const std::size_t count = graph ? GraphRows : CellRows;
        const auto bytes = ParseHexBytes(value, count);
        if (!bytes) {
            Report(number, "hidden= needs " + std::to_string(2 * count) + " hex digits, two per dot row");
            return false;
        }
        // For graph glyphs the width may come later on the line: check the mask once the rows arrive.
        for (std::size_t r = 0; r < count; ++r) {
            if (!graph && ((*bytes)[r] & ~CellHiddenBits) != 0) {
                Report(number, "hidden= row " + std::to_string(r) +
                                   " sets bits that are shown; only bits 7 and 0 (0x81) are hidden");
                return false;
            }
            glyph.bytes[r] = (*bytes)[r];
            glyph.hidden[r] = (*bytes)[r];
        }
        glyph.hiddenLine = number;
        return true;
    }

    void DotRow(int number, std::string_view row)
    {
        if (!glyph_) {
            // Reported once per source, as one bad glyph line can leave a whole block of rows
            // without a glyph.
            if (!strayReported_) {
                Report(number, "dot row outside a glyph (a glyph starts with a 'glyph CODE' line)");
            }
            strayReported_ = true;
            return;
        }
        Glyph& glyph = *glyph_;
        if (glyph.rows >= glyph.rowsWanted) {
            Report(number, "glyph " + std::to_string(glyph.code) + " has more than " +
                               Count(static_cast<std::size_t>(glyph.rowsWanted), "dot row"));
            glyphOk_ = false;
            ++glyph.rows;
            return;
        }
        // Counted before the row is checked, so a malformed row does not also make the glyph look
        // one row short.
        const int r = glyph.rows++;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i] != '#' && row[i] != '.') {
                Report(number, "stray character " + Printable(row[i]) + " in a dot row at column " +
                                   std::to_string(i + 1) + " ('#' is a lit dot, '.' a dark one)");
                glyphOk_ = false;
                return;
            }
        }
        if (static_cast<int>(row.size()) != glyph.width) {
            Report(number, "row of " + Count(row.size(), "dot") + "; glyph " + std::to_string(glyph.code) +
                               " is " + Count(static_cast<std::size_t>(glyph.width), "dot") + " wide");
            glyphOk_ = false;
            return;
        }
        std::uint8_t bits = 0;
        for (int k = 0; k < glyph.width; ++k) {
            if (row[static_cast<std::size_t>(k)] == '#') {
                // The leftmost dot is bit 7 in a graph font and bit 6 in the others, where bit 7
                // is hidden. A row starting "#.#" sets 0xA0 in a graph font and 0x50 in a text
                // font.
                const int bit = *kind_ == FontKind::Graph ? 7 - k : 6 - k;
                bits = static_cast<std::uint8_t>(bits | (1U << bit));
            }
        }
        auto& byte = glyph.bytes[static_cast<std::size_t>(r)];
        // Or-ed in, not assigned, to keep the hidden bits already there: hidden 0x81 with dots
        // 0x50 gives 0xD1.
        byte = static_cast<std::uint8_t>(byte | bits);
    }

    // Makes the checks that need the complete glyph, then copies it into the font if nothing was
    // wrong. Does nothing when no glyph is open, which also covers a source without a font line,
    // where kind_ is unset.
    void FinishGlyph()
    {
        if (!glyph_) {
            return;
        }
        Glyph& glyph = *glyph_;
        if (glyph.rows < glyph.rowsWanted) {
            Report(glyph.line, "glyph " + std::to_string(glyph.code) + " has " +
                                   Count(static_cast<std::size_t>(glyph.rows), "dot row") + ", needs " +
                                   std::to_string(glyph.rowsWanted));
            glyphOk_ = false;
        }
        if (*kind_ == FontKind::Graph && glyph.hiddenLine != 0) {
            // A hidden bit inside the width would be shown: it belongs in the dot rows instead.
            const auto shown = static_cast<std::uint8_t>(~GraphHiddenMask(glyph.width));
            for (std::size_t r = 0; r < GraphRows; ++r) {
                if ((glyph.hidden[r] & shown) != 0) {
                    Report(glyph.hiddenLine, "hidden= row " + std::to_string(r) +
                                                 " sets dots inside the width " +
                                                 std::to_string(glyph.width) + "; draw them in the dot rows");
                    glyphOk_ = false;
                    break;
                }
            }
        }
        if (glyphOk_) {
            // Glyphs lie in code order, so code 2 starts at twice GlyphBytes. GlyphCode has
            // already limited the code to the font's count.
            std::copy(glyph.bytes.begin(), glyph.bytes.end(),
                      font_.bytes.begin() + static_cast<std::ptrdiff_t>(glyph.code * GlyphBytes));
        }
        glyph_.reset();
    }

    // Joins neighbouring missing codes into ranges: a matrix font with just 0, 1 and 5 given
    // reports "2..4, 6..25". Glyphs that were given but had errors count as present.
    void ReportMissing()
    {
        const unsigned count = static_cast<unsigned>(GlyphCount(*kind_));
        std::string ranges;
        unsigned missing = 0;
        for (unsigned code = 0; code < count; ++code) {
            if (seen_.contains(code)) {
                continue;
            }
            unsigned last = code;
            while (last + 1 < count && !seen_.contains(last + 1)) {
                ++last;
            }
            ranges += (ranges.empty() ? "" : ", ") + std::to_string(code) +
                      (last > code ? ".." + std::to_string(last) : "");
            missing += last - code + 1;
            // The loop's own increment then moves on to the code after the range.
            code = last;
        }
        if (missing == 1) {
            Report(lastLine_, "glyph " + ranges + " is missing");
        } else if (missing > 1) {
            Report(lastLine_, "glyphs " + ranges + " are missing");
        }
    }

    std::string_view fileName_;
    std::optional<FontKind> kind_;
    Font font_;
    std::optional<Glyph> glyph_;
    // Describes the glyph in glyph_ and is set anew by the glyph line that opens it; later steps
    // can turn it false, not back to true.
    bool glyphOk_ = false;
    bool strayReported_ = false;
    // Maps a glyph code to the line that first gave it.
    std::map<unsigned, int> seen_;
    std::vector<std::string> errors_;
    int lastLine_ = 0;
};

} // namespace

// The parser is a temporary, but the font is returned by value, so nothing in the result refers to
// it or to the text.
Font ParseSource(std::string_view text, std::string_view fileName) { return Parser(fileName).Parse(text); }

} // namespace calcscreen::fontc
