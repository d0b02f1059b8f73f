// Special ordered sets and indicator rows on a random problem: the
// generator, their violation at a point, their text in the problem file, and
// the same problem with both written out as explicit binary formulations.
#pragma once
#include <string>
#include <vector>

#include "problem.h"
#include "rng.h"

// A bounded mixed-integer problem carrying sets and logical constraints.
problem generate_structured(rng& r);

// Largest violation of a set or an indicator row at x (0 without any): a
// set by the largest member outside the best allowed support, an indicator
// row (its binary rounded to its active value) as an ordinary row.
double structure_violation(const problem& p, const std::vector<double>& x, std::string* where);

// Columns that are binaries of logical constraints.
std::vector<char> condition_columns(const problem& p);
// The problem file's logical constraint k as expression lines, columns by
// file position.
std::string logical_code(const problem& p, int k, const std::vector<int>& pos);
// The sosno and ref suffixes of the explicit sets ("" without sets).
std::string set_suffixes(const problem& p, const std::vector<int>& pos);

// The same problem without sets or logical constraints: a binary column per
// set member (SOS1) or segment (SOS2) and big-M rows exact for the column
// bounds. Its first p.n columns are p's.
problem explicit_form(const problem& p);
