// Headless runs of calcplot with key scripts on standard input: the graphs, the trace, zoom, the editors,
// the table and the ends of a run, each snapshot compared dot for dot with a screen drawn here with the
// library itself (plot_run.hpp).
#include "plot_run.hpp"

namespace calcscreen::test {
namespace {

using namespace calcplot::test;

// The reference screens are drawn from the same formulas in C++, so a wrong dot in a curve, or a
// line drawn across a jump, makes the comparison fail.
TEST_F(CalcplotRun, CurvesRunToTheEdgesAndBreakWhereTheFunctionJumps)
{
    // The view and the window string hold the same six numbers: the string goes to calcplot, the
    // view to the drawing here, so change both together. Where a Graph has a second function, it
    // gets the x of two neighbouring points and says whether the curve breaks between them. For
    // floor(x), 0.95 and 1.0 have floors 0 and 1, so no riser joins the steps. sqrt(x) and ln(x)
    // need none: left of zero they have no real value.
    const struct {
        const char* expression;
        Graph graph;
        View view;
        const char* window;
    } cases[] = {
        {"1/x",
         Graph([](double x) { return 1 / x; }, [](double a, double b) { return a < 0 && b > 0; }),
         {-6.3, 6.3, 1, -3.1, 3.1, 1},
         "-6.3,6.3,1,-3.1,3.1,1"},
        {"tan(x)",
         Graph([](double x) { return std::tan(x); }, PoleOfTangentBetween),
         {-6.3, 6.3, 1, -4, 4, 1},
         "-6.3,6.3,1,-4,4,1"},
        {"x^2", Graph([](double x) { return x * x; }), {-3, 3, 1, -1, 3.5, 1}, "-3,3,1,-1,3.5,1"},
        {"sqrt(x)", Graph([](double x) { return std::sqrt(x); }), {-4, 8, 1, -1, 3, 1}, "-4,8,1,-1,3,1"},
        {"ln(x)", Graph([](double x) { return std::log(x); }), {-2, 5, 1, -3, 2, 1}, "-2,5,1,-3,2,1"},
        {"floor(x)",
         Graph([](double x) { return std::floor(x); },
               [](double a, double b) { return std::floor(a) != std::floor(b); }),
         {-3, 3, 1, -4, 4, 1},
         "-3,3,1,-4,4,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        const PlotRun run = RunCalcplot("edges", {c.expression, "--window", c.window}, "");
        // A run that failed may have no snapshot to compare, so the test stops here and prints
        // what calcplot wrote to its error output.
        ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
        // Snapshot n shows the screen after n bytes of the key script. With an empty script,
        // number 0 is the start screen.
        const IndexedPicture start = run.Snapshot(0);
        // Each match compares the snapshot with what was drawn last, so a drawing has to come
        // right before its own check.
        DrawGraph(c.view, {c.graph});
        EXPECT_TRUE(GraphMatches(start));
        DrawText({std::string("Y1=") + c.expression, "Y2=", "Y3=", "Y4="});
        EXPECT_TRUE(TextMatches(start));
    }
}

TEST_F(CalcplotRun, FourFunctionsCrossInTheirOwnLayersOverTheGrid)
{
    // What follows \"--\" is taken as an expression, whatever it starts with. The grid is asked
    // for by an option here, without a key.
    const PlotRun run = RunCalcplot(
        "four", {"--window", "-6.3,6.3,1,-1.5,1.5,0.5", "--grid", "--", "sin(x)", "cos(x)", "x/4", "-x/4"},
        "");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    // The functions stand in the order of the command line, because a curve's place in the list
    // decides its layer. The two flags at the end are the axes and then the grid.
    DrawGraph({-6.3, 6.3, 1, -1.5, 1.5, 0.5},
              {[](double x) { return std::sin(x); }, [](double x) { return std::cos(x); },
               [](double x) { return x / 4; }, [](double x) { return -x / 4; }},
              true, true);
    EXPECT_TRUE(GraphMatches(run.Snapshot(0)));
}

TEST_F(CalcplotRun, FourFunctionsShowInFourColoursApartFromTheAxes)
{
    const PlotRun run = RunCalcplot(
        "colours", {"--window", "-6.3,6.3,1,-4,4,1", "--grid", "--", "-x^2", "e^x", "abs(x)", "tan(x)"}, "");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    const IndexedPicture shown = run.Snapshot(0);
    DrawGraph({-6.3, 6.3, 1, -4, 4, 1},
              {[](double x) { return -x * x; }, [](double x) { return std::exp(x); },
               [](double x) { return std::fabs(x); },
               Graph([](double x) { return std::tan(x); }, PoleOfTangentBetween)},
              true, true);
    EXPECT_TRUE(GraphMatches(shown));
    DrawText({"Y1=-x^2", "Y2=e^x", "Y3=abs(x)", "Y4=tan(x)"});
    EXPECT_TRUE(TextMatches(shown));

    // A dot's palette index is 0x80 with the bits of its layers added: 0x80 is the bare
    // background, 0x82 the axes or grid, 0x84 the text.
    const auto colour = [&](int bits) { return shown.palette[static_cast<std::size_t>(0x80 | bits)]; };
    std::vector<Rgb> seen{colour(0), colour(2)}; // the background, the axes and grid
    // The list grows as the loop goes, so a pen is compared with the background, the axes and the
    // pens before it: the first with two colours, the second with three.
    for (const std::uint8_t pen : CurvePens) {
        SCOPED_TRACE(pen);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), colour(pen)), 0);
        seen.push_back(colour(pen));
        // A curve that crosses an axis or a grid dot has the axes' bit set as well. Both palette
        // entries must be the same, or the curve would change colour at each crossing.
        EXPECT_EQ(colour(pen | 2), colour(pen)); // over the axes
    }
    // By now the list holds the background, the axes and the curve pens, so the trace cursor must
    // stand out from them all.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), colour(CursorPen)), 0);
    // A level of 40 out of 63 becomes 40 * 255 / 63 = 161.9, rounded to 162.
    EXPECT_EQ(colour(4), (Rgb{0, 0, 162})); // the text keeps the library's blue, 40 of 63
}

