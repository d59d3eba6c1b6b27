#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// For the object's life the Program Files folder of the registry holds our recorder
// (e2e_link_recorder, beside the running program) as "Internet Explorer\iexplore.exe", so an exit
// link starts it instead of a browser; it writes its command line into a file of ours.
class BrowserStandIn {
 public:
  BrowserStandIn();
  ~BrowserStandIn();
  BrowserStandIn(const BrowserStandIn&) = delete;
  BrowserStandIn& operator=(const BrowserStandIn&) = delete;

  bool ready() const { return copied_ && set_; }
  const std::wstring& browser() const { return browser_; }
  // The command lines the recorder was started with, one a line.
  std::vector<std::string> recorded() const;

 private:
  std::wstring folder_, browser_, record_;
  std::optional<std::wstring> old_;
  bool copied_ = false, set_ = false;
};
