/*
 * Runs one generated problem through the driver and through independent solvers, then lists where
 * the answers contradict each other. The outcome record passes through three stages in a fixed
 * order: the driver's answer is stored, the independent side fills in truth, witness and notes,
 * and judge compares the two. The truth is a verdict that may stay unknown, while the witness is
 * the best feasible point found so far and can convict the driver even then. Points are kept in
 * problem column order, although the solution file has an order of its own.
 */
#include "run_case.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "check.h"
#include "e2e/support/sol_file.h"
#include "generate.h"
#include "ipm.h"
#include "lp_write.h"
#include "nl_write.h"
#include "numtext.h"
#include "process.h"
#include "rng.h"
#include "structure.h"

namespace fs = std::filesystem;

namespace {

constexpr double kWitnessTol = 1e-9;  // an independent point must be this feasible
constexpr double kDriverTol = 1e-6;

// Codes from 400 up, and the -1 of an answer that was never read, fall through to unknown, which
// judge treats as no answer.
verdict from_code(int code) {
  if (code >= 0 && code < 200) return verdict::optimal;
  if (code >= 200 && code < 300) return verdict::infeasible;
  if (code >= 300 && code < 400) return verdict::unbounded;
  return verdict::unknown;
}

// Only a line that starts with one of the prefixes counts, and stod ignores what follows the
// number, so "Objective 12.5 reached" gives 12.5. Text that does not parse moves the search on,
// and NaN makes judge skip the comparison.
double message_objective(const std::vector<std::string>& lines) {
  for (const std::string& l : lines)
    for (const char* pre : {"Objective ", "Best integer solution found "}) {
      std::string s = pre;
      if (l.compare(0, s.size(), s) == 0) {
        try {
          return std::stod(l.substr(s.size()));
        } catch (...) {
        }
      }
    }
  return NAN;
}

driver_answer run_driver(const problem& p, const nl_file& f, const std::string& dir,
                         const std::vector<std::string>& phrases, const std::string& xpress) {
  driver_answer d;
  std::vector<std::string> args = {xpress, "stub", "-VORN"};
  args.insert(args.end(), phrases.begin(), phrases.end());
  // A solution file left by an earlier run in this folder would otherwise be read as this run's
  // answer when the driver writes none.
  std::remove((dir + "/stub.sol").c_str());
  process_result r =
      run_process(args, dir, dir + "/driver.out", 20, {"xpress_options=", "solver_msg="});
  d.ran = r.status >= 0;
  d.timed_out = r.timed_out;
  d.exit = r.status;
  std::string bytes = read_file(dir + "/stub.sol");
  // With nothing to read, the code stays -1 and the status unknown; judge still has the exit
  // status and the time-out flag to go by.
  if (bytes.empty()) return d;
  sol_file s = bytes.compare(4, 6, "binary") == 0 ? read_sol_binary(bytes) : read_sol_text(bytes);
  if (!s.ok) {
    d.message = "unreadable solution file: " + s.error;
    return d;
  }
  if (!s.raw_message.empty()) {
    std::istringstream in(s.raw_message);
    for (std::string l; std::getline(in, l);) s.message.push_back(l);
  }
  for (const std::string& l : s.message) d.message += (d.message.empty() ? "" : " | ") + l;
  d.code = s.solve_result;
  d.status = from_code(d.code);
  d.reported = message_objective(s.message);
  // The point is taken only when the file has one value per column; otherwise x stays empty, which
  // judge reports as optimal without a point. With order = {2,0,1} the first value in the file
  // goes to column 2.
  if (int(s.primal.size()) == p.n) {
    d.x.assign(p.n, 0);
    for (int k = 0; k < p.n; ++k) d.x[f.order[k]] = s.primal[k];
  }
  if (int(s.dual.size()) == p.m) {
    d.y.assign(p.m, 0);
    for (int k = 0; k < p.m; ++k) d.y[f.rows[k]] = s.dual[k];
  }
  return d;
}

// An improving direction of the recession cone (flat for the quadratic
// forms), from the exact simplex: 1 yes, 0 no, -1 not decided.
int has_ray(const problem& p, const std::string& dir) {
  glp_answer r = run_glpsol(dir, "ray", write_lp(p, lp_kind::ray), true, false);
  // Callers must keep -1 apart from 0: an undecided ray supports neither a bounded nor an
  // unbounded verdict.
  if (r.status != verdict::optimal) return -1;
  double scale = 1;
  for (double v : p.c) scale = std::max(scale, std::fabs(v));
  // The threshold grows with the largest linear cost: with costs up to 50 it is 5e-8, so an
  // objective of 1e-8 counts as no ray. The absolute value serves both minimizing and maximizing.
  return std::fabs(r.objective) > 1e-9 * scale ? 1 : 0;
}

// A feasible point whatever the objective: zero objective, infinite bounds
// replaced by a wide box, so that the interior method has an optimum to find.
std::vector<double> boxed_point(const problem& p) {
  problem b = p;
  // The result is not checked here, so callers must test it with feasible before they use it.
  for (double& v : b.c) v = 0;
  b.c0 = 0;
  b.h.clear();
  for (int j = 0; j < p.n; ++j) {
    if (!std::isfinite(b.lo[j])) b.lo[j] = -1e4;
    if (!std::isfinite(b.up[j])) b.up[j] = 1e4;
  }
  return solve_ipm(b).x;
}

// Integer points of the integer columns' box, each with the continuous
// rest solved by the interior method; the best checked point.
bool enumerate(const problem& p, std::vector<double>& best, double& best_obj, bool& complete) {
  // The caller must pass complete as false, because the early returns leave it untouched. A false
  // return then means undecided while complete is false, and no feasible point at all when it is
  // true.
  std::vector<int> cols;
  long count = 1;
  for (int j = 0; j < p.n; ++j)
    if (p.integer[j]) {
      if (!std::isfinite(p.lo[j]) || !std::isfinite(p.up[j])) return false;
      cols.push_back(j);
      count *= long(p.up[j] - p.lo[j] + 1);
      // Testing after each factor gives up early on a large box and keeps the product small.
      if (count > 2000) return false;
    }
  complete = true;
  bool found = false;
  problem fixed = p;
  for (int& j : cols) fixed.integer[j] = 0;
  for (long t = 0; t < count; ++t) {
    // t is read as a mixed-radix number with one digit per integer column. With boxes 0..2 and
    // 1..2 there are 6 points, and t = 4 has digits 1 and 1, which fixes the columns at 1 and 2.
    long r = t;
    for (int j : cols) {
      long span = long(p.up[j] - p.lo[j] + 1);
      fixed.lo[j] = fixed.up[j] = p.lo[j] + double(r % span);
      r /= span;
    }
    ipm_result s = solve_ipm(fixed);
    if (!feasible(fixed, s.x, kWitnessTol)) {
      // Not solved: infeasible, unbounded or a failure; a feasible point of
      // it means the enumeration is not complete.
      if (s.converged) complete = false;
      std::vector<double> f = boxed_point(fixed);
      if (feasible(fixed, f, kWitnessTol)) {
        complete = false;
        if (!found) best = f, best_obj = p.objective(f), found = true;
      }
      continue;
    }
    // A feasible point without convergence may still be the best one found, but a better one may
    // exist for the same integer values, so the enumeration no longer proves an optimum.
    if (!s.converged) complete = false;
    if (!found || (p.maximize ? s.objective > best_obj : s.objective < best_obj)) {
      best = s.x;
      best_obj = s.objective;
      found = true;
    }
  }
  return found;
}

// Sets and logical constraints: glpsol on the explicit binary formulation.
// Its point, integers rounded, must hold on the problem itself. The problem
// is bounded, so optimal or infeasible.
void independent_structured(case_outcome& c, const std::string& dir,
                            const std::function<bool(const std::vector<double>&)>& take) {
  const problem& p = c.p;
  glp_answer g =
      run_glpsol(dir, "explicit", write_lp(explicit_form(p), lp_kind::model), false, true);
  if (g.status == verdict::optimal && int(g.x.size()) >= p.n) {
    // explicit_form appends its extra binaries behind the problem's own columns, so the first n
    // values are the point. Rounding removes the solver's integer tolerance before the check.
    std::vector<double> x(g.x.begin(), g.x.begin() + p.n);
    for (int j = 0; j < p.n; ++j)
      if (p.integer[j]) x[j] = std::round(x[j]);
    if (take(x)) {
      c.truth = verdict::optimal;
      c.truth_obj = p.objective(x);
      c.truth_exact = true;
    } else {
      c.notes += "glpsol's point of the explicit form breaks the problem; ";
    }
  } else if (g.status == verdict::infeasible) {
    // A witness at this stage is the planted point, already checked, and it contradicts glpsol's
    // verdict; the truth then stays unknown rather than siding with either.
    c.truth = c.witness.empty() ? verdict::infeasible : verdict::unknown;
    if (!c.witness.empty()) c.notes += "glpsol called the explicit form infeasible; ";
  } else {
    c.notes += "glpsol did not solve the explicit form; ";
  }
}

void independent(case_outcome& c, const std::string& dir) {
  const problem& p = c.p;
  // Points enter the witness only through here, so it is feasible to 1e-9 and the best one
  // offered. The return value says whether x was feasible, not whether it replaced the old
  // witness.
  auto take = [&](const std::vector<double>& x) {
    if (!feasible(p, x, kWitnessTol)) return false;
    if (c.witness.empty() || better(p, p.objective(x), p.objective(c.witness))) c.witness = x;
    return true;
  };
  if (!p.planted.empty() && !take(p.planted)) c.notes += "planted point infeasible; ";
  if (p.cls == problem_class::structured) return independent_structured(c, dir, take);
  const bool linear = p.h.empty() && !p.quadratic_rows();
  const bool mip = p.has_integers();
  if (linear && !mip) {
    glp_answer g = run_glpsol(dir, "model", write_lp(p, lp_kind::model), true, false);
    if (!g.ran) {
      c.notes += "glpsol failed; ";
      return;
    }
    c.truth = g.status;
    if (g.status == verdict::optimal) {
      c.truth_exact = true;
      // glpsol's objective is taken to leave out the constant, so c0 is added to make it
      // comparable with problem::objective.
      c.truth_obj = g.objective + p.c0;
      if (!take(g.x)) c.notes += "glpsol's point not feasible to 1e-9; ";
    } else if (g.status == verdict::unknown) {
      glp_answer f = run_glpsol(dir, "phase1", write_lp(p, lp_kind::phase1), true, false);
      if (f.status == verdict::infeasible)
        c.truth = verdict::infeasible;
      else if (f.status == verdict::optimal) {
        // Unbounded takes two findings: a feasible point from the phase-one run and an improving
        // ray. With only the first, the truth stays unknown.
        take(f.x);
        if (has_ray(p, dir) == 1) c.truth = verdict::unbounded;
      }
    } else if (g.status == verdict::unbounded) {
      if (g.primal_feasible) take(g.x);
    }
    return;
  }
  if (linear && mip) {
    glp_answer g = run_glpsol(dir, "model", write_lp(p, lp_kind::model), false, true);
    // A point that fails the check voids the optimal verdict, and the case goes on to the
    // phase-one run as if it had not been solved.
    if (g.status == verdict::optimal && take(g.x)) {
      c.truth = verdict::optimal;
      c.truth_obj = g.objective + p.c0;
      c.truth_exact = true;
      return;
    }
    glp_answer f = run_glpsol(dir, "phase1", write_lp(p, lp_kind::phase1), false, true);
    if (f.status == verdict::infeasible) {
      // Proof only when even the relaxation is infeasible, exactly.
      glp_answer r1 = run_glpsol(
          dir, "relaxed1",
          [&] {
            problem q = p;
            for (double& v : q.c) v = 0;
            return write_lp(q, lp_kind::relaxed);
          }(),
          true, false);
      c.truth = r1.status == verdict::infeasible ? verdict::infeasible : verdict::unknown;
      if (c.truth == verdict::unknown) {
        std::vector<double> best;
        double bo = 0;
        bool complete = false;
        // A point found here leaves the truth unknown, but as the witness it is enough for judge
        // to fault a driver that answers infeasible.
        bool any = enumerate(p, best, bo, complete);
        if (any)
          take(best), c.notes += "glpsol called a feasible MILP infeasible; ";
        else if (complete)
          c.truth = verdict::infeasible;
      }
      return;
    }
    if (f.primal_feasible && take(f.x)) {
      int ray = has_ray(p, dir);
      if (ray == 1)
        c.truth = verdict::unbounded;
      else
        c.notes += "glpsol did not finish the MILP; ";
    }
    return;
  }
  // Quadratic: linear rows alone first.
  problem lin = p;
  // Quadratic rows are blanked, not erased, so that row indices still match p. What remains is a
  // relaxation: if it is infeasible, so is p.
  lin.h.clear();
  for (int i = 0; i < p.m; ++i)
    if (!p.q[i].empty()) {
      lin.q[i].clear();
      lin.a[i].assign(p.n, 0);
      lin.rlo[i] = -kInf, lin.rup[i] = kInf;
    }
  glp_answer f = run_glpsol(dir, "phase1", write_lp(lin, lp_kind::phase1), !mip, mip);
  if (f.status == verdict::infeasible) {
    // With integers this run did not use the exact simplex, so its verdict waits until the
    // enumeration below agrees.
    if (!mip) {
      c.truth = verdict::infeasible;
      return;
    }
  }
  bool feas = !c.witness.empty();
  // The phase-one point ignores the quadratic rows, so it is tried only when there are none.
  if (!feas && !p.quadratic_rows() && f.primal_feasible) feas = take(f.x);
  int ray = has_ray(p, dir);
  if (mip) {
    std::vector<double> best;
    double bo = 0;
    bool complete = false;
    bool any = enumerate(p, best, bo, complete);
    if (any) take(best);
    if (!c.witness.empty() && ray == 1) {
      // A ray with the integer columns held at a feasible point's values.
      problem held = p;
      // Equal bounds let only the continuous columns move along the ray, so the integer columns
      // keep the witness's values all the way.
      for (int j = 0; j < p.n; ++j)
        if (p.integer[j]) held.lo[j] = held.up[j] = c.witness[j];
      if (has_ray(held, dir) == 1) {
        c.truth = verdict::unbounded;
        return;
      }
    }
    // Optimality needs all three: a point, no improving ray, and an enumeration that left no
    // integer point in doubt.
    if (any && ray == 0 && complete) {
      c.truth = verdict::optimal;
      c.truth_obj = bo;
      c.truth_exact = true;
    } else if (!any && complete && f.status == verdict::infeasible) {
      c.truth = verdict::infeasible;
    }
    return;
  }
  ipm_result s = solve_ipm(p);
  // A point from an unconverged run is acceptable here because take checks it. The boxed problem
  // is solved only when neither the planted point nor this one was feasible.
  if (take(s.x)) feas = true;
  if (!feas && take(boxed_point(p))) feas = true;
  if (feas && ray == 1) {
    c.truth = verdict::unbounded;
    return;
  }
  // With quadratic rows the absence of a ray proves nothing (x minimized
  // over y >= x^2 has none); only a solved optimality system does.
  const bool solved = s.converged && feasible(p, s.x, kWitnessTol);
  if (feas && ray == 0 && p.quadratic_rows() && !solved) {
    c.notes += "boundedness not decided; ";
    return;
  }
  if (feas && ray == 0) {
    c.truth = verdict::optimal;
    // The value comes from the witness, which can be the planted point if that is better than the
    // solver's. Without a converged and checked solution it is marked as not exact, and judge then
    // skips the dual check.
    c.truth_obj = p.objective(c.witness);
    c.truth_exact = solved;
    if (!s.converged) c.notes += "interior method did not converge; ";
  }
}

// Infeasibility of a problem with integers, by the exact simplex: the
// relaxation, else every integer point of a small box.
bool proven_infeasible(const problem& p, const std::string& dir) {
  problem q = p;
  // With zero costs the relaxation can only be feasible or infeasible, so an unbounded objective
  // cannot hide the answer. A false return from this function means not proven, not feasible.
  for (double& v : q.c) v = 0;
  q.h.clear();
  for (auto& qi : q.q) qi.clear();  // dropping a row only relaxes
  for (int i = 0; i < p.m; ++i)
    if (!p.q[i].empty()) q.rlo[i] = -kInf, q.rup[i] = kInf;
  if (run_glpsol(dir, "proof", write_lp(q, lp_kind::relaxed), true, false).status ==
      verdict::infeasible)
    return true;
  if (p.quadratic_rows()) return false;
  std::vector<int> cols;
  long count = 1;
  for (int j = 0; j < p.n; ++j)
    if (p.integer[j]) {
      if (!std::isfinite(p.lo[j]) || !std::isfinite(p.up[j])) return false;
      cols.push_back(j);
      count *= long(p.up[j] - p.lo[j] + 1);
      // Each point costs a glpsol run. Three columns with bounds 0 to 4 make 125 points and are
      // tried; a fourth makes 625 and ends the attempt.
      if (count > 300) return false;
    }
  for (long t = 0; t < count; ++t) {
    long r = t;
    problem f = q;
    for (int j : cols) {
      long span = long(p.up[j] - p.lo[j] + 1);
      f.lo[j] = f.up[j] = p.lo[j] + double(r % span);
      f.integer[j] = 0;
      r /= span;
    }
    // A single point that is not refuted, whether feasible or merely unsolved, ends the proof.
    if (run_glpsol(dir, "proof", write_lp(f, lp_kind::relaxed), true, false).status !=
        verdict::infeasible)
      return false;
  }
  return true;
}

void judge(case_outcome& c, const std::string& dir) {
  // The exact proof can take many runs, so it is made only when the driver disagrees with an
  // infeasible verdict. It must come before known is computed, because it may withdraw the truth.
  if (c.truth == verdict::infeasible && c.p.has_integers() && c.drv.status != verdict::infeasible &&
      c.p.cls != problem_class::structured && !proven_infeasible(c.p, dir)) {
    c.truth = verdict::unknown;
    c.notes += "infeasibility not proven exactly; ";
  }
  const problem& p = c.p;
  const driver_answer& d = c.drv;
  auto fault = [&](const std::string& kind, const std::string& what) {
    c.faults.push_back(kind + ": " + what);
  };
  const bool known = c.truth != verdict::unknown;
  // This code maps to an unknown status, so it has to be tested before the general no-answer
  // branch to keep its own fault kind.
  if (d.code == 510) {
    fault("convex called not convex", d.message);
    return;
  }
  // A hang or a crash on a problem this small is wrong whatever the answer.
  if (d.timed_out) {
    fault("timed out on " + std::string(verdict_name(c.truth)), "after 20 s");
    return;
  }
  if (d.exit != 0) {
    fault("crashed on " + std::string(verdict_name(c.truth)),
          "exit " + std::to_string(d.exit) + " (see driver.out)");
    return;
  }
  if (d.status == verdict::unknown) {
    if (known)
      fault(
          "no answer on " + std::string(verdict_name(c.truth)),
          "exit " + std::to_string(d.exit) + ", code " + std::to_string(d.code) + ", " + d.message);
    return;
  }
  const std::string truth = known ? verdict_name(c.truth) : "feasible";
  if (d.status == verdict::optimal) {
    if (d.x.empty()) {
      fault("optimal without a point", d.message);
      return;
    }
    std::string where;
    // Feasibility comes first, because the objective of an infeasible point proves nothing. The
    // driver is allowed 1e-6 where a witness must hold to 1e-9.
    double v = violation(p, d.x, &where);
    if (v > kDriverTol) {
      fault("infeasible point", where + " off by " + num(v) + " (scaled)");
      return;
    }
    double zd = p.objective(d.x);
    if (!std::isnan(d.reported) && !same_objective(d.reported, zd))
      fault("objective misreported", "message " + num(d.reported) + ", the point's " + num(zd));
    if (c.truth == verdict::unbounded) {
      fault("unbounded called optimal", "objective " + num(zd));
      return;
    }
    if (!c.witness.empty() && better(p, p.objective(c.witness), zd)) {
      double zw = p.objective(c.witness);
      // The floor of 1 keeps the ratio meaningful near zero. When minimizing, 100.005 against a
      // witness of 100 gives about 5e-5, an inaccurate optimum; 101 gives about 0.01 and is
      // suboptimal.
      double rel = std::fabs(zw - zd) / std::max({1.0, std::fabs(zw), std::fabs(zd)});
      // Off in the fifth digit or later: a loose optimum rather than a wrong one.
      fault(rel < 1e-4 ? "inaccurate optimum" : "suboptimal",
            num(zd) + " where a feasible point has " + num(zw));
      return;
    }
    if (c.truth == verdict::optimal && c.truth_exact && better(p, zd, c.truth_obj))
      c.notes += "driver better than the independent optimum; ";
    // Integers and sets make the problem nonconvex, where row duals certify nothing, and an
    // inexact optimum gives no firm ground to judge them.
    if (c.truth == verdict::optimal && !p.has_integers() && p.sets.empty() && c.truth_exact) {
      std::string why = dual_fault(p, d.x, d.y);
      if (!why.empty()) fault("duals", why);
    }
    return;
  }
  if (d.status == verdict::infeasible) {
    // Without a witness no fault is raised, even when the truth is another verdict, since there is
    // no point to show against the driver.
    if (!c.witness.empty() && rhs_violation(p, c.witness) > 1e-6)
      c.notes += "the independent point holds only relative to its own size; ";
    else if (!c.witness.empty())
      fault(truth + " called infeasible",
            "a point with violation " + num(violation(p, c.witness)) + " exists");
    return;
  }
  // Unbounded.
  if (c.truth == verdict::infeasible) {
    fault("infeasible called unbounded", "");
    return;
  }
  if (c.truth == verdict::optimal && p.quadratic_rows()) {
    if (c.truth_exact) fault("bounded called unbounded", "the interior method solved it");
  } else if (c.truth == verdict::optimal) {
    // Only a firm 0 convicts the driver; an undecided ray passes without a fault.
    int ray = has_ray(p, dir);
    if (ray == 0) fault("bounded called unbounded", "no improving ray exists (exact simplex)");
  }
}

std::string point(const std::vector<double>& x) {
  std::string s;
  for (double v : x) s += (s.empty() ? "" : " ") + num(v);
  return "[" + s + "]";
}

}  // namespace

