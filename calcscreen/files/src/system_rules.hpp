// What the file layer does differently where it runs: on a desktop system or in the web build's runtime.
// One definition per kind of build, chosen by CMake (files_posix_native.cpp, files_emscripten.cpp,
// files_windows.cpp).
#pragma once

#include <sys/types.h>

namespace calcscreen {

// POSIX systems only.
// Forces a descriptor's bytes to the disk before a rename makes them the file; 0 when done, as fsync.
int SyncToDisk(int fd);

// The process's file creation mask, which a new file's permissions go through.
mode_t CreationMask();

// Every system.
// Closes standard output at the program's end; false (errno set) when what was written did not reach it.
bool CloseStandardOutputStream();

} // namespace calcscreen
