// The XPRS_mse_* calls: the enumerator's controls, attribute, metrics and
// cull choices over the solutions of its last run.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "optimizer/guard.h"
#include "optimizer/nbest.h"

namespace opt {
namespace {

// Owns every enumerator; the handles callers hold are raw pointers to these objects. Each object
// has its own allocation, so a growing list moves the owners and leaves the handles valid.
std::vector<std::unique_ptr<xprs_mse_s>>& enumerators() {
  static std::vector<std::unique_ptr<xprs_mse_s>> list;
  return list;
}

}  // namespace

// Compares addresses without reading through the handle, so a null, destroyed or foreign pointer
// gets an error.
bool valid_enum(xprs_mse_s* mse, const char* call) {
  for (auto& q : enumerators())
    if (mse && q.get() == mse) return true;
  fail(nullptr, std::string(call) + ": invalid enumerator handle");
  return false;
}

// Handles still held by callers fail valid_enum afterwards.
void free_enumerators() { enumerators().clear(); }

// Drops the pool pointer and the ids together, since the ids name entries of that pool. The
// enumerators stay valid and simply have no members.
void forget_pool(const xprs_msp_s* msp) {
  for (auto& e : enumerators())
    if (e->msp == msp) {
      e->msp = nullptr;
      e->ids.clear();
    }
}

// Looks the ids up afresh on each call and leaves out those the pool no longer finds, so the
// result can be shorter than ids. It holds pointers to the entries, not copies.
std::vector<const xprs_msp_s::entry*> members(const xprs_mse_s* mse) {
  std::vector<const xprs_msp_s::entry*> out;
  if (!mse->msp) return out;
  for (int id : mse->ids)
    if (const auto* e = pool_find(mse->msp, id)) out.push_back(e);
  return out;
}

// Diversity is the smallest number of positions in which the integer key of x differs from another
// member's. Key (1,0,3) against (1,1,3) and (0,1,2) differs in 1 and 3 places, which gives 1. With
// nothing to compare, the result is the key's full length.
double diversity(const xprs_mse_s* mse, const double* x, int skip) {
  const model& m = mse->prob->m;
  std::vector<double> key = integer_key(m, x);
  double least = static_cast<double>(key.size());
  for (const auto* e : members(mse)) {
    // A member compared with itself would give 0 every time, so its id is skipped. An entry whose
    // length is not the model's column count cannot be keyed by this model.
    if (e->id == skip || e->x.size() != static_cast<std::size_t>(m.ncols)) continue;
    std::vector<double> other = integer_key(m, e->x.data());
    double d = 0;
    for (std::size_t k = 0; k < key.size(); ++k) d += key[k] != other[k];
    least = std::min(least, d);
  }
  return least;
}

}  // namespace opt

using opt::fail;
using opt::valid_enum;

namespace {

// Callers test this first, because metric_of takes whatever is not 6604 for diversity.
bool known_metric(int metric) { return metric == 6604 || metric == 6605; }

// A member's metric: its objective, or its diversity among the others.
double metric_of(const xprs_mse_s* mse, const xprs_msp_s::entry& e, int metric) {
  return metric == 6604 ? e.obj : opt::diversity(mse, e.x.data(), e.id);
}

// Members ranked by a metric, best first: the best objective in the
// problem's sense, or the most diverse.
std::vector<const xprs_msp_s::entry*> ranked(const xprs_mse_s* mse, int metric) {
  auto list = opt::members(mse);
  const int sense = mse->prob ? mse->prob->m.sense : 1;
  // Keys sort ascending, so the better value needs the smaller key: with sense -1, objectives 10
  // and 7 become -10 and -7 and 10 leads. Diversity is negated for the same reason. Each key is
  // computed once, as a diversity scans all members.
  std::vector<std::pair<double, const xprs_msp_s::entry*>> keyed;
  for (const auto* e : list)
    keyed.push_back({metric == 6604 ? e->obj * sense : -metric_of(mse, *e, metric), e});
  // Equal keys keep the order of the enumerator's ids, so ranks are repeatable.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  list.clear();
  for (const auto& k : keyed) list.push_back(k.second);
  return list;
}

}  // namespace

