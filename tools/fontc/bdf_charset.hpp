// The character sets BDF fonts declare, and the Unicode character each encoding of such a set stands for.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace calcscreen::fontc {

class Charset {
  public:
    // The set named by a font's CHARSET_REGISTRY and CHARSET_ENCODING ("ISO8859", "7"), or nothing when
    // fontc has no mapping for it.
    static std::optional<Charset> Find(std::string_view registry, std::string_view encoding);

    const std::string& Name() const { return name_; } // "ISO8859-7"
    long Largest() const { return largest_; }         // the largest encoding the set has
    // The character of an encoding in 0..Largest(), or nothing where the set has none.
    std::optional<char32_t> Unicode(long encoding) const;

  private:
    enum class Form { Unicode, SingleByte, DoubleByte };
    static constexpr char32_t None = 0xFFFFFFFF;

    std::string name_;
    Form form_ = Form::Unicode;
    long largest_ = 0;
    std::array<char32_t, 256> table_{}; // SingleByte: the character of each byte, None where there is none
    std::string converter_;             // DoubleByte: the iconv name of the EUC (or plain) form
    std::string prefix_;                // DoubleByte: bytes put before the pair (EUC-JP's JIS X 0212)
    unsigned char highBits_ = 0;        // DoubleByte: OR-ed into both bytes (0x80 for EUC)
};

// Names of the sets Find knows, for messages.
std::string_view KnownCharsets();

} // namespace calcscreen::fontc
