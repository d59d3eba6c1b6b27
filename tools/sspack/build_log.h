#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

// What `build` tells the user while it works: warnings, a progress line on a terminal (files
// done of all, MB so far), and the counts for the summary at the end.
class BuildLog {
 public:
  // `progress`: show the progress line (on a terminal, without --quiet); `quiet`: no notes and
  // no summary either; warnings are always written.
  BuildLog(std::ostream& out, bool progress, bool quiet) : out_(out), progress_(progress), quiet_(quiet) {}

  void warn(const std::string& text);  // "sspack: warning: text"
  void note(const std::string& text);  // "sspack: text", unless quiet

  void expectFiles(size_t total) { total_ = total; }
  void fileDone(uint64_t bytes);
  void finishProgress();  // ends the progress line

  size_t converted = 0;  // files stored in another format than their own
  size_t leftOut = 0;    // items left out (with a warning)

 private:
  void clearLine();
  std::ostream& out_;
  bool progress_;
  bool quiet_;
  bool lineShown_ = false;
  size_t total_ = 0;
  size_t done_ = 0;
  uint64_t bytes_ = 0;
  std::chrono::steady_clock::time_point lastShown_{};
};

// "12.3 MB"
std::string Megabytes(uint64_t bytes);
