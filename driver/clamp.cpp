#include "driver/clamp.h"

#include <cmath>
#include <vector>

namespace {

struct clamped {
  int col;
  double bound;
};

std::vector<clamped> clamps;

}  // namespace

void clamp_reset() { clamps.clear(); }

void clamp_note(int j, double bound) { clamps.push_back({j, bound}); }

int clamp_hit(const double* x) {
  if (!x) return -1;
  // An integer value within half a unit is on the bound.
  for (const clamped& c : clamps)
    if (std::fabs(x[c.col] - c.bound) < 0.5) return c.col;
  return -1;
}
