// The solution pool: storage, the checks before a solution is stored, and
// the XPRS_msp_* calls.
#include "optimizer/sol_pool.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "optimizer/guard.h"
#include "optimizer/indicator_form.h"
#include "optimizer/mip_incumbent.h"
#include "optimizer/nbest.h"

namespace opt {
namespace {

// The list owns the pools, and a handle given to a caller is the raw address of one of them.
// Holding each pool through a unique_ptr keeps that address the same when the vector grows, so
// older handles stay good after another create.
std::vector<std::unique_ptr<xprs_msp_s>>& pools() {
  static std::vector<std::unique_ptr<xprs_msp_s>> list;
  return list;
}

// Multiplying by the sense folds both directions into one test: minimizing (1), 3 beats 5 as (3 -
// 5) * 1 < 0; maximizing (-1), 5 beats 3 as (5 - 3) * -1 < 0. Equal values are not better.
bool better(double a, double b, int sense) { return (a - b) * sense < 0; }

}  // namespace

// The handle is only compared with the addresses in the list, never dereferenced, so a null or an
// already destroyed one can be tested. Call this before touching any member of msp.
bool valid_pool(xprs_msp_s* msp, const char* call) {
  for (auto& q : pools())
    if (q.get() == msp && msp) return true;
  fail(nullptr, std::string(call) + ": invalid solution pool handle");
  return false;
}

void free_pools() {
  pools().clear();
  free_enumerators();
}

double pool_objective(const model& m, const double* x) {
  double s = 0;
  for (int j = 0; j < m.ncols; ++j) s += m.obj[j] * x[j];
  // Each quadratic term is stored once. A diagonal term takes the 1/2 of the formula, while an
  // off-diagonal one stands for two equal halves and counts in full: coefficient 4 gives 0.5 * 4 *
  // 3 * 3 = 18 on the diagonal with x = 3, and 4 * 3 * 2 = 24 between columns at 3 and 2.
  for (std::size_t k = 0; k < m.qobjv.size(); ++k) {
    int i = m.qobj1[k], j = m.qobj2[k];
    s += (i == j ? 0.5 : 1.0) * m.qobjv[k] * x[i] * x[j];
  }
  return s;
}

std::vector<double> integer_key(const model& m, const double* x) {
  // Rounding makes 2.9999999 and 3.0000001 the same key entry, 3. A column of any type but 'C'
  // adds an entry; a model with only 'C' columns gives an empty key, so its solutions all match
  // each other and the pool keeps one of them.
  std::vector<double> key;
  for (int j = 0; j < m.ncols; ++j)
    if (m.coltype[j] != 'C') key.push_back(std::floor(x[j] + 0.5));
  return key;
}

bool pool_feasible(XPRSprob p, const double* x) {
  // The incumbent check comes first, and indicator rows are looked at only where the model has
  // some. A negative answer from violated_indicator means that none is violated.
  if (!incumbent_valid(p, x)) return false;
  return p->m.ind_row.empty() || violated_indicator(p->m, x, p->ctl.d(7003)) < 0;
}

// The pointer leads into msp->sols, so it must not be kept across an insertion or a deletion
// there.
const xprs_msp_s::entry* pool_find(const xprs_msp_s* msp, int id) {
  for (const auto& e : msp->sols)
    if (e.id == id) return &e;
  return nullptr;
}

const xprs_msp_s::entry* pool_match(const xprs_msp_s* msp, const model& m, const double* x) {
  // The size is compared before the key because integer_key reads m.ncols values: an entry stored
  // by a problem with fewer columns would be read past its end.
  std::vector<double> key = integer_key(m, x);
  for (const auto& e : msp->sols)
    if (e.x.size() == static_cast<std::size_t>(m.ncols) && integer_key(m, e.x.data()) == key)
      return &e;
  return nullptr;
}

int pool_add(xprs_msp_s* msp, XPRSprob p, const std::vector<double>& x, double obj) {
  const model& m = p->m;
  if (const auto* e = pool_match(msp, m, x.data())) {
    // pool_match gives a const entry, so its position in the vector is used to reach the same
    // entry for writing.
    auto& same = msp->sols[static_cast<std::size_t>(e - msp->sols.data())];
    if (better(obj, same.obj, m.sense)) {
      // The entry keeps its id, so an id that a caller already holds now leads to the better
      // values.
      same.x = x;
      same.obj = obj;
    }
    return 0;
  }
  // Ids start at 1 and are not reused after a deletion, which leaves 0 free to mean that nothing
  // new was added.
  msp->sols.push_back({msp->next_id++, x, obj, m.sense});
  return msp->sols.back().id;
}

void pool_collect(XPRSprob p) {
  const model& m = p->m;
  const results& r = p->res;
  if (r.mipstatus != 4 && r.mipstatus != 6) return;
  const std::size_t n = static_cast<std::size_t>(m.ncols);
  std::vector<std::vector<double>> points;
  // The incumbent goes in front, so it is offered to the pools before the other points. A later
  // point with the same integer assignment then only replaces its values if it is better.
  if (r.have_mipsol && r.mipx.size() == n) points.push_back(r.mipx);
  // r.found holds solutions end to end, n values each. With n = 3 and 7 values, blocks start at 0
  // and 3, and the leftover value is ignored.
  for (std::size_t k = 0; k + n <= r.found.size(); k += n)
    points.emplace_back(r.found.begin() + static_cast<std::ptrdiff_t>(k),
                        r.found.begin() + static_cast<std::ptrdiff_t>(k + n));
  for (const auto& x : points) {
    if (!pool_feasible(p, x.data())) continue;
    // The objective is computed afresh from the point, so the values compared in pool_add all come
    // from the same formula.
    double obj = pool_objective(m, x.data());
    for (xprs_msp_s* msp : p->pools) pool_add(msp, p, x, obj);
  }
}

void pool_detach_all(xprs_msp_s* msp) {
  // The link is kept on both sides, so each attached problem drops the pool before the pool drops
  // its problems. The problems must still exist here.
  for (XPRSprob p : msp->probs) std::erase(p->pools, msp);
  msp->probs.clear();
}

}  // namespace opt

