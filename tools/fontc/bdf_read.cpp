// The BDF reader: one line at a time, each keyword checked where it stands. Sizes are bounded before they
// are used, so that no number in the file makes the reader allocate or loop for it.
#include "bdf_read.hpp"
#include "font.hpp"
#include "words.hpp"

#include <charconv>

namespace calcscreen::fontc {

namespace {

// Parses the text of a BDF font in one pass into a BdfFile. Next alone moves forward: it puts the
// next meaningful line into words_ and keeps line_ for messages. Read runs the outer loop and
// hands over to Properties, Glyph and Bitmap, which consume lines up to their own end keyword. The
// character set is resolved once, at the first STARTCHAR or at ENDFONT, because the range of
// ENCODING depends on it. Bitmap rows are views into the text, so the text must outlive the
// result.
constexpr long MaxGlyphSize = 256;    // dots of a BBX each way
constexpr long MaxOffset = 1L << 20;  // BBX offsets and advances: far beyond any cell, small enough to add
// The largest value of a 32-bit long, so it fits on platforms where long is no wider.
constexpr long MaxCount = 0x7FFFFFFF; // CHARS

// Good for one Read: the position is not reset and the result is moved out.
class Reader {
  public:
    Reader(std::string_view text, std::string_view fileName, bool allowUnknownCharset)
        : text_(text), fileName_(fileName), allowUnknown_(allowUnknownCharset)
    {
    }

    // Keywords not named here are passed over, and nothing after ENDFONT is read.
    BdfFile Read()
    {
        if (!Next() || words_[0] != "STARTFONT") {
            Fail("not a BDF font: it must begin with STARTFONT");
        }
        // -1 means no CHARS yet, which keeps it apart from CHARS 0, a font without glyphs.
        long declared = -1;
        int charsLine = 0;
        while (Next()) {
            const std::string_view key = words_[0];
            if (key == "FONT") {
                FontName();
            } else if (key == "STARTPROPERTIES") {
                Properties();
            } else if (key == "CHARS") {
                declared = Number(1, 0, MaxCount);
                charsLine = line_;
            } else if (key == "STARTCHAR") {
                if (declared < 0) {
                    Fail("CHARS is missing: it gives the number of glyphs before the first STARTCHAR");
                }
                // Must come before Glyph, which checks ENCODING against the resolved set. It reads
                // no line, so words_ still holds the STARTCHAR line that Glyph takes the name
                // from.
                ResolveCharset();
                file_.glyphs.push_back(Glyph());
            } else if (key == "ENDFONT") {
                if (declared < 0) {
                    Fail("CHARS is missing: it gives the number of glyphs before the first STARTCHAR");
                }
                if (static_cast<std::size_t>(declared) != file_.glyphs.size()) {
                    // The message should point at the CHARS line, not at ENDFONT.
                    line_ = charsLine;
                    Fail("CHARS " + std::to_string(declared) + " does not match the " +
                         Count(file_.glyphs.size(), "glyph") + " of the font");
                }
                // Takes effect only for a font without glyphs; otherwise the first STARTCHAR has
                // done it.
                ResolveCharset();
                return std::move(file_);
            }
        }
        Fail("ENDFONT is missing");
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw Error(std::string(fileName_) + ":" + std::to_string(line_) + ": " + what);
    }

    // The next line that is not blank or a comment, split into words_.
    bool Next()
    {
        // A last line without a line feed is read too: pos_ then ends one past the size, which
        // stops the loop. After false, words_ may be empty or old, so callers must not use it.
        while (pos_ < text_.size()) {
            auto end = text_.find('\n', pos_);
            if (end == std::string_view::npos) {
                end = text_.size();
            }
            const std::string_view line = text_.substr(pos_, end - pos_);
            pos_ = end + 1;
            ++line_;
            // Treating the carriage return as a blank lets files with CR LF line ends through.
            words_ = Words(line, " \t\r");
            if (!words_.empty() && words_[0] != "COMMENT") {
                return true;
            }
        }
        return false;
    }

