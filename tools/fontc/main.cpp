// fontc: compiles font sources into the library's font files and back, imports BDF fonts and draws sheets.
#include "bdf.hpp"
#include "file_io.hpp"
#include "font.hpp"
#include "sheet.hpp"
#include "source.hpp"
#include "symbols.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

namespace calcscreen::fontc {

namespace {

Font ReadBinary(const std::string& file, std::optional<FontKind> kind)
{
    const std::string bytes = ReadWholeFile(file);
    if (!kind) {
        if (bytes.size() != MatrixFontBytes) {
            throw Error(file + " is " + std::to_string(bytes.size()) +
                        " bytes; say which font it is with --kind text or --kind graph");
        }
        kind = FontKind::Matrix;
    }
    const std::size_t size = FontBytes(*kind);
    if (bytes.size() < size) {
        throw Error(file + " is " + std::to_string(bytes.size()) + " bytes, too short for a " +
                    std::string(KindName(*kind)) + " font of " + std::to_string(size) + " bytes");
    }
    if (bytes.size() > size) {
        std::cerr << "fontc: note: " << file << " is " << bytes.size() << " bytes; only its first " << size
                  << " are font data, as for the library\n";
    }
    Font font{*kind,
              std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size))};
    return font;
}

Font ReadSource(const std::string& file) { return ParseSource(ReadWholeFile(file), file); }

std::string SymbolTable()
{
    std::string out = "| code | symbol | name |\n|---|---|---|\n";
    for (int code = 0; code < 256; ++code) {
        if (code >= 32 && code <= 126) {
            continue;
        }
        const Symbol& symbol = SymbolOf(static_cast<std::uint8_t>(code));
        out += "| " + std::to_string(code) + " | " + std::string(symbol.text) + " | " +
               std::string(symbol.name) + " |\n";
    }
    return out;
}

void PrintList(const char* title, const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        return;
    }
    std::cerr << "fontc: " << title << " (" << lines.size() << "):\n";
    for (const std::string& line : lines) {
        std::cerr << "  " << line << '\n';
    }
}

int Run(int argc, char** argv)
{
    CLI::App app{"fontc: makes the font files textfont.fnt, grtext.fnt and matrix.fnt from readable sources, "
                 "turns any such file back into a source, imports BDF fonts and draws glyph sheets."};
    app.require_subcommand(1);

    std::string input, output;
    std::string kindName;
    auto addKind = [&](CLI::App* command, const std::string& help) {
        return command->add_option("--kind", kindName, help)
            ->check(CLI::IsMember({"text", "graph", "matrix"}));
    };

    CLI::App* compile = app.add_subcommand("compile", "Compile a font source into a binary font file");
    compile->add_option("source", input, "Font source (its first line says text, graph or matrix)")
        ->required();
    compile->add_option("-o,--output", output, "Binary font file to write")->required();

    CLI::App* decompile =
        app.add_subcommand("decompile", "Turn a binary font file into a source, losslessly");
    decompile->add_option("binary", input, "Binary font file")->required();
    decompile->add_option("-o,--output", output, "Source to write")->required();
    addKind(decompile, "text or graph for 2048-byte files; 208-byte files are matrix fonts");

    CLI::App* import = app.add_subcommand("import-bdf", "Make a font source from a BDF bitmap font");
    import->add_option("bdf", input, "BDF font file")->required();
    import->add_option("-o,--output", output, "Source to write")->required();
    addKind(import, "Kind of font to make: text, graph or matrix")->required();
    std::optional<int> ascent;
    import->add_option("--ascent", ascent,
                       "Dot rows above the baseline (default 7 for text and matrix, 5 for graph)");
    bool direct = false;
    import->add_flag("--direct", direct,
                     "Use BDF encodings 0..255 as codes unchanged (default: map Unicode "
                     "characters onto our symbols)");
    std::string base;
    import->add_option("--base", base, "Source whose glyphs fill the codes the BDF font lacks");

    CLI::App* sheet = app.add_subcommand("sheet", "Draw all glyphs of a font into a PNG");
    sheet->add_option("font", input, "Font source, or binary font file with --kind")->required();
    sheet->add_option("-o,--output", output, "PNG to write")->required();
    int scale = 4;
    sheet->add_option("--scale", scale, "Pixels per dot")->check(CLI::Range(1, 64));
    addKind(sheet, "Read the font as a binary font file of this kind");
    std::string layout = "grid";
    sheet
        ->add_option("--layout", layout,
                     "grid: labelled cells; pane: the graph pane as the demonstration programs fill it")
        ->check(CLI::IsMember({"grid", "pane"}));

    CLI::App* symbols =
        app.add_subcommand("symbols", "Print the code-to-symbol table of codes 0..31, 127..255");

    CLI11_PARSE(app, argc, argv);
    const std::optional<FontKind> kind = KindFromName(kindName);

    try {
        if (compile->parsed()) {
            const Font font = ReadSource(input);
            WriteWholeFile(output, std::string(font.bytes.begin(), font.bytes.end()));
        } else if (decompile->parsed()) {
            const Font font = ReadBinary(input, kind);
            WriteWholeFile(output, WriteSource(font, "Decompiled by fontc from " +
                                                         std::filesystem::path(input).filename().string()));
        } else if (import->parsed()) {
            BdfOptions options{*kind, ascent, direct, std::nullopt};
            if (!base.empty()) {
                options.base = ReadSource(base);
            }
            const BdfImport result = ImportBdf(ReadWholeFile(input), input, options);
            PrintList("glyphs that did not fit and were cut", result.cut);
            PrintList("BDF glyphs with no place among our codes, left out", result.skipped);
            if (!result.missing.empty()) {
                std::cerr << "fontc: " << result.missing.size()
                          << " codes have no glyph in the BDF font and are "
                          << (options.base ? "taken from " + base : std::string("left blank")) << '\n';
            }
            WriteWholeFile(output,
                           WriteSource(result.font, "Imported by fontc from " +
                                                        std::filesystem::path(input).filename().string()));
        } else if (sheet->parsed()) {
            const Font font = kind ? ReadBinary(input, kind) : ReadSource(input);
            WritePng(output,
                     RenderSheet(font, scale, layout == "pane" ? SheetLayout::Pane : SheetLayout::Grid));
        } else if (symbols->parsed()) {
            std::cout << SymbolTable();
        }
    } catch (const Error& error) {
        std::cerr << "fontc: " << error.what() << '\n';
        if (sheet->parsed() && !kind && std::string(error.what()).find("first line") != std::string::npos) {
            std::cerr << "fontc: for a binary font file give --kind text, graph or matrix\n";
        }
        std::cerr << "fontc: nothing was written\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "fontc: " << error.what() << "\nfontc: nothing was written\n";
        return 1;
    }
    return 0;
}

} // namespace

} // namespace calcscreen::fontc

int main(int argc, char** argv) { return calcscreen::fontc::Run(argc, argv); }