using opt::fail;
using opt::valid_pool;

namespace {

// Ranked ids: best objective first (reverse: worst first); with prob and
// rank attribute 6500, the objective against prob in its sense, else the
// one each solution was stored with.
std::vector<int> ranked(const xprs_msp_s* msp, XPRSprob prob, int attrib, bool reverse) {
  struct key {
    double v;
    int id;
  };
  std::vector<key> keys;
  for (const auto& e : msp->sols) {
    // Times the sense, a smaller key is the better solution in either direction: maximized
    // objectives 10 and 7 become -10 and -7, and 10 ranks first.
    double v = e.obj * e.sense;
    // An entry with another number of columns cannot be evaluated on prob, so it keeps the key
    // from its stored objective.
    if (attrib == 6500 && prob && e.x.size() == static_cast<std::size_t>(prob->m.ncols))
      v = opt::pool_objective(prob->m, e.x.data()) * prob->m.sense;
    keys.push_back({v, e.id});
  }
  // Ties stay in id order in both directions, so the reversed list is not always the exact mirror
  // of the other.
  std::stable_sort(keys.begin(), keys.end(),
                   [&](const key& a, const key& b) { return reverse ? a.v > b.v : a.v < b.v; });
  std::vector<int> ids;
  for (const key& k : keys) ids.push_back(k.id);
  return ids;
}

void set_status(int* status, int v) {
  if (status) *status = v;
}

}  // namespace

