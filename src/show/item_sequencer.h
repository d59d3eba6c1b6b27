#pragma once

#include <vector>

#include "core/random.h"

namespace show {

// Chooses which item comes next: sequential, random (every item once per pass, never the
// same twice across passes) or shuffle (one permutation per run, repeated), with the
// opening-item rule and the backward step of the presentation controls.
class ItemSequencer {
 public:
  enum Order { Sequential = 0, RandomOrder = 1, Shuffle = 2 };

  // An order outside 0..2 is taken as sequential: leaving the index unchanged could loop
  // forever with an opening item.
  ItemSequencer(int itemCount, int displayOrder, bool introItem);

  // ChooseNextCounter. Returns true when only one item is left to show, so the caller must
  // empty the in-memory effect list.
  bool ChooseNextCounter(Random& random);

  int nextIndex = -1;
  int prevIndex = -1;
  bool goBack = false;

 private:
  void step(int justShown, Random& random);
  void shuffleOrderList(int justShown, Random& random);

  int count_;
  Order order_;
  bool introItem_;
  std::vector<int> orderList_;
};

}  // namespace show
