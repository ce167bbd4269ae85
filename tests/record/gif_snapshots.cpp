// Checks a recording against the snapshots of the same run: gif_snapshots RUN.gif SNAPSHOT_DIR. Exit 0 when
// frame k, composed as a viewer composes it, is snapshot k for every k and there are as many of each;
// otherwise 1 with the first difference on standard error (2 for a bad call).
#include "gif_snapshots.hpp"
#include "gif_read.hpp"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gif_snapshots RUN.gif SNAPSHOT_DIR\n");
        return 2;
    }
    try {
        const std::string difference =
            calcscreen::test::DifferenceFromSnapshots(calcscreen::test::ReadGif(argv[1]), argv[2]);
        if (!difference.empty()) {
            std::fprintf(stderr, "gif_snapshots: %s: %s\n", argv[1], difference.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gif_snapshots: %s\n", e.what());
        return 1;
    }
    return 0;
}
