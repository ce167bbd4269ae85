// fontc's command line: compiles font sources into the library's font files and back, imports BDF fonts and
// draws sheets.
#include "command_line.hpp"
#include "bdf.hpp"
#include "file_io.hpp"
#include "font.hpp"
#include "font_input.hpp"
#include "font_read.hpp"
#include "sheet.hpp"
#include "source.hpp"
#include "symbols.hpp"

#include <CLI/CLI.hpp>

#include <iostream>
#include <new>

#ifndef FONTC_VERSION
// Parses the arguments with CLI11, runs the one subcommand they name and turns every outcome into
// an exit code. RunCommands() binds the options to local variables, then dispatches to a reader
// that refuses the wrong sort of input with a hint, and passes the resulting Font on to a writer.
// Problems below the parser travel as exceptions to the handlers at the end of RunCommands(), and
// running out of memory goes one level further, to RunCommandLine(). Output is the last step of
// each command, so an error in reading or converting comes before the target is touched.
#define FONTC_VERSION "unknown"
#endif

namespace calcscreen::fontc {

namespace {

std::string SymbolTable()
{
    std::string out = "| code | symbol | name |\n|---|---|---|\n";
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int code = 0; code < 256; ++code) {
        // Codes 32..126 are left out, which leaves 32 + 129 = 161 rows.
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
    // An empty list prints no heading either, so callers need not test for it.
    if (lines.empty()) {
        return;
    }
    std::cerr << "fontc: " << title << " (" << lines.size() << "):\n";
    for (const std::string& line : lines) {
        std::cerr << "  " << line << '\n';
    }
}

std::string BaseName(const std::string& name)
{
    // Only the last part of the path is kept, so "fonts/a.bdf" becomes "a.bdf" and the user's
    // directories stay out of the text handed to WriteSource().
    return name == StandardStream ? "standard input" : std::filesystem::path(name).filename().string();
}

// A font file of ours, a source or compiled: a BDF font points to import-bdf, and an empty file is named as
// such, with what was expected.
FontInput ReadOurFont(const std::string& name, const std::string& expected)
{
    FontInput input = ReadFontInput(name);
    if (input.kind == InputKind::Bdf) {
        throw Error(InputName(name) + " is a BDF font; 'fontc import-bdf' makes a source of it");
    }
    if (input.kind == InputKind::Empty) {
        throw Error(InputName(name) + " is empty, " + expected);
    }
    return input;
}

Font ReadSource(const std::string& name)
{
    const FontInput input = ReadOurFont(
        name, "no font source: a source starts with a line 'font text', 'font graph' or 'font matrix'");
    // ReadOurFont() has already refused BDF and empty input, so binary data is the case left to
    // turn away before parsing.
    if (input.kind == InputKind::Compiled) {
        throw Error(InputName(name) + " is no font source but binary data (a compiled font?); "
                                      "'fontc decompile' turns a compiled font into a source");
    }
    return ParseSource(input.bytes, InputName(name));
}

// A compiled font file, for decompile.
Font ReadCompiled(const std::string& name, std::optional<FontKind> kind)
{
    const FontInput input = ReadOurFont(name, "no compiled font");
    if (input.kind == InputKind::Source) {
        throw Error(InputName(name) +
                    " is a font source already, not a compiled font; 'fontc compile' compiles it");
    }
    return FontFromBinary(input.bytes, input.size, InputName(name), kind);
}

// A font for sheet: a source, or a compiled font of the kind given or of the matrix font's size.
Font ReadAnyFont(const std::string& name, std::optional<FontKind> kind)
{
    const FontInput input = ReadOurFont(name, "neither a font source nor a compiled font");
    if (input.kind == InputKind::Compiled) {
        return FontFromBinary(input.bytes, input.size, InputName(name), kind);
    }
    Font font = ParseSource(input.bytes, InputName(name));
    // A --kind that agrees with the source is tolerated; only a contradiction is an error, since
    // the source's own first line decides.
    if (kind && *kind != font.kind) {
        throw Error(InputName(name) + " is the source of a " + std::string(KindName(font.kind)) +
                    " font, but --kind says " + std::string(KindName(*kind)) +
                    "; --kind is for compiled font files only, leave it out");
    }
    return font;
}

// The end of a command that failed: what went wrong, and that no output was made.
int Failed(const char* what)
{
    std::cerr << "fontc: " << what << "\nfontc: nothing was written\n";
    return 1;
}

// The options of import-bdf as given on the command line. An ascent left empty means the default
// for the kind, and an empty base means no base font.
struct ImportSettings {
    std::optional<int> ascent;
    bool direct = false, invert = false, verbose = false, strict = false;
    std::string base;
};

// Imports in a fixed order: base font, conversion, messages, the --strict decision, and only then
// the output. Everything before the last step goes to std::cerr, so a source written to standard
// output is not mixed with messages.
int Import(const std::string& input, const std::string& output, FontKind kind, const ImportSettings& settings)
{
    BdfOptions options{kind, settings.ascent, settings.direct, std::nullopt, settings.invert};
    if (!settings.base.empty()) {
        // The base is a second input that the output could replace; the test in RunCommands()
        // covers only the BDF file.
        RefuseSameFile(settings.base, output, "base font");
        options.base = ReadSource(settings.base);
    }
    const BdfImport result = ImportBdf(ReadTextInput(input), InputName(input), options);
    for (const std::string& note : result.notes) {
        std::cerr << "fontc: note: " << note << '\n';
    }
    // A run that --strict is about to fail lists the cut glyphs even without --verbose, so that
    // the user sees the cause.
    if (settings.verbose || (settings.strict && result.dotsCut > 0)) {
        PrintList("glyphs that did not fit and were cut", result.cut);
    }
    if (settings.verbose) {
        PrintList("BDF glyphs left out", result.skipped);
    }
    std::cerr << "fontc: " << InputName(input) << (result.charset.empty() ? "" : " (" + result.charset + ")")
              << ": " << ImportSummary(result, options.base.has_value())
              << (!settings.verbose && (!result.cut.empty() || !result.skipped.empty())
                      ? "; --verbose lists them"
                      : "")
              << '\n';
    // Has to stay ahead of WriteOutput(): the message promises that nothing was written. Glyphs
    // left out do not count here, only cut dots.
    if (settings.strict && result.dotsCut > 0) {
        std::cerr << "fontc: --strict: dots were cut; nothing was written\n";
        return 1;
    }
    WriteOutput(output, WriteSource(result.font, "Imported by fontc from " + BaseName(input)));
    return 0;
}

int RunCommands(int argc, char** argv)
{
    CLI::App app{"fontc: makes the font files textfont.fnt, grtext.fnt and matrix.fnt from readable sources, "
                 "turns any such file back into a source, imports BDF fonts and draws glyph sheets. "
                 "'-' as a file means standard input or output."};
    // Exactly one subcommand must be given, which is why the shared variables below cannot be set
    // by two of them.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("fontc ") + FONTC_VERSION);

    std::string input, output;
    std::string kindName;
    // The names allowed here must match those of KindName(), or KindFromName() would find no kind
    // for an accepted value. The option is returned so that import-bdf can make it required.
    auto addKind = [&](CLI::App* command, const std::string& help) {
        return command->add_option("--kind", kindName, help)
            ->check(CLI::IsMember({"text", "graph", "matrix"}));
    };

    CLI::App* compile = app.add_subcommand("compile", "Compile a font source into a binary font file");
    compile->add_option("source", input, "Font source (its first line says text, graph or matrix), or -")
        ->required();
    compile->add_option("-o,--output", output, "Binary font file to write, or -")->required();

    CLI::App* decompile =
        app.add_subcommand("decompile", "Turn a binary font file into a source, losslessly");
    decompile->add_option("binary", input, "Binary font file, or -")->required();
    decompile->add_option("-o,--output", output, "Source to write, or -")->required();
    addKind(decompile, "text or graph for 2048-byte files; 208-byte files are matrix fonts");

    CLI::App* import = app.add_subcommand("import-bdf", "Make a font source from a BDF bitmap font");
    import->add_option("bdf", input, "BDF font file, or -")->required();
    import->add_option("-o,--output", output, "Source to write, or -")->required();
    addKind(import, "Kind of font to make: text, graph or matrix")->required();
    ImportSettings settings;
    import->add_option("--ascent", settings.ascent,
                       "Dot rows above the baseline (default 7 for text and matrix, 5 for graph)");
    import->add_flag("--direct", settings.direct,
                     "Use BDF encodings 0..255 as codes unchanged (default: map the font's characters onto "
                     "our codes)");
    import->add_option("--base", settings.base, "Source whose glyphs fill the codes the BDF font lacks");
    import->add_flag(
        "--invert", settings.invert,
        "Swap lit and dark dots (default: lit glyphs, but dark letters in a lit cell for matrix)");
    import->add_flag("--verbose", settings.verbose, "List every glyph that was cut or left out");
    import->add_flag("--strict", settings.strict, "Fail and write nothing when any dot is cut");

    CLI::App* sheet = app.add_subcommand("sheet", "Draw all glyphs of a font into a PNG");
    sheet->add_option("font", input, "Font source or compiled font file, or -")->required();
    sheet->add_option("-o,--output", output, "PNG to write, or -")->required();
    int scale = 4;
    sheet->add_option("--scale", scale, "Pixels per dot")->check(CLI::Range(1, 64));
    addKind(sheet, "Kind of a compiled 2048-byte font file: text or graph");
    std::string layout = "grid";
    sheet
        ->add_option("--layout", layout,
                     "grid: labelled cells; pane: the graph pane as the demonstration programs fill it")
        ->check(CLI::IsMember({"grid", "pane"}));

    CLI::App* symbols =
        app.add_subcommand("symbols", "Print the code-to-symbol table of codes 0..31, 127..255");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help and --version by exception as well, with the exit code for success;
        // app.exit() prints the text and returns 0.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            return app.exit(error); // --help or --version
        }
        const CLI::App* command = &app;
        // Finds the subcommand that the parser had reached, so that the usage shown is the one for
        // that command; without one it is the usage of fontc itself.
        for (const CLI::App* sub : {compile, decompile, import, sheet, symbols}) {
            if (sub->parsed()) {
                command = sub;
            }
        }
        std::cerr << "fontc: " << error.what() << "\n\n" << command->help();
        return 2;
    }
    // Without --kind the name is empty, matches no kind and gives an empty optional.
    const std::optional<FontKind> kind = KindFromName(kindName);