TEST_F(CalcplotRun, TraceShowsTheCursorAndItsValues)
{
    const Curve parabola = [](double x) { return x * x / 4 - 1; };
    const Curve line = [](double x) { return x / 2; };
    // The graph has 127 columns and 63 rows, so 126 and 62 steps lie between its edges: 63 / 126 =
    // 0.5 and 31 / 62 = 0.5. Column c is at x = -31.5 + (c - 1) * 0.5, which puts x = 0 in column
    // 64.
    const View view{-31.5, 31.5, 5, -15.5, 15.5, 5}; // dots of 0.5: every column's x is exact
    // The first Right just starts the trace without a step; the next three move it to column 67.
    // An arrow is two bytes long and a snapshot is taken for each byte, so the screen after n
    // arrows is snapshot 2n.
    const std::string keys = Right + Times(Right, 3) + Up + Times(Left, 70);
    const PlotRun run =
        RunCalcplot("trace", {"x^2/4-1", "x/2", "--window", "-31.5,31.5,5,-15.5,15.5,5"}, keys);
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;

    // Snapshot 2 comes after the whole first arrow. The cursor names its function from zero, so
    // {0, 64} is on Y1, while the text counts from one.
    const IndexedPicture started = run.Snapshot(2); // the trace starts in the middle column
    DrawGraph(view, {parabola, line}, true, false, Cursor{0, 64});
    EXPECT_TRUE(GraphMatches(started));
    DrawText({"Y1=x^2/4-1", "Y2=x/2", "Y3=", "Y4=", "Trace Y1", "X=0", "Y=-1"});
    EXPECT_TRUE(TextMatches(started));

    // Four arrows make eight bytes. At column 67, x is 1.5 and Y1 is 2.25 / 4 - 1 = -0.4375.
    const IndexedPicture stepped = run.Snapshot(8);
    DrawGraph(view, {parabola, line}, true, false, Cursor{0, 67});
    EXPECT_TRUE(GraphMatches(stepped));
    DrawText({"Y1=x^2/4-1", "Y2=x/2", "Y3=", "Y4=", "Trace Y1", "X=1.5", "Y=-0.4375"});
    EXPECT_TRUE(TextMatches(stepped));

    // Y2 at the same x is 1.5 / 2 = 0.75. The curves stay as they were; the cursor and the last
    // three text lines change.
    const IndexedPicture second = run.Snapshot(10); // Up: the next function, same column
    DrawGraph(view, {parabola, line}, true, false, Cursor{1, 67});
    EXPECT_TRUE(GraphMatches(second));
    DrawText({"Y1=x^2/4-1", "Y2=x/2", "Y3=", "Y4=", "Trace Y2", "X=1.5", "Y=0.75"});
    EXPECT_TRUE(TextMatches(second));

    // 70 steps left from 67: column 1 after 66; the 67th moves the window 32 dots (16) left and goes on to
    // x = -32, now column 32. Three more steps: column 29.
    const IndexedPicture scrolled = run.Snapshot(keys.size());
    // Both X limits move by 16 and the Y limits stay. Column 29 is then x = -47.5 + 28 * 0.5 =
    // -33.5, where Y2 is -16.75. That lies below Ymin, yet the text still gives the value, and the
    // window does not follow the curve down.
    const View moved{-47.5, 15.5, 5, -15.5, 15.5, 5};
    DrawGraph(moved, {parabola, line}, true, false, Cursor{1, 29});
    EXPECT_TRUE(GraphMatches(scrolled));
    DrawText({"Y1=x^2/4-1", "Y2=x/2", "Y3=", "Y4=", "Trace Y2", "X=-33.5", "Y=-16.75"});
    EXPECT_TRUE(TextMatches(scrolled));
}

