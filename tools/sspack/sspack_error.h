#pragma once

#include <stdexcept>

// Every failure of the tool that the user can fix: a missing file, a bad manifest value, an
// unreadable package. The message names the file or manifest field.
class SspackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
