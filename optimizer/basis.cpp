// Bases: loading, fetching, and MPS-style basis files written and read by Clp.
#include "optimizer/basis.h"

#include <cmath>
#include <cstdio>

#include "optimizer/basis_file.h"
#include "optimizer/coin_model.h"
#include "optimizer/file_out.h"
#include "optimizer/guard.h"
#include "optimizer/lp_engine.h"
#include "optimizer/problem.h"

namespace opt {
namespace {

ClpSimplex::Status to_clp(int st, double lo, double up) {
  bool has_lo = lo > -COIN_DBL_MAX, has_up = up < COIN_DBL_MAX;
  switch (st) {
    case 1:
      return ClpSimplex::basic;
    case 3:
      return has_lo || has_up ? ClpSimplex::superBasic : ClpSimplex::isFree;
    case 2:
      if (has_up) return ClpSimplex::atUpperBound;
      break;
    default:
      if (has_lo) return ClpSimplex::atLowerBound;
      if (has_up) return ClpSimplex::atUpperBound;
  }
  return has_lo ? ClpSimplex::atLowerBound : ClpSimplex::isFree;
}

int from_clp(ClpSimplex::Status st) {
  switch (st) {
    case ClpSimplex::basic:
      return 1;
    case ClpSimplex::atUpperBound:
      return 2;
    case ClpSimplex::atLowerBound:
    case ClpSimplex::isFixed:
      return 0;
    default:
      return 3;
  }
}

double nonbasic_value(ClpSimplex::Status st, double lo, double up) {
  switch (st) {
    case ClpSimplex::atLowerBound:
      return lo;
    case ClpSimplex::atUpperBound:
      return up;
    default:
      return std::fmin(std::fmax(0.0, lo), up);
  }
}

}  // namespace

void put_clp_basis(ClpSimplex& s, const std::vector<int>& rowstat,
                   const std::vector<int>& colstat) {
  s.createStatus();
  double* x = s.primalColumnSolution();
  for (int j = 0; j < s.numberColumns(); ++j) {
    double lo = s.columnLower()[j], up = s.columnUpper()[j];
    ClpSimplex::Status st = to_clp(colstat[j], lo, up);
    s.setColumnStatus(j, st);
    if (st != ClpSimplex::basic) x[j] = nonbasic_value(st, lo, up);
  }
  for (int i = 0; i < s.numberRows(); ++i)
    s.setRowStatus(i, to_clp(rowstat[i], s.rowLower()[i], s.rowUpper()[i]));
}

void take_clp_basis(const ClpSimplex& s, std::vector<int>& rowstat, std::vector<int>& colstat) {
  colstat.resize(s.numberColumns());
  rowstat.resize(s.numberRows());
  for (int j = 0; j < s.numberColumns(); ++j) colstat[j] = from_clp(s.getColumnStatus(j));
  for (int i = 0; i < s.numberRows(); ++i) rowstat[i] = from_clp(s.getRowStatus(i));
}

}  // namespace opt

using opt::fail;
using opt::valid;

namespace {

// The basis an optimize call would start from, or the one it ended with.
bool current_basis(XPRSprob p, std::vector<int>& rows, std::vector<int>& cols) {
  // A solve's final basis takes precedence over the starting one. That is why set_start_basis
  // clears have_basis.
  if (p->res.have_basis) {
    rows = p->res.rowstat;
    cols = p->res.colstat;
    return true;
  }
  if (p->start.basis) {
    rows = p->start.rowstat;
    cols = p->start.colstat;
    return true;
  }
  return false;
}

int set_start_basis(XPRSprob p, std::vector<int> rows, std::vector<int> cols) {
  p->start.basis = true;
  p->start.rowstat = std::move(rows);
  p->start.colstat = std::move(cols);
  // Without this, current_basis would go on returning the last solve's basis instead of the one
  // just set.
  p->res.have_basis = false;
  return 0;
}

}  // namespace