    // Word i of the line as a whole number in first..last; the keyword takes at least needed numbers.
    long Number(std::size_t i, long first, long last, std::size_t needed = 1) const
    {
        const std::string key(words_[0]);
        // The index i decides, while needed only words the message: "BBX 8 8 0" fails when word 4
        // is asked for, with a count of 4.
        if (words_.size() <= i) {
            Fail(key + " needs " + Count(needed, "number"));
        }
        const std::string_view word = words_[i];
        long long value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be a number: "8x" stops at the x and fails. A number too large for
        // long long still consumes all its digits, so it is reported as out of range rather than
        // as no number.
        if (end != word.data() + word.size() ||
            (error != std::errc{} && error != std::errc::result_out_of_range)) {
            Fail(key + ": '" + std::string(word) + "' is no number");
        }
        if (error == std::errc::result_out_of_range || value < first || value > last) {
            Fail(key + ": " + std::string(word) + " is out of range " + std::to_string(first) + ".." +
                 std::to_string(last));
        }
        return static_cast<long>(value);
    }

    // Both quotes must be there; a lone one stays part of the value.
    static std::string_view Unquote(std::string_view value)
    {
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            return value.substr(1, value.size() - 2);
        }
        return value;
    }

    // An XLFD name ends in the character set: ...-ISO8859-7. Properties, when given, take precedence.
    void FontName()
    {
        if (words_.size() < 2 || !registry_.empty()) {
            return;
        }
        const std::string_view name = words_[1];
        std::size_t fields = 0;
        for (char c : name) {
            fields += c == '-' ? 1 : 0;
        }
        // A full XLFD name has 14 hyphens, the first at its very start. Other names are simply
        // taken to declare no character set.
        if (fields != 14 || name.front() != '-') {
            return;
        }
        // The last two fields are registry and encoding: a name ending in "-80-KOI8-R" gives
        // "KOI8" and "R". The hyphen count ensures that both searches find one.
        const auto last = name.rfind('-');
        const auto before = name.rfind('-', last - 1);
        nameRegistry_ = name.substr(before + 1, last - before - 1);
        nameEncoding_ = name.substr(last + 1);
        nameLine_ = line_;
    }

    void Properties()
    {
        while (Next()) {
            if (words_[0] == "ENDPROPERTIES") {
                return;
            }
            // These keywords cannot be properties; stopping here keeps a forgotten ENDPROPERTIES
            // from swallowing the glyphs.
            if (words_[0] == "STARTCHAR" || words_[0] == "ENDFONT" || words_[0] == "CHARS") {
                Fail("ENDPROPERTIES is missing before " + std::string(words_[0]));
            }
            if (words_.size() < 2) {
                continue;
            }
            if (words_[0] == "CHARSET_REGISTRY") {
                registry_ = Unquote(words_[1]);
                registryLine_ = line_;
            } else if (words_[0] == "CHARSET_ENCODING") {
                encoding_ = Unquote(words_[1]);
                encodingLine_ = line_;
            }
        }
        Fail("ENDPROPERTIES is missing");
    }

    void ResolveCharset()
    {
        if (resolved_) {
            return;
        }
        resolved_ = true;
        const int here = line_;
        std::string_view registry = registry_, encoding = encoding_;
        int line = registryLine_ != 0 ? registryLine_ : encodingLine_;
        // The FONT name counts only when neither property has a value; halves from the two sources
        // are never mixed.
        if (registry.empty() && encoding.empty()) {
            registry = nameRegistry_;
            encoding = nameEncoding_;
            line = nameLine_;
        }
        if (registry.empty() && encoding.empty()) {
            return; // none declared: the caller takes Unicode and says so
        }
        file_.charsetName = std::string(registry) + "-" + std::string(encoding);
        file_.charsetLine = line;
        file_.charset = Charset::Find(registry, encoding);
        // With allowUnknown_ the font is accepted with charsetName set but charset empty, a state
        // LargestEncoding relies on.
        if (!file_.charset && !allowUnknown_) {
            line_ = line;
            Fail("the character set " + file_.charsetName + " cannot be mapped to Unicode; fontc maps " +
                 std::string(KnownCharsets()) +
                 " (--direct takes encodings 0..255 as codes unchanged instead)");
        }
        line_ = here;
    }

    long LargestEncoding() const
    {
        // A known set gives its own limit, no declared set means the Unicode range, and a declared
        // but unknown set gets 16 bits.
        return file_.charset ? file_.charset->Largest() : (file_.charsetName.empty() ? 0x10FFFF : 0xFFFF);
    }

