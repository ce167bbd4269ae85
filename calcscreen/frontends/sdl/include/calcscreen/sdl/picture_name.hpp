// The name of a PrintScreen picture: the first of BASE.png, BASE-2.png, BASE-3.png, ... not yet taken.
#pragma once

#include <filesystem>
#include <string>

namespace calcscreen {

// taken(name) says whether a file of that name is there already.
template <typename Taken> std::filesystem::path FreePictureName(const std::string& base, Taken taken)
{
    std::filesystem::path file = base + ".png";
    for (unsigned n = 2; taken(file); ++n) {
        file = base + "-" + std::to_string(n) + ".png";
    }
    return file;
}

} // namespace calcscreen
