#include "optimizer/indicator_form.h"

#include <cmath>
#include <map>

namespace opt {

namespace {

// A big-M above this (relative to the row's bound) is left to a set: the
// engine accepts an indicator within its integer tolerance of 1, and M times
// that slip would open the row by more than the feasibility tolerance.
constexpr double kMaxBigM = 1e6;

struct rows_out {
  std::vector<std::int64_t> start{0};
  std::vector<int> col;
  std::vector<double> val;
  std::vector<char> type;
  std::vector<double> rhs, range;
  std::vector<int> side_of;

  void add(const std::vector<int>& c, const std::vector<double>& v, char t, double r, double rg,
           int side) {
    col.insert(col.end(), c.begin(), c.end());
    val.insert(val.end(), v.begin(), v.end());
    start.push_back(static_cast<std::int64_t>(col.size()));
    type.push_back(t);
    rhs.push_back(r);
    range.push_back(rg);
    side_of.push_back(side);
  }
};

// Every row's entries, row-wise.
struct row_wise {
  std::vector<std::int64_t> start;
  std::vector<int> col;
  std::vector<double> val;
};

row_wise by_rows(const model& m) {
  row_wise w;
  w.start.assign(m.nrows + 1, 0);
  for (int r : m.rowind) ++w.start[r + 1];
  for (int r = 0; r + m.loaded_rows < m.nrows; ++r)
    w.start[m.loaded_rows + r + 1] += m.add_start[r + 1] - m.add_start[r];
  for (int i = 0; i < m.nrows; ++i) w.start[i + 1] += w.start[i];
  w.col.resize(w.start[m.nrows]);
  w.val.resize(w.start[m.nrows]);
  std::vector<std::int64_t> fill(w.start.begin(), w.start.end() - 1);
  for (int j = 0; j < m.ncols; ++j)
    for (std::int64_t k = m.start[j]; k < m.start[j + 1]; ++k) {
      std::int64_t at = fill[m.rowind[k]]++;
      w.col[at] = j;
      w.val[at] = m.val[k];
    }
  for (int r = 0; r + m.loaded_rows < m.nrows; ++r)
    for (std::int64_t k = m.add_start[r]; k < m.add_start[r + 1]; ++k) {
      std::int64_t at = fill[m.loaded_rows + r]++;
      w.col[at] = m.add_col[k];
      w.val[at] = m.add_val[k];
    }
  return w;
}

bool is_binary(const model& m, int j) {
  if (m.coltype[j] == 'B') return true;
  return m.coltype[j] == 'I' && m.lb[j] >= 0 && m.ub[j] <= 1;
}

std::string row_text(int i) { return "row " + std::to_string(i); }

class builder {
 public:
  builder(const model& in, indicator_form& out) : in_(in), out_(out) {}

  bool run(std::string& why) {
    const model& m = in_;
    std::vector<int> ind_of(m.nrows, -1);
    for (std::size_t k = 0; k < m.ind_row.size(); ++k) {
      int i = m.ind_row[k], b = m.ind_col[k];
      if (!is_binary(m, b)) {
        why = "the indicator column " + std::to_string(b) + " of " + row_text(i) + " is not binary";
        return false;
      }
      ind_of[i] = static_cast<int>(k);
    }
    for (const quad_row& q : m.qrows)
      if (ind_of[q.row] >= 0) {
        why = "indicator " + row_text(q.row) + " is quadratic";
        return false;
      }

    copy_columns();
    row_wise w = by_rows(m);
    for (int i = 0; i < m.nrows; ++i) {
      std::vector<int> c(w.col.begin() + w.start[i], w.col.begin() + w.start[i + 1]);
      std::vector<double> v(w.val.begin() + w.start[i], w.val.begin() + w.start[i + 1]);
      int k = ind_of[i];
      if (k < 0 || m.rowtype[i] == 'N') {
        main_.add(c, v, m.rowtype[i], m.rhs[i], m.range[i], -1);
        continue;
      }
      double lo = m.row_lower(i), up = m.row_upper(i);
      int b = m.ind_col[k];
      bool when_one = m.ind_comp[k] == 1;
      // The original row's place holds its upper side when it has one; a
      // second side goes after the original rows.
      if (up < kInf) side(main_, c, v, true, up, b, when_one, -1);
      if (lo > -kInf)
        side(up < kInf ? extra_ : main_, c, v, false, lo, b, when_one, up < kInf ? i : -1);
    }
    finish();
    return true;
  }

