// The load calls and XPRSaddrows: check every array, build a new model, and
// only then replace the problem's model, so a refused load changes nothing.
#include <climits>
#include <cmath>
#include <string>

#include "optimizer/fresh_vector.h"
#include "optimizer/guard.h"
#include "optimizer/load_checks.h"
#include "optimizer/problem.h"

namespace opt {
namespace {

// Kept as a 64-bit value so that sums of nonzeros are compared with it before anything is narrowed
// to int.
constexpr std::int64_t kMaxNonzeros = INT_MAX;  // the engines index with 32-bit ints

// Builds a model apart from the problem's own. The steps run in the order rows, columns, quadratic
// parts, integers, because later ones check indices against the counts set earlier and change
// bounds that columns() filled. A step that fails leaves its message in err and returns false;
// finish() then either reports that message or moves the model into the problem.
struct loader {
  XPRSprob p;
  const char* call;
  model m;
  std::string err;

  // Returns false so that a check can record its message and leave in one statement. The call's
  // name is already part of err, so err must be passed on without adding it again.
  bool bad(std::string text) {
    err = std::string(call) + ": " + text;
    return false;
  }

  bool rows(int nrows, const char rowtype[], const double rhs[], const double range[]) {
    if (nrows < 0) return bad("negative number of rows");
    if (nrows > 0 && (!rowtype || !rhs)) return bad("row types and right-hand sides are required");
    // Both counts are equal after a load. XPRSaddrows raises only nrows, so the rows from
    // loaded_rows on are the added ones, whose coefficients are held in the add_ arrays.
    m.nrows = m.loaded_rows = nrows;
    m.rowtype.assign(rowtype, rowtype + nrows);
    reserve_fresh(m.rhs, std::size_t(nrows)), reserve_fresh(m.range, std::size_t(nrows));
    m.rhs.assign(rhs, rhs + nrows);
    m.range.assign(nrows, 0.0);
    for (int i = 0; i < nrows; ++i) {
      char t = rowtype[i];
      if (t != 'N' && t != 'G' && t != 'L' && t != 'E' && t != 'R')
        return bad("row " + std::to_string(i) + " has unknown type '" + std::string(1, t) + "'");
      // A free row has no side to keep, so whatever the caller passed, even a NaN, becomes 0 and
      // passes the check below.
      if (t == 'N') m.rhs[i] = 0;
      if (!std::isfinite(m.rhs[i]) && t != 'N')
        return bad("row " + std::to_string(i) + " has no finite right-hand side");
      if (t == 'R') {
        if (!range) return bad("ranged row " + std::to_string(i) + " but no ranges given");
        // Written as a negated comparison so that a NaN, for which every comparison is false, is
        // refused together with negative ranges.
        if (!(range[i] >= 0) || !std::isfinite(range[i]))
          return bad("row " + std::to_string(i) + " has a negative or undefined range");
        // Only R rows take a range; for the other types the caller's entry is ignored and 0 stays.
        m.range[i] = range[i];
      }
    }
    return true;
  }

