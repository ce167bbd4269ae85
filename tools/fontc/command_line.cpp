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

#include <calcscreen/files/files.hpp>

#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#ifndef FONTC_VERSION
// Taken when the build defines no FONTC_VERSION; --version prints it after the program's name.
#define FONTC_VERSION "unknown"
#endif

namespace calcscreen::fontc {

namespace {

// Builds a Markdown table with one row per code outside 32..126, which makes 32 + 129 = 161 rows.
std::string SymbolTable()
{
    std::string out = "| code | symbol | name |\n|---|---|---|\n";
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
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

// Goes to std::cerr, since standard output may be carrying the font itself when the output is "-".
// An empty list prints nothing, not even its title.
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

// Only the last part of the path goes into a written source, so "fonts/a.bdf" gives "a.bdf" and
// the text does not depend on the directory the file was read from.
std::string BaseName(const std::string& name)
{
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
    // Tested before parsing, so that binary data is named as such instead of ending in a syntax
    // error about its first line.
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
    // Text and graph fonts are both 2048 bytes, so the size alone cannot tell them apart and the
    // kind from --kind is handed on; 208 bytes can only be a matrix font.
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
    // A source states its own kind. A --kind that agrees with it is accepted silently, and one
    // that differs is an error rather than a conversion.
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

// Text for standard output, written all at once through the file layer: 1 with one line when it fails.
int Print(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // The file layer reports a problem as text, and an empty string means that the write
    // succeeded.
    if (const std::string problem = WriteStandardOutput({bytes, text.size()}); !problem.empty()) {
        std::cerr << "fontc: cannot write standard output: " << problem << '\n';
        return 1;
    }
    return 0;
}

// Everything the command line can set; each command reads the fields its options fill.
struct Settings {
    // One Settings serves every command: AddOption binds the options to these fields, so the
    // initial values here are what a command sees when an option is not given. A changed default
    // must also suit the other commands that share the field.
    std::string input, output, kind, base, layout = "grid";
    int scale = 4;
    // Left empty when not given, because the default depends on the kind of font and is chosen by
    // the import.
    std::optional<int> ascent;
    bool direct = false, invert = false, verbose = false, strict = false;
};

// Reads the base and the BDF font, reports what was lost, and writes last. Every error and the
// --strict refusal therefore come before the output is touched.
int Import(const Settings& settings, FontKind kind)
{
    const std::string& input = settings.input;
    const std::string& output = settings.output;
    BdfOptions options{kind, settings.ascent, settings.direct, std::nullopt, settings.invert};
    if (!settings.base.empty()) {
        // RunCommands compares only the input with the output, so the base needs its own check;
        // otherwise the new source could replace the base it was filled from.
        RefuseSameFile(settings.base, output, "base font");
        options.base = ReadSource(settings.base);
    }
    const BdfImport result = ImportBdf(ReadTextInput(input), InputName(input), options);
    for (const std::string& note : result.notes) {
        std::cerr << "fontc: note: " << note << '\n';
    }
    // With --strict the cut glyphs are listed even without --verbose, so that the refusal below
    // says which glyphs caused it.
    if (settings.verbose || (settings.strict && result.dotsCut > 0)) {
        PrintList("glyphs that did not fit and were cut", result.cut);
    }
    if (settings.verbose) {
        PrintList("BDF glyphs left out", result.skipped);
    }
    // The summary is printed on success and on a --strict refusal alike. The hint at --verbose is
    // added only when something was cut or left out and --verbose was not given.
    std::cerr << "fontc: " << InputName(input) << (result.charset.empty() ? "" : " (" + result.charset + ")")
              << ": " << ImportSummary(result, options.base.has_value())
              << (!settings.verbose && (!result.cut.empty() || !result.skipped.empty())
                      ? "; --verbose lists them"
                      : "")
              << '\n';
    // Must stay ahead of WriteOutput: returning here leaves an existing output file as it was.
    if (settings.strict && result.dotsCut > 0) {
        std::cerr << "fontc: --strict: dots were cut; nothing was written\n";
        return 1;
    }
    WriteOutput(output, WriteSource(result.font, "Imported by fontc from " + BaseName(input)));
    return 0;
}

// What an option's value may be.
enum class Check { Any, Kind, Scale, Layout };

// An option or argument of a command: the names CLI11 takes ("source", "-o,--output", "--verbose") and the
// setting it fills.
struct Option {
    const char* names;
    // The type of the member pointer decides how AddOption registers the option: a bool becomes a
    // flag without a value, the others take one. A setting of a new type needs an alternative
    // here.
    std::variant<std::string Settings::*, int Settings::*, std::optional<int> Settings::*, bool Settings::*>
        setting;
    const char* help;
    bool required = false;
    Check check = Check::Any;
};

// A subcommand as data: RunCommands registers its options and, after parsing, calls run, whose
// result becomes the exit code. Failures may also leave run as exceptions, which RunCommandLine
// turns into exit code 1.
struct Command {
    const char* name;
    const char* help;
    std::vector<Option> options;
    // A plain function pointer, so the lambdas in the table cannot capture anything; what they
    // need must come through Settings or kind.
    int (*run)(const Settings&, std::optional<FontKind> kind);
};

// The single list of subcommands: the parser, the check for an unknown command and the list of
// names in its message are all made from it, so a new entry here reaches all three.
const std::vector<Command>& Commands()
{
    using S = Settings;
    // Static because RunCommands keeps pointers to the elements while it parses and runs; the
    // table is built on the first call and stays unchanged.
    static const std::vector<Command> commands = {
        {"compile",
         "Compile a font source into a binary font file",
         {{"source", &S::input, "Font source (its first line says text, graph or matrix), or -", true},
          {"-o,--output", &S::output, "Binary font file to write, or -", true}},
         [](const Settings& settings, std::optional<FontKind>) {
             // The source is parsed completely before WriteOutput is called, so an error in it
             // leaves the output alone.
             const Font font = ReadSource(settings.input);
             WriteOutput(settings.output, std::string(font.bytes.begin(), font.bytes.end()));
             return 0;
         }},
        {"decompile",
         "Turn a binary font file into a source, losslessly",
         {{"binary", &S::input, "Binary font file, or -", true},
          {"-o,--output", &S::output, "Source to write, or -", true},
          {"--kind", &S::kind, "text or graph for 2048-byte files; 208-byte files are matrix fonts", false,
           Check::Kind}},
         [](const Settings& settings, std::optional<FontKind> kind) {
             const Font font = ReadCompiled(settings.input, kind);
             WriteOutput(settings.output,
                         WriteSource(font, "Decompiled by fontc from " + BaseName(settings.input)));
             return 0;
         }},
        {"import-bdf",
         "Make a font source from a BDF bitmap font",
         {{"bdf", &S::input, "BDF font file, or -", true},
          {"-o,--output", &S::output, "Source to write, or -", true},
          {"--kind", &S::kind, "Kind of font to make: text, graph or matrix", true, Check::Kind},
          {"--ascent", &S::ascent,
           "Dot rows above the baseline (default 7 for text and matrix, 5 for graph)"},
          {"--direct", &S::direct,
           "Use BDF encodings 0..255 as codes unchanged (default: map the font's characters onto our codes)"},
          {"--base", &S::base, "Source whose glyphs fill the codes the BDF font lacks"},
          {"--invert", &S::invert,
           "Swap lit and dark dots (default: lit glyphs, but dark letters in a lit cell for matrix)"},
          {"--verbose", &S::verbose, "List every glyph that was cut or left out"},
          {"--strict", &S::strict, "Fail and write nothing when any dot is cut"}},
         [](const Settings& settings, std::optional<FontKind> kind) { return Import(settings, *kind); }},
        {"sheet",
         "Draw all glyphs of a font into a PNG",
         {{"font", &S::input, "Font source or compiled font file, or -", true},
          {"-o,--output", &S::output, "PNG to write, or -", true},
          {"--scale", &S::scale, "Pixels per dot", false, Check::Scale},
          {"--kind", &S::kind, "Kind of a compiled 2048-byte font file: text or graph", false, Check::Kind},
          {"--layout", &S::layout,
           "grid: labelled cells; pane: the graph pane as the demonstration programs fill it", false,
           Check::Layout}},
         [](const Settings& settings, std::optional<FontKind> kind) {
             const Font font = ReadAnyFont(settings.input, kind);
             // The Layout check lets only "grid" and "pane" through, so whatever is not "pane"
             // here is the grid.
             const SheetLayout layout = settings.layout == "pane" ? SheetLayout::Pane : SheetLayout::Grid;
             WritePng(settings.output, RenderSheet(font, settings.scale, layout));
             return 0;
         }},
        {"symbols",
         "Print the code-to-symbol table of codes 0..31, 127..255",
         {},
         [](const Settings&, std::optional<FontKind>) { return Print(SymbolTable()); }},
    };
    return commands;
}

// Registers one table entry with CLI11, which keeps a reference to the bound field and fills it
// during parsing. The settings must therefore stay alive until the parse is done.
void AddOption(CLI::App& command, const Option& option, Settings& settings)
{
    CLI::Option* added = std::visit(
        [&](auto member) {
            // Has to be a reference to the field itself, as a copy would be gone before CLI11
            // stores the parsed value. That is also why the type test below strips the reference
            // first.
            auto& value = settings.*member;
            if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, bool>) {
                return command.add_flag(option.names, value, option.help);
            } else {
                return command.add_option(option.names, value, option.help);
            }
        },
        option.setting);
    if (option.required) {
        added->required();
    }
    // CLI11 runs these checks while parsing, so a bad value ends with the usage and exit code 2
    // before any font is opened. A scale of 1 or 64 passes, while 0 or 65 is refused.
    switch (option.check) {
    case Check::Any:
        break;
    case Check::Kind:
        added->check(CLI::IsMember({"text", "graph", "matrix"}));
        break;
    case Check::Scale:
        added->check(CLI::Range(1, 64));
        break;
    case Check::Layout:
        added->check(CLI::IsMember({"grid", "pane"}));
        break;
    }
}

// "compile, decompile, ... and symbols".
std::string CommandNames()
{
    std::string names;
    const auto& commands = Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        names += (i == 0 ? "" : i + 1 == commands.size() ? " and " : ", ") + std::string(commands[i].name);
    }
    return names;
}

// The first word of the command line when it is neither an option nor a command.
std::optional<std::string> UnknownCommand(int argc, char** argv)
{
    // A missing word and options such as --help are left to CLI11. An empty first argument passes
    // this test, since its first character is the terminating zero, and is reported as unknown.
    if (argc < 2 || argv[1][0] == '-') {
        return std::nullopt;
    }
    const std::string word = argv[1];
    for (const Command& command : Commands()) {
        if (word == command.name) {
            return std::nullopt;
        }
    }
    return word;
}

// Builds the parser from the command table, parses, and runs the one command chosen. Bad command
// lines return 2 from here, while failures of the command itself pass through as exceptions or as
// its own exit code.
int RunCommands(int argc, char** argv)
{
    CLI::App app{"fontc: makes the font files textfont.fnt, grtext.fnt and matrix.fnt from readable sources, "
                 "turns any such file back into a source, imports BDF fonts and draws glyph sheets. "
                 "'-' as a file means standard input or output."};
    // Exactly one subcommand is required; a command line without one is a parse error.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("fontc ") + FONTC_VERSION);
    Settings settings;
    // Pairs each table entry with its parser, because after parsing only the CLI11 object knows
    // whether it was chosen. The app owns the parsers.
    std::vector<std::pair<const Command*, CLI::App*>> commands;
    for (const Command& command : Commands()) {
        CLI::App* sub = app.add_subcommand(command.name, command.help);
        for (const Option& option : command.options) {
            AddOption(*sub, option, settings);
        }
        commands.emplace_back(&command, sub);
    }

    // Comes before parsing so that a mistyped command is answered with the names of the real ones,
    // and after the loop above so that the help lists them.
    if (const auto unknown = UnknownCommand(argc, argv)) {
        std::cerr << "fontc: unknown subcommand '" << *unknown << "'; the subcommands are " << CommandNames()
                  << "\n\n"
                  << app.help();
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help and --version too, with the exit code of success, so these are
        // not errors.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            // Collected in a string first and then sent through Print, so that a failed write to
            // standard output gives exit code 1.
            std::ostringstream text; // --help or --version
            app.exit(error, text, std::cerr);
            return Print(text.str());
        }
        // Shows the usage of the subcommand that the parser had reached, or that of the whole
        // program when it reached none.
        const CLI::App* parsed = &app;
        for (const auto& [command, sub] : commands) {
            if (sub->parsed()) {
                parsed = sub;
            }
        }
        std::cerr << "fontc: " << error.what() << "\n\n" << parsed->help();
        return 2;
    }

    // Checked once for all commands, before any of them runs, because writing would replace the
    // input. The symbols command has neither file and skips this.
    if (!settings.input.empty() && !settings.output.empty()) {
        RefuseSameFile(settings.input, settings.output, "input");
    }
    for (const auto& [command, sub] : commands) {
        if (sub->parsed()) {
            // The import dereferences the kind without a test. It relies on its --kind being
            // required and limited to the three names by Check::Kind.
            return command->run(settings, KindFromName(settings.kind));
        }
    }
    // Not reached after a successful parse, since one subcommand is required.
    return 0;
}

} // namespace

// The outermost catch for all commands. std::bad_alloc derives from std::exception, so its handler
// has to come first to give the plain message.
int RunCommandLine(int argc, char** argv)
{
    try {
        return RunCommands(argc, argv);
    } catch (const std::bad_alloc&) {
        return Failed("out of memory");
    } catch (const std::exception& error) {
        return Failed(error.what());
    }
}

} // namespace calcscreen::fontc