    try {
        // Done before anything is read, for all commands with files; symbols has neither name and
        // skips it.
        if (!input.empty() && !output.empty()) {
            RefuseSameFile(input, output, "input");
        }
        if (compile->parsed()) {
            const Font font = ReadSource(input);
            // The string is built from a range and not from a C string, so zero bytes in the font
            // are kept.
            WriteOutput(output, std::string(font.bytes.begin(), font.bytes.end()));
        } else if (decompile->parsed()) {
            const Font font = ReadCompiled(input, kind);
            WriteOutput(output, WriteSource(font, "Decompiled by fontc from " + BaseName(input)));
        } else if (import->parsed()) {
            // The kind can be dereferenced here because import-bdf requires --kind and the parser
            // admits only known names.
            return Import(input, output, *kind, settings);
        } else if (sheet->parsed()) {
            const Font font = ReadAnyFont(input, kind);
            WritePng(output,
                     RenderSheet(font, scale, layout == "pane" ? SheetLayout::Pane : SheetLayout::Grid));
        } else if (symbols->parsed()) {
            std::cout << SymbolTable();
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        return Failed(error.what());
    }
    return 0;
}

} // namespace

int RunCommandLine(int argc, char** argv)
{
    // Also covers memory running out while the options are being set up or parsed, which lies
    // outside the inner handlers for it.
    try {
        return RunCommands(argc, argv);
    } catch (const std::bad_alloc&) {
        return Failed("out of memory");
    }
}

} // namespace calcscreen::fontc
