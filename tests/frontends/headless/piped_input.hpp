// Standard input replaced by a pipe for a test: one implementation per operating system
// (piped_input_posix.cpp, piped_input_windows.cpp).
#pragma once

#include <string>

namespace calcscreen::test {

// While it lives, descriptor 0 reads these bytes from a pipe and then the pipe's end; the standard input of
// before comes back when it goes.
class PipedStandardInput {
  public:
    explicit PipedStandardInput(const std::string& bytes);
    ~PipedStandardInput();
    PipedStandardInput(const PipedStandardInput&) = delete;
    PipedStandardInput& operator=(const PipedStandardInput&) = delete;

  private:
    int saved_ = -1;
};

} // namespace calcscreen::test
