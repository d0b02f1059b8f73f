/*
 * Scans a built model, or rows about to be added to one, for numbers the engines cannot take and
 * returns the first finding as a sentence; an empty string means none was found. Both entry points
 * run the row check first and then test the coefficients, so one message comes back even when
 * several values are out of range.
 */
#include "optimizer/load_checks.h"

#include <charconv>
#include <cmath>

#include "optimizer/num_text.h"

namespace opt {
namespace {

std::string num(double v) { return num_text(v); }

// Negated so that NaN counts as too big: a comparison with NaN is false, so a plain >= test would
// let it pass.
bool too_big(double v) { return !(std::fabs(v) < kInfBound); }

const char* beyond = ", beyond the engines' infinity (1e20)";

std::string row_limits(const model& m) {
  for (int i = 0; i < m.nrows; ++i) {
    const double lo = m.row_lower(i), up = m.row_upper(i);
    if (lo == kInf)
      return "row " + std::to_string(i) + " needs an activity of at least " +
             num(m.rowtype[i] == 'R' ? m.rhs[i] - m.range[i] : m.rhs[i]) + beyond;
    if (up == -kInf)
      return "row " + std::to_string(i) + " needs an activity of at most " + num(m.rhs[i]) + beyond;
  }
  return "";
}

std::string coefficient(const char* what, double v) {
  return std::string(what) + " " + num(v) + beyond;
}

}  // namespace

std::string value_limits(const model& m) {
  if (std::string e = row_limits(m); !e.empty()) return e;
  for (int j = 0; j < m.ncols; ++j) {
    if (too_big(m.obj[j]))
      return "column " + std::to_string(j) + coefficient(" has an objective coefficient", m.obj[j]);
    if (m.lb[j] == kInf || m.ub[j] == -kInf)
      return "column " + std::to_string(j) +
             " has no finite value within its bounds (magnitudes of 1e20 and more are infinite)";
    for (std::int64_t k = m.start[j]; k < m.start[j + 1]; ++k)
      if (too_big(m.val[k]))
        return "column " + std::to_string(j) + coefficient(" has a coefficient", m.val[k]);
  }
  for (double v : m.qobjv)
    if (too_big(v)) return coefficient("a quadratic objective term is", v);
  for (const quad_row& q : m.qrows)
    for (double v : q.val)
      if (too_big(v))
        return "quadratic row " + std::to_string(q.row) + coefficient(" has a term", v);
  return "";
}

std::string added_row_limits(const model& rows, const double val[], std::int64_t nval) {
  // Row numbers in the message count within rows, so the first added row is row 0 whatever the
  // size of the model it joins.
  if (std::string e = row_limits(rows); !e.empty()) return "added " + e;
  for (std::int64_t k = 0; k < nval; ++k)
    if (too_big(val[k])) return coefficient("an added row has a coefficient", val[k]);
  return "";
}

}  // namespace opt