  // Takes the matrix by columns. With collen, column j covers start[j] up to start[j] + collen[j],
  // so gaps between columns are allowed and start needs ncols entries. Without it, the column ends
  // at start[j + 1] and start needs ncols + 1. For starts 0, 4 and lengths 2, 3 the entries 0-1
  // and 4-6 are read, while 2 and 3 are skipped.
  bool columns(int ncols, const double obj[], const XPRSint64 start[], const int collen[],
               const int rowind[], const double val[], const double lb[], const double ub[]) {
    if (ncols < 0) return bad("negative number of columns");
    m.ncols = ncols;
    // Each array is written once: the copy is most of what a large load
    // costs, a fill before it would double that.
    reserve_fresh(m.obj, std::size_t(ncols));
    // A missing objective array means all zeros, just as missing bounds below mean 0 to infinity.
    if (obj)
      m.obj.assign(obj, obj + ncols);
    else
      m.obj.assign(ncols, 0.0);
    for (int j = 0; j < ncols; ++j)
      if (!std::isfinite(m.obj[j]))
        return bad("column " + std::to_string(j) + " has an undefined objective coefficient");
    reserve_fresh(m.lb, std::size_t(ncols)), reserve_fresh(m.ub, std::size_t(ncols));
    for (int j = 0; j < ncols; ++j) {
      m.lb.push_back(lb ? clean_bound(lb[j]) : 0.0);
      m.ub.push_back(ub ? clean_bound(ub[j]) : kInf);
      // Only NaN is refused here: an infinite bound is legitimate, unlike an infinite cost or
      // coefficient.
      if (std::isnan(m.lb[j]) || std::isnan(m.ub[j]))
        return bad("column " + std::to_string(j) + " has an undefined bound");
    }
    m.start.assign(1, 0);
    if (ncols > 0 && !start) return bad("column starts are required");
    // This first pass only checks and counts, so that the limit and the missing arrays are settled
    // before any entry is read or memory for the entries is reserved. The count is taken before
    // repeated entries are merged, so a matrix that would fit only after merging is refused too.
    std::int64_t total = 0;
    for (int j = 0; j < ncols; ++j) {
      std::int64_t b = start[j];
      std::int64_t e = collen ? b + collen[j] : start[j + 1];
      if (b < 0 || e < b)
        return bad("column " + std::to_string(j) + " has inconsistent starts or lengths");
      total += e - b;
    }
    if (total > kMaxNonzeros)
      return bad(std::to_string(total) + " nonzeros exceed the engines' limit of " +
                 std::to_string(kMaxNonzeros));
    if (total > 0 && (!rowind || !val)) return bad("row numbers and values are required");
    // Appended without a fill before, then cut to what the merges left: a
    // million entries pass here.
    reserve_fresh(m.rowind, static_cast<std::size_t>(total));
    reserve_fresh(m.val, static_cast<std::size_t>(total));
    reserve_fresh(m.start, static_cast<std::size_t>(ncols) + 1);
    // Next free position in the merged matrix. It falls behind the caller's count as soon as an
    // entry repeats.
    std::int64_t at = 0;
    // For each row, the position of its latest entry in the output. The -1 lies below every
    // possible column start, so an untouched row counts as new.
    std::vector<std::int64_t> where(m.nrows, -1);  // merges repeated entries of a column
    for (int j = 0; j < ncols; ++j) {
      std::int64_t b = start[j];
      std::int64_t e = collen ? b + collen[j] : start[j + 1];
      // Where this column begins in the output. Positions below it belong to earlier columns,
      // which is why the row table needs no reset between columns.
      const std::int64_t first = at;
      for (std::int64_t k = b; k < e; ++k) {
        int r = rowind[k];
        double v = val[k];
        if (r < 0 || r >= m.nrows)
          return bad("column " + std::to_string(j) + " refers to row " + std::to_string(r) +
                     " out of range");
        if (!std::isfinite(v))
          return bad("column " + std::to_string(j) + " has an undefined coefficient");
        // A position at or after first means that this column already has the row, so the values
        // are added up. Say column 0 wrote rows 0 and 2 at positions 0 and 1. Column 1 then has
        // first = 2; its entry in row 2 finds position 1, counts as new and goes to position 2. A
        // second entry in row 2 finds position 2 and is added there.
        if (where[r] >= first) {
          m.val[where[r]] += v;
        } else {
          where[r] = at++;
          m.rowind.push_back(r);
          m.val.push_back(v);
        }
      }
      // Records the end of column j, which is also the start of column j + 1. An empty column
      // repeats the previous value.
      m.start.push_back(at);
    }
    m.rowind.resize(static_cast<std::size_t>(at));
    m.val.resize(static_cast<std::size_t>(at));
    // Every column starts out continuous; integers() overwrites the type of those listed there.
    m.coltype.assign(ncols, 'C');
    return true;
  }

  // Shared index check for the quadratic terms, the integer entries and the set members. It needs
  // m.ncols, so columns() must have run; what names the kind of entry in the message.
  bool col_index(int j, const char* what) {
    if (j < 0 || j >= m.ncols)
      return bad(std::string(what) + " refers to column " + std::to_string(j) + " out of range");
    return true;
  }

