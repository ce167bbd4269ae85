// calcplot: graphs of up to four functions on the calculator display, with trace, zoom, the view window,
// the function editor and a table. Options, the library and the console start-up, then one key at a time.
#include "colours.hpp"
#include "draw.hpp"
#include "keys.hpp"
#include "startup.hpp"

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/console.hpp>
#include <calcscreen/console/cli.hpp>
#include <calcscreen/console/program_fonts.hpp>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string Name = "calcplot";

// The command line with the expressions taken out: whatever is none of the options, nor an option's value,
// is an expression, also when it starts with "-"; after "--" everything is. An argument that looks like a
// long option ("--name") and is none of ours is refused with its message.
struct Arguments {
    std::vector<std::string> options; // the program's name first
    std::vector<std::string> expressions;
    std::optional<std::string> fault;
};

Arguments SplitArguments(const CLI::App& app, int argc, char** argv)
{
    Arguments split;
    split.options.emplace_back(argv[0]);
    bool expressionsOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (expressionsOnly || argument.size() < 2 || argument[0] != '-') {
            split.expressions.push_back(argument);
            continue;
        }
        if (argument == "--") {
            expressionsOnly = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const CLI::Option* option = app.get_option_no_throw(argument.substr(0, equals));
        if (option != nullptr) {
            split.options.push_back(argument);
            if (option->get_items_expected_max() > 0 && equals == std::string::npos && i + 1 < argc) {
                split.options.emplace_back(argv[++i]); // its value, whatever it looks like
            }
        } else if (argument[1] == '-' && std::isalpha(static_cast<unsigned char>(argument[2])) != 0) {
            split.fault = argument.substr(0, equals) + " is not an option (" + Name +
                          " --help lists them); an expression that starts with -- goes after --";
            return split;
        } else {
            split.expressions.push_back(argument);
        }
    }
    return split;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace calcscreen;
    using namespace calcplot;
    ConsoleOptions options;
    options.programName = Name;
    CLI::App app{Name +
                     ": graphs of up to four functions (Y1..Y4 of x, XY1..XY4 pairs X(t),Y(t), or r1..r4 "
                     "of the angle t)\non the calculator display.\n"
                     "Keys: Left/Right trace, Up/Down the function traced, + and - zoom, Z the zoom menu\n"
                     "(box, in, out, standard, trig, integer, square, fit, previous), W the view window,\n"
                     "Y the functions, T the table (Left/Right its functions), G grid, A axes, M the next\n"
                     "mode, C calculate (1 value, 2 zero, 3 minimum, 4 maximum, 5 intersect, 6 dy/dx,\n"
                     "7 integral; bounds from the cursor with Enter, or "
                     "typed), Esc or Q to end.\nIn the editors: Up/Down choose, Enter edits the value or "
                     "function\n(Left/Right/Home/End move, Backspace/Delete remove, Esc leaves it as it "
                     "was).\nIn the window: Alt+Enter toggles fullscreen, PrintScreen or Ctrl+F5 saves a "
                     "screenshot.",
                 Name};
    AddConsoleOptions(app, options);
    std::vector<std::string> unused;
    std::string windowText;
    std::string modeText = "function";
    bool grid = false;
    bool noAxes = false;
    app.add_option("EXPR", unused,
                   "Up to four functions of the mode, Y1 (XY1, r1) first, e.g. 'sin(x)' 'x^2/4-1' '-x/4', "
                   "'cos(t),sin(t)' or '1+cos(t)'; one that starts with -- after --");
    app.add_option(
           "--window", windowText,
           "The start window (default: the standard window -6.3,6.3,1,-3.1,3.1,1; t over 0..2pi in steps "
           "of pi/24)")
        ->type_name("XMIN,XMAX,XSCL,YMIN,YMAX,YSCL[,TMIN,TMAX,TSTEP]");
    app.add_option("--mode", modeText, "The start mode (default function)")
        ->check(CLI::IsMember({"function", "parametric", "polar"}))
        ->type_name("function|parametric|polar");
    app.add_flag("--grid", grid, "Start with the grid on");
    app.add_flag("--no-axes", noAxes, "Start with the axes off");

    const Arguments arguments = SplitArguments(app, argc, argv);
    if (arguments.fault) {
        std::cerr << Name << ": " << *arguments.fault << "\n";
        return 2;
    }
    std::vector<char*> optionArgv;
    for (const std::string& option : arguments.options) {
        optionArgv.push_back(const_cast<char*>(option.c_str()));
    }
    if (const auto exitCode =
            ParseConsoleCommandLine(app, static_cast<int>(optionArgv.size()), optionArgv.data(), options)) {
        return *exitCode;
    }

    InitProgramFonts(Name); // the fonts, or what is wrong with them and the end
    calcplot::Window start; // the standard window
    if (!windowText.empty()) {
        auto window = ParseWindow(windowText);
        if (const auto* problem = std::get_if<std::string>(&window)) {
            std::cerr << Name << ": " << *problem << "\n";
            return 2;
        }
        start = std::get<calcplot::Window>(window);
    }
    auto started = StartModel(arguments.expressions, start, grid, !noAxes, ParseMode(modeText).value());
    if (const auto* problem = std::get_if<std::string>(&started)) {
        std::cerr << Name << ": " << *problem << "\n";
        return 2;
    }
    PlotModel model = std::get<PlotModel>(std::move(started));

    OpenConsole(options);
    InitScreen();
    SetCurvePalette();
    model.integralSign = TextFontDraws(static_cast<std::uint8_t>(IntegralSign));
    for (;;) {
        DrawModel(model);
        Key key{ReadKey(), false}; // at the end of input the run ends here, with exit code 0
        if (key.code == 0) {
            key = {ReadKey(), true};
        }
        if (HandleKey(model, key)) {
            break;
        }
    }
    CloseConsole();
    return 0;
}