TEST_F(CalcplotRun, TheCursorIsCutAtTheGraphsEdges)
{
    // Y1 at column 127, row 63, then at column 126, row 62; Y2 at column 1, row 1, then at column 3, row 2.
    // Each arm stops at the last graph dot, and nothing is drawn beyond the graph.
    const Curve high = [](double x) { return x / 2 - 1.5; };
    // With one unit to a dot, a point is in column x + 1 and row y + 1. Y1 at x = 126 is 61.5,
    // which rounds up to the top row 63; Y2 at x = 0 is in row 1, the lowest.
    const Curve low = [](double x) { return x / 2; };
    // One Right starts the trace in column 64 and 63 more reach column 127. The single Left gives
    // 126, the next 125 give column 1, Up changes to Y2 there, and two Rights end in column 3.
    const std::string keys = Times(Right, 64) + Left + Times(Left, 125) + Up + Right + Right;
    const PlotRun run = RunCalcplot("corner", {"x/2-1.5", "x/2", "--window", "0,126,0,0,62,0"}, keys);
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    // Snapshot numbers count bytes, two to an arrow: 2 * 64 is after the 64 Rights, and
    // keys.size() - 4 is before the last two arrows.
    const struct {
        std::size_t snapshot;
        Cursor cursor;
    } cases[] = {{2 * 64, {0, 127}}, {2 * 65, {0, 126}}, {keys.size() - 4, {1, 1}}, {keys.size(), {1, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursor.column);
        DrawGraph({0, 126, 0, 0, 62, 0}, {high, low}, true, false, c.cursor);
        // The compared area is larger than the graph, whose dots lie at 3 to 129 across and 3 to
        // 65 down. A cursor arm that ran on into the margin would show as a difference.
        EXPECT_TRUE(ScreenMatches(run.Snapshot(c.snapshot), 0, 0, 131, 68));
    }
}

TEST_F(CalcplotRun, ZoomAboutTheCursorAndToTheStandardWindow)
{
    const Curve quarter = [](double x) { return x / 4; };
    // The first \"+\" comes before a trace, so there is no cursor yet to zoom about. Then one
    // Right starts the trace, 63 go to column 127, and one more scrolls. \"-\" and Z4 are pressed
    // with the trace still on.
    const std::string keys = "+" + Right + Times(Right, 63) + Right + "-" + "Z4";
    const PlotRun run = RunCalcplot("zoom", {"x/4", "--window", "-31.5,31.5,0,-15.5,15.5,0"}, keys);
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;

    // Zooming in halves the width and height about the centre: 31.5 becomes 15.75 and 15.5 becomes
    // 7.75. A dot is now 0.25 wide.
    DrawGraph({-15.75, 15.75, 0, -7.75, 7.75, 0}, {quarter}); // in about the centre
    EXPECT_TRUE(GraphMatches(run.Snapshot(1)));

    // Column 127 is x = 15.75; one step more scrolls by 32 dots (8) and goes on to x = 16, now column 96.
    const std::size_t scrolled = 1 + 2 * 65;
    // The new left edge is -15.75 + 8 = -7.75, and x = 16 is 23.75 / 0.25 = 95 dots right of it,
    // in column 96. A sideways scroll leaves the Y limits alone.
    DrawGraph({-7.75, 23.75, 0, -7.75, 7.75, 0}, {quarter}, true, false, Cursor{0, 96});
    EXPECT_TRUE(GraphMatches(run.Snapshot(scrolled)));
    DrawText({"Y1=x/4", "Y2=", "Y3=", "Y4=", "Trace Y1", "X=16", "Y=4"});
    EXPECT_TRUE(TextMatches(run.Snapshot(scrolled)));

    // Out about the cursor: twice the width and height, the cursor in the middle column.
    DrawGraph({16 - 31.5, 16 + 31.5, 0, 4 - 15.5, 4 + 15.5, 0}, {quarter}, true, false, Cursor{0, 64});
    // The cursor stood at (16, 4), so that point is the new centre in both directions. The point
    // traced stays the same while its column goes from 96 to 64.
    EXPECT_TRUE(GraphMatches(run.Snapshot(scrolled + 1)));

    // The preset replaces all six values, so the scales are 1 again after the zooms had kept them
    // at 0. The trace stays on in the middle column, which is now x = 0.
    DrawGraph({-6.3, 6.3, 1, -3.1, 3.1, 1}, {quarter}, true, false, Cursor{0, 64});
    EXPECT_TRUE(GraphMatches(run.Snapshot(keys.size())));
    DrawText({"Y1=x/4", "Y2=", "Y3=", "Y4=", "Trace Y1", "X=0", "Y=0"});
    EXPECT_TRUE(TextMatches(run.Snapshot(keys.size())));
}

TEST_F(CalcplotRun, WindowEditorRefusesBadValuesAndKeepsTheOldOnes)
{
    // Down selects Xmax and Enter opens it with its old text, so two backspaces are needed to
    // clear \"10\" before \"-20\" is typed.
    const std::string refused = "W" + Down + "\r\b\b-20\r";
    // A refused line stays open with its text. These three backspaces therefore remove \"-20\",
    // and the two in the next script remove \"1+\".
    const std::string notNumber = "\b\b\b1+\r";
    const std::string accepted = "\b\b20\r";
    const std::string keys = refused + notNumber + accepted;
    const PlotRun run = RunCalcplot("window", {"x", "--window", "-10,10,1,-10,10,1"}, keys);
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    const std::vector<std::string> values{" Xmin=-10", ">Xmax=10", " Xscl=1",
                                          " Ymin=-10", " Ymax=10", " Yscl=1"};
    const Curve identity = [](double x) { return x; };

    auto lines = values;
    lines.push_back("Xmax=-20_");
    DrawText(lines, {}, std::pair{6, 8});
    // The last byte of this script is Enter, so one snapshot earlier shows the finished text
    // before it is judged.
    EXPECT_TRUE(TextMatches(run.Snapshot(refused.size() - 1))); // typing, before Enter

    // Refused: the line stays, its message above it.
    lines[5] = "Needs Xmin < Xmax";
    DrawText(lines, {}, std::pair{6, 8});
    EXPECT_TRUE(TextMatches(run.Snapshot(refused.size())));
    // The value is checked before it is taken over: the graph still has Xmax = 10 while the
    // refused -20 stands in the line.
    DrawGraph({-10, 10, 1, -10, 10, 1}, {identity});
    EXPECT_TRUE(GraphMatches(run.Snapshot(refused.size())));

    // The message takes the place of the Yscl line, which is hidden as long as the message shows.
    // A number that breaks off after \"+\" is reported differently from one that is out of order.
    lines[5] = "unexpected end";
    lines[6] = "Xmax=1+_";
    DrawText(lines, {}, std::pair{6, 7});
    EXPECT_TRUE(TextMatches(run.Snapshot(refused.size() + notNumber.size())));

    // Starting again from the saved values checks that the message and the typed line are gone and
    // that Yscl is back. The selection stays on Xmax.
    lines = values;
    lines[1] = ">Xmax=20";
    DrawText(lines);
    EXPECT_TRUE(TextMatches(run.Snapshot(keys.size())));
    // Xmax alone has changed; the two refused entries left no trace in the other five values.
    DrawGraph({-10, 20, 1, -10, 10, 1}, {identity});
    EXPECT_TRUE(GraphMatches(run.Snapshot(keys.size())));
}

TEST_F(CalcplotRun, FunctionEditorReportsFaultsAndKeepsTheOldFunction)
{
    // Enter opens Y1 with its old text, and six backspaces remove the six characters of
    // \"sin(x)\".
    const std::string bad = "Y\r" + Times("\b", 6) + "(x+1))\r";
    // Escape leaves the line that was refused, so that Down can select Y2 instead of acting on the
    // open line.
    const std::string second = "\x1b" + Down + "\rx/2\r";
    // An emptied line is accepted with Enter and removes the function.
    const std::string cleared = Up + "\r" + Times("\b", 6) + "\r";
    const std::string keys = bad + second + cleared;
    const PlotRun run = RunCalcplot("editor", {"sin(x)", "--window", "-6.3,6.3,1,-2,2,1"}, keys);
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    const View view{-6.3, 6.3, 1, -2, 2, 1};
    const Curve sine = [](double x) { return std::sin(x); };
    const Curve half = [](double x) { return x / 2; };

    DrawText({">Y1=sin(x)", " Y2=", " Y3=", " Y4=", "Y1=sin(x)_"}, {}, std::pair{4, 9});
    EXPECT_TRUE(TextMatches(run.Snapshot(2))); // Enter edits the function's text
    // Before Enter nothing is judged, so the surplus bracket stands there without a message and
    // the cursor is still at the end, in column 9.
    DrawText({">Y1=sin(x)", " Y2=", " Y3=", " Y4=", "Y1=(x+1))_"}, {}, std::pair{4, 9});
    EXPECT_TRUE(TextMatches(run.Snapshot(bad.size() - 1)));
    // Refused: the line stays with the cursor on the fault, the message below.
    DrawText({">Y1=sin(x)", " Y2=", " Y3=", " Y4=", "Y1=(x+1))", "unexpected \")\""}, {}, std::pair{4, 8});
    EXPECT_TRUE(TextMatches(run.Snapshot(bad.size())));
    // Y1 is still the sine, because a text that cannot be read never replaces the function in use.
    DrawGraph(view, {sine});
    EXPECT_TRUE(GraphMatches(run.Snapshot(bad.size())));

    // This also shows that the refused text was dropped by Escape: Y1 is drawn as before, next to
    // the new Y2.
    DrawGraph(view, {sine, half});
    EXPECT_TRUE(GraphMatches(run.Snapshot(bad.size() + second.size())));

    DrawText({">Y1=", " Y2=x/2", " Y3=", " Y4="});
    EXPECT_TRUE(TextMatches(run.Snapshot(keys.size())));
    // The empty Curve holds Y1's place. Without it, x/2 would move up to the first place and be
    // drawn in Y1's layer.
    DrawGraph(view, {Curve{}, half});
    EXPECT_TRUE(GraphMatches(run.Snapshot(keys.size())));
}

TEST_F(CalcplotRun, TableShowsHeadingsAndSixRowsAndScrolls)
{
    // The snapshots used are 1 after T, 3 and 5 after the two Downs, 7 after Up, and the last one
    // after Right.
    const std::string keys = "T" + Down + Down + Up + Right;
    const PlotRun run = RunCalcplot("table", {"--window", "-3,3,1,-1,9,1", "--", "x^2", "x^3", "-x"}, keys);
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    // Three columns of seven characters, set to the right, fill a line. The heading takes the
    // first of seven lines, which leaves six rows, here from x = -3 in steps of 1.
    DrawText({"      X     Y1     Y2", "     -3      9    -27", "     -2      4     -8",
              "     -1      1     -1", "      0      0      0", "      1      1      1",
              "      2      4      8"});
    EXPECT_TRUE(TextMatches(run.Snapshot(1)));
    // Each Down drops the top row and adds one below, so after two the rows run from -1 to 4,
    // beyond the window's Xmax of 3.
    DrawText({"      X     Y1     Y2", "     -1      1     -1", "      0      0      0",
              "      1      1      1", "      2      4      8", "      3      9     27",
              "      4     16     64"});
    EXPECT_TRUE(TextMatches(run.Snapshot(5)));
    DrawText({"      X     Y1     Y2", "     -2      4     -8", "     -1      1     -1",
              "      0      0      0", "      1      1      1", "      2      4      8",
              "      3      9     27"});
    EXPECT_TRUE(TextMatches(run.Snapshot(3)));
    // The drawing from the line above is used again: going up once must give the same screen as
    // the first Down did.
    EXPECT_TRUE(TextMatches(run.Snapshot(7))); // down twice, up once
    // Right moves the functions on by one and keeps the X column and the rows. For -x at 0 the
    // table must show a plain 0, with no minus sign.
    DrawText({"      X     Y2     Y3", "     -2     -8      2", "     -1     -1      1",
              "      0      0      0", "      1      1     -1", "      2      8     -2",
              "      3     27     -3"});
    EXPECT_TRUE(TextMatches(run.Snapshot(keys.size())));
}

// Where two curves cross, the dot holds both pens' layers, and the screenshot's palette shows it black.
TEST_F(CalcplotRun, TwoCurvesOnOneDotShowBlackInTheScreenshot)
{
    // Here the window is given in one argument, with \"=\", where other runs use two. The \"--\"
    // before the expressions lets \"-2-x\" follow.
    const PlotRun run =
        RunCalcplot("crossing", {"--window=-6.3,6.3,1,-3.1,3.1,1", "--", "x", "2-x", "-2-x"}, "");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    const IndexedPicture shot = run.Snapshot(0);
    // Y1 and Y2 cross at (1, 1), Y1 and Y3 at (-1, -1): columns 74 and 54, rows 42 and 22.
    for (const auto& [column, row] : {std::pair{74, 42}, std::pair{54, 22}}) {
        const std::uint8_t dot = shot.at(column + 2, 66 - row);
        // 0x8D is 0x80 with the bits 8, 4 and 1. Both crossings give this same index, though a
        // different second curve takes part in each.
        EXPECT_EQ(dot, 0x8D) << "column " << column;
        EXPECT_EQ(shot.palette[dot], (Rgb{0, 0, 0}));
    }
    EXPECT_NE(shot.palette[0x85], (Rgb{0, 0, 0})); // a curve alone keeps its colour
}

TEST_F(CalcplotRun, GridAndAxesToggle)
{
    // Three keys give four snapshots: the start, grid on, axes off, grid off. The two arrays below
    // have one entry for each of them.
    const PlotRun run = RunCalcplot("toggles", {"x/2", "--window", "-10,10,2,-10,10,2"}, "GAG");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    const Curve half = [](double x) { return x / 2; };
    const bool grid[] = {false, true, true, false};
    const bool axes[] = {true, true, false, false};
    for (std::size_t n = 0; n < 4; ++n) {
        DrawGraph({-10, 10, 2, -10, 10, 2}, {half}, axes[n], grid[n]);
        EXPECT_TRUE(GraphMatches(run.Snapshot(n))) << "snapshot " << n;
    }
    // The same states can be set at the start: this run must look like snapshot 2 above without a
    // key being pressed.
    const PlotRun started =
        RunCalcplot("toggles-start", {"x/2", "--window", "-10,10,2,-10,10,2", "--grid", "--no-axes"}, "");
    DrawGraph({-10, 10, 2, -10, 10, 2}, {half}, false, true);
    EXPECT_TRUE(GraphMatches(started.Snapshot(0)));
}

TEST_F(CalcplotRun, WithoutFunctionsItStartsInTheEditor)
{
    // Enter opens the empty Y1 and x is typed into it, so number 2 is the last snapshot. The run
    // ends at the end of input with the line still open, and that is no error.
    const PlotRun run = RunCalcplot("empty", {}, "\rx");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    DrawText({">Y1=", " Y2=", " Y3=", " Y4="});
    EXPECT_TRUE(TextMatches(run.Snapshot(0)));
    DrawText({">Y1=", " Y2=", " Y3=", " Y4=", "Y1=x_"}, {}, std::pair{4, 4});
    EXPECT_TRUE(TextMatches(run.Snapshot(2)));
    DrawGraph({-6.3, 6.3, 1, -3.1, 3.1, 1}, {}); // the standard window
    EXPECT_TRUE(GraphMatches(run.Snapshot(0)));
}

TEST(CalcplotEnd, QuitKeysAndTheEndOfInputEndWithZero)
{
    // A quit key ends the run before another snapshot is taken, so the count is that key's
    // position: 2 for \"xq\". At the end of input it is the number of keys and one more: 3 for
    // \"GG\".
    const struct {
        const char* name;
        std::string keys;
        std::size_t snapshots; // one before each key read, the last one finding the end of input if it came
    } cases[] = {
        {"q", "Q", 1},    {"small-q", "xq", 2},   {"esc", "\x1b", 1},
        {"end", "GG", 3}, {"typed-q", "Y\rq", 4}, // while typing, q is a letter: the run goes on to the end
                                                  // of input
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlotRun run = RunCalcplot(std::string("quit-") + c.name, {"x"}, c.keys);
        EXPECT_EQ(run.outcome.exitCode, 0) << run.err;
        EXPECT_EQ(run.SnapshotCount(), c.snapshots);
    }
}

TEST(CalcplotEnd, BadStartIsExitTwoWithAMessage)
{
    // Most of these lie just past a limit: a fifth function, a 121st character, Ymin equal to
    // Ymax. The position in \"error at 6\" counts from one and points at the second closing
    // bracket of \"(x+1))\".
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"x", "(x+1))"}, "calcplot: Y2: error at 6: unexpected \")\"\n"},
        {{"1", "2", "3", "4", "5"}, "calcplot: at most 4 functions, Y1 to Y4; 5 were given\n"},
        {{"x", "--window", "0,1,0,0,0,0"}, "calcplot: --window 0,1,0,0,0,0: Needs Ymin < Ymax\n"},
        {{std::string(121, '1')}, "calcplot: Y1: too long: at most 120 characters\n"},
        {{"x", "--widnow", "1"},
         "calcplot: --widnow is not an option (calcplot --help lists them); an expression that starts with "
         "-- goes after --\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const PlotRun run = RunCalcplot("bad-start", c.arguments, "");
        EXPECT_EQ(run.outcome.exitCode, 2);
        EXPECT_EQ(run.err, c.message);
        // A bad start must be found before the first screen is drawn, so not even snapshot 0
        // exists.
        EXPECT_EQ(run.SnapshotCount(), 0U);
    }
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } options[] = {
        {{"--scale", "0"}, "calcplot: --scale: Value 0 not in range 1 to 64"},
        {{"--scale", "abc"}, "calcplot: --scale: needs a whole number, not \"abc\""},
        {{"--frame-delay", "1.5"}, "calcplot: --frame-delay: needs a whole number, not \"1.5\""},
    };
    for (const auto& c : options) {
        SCOPED_TRACE(c.message);
        const PlotRun run = RunCalcplot("bad-option", c.arguments, "");
        EXPECT_EQ(run.outcome.exitCode, 2);
        // Just the first line is compared, so what may follow it can change freely. If there is no
        // line end, find gives npos and substr keeps the whole text.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
    }
}