  // Terms are stored as given: repeated pairs are not merged and the values are not scaled. With n
  // = 0 the arrays may be null.
  bool quad_objective(XPRSint64 n, const int q1[], const int q2[], const double qv[]) {
    if (n < 0) return bad("negative number of quadratic objective terms");
    if (n > 0 && (!q1 || !q2 || !qv)) return bad("quadratic objective arrays are required");
    for (XPRSint64 k = 0; k < n; ++k) {
      if (!col_index(q1[k], "a quadratic objective term") ||
          !col_index(q2[k], "a quadratic objective term"))
        return false;
      if (!std::isfinite(qv[k])) return bad("a quadratic objective term is undefined");
    }
    m.qobj1.assign(q1, q1 + n);
    m.qobj2.assign(q2, q2 + n);
    m.qobjv.assign(qv, qv + n);
    return true;
  }

  // The term arrays hold the terms of all quadratic rows one after another, and nqelems gives the
  // number for each row. The row itself must exist among the linear rows, which carry its type and
  // right-hand side.
  bool quad_rows(int nq, const int qrows[], const XPRSint64 nqelems[], const int c1[],
                 const int c2[], const double qv[]) {
    if (nq < 0) return bad("negative number of quadratic rows");
    if (nq > 0 && (!qrows || !nqelems)) return bad("quadratic row arrays are required");
    // Runs on across the rows and is never reset. With counts 2 and 3, the first row takes terms
    // 0-1 and the second takes 2-4.
    std::int64_t k = 0;
    for (int i = 0; i < nq; ++i) {
      if (qrows[i] < 0 || qrows[i] >= m.nrows)
        return bad("quadratic row " + std::to_string(qrows[i]) + " out of range");
      if (nqelems[i] < 0) return bad("negative number of quadratic row terms");
      if (nqelems[i] > 0 && (!c1 || !c2 || !qv))
        return bad("quadratic row term arrays are required");
      quad_row q{qrows[i], {}, {}, {}};
      for (std::int64_t e = k + nqelems[i]; k < e; ++k) {
        if (!col_index(c1[k], "a quadratic row term") || !col_index(c2[k], "a quadratic row term"))
          return false;
        if (!std::isfinite(qv[k])) return bad("a quadratic row term is undefined");
        q.col1.push_back(c1[k]);
        q.col2.push_back(c2[k]);
        q.val.push_back(qv[k]);
      }
      m.qrows.push_back(std::move(q));
    }
    return true;
  }

  bool integers(int nents, int nsets, const char coltype[], const int entind[],
                const double* /*limit*/, const char settype[], const XPRSint64 setstart[],
                const int setind[], const double refval[]) {
    if (nents < 0 || nsets < 0) return bad("negative number of integer columns or sets");
    if (nents > 0 && (!coltype || !entind))
      return bad("column types and their columns are required");
    for (int k = 0; k < nents; ++k) {
      int j = entind[k];
      if (!col_index(j, "an integer entry")) return false;
      char t = coltype[k];
      if (t == 'B') {
        m.lb[j] = std::max(m.lb[j], 0.0);
        m.ub[j] = std::min(m.ub[j], 1.0);
      } else if (t != 'I') {
        return bad("column type '" + std::string(1, t) + "' is not supported (only B and I)");
      }
      m.coltype[j] = t;
    }
    if (nsets > 0 && (!settype || !setstart)) return bad("set types and starts are required");
    // All starts are checked before a member is read. Each set looks at setstart[s + 1], so the
    // array needs nsets + 1 entries.
    for (int s = 0; s < nsets; ++s) {
      if (settype[s] != '1' && settype[s] != '2')
        return bad("set " + std::to_string(s) + " has unknown type");
      if (setstart[s] < 0 || setstart[s + 1] < setstart[s])
        return bad("set " + std::to_string(s) + " has inconsistent starts");
    }
    // The first start need not be 0, so the member count is the difference between the two ends.
    // Sets that are all empty need no member arrays.
    std::int64_t members = nsets > 0 ? setstart[nsets] - setstart[0] : 0;
    if (members > 0 && (!setind || !refval)) return bad("set members and weights are required");
    for (int s = 0; s < nsets; ++s) {
      m.settype.push_back(settype[s]);
      for (std::int64_t k = setstart[s]; k < setstart[s + 1]; ++k) {
        if (!col_index(setind[k], "a set member")) return false;
        m.setind.push_back(setind[k]);
        m.setref.push_back(refval[k]);
      }
      // Stores the end of the set as counted in the copied list, not the caller's offset. Starts
      // of 4, 6, 9 give the ends 2 and 5.
      m.setstart.push_back(static_cast<std::int64_t>(m.setind.size()));
    }
    return true;
  }

