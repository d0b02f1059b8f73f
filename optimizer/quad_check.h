// What a quadratic problem is, checked before any engine sees it: whether
// its forms are convex and which rows are cones.
#pragma once
#include <string>
#include <vector>

#include "optimizer/cones.h"
#include "optimizer/quad_forms.h"

namespace opt {

struct quad_rows_info {
  std::vector<row_form> forms;  // the quadratic rows, by row number
  std::vector<cone> cones;      // one per form
  int cone_count = 0;
};

struct quad_verdict {
  bool convex = true;
  std::string why;  // the first form that is not convex
  quad_rows_info rows;
};

// With check off every form is taken as convex; cones are detected anyway.
quad_verdict check_quadratic(const model& m, bool check);

}  // namespace opt
