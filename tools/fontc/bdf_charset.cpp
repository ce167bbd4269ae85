// Character sets of BDF fonts: Unicode as it stands, ISO 8859-1 as the first 256 characters of Unicode, and
// the other sets of the X fonts through the C library's iconv.
#include "bdf_charset.hpp"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

namespace calcscreen::fontc {

namespace {

std::string Upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

bool Plain(std::string_view text)
{
    return !text.empty() && text.size() <= 16 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Converts bytes of the named set to one Unicode character; nothing when they stand for none (or for more
// than one).
std::optional<char32_t> Convert(iconv_t converter, const std::string& bytes)
{
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string input = bytes;
    char output[16];
    char* in = input.data();
    char* out = output;
    std::size_t inLeft = input.size();
    std::size_t outLeft = sizeof output;
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
        iconv(converter, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1) ||
        sizeof output - outLeft != 4) {
        return std::nullopt;
    }
    char32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(output[i]);
    }
    return value;
}

class Converter {
  public:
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
    iconv_t Handle() const { return handle_; }

  private:
    iconv_t handle_;
};

} // namespace

std::string_view KnownCharsets()
{
    return "ISO10646, ISO8859-1..16, ISO646.1991-IRV, KOI8-R, KOI8-U, KOI8-RU, MICROSOFT-CP1251 and other "
           "CPnnnn code pages, TIS620, VISCII1.1, ARMSCII-8, GEORGIAN, JISX0201.1976, JISX0208, JISX0212, "
           "GB2312.1980, KSC5601.1987, BIG5";
}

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
    if (!Plain(encoding)) {
        return std::nullopt;
    }
    std::string single; // iconv name of a single-byte set
    if (registry == "ISO8859") {
        single = "ISO-8859-" + encoding;
    } else if ((registry == "ISO646.1991" && encoding == "IRV") || registry == "ASCII") {
        single = "ASCII";
    } else if (registry == "KOI8") {
        single = "KOI8-" + encoding;
    } else if (registry == "MICROSOFT" || registry == "IBM") {
        single = encoding.starts_with("CP") ? encoding : "CP" + encoding;
    } else if (registry == "TIS620" || registry == "TIS620.2533") {
        single = "TIS-620";
    } else if (registry == "VISCII1.1") {
        single = "VISCII";
    } else if (registry == "ARMSCII") {
        single = "ARMSCII-8";
    } else if (registry == "GEORGIAN") {
        single = "GEORGIAN-" + encoding;
    } else if (registry == "JISX0201.1976") {
        single = "SJIS"; // its single bytes are JIS X 0201: roman and half-width katakana
    } else if (registry.starts_with("JISX0208")) {
        set.converter_ = "EUC-JP";
        set.highBits_ = 0x80;
    } else if (registry.starts_with("JISX0212")) {
        set.converter_ = "EUC-JP";
        set.prefix_ = "\x8F";
        set.highBits_ = 0x80;
    } else if (registry.starts_with("GB2312")) {
        set.converter_ = "EUC-CN";
        set.highBits_ = 0x80;
    } else if (registry.starts_with("KSC5601") || registry.starts_with("KSX1001")) {
        set.converter_ = "EUC-KR";
        set.highBits_ = 0x80;
    } else if (registry == "BIG5") {
        set.converter_ = "BIG5";
    } else {
        return std::nullopt;
    }
    if (!set.converter_.empty()) {
        if (!Converter(set.converter_).Usable()) {
            return std::nullopt;
        }
        set.form_ = Form::DoubleByte;
        set.largest_ = 0xFFFF;
        return set;
    }
    // Tables are made once per set: fonts of one set are imported many times over in the tests.
    static std::map<std::string, std::optional<std::array<char32_t, 256>>> tables;
    auto found = tables.find(single);
    if (found == tables.end()) {
        std::optional<std::array<char32_t, 256>> table;
        const Converter converter(single);
        if (converter.Usable()) {
            table.emplace();
            for (int byte = 0; byte < 256; ++byte) {
                const auto character = Convert(converter.Handle(), std::string(1, static_cast<char>(byte)));
                (*table)[static_cast<std::size_t>(byte)] = character.value_or(None);
            }
        }
        found = tables.emplace(single, table).first;
    }
    if (!found->second) {
        return std::nullopt;
    }
    set.form_ = Form::SingleByte;
    set.largest_ = 255;
    set.table_ = *found->second;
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
        const auto high = static_cast<unsigned char>((encoding >> 8) | highBits_);
        const auto low = static_cast<unsigned char>((encoding & 0xFF) | highBits_);
        if ((encoding >> 8) == 0) {
            return std::nullopt;
        }
        const Converter converter(converter_);
        if (!converter.Usable()) {
            return std::nullopt;
        }
        return Convert(converter.Handle(), prefix_ + std::string(1, static_cast<char>(high)) +
                                               std::string(1, static_cast<char>(low)));
    }
    }
    return std::nullopt;
}

} // namespace calcscreen::fontc