TEST_F(CalcplotRun, ExpressionsMayStartWithAMinus)
{
    // Anything that is none of the options, nor an option's value, is an expression.
    const PlotRun run = RunCalcplot(
        "minus", {"x/2", "-x", "--window", "-10,10,1,-10,10,1", "-x/4", "--grid", "--", "--x"}, "");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Functions are numbered in the order given, across the options between them, so \"-x/4\" is
    // Y3. The window's value also starts with a minus, but it belongs to the option before it.
    DrawText({"Y1=x/2", "Y2=-x", "Y3=-x/4", "Y4=--x"});
    EXPECT_TRUE(TextMatches(run.Snapshot(0)));
    // The fourth curve is plain x, since the two minus signs of \"--x\" cancel out.
    DrawGraph({-10, 10, 1, -10, 10, 1},
              {[](double x) { return x / 2; }, [](double x) { return -x; }, [](double x) { return -x / 4; },
               [](double x) { return x; }},
              true, true);
    EXPECT_TRUE(GraphMatches(run.Snapshot(0)));
}

TEST(CalcplotEnd, FrameDelaySaysWhereItHasNoEffect)
{
    const PlotRun unrecorded = RunCalcplot("delay", {"--frame-delay", "100", "x"}, "");
    EXPECT_EQ(unrecorded.outcome.exitCode, 0);
    // An option without effect is worth a message but is no error: the run goes on and ends with
    // 0.
    EXPECT_EQ(unrecorded.err, "calcplot: --frame-delay has no effect without --record\n");
    const PlotRun recorded =
        RunCalcplot("delay-recorded", {"--frame-delay", "100", "--record", "run.gif", "x"}, "");
    EXPECT_EQ(recorded.err.find("--frame-delay"), std::string::npos) << recorded.err;

    // In a window (here one that cannot open, without a display) frames follow the screen's changes.
    const std::filesystem::path directory = FreshDirectory("calcplot-delay-window");
    // The program is started directly here, with both display variables empty, so that it takes
    // the path for a window and fails to open one. Its exit code is therefore not checked.
    RunOptions options;
    options.errors = directory / "stderr";
    options.directory = directory;
    options.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    RunChild({CALCPLOT_PATH, "--frame-delay", "100", "--record", "run.gif", "x"}, options);
    const std::string err = Contents(directory / "stderr");
    // rfind with position 0 tests for a prefix: the note has to come first, ahead of anything said
    // about the window.
    EXPECT_EQ(err.rfind("calcplot: --frame-delay has no effect in a window", 0), 0U) << err;
}

TEST(CalcplotEnd, HostileInputIsRefusedNotFatal)
{
    // 401 characters of nested brackets, well over the limit of 120 for an expression.
    const std::string deep = std::string(200, '(') + "x" + std::string(200, ')');
    // The script mixes powers that overflow a double, a root with no real value at any x, limits
    // near the largest double (about 1.8E308), and long series of zoom, scroll and menu keys.
    const std::string keys = "Y\r" + deep + "\r" + Down + "\r9^9^9^9^9*x\r" + Down + "\rsqrt(-1-x^2)\rT" +
                             Times(Down, 50) + "W\r1E308\r" + Down + "\r-1E308\r" + Times("-", 5) +
                             Times("+", 80) + Times(Right, 300) + Times("Z+-GA", 20);
    const PlotRun run = RunCalcplot("hostile", {"x"}, keys);
    EXPECT_EQ(run.outcome.exitCode, 0) << run.err;
    EXPECT_FALSE(run.outcome.timedOut);
    // One snapshot for each byte and one at the end of input proves that no key was lost and none
    // ended the run. The q of \"sqrt\" would quit if it arrived while no line was open.
    EXPECT_EQ(run.SnapshotCount(), keys.size() + 1);
}

} // namespace
} // namespace calcscreen::test