 private:
  int new_column(double lb, double ub, int complement_of, int slack_row, int magnitude_of = -1) {
    model& e = out_.m;
    out_.complement_of.push_back(complement_of);
    out_.slack_row.push_back(slack_row);
    out_.magnitude_of.push_back(magnitude_of);
    e.lb.push_back(lb);
    e.ub.push_back(ub);
    e.obj.push_back(0);
    e.coltype.push_back('C');
    if (!e.priority.empty()) e.priority.push_back(-1);
    if (!e.direction.empty()) e.direction.push_back('N');
    return e.ncols++;
  }

  // z = 1 - b, one per indicator column, linked by the row b + z = 1.
  int complement(int b) {
    auto at = complement_.find(b);
    if (at != complement_.end()) return at->second;
    int z = new_column(0, 1, b, -1);
    extra_.add({b, z}, {1, 1}, 'E', 1, 0, -1);
    complement_[b] = z;
    return z;
  }

  // Integer set members and those with a lower bound other than 0 give
  // their place in the set to a magnitude a >= 0: x - a <= 0, x + a >= 0.
  void magnitudes() {
    model& e = out_.m;
    std::map<int, int> made;
    for (int& j : e.setind) {
      if (e.lb[j] == 0 && e.coltype[j] == 'C') continue;
      auto at = made.find(j);
      if (at == made.end()) {
        double reach = std::fmax(std::fabs(e.lb[j]), std::fabs(e.ub[j]));
        int a = new_column(0, reach, -1, -1, j);
        extra_.add({j, a}, {1, -1}, 'L', 0, 0, -1);
        extra_.add({j, a}, {1, 1}, 'G', 0, 0, -1);
        at = made.emplace(j, a).first;
      }
      j = at->second;
    }
  }

  // One side of an indicator row: a'x <= bound (upper) or a'x >= bound,
  // required when b == 1 (when_one) or b == 0.
  void side(rows_out& to, std::vector<int> c, std::vector<double> v, bool upper, double bound,
            int b, bool when_one, int side_of) {
    const model& m = in_;
    // The activity's bound over the column bounds, in the direction that
    // could break the side.
    double reach = 0, size = std::fabs(bound);
    for (std::size_t t = 0; t < c.size(); ++t) {
      bool up_end = (v[t] > 0) == upper;
      double x = up_end ? m.ub[c[t]] : m.lb[c[t]];
      reach += v[t] * x;
      size += std::fabs(v[t] * x);
    }
    double gap = upper ? reach - bound : bound - reach;
    char type = upper ? 'L' : 'G';
    if (std::isfinite(gap) && gap <= 0) {  // holds at every point within the bounds
      to.add(c, v, type, bound, 0, side_of);
      ++out_.bigm_sides;
      return;
    }
    if (std::isfinite(gap) && gap <= kMaxBigM * std::fmax(1.0, std::fabs(bound))) {
      // Rounding in the sum must not make M cut off a point.
      double big = gap + 1e-9 * (size + 1);
      // upper, b == 1: a'x + M b <= U + M; b == 0: a'x - M b <= U.
      // lower, b == 1: a'x - M b >= L - M; b == 0: a'x + M b >= L.
      double coef = (upper == when_one) ? big : -big;
      double rhs = when_one ? (upper ? bound + big : bound - big) : bound;
      bool merged = false;
      for (std::size_t t = 0; t < c.size(); ++t)
        if (c[t] == b) {
          v[t] += coef;
          merged = true;
        }
      if (!merged) {
        c.push_back(b);
        v.push_back(coef);
      }
      to.add(c, v, type, rhs, 0, side_of);
      ++out_.bigm_sides;
      return;
    }
    // a'x - s <= U (or a'x + s >= L), s >= 0 zero whenever the row must hold.
    int row = &to == &main_ ? static_cast<int>(main_.type.size())
                            : in_.nrows + static_cast<int>(extra_.type.size());
    int s = new_column(0, kInf, -1, row);
    c.push_back(s);
    v.push_back(upper ? -1 : 1);
    to.add(c, v, type, bound, 0, side_of);
    int w = when_one ? b : complement(b);
    model& e = out_.m;
    e.settype.push_back('1');
    e.setind.push_back(s);
    e.setind.push_back(w);
    e.setref.push_back(1);
    e.setref.push_back(2);
    e.setstart.push_back(static_cast<std::int64_t>(e.setind.size()));
    ++out_.set_sides;
  }