  // The single place where a load takes effect. It returns 0, or the 1 from fail() with the
  // problem's model, results and start left as they were.
  int finish(const char* name) {
    // The limits are checked only when every step succeeded, because after a failure the model may
    // be half filled.
    if (err.empty())
      if (std::string e = value_limits(m); !e.empty()) err = std::string(call) + ": " + e;
    if (!err.empty()) return fail(p, err);
    m.name = name ? name : "";
    m.loaded = true;
    // The whole model is replaced, including the objective sense, so a sense chosen before the
    // load does not carry over. The results, the start data and the analysis belong to the old
    // model and go with it.
    p->m = std::move(m);
    p->res = results{};
    p->start = start_data{};
    p->analysis.reset();
    return 0;
  }
};

}  // namespace
}  // namespace opt

using opt::loader;

// Opens every load call. It uses the caller's parameters by name, so they must be spelled alike in
// each function, and CALL must be defined before it. It ends in an open if, and the block that
// follows runs only when rows and columns were accepted. Results of the steps in that block can be
// dropped, because finish() looks at err. The handle is checked before anything is read through
// it.
#define XPRS_LOAD_COMMON                    \
  loader L{prob, CALL, {}, {}};             \
  if (!opt::valid(prob, CALL)) return 1;    \
  if (L.rows(nrows, rowtype, rhs, range) && \
      L.columns(ncols, obj, colstart, collen, rowind, val, lb, ub))

