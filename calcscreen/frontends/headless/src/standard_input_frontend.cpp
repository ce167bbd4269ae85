// The front end of a headless run: keys from standard input, nothing shown.
#include "standard_input.hpp"

#include <calcscreen/console/frontend_seam.hpp>

namespace calcscreen {

namespace {

void Nothing() {}

constexpr ConsoleFrontend StandardInput{StartHeadlessInput, Nothing,         Nothing,
                                        ReadHeadlessKeys,   RestoreTerminal, false};

} // namespace

const ConsoleFrontend& StandardInputFrontend() { return StandardInput; }

} // namespace calcscreen
