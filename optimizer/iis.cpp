// The IIS finder. Clp has none: an elastic solve gives a proof of
// infeasibility whose rows and bounds form a small infeasible candidate, and
// a deletion filter on that candidate alone makes it irreducible.
#include "optimizer/iis.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ClpSimplex.hpp"
#include "CoinPackedMatrix.hpp"
#include "optimizer/lp_engine.h"

namespace opt {
namespace {

const double kBig = COIN_DBL_MAX;
// Multipliers below this do not take part in the proof.
constexpr double kMultTol = 1e-9;
// An elastic optimum at or below this is a feasible problem.
constexpr double kViolTol = 1e-7;

enum class side { lower, upper, both };

struct member {
  bool row;
  int index;
  side s;
  bool removed = false;
};

// The rows and bounds of m with a zero objective: only feasibility counts.
void load_feasibility(const model& m, ClpSimplex& s) {
  load_clp(m, s);
  s.setOptimizationDirection(1);
  for (int j = 0; j < s.numberColumns(); ++j) s.setObjectiveCoefficient(j, 0);
  s.setLogLevel(0);
}

// 0 feasible, 1 infeasible, -1 undecided. The dual simplex starts from the
// basis s holds; with a zero objective every basis is dual feasible, so a
// relaxed or restored bound costs only the pivots it needs. Its verdict
// "infeasible" is not trusted: with free columns it gave false ones, which
// would drop needed members, so the primal simplex confirms it.
int feasibility(ClpSimplex& s) {
  s.dual();
  int st = s.status();
  if (st != 0) {
    s.primal();
    st = s.status();
  }
  return st == 0 ? 0 : st == 1 ? 1 : -1;
}

// Bounds of a member's row or column as they are in s.
void get_bounds(const ClpSimplex& s, const member& k, int at, double& lo, double& up) {
  lo = k.row ? s.rowLower()[at] : s.columnLower()[at];
  up = k.row ? s.rowUpper()[at] : s.columnUpper()[at];
}

// A nonbasic status at a bound that is gone would start the next solve from
// an infinite value.
ClpSimplex::Status kept_status(ClpSimplex::Status st, double lo, double up) {
  if (st == ClpSimplex::basic || st == ClpSimplex::superBasic) return st;
  if (st == ClpSimplex::atUpperBound && up < kBig) return st;
  if (st == ClpSimplex::atLowerBound && lo > -kBig) return st;
  if (st == ClpSimplex::isFixed && lo == up) return st;
  if (st == ClpSimplex::isFree && lo <= -kBig && up >= kBig) return st;
  if (lo > -kBig) return ClpSimplex::atLowerBound;
  if (up < kBig) return ClpSimplex::atUpperBound;
  return ClpSimplex::isFree;
}

void set_bounds(ClpSimplex& s, const member& k, int at, double lo, double up) {
  if (k.row) {
    s.setRowLower(at, lo);
    s.setRowUpper(at, up);
    if (s.statusArray()) s.setRowStatus(at, kept_status(s.getRowStatus(at), lo, up));
  } else {
    s.setColumnLower(at, lo);
    s.setColumnUpper(at, up);
    if (s.statusArray()) {
      ClpSimplex::Status st = kept_status(s.getColumnStatus(at), lo, up);
      s.setColumnStatus(at, st);
      double& x = s.primalColumnSolution()[at];
      if (st == ClpSimplex::atLowerBound)
        x = lo;
      else if (st == ClpSimplex::atUpperBound)
        x = up;
      else if (st == ClpSimplex::isFree && std::fabs(x) >= kBig)
        x = 0;
    }
  }
}

// The bounds with the member's side made infinite.
void relaxed(side sd, double& lo, double& up) {
  if (sd != side::upper) lo = -kBig;
  if (sd != side::lower) up = kBig;
}

struct elastic_solution {
  double violation = 0;
  std::vector<double> row_dual, col_dj, row_act, x;
  // The final basis and values of every column, elastic ones included.
  std::vector<ClpSimplex::Status> col_status, row_status;
  std::vector<double> all_x;
};

// Minimizes the total violation of s's rows, its column bounds held.
bool solve_elastic(const ClpSimplex& s, elastic_solution& r) {
  ClpSimplex e(s);
  e.setLogLevel(0);
  const int m = e.numberRows(), n = e.numberColumns();
  std::vector<CoinBigIndex> starts{0};
  std::vector<int> rows;
  std::vector<double> vals;
  for (int i = 0; i < m; ++i) {
    if (e.rowLower()[i] > -kBig)
      rows.push_back(i), vals.push_back(1),
          starts.push_back(static_cast<CoinBigIndex>(rows.size()));
    if (e.rowUpper()[i] < kBig)
      rows.push_back(i), vals.push_back(-1),
          starts.push_back(static_cast<CoinBigIndex>(rows.size()));
  }
  const int added = static_cast<int>(starts.size()) - 1;
  std::vector<double> lo(added, 0), up(added, kBig), cost(added, 1);
  if (added > 0)
    e.addColumns(added, lo.data(), up.data(), cost.data(), starts.data(), rows.data(), vals.data());
  e.dual();
  if (e.status() != 0) e.primal();
  if (e.status() != 0) return false;
  r.violation = e.objectiveValue();
  r.row_dual.assign(e.dualRowSolution(), e.dualRowSolution() + m);
  r.row_act.assign(e.primalRowSolution(), e.primalRowSolution() + m);
  r.col_dj.assign(e.dualColumnSolution(), e.dualColumnSolution() + n);
  r.x.assign(e.primalColumnSolution(), e.primalColumnSolution() + n);
  r.all_x.assign(e.primalColumnSolution(), e.primalColumnSolution() + e.numberColumns());
  for (int j = 0; j < e.numberColumns(); ++j) r.col_status.push_back(e.getColumnStatus(j));
  for (int i = 0; i < m; ++i) r.row_status.push_back(e.getRowStatus(i));
  return true;
}

// The side a multiplier acts on: the finite one, or the nearer one.
side binding_side(double lo, double up, double value) {
  if (lo == up) return side::both;
  if (lo <= -kBig) return side::upper;
  if (up >= kBig) return side::lower;
  return std::fabs(value - lo) <= std::fabs(value - up) ? side::lower : side::upper;
}

// Every row and bound of s the elastic proof uses.
std::vector<member> proof_members(const ClpSimplex& s, const elastic_solution& e) {
  std::vector<member> out;
  for (int i = 0; i < s.numberRows(); ++i) {
    double lo = s.rowLower()[i], up = s.rowUpper()[i];
    if (std::fabs(e.row_dual[i]) > kMultTol && (lo > -kBig || up < kBig))
      out.push_back({true, i, binding_side(lo, up, e.row_act[i])});
  }
  for (int j = 0; j < s.numberColumns(); ++j) {
    double lo = s.columnLower()[j], up = s.columnUpper()[j];
    if (std::fabs(e.col_dj[j]) > kMultTol && (lo > -kBig || up < kBig))
      out.push_back({false, j, binding_side(lo, up, e.x[j])});
  }
  return out;
}

// Every finite row side and bound: the candidate when the proof's own
// members do not hold up.
std::vector<member> all_members(const ClpSimplex& s) {
  std::vector<member> out;
  auto add = [&](bool row, int i, double lo, double up) {
    if (lo == up) {
      out.push_back({row, i, side::both});
      return;
    }
    if (lo > -kBig) out.push_back({row, i, side::lower});
    if (up < kBig) out.push_back({row, i, side::upper});
  };
  for (int i = 0; i < s.numberRows(); ++i) add(true, i, s.rowLower()[i], s.rowUpper()[i]);
  for (int j = 0; j < s.numberColumns(); ++j) add(false, j, s.columnLower()[j], s.columnUpper()[j]);
  return out;
}

// The candidate's rows and the columns they touch, with only the
// candidate's sides finite. Positions in the subproblem go to at[].
struct subproblem {
  std::vector<int> rows, cols;
  std::vector<int> at;  // per member
  ClpSimplex lp;
};

void build_sub(const ClpSimplex& full, const CoinPackedMatrix& by_row,
               const std::vector<member>& cand, subproblem& sub) {
  std::vector<int> row_pos(full.numberRows(), -1), col_pos(full.numberColumns(), -1);
  for (const member& k : cand)
    if (k.row && row_pos[k.index] < 0) {
      row_pos[k.index] = static_cast<int>(sub.rows.size());
      sub.rows.push_back(k.index);
    }
  auto use_col = [&](int j) {
    if (col_pos[j] < 0) {
      col_pos[j] = static_cast<int>(sub.cols.size());
      sub.cols.push_back(j);
    }
  };
  for (int i : sub.rows) {
    const CoinBigIndex b = by_row.getVectorStarts()[i];
    for (int t = 0; t < by_row.getVectorLengths()[i]; ++t) use_col(by_row.getIndices()[b + t]);
  }
  for (const member& k : cand)
    if (!k.row) use_col(k.index);
  sub.lp = ClpSimplex(&full, static_cast<int>(sub.rows.size()), sub.rows.data(),
                      static_cast<int>(sub.cols.size()), sub.cols.data());
  sub.lp.setLogLevel(0);
  for (std::size_t i = 0; i < sub.rows.size(); ++i)
    sub.lp.setRowBounds(static_cast<int>(i), -kBig, kBig);
  for (std::size_t j = 0; j < sub.cols.size(); ++j)
    sub.lp.setColumnBounds(static_cast<int>(j), -kBig, kBig);
  sub.at.clear();
  for (const member& k : cand) {
    int at = k.row ? row_pos[k.index] : col_pos[k.index];
    sub.at.push_back(at);
    double flo = k.row ? full.rowLower()[k.index] : full.columnLower()[k.index];
    double fup = k.row ? full.rowUpper()[k.index] : full.columnUpper()[k.index];
    double lo, up;
    get_bounds(sub.lp, k, at, lo, up);
    if (k.s != side::upper) lo = flo;
    if (k.s != side::lower) up = fup;
    set_bounds(sub.lp, k, at, lo, up);
  }
}

// Drops every member whose removal leaves the subproblem infeasible. A
// large candidate goes in blocks: a block whose removal keeps the rest
// infeasible goes at once, otherwise its halves are tried. A member kept
// was needed by a superset of what remains, so it is needed by the rest.
void filter_block(subproblem& sub, std::vector<member>& cand, std::size_t first, std::size_t last) {
  struct saved {
    std::size_t t;
    double lo, up;
  };
  std::vector<saved> undo;
  for (std::size_t t = first; t < last; ++t) {
    member& k = cand[t];
    double lo, up;
    get_bounds(sub.lp, k, sub.at[t], lo, up);
    undo.push_back({t, lo, up});
    relaxed(k.s, lo, up);
    set_bounds(sub.lp, k, sub.at[t], lo, up);
  }
  if (feasibility(sub.lp) == 1) {
    for (std::size_t t = first; t < last; ++t) cand[t].removed = true;
    return;
  }
  for (auto it = undo.rbegin(); it != undo.rend(); ++it)
    set_bounds(sub.lp, cand[it->t], sub.at[it->t], it->lo, it->up);
  if (last - first == 1) return;
  const std::size_t mid = first + (last - first) / 2;
  filter_block(sub, cand, first, mid);
  filter_block(sub, cand, mid, last);
}

void deletion_filter(subproblem& sub, std::vector<member>& cand, std::size_t block) {
  // Blocks pay only when most of the candidate is not needed.
  const std::size_t step = block > 1 && cand.size() > 4 * block ? block : 1;
  for (std::size_t t = 0; t < cand.size(); t += step)
    filter_block(sub, cand, t, std::min(cand.size(), t + step));
}

char letter(const member& k) {
  if (k.row) return k.s == side::both ? 'E' : k.s == side::lower ? 'G' : 'L';
  return k.s == side::both ? 'F' : k.s == side::lower ? 'L' : 'U';
}

// Which members, relaxed alone, leave the whole problem feasible. One
// elastic problem answers all: every row side is elastic, and so are the
// members' bounds (as rows of their own); relaxing a member makes its
// elastic columns free of cost, and the primal simplex, warm from the last
// optimum, says whether the violation can then vanish. warm, when given,
// is the whole problem's first elastic optimum, whose columns this problem
// extends (the member bounds' rows and their columns come last).
std::vector<bool> isolation(const ClpSimplex& full, const std::vector<member>& iis,
                            const elastic_solution* warm) {
  ClpSimplex e(full);
  e.setLogLevel(0);
  const int n = e.numberColumns();
  // Member bounds become rows x_j - e >= lo or x_j + e <= up.
  std::vector<int> bound_row(iis.size(), -1);
  for (std::size_t t = 0; t < iis.size(); ++t) {
    const member& k = iis[t];
    if (k.row) continue;
    double lo = e.columnLower()[k.index], up = e.columnUpper()[k.index];
    double rlo = k.s == side::upper ? -kBig : lo, rup = k.s == side::lower ? kBig : up;
    double nlo = lo, nup = up;
    relaxed(k.s, nlo, nup);
    e.setColumnBounds(k.index, nlo, nup);
    CoinBigIndex starts[2] = {0, 1};
    int col = k.index;
    double one = 1;
    e.addRows(1, &rlo, &rup, starts, &col, &one);
    bound_row[t] = e.numberRows() - 1;
  }
  const int m = e.numberRows();
  std::vector<CoinBigIndex> starts{0};
  std::vector<int> rows;
  std::vector<double> vals;
  std::vector<int> lower_col(m, -1), upper_col(m, -1);
  for (int i = 0; i < m; ++i) {
    if (e.rowLower()[i] > -kBig) {
      lower_col[i] = n + static_cast<int>(rows.size());
      rows.push_back(i), vals.push_back(1),
          starts.push_back(static_cast<CoinBigIndex>(rows.size()));
    }
    if (e.rowUpper()[i] < kBig) {
      upper_col[i] = n + static_cast<int>(rows.size());
      rows.push_back(i), vals.push_back(-1),
          starts.push_back(static_cast<CoinBigIndex>(rows.size()));
    }
  }
  const int added = static_cast<int>(rows.size());
  std::vector<double> lo(added, 0), up(added, kBig), cost(added, 1);
  if (added > 0)
    e.addColumns(added, lo.data(), up.data(), cost.data(), starts.data(), rows.data(), vals.data());
  bool started = false;
  int old_elastic = 0;
  for (int r : rows) old_elastic += r < full.numberRows();
  if (warm && static_cast<int>(warm->col_status.size()) == n + old_elastic &&
      static_cast<int>(warm->row_status.size()) == full.numberRows()) {
    // The first elastic columns are those of the whole problem's elastic
    // problem, in the same order: start from its optimum. A column whose
    // bound became a row stays where it was, super-basic if need be.
    e.createStatus();
    double* x = e.primalColumnSolution();
    const int old_cols = static_cast<int>(warm->col_status.size());
    for (int j = 0; j < old_cols; ++j) {
      ClpSimplex::Status st = warm->col_status[j];
      double lo = e.columnLower()[j], up = e.columnUpper()[j];
      if ((st == ClpSimplex::atLowerBound && lo <= -kBig) ||
          (st == ClpSimplex::atUpperBound && up >= kBig) || st == ClpSimplex::isFixed)
        st = ClpSimplex::superBasic;
      e.setColumnStatus(j, st);
      x[j] = warm->all_x[j];
    }
    for (int j = old_cols; j < e.numberColumns(); ++j)
      e.setColumnStatus(j, ClpSimplex::atLowerBound), x[j] = 0;
    for (int i = 0; i < full.numberRows(); ++i) e.setRowStatus(i, warm->row_status[i]);
    for (int i = full.numberRows(); i < e.numberRows(); ++i) e.setRowStatus(i, ClpSimplex::basic);
    started = true;
  }
  std::vector<bool> out(iis.size(), false), decided(iis.size(), false);
  auto freed_of = [&](std::size_t t) {
    const member& k = iis[t];
    const int i = k.row ? k.index : bound_row[t];
    std::vector<int> freed;
    if (k.s != side::upper && lower_col[i] >= 0) freed.push_back(lower_col[i]);
    if (k.s != side::lower && upper_col[i] >= 0) freed.push_back(upper_col[i]);
    return freed;
  };
  // An optimum with violation left whose duals stay feasible once a
  // member's columns cost nothing proves that member not isolated: its
  // columns' reduced costs are at least their cost.
  auto rule_out = [&] {
    const double* dj = e.dualColumnSolution();
    for (std::size_t t = 0; t < iis.size(); ++t) {
      if (decided[t]) continue;
      bool unused = true;
      for (int c : freed_of(t)) unused = unused && dj[c] >= 1 - kMultTol;
      if (unused) decided[t] = true;
    }
  };
  if (started)
    e.primal();
  else
    e.dual();
  if (e.status() != 0) e.primal();
  if (e.status() != 0) return out;
  rule_out();
  for (std::size_t t = 0; t < iis.size(); ++t) {
    if (decided[t]) continue;
    decided[t] = true;
    const std::vector<int> freed = freed_of(t);
    for (int c : freed) e.setObjectiveCoefficient(c, 0);
    e.primal();
    out[t] = e.status() == 0 && e.objectiveValue() <= kViolTol;
    if (e.status() == 0 && !out[t]) rule_out();
    for (int c : freed) e.setObjectiveCoefficient(c, 1);
  }
  return out;
}

}  // namespace

bool find_iis(const model& m, iis_set& out, const iis_options& how) {
  out = iis_set{};
  ClpSimplex full;
  load_feasibility(m, full);
  std::vector<member> cand;
  // A column whose bounds cross is a conflict by itself.
  for (int j = 0; j < full.numberColumns() && cand.empty(); ++j)
    if (full.columnLower()[j] > full.columnUpper()[j]) cand.push_back({false, j, side::both});
  const CoinPackedMatrix* by_col = full.matrix();
  CoinPackedMatrix by_row;
  by_row.reverseOrderedCopyOf(*by_col);

  subproblem sub;
  elastic_solution first;
  bool have_first = false;
  if (cand.empty()) {
    elastic_solution& e = first;
    if (how.whole_candidate || !solve_elastic(full, e)) {
      if (feasibility(full) != 1) return false;
      cand = all_members(full);
    } else {
      if (e.violation <= kViolTol) return false;
      cand = proof_members(full, e);
      have_first = true;
    }
    build_sub(full, by_row, cand, sub);
    if (feasibility(sub.lp) != 1) {
      // Multipliers cut off too small: start from everything.
      if (feasibility(full) != 1) return false;
      cand = all_members(full);
      sub = subproblem{};
      build_sub(full, by_row, cand, sub);
    }
    deletion_filter(sub, cand, how.block);
  } else {
    build_sub(full, by_row, cand, sub);
  }

  // Both sides of one row left (only from the whole candidate) act as one.
  std::map<std::pair<bool, int>, std::size_t> seen;
  std::vector<member> iis;
  std::vector<int> sub_at;
  for (std::size_t t = 0; t < cand.size(); ++t) {
    if (cand[t].removed) continue;
    auto key = std::make_pair(cand[t].row, cand[t].index);
    if (auto it = seen.find(key); it != seen.end()) {
      iis[it->second].s = side::both;
      continue;
    }
    seen[key] = iis.size();
    iis.push_back(cand[t]);
    sub_at.push_back(sub.at[t]);
  }

  // The proof's weights on the members, from the IIS alone.
  elastic_solution proof;
  bool have_proof = solve_elastic(sub.lp, proof);

  const std::vector<bool> isolated = isolation(full, iis, have_first ? &first : nullptr);
  for (std::size_t t = 0; t < iis.size(); ++t) {
    const member& k = iis[t];
    iis_member r;
    r.index = k.index;
    r.letter = letter(k);
    r.isolated = isolated[t];
    if (have_proof) r.multiplier = k.row ? proof.row_dual[sub_at[t]] : proof.col_dj[sub_at[t]];
    (k.row ? out.rows : out.cols).push_back(r);
  }
  auto by_index = [](const iis_member& a, const iis_member& b) { return a.index < b.index; };
  std::sort(out.rows.begin(), out.rows.end(), by_index);
  std::sort(out.cols.begin(), out.cols.end(), by_index);
  return true;
}

}  // namespace opt
