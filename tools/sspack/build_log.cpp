/*
 * Writes the build's warnings, notes and one progress line to a single stream. The progress line
 * ends without a newline, so warn, note and finishProgress erase it through clearLine before
 * writing. This keeps a message from landing after the counts.
 */
#include "build_log.h"

#include <cstdio>

std::string Megabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

void BuildLog::clearLine() {
  if (!lineShown_) return;
  out_ << "\r\033[K";
  lineShown_ = false;
}

void BuildLog::warn(const std::string& text) {
  clearLine();
  out_ << "sspack: warning: " << text << "\n";
}

void BuildLog::note(const std::string& text) {
  if (quiet_) return;
  clearLine();
  out_ << "sspack: " << text << "\n";
}

void BuildLog::fileDone(uint64_t bytes) {
  ++done_;
  bytes_ += bytes;
  if (!progress_) return;
  // A few updates a second are enough to see it move; the last file always shows.
  const auto now = std::chrono::steady_clock::now();
  // lastShown_ starts at the clock's epoch, so the first file always shows; later files show only
  // once 200 ms have passed since the last update.
  if (done_ < total_ && now - lastShown_ < std::chrono::milliseconds(200)) return;
  lastShown_ = now;
  out_ << "\r\033[Ksspack: " << done_ << " of " << total_ << " files, " << Megabytes(bytes_) << std::flush;
  lineShown_ = true;
}

void BuildLog::finishProgress() { clearLine(); }
