// fontc's standard streams: descriptors 0, 1 and 2 are never taken by a file fontc opens, and standard
// output is checked to its close, so that output lost to a full disk or a closed descriptor is an error.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>

namespace calcscreen::fontc {

// True when standard input was closed as fontc started (it reads as closed, not as empty).
bool StandardInputClosed();

// Held by main for the whole run.
class StandardStreams {
  public:
    // Opens the null device on each of descriptors 0, 1 and 2 that is closed, and sends std::cout through a
    // buffer that keeps the first failure (a closed standard output fails every write).
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    // Flushes and closes standard output. Returns exitCode, or 1 with one line on standard error when the
    // run had succeeded but its output was not all written.
    int Finish(int exitCode);

  private:
    class Buffer : public std::streambuf {
      public:
        // A closed output fails at its first write.
        explicit Buffer(bool closed);
        int Error() const { return error_; }

      protected:
        int_type overflow(int_type c) override;
        int sync() override;

      private:
        bool Drain();
        std::array<char, 4096> space_{};
        bool closed_;
        int error_ = 0;
    };

    bool outputClosed_ = false;
    Buffer buffer_;
    std::streambuf* original_ = nullptr;
    bool finished_ = false;
};

} // namespace calcscreen::fontc
