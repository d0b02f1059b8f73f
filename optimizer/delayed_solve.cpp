#include "optimizer/delayed_solve.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "optimizer/engine_log.h"

namespace opt {

namespace {

// The rows of the first search's model that stay out of it: delayed rows
// that restrict something and are neither indicator nor quadratic rows.
std::vector<int> held_back(const model& m) {
  std::vector<char> special(m.nrows, 0);
  for (int i : m.ind_row) special[i] = 1;
  for (const quad_row& q : m.qrows) special[q.row] = 1;
  std::vector<int> rows;
  for (int i : m.delayed_rows)
    if (!special[i] && m.rowtype[i] != 'N') rows.push_back(i);
  return rows;
}

// The held-back rows that x breaks by more than feastol * max(1, |bound|),
// judged with the rows' own types.
std::vector<int> broken(const model& m, const std::vector<char>& types, const std::vector<int>& out,
                        const std::vector<double>& x, double feastol) {
  model full = m;
  full.rowtype = types;
  std::vector<double> act = full.activities(x.data());
  std::vector<int> rows;
  for (int i : out) {
    double lo = full.row_lower(i), up = full.row_upper(i);
    if ((lo > -kInf && lo - act[i] > feastol * std::fmax(1.0, std::fabs(lo))) ||
        (up < kInf && act[i] - up > feastol * std::fmax(1.0, std::fabs(up))))
      rows.push_back(i);
  }
  return rows;
}

std::vector<double> slacks(const model& m, const std::vector<double>& x) {
  std::vector<double> act = m.activities(x.data());
  std::vector<double> s(m.nrows);
  for (int i = 0; i < m.nrows; ++i) s[i] = m.rhs[i] - act[i];
  return s;
}

}  // namespace

int solve_with_delayed_rows(XPRSprob p, const char* flags, solve_call solve) {
  model& m = p->m;
  std::vector<int> out = held_back(m);
  if (out.empty()) return solve(p, flags);
  const std::vector<char> types = m.rowtype;
  const int maxtime = p->ctl.i(8020);
  const double start = now_seconds();
  for (int i : out) m.rowtype[i] = 'N';  // free: the search drops it
  int iters = 0, barrier = 0, nodes = 0, rc = 0;
  for (;;) {
    rc = solve(p, flags);
    results& r = p->res;
    iters += r.simplex_iters;
    barrier += r.barrier_iters;
    nodes += r.nodes;
    if (rc) break;
    if (r.mipstatus == 7 && !out.empty()) {
      // Unbounded without the held-back rows says nothing with them.
      for (int i : out) m.rowtype[i] = types[i];
      out.clear();
      say(p, 1, "Delayed rows: the search without them is unbounded; all are added.");
    } else {
      if (!r.have_mipsol) break;
      std::vector<int> add = broken(m, types, out, r.mipx, p->ctl.d(7003));
      if (add.empty()) break;
      bool finished = r.mipstatus == 6;
      if (!finished) {
        // A stopped search's solution breaks a delayed row: no solution.
        say(p, 3,
            "The search stopped at a solution that breaks a delayed row; it is not reported.");
        r.have_mipsol = false;
        r.mipx.clear();
        r.mipslack.clear();
        r.mipstatus = 3;
        break;
      }
      for (int i : add) m.rowtype[i] = types[i];
      out.erase(std::remove_if(out.begin(), out.end(), [&](int i) { return m.rowtype[i] != 'N'; }),
                out.end());
      say(p, 1,
          "Delayed rows: " + std::to_string(add.size()) +
              " broken by the solution are added; the search runs again.");
    }
    if (maxtime > 0) {
      int left = maxtime - static_cast<int>(now_seconds() - start);
      if (left <= 0) {
        // No time for another search: the last one's verdict stands only
        // where it holds every row.
        results& last = p->res;
        last.have_mipsol = false;
        last.mipx.clear();
        last.mipslack.clear();
        last.mipstatus = 3;
        break;
      }
      p->ctl.set_int(8020, left);
    }
  }
  p->ctl.set_int(8020, maxtime);
  m.rowtype = types;
  results& r = p->res;
  r.simplex_iters = iters;
  r.barrier_iters = barrier;
  r.nodes = nodes;
  if (r.have_mipsol) r.mipslack = slacks(m, r.mipx);
  if (r.have_lpsol && r.x.size() == static_cast<std::size_t>(m.ncols)) r.slack = slacks(m, r.x);
  return rc;
}

}  // namespace opt