extern "C" {

// The zero counts make integers() a step without effect: all columns stay continuous and there are
// no sets.
int XPRSloadlp64(XPRSprob prob, const char* name, int ncols, int nrows, const char rowtype[],
                 const double rhs[], const double range[], const double obj[],
                 const XPRSint64 colstart[], const int collen[], const int rowind[],
                 const double val[], const double lb[], const double ub[]) {
  return opt::guarded(prob, "XPRSloadlp64", [&]() -> int {
    constexpr const char* CALL = "XPRSloadlp64";
    XPRS_LOAD_COMMON {
      L.integers(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    return L.finish(name);
  });
}

// The && skips the steps after one that failed, so the first message is the one that finish()
// reports.
int XPRSloadqp64(XPRSprob prob, const char* name, int ncols, int nrows, const char rowtype[],
                 const double rhs[], const double range[], const double obj[],
                 const XPRSint64 colstart[], const int collen[], const int rowind[],
                 const double val[], const double lb[], const double ub[], XPRSint64 nobjq,
                 const int objq1[], const int objq2[], const double objqv[]) {
  return opt::guarded(prob, "XPRSloadqp64", [&]() -> int {
    constexpr const char* CALL = "XPRSloadqp64";
    XPRS_LOAD_COMMON {
      L.quad_objective(nobjq, objq1, objq2, objqv) &&
          L.integers(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    return L.finish(name);
  });
}

// Quadratic rows come after the linear part, because their row numbers are checked against the
// rows already loaded.
int XPRSloadqcqp64(XPRSprob prob, const char* name, int ncols, int nrows, const char rowtype[],
                   const double rhs[], const double range[], const double obj[],
                   const XPRSint64 colstart[], const int collen[], const int rowind[],
                   const double val[], const double lb[], const double ub[], XPRSint64 nobjq,
                   const int objq1[], const int objq2[], const double objqv[], int nqrows,
                   const int qrows[], const XPRSint64 nqelems[], const int qcol1[],
                   const int qcol2[], const double qval[]) {
  return opt::guarded(prob, "XPRSloadqcqp64", [&]() -> int {
    constexpr const char* CALL = "XPRSloadqcqp64";
    XPRS_LOAD_COMMON {
      L.quad_objective(nobjq, objq1, objq2, objqv) &&
          L.quad_rows(nqrows, qrows, nqelems, qcol1, qcol2, qval) &&
          L.integers(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    return L.finish(name);
  });
}

// The limit array is passed through but integers() does not read it.
int XPRSloadmip64(XPRSprob prob, const char* name, int ncols, int nrows, const char rowtype[],
                  const double rhs[], const double range[], const double obj[],
                  const XPRSint64 colstart[], const int collen[], const int rowind[],
                  const double val[], const double lb[], const double ub[], int nents, int nsets,
                  const char coltype[], const int entind[], const double limit[],
                  const char settype[], const XPRSint64 setstart[], const int setind[],
                  const double refval[]) {
  return opt::guarded(prob, "XPRSloadmip64", [&]() -> int {
    constexpr const char* CALL = "XPRSloadmip64";
    XPRS_LOAD_COMMON {
      L.integers(nents, nsets, coltype, entind, limit, settype, setstart, setind, refval);
    }
    return L.finish(name);
  });
}

// The quadratic objective is checked before the integer data, so with errors in both the
// objective's message is reported.
int XPRSloadmiqp64(XPRSprob prob, const char* name, int ncols, int nrows, const char rowtype[],
                   const double rhs[], const double range[], const double obj[],
                   const XPRSint64 colstart[], const int collen[], const int rowind[],
                   const double val[], const double lb[], const double ub[], XPRSint64 nobjq,
                   const int objq1[], const int objq2[], const double objqv[], int nents, int nsets,
                   const char coltype[], const int entind[], const double limit[],
                   const char settype[], const XPRSint64 setstart[], const int setind[],
                   const double refval[]) {
  return opt::guarded(prob, "XPRSloadmiqp64", [&]() -> int {
    constexpr const char* CALL = "XPRSloadmiqp64";
    XPRS_LOAD_COMMON {
      L.quad_objective(nobjq, objq1, objq2, objqv) &&
          L.integers(nents, nsets, coltype, entind, limit, settype, setstart, setind, refval);
    }
    return L.finish(name);
  });
}

// Runs every step of the loader; the other load calls leave out the parts they have no arguments
// for.
int XPRSloadmiqcqp64(XPRSprob prob, const char* name, int ncols, int nrows, const char rowtype[],
                     const double rhs[], const double range[], const double obj[],
                     const XPRSint64 colstart[], const int collen[], const int rowind[],
                     const double val[], const double lb[], const double ub[], XPRSint64 nobjq,
                     const int objq1[], const int objq2[], const double objqv[], int nqrows,
                     const int qrows[], const XPRSint64 nqelems[], const int qcol1[],
                     const int qcol2[], const double qval[], int nents, int nsets,
                     const char coltype[], const int entind[], const double limit[],
                     const char settype[], const XPRSint64 setstart[], const int setind[],
                     const double refval[]) {
  return opt::guarded(prob, "XPRSloadmiqcqp64", [&]() -> int {
    constexpr const char* CALL = "XPRSloadmiqcqp64";
    XPRS_LOAD_COMMON {
      L.quad_objective(nobjq, objq1, objq2, objqv) &&
          L.quad_rows(nqrows, qrows, nqelems, qcol1, qcol2, qval) &&
          L.integers(nents, nsets, coltype, entind, limit, settype, setstart, setind, refval);
    }
    return L.finish(name);
  });
}

// Added rows follow the existing ones; start has one entry per row and the
// last row ends at ncoefs.
int XPRSaddrows(XPRSprob prob, int nrows, int ncoefs, const char rowtype[], const double rhs[],
                const double range[], const int start[], const int colind[], const double val[]) {
  return opt::guarded(prob, "XPRSaddrows", [&]() -> int {
    constexpr const char* CALL = "XPRSaddrows";
    if (!opt::valid(prob, CALL)) return 1;
    opt::model& m = prob->m;
    // Adds the call's name and returns fail()'s 1 directly, whereas the loader's own bad() only
    // stores its text and returns false.
    auto bad = [&](const std::string& t) { return opt::fail(prob, std::string(CALL) + ": " + t); };
    if (!m.loaded) return bad("no problem is loaded");
    if (nrows < 0 || ncoefs < 0) return bad("negative number of rows or coefficients");
    // Adding nothing keeps the results and the analysis; the arrays are not looked at and may be
    // null.
    if (nrows == 0) return 0;
    if (!rowtype || !rhs || !start || (ncoefs > 0 && (!colind || !val)))
      return bad("missing arrays");
    if (m.nonzeros() + ncoefs > opt::kMaxNonzeros)
      return bad("the problem would exceed the engines' limit of nonzeros");
    // Used only for its row checks and as a holder for the new types, sides and ranges. The
    // problem's model is not touched until all checks have passed.
    loader L{prob, CALL, {}, {}};
    // L.err already starts with the call's name, so it goes straight to fail() and not through the
    // local bad().
    if (!L.rows(nrows, rowtype, rhs, range)) return opt::fail(prob, L.err);
    for (int i = 0; i < nrows; ++i) {
      // The last row has no following start and ends at ncoefs. With starts 0, 2 and ncoefs 5, row
      // 0 takes entries 0-1 and row 1 takes 2-4. Each end must reach its own start and stay within
      // ncoefs, so the ranges cannot overlap or leave the arrays.
      int b = start[i], e = i + 1 < nrows ? start[i + 1] : ncoefs;
      if (b < 0 || e < b || e > ncoefs)
        return bad("row " + std::to_string(i) + " has inconsistent starts");
      for (int k = b; k < e; ++k) {
        if (colind[k] < 0 || colind[k] >= m.ncols)
          return bad("a coefficient refers to column " + std::to_string(colind[k]) +
                     " out of range");
        if (!std::isfinite(val[k])) return bad("a coefficient is undefined");
      }
    }
    // The last check that can refuse the rows. Nothing has been appended so far, so a refused call
    // leaves the problem as it was.
    if (std::string e = opt::added_row_limits(L.m, val, ncoefs); !e.empty()) return bad(e);
    // Coefficients of added rows are kept by rows, apart from the column-wise matrix of the load,
    // which therefore need not be rebuilt. Repeated columns within a row are not merged here.
    for (int i = 0; i < nrows; ++i) {
      int b = start[i], e = i + 1 < nrows ? start[i + 1] : ncoefs;
      m.add_col.insert(m.add_col.end(), colind + b, colind + e);
      m.add_val.insert(m.add_val.end(), val + b, val + e);
      // Stores where the row ends in the add_ arrays, which is where the next added row begins.
      // These offsets count from the first row ever added, not from this call.
      m.add_start.push_back(static_cast<std::int64_t>(m.add_val.size()));
    }
    // Types, sides and ranges of the new rows extend the arrays of the loaded rows, so one row
    // number serves for both kinds. nrows must grow by the same amount to stay equal to their
    // length.
    m.rowtype.insert(m.rowtype.end(), L.m.rowtype.begin(), L.m.rowtype.end());
    m.rhs.insert(m.rhs.end(), L.m.rhs.begin(), L.m.rhs.end());
    m.range.insert(m.range.end(), L.m.range.begin(), L.m.range.end());
    m.nrows += nrows;
    // Old results have the old number of rows and know nothing of the new ones, so they are
    // dropped. The start data stays, unlike after a load.
    prob->res = opt::results{};
    prob->analysis.reset();
    if (prob->start.basis) prob->start.rowstat.resize(m.nrows, 1);  // new rows start basic
    return 0;
  });
}

int XPRSchgobjsense(XPRSprob prob, int sense) {
  return opt::guarded(prob, "XPRSchgobjsense", [&]() -> int {
    if (!opt::valid(prob, "XPRSchgobjsense")) return 1;
    if (sense != XPRS_OBJ_MINIMIZE && sense != XPRS_OBJ_MAXIMIZE)
      return opt::fail(prob, "XPRSchgobjsense: the sense must be 1 (minimize) or -1 (maximize)");
    // Changes only the sense and leaves the coefficients alone. It has to be called after a load,
    // since a load brings in a new model with its own sense.
    prob->m.sense = sense;
    return 0;
  });
}

}  // extern "C"
