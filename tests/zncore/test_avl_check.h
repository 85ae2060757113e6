// Helpers for the tree and map tests: a structural check of an AVL tree and
// a printed shape.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "zncore/zncore.h"

namespace avltest {

struct Walk {
  int32_t count = 0;
  std::string error;
  std::vector<znAvlTreeItem *> order;
};

inline int height(znAvlTreeItem *p, Walk &w, int depth) {
  if (!p) return 0;
  if (depth > 64) {
    w.error = "cycle or too deep";
    return 0;
  }
  int hl = height(p->link[0], w, depth + 1);
  w.order.push_back(p);
  w.count++;
  int hr = height(p->link[1], w, depth + 1);
  if (p->balance != hr - hl && w.error.empty())
    w.error = "balance " + std::to_string(p->balance) + " but heights " + std::to_string(hl) + "/" +
              std::to_string(hr);
  if ((hr - hl > 1 || hl - hr > 1) && w.error.empty()) w.error = "unbalanced";
  return 1 + (hl > hr ? hl : hr);
}

// Balances equal the height differences and lie in -1..1, the height stays
// within the AVL bound, count matches and the in-order walk is non-decreasing.
inline testing::AssertionResult valid(znAvlTree *t) {
  Walk w;
  int h = height(t->root, w, 0);
  if (!w.error.empty()) return testing::AssertionFailure() << w.error;
  if (w.count != t->count)
    return testing::AssertionFailure() << "count " << t->count << " but " << w.count << " items";
  if (h > 1.4405 * std::log2(w.count + 2.0) - 0.3277 + 1e-9)
    return testing::AssertionFailure() << "height " << h << " for " << w.count << " items";
  for (size_t i = 1; i < w.order.size(); i++)
    if (t->cmpf(w.order[i - 1]->data, w.order[i]->data) > 0)
      return testing::AssertionFailure() << "out of order at " << i;
  return testing::AssertionSuccess();
}

inline std::vector<znAvlTreeItem *> inorder(znAvlTree *t) {
  Walk w;
  height(t->root, w, 0);
  return w.order;
}

// "k(left,right)", "-" for a missing child, a leaf as "k".
template <class Label>
std::string shape(znAvlTreeItem *p, Label label) {
  if (!p) return "-";
  std::string s = label(p);
  if (p->link[0] || p->link[1]) s += "(" + shape(p->link[0], label) + "," + shape(p->link[1], label) + ")";
  return s;
}

}  // namespace avltest