extern "C" {

int XPRS_msp_create(XPRSmipsolpool* msp) {
  return opt::guarded(nullptr, "XPRS_msp_create", [&]() -> int {
    if (!msp) return fail(nullptr, "XPRS_msp_create: no place for the pool handle");
    opt::pools().push_back(std::make_unique<xprs_msp_s>());
    *msp = opt::pools().back().get();
    return 0;
  });
}

int XPRS_msp_destroy(XPRSmipsolpool msp) {
  return opt::guarded(nullptr, "XPRS_msp_destroy", [&]() -> int {
    if (!valid_pool(msp, "XPRS_msp_destroy")) return 1;
    // Problems and enumerators must let go of the pool while it still exists; the erase below
    // destroys it.
    opt::pool_detach_all(msp);
    opt::forget_pool(msp);
    std::erase_if(opt::pools(), [&](const auto& q) { return q.get() == msp; });
    return 0;
  });
}

int XPRS_msp_probattach(XPRSmipsolpool msp, XPRSprob prob) {
  return opt::guarded(nullptr, "XPRS_msp_probattach", [&]() -> int {
    if (!valid_pool(msp, "XPRS_msp_probattach")) return 1;
    if (!opt::valid(prob, "XPRS_msp_probattach")) return 1;
    // Attaching the same pair again changes nothing and succeeds. A second link would make
    // pool_collect offer each solution to the pool twice.
    if (std::find(msp->probs.begin(), msp->probs.end(), prob) == msp->probs.end()) {
      msp->probs.push_back(prob);
      prob->pools.push_back(msp);
    }
    return 0;
  });
}

int XPRS_msp_getintattrib(XPRSmipsolpool msp, int attrib, int* value) {
  return opt::guarded(nullptr, "XPRS_msp_getintattrib", [&]() -> int {
    if (!valid_pool(msp, "XPRS_msp_getintattrib")) return 1;
    if (!value) return fail(nullptr, "XPRS_msp_getintattrib: no place for the value");
    if (attrib != 6208)
      return fail(nullptr, "XPRS_msp_getintattrib: unknown attribute " + std::to_string(attrib));
    *value = static_cast<int>(msp->sols.size());
    return 0;
  });
}

int XPRS_msp_getsollist(XPRSmipsolpool msp, XPRSprob prob, int rank_attrib, int reverse,
                        int first_rank, int last_rank, int ids[], int* nreturned, int* nsols) {
  return opt::guarded(nullptr, "XPRS_msp_getsollist", [&]() -> int {
    if (!valid_pool(msp, "XPRS_msp_getsollist")) return 1;
    if (prob && !opt::valid(prob, "XPRS_msp_getsollist")) return 1;
    if (rank_attrib != 0 && rank_attrib != 6500)
      return fail(nullptr,
                  "XPRS_msp_getsollist: unknown rank attribute " + std::to_string(rank_attrib));
    std::vector<int> list = ranked(msp, prob, rank_attrib, reverse != 0);
    int n = static_cast<int>(list.size()), got = 0;
    // Ranks count from 1, both ends included, and are cut to what exists: with 5 solutions, 0 to 9
    // gives ranks 1 to 5. An empty range such as 4 to 2 returns no ids and still succeeds.
    for (int r = std::max(first_rank, 1); r <= std::min(last_rank, n); ++r) {
      // got advances without an array too, so a caller can ask for the count first.
      if (ids) ids[got] = list[static_cast<std::size_t>(r - 1)];
      ++got;
    }
    if (nreturned) *nreturned = got;
    if (nsols) *nsols = n;
    return 0;
  });
}

int XPRS_msp_getsol(XPRSmipsolpool msp, int id, int* status, double x[], int first_col,
                    int last_col, int* nreturned) {
  return opt::guarded(nullptr, "XPRS_msp_getsol", [&]() -> int {
    if (!valid_pool(msp, "XPRS_msp_getsol")) return 1;
    const auto* e = opt::pool_find(msp, id);
    // The status is set before the failure return, so the caller can read it in both cases.
    set_status(status, e ? 0 : 1);
    if (!e) return fail(nullptr, "XPRS_msp_getsol: no solution " + std::to_string(id));
    int n = static_cast<int>(e->x.size()), got = 0;
    // Columns count from 0 and the values are packed from x[0]: with 4 columns, a request for 2 to
    // 10 puts columns 2 and 3 in x[0] and x[1].
    for (int j = std::max(first_col, 0); j <= std::min(last_col, n - 1); ++j) {
      if (x) x[got] = e->x[static_cast<std::size_t>(j)];
      ++got;
    }
    if (nreturned) *nreturned = got;
    return 0;
  });
}

int XPRS_msp_getdblattribprobsol(XPRSmipsolpool msp, XPRSprob prob, int id, int* status, int attrib,
                                 double* value) {
  return opt::guarded(nullptr, "XPRS_msp_getdblattribprobsol", [&]() -> int {
    if (!valid_pool(msp, "XPRS_msp_getdblattribprobsol")) return 1;
    if (!opt::valid(prob, "XPRS_msp_getdblattribprobsol")) return 1;
    const auto* e = opt::pool_find(msp, id);
    set_status(status, e ? 0 : 1);
    if (!e) return fail(prob, "XPRS_msp_getdblattribprobsol: no solution " + std::to_string(id));
    if (attrib != 6500)
      return fail(prob,
                  "XPRS_msp_getdblattribprobsol: unknown attribute " + std::to_string(attrib));
    // pool_objective reads one value for each column of prob, so a solution of another length is
    // refused before it is evaluated.
    if (e->x.size() != static_cast<std::size_t>(prob->m.ncols))
      return fail(prob, "XPRS_msp_getdblattribprobsol: the solution has " +
                            std::to_string(e->x.size()) + " columns, the problem " +
                            std::to_string(prob->m.ncols));
    if (value) *value = opt::pool_objective(prob->m, e->x.data());
    return 0;
  });
}

int XPRS_msp_delsol(XPRSmipsolpool msp, int id, int* status) {
  return opt::guarded(nullptr, "XPRS_msp_delsol", [&]() -> int {
    if (!valid_pool(msp, "XPRS_msp_delsol")) return 1;
    auto before = msp->sols.size();
    // Ids are unique, so at most one entry goes; the change in size tells whether the id existed.
    std::erase_if(msp->sols, [&](const auto& e) { return e.id == id; });
    bool gone = msp->sols.size() < before;
    set_status(status, gone ? 0 : 1);
    if (!gone) return fail(nullptr, "XPRS_msp_delsol: no solution " + std::to_string(id));
    return 0;
  });
}

}  // extern "C"