extern "C" {

int XPRS_mse_create(XPRSmipsolenum* mse) {
  return opt::guarded(nullptr, "XPRS_mse_create", [&]() -> int {
    if (!mse) return fail(nullptr, "XPRS_mse_create: no place for the enumerator handle");
    opt::enumerators().push_back(std::make_unique<xprs_mse_s>());
    *mse = opt::enumerators().back().get();
    return 0;
  });
}

int XPRS_mse_destroy(XPRSmipsolenum mse) {
  return opt::guarded(nullptr, "XPRS_mse_destroy", [&]() -> int {
    if (!valid_enum(mse, "XPRS_mse_destroy")) return 1;
    // Erasing the owner deletes the object, so the handle is dead from here on.
    std::erase_if(opt::enumerators(), [&](const auto& q) { return q.get() == mse; });
    return 0;
  });
}

int XPRS_mse_getintattrib(XPRSmipsolenum mse, int attrib, int* value) {
  return opt::guarded(nullptr, "XPRS_mse_getintattrib", [&]() -> int {
    if (!valid_enum(mse, "XPRS_mse_getintattrib")) return 1;
    if (!value) return fail(nullptr, "XPRS_mse_getintattrib: no place for the value");
    // The count comes from members(), so solutions gone from the pool since the run are not
    // counted.
    if (attrib != 6600)
      return fail(nullptr, "XPRS_mse_getintattrib: unknown attribute " + std::to_string(attrib));
    *value = static_cast<int>(opt::members(mse).size());
    return 0;
  });
}

int XPRS_mse_getintcontrol(XPRSmipsolenum mse, int control, int* value) {
  return opt::guarded(nullptr, "XPRS_mse_getintcontrol", [&]() -> int {
    if (!valid_enum(mse, "XPRS_mse_getintcontrol")) return 1;
    if (!value) return fail(nullptr, "XPRS_mse_getintcontrol: no place for the value");
    if (control == 6601) {
      *value = mse->cull_obj;
    } else if (control == 6602) {
      *value = mse->cull_div;
    } else {
      return fail(nullptr, "XPRS_mse_getintcontrol: unknown control " + std::to_string(control));
    }
    return 0;
  });
}

int XPRS_mse_setintcontrol(XPRSmipsolenum mse, int control, int value) {
  return opt::guarded(nullptr, "XPRS_mse_setintcontrol", [&]() -> int {
    if (!valid_enum(mse, "XPRS_mse_setintcontrol")) return 1;
    // The assignment below sends whatever is not 6601 to cull_div, so other numbers must be
    // refused here.
    if (control != 6601 && control != 6602)
      return fail(nullptr, "XPRS_mse_setintcontrol: unknown control " + std::to_string(control));
    if (value < -1)
      return fail(nullptr, "XPRS_mse_setintcontrol: control " + std::to_string(control) +
                               " takes -1 (no rule) or a count");
    (control == 6601 ? mse->cull_obj : mse->cull_div) = value;
    return 0;
  });
}

// Proposes members to drop in favour of a new solution; nothing is removed here. Minimizing with
// objectives 10, 12 and 15, a newcomer at 11 and room for 5, it returns 15 and 12 and stops at 10.
int XPRS_mse_getcullchoice(XPRSmipsolenum mse, int metric, int cull_ids[], int max_cull, int* ncull,
                           double new_metric, const double x[], int ncols, int* reject) {
  return opt::guarded(nullptr, "XPRS_mse_getcullchoice", [&]() -> int {
    if (!valid_enum(mse, "XPRS_mse_getcullchoice")) return 1;
    if (!known_metric(metric))
      return fail(nullptr, "XPRS_mse_getcullchoice: unknown metric " + std::to_string(metric));
    if (!mse->prob) return fail(nullptr, "XPRS_mse_getcullchoice: the enumerator has not run");
    const opt::model& m = mse->prob->m;
    // Only diversity reads x; for 6604 it may be null and new_metric is used instead.
    if (metric == 6605 && (!x || ncols != m.ncols))
      return fail(nullptr, "XPRS_mse_getcullchoice: metric 6605 needs the new solution's " +
                               std::to_string(m.ncols) + " values");
    // The worst first; a candidate must be strictly worse than the newcomer.
    auto list = ranked(mse, metric);
    std::reverse(list.begin(), list.end());
    double mine = metric == 6605 ? opt::diversity(mse, x, 0) : new_metric;
    int got = 0;
    for (const auto* e : list) {
      if (got >= max_cull) break;
      bool worse;
      if (metric == 6604) {
        // The margin grows with the newcomer's objective, about 1e-6 at 1000, so rounding noise
        // does not count as worse. Multiplying by the sense makes a positive difference mean worse
        // in both directions.
        double tol = 1e-9 * (1 + std::fabs(mine));
        worse = (e->obj - mine) * m.sense > tol;
      } else {
        // Diversities are whole counts and need no margin. The member is measured against the
        // other members, not against the newcomer.
        worse = metric_of(mse, *e, metric) < mine;
      }
      // The list runs from worst to best, so no later member can be worse either.
      if (!worse) break;
      if (cull_ids) cull_ids[got] = e->id;
      ++got;
    }
    if (ncull) *ncull = got;
    // Written only when culling was allowed but no member is worse than the newcomer; otherwise
    // the caller's value stays.
    if (got == 0 && max_cull > 0 && reject) *reject = 1;
    return 0;
  });
}

int XPRS_mse_getsollist(XPRSmipsolenum mse, int metric, int first_rank, int last_rank, int ids[],
                        int* nreturned, int* nsols) {
  return opt::guarded(nullptr, "XPRS_mse_getsollist", [&]() -> int {
    if (!valid_enum(mse, "XPRS_mse_getsollist")) return 1;
    if (!known_metric(metric))
      return fail(nullptr, "XPRS_mse_getsollist: unknown metric " + std::to_string(metric));
    auto list = ranked(mse, metric);
    int n = static_cast<int>(list.size()), got = 0;
    // Ranks start at 1, include both ends and are clipped to the list: with 5 members, ranks 0 to
    // 3 return three ids and 4 to 9 return two. A null ids still gets the count.
    for (int r = std::max(first_rank, 1); r <= std::min(last_rank, n); ++r) {
      if (ids) ids[got] = list[static_cast<std::size_t>(r - 1)]->id;
      ++got;
    }
    if (nreturned) *nreturned = got;
    if (nsols) *nsols = n;
    return 0;
  });
}

int XPRS_mse_getsolmetric(XPRSmipsolenum mse, int id, int* status, int metric, double* value) {
  return opt::guarded(nullptr, "XPRS_mse_getsolmetric", [&]() -> int {
    if (!valid_enum(mse, "XPRS_mse_getsolmetric")) return 1;
    if (!known_metric(metric))
      return fail(nullptr, "XPRS_mse_getsolmetric: unknown metric " + std::to_string(metric));
    for (const auto* e : opt::members(mse))
      if (e->id == id) {
        // Status is 0 for a member and 1 for an unknown id; a bad handle or metric returns earlier
        // and leaves it untouched.
        if (status) *status = 0;
        if (value) *value = metric_of(mse, *e, metric);
        return 0;
      }
    if (status) *status = 1;
    return fail(nullptr, "XPRS_mse_getsolmetric: no solution " + std::to_string(id) +
                             " among the enumerator's");
  });
}

int XPRS_mse_minim(XPRSmipsolenum mse, XPRSprob prob, XPRSmipsolpool msp, XPRSmsehandler handler,
                   void* ctx, int* max_sols) {
  return opt::guarded(prob, "XPRS_mse_minim", [&]() -> int {
    if (!valid_enum(mse, "XPRS_mse_minim") || !opt::valid(prob, "XPRS_mse_minim") ||
        !opt::valid_pool(msp, "XPRS_mse_minim"))
      return 1;
    // The last argument is the sense: 1 minimizes here, and XPRS_mse_maxim passes -1.
    return opt::enumerate(mse, prob, msp, handler, ctx, max_sols, 1);
  });
}

int XPRS_mse_maxim(XPRSmipsolenum mse, XPRSprob prob, XPRSmipsolpool msp, XPRSmsehandler handler,
                   void* ctx, int* max_sols) {
  return opt::guarded(prob, "XPRS_mse_maxim", [&]() -> int {
    if (!valid_enum(mse, "XPRS_mse_maxim") || !opt::valid(prob, "XPRS_mse_maxim") ||
        !opt::valid_pool(msp, "XPRS_mse_maxim"))
      return 1;
    return opt::enumerate(mse, prob, msp, handler, ctx, max_sols, -1);
  });
}

}  // extern "C"