// Cuts at the first colon, so a kind must not contain one. A string without a colon is returned
// whole.
std::string fault_kind(const std::string& f) { return f.substr(0, f.find(':')); }

case_outcome run_case(std::uint64_t seed, problem_class cls, const case_options& o) {
  case_outcome c;
  c.seed = seed;
  c.p = generate(seed, cls);
  // A second generator derived from the same seed makes phrases and encoding repeat on a rerun.
  // The order of draws matters too: one inserted before the encoding is chosen would change the
  // files of existing seeds.
  rng r(seed ^ 0xA5A5A5A5u);
  static const char* algorithms[] = {"", "primal", "dual", "barrier", "presolve=0"};
  std::vector<std::string> phrases = {"miprelstop=0"};
  if (const char* a = algorithms[r.below(5)]; *a) phrases.push_back(a);
  for (const auto& ph : phrases) c.phrases += (c.phrases.empty() ? "" : " ") + ph;
  c.binary = r.chance(0.5);

  c.dir = o.work + "/" + class_name(cls) + "-" + std::to_string(seed);
  fs::create_directories(c.dir);
  nl_file f = write_nl(c.p);
  {
    // The enclosing block closes the stream, and so flushes the file, before the driver opens it.
    std::ofstream out(c.dir + "/stub.nl", std::ios::binary);
    out << (c.binary ? nl_binary(f.text) : f.text);
  }
  if (c.binary) std::ofstream(c.dir + "/stub_text.nl", std::ios::binary) << f.text;
  std::ofstream(c.dir + "/case.lp")
      << write_lp(cls == problem_class::structured ? explicit_form(c.p) : c.p, lp_kind::model);

  c.drv = run_driver(c.p, f, c.dir, phrases, o.xpress);
  independent(c, c.dir);
  judge(c, c.dir);
  std::ofstream(c.dir + "/answer.txt") << describe(c);
  if (c.faults.empty() && !o.keep) {
    // The error-code overload keeps a failed clean-up from throwing, which would lose the outcome.
    std::error_code ec;
    fs::remove_all(c.dir, ec);
  }
  return c;
}

