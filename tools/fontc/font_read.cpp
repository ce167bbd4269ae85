// A font input is read in two steps: the first bytes of the largest compiled font and one more, which tell a
// compiled font (and its size), then the rest of a source.
#include "font_read.hpp"
#include "file_io.hpp"
#include "font.hpp"
#include "font_input.hpp"

namespace calcscreen::fontc {

FontInput ReadFontInput(const std::string& name)
{
    Input input(name);
    input.ReadTo(MaxFontBytes + 1);
    FontInput font;
    if (input.Bytes().empty()) {
        font.kind = InputKind::Empty;
    } else if (input.Bytes().starts_with("STARTFONT")) {
        font.kind = InputKind::Bdf;
    } else {
        std::optional<bool> source = SourceTextVerdict(input.Bytes(), input.Ended());
        if (source.value_or(true)) {
            // A source, or text whose first bytes do not tell.
            input.ReadText();
            source = IsSourceText(input.Bytes());
        }
        font.kind = *source ? InputKind::Source : InputKind::Compiled;
    }
    font.size = input.Size();
    font.bytes = input.TakeBytes();
    return font;
}

} // namespace calcscreen::fontc
