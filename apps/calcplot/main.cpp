// calcplot: graphs of up to four functions on the calculator display, with trace, zoom, the view window,
// the function editor and a table. Options, the library and the console start-up, then one key at a time.
#include "colours.hpp"
#include "draw.hpp"
#include "keys.hpp"
#include "startup.hpp"

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/console.hpp>
#include <calcscreen/console_cli.hpp>
#include <calcscreen/window.hpp>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace calcscreen;
    using namespace calcplot;
    const std::string name = "calcplot";
    ConsoleOptions options;
    options.programName = name;
    CLI::App app{name + ": graphs of up to four functions of x (Y1..Y4) on the calculator display.\n"
                        "Keys: Left/Right trace, Up/Down the function traced, + and - zoom, Z the start "
                        "window,\nW the view window, Y the functions, T the table, G grid, A axes, Esc or Q "
                        "to end.\nIn the editors: Up/Down choose, Enter types a new value or function.\n"
                        "In the window: Alt+Enter toggles fullscreen, PrintScreen or Ctrl+F5 saves a "
                        "screenshot.",
                 name};
    AddConsoleOptions(app, options);
    std::vector<std::string> expressions;
    std::string windowText;
    bool grid = false;
    bool noAxes = false;
    app.add_option("EXPR", expressions, "Functions of x, Y1 first (up to four), e.g. 'sin(x)' 'x^2/4-1'");
    app.add_option("--window", windowText, "The start window (default: the library's start-up window)")
        ->type_name("XMIN,XMAX,XSCL,YMIN,YMAX,YSCL");
    app.add_flag("--grid", grid, "Start with the grid on");
    app.add_flag("--no-axes", noAxes, "Start with the axes off");
    if (const auto exitCode = ParseConsoleCommandLine(app, argc, argv, options)) {
        return *exitCode;
    }

    InitCalcScreen(); // the fonts beside the program, or its message and the end
    const ViewWindowRecord& library = ViewWindow;
    Window start{library.Xmin, library.Xmax, library.Xscl, library.Ymin, library.Ymax, library.Yscl};
    if (!windowText.empty()) {
        auto window = ParseWindow(windowText);
        if (const auto* problem = std::get_if<std::string>(&window)) {
            std::cerr << name << ": " << *problem << "\n";
            return 2;
        }
        start = std::get<Window>(window);
    }
    auto started = StartModel(expressions, start, grid, !noAxes);
    if (const auto* problem = std::get_if<std::string>(&started)) {
        std::cerr << name << ": " << *problem << "\n";
        return 2;
    }
    PlotModel model = std::get<PlotModel>(std::move(started));

    OpenConsole(options);
    InitScreen();
    SetCurvePalette();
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