  void copy_columns() {
    const model& m = in_;
    model& e = out_.m;
    e.name = m.name;
    e.ncols = m.ncols;
    e.obj = m.obj;
    e.sense = m.sense;
    e.lb = m.lb;
    e.ub = m.ub;
    e.coltype = m.coltype;
    e.qobj1 = m.qobj1;
    e.qobj2 = m.qobj2;
    e.qobjv = m.qobjv;
    e.qrows = m.qrows;
    e.settype = m.settype;
    e.setstart = m.setstart;
    e.setind = m.setind;
    e.setref = m.setref;
    e.priority = m.priority;
    e.direction = m.direction;
    e.loaded = true;
    out_.ncols = m.ncols;
    out_.nrows = m.nrows;
  }

  // Every row goes in row-wise, as if added after an empty load.
  void finish() {
    magnitudes();
    model& e = out_.m;
    rows_out& r = main_;
    std::int64_t base = r.start.back();
    for (std::size_t t = 0; t + 1 < extra_.start.size(); ++t)
      r.start.push_back(base + extra_.start[t + 1]);
    r.col.insert(r.col.end(), extra_.col.begin(), extra_.col.end());
    r.val.insert(r.val.end(), extra_.val.begin(), extra_.val.end());
    r.type.insert(r.type.end(), extra_.type.begin(), extra_.type.end());
    r.rhs.insert(r.rhs.end(), extra_.rhs.begin(), extra_.rhs.end());
    r.range.insert(r.range.end(), extra_.range.begin(), extra_.range.end());
    out_.side_of = std::move(extra_.side_of);
    e.nrows = static_cast<int>(r.type.size());
    e.loaded_rows = 0;
    e.start.assign(e.ncols + 1, 0);
    e.add_start = std::move(r.start);
    e.add_col = std::move(r.col);
    e.add_val = std::move(r.val);
    e.rowtype = std::move(r.type);
    e.rhs = std::move(r.rhs);
    e.range = std::move(r.range);
  }

  const model& in_;
  indicator_form& out_;
  rows_out main_, extra_;
  std::map<int, int> complement_;
};

}  // namespace

bool build_indicator_form(const model& in, indicator_form& out, std::string& why) {
  out = indicator_form{};
  return builder(in, out).run(why);
}

bool needs_written_form(const model& m) {
  if (!m.ind_row.empty()) return true;
  for (int j : m.setind)
    if (m.lb[j] != 0 || m.coltype[j] != 'C') return true;
  return false;
}

int violated_indicator(const model& m, const double* x, double feastol) {
  if (m.ind_row.empty()) return -1;
  std::vector<double> act = m.activities(x);
  for (std::size_t k = 0; k < m.ind_row.size(); ++k) {
    int i = m.ind_row[k];
    bool one = x[m.ind_col[k]] >= 0.5;
    if (one != (m.ind_comp[k] == 1)) continue;
    double lo = m.row_lower(i), up = m.row_upper(i);
    if (lo > -kInf && lo - act[i] > feastol * std::fmax(1.0, std::fabs(lo))) return i;
    if (up < kInf && act[i] - up > feastol * std::fmax(1.0, std::fabs(up))) return i;
  }
  return -1;
}

}  // namespace opt
