// Comparing the tuner's runs and writing them down. The measure uses work
// counts only: times vary with the machine's load, and a setting must not win
// because the machine was quieter while it ran.
#include "optimizer/tune_runs.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "optimizer/num_text.h"
#include "optimizer/problem.h"

namespace opt {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

bool has_incumbent(const tune_run& r) { return r.mipstatus == 4 || r.mipstatus == 6; }
bool has_lp_optimum(const tune_run& r) { return r.lpstatus == 1 || r.lpstatus == 3; }

double relative_gap(const tune_run& r) {
  if (!has_incumbent(r) || !std::isfinite(r.bound)) return kInf;
  return std::fabs(r.mipobj - r.bound) / std::fmax(1e-10, std::fabs(r.mipobj));
}

// Simplex iterations, with a barrier iteration (a factorization) weighed as
// one simplex iteration per row.
double lp_work(const tune_run& r, const tune_problem& pb) {
  return r.simplex + static_cast<double>(r.barrier) * std::max(1, pb.rows);
}

// 0 none, 1 infeasible, 2 unbounded, 3 an optimum.
int verdict(const tune_run& r, const tune_problem& pb) {
  if (pb.mip) return r.mipstatus == 5 ? 1 : r.mipstatus == 7 ? 2 : r.mipstatus == 6 ? 3 : 0;
  return r.lpstatus == 2 ? 1 : r.lpstatus == 5 ? 2 : (has_lp_optimum(r) || r.lpstatus == 6) ? 3 : 0;
}

const char* lp_status_text(int s) {
  static const char* const text[] = {
      "not solved", "optimal",  "infeasible", "worse than the cutoff", "unfinished", "unbounded",
      "cut off",    "unsolved", "not convex"};
  return s >= 0 && s <= 8 ? text[s] : "unknown";
}

const char* mip_status_text(const tune_run& r) {
  static const char* const text[] = {"not searched",
                                     "relaxation unsolved",
                                     "relaxation solved",
                                     "stopped without a solution",
                                     "stopped with a solution",
                                     "infeasible",
                                     "optimal",
                                     "unbounded"};
  if (r.mipstatus == 1 && r.lpstatus == 7) return "unsolved";
  return r.mipstatus >= 0 && r.mipstatus <= 7 ? text[r.mipstatus] : "unknown";
}

// A field of a record: no separator or line break inside.
std::string field(std::string text) {
  for (char& c : text)
    if (c == '|' || c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string seconds_text(double s) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, s, std::chars_format::fixed, 3);
  return std::string(buf, r.ptr);
}

std::string record(int number, const tune_run& r, const tune_problem& pb) {
  std::string line = std::to_string(number) + " | " + field(r.settings) + " | ";
  if (r.state == run_state::not_run)
    return line + "- | - | not run: " + field(r.note) + " | - | - | - | - | - | -";
  line += (r.limit > 0 ? std::to_string(r.limit) : std::string("none")) + " | ";
  line += seconds_text(r.seconds) + " | ";
  if (r.state == run_state::failed)
    line += "failed: " + field(r.note);
  else
    line += pb.mip ? mip_status_text(r) : lp_status_text(r.lpstatus);
  const bool obj = pb.mip ? has_incumbent(r) : has_lp_optimum(r);
  const bool bound = pb.mip && (r.mipstatus == 3 || has_incumbent(r)) && std::isfinite(r.bound);
  const double gap = relative_gap(r);
  line += " | " + (obj ? num_text(pb.mip ? r.mipobj : r.lpobj) : std::string("-"));
  line += " | " + (bound ? num_text(r.bound) : std::string("-"));
  line += " | " + (pb.mip && std::isfinite(gap) ? num_text(gap, 6) : std::string("-"));
  line += " | " + std::to_string(r.nodes) + " | " + std::to_string(r.simplex) + " | " +
          std::to_string(r.barrier);
  return line;
}

}  // namespace

void take_results(tune_run& run, const results& r) {
  run.lpstatus = r.lpstatus;
  run.mipstatus = r.mipstatus;
  run.simplex = r.simplex_iters;
  run.barrier = r.barrier_iters;
  run.nodes = r.nodes;
  run.lpobj = r.lpobj;
  run.mipobj = r.mipobj;
  run.bound = r.bestbound;
}

int run_class(const tune_run& run, const tune_problem& pb) {
  if (run.state != run_state::done) return 3;
  if (verdict(run, pb) != 0) return 0;
  if (pb.mip) {
    if (run.mipstatus == 4) return 1;
    if (run.mipstatus == 3 || (run.mipstatus == 1 && run.lpstatus == 4)) return 2;
    return 3;
  }
  return run.lpstatus == 4 ? 2 : 3;
}

bool run_better(const tune_run& a, const tune_run& b, const tune_problem& pb) {
  const int ca = run_class(a, pb), cb = run_class(b, pb);
  if (ca != cb) return ca < cb;
  switch (ca) {
    case 0:
      // Iterations rather than nodes come first: rounds of cuts and strong
      // branching cost iterations without adding nodes.
      if (lp_work(a, pb) != lp_work(b, pb)) return lp_work(a, pb) < lp_work(b, pb);
      return pb.mip && a.nodes < b.nodes;
    case 1: {
      const double ga = relative_gap(a), gb = relative_gap(b);
      if (ga != gb) return ga < gb;
      return a.mipobj * pb.sense < b.mipobj * pb.sense;
    }
    default:
      return false;
  }
}

void check_verdicts(std::vector<tune_run>& runs, const tune_problem& pb) {
  int first = -1;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (run_class(runs[i], pb) != 0) continue;
    if (first < 0) {
      first = static_cast<int>(i);
    } else if (verdict(runs[i], pb) != verdict(runs[first], pb)) {
      runs[i].state = run_state::failed;
      runs[i].note = "its verdict differs from that of run " + std::to_string(first + 1);
    }
  }
}

std::string results_text(const std::vector<std::string>& header, const std::vector<tune_run>& runs,
                         const tune_problem& pb, int best) {
  std::string text;
  for (const std::string& h : header) text += h + '\n';
  text +=
      "\nrun | settings | limit s | time s | status | objective | bound | gap | nodes | "
      "simplex | barrier\n";
  for (std::size_t i = 0; i < runs.size(); ++i)
    if (runs[i].state != run_state::pending)
      text += record(static_cast<int>(i) + 1, runs[i], pb) + '\n';
  if (best >= 0)
    text += "best | " + std::to_string(best + 1) + " | " + field(runs[best].settings) + '\n';
  return text;
}

}  // namespace opt
