/*
 * Picks the next item's index. Sequential order steps by one, forward or, after goBack, backward
 * with wrap-around. Random and shuffle orders take the last entry of a shuffled list that is built
 * on first use: random removes that entry, so the list is rebuilt once it is empty, while shuffle
 * rotates it and repeats.
 */
#include "show/item_sequencer.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace show {

ItemSequencer::ItemSequencer(int itemCount, int displayOrder, bool introItem)
    : count_(std::max(itemCount, 0)),
      order_(displayOrder >= 0 && displayOrder <= 2 ? static_cast<Order>(displayOrder) : Sequential),
      introItem_(introItem) {}

bool ItemSequencer::ChooseNextCounter(Random& random) {
  const int n = count_;
  const int justShown = nextIndex;
  prevIndex = nextIndex;
  if (n > 0) {
    do {
      // With an opening item, index 0 comes up only once: sequential with n=3 goes 0,1,2,1,2.
      step(justShown, random);
    } while (n > 1 && introItem_ && nextIndex <= 0);
  }
  // For example, with n=2 and an opening item this is true as soon as the item just shown is not
  // item 0.
  const bool oneItemLeft = n <= 1 || (introItem_ && n <= 2 && justShown != 0);
  goBack = false;
  return oneItemLeft;
}

void ItemSequencer::step(int justShown, Random& random) {
  const int n = count_;
  if (order_ == Sequential) {
    if (!goBack) {
      nextIndex = (nextIndex + 1) % n;
    } else {
      nextIndex = (nextIndex - 1) % n;  // C++ keeps the dividend's sign, as wanted
      if (nextIndex < 0) nextIndex = n - 1;
    }
    return;
  }
  if (orderList_.empty()) {
    orderList_.resize(n);
    std::iota(orderList_.begin(), orderList_.end(), 0);
    shuffleOrderList(justShown, random);
  }
  nextIndex = orderList_.back();
  if (order_ == RandomOrder)
    orderList_.pop_back();
  else
    std::rotate(orderList_.begin(), orderList_.begin() + 1, orderList_.end());
}

// At least 3n + 1 swaps, then on until the pick differs from the item just shown.
void ItemSequencer::shuffleOrderList(int justShown, Random& random) {
  const int n = count_;
  int swaps = 0;
  do {
    ++swaps;
    const int p = random.below(n);
    const int q = random.below(n);
    std::swap(orderList_[p], orderList_[q]);
    // Once past 3n swaps, the loop ends as soon as the pick differs from justShown. With n=1 there
    // is a single swap and no loop.
    if (swaps > 3 * n && orderList_.back() != justShown) break;
  } while (n >= 2);
}

}  // namespace show
