/*
 * Handles problems with special ordered sets and logical constraints: it generates them at random,
 * measures how far a point breaks them, encodes them for the problem file, and rewrites them as a
 * plain mixed-integer problem. The measuring and the rewriting share one notion of a support, the
 * members of a set that may be nonzero together. The rewriting relies on finite column bounds,
 * which the generator provides. Where code is written for the file, pos turns a problem column
 * into its file position, the opposite direction of nl_file::order.
 */
#include "structure.h"

#include <algorithm>
#include <cmath>

#include "numtext.h"

namespace {

double act(const std::vector<double>& a, const std::vector<double>& x) {
  long double s = 0;
  for (std::size_t j = 0; j < a.size(); ++j) s += (long double)a[j] * x[j];
  return double(s);
}

// The activity's range over the column bounds (all finite here).
void act_range(const problem& p, const std::vector<double>& a, double& lo, double& up) {
  lo = up = 0;
  for (int j = 0; j < p.n; ++j) {
    if (a[j] == 0) continue;
    // A negative coefficient swaps the ends: -2 on a column in 0..3 gives products -6 and 0, so lo
    // takes -6 and up takes 0.
    double u = a[j] * p.up[j], l = a[j] * p.lo[j];
    lo += std::min(u, l);
    up += std::max(u, l);
  }
}

// Set supports: SOS1 one member, SOS2 two neighbours (member k and k + 1).
int support_count(const sos_set& s) {
  return s.type == 1 ? int(s.cols.size()) : int(s.cols.size()) - 1;
}
// For an SOS2 set of four members there are three choices, and choice 1 admits members 1 and 2.
bool in_support(const sos_set& s, int choice, int k) {
  return s.type == 1 ? k == choice : k == choice || k == choice + 1;
}

}  // namespace

