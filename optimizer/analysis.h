// What the infeasibility and unboundedness calls keep between calls; it
// belongs to the loaded problem and its last solve, so loads and optimize
// calls drop it.
#pragma once
#include <memory>

#include "optimizer/iis.h"

class OsiClpSolverInterface;

namespace opt {

struct ray_state;

struct analysis {
  bool iis_found = false;
  iis_set iis;
  std::shared_ptr<ray_state> ray;
};

}  // namespace opt
