// Indicator rows written out as ordinary rows and sets, so that the
// mixed-integer engine enforces them, and the check of a point against them.
// Set members that can be negative, or cannot be 0, are written out too.
#pragma once
#include <string>
#include <vector>

#include "optimizer/model.h"

namespace opt {

// The engine's model and how it relates to the original one: the original
// columns come first and keep their numbers, so do the original rows; added
// columns (slacks, complements) and rows (lower sides of two-sided indicator
// rows, complement links) follow.
struct indicator_form {
  model m;
  int ncols = 0, nrows = 0;  // of the original model
  // For each added row, the original row it is a side of, or -1.
  std::vector<int> side_of;
  // For each added column: the indicator column it complements, or -1; for a
  // slack, the row it relaxes, or -1; for a magnitude, the set member whose
  // absolute value it bounds, or -1.
  std::vector<int> complement_of, slack_row, magnitude_of;
  int bigm_sides = 0, set_sides = 0;  // how the active sides were written
};

// Each side of an indicator row becomes a big-M row when the column bounds
// give the row's activity a finite bound with a moderate M (so that the
// engine's integer tolerance cannot open the row noticeably), otherwise a
// slack column s >= 0 in a SOS1 with the column that is nonzero exactly when
// the row must hold (the indicator, or its complement 1 - b). Returns false
// with the reason when some indicator row cannot be enforced.
//
// Cbc's sets take continuous members with a lower bound of 0 only (its
// branching sets upper bounds to 0, and it aborts once a member's lower
// bound is above 0, as branching on an integer member makes it): any other
// member x is replaced in its set by a continuous magnitude a in
// [0, max |x|] with -a <= x <= a, which is 0 exactly when x is.
bool build_indicator_form(const model& in, indicator_form& out, std::string& why);

// Whether the model needs the written-out form: indicator rows, or a set
// member that is integer or whose lower bound is not 0.
bool needs_written_form(const model& m);

// The first indicator row that x (of the original columns) violates by more
// than feastol * max(1, |bound|) while its column is at its active value, or
// -1.
int violated_indicator(const model& m, const double* x, double feastol);

}  // namespace opt