// Columns below plain are general ones and the rest are binaries; sets use only the former,
// logical conditions only the latter. Each draw advances r, so adding or moving one changes
// everything generated after it for a given seed.
problem generate_structured(rng& r) {
  problem p;
  p.cls = problem_class::structured;
  const int plain = r.range(3, 7), bins = r.range(0, 2);
  p.n = plain + bins;
  const int n = p.n;
  p.integer.assign(n, 0);
  p.lo.assign(n, 0);
  p.up.assign(n, 0);
  for (int j = 0; j < plain; ++j) {
    if (r.chance(0.3)) {
      p.integer[j] = 1;
      p.lo[j] = r.chance(0.7) ? 0 : -r.range(1, 2);
      p.up[j] = p.lo[j] + r.range(1, 4);
      continue;
    }
    int t = r.below(10);
    p.lo[j] = t < 6 ? 0 : t < 8 ? -r.range(1, 4) : r.range(1, 2);
    p.up[j] = p.lo[j] + r.range(1, 8);
    // A column this wide makes an exact big-M too large for the optimizer,
    // which writes such indicator rows as slacks in sets instead.
    if (p.lo[j] <= 0 && r.chance(0.12)) p.up[j] = std::ldexp(1.0, 21);
  }
  for (int j = plain; j < n; ++j) p.integer[j] = 1, p.lo[j] = 0, p.up[j] = 1;

  // Disjoint sets over the plain columns, members in reference order.
  std::vector<int> free_cols(plain);
  for (int j = 0; j < plain; ++j) free_cols[j] = j;
  // A hand-written shuffle, because the draws std::shuffle makes differ between standard libraries
  // and a seed would no longer name one problem.
  for (int k = plain - 1; k > 0; --k) std::swap(free_cols[k], free_cols[r.below(k + 1)]);
  int nsets = r.below(3);
  if (bins == 0 && nsets == 0) nsets = 1;
  for (int s = 0; s < nsets; ++s) {
    int type = r.chance(0.5) ? 1 : 2;
    int size = type == 1 ? r.range(2, 4) : r.range(3, 5);
    // Sets take their columns off the shared list and so stay disjoint. When too few are left the
    // loop ends, for example with 3 plain columns and a set of size 4, so there can be fewer sets
    // than drawn.
    if (int(free_cols.size()) < size) break;
    sos_set set{type, {}, {}};
    double w = r.range(-3, 3);
    for (int k = 0; k < size; ++k) {
      set.cols.push_back(free_cols.back());
      free_cols.pop_back();
      set.ref.push_back(w);
      // The step is at least 0.5, so reference values strictly increase and the member order is
      // unambiguous.
      w += r.range(1, 3) * (r.chance(0.3) ? 0.5 : 1.0);
    }
    p.sets.push_back(set);
  }

  // A planted point: binaries and members chosen first, sets respected.
  std::vector<double> x0(n);
  for (int j = 0; j < n; ++j) {
    // The cap keeps the point near the lower bound on the very wide columns. Continuous values
    // fall on quarters of the range: 0..6 with a draw of 3 gives 4.5.
    double lo = p.lo[j], up = std::min(p.up[j], p.lo[j] + 8);
    x0[j] = p.integer[j] ? double(r.range(int(lo), int(up))) : lo + (up - lo) * r.range(0, 4) / 4;
  }
  bool planted = r.chance(0.85);
  for (const sos_set& s : p.sets) {
    int choice = r.below(support_count(s));
    for (int k = 0; k < int(s.cols.size()); ++k)
      if (!in_support(s, choice, k)) {
        int j = s.cols[k];
        if (p.lo[j] > 0) planted = false;
        x0[j] = 0;
      }
  }

  auto random_row = [&](char sense) {
    lin_row row{sense, std::vector<double>(n, 0), 0};
    for (int j = 0; j < plain; ++j)
      if (r.chance(0.5)) row.a[j] = r.range(1, 9) * (r.chance(0.5) ? 1 : -1);
    // A row with no terms would have no expression to write, so one coefficient is forced.
    // Binaries get none here; ordinary rows add theirs later.
    if (std::all_of(row.a.begin(), row.a.end(), [](double v) { return v == 0; }))
      row.a[r.below(plain)] = r.range(1, 5);
    return row;
  };
  auto pick_sense = [&] { return "LLGGE"[r.below(5)]; };
  // rhs through the planted point: held (with slack) when the row must hold
  // there, otherwise often broken, so that the binary's value matters.
  auto place = [&](lin_row& row, bool must_hold) {
    double a = act(row.a, x0), slack = r.chance(0.4) ? 0 : r.range(1, 6);
    if (!planted && r.chance(0.5)) {
      row.rhs = r.range(-15, 15);
      return;
    }
    // A negative slack breaks the row at x0. With activity 7, an 'L' row with slack 3 gets rhs 10
    // and holds, while slack -2 gives rhs 5 and fails; a 'G' row with slack -2 gets 9 and fails
    // too.
    if (!must_hold) slack = -double(r.range(1, 6));
    if (row.sense == 'E') {
      row.rhs = must_hold ? a : a + slack;
      return;
    }
    row.rhs = row.sense == 'L' ? a + slack : a - slack;
  };

  int nlog = bins == 0 ? 0 : r.range(1, 3);
  for (int k = 0; k < nlog; ++k) {
    logical l{plain + r.below(bins), r.below(2), {}, {}};
    int on = r.range(1, 2), off = r.chance(0.4) ? r.range(1, 2) : 0;
    // The group selected by the binary's value in x0 is placed to hold there, and the other group
    // is placed to fail.
    bool active = x0[l.bin] == l.when;
    for (int t = 0; t < on; ++t) {
      l.on.push_back(random_row(pick_sense()));
      place(l.on.back(), active);
    }
    for (int t = 0; t < off; ++t) {
      l.off.push_back(random_row(pick_sense()));
      place(l.off.back(), !active);
    }
    p.logic.push_back(l);
  }

  // Ordinary rows through the planted point.
  p.m = r.range(0, 3);
  p.a.assign(p.m, std::vector<double>(n, 0));
  p.q.assign(p.m, {});
  p.rlo.assign(p.m, -kInf);
  p.rup.assign(p.m, kInf);
  for (int i = 0; i < p.m; ++i) {
    lin_row row = random_row(pick_sense());
    for (int j = plain; j < n; ++j)
      if (r.chance(0.3)) row.a[j] = r.range(-4, 4);
    p.a[i] = row.a;
    double a = act(row.a, x0), s1 = r.range(0, 5), s2 = r.range(0, 5);
    if (!planted) a = r.range(-15, 15);
    if (row.sense == 'L') p.rup[i] = a + s1;
    if (row.sense == 'G') p.rlo[i] = a - s1;
    // Two separate slacks make this a range row in general: activity 4 with slacks 1 and 3 gives
    // 3..7, and only two zeros give a true equality.
    if (row.sense == 'E') p.rlo[i] = a - s1, p.rup[i] = a + s2;
  }

  // Some rows delayed: the same rows, left out of the search until broken.
  p.lazy.assign(p.m, 0);
  for (int i = 0; i < p.m; ++i) p.lazy[i] = r.chance(0.4);

  p.maximize = r.chance(0.5);
  p.c.assign(n, 0);
  for (int j = 0; j < n; ++j)
    if (r.chance(0.85)) p.c[j] = r.range(1, 9) * (r.chance(0.5) ? 1 : -1);
  if (planted) p.planted = x0;
  p.shape = std::to_string(p.sets.size()) + " sets, " + std::to_string(p.logic.size()) +
            " logical constraints" + (planted ? ", planted" : "");
  return p;
}

