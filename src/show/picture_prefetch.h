#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "core/decoded_picture.h"

namespace show {

// Decodes the next item's picture while the current one stands, at most one picture ahead.
//
// Ownership: the slide show owns the prefetcher and the prefetcher owns its one thread. The
// thread runs from Request until the job returns; Take, Cancel, the next Request and the
// destructor all join it, so it never outlives the show. The job runs on that thread and must
// touch nothing the main thread changes; its result is read only after the join.
class PicturePrefetcher {
 public:
  // Decodes item `index`; it should give up early, returning nothing, once `cancelled` is set.
  using Job = std::function<std::optional<DecodedPicture>(int index, const std::atomic<bool>& cancelled)>;

  PicturePrefetcher() = default;
  ~PicturePrefetcher() { Cancel(); }
  PicturePrefetcher(const PicturePrefetcher&) = delete;
  PicturePrefetcher& operator=(const PicturePrefetcher&) = delete;

  // Drops what was asked before and starts decoding `index`.
  void Request(int index, Job job);
  // The picture of `index` when that is what was asked for, waiting for the decode to end;
  // nothing when another item was asked for (that one is dropped), none was, or it failed.
  std::optional<DecodedPicture> Take(int index);
  // Drops the pending decode: asks the job to stop and waits for its thread.
  void Cancel();
  // The item asked for, or -1.
  int PendingIndex() const { return index_; }

 private:
  void Join();

  std::thread thread_;
  std::atomic<bool> cancelled_{false};
  int index_ = -1;
  std::optional<DecodedPicture> result_;  // written by the thread, read after the join
};

}  // namespace show
