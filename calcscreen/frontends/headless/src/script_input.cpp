// The front end of a headless run whose keys are given as bytes (ConsoleOptions::keys): one key a byte, a
// line feed counting as Enter, as standard input's bytes are when they do not come from a terminal.
#include <calcscreen/console/frontend_seam.hpp>
#include <calcscreen/headless/terminal_keys.hpp>

#include <cstdint>
#include <deque>
#include <string>

namespace calcscreen {

namespace {

std::string Script;
bool Given = false; // the bytes have gone to the run

std::string Open(const ConsoleOptions& options)
{
    Script = options.keys.value_or(std::string());
    Given = false;
    return {};
}

bool WaitForKeys(std::deque<std::uint8_t>& keys)
{
    if (Given) {
        return false; // the end of the script is the end of input
    }
    Given = true;
    TerminalKeyDecoder decoder;
    AppendInputKeys(decoder, false, reinterpret_cast<const std::uint8_t*>(Script.data()), Script.size(),
                    keys);
    return !keys.empty();
}

bool KeysGiven(const ConsoleOptions& options) { return options.keys.has_value(); }
void Nothing() {}

} // namespace

const ConsoleFrontend ScriptedKeysFrontend{KeysGiven,   Open,    Nothing, Nothing,
                                           WaitForKeys, Nothing, nullptr, false};

} // namespace calcscreen