double structure_violation(const problem& p, const std::vector<double>& x, std::string* where) {
  double worst = 0;
  auto note = [&](double v, const std::string& w) {
    // A NaN compares false with everything and would pass as no violation, so it is counted as
    // infinite.
    if (std::isnan(v)) v = INFINITY;
    if (v > worst) {
      worst = v;
      if (where) *where = w;
    }
  };
  for (std::size_t s = 0; s < p.sets.size(); ++s) {
    const sos_set& set = p.sets[s];
    // The distance to a set is the largest entry outside a support, minimized over supports. For
    // SOS2 values 0, 2, 3, 0.1 the choices leave 3, 0.1 and 2, so the violation is 0.1.
    double best = INFINITY;
    for (int c = 0; c < support_count(set); ++c) {
      double out = 0;
      for (int k = 0; k < int(set.cols.size()); ++k)
        if (!in_support(set, c, k)) out = std::max(out, std::fabs(x[set.cols[k]]));
      best = std::min(best, out);
    }
    note(best, "set " + std::to_string(s));
  }
  for (std::size_t k = 0; k < p.logic.size(); ++k) {
    const logical& l = p.logic[k];
    // Rounding lets a binary such as 0.9999999 select the group meant for 1.
    bool at_when = std::round(x[l.bin]) == l.when;
    for (const lin_row& row : at_when ? l.on : l.off) {
      // The error is divided by the largest of 1, the rhs and the single terms: 1000x <= 2000 at x
      // = 2.001 is off by 1, but only by about 0.0005 after scaling.
      double a = act(row.a, x), s = std::max(1.0, std::fabs(row.rhs));
      for (int j = 0; j < p.n; ++j) s = std::max(s, std::fabs(row.a[j] * x[j]));
      double v = row.sense == 'L'   ? a - row.rhs
                 : row.sense == 'G' ? row.rhs - a
                                    : std::fabs(a - row.rhs);
      note(v / s, "logical constraint " + std::to_string(k));
    }
  }
  return worst;
}

std::vector<char> condition_columns(const problem& p) {
  std::vector<char> c(p.n, 0);
  for (const logical& l : p.logic) c[l.bin] = 1;
  return c;
}

namespace {

// Terms are written in prefix form, operator first. o0 takes exactly two operands, so a single
// term stands bare and three or more use o54 with their count.
std::string linear_code(const std::vector<double>& a, const std::vector<int>& pos) {
  std::vector<std::string> terms;
  for (std::size_t j = 0; j < a.size(); ++j)
    if (a[j] != 0) terms.push_back("o2\nn" + num(a[j]) + "\nv" + std::to_string(pos[j]) + "\n");
  std::string s = terms.size() == 1   ? ""
                  : terms.size() == 2 ? "o0\n"
                                      : "o54\n" + std::to_string(terms.size()) + "\n";
  for (const auto& t : terms) s += t;
  return s;
}

std::string row_code(const lin_row& row, const std::vector<int>& pos) {
  const char* op = row.sense == 'L' ? "o23\n" : row.sense == 'G' ? "o28\n" : "o24\n";
  return op + linear_code(row.a, pos) + "n" + num(row.rhs) + "\n";
}

// Rows joined by "and".
std::string rows_code(const std::vector<lin_row>& rows, const std::vector<int>& pos) {
  // Nests to the right, so three rows become o21 r0 o21 r1 r2. The list must not be empty, since
  // the last row is always read; logical_code therefore tests off first.
  std::string s;
  for (std::size_t k = 0; k + 1 < rows.size(); ++k) s += "o21\n" + row_code(rows[k], pos);
  return s + row_code(rows.back(), pos);
}

}  // namespace

std::string logical_code(const problem& p, int k, const std::vector<int>& pos) {
  const logical& l = p.logic[k];
  std::string b = "v" + std::to_string(pos[l.bin]) + "\nn" + std::to_string(l.when) + "\n";
  // "b != when or rows" holds the rows at b = when; an implication with an
  // else part holds the second group at the other value.
  if (l.off.empty()) return "o20\no30\n" + b + rows_code(l.on, pos);
  return "o72\no24\n" + b + rows_code(l.on, pos) + rows_code(l.off, pos);
}

