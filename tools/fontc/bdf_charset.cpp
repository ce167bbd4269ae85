// Character sets of BDF fonts: Unicode as it stands, ISO 8859-1 as the first 256 characters of Unicode, and
// the other sets of the X fonts through the C library's iconv (on Windows, the code pages of the same sets).
#include "bdf_charset.hpp"

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>

namespace calcscreen::fontc {

namespace {

// Finds the character set a BDF font declares and maps its encodings to Unicode characters. Find
// turns registry and encoding into a converter name and settles on one of three forms: Unicode
// passes numbers through, a single-byte set gets a table of 256 characters, and a double-byte set
// keeps the converter's name for later. Unicode then answers from whichever form was chosen.
// Converter hides the platform: both versions offer Usable and Convert, and Usable has to be asked
// before Convert.
std::string Upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// The encoding is pasted into a converter name, so only short runs of letters and digits pass; a
// slash, which iconv can read as the start of an option, does not.
bool Plain(std::string_view text)
{
    return !text.empty() && text.size() <= 16 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

#if defined(_WIN32)
// Windows has no iconv: the code page of the same set, through MultiByteToWideChar; 0 where there is none.
unsigned CodePage(const std::string& name)
{
    static const std::map<std::string, unsigned> pages = {
        {"ASCII", 20127},      {"ISO-8859-1", 28591}, {"ISO-8859-2", 28592},  {"ISO-8859-3", 28593},
        {"ISO-8859-4", 28594}, {"ISO-8859-5", 28595}, {"ISO-8859-6", 28596},  {"ISO-8859-7", 28597},
        {"ISO-8859-8", 28598}, {"ISO-8859-9", 28599}, {"ISO-8859-13", 28603}, {"ISO-8859-15", 28605},
        {"KOI8-R", 20866},     {"KOI8-U", 21866},     {"SJIS", 932},          {"EUC-JP", 20932},
        {"GB2312", 936},       {"EUC-KR", 51949},     {"BIG5", 950}};
    unsigned page = 0;
    // Known names come from the table; otherwise "CP" and one to five digits give the number
    // directly, "CP1251" becoming 1251. The length limit also keeps stoul from overflowing.
    if (const auto found = pages.find(name); found != pages.end()) {
        page = found->second;
    } else if (name.size() > 2 && name.size() <= 7 && name.starts_with("CP") &&
               std::all_of(name.begin() + 2, name.end(),
                           [](unsigned char c) { return std::isdigit(c) != 0; })) {
        page = static_cast<unsigned>(std::stoul(name.substr(2)));
    }
    // A page that this Windows does not have counts as no page at all.
    return page != 0 && ::IsValidCodePage(page) ? page : 0;
}

// Page 0 means unusable here, but to Windows it means the system's own code page, so Convert must
// not be called while Usable is false.
class Converter {
  public:
    explicit Converter(const std::string& from) : page_(CodePage(from)) {}
    bool Usable() const { return page_ != 0; }

    // The one Unicode character the bytes stand for; nothing when they stand for none (or for more).
    std::optional<char32_t> Convert(const std::string& bytes) const
    {
        std::array<wchar_t, 4> wide{};
        const int count =
            ::MultiByteToWideChar(page_, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                  wide.data(), static_cast<int>(wide.size()));
        char32_t value = 0;
        if (count == 1 && (wide[0] < 0xD800 || wide[0] > 0xDFFF)) {
            value = wide[0];
        } else if (count == 2 && wide[0] >= 0xD800 && wide[0] < 0xDC00 && wide[1] >= 0xDC00 &&
                   wide[1] < 0xE000) {
            // Joins a surrogate pair, the UTF-16 form of characters above 0xFFFF: D83D DE00 gives
            // 0x10000 + 0xF400 + 0x200 = 0x1F600.
            value = 0x10000 + ((static_cast<char32_t>(wide[0]) - 0xD800) << 10) + (wide[1] - 0xDC00);
        } else {
            return std::nullopt;
        }
        // A code page's default character stands for a byte it does not define.
        return value == 0xFFFD ? std::nullopt : std::optional<char32_t>(value);
    }

  private:
    unsigned page_;
};
#else
// Owns the iconv handle from constructor to destructor. Copying is disabled because two owners
// would close the same handle twice.
class Converter {
  public:
    // Naming the byte order fixes the layout of the output on any machine and keeps a byte order
    // mark out of it, which would count as a second character.
    explicit Converter(const std::string& from) : handle_(iconv_open("UTF-32LE", from.c_str())) {}
    ~Converter()
    {
        if (Usable()) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Usable() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // The one Unicode character the bytes stand for; nothing when they stand for none (or for more).
    std::optional<char32_t> Convert(const std::string& bytes) const
    {
        // Returns the converter to its initial state, so nothing left from an earlier, perhaps
        // failed, conversion affects this one.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string input = bytes;
        char output[16];
        char* in = input.data();
        char* out = output;
        std::size_t inLeft = input.size();
        std::size_t outLeft = sizeof output;
        // The second call flushes a character the converter may be holding back to see what
        // follows. Only then is the length tested: four bytes of UTF-32 are exactly one character.
        if (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
            iconv(handle_, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1) ||
            sizeof output - outLeft != 4) {
            return std::nullopt;
        }
        char32_t value = 0;
        // The lowest byte comes first, so the loop runs from the last byte down: 41 00 00 00 gives
        // 0x41.
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) | static_cast<unsigned char>(output[i]);
        }
        return value;
    }

  private:
    iconv_t handle_;
};
#endif

} // namespace

// Kept by hand beside the chain of tests in Find; a set added there needs its name here as well.
std::string_view KnownCharsets()
{
    return "ISO10646, ISO8859-1..16, ISO646.1991-IRV, KOI8-R, KOI8-U, KOI8-RU, MICROSOFT-CP1251 and other "
           "CPnnnn code pages, TIS620, VISCII1.1, ARMSCII-8, GEORGIAN, JISX0201.1976, JISX0208, JISX0212, "
           "GB2312.1980, KSC5601.1987, BIG5";
}

namespace {

// A registry of the X fonts and the converter of its sets. A single-byte set's converter name holds a '*'
// for the font's CHARSET_ENCODING; a double-byte set is converted as its EUC (or plain) form.
struct Registry {
    std::string_view name = {};
    bool prefix = false;              // fonts name it with a year after it: JISX0208.1983
    std::string_view encoding = {};   // the one encoding the registry has, when it must be named
    std::string_view singleByte = {}; // the iconv name of a single-byte set
    std::string_view doubleByte = {}; // the iconv name of a double-byte set
    std::string_view lead = {};       // bytes before each pair (EUC-JP's JIS X 0212)
    unsigned char highBits = 0;       // OR-ed into both bytes of a pair (0x80 for EUC)
};

constexpr Registry Registries[] = {
    {.name = "ISO8859", .singleByte = "ISO-8859-*"},
    {.name = "ISO646.1991", .encoding = "IRV", .singleByte = "ASCII"},
    {.name = "ASCII", .singleByte = "ASCII"},
    {.name = "KOI8", .singleByte = "KOI8-*"},
    {.name = "MICROSOFT", .singleByte = "CP*"},
    {.name = "IBM", .singleByte = "CP*"},
    {.name = "TIS620", .singleByte = "TIS-620"},
    {.name = "TIS620.2533", .singleByte = "TIS-620"},
    {.name = "VISCII1.1", .singleByte = "VISCII"},
    {.name = "ARMSCII", .singleByte = "ARMSCII-8"},
    {.name = "GEORGIAN", .singleByte = "GEORGIAN-*"},
    // Its single bytes are JIS X 0201: roman and half-width katakana.
    {.name = "JISX0201.1976", .singleByte = "SJIS"},
    {.name = "JISX0208", .prefix = true, .doubleByte = "EUC-JP", .highBits = 0x80},
    {.name = "JISX0212", .prefix = true, .doubleByte = "EUC-JP", .lead = "\x8F", .highBits = 0x80},
    // GB 2312's EUC form has this name in every iconv.
    {.name = "GB2312", .prefix = true, .doubleByte = "GB2312", .highBits = 0x80},
    {.name = "KSC5601", .prefix = true, .doubleByte = "EUC-KR", .highBits = 0x80},
    {.name = "KSX1001", .prefix = true, .doubleByte = "EUC-KR", .highBits = 0x80},
    {.name = "BIG5", .doubleByte = "BIG5"},
};

const Registry* FindRegistry(const std::string& registry, const std::string& encoding)
{
    for (const Registry& known : Registries) {
        const bool named = known.prefix ? registry.starts_with(known.name) : registry == known.name;
        if (named && (known.encoding.empty() || encoding == known.encoding)) {
            return &known;
        }
    }
    return nullptr;
}

// The converter's name with the encoding for its '*'; what the name has before the '*' is not repeated
// where the encoding starts with it ("CP*" with "1251" or "CP1251" is "CP1251").
std::string ConverterName(std::string_view pattern, const std::string& encoding)
{
    const auto star = pattern.find('*');
    if (star == std::string_view::npos) {
        return std::string(pattern);
    }
    const std::string_view before = pattern.substr(0, star);
    return std::string(before) + (encoding.starts_with(before) ? encoding.substr(before.size()) : encoding) +
           std::string(pattern.substr(star + 1));
}

// The character of each byte of a single-byte set, None where it has none; nothing when the system cannot
// convert the set. Made once per set: fonts of one set are imported many times over in the tests.
const std::optional<std::array<char32_t, 256>>& ByteTable(const std::string& converterName, char32_t none)
{
    static std::map<std::string, std::optional<std::array<char32_t, 256>>> tables;
    auto found = tables.find(converterName);
    if (found == tables.end()) {
        std::optional<std::array<char32_t, 256>> table;
        const Converter converter(converterName);
        if (converter.Usable()) {
            table.emplace();
            for (int byte = 0; byte < 256; ++byte) {
                const auto character = converter.Convert(std::string(1, static_cast<char>(byte)));
                (*table)[static_cast<std::size_t>(byte)] = character.value_or(none);
            }
        }
        found = tables.emplace(converterName, table).first;
    }
    return found->second;
}

} // namespace

std::optional<Charset> Charset::Find(std::string_view registryText, std::string_view encodingText)
{
    const std::string registry = Upper(registryText);
    const std::string encoding = Upper(encodingText);
    Charset set;
    set.name_ = registry + "-" + encoding;
    if (registry == "ISO10646") {
        set.form_ = Form::Unicode;
        set.largest_ = 0x10FFFF;
        return set;
    }
    // An encoding is a plain name: no conversion options of the C library pass through it.
    const Registry* known = Plain(encoding) ? FindRegistry(registry, encoding) : nullptr;
    if (known == nullptr) {
        return std::nullopt;
    }
    if (!known->doubleByte.empty()) {
        set.converter_ = known->doubleByte;
        if (!Converter(set.converter_).Usable()) {
            return std::nullopt;
        }
        set.form_ = Form::DoubleByte;
        set.largest_ = 0xFFFF;
        set.prefix_ = known->lead;
        set.highBits_ = known->highBits;
        return set;
    }
    const auto& table = ByteTable(ConverterName(known->singleByte, encoding), None);
    if (!table) {
        return std::nullopt;
    }
    set.form_ = Form::SingleByte;
    set.largest_ = 255;
    set.table_ = *table;
    return set;
}

std::optional<char32_t> Charset::Unicode(long encoding) const
{
    if (encoding < 0 || encoding > largest_) {
        return std::nullopt;
    }
    switch (form_) {
    case Form::Unicode:
        return static_cast<char32_t>(encoding);
    case Form::SingleByte: {
        const char32_t character = table_[static_cast<std::size_t>(encoding)];
        return character == None ? std::nullopt : std::optional<char32_t>(character);
    }
    case Form::DoubleByte: {
        // The font numbers its characters by row and cell, while the EUC form wants the high bit
        // in both bytes: 0x3021 becomes B0 A1. For BIG5 nothing is added.
        const auto high = static_cast<unsigned char>((encoding >> 8) | highBits_);
        const auto low = static_cast<unsigned char>((encoding & 0xFF) | highBits_);
        // A number below 0x100 has no first byte and so is no pair.
        if ((encoding >> 8) == 0) {
            return std::nullopt;
        }
        // Opened anew for each character, so a Charset holds only the name and can be copied
        // freely.
        const Converter converter(converter_);
        if (!converter.Usable()) {
            return std::nullopt;
        }
        return converter.Convert(prefix_ + std::string(1, static_cast<char>(high)) +
                                 std::string(1, static_cast<char>(low)));
    }
    }
    return std::nullopt;
}

} // namespace calcscreen::fontc
