// The n-best search. Each round solves the problem with every solution met so
// far excluded and, once the cull handler asks for it, cut off at the worst
// objective the enumerator keeps; a round without a solution proves that no
// solution outside the excluded ones beats the cutoff, so the kept ones are
// the best. Every solution a round's search meets (its incumbents and the
// ones Cbc saved) is offered, so that one round usually yields several.
//
// Exclusion of a point v: with only binary integer columns a no-good row,
// sum over v_j = 0 of x_j + sum over v_j = 1 of (1 - x_j) >= 1. A general
// integer column j adds binaries d (x_j <= v_j - 1 when d = 1) and e
// (x_j >= v_j + 1 when e = 1) as indicator rows, and the row reads
// binary terms + sum d + sum e >= 1. Points with the same integer values are
// one solution: each is given its best continuous part first.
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
#include "optimizer/nbest.h"
#include "optimizer/quad_solve.h"

namespace opt {
namespace {

bool binary_bounded(const model& m, int j) {
  return m.coltype[j] != 'C' && m.lb[j] >= 0 && m.ub[j] <= 1;
}

int add_column(model& w) {
  int j = w.ncols++;
  w.start.push_back(w.start.back());
  w.obj.push_back(0);
  w.lb.push_back(0);
  w.ub.push_back(1);
  w.coltype.push_back('B');
  if (!w.priority.empty()) w.priority.push_back(-1);
  if (!w.direction.empty()) w.direction.push_back('N');
  return j;
}

int add_row(model& w, char type, double rhs, const std::vector<int>& cols,
            const std::vector<double>& vals) {
  int i = w.nrows++;
  w.rowtype.push_back(type);
  w.rhs.push_back(rhs);
  w.range.push_back(0);
  w.add_col.insert(w.add_col.end(), cols.begin(), cols.end());
  w.add_val.insert(w.add_val.end(), vals.begin(), vals.end());
  w.add_start.push_back(static_cast<std::int64_t>(w.add_val.size()));
  return i;
}

// The problem with the points excluded; false when some point is the only
// integer assignment left (every integer column fixed), so nothing remains.
bool excluding(const model& m, const std::vector<std::vector<double>>& points, model& w) {
  w = m;
  for (const auto& v : points) {
    std::vector<int> cols;
    std::vector<double> vals;
    double rhs = 1;
    for (int j = 0; j < m.ncols; ++j) {
      if (m.coltype[j] == 'C') continue;
      double vj = std::floor(v[j] + 0.5);
      if (binary_bounded(m, j)) {
        if (m.lb[j] == m.ub[j]) continue;
        cols.push_back(j);
        vals.push_back(vj > 0.5 ? -1.0 : 1.0);
        if (vj > 0.5) rhs -= 1;
        continue;
      }
      for (int side : {-1, 1}) {
        double bound = vj + side;
        if (side < 0 ? bound < m.lb[j] : bound > m.ub[j]) continue;
        int d = add_column(w);
        int row = add_row(w, side < 0 ? 'L' : 'G', bound, {j}, {1.0});
        w.ind_row.push_back(row);
        w.ind_col.push_back(d);
        w.ind_comp.push_back(1);
        cols.push_back(d);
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

// The round's points on the problem's columns that hold on it, each with
// its best continuous part, best first.
std::vector<candidate> round_points(XPRSprob p, const OsiClpSolverInterface& relaxed) {
  const model& m = p->m;
  const results& r = p->res;
  const std::size_t n = static_cast<std::size_t>(m.ncols);
  std::vector<std::vector<double>> points;
  if (r.have_mipsol && r.mipx.size() >= n) points.emplace_back(r.mipx.begin(), r.mipx.begin() + n);
  for (std::size_t k = 0; k + n <= r.found.size(); k += n)
    points.emplace_back(r.found.begin() + static_cast<std::ptrdiff_t>(k),
                        r.found.begin() + static_cast<std::ptrdiff_t>(k + n));
  bool continuous = std::any_of(m.coltype.begin(), m.coltype.end(), [](char c) { return c == 'C'; });
  std::vector<candidate> out;
  for (auto& x : points) {
    if (!pool_feasible(p, x.data())) continue;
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
int keep_best(xprs_mse_s* mse, XPRSprob, xprs_msp_s* msp, void*, int* max_sols, const double*,
              int, double obj, double*, int* reject, int* update) {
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
  const control_set controls = p->ctl;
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
      // Strictly better than the worst kept one: ties would come back.
      double tol = 1e-7 * (1 + std::fabs(cutoff));
      double limit = cutoff - sense * tol;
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
    }
    std::swap(p->m, w);
    p->collect = true;
    run_search(p);
    p->collect = false;
    std::swap(p->m, w);
    p->ctl = controls;
    if (rounds++ == 0) first = p->res;
    nodes += p->res.nodes;
    iters += p->res.simplex_iters;
    verdict = p->res.mipstatus;

    int added = 0;
    for (candidate& c : round_points(p, relaxed)) {
      std::vector<double> key = integer_key(original, c.x.data());
      if (!seen.insert(key).second) continue;
      excluded.push_back(c.x);
      ++added;
      int reject = 0, update = 0;
      double modified = c.obj;
      if (handler(mse, p, msp, ctx, max_sols, c.x.data(), original.ncols, c.obj, &modified,
                  &reject, &update)) {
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
    if (verdict == 5) {
      complete = true;
      break;
    }
    // A stop, a limit without a solution, a failure, or a round that met
    // nothing new ends the enumeration unfinished.
    if ((verdict != 4 && verdict != 6) || added == 0 || p->stop.load()) break;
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
