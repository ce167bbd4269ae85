// The file layer's rules in the web build's runtime (node or a page), whose file systems are in memory or
// node's.
#include "system_rules.hpp"

#include <calcscreen/files/files.hpp>

#include <cstdint>
#include <cstdlib>
#include <emscripten/emscripten.h>

namespace calcscreen {

// The runtime's fsync suspends the program (it is written for persistent browser storage), which a program
// already suspended for keys cannot nest; its file systems' writes are done when they return.
int SyncToDisk(int) { return 0; }

// The runtime's mask starts as 0777 and is no user's setting (node's own is not consulted): a file made
// through it would have no permissions at all, so the usual 022 stands in.
mode_t CreationMask() { return 022; }

// The runtime flushes its streams after the exit handlers, and keeps them open.
bool CloseStandardOutputStream() { return true; }

std::filesystem::path RunningProgramDirectory()
{
    // The program is a script: under node the directory of its .js file on the real file system, in a page
    // the root of the packed file system. (Inline JavaScript, not a named function: the library may be
    // linked twice over, once with each arithmetic type.)
    char* text = reinterpret_cast<char*>(static_cast<std::uintptr_t>(EM_ASM_INT({
        var directory =
            (typeof process == 'object' && typeof scriptDirectory == 'string') ? scriptDirectory : '/';
        var size = lengthBytesUTF8(directory) + 1;
        var text = _malloc(size);
        stringToUTF8(directory, text, size);
        return text;
    })));
    std::filesystem::path directory = text;
    std::free(text);
    return directory;
}

} // namespace calcscreen