    // Starts with words_ on the STARTCHAR line and returns once ENDCHAR has been consumed.
    // ENCODING, DWIDTH and BBX may come in any order, but must precede BITMAP to count.
    BdfGlyph Glyph()
    {
        BdfGlyph glyph;
        glyph.name = words_.size() > 1 ? std::string(words_[1]) : "";
        glyph.line = line_;
        const std::string name = "glyph '" + glyph.name + "'";
        bool encoded = false, boxed = false;
        while (Next()) {
            const std::string_view key = words_[0];
            if (key == "ENCODING") {
                // -1 marks a glyph without an encoding; the importer leaves it out. Numbers after
                // the first are ignored.
                glyph.encoding = Number(1, -1, LargestEncoding());
                encoded = true;
            } else if (key == "DWIDTH") {
                glyph.advance = static_cast<int>(Number(1, -MaxOffset, MaxOffset));
                // Number lets negative values through down to -MaxOffset so that this clearer
                // message can be given.
                if (glyph.advance < 0) {
                    Fail("DWIDTH " + std::to_string(glyph.advance) + " of " + name +
                         " is negative; fontc reads fonts written left to right");
                }
            } else if (key == "BBX") {
                glyph.width = static_cast<int>(Number(1, 0, MaxGlyphSize, 4));
                glyph.height = static_cast<int>(Number(2, 0, MaxGlyphSize, 4));
                glyph.xOffset = static_cast<int>(Number(3, -MaxOffset, MaxOffset, 4));
                glyph.yOffset = static_cast<int>(Number(4, -MaxOffset, MaxOffset, 4));
                boxed = true;
            } else if (key == "BITMAP") {
                if (!boxed) {
                    Fail(name + " has no BBX before its BITMAP");
                }
                Bitmap(glyph, name); // and its ENDCHAR
                if (!encoded) {
                    Fail(name + " has no ENCODING");
                }
                return glyph;
            } else if (key == "ENDCHAR") {
                Fail(name + " has no BITMAP");
            } else if (key == "STARTCHAR" || key == "ENDFONT") {
                Fail("ENDCHAR of " + name + " is missing");
            }
        }
        Fail("ENDCHAR of " + name + " is missing");
    }

    void Bitmap(BdfGlyph& glyph, const std::string& name)
    {
        // Rows are padded to whole bytes of two digits: width 9 gives 16 / 8 * 2 = 4 digits, width
        // 8 gives 2.
        const auto digits = static_cast<std::size_t>((glyph.width + 7) / 8 * 2);
        for (int r = 0; r < glyph.height; ++r) {
            // An early ENDCHAR is caught here, before it could be taken for a row.
            if (!Next() || words_[0] == "ENDCHAR") {
                Fail(name + " has " + Count(static_cast<std::size_t>(r), "bitmap row") +
                     ", fewer than its BBX height " + std::to_string(glyph.height));
            }
            // The whole line from its first word to its last: a second word is no hex digit.
            const std::string_view row(words_.front().data(),
                                       static_cast<std::size_t>(words_.back().data() + words_.back().size() -
                                                                words_.front().data()));
            // A longer row is accepted; the digits beyond the width are not drawn.
            if (row.size() < digits ||
                row.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
                Fail("bitmap row '" + std::string(row) + "' of " + name + " is not " +
                     std::to_string(digits) + " hex digits for its BBX width " + std::to_string(glyph.width));
            }
            glyph.rows.push_back(row);
        }
        // A glyph of height 0 comes straight here, its ENDCHAR following BITMAP.
        if (!Next()) {
            Fail("ENDCHAR of " + name + " is missing");
        }
        if (words_[0] != "ENDCHAR") {
            Fail(name + " has more bitmap rows than its BBX height " + std::to_string(glyph.height) +
                 " (or no ENDCHAR after them)");
        }
    }

    std::string_view text_;
    std::string_view fileName_;
    bool allowUnknown_;
    std::size_t pos_ = 0;
    int line_ = 0;
    std::vector<std::string_view> words_;
    BdfFile file_;
    bool resolved_ = false;
    // Views into text_; empty means not given.
    std::string_view registry_, encoding_, nameRegistry_, nameEncoding_;
    // Lines count from 1, so 0 means that the keyword was not seen.
    int registryLine_ = 0, encodingLine_ = 0, nameLine_ = 0;
};

} // namespace

BdfFile ReadBdf(std::string_view text, std::string_view fileName, bool allowUnknownCharset)
{
    return Reader(text, fileName, allowUnknownCharset).Read();
}

} // namespace calcscreen::fontc
