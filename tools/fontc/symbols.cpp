// The code-to-symbol table shared by our fonts.
#include "symbols.hpp"

#include <array>

namespace calcscreen::fontc {

namespace {

// Maps each character code to its symbol and back. BuildSymbols merges two sources, the Ascii
// string for 32 to 126 and Table for the other codes, into one array indexed by code. Symbols
// builds that array on first use and keeps it, and the three public functions all read it:
// SymbolOf by index, CodeOfUnicode by searching, and SymbolLabel through SymbolOf.
struct Entry {
    // Used as an array index without a check, so it must stay within 0 to 255.
    int code;
    // Its unicode is 0 where the text takes more than one character, as with 173 (inverse) and 194
    // (x mean); CodeOfUnicode cannot find such entries.
    Symbol symbol;
};

// Codes 0..31 and 127 show small symbols, 32..126 are ASCII, 128..255 the calculator's own symbols.
constexpr Entry Table[] = {
    {0, {U'\u25AB', "▫", "small white square"}},
    {1, {U'\u25AA', "▪", "small black square"}},
    {2, {U'\u25E6', "◦", "white bullet"}},
    {3, {U'\u2022', "•", "bullet"}},
    {4, {U'\u25B8', "▸", "small right triangle"}},
    {5, {U'\u25C2', "◂", "small left triangle"}},
    {6, {U'\u25B4', "▴", "small up triangle"}},
    {7, {U'\u25BE', "▾", "small down triangle"}},
    {8, {U'\u2666', "♦", "diamond suit"}},
    {9, {U'\u2665', "♥", "heart suit"}},
    {10, {U'\u2660', "♠", "spade suit"}},
    {11, {U'\u2663', "♣", "club suit"}},
    {12, {U'\u266A', "♪", "note"}},
    {13, {U'\u21B5', "↵", "return"}},
    {14, {U'\u2610', "☐", "ballot box"}},
    {15, {U'\u2611', "☑", "checked box"}},
    {16, {U'\u2713', "✓", "check mark"}},
    {17, {U'\u2717', "✗", "ballot x"}},
    {18, {U'\u2302', "⌂", "house"}},
    {19, {U'\u2310', "⌐", "reversed not"}},
    {20, {U'\u00AC', "¬", "not"}},
    {21, {U'\u2016', "‖", "double bar"}},
    {22, {U'\u00A6', "¦", "broken bar"}},
    {23, {U'\u00A7', "§", "section"}},
    {24, {U'\u00B6', "¶", "pilcrow"}},
    {25, {U'\u2020', "†", "dagger"}},
    {26, {U'\u2026', "…", "ellipsis"}},
    {27, {U'\u2234', "∴", "therefore"}},
    {28, {U'\u2235', "∵", "because"}},
    {29, {U'\u2295', "⊕", "circled plus"}},
    {30, {U'\u2297', "⊗", "circled times"}},
    {31, {U'\u2299', "⊙", "circled dot"}},
    {127, {U'\u2327', "⌧", "clear key"}},
    {128, {U'\u03B1', "α", "alpha"}},
    {129, {U'\u03B2', "β", "beta"}},
    {130, {U'\u03B3', "γ", "gamma"}},
    {131, {U'\u03B4', "δ", "delta"}},
    {132, {U'\u03B5', "ε", "epsilon"}},
    {133, {U'\u03B6', "ζ", "zeta"}},
    {134, {U'\u03B7', "η", "eta"}},
    {135, {U'\u03B8', "θ", "theta"}},
    {136, {U'\u03B9', "ι", "iota"}},
    {137, {U'\u03BA', "κ", "kappa"}},
    {138, {U'\u03BB', "λ", "lambda"}},
    {139, {U'\u03BC', "μ", "mu"}},
    {140, {U'\u03BD', "ν", "nu"}},
    {141, {U'\u03BE', "ξ", "xi"}},
    {142, {U'\u03C0', "π", "pi"}},
    {143, {U'\u03C1', "ρ", "rho"}},
    {144, {U'\u03C3', "σ", "sigma"}},
    {145, {U'\u03C4', "τ", "tau"}},
    {146, {U'\u03C5', "υ", "upsilon"}},
    {147, {U'\u03C6', "φ", "phi"}},
    {148, {U'\u03C7', "χ", "chi"}},
    {149, {U'\u03C8', "ψ", "psi"}},
    {150, {U'\u03C9', "ω", "omega"}},
    {151, {U'\u0393', "Γ", "capital gamma"}},
    {152, {U'\u0394', "Δ", "capital delta"}},
    {153, {U'\u0398', "Θ", "capital theta"}},
    {154, {U'\u039B', "Λ", "capital lambda"}},
    {155, {U'\u039E', "Ξ", "capital xi"}},
    {156, {U'\u03A0', "Π", "capital pi"}},
    {157, {U'\u03A3', "Σ", "capital sigma"}},
    {158, {U'\u03A5', "Υ", "capital upsilon"}},
    {159, {U'\u03A6', "Φ", "capital phi"}},
    {160, {U'\u03A8', "Ψ", "capital psi"}},
    {161, {U'\u03A9', "Ω", "capital omega"}},
    {162, {U'\u221A', "√", "square root"}},
    {163, {U'\u222B', "∫", "integral"}},
    {164, {U'\u2264', "≤", "less or equal"}},
    {165, {U'\u2265', "≥", "greater or equal"}},
    {166, {U'\u2260', "≠", "not equal"}},
    {167, {U'\u00B1', "±", "plus-minus"}},
    {168, {U'\u00D7', "×", "times"}},
    {169, {U'\u00F7', "÷", "divide"}},
    {170, {U'\u00B0', "°", "degree"}},
    {171, {U'\u2220', "∠", "angle"}},
    {172, {U'\u221E', "∞", "infinity"}},
    {173, {0, "⁻¹", "inverse"}},
    {174, {U'\u00B2', "²", "squared"}},
    {175, {U'\u00B3', "³", "cubed"}},
    {176, {U'\u1D07', "ᴇ", "small E (exponent)"}},
    {177, {U'\u207B', "⁻", "superscript minus"}},
    {178, {U'\u02B3', "ʳ", "radian mark"}},
    {179, {U'\u1D40', "ᵀ", "transpose"}},
    {180, {U'\u2248', "≈", "almost equal"}},
    {181, {U'\u2261', "≡", "identical"}},
    {182, {U'\u221D', "∝", "proportional"}},
    {183, {U'\u2207', "∇", "nabla"}},
    {184, {U'\u2208', "∈", "element of"}},
    {185, {U'\u2282', "⊂", "subset"}},
    {186, {U'\u222A', "∪", "union"}},
    {187, {U'\u2229', "∩", "intersection"}},
    {188, {U'\u2200', "∀", "for all"}},
    {189, {U'\u2203', "∃", "exists"}},
    {190, {U'\u2227', "∧", "and"}},
    {191, {U'\u2228', "∨", "or"}},
    {192, {U'\u2205', "∅", "empty set"}},
    {193, {U'\u00BD', "½", "one half"}},
    {194, {0, "x̄", "x mean"}},
    {195, {U'\u0233', "ȳ", "y mean"}},
    {196, {U'\u207F', "ⁿ", "superscript n"}},
    {197, {U'\u2032', "′", "prime"}},
    {198, {U'\u2202', "∂", "partial"}},
    {199, {U'\u221B', "∛", "cube root"}},
    {200, {U'\u212F', "ℯ", "e constant"}},
    {201, {U'\u2148', "ⅈ", "imaginary i"}},
    {202, {U'\u2080', "₀", "subscript 0"}},
    {203, {U'\u2081', "₁", "subscript 1"}},
    {204, {U'\u2082', "₂", "subscript 2"}},
    {205, {U'\u2083', "₃", "subscript 3"}},
    {206, {U'\u2084', "₄", "subscript 4"}},
    {207, {U'\u2085', "₅", "subscript 5"}},
    {208, {U'\u2086', "₆", "subscript 6"}},
    {209, {U'\u2087', "₇", "subscript 7"}},
    {210, {U'\u2088', "₈", "subscript 8"}},
    {211, {U'\u2089', "₉", "subscript 9"}},
    {212, {U'\u2190', "←", "left arrow"}},
    {213, {U'\u2192', "→", "right arrow (store)"}},
    {214, {U'\u2191', "↑", "up arrow"}},
    {215, {U'\u2193', "↓", "down arrow"}},
    {216, {U'\u2194', "↔", "left-right arrow"}},
    {217, {U'\u2195', "↕", "up-down arrow"}},
    {218, {U'\u21D0', "⇐", "double left arrow"}},
    {219, {U'\u21D2', "⇒", "double right arrow"}},
    {220, {U'\u21D4', "⇔", "double left-right arrow"}},
    {221, {U'\u2197', "↗", "north-east arrow"}},
    {222, {U'\u2198', "↘", "south-east arrow"}},
    {223, {U'\u2199', "↙", "south-west arrow"}},
    {224, {U'\u2196', "↖", "north-west arrow"}},
    {225, {U'\u25B6', "▶", "right pointer"}},
    {226, {U'\u25C0', "◀", "left pointer"}},
    {227, {U'\u25B2', "▲", "up pointer"}},
    {228, {U'\u25BC', "▼", "down pointer"}},
    {229, {U'\u2500', "─", "box horizontal"}},
    {230, {U'\u2502', "│", "box vertical"}},
    {231, {U'\u250C', "┌", "box down-right"}},
    {232, {U'\u2510', "┐", "box down-left"}},
    {233, {U'\u2514', "└", "box up-right"}},
    {234, {U'\u2518', "┘", "box up-left"}},
    {235, {U'\u251C', "├", "box vertical-right"}},
    {236, {U'\u2524', "┤", "box vertical-left"}},
    {237, {U'\u252C', "┬", "box down-horizontal"}},
    {238, {U'\u2534', "┴", "box up-horizontal"}},
    {239, {U'\u253C', "┼", "box cross"}},
    {240, {U'\u2588', "█", "full block"}},
    {241, {U'\u2580', "▀", "upper half block"}},
    {242, {U'\u2584', "▄", "lower half block"}},
    {243, {U'\u258C', "▌", "left half block"}},
    {244, {U'\u2590', "▐", "right half block"}},
    {245, {U'\u2591', "░", "light shade"}},
    {246, {U'\u2592', "▒", "medium shade"}},
    {247, {U'\u2593', "▓", "dark shade"}},
    {248, {U'\u25A0', "■", "black square"}},
    {249, {U'\u25A1', "□", "white square"}},
    {250, {U'\u25CF', "●", "black circle"}},
    {251, {U'\u25CB', "○", "white circle"}},
    {252, {U'\u25C6', "◆", "black diamond"}},
    {253, {U'\u25C7', "◇", "white diamond"}},
    {254, {U'\u25AE', "▮", "block cursor"}},
    {255, {U'\u2581', "▁", "underline cursor"}},
};

// Position gives the code: the character at index i belongs to code 32 + i, so the 95 characters
// must stay in ASCII order with none missing. The quote and the backslash are escaped but count as
// one character each.
constexpr std::string_view Ascii =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// Fills the array in two passes, Ascii first and Table second. The two cover separate codes; if a
// Table entry ever used a code from 32 to 126, it would replace the ASCII symbol.
std::array<Symbol, 256> BuildSymbols()
{
    // Value-initialised, so a code left out of both sources would have unicode 0 and empty text
    // and name.
    std::array<Symbol, 256> symbols{};
    for (std::size_t i = 0; i < Ascii.size(); ++i) {
        // ASCII codes equal their Unicode values, so one sum serves as both index and character: i
        // = 33 gives code 65, U+0041 and the text A. Only the space gets a name. The text is a
        // view into the Ascii literal, which lives as long as the program, so copying a Symbol
        // never leaves its views dangling.
        symbols[32 + i] = Symbol{static_cast<char32_t>(32 + i), Ascii.substr(i, 1), i == 0 ? "space" : ""};
    }
    for (const Entry& entry : Table) {
        // Entries are placed by their code and not by their position, so the order of Table does
        // not matter.
        symbols[static_cast<std::size_t>(entry.code)] = entry.symbol;
    }
    return symbols;
}

const std::array<Symbol, 256>& Symbols()
{
    // A local static is built once, at the first call, even when several threads arrive together.
    // It also makes the array usable from other static initialisers, whatever order they run in.
    static const std::array<Symbol, 256> symbols = BuildSymbols();
    return symbols;
}

} // namespace

// An 8-bit code cannot exceed 255, so the index always falls inside the 256 entries. The reference
// points into the static array and stays valid until the program's static objects are destroyed.
const Symbol& SymbolOf(std::uint8_t code) { return Symbols()[code]; }

// Searches linearly from code 0, so if two codes shared a character the lowest would win. For
// example, U+03C0 gives 142 and U+0041 gives 65, while a character no symbol uses gives an empty
// result.
std::optional<std::uint8_t> CodeOfUnicode(char32_t unicode)
{
    // Zero marks symbols without a single character. Without this test a search for 0 would match
    // the first of them and return 173.
    if (unicode == 0) {
        return std::nullopt;
    }
    // The counter is wider than the code, because an 8-bit one would wrap from 255 to 0 and the
    // loop would never end on an unknown character.
    for (std::size_t code = 0; code < 256; ++code) {
        if (Symbols()[code].unicode == unicode) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return std::nullopt;
}

// Builds one of three forms: the bare word for the space, quoted text for the other ASCII codes,
// and text followed by name for the rest. WriteCellGlyph and WriteGraphGlyph put the result after
// a semicolon on the title line.
std::string SymbolLabel(std::uint8_t code)
{
    const Symbol& symbol = SymbolOf(code);
    // Handled first because a quoted blank would be hard to read.
    if (code == 32) {
        return "space";
    }
    // These codes have an empty name, so the last form would leave a trailing space after the
    // character. Code 65 gives 'A' with its quotes.
    if (code >= 33 && code <= 126) {
        return "'" + std::string(symbol.text) + "'";
    }
    // Reached by codes 0 to 31 and 127 to 255, all of which take text and name from Table: 142
    // gives "π pi".
    return std::string(symbol.text) + " " + std::string(symbol.name);
}

} // namespace calcscreen::fontc
