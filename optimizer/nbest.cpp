// The n-best search. Each round solves the problem with every solution met so
// far excluded and, once the cull handler asks for it, cut off at the worst
// objective the enumerator keeps; a round without a solution proves that no
// solution outside the excluded ones beats the cutoff, so the kept ones are
// the best. Within a round the search refuses every solution it meets (so
// that it goes on, cut off at the n-th best of those met) and each is then
// offered to the cull handler: one round yields many.
//
// Exclusion of a point v: with only binary integer columns a no-good row,
// sum over v_j = 0 of x_j + sum over v_j = 1 of (1 - x_j) >= 1. Otherwise
// each side x_j <= v_j - 1, x_j >= v_j + 1 of each integer column gets a
// slack s and a column z in [0, 1] that form a set of type 1 (z is nonzero
// only where s is 0, i.e. the side holds), and sum z >= 1. Binaries for the
// sides, as indicator rows, made Cbc branch in a mode of its own for
// problems whose integer columns mostly have no cost, and that mode called
// problems with solutions infeasible. Points with the same integer values
// are one solution: each is given its best continuous part first.
#include "optimizer/nbest.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "OsiClpSolverInterface.hpp"
#include "optimizer/coin_model.h"
#include "optimizer/engine_log.h"
#include "optimizer/indicator_solve.h"
#include "optimizer/mip_engine.h"
#include "optimizer/mip_incumbent.h"
#include "optimizer/quad_solve.h"

