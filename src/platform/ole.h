#pragma once

#include <stdexcept>
#include <string>

#include "platform/win32.h"

#include <ole2.h>

namespace platform {

// OLE for the calling thread while the object lives: hosted controls need it (in-place
// activation, their own windows). A thread that already has COM in another model keeps it.
class OleScope {
 public:
  OleScope() : hr_(OleInitialize(nullptr)) {}
  ~OleScope() {
    if (SUCCEEDED(hr_)) OleUninitialize();
  }
  OleScope(const OleScope&) = delete;
  OleScope& operator=(const OleScope&) = delete;

 private:
  HRESULT hr_;
};

// A failed call into a hosted control, with its result code.
class EOleError : public std::runtime_error {
 public:
  EOleError(const std::string& what, HRESULT hr) : std::runtime_error(what), hr_(hr) {}
  HRESULT code() const { return hr_; }

 private:
  HRESULT hr_;
};

// Throws EOleError when `hr` is a failure.
inline void checkOle(HRESULT hr, const char* what) {
  if (FAILED(hr)) throw EOleError(what, hr);
}

}  // namespace platform