std::string describe(const case_outcome& c) {
  const problem& p = c.p;
  std::ostringstream o;
  o << class_name(p.cls) << " case: " << p.n << " columns, " << p.m << " rows, "
    << (p.maximize ? "maximize" : "minimize") << ", " << p.shape
    << "; driver phrases: " << c.phrases
    << (c.binary ? " (binary problem file)" : " (text problem file)") << "\n";
  o << "driver: " << verdict_name(c.drv.status) << ", code " << c.drv.code << ", exit "
    << c.drv.exit << (c.drv.timed_out ? ", timed out" : "") << ": " << c.drv.message << "\n";
  if (!c.drv.x.empty())
    o << "driver point " << point(c.drv.x) << " objective " << num(p.objective(c.drv.x)) << "\n";
  if (!c.drv.y.empty()) o << "driver duals " << point(c.drv.y) << "\n";
  o << "independent: " << verdict_name(c.truth);
  if (c.truth == verdict::optimal)
    o << " " << num(c.truth_obj) << (c.truth_exact ? "" : " (not proven)");
  o << "\n";
  if (!c.witness.empty())
    o << "feasible point " << point(c.witness) << " objective " << num(p.objective(c.witness))
      << "\n";
  if (!c.notes.empty()) o << "notes: " << c.notes << "\n";
  o << "again: difftest --seed " << c.seed << " --count 1 --class " << class_name(p.cls)
    << " --keep; in this folder: xpress stub -VORN " << c.phrases << "; glpsol --lp case.lp\n";
  for (const auto& f : c.faults) o << "FAULT " << f << "\n";
  return o.str();
}
