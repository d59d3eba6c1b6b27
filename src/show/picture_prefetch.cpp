/*
 * Runs one decode job at a time on a worker thread and hands its result over only for the index
 * that was asked for. Each entry point joins the earlier thread before index_ or result_ is
 * touched.
 */
#include "show/picture_prefetch.h"

namespace show {

void PicturePrefetcher::Join() {
  if (thread_.joinable()) thread_.join();
}

void PicturePrefetcher::Request(int index, Job job) {
  // thread_ must be joined before it is assigned, since assigning over a joinable std::thread
  // calls std::terminate.
  Cancel();
  cancelled_ = false;
  index_ = index;
  thread_ = std::thread([this, index, job = std::move(job)] {
    try {
      result_ = job(index, cancelled_);
    } catch (...) {
      result_.reset();  // a failed decode leaves the item to the ordinary load
    }
  });
}

std::optional<DecodedPicture> PicturePrefetcher::Take(int index) {
  if (index_ != index) {
    Cancel();
    return std::nullopt;
  }
  Join();
  index_ = -1;
  return std::exchange(result_, std::nullopt);
}

void PicturePrefetcher::Cancel() {
  cancelled_ = true;
  Join();
  index_ = -1;
  result_.reset();
}

}  // namespace show
