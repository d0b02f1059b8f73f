// The model in the arrays the COIN-OR engines load.
#pragma once
#include <vector>

#include "CoinFinite.hpp"
#include "CoinPackedMatrix.hpp"
#include "optimizer/model.h"

namespace opt {

struct coin_arrays {
  CoinPackedMatrix matrix;  // column-ordered, loaded and added rows together
  std::vector<double> collb, colub, obj, rowlb, rowub;
};

coin_arrays to_coin(const model& m);

// Row bounds and column bounds with the engines' infinity.
inline double to_coin_bound(double b) {
  if (b == kInf) return COIN_DBL_MAX;
  if (b == -kInf) return -COIN_DBL_MAX;
  return b;
}

}  // namespace opt