extern "C" {

int XPRSloadbasis(XPRSprob prob, const int rowstat[], const int colstat[]) {
  return opt::guarded(prob, "XPRSloadbasis", [&]() -> int {
    if (!valid(prob, "XPRSloadbasis")) return 1;
    const opt::model& m = prob->m;
    if (!m.loaded) return fail(prob, "XPRSloadbasis: no problem is loaded");
    if ((m.nrows && !rowstat) || (m.ncols && !colstat))
      return fail(prob, "XPRSloadbasis: missing status arrays");
    for (int i = 0; i < m.nrows; ++i)
      if (rowstat[i] < 0 || rowstat[i] > 3)
        return fail(prob, "XPRSloadbasis: row " + std::to_string(i) + " has status " +
                              std::to_string(rowstat[i]) + " (allowed: 0 to 3)");
    for (int j = 0; j < m.ncols; ++j)
      if (colstat[j] < 0 || colstat[j] > 3)
        return fail(prob, "XPRSloadbasis: column " + std::to_string(j) + " has status " +
                              std::to_string(colstat[j]) + " (allowed: 0 to 3)");
    return set_start_basis(prob, std::vector<int>(rowstat, rowstat + m.nrows),
                           std::vector<int>(colstat, colstat + m.ncols));
  });
}

int XPRSgetbasis(XPRSprob prob, int rowstat[], int colstat[]) {
  return opt::guarded(prob, "XPRSgetbasis", [&]() -> int {
    if (!valid(prob, "XPRSgetbasis")) return 1;
    std::vector<int> rows, cols;
    if (!current_basis(prob, rows, cols)) return fail(prob, "XPRSgetbasis: no basis is available");
    if (rowstat) std::copy(rows.begin(), rows.end(), rowstat);
    if (colstat) std::copy(cols.begin(), cols.end(), colstat);
    return 0;
  });
}

int XPRSwritebasis(XPRSprob prob, const char* file, const char* /*flags*/) {
  return opt::guarded(prob, "XPRSwritebasis", [&]() -> int {
    if (!valid(prob, "XPRSwritebasis")) return 1;
    if (!file || !*file) return fail(prob, "XPRSwritebasis: no file name");
    std::vector<int> rows, cols;
    if (!current_basis(prob, rows, cols))
      return fail(prob, "XPRSwritebasis: no basis is available");
    const std::string cannot = std::string("XPRSwritebasis: cannot write \"") + file + "\"";
    opt::scratch_file tmp(".bas");
    if (!tmp.ok()) return fail(prob, cannot + " (no scratch file)");
    ClpSimplex s;
    opt::load_clp(prob->m, s);
    s.setLogLevel(0);
    opt::put_clp_basis(s, rows, cols);
    std::string text;
    if (s.writeBasis(tmp.path(), false, 0) != 0 || !opt::read_file(tmp.path(), text) ||
        !opt::write_file(file, text))
      return fail(prob, cannot);
    return 0;
  });
}

int XPRSreadbasis(XPRSprob prob, const char* file, const char* /*flags*/) {
  return opt::guarded(prob, "XPRSreadbasis", [&]() -> int {
    if (!valid(prob, "XPRSreadbasis")) return 1;
    if (!prob->m.loaded) return fail(prob, "XPRSreadbasis: no problem is loaded");
    if (!file || !*file) return fail(prob, "XPRSreadbasis: no file name");
    std::string text;
    if (!opt::read_file(file, text))
      return fail(prob, std::string("XPRSreadbasis: cannot open \"") + file + "\"");
    const std::string why = opt::check_basis_text(text, prob->m.nrows, prob->m.ncols);
    if (!why.empty())
      return fail(prob, std::string("XPRSreadbasis: \"") + file +
                            "\" is not a basis file of this problem (" + why + ")");
    // The engine reads the checked copy, not a file that may change meanwhile.
    opt::scratch_file tmp(".bas");
    if (!tmp.ok() || !opt::write_file(tmp.path(), text))
      return fail(prob, "XPRSreadbasis: no scratch file");
    ClpSimplex s;
    opt::load_clp(prob->m, s);
    s.setLogLevel(0);
    if (s.readBasis(tmp.path()) < 0)
      return fail(
          prob, std::string("XPRSreadbasis: \"") + file + "\" is not a basis file of this problem");
    std::vector<int> rows, cols;
    opt::take_clp_basis(s, rows, cols);
    return set_start_basis(prob, std::move(rows), std::move(cols));
  });
}

}  // extern "C"
