// Indicator rows written out as ordinary rows and sets, so that the
// mixed-integer engine enforces them, and the check of a point against them.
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
  // For each added column: the indicator column it complements, or -1 for a
  // slack; and for a slack, the row it relaxes.
  std::vector<int> complement_of, slack_row;
  int bigm_sides = 0, set_sides = 0;  // how the active sides were written
};

// Each side of an indicator row becomes a big-M row when the column bounds
// give the row's activity a finite bound with a moderate M (so that the
// engine's integer tolerance cannot open the row noticeably), otherwise a
// slack column s >= 0 in a SOS1 with the column that is nonzero exactly when
// the row must hold (the indicator, or its complement 1 - b). Returns false
// with the reason when some indicator row cannot be enforced.
bool build_indicator_form(const model& in, indicator_form& out, std::string& why);

// The first indicator row that x (of the original columns) violates by more
// than feastol * max(1, |bound|) while its column is at its active value, or
// -1.
int violated_indicator(const model& m, const double* x, double feastol);

}  // namespace opt