std::string set_suffixes(const problem& p, const std::vector<int>& pos) {
  if (p.sets.empty()) return "";
  std::string no, ref;
  int count = 0, one = 0, two = 0;
  for (const sos_set& s : p.sets) {
    // The sign carries the type: SOS1 sets are numbered 1, 2, ... and SOS2 sets -1, -2, ..., each
    // with its own counter.
    int id = s.type == 1 ? ++one : -++two;
    for (std::size_t k = 0; k < s.cols.size(); ++k) {
      no += std::to_string(pos[s.cols[k]]) + " " + std::to_string(id) + "\n";
      ref += std::to_string(pos[s.cols[k]]) + " " + num(s.ref[k]) + "\n";
      ++count;
    }
  }
  std::string c = std::to_string(count);
  return "S4 " + c + " sosno\n" + no + "S4 " + c + " ref\n" + ref;
}

problem explicit_form(const problem& p) {
  problem q = p;
  q.cls = problem_class::milp;
  q.sets.clear();
  q.logic.clear();
  q.planted.clear();
  // New columns go at the end, so the problem's own columns keep their indices. Existing rows are
  // widened here and add_row uses the current width, which keeps the matrix rectangular in either
  // order. Quadratic parts are not widened, so p must be linear.
  auto add_col = [&] {
    for (auto& row : q.a) row.push_back(0);
    q.c.push_back(0);
    q.lo.push_back(0);
    q.up.push_back(1);
    q.integer.push_back(1);
    return q.n++;
  };
  auto add_row = [&](double lo, double up) {
    q.a.emplace_back(q.n, 0.0);
    q.q.emplace_back();
    q.rlo.push_back(lo);
    q.rup.push_back(up);
    return q.m++;
  };
  for (const sos_set& s : p.sets) {
    // z per support; member k may be nonzero only when a support holding it
    // is chosen: l_k sum(z) <= x_k <= u_k sum(z), at most one z.
    std::vector<int> z;
    for (int c = 0; c < support_count(s); ++c) z.push_back(add_col());
    int one = add_row(-kInf, 1);
    for (int zc : z) q.a[one][zc] = 1;
    for (int k = 0; k < int(s.cols.size()); ++k) {
      int j = s.cols[k];
      // For a member with bounds -1..4 in supports 0 and 1 the rows are x - 4z0 - 4z1 <= 0 and x +
      // z0 + z1 >= 0. With both z at 0 they force x to 0.
      int up = add_row(-kInf, 0), lo = add_row(0, kInf);
      q.a[up][j] = q.a[lo][j] = 1;
      for (int c = 0; c < support_count(s); ++c)
        if (in_support(s, c, k)) q.a[up][z[c]] = -p.up[j], q.a[lo][z[c]] = -p.lo[j];
    }
  }
  for (const logical& l : p.logic)
    for (int group = 0; group < 2; ++group)
      for (const lin_row& row : group == 0 ? l.on : l.off) {
        int when = group == 0 ? l.when : 1 - l.when;
        double amin, amax;
        act_range(p, row.a, amin, amax);
        // a'x <= rhs + M (1 - b) for when = 1, a'x <= rhs + M b for 0.
        if (row.sense != 'G' && amax > row.rhs) {
          // The smallest M that frees the row: for x in 0..10 and x <= 6 it is 4. With when = 1
          // the row is x + 4b <= 10, which is x <= 6 at b = 1 and no restriction at b = 0. If the
          // bounds already imply the row, none is added.
          double m = amax - row.rhs;
          int i = add_row(-kInf, when == 1 ? row.rhs + m : row.rhs);
          for (int j = 0; j < p.n; ++j) q.a[i][j] = row.a[j];
          q.a[i][l.bin] += when == 1 ? m : -m;
        }
        if (row.sense != 'L' && amin < row.rhs) {
          // The mirrored case, using the lowest activity: x >= 4 on 0..10 becomes x - 4b >= 0 for
          // when = 1. An 'E' row can pass both tests and then gets one row for each side.
          double m = row.rhs - amin;
          int i = add_row(when == 1 ? row.rhs - m : row.rhs, kInf);
          for (int j = 0; j < p.n; ++j) q.a[i][j] = row.a[j];
          q.a[i][l.bin] += when == 1 ? -m : m;
        }
      }
  return q;
}