namespace opt {
namespace {

bool binary_bounded(const model& m, int j) {
  return m.coltype[j] != 'C' && m.lb[j] >= 0 && m.ub[j] <= 1;
}

int add_column(model& w, char type, double lb, double ub) {
  int j = w.ncols++;
  w.start.push_back(w.start.back());
  w.obj.push_back(0);
  w.lb.push_back(lb);
  w.ub.push_back(ub);
  w.coltype.push_back(type);
  if (!w.priority.empty()) w.priority.push_back(-1);
  if (!w.direction.empty()) w.direction.push_back('N');
  return j;
}

void add_row(model& w, char type, double rhs, const std::vector<int>& cols,
             const std::vector<double>& vals) {
  w.nrows++;
  w.rowtype.push_back(type);
  w.rhs.push_back(rhs);
  w.range.push_back(0);
  w.add_col.insert(w.add_col.end(), cols.begin(), cols.end());
  w.add_val.insert(w.add_val.end(), vals.begin(), vals.end());
  w.add_start.push_back(static_cast<std::int64_t>(w.add_val.size()));
}

// The problem with the points excluded; false when some point is the only
// integer assignment left (every integer column fixed), so nothing remains.
bool only_binaries(const model& m) {
  for (int j = 0; j < m.ncols; ++j)
    if (m.coltype[j] != 'C' && !binary_bounded(m, j)) return false;
  return true;
}

bool excluding(const model& m, const std::vector<std::vector<double>>& points, model& w) {
  w = m;
  const bool binary = only_binaries(m);
  for (const auto& v : points) {
    std::vector<int> cols;
    std::vector<double> vals;
    double rhs = 1;
    for (int j = 0; j < m.ncols; ++j) {
      if (m.coltype[j] == 'C' || m.lb[j] == m.ub[j]) continue;
      double vj = std::floor(v[j] + 0.5);
      if (binary) {  // the no-good row's term for j
        cols.push_back(j);
        vals.push_back(vj > 0.5 ? -1.0 : 1.0);
        if (vj > 0.5) rhs -= 1;
        continue;
      }
      for (int side : {-1, 1}) {
        double bound = vj + side;
        if (side < 0 ? bound < m.lb[j] : bound > m.ub[j]) continue;
        // x_j - s <= v_j - 1 (or x_j + s >= v_j + 1) with s >= 0, and z in
        // [0, 1] in a set with s: z > 0 only where the side holds.
        double reach = side < 0 ? m.ub[j] - bound : bound - m.lb[j];
        int slack = add_column(w, 'C', 0, reach);
        int z = add_column(w, 'C', 0, 1);
        add_row(w, side < 0 ? 'L' : 'G', bound, {j, slack}, {1.0, side < 0 ? -1.0 : 1.0});
        w.settype.push_back('1');
        w.setind.insert(w.setind.end(), {slack, z});
        w.setref.insert(w.setref.end(), {1.0, 2.0});
        w.setstart.push_back(static_cast<std::int64_t>(w.setind.size()));
        cols.push_back(z);
        vals.push_back(1.0);
      }
    }
    if (cols.empty()) return false;
    add_row(w, 'G', rhs, cols, vals);
  }
  return true;
}

struct candidate {
  std::vector<double> x;
  double obj;
};

// The round's points on the problem's columns that hold on it and are not
// among those seen, each once with its best continuous part, best first.
std::vector<candidate> round_points(XPRSprob p, const OsiClpSolverInterface& relaxed,
                                    const std::set<std::vector<double>>& seen) {
  const model& m = p->m;
  const results& r = p->res;
  const std::size_t n = static_cast<std::size_t>(m.ncols);
  std::vector<std::vector<double>> points;
  if (r.have_mipsol && r.mipx.size() >= n) points.emplace_back(r.mipx.begin(), r.mipx.begin() + n);
  for (std::size_t k = 0; k + n <= r.found.size(); k += n)
    points.emplace_back(r.found.begin() + static_cast<std::ptrdiff_t>(k),
                        r.found.begin() + static_cast<std::ptrdiff_t>(k + n));
  bool continuous =
      std::any_of(m.coltype.begin(), m.coltype.end(), [](char c) { return c == 'C'; });
  std::vector<candidate> out;
  std::set<std::vector<double>> here;
  for (auto& x : points) {
    std::vector<double> key = integer_key(m, x.data());
    if (seen.count(key) || here.count(key) || !pool_feasible(p, x.data())) continue;
    here.insert(std::move(key));
    if (continuous && !is_quadratic(m)) {
      std::vector<double> y = x;
      if (polish_incumbent(p, relaxed, y) && pool_feasible(p, y.data())) x = std::move(y);
    }
    out.push_back({x, pool_objective(m, x.data())});
  }
  std::stable_sort(out.begin(), out.end(), [&](const candidate& a, const candidate& b) {
    return (a.obj - b.obj) * m.sense < 0;
  });
  return out;
}

// What the driver's handler does with its defaults: keep the best max_sols.
int keep_best(xprs_mse_s* mse, XPRSprob, xprs_msp_s* msp, void*, int* max_sols, const double*, int,
              double obj, double*, int* reject, int* update) {
  if (!max_sols || *max_sols <= 0) return 0;
  if (static_cast<int>(members(mse).size()) < *max_sols) return 0;
  int worst = 0, n = 0;
  if (XPRS_mse_getcullchoice(mse, 6604, &worst, 1, &n, obj, nullptr, 0, reject)) return 1;
  if (n == 1 && XPRS_msp_delsol(msp, worst, nullptr)) return 1;
  *update = 1;
  return 0;
}

void run_search(XPRSprob p) {
  if (is_quadratic(p->m))
    solve_quadratic(p, nullptr, true);
  else if (!p->m.ind_row.empty())
    solve_with_indicators(p, nullptr, solve_mip);
  else
    solve_mip(p, nullptr);
}

}  // namespace

int enumerate(xprs_mse_s* mse, XPRSprob p, xprs_msp_s* msp, XPRSmsehandler handler, void* ctx,
              int* max_sols, int sense) {
  const char* call = sense > 0 ? "XPRS_mse_minim" : "XPRS_mse_maxim";
  if (!p->m.loaded) return fail(p, std::string(call) + ": no problem is loaded");
  if (!handler) handler = keep_best;
  p->m.sense = sense;
  p->analysis.reset();
  XPRS_msp_probattach(msp, p);
  mse->prob = p;
  mse->msp = msp;
  mse->ids.clear();
  cout_capture capture(p);

  const model original = p->m;
  const bool binary = only_binaries(original);
  const control_set controls = p->ctl;
  // The problem as it was, also when an engine throws out of a round.
  struct restore {
    XPRSprob p;
    const model& m;
    const control_set& c;
    ~restore() {
      p->m = m;
      p->ctl = c;
      p->collect = false;
      p->harvest.keep = 0;
    }
  } restored{p, original, controls};
  const int maxtime = controls.i(8020);
  const double started = now_seconds();
  OsiClpSolverInterface relaxed;
  {
    coin_arrays c = to_coin(original);
    relaxed.messageHandler()->setLogLevel(0);
    relaxed.getModelPtr()->setLogLevel(0);
    relaxed.loadProblem(c.matrix, c.collb.data(), c.colub.data(), c.obj.data(), c.rowlb.data(),
                        c.rowub.data());
    relaxed.setObjSense(sense);
  }

  std::set<std::vector<double>> seen;
  std::vector<std::vector<double>> excluded;
  bool cut = false, complete = false;
  double cutoff = 0;
  int nodes = 0, iters = 0, rounds = 0, verdict = 0;
  results first;
  int rc = 0;
  for (;;) {
    model w;
    if (!excluding(original, excluded, w)) {
      complete = true;
      break;
    }
    p->ctl = controls;
    if (cut) {
      // The worst kept objective itself: Cbc's standard driver tightens a
      // cutoff by its increment (a whole unit for an integral objective).
      // Ties that come back are met once more and refused.
      double limit = cutoff;
      if (std::fabs(controls.d(7013)) < 1e40)
        limit = sense > 0 ? std::min(limit, controls.d(7013)) : std::max(limit, controls.d(7013));
      p->ctl.set_dbl(7013, limit);
    }
    if (maxtime != 0) {
      double left = std::abs(maxtime) - (now_seconds() - started);
      if (left <= 0) break;
      p->ctl.set_int(8020, std::max(1, static_cast<int>(std::ceil(left))));
    }
    if (rounds > 0) {  // a basis or start of the problem fits the first round only
      p->start.basis = false;
      p->start.mipsol.clear();
      // The sets that exclude general integer points leave a weak
      // relaxation, on which Cbc's cuts and probing took 25,422 nodes and
      // 4.4 s where the search without them took 622 nodes and 0.14 s.
      if (!binary) p->ctl.set_int(8138, 0);
    }
    p->harvest.keep = max_sols && *max_sols > 0 ? *max_sols : -1;
    p->harvest.kept.clear();
    for (const auto* e : members(mse)) p->harvest.kept.push_back(e->obj * sense);
    std::sort(p->harvest.kept.begin(), p->harvest.kept.end());
    std::swap(p->m, w);
    p->collect = true;
    run_search(p);
    p->collect = false;
    p->harvest.keep = 0;
    std::swap(p->m, w);
    p->ctl = controls;
    if (rounds++ == 0) first = p->res;
    nodes += p->res.nodes;
    iters += p->res.simplex_iters;
    verdict = p->res.mipstatus;

    int added = 0;
    const bool met = !p->res.found.empty() || p->res.have_mipsol;
    for (candidate& c : round_points(p, relaxed, seen)) {
      std::vector<double> key = integer_key(original, c.x.data());
      if (!seen.insert(key).second) continue;
      excluded.push_back(c.x);
      ++added;
      int reject = 0, update = 0;
      double modified = c.obj;
      if (handler(mse, p, msp, ctx, max_sols, c.x.data(), original.ncols, c.obj, &modified, &reject,
                  &update)) {
        rc = fail(p, std::string(call) + ": the cull handler failed");
        break;
      }
      if (!reject) {
        int id = pool_add(msp, p, c.x, c.obj);
        if (id == 0) id = pool_match(msp, original, c.x.data())->id;
        if (std::find(mse->ids.begin(), mse->ids.end(), id) == mse->ids.end())
          mse->ids.push_back(id);
      }
      if (update) {
        auto kept = members(mse);
        if (!kept.empty()) {
          double worst = kept.front()->obj;
          for (const auto* e : kept)
            if ((e->obj - worst) * sense > 0) worst = e->obj;
          cutoff = worst;
          cut = true;
        }
      }
    }
    if (rc) break;
    // The search refuses the solutions it meets and goes on, but loses what
    // lies below an integral node: only a round that met nothing proves
    // that nothing outside the excluded points beats the cutoff.
    if (added == 0) {
      complete = !met && verdict == 5;
      break;
    }
    // A stop or a failure ends the enumeration unfinished.
    if (p->stop.load() || verdict == 1 || verdict == 7) break;
  }
  p->m = original;
  p->ctl = controls;
  p->start.basis = false;

  results& r = p->res;
  r = results{};
  r.lpstatus = first.lpstatus;
  r.lpobj = first.lpobj;
  r.nodes = nodes;
  r.simplex_iters = iters;
  r.mipsols = static_cast<int>(seen.size());
  auto kept = members(mse);
  const xprs_msp_s::entry* best = nullptr;
  for (const auto* e : kept)
    if (!best || (e->obj - best->obj) * sense < 0) best = e;
  if (best) {
    set_incumbent(p, best->x.data(), best->obj);
    incumbent_basis(p, relaxed);
  }
  if (complete) {
    r.mipstatus = best ? 6 : 5;
    r.bestbound = best ? best->obj : first.bestbound;
  } else {
    r.mipstatus = best ? 4 : (verdict == 1 || verdict == 7 ? verdict : 3);
    r.bestbound = first.bestbound;
  }
  if (verdict == 7 && rounds == 1) r.mipstatus = 7;
  say(p, 1,
      "Enumeration: " + std::to_string(rounds) + " searches, " + std::to_string(seen.size()) +
          " solutions met, " + std::to_string(kept.size()) + " kept" +
          (complete ? "." : "; stopped before it was complete."));
  p->stop.store(false);
  flush_messages(p);
  return rc;
}

}  // namespace opt
