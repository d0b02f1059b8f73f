// XPRStune: the problem solved under each setting of a list, each run
// recorded in the results file, the best setting left applied.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>

#include "optimizer/engine_log.h"
#include "optimizer/file_out.h"
#include "optimizer/guard.h"
#include "optimizer/num_text.h"
#include "optimizer/problem.h"
#include "optimizer/quad_solve.h"
#include "optimizer/tune_methods.h"
#include "optimizer/tune_runs.h"

namespace opt {

// A process-wide switch, not part of the problem: run_one turns it on and saved_state puts the
// earlier value back.
extern bool arch_consistent;

namespace {

// Stands for a tuner without a total time limit; run_one tests it with isfinite.
constexpr double kInf = std::numeric_limits<double>::infinity();

// What the runs change and the problem gets back: its controls, starting
// data, results and the search mode. Restored unless the tuner commits.
class saved_state {
 public:
  explicit saved_state(XPRSprob p)
      : p_(p), ctl_(p->ctl), start_(p->start), res_(p->res), arch_(arch_consistent) {}
  // Runs on each way out of the tuner, early returns and exceptions included. Only the controls
  // depend on the commit; starting data, results and the search mode go back in both cases, so the
  // results of the trial runs do not stay on the problem.
  ~saved_state() {
    p_->ctl = committed_ ? best_ : ctl_;
    p_->start = start_;
    p_->res = res_;
    arch_consistent = arch_;
  }
  saved_state(const saved_state&) = delete;
  saved_state& operator=(const saved_state&) = delete;
  // The controls as the caller set them, whatever the current run has put into the problem's own.
  const control_set& controls() const { return ctl_; }
  const start_data& start() const { return start_; }
  void commit(const tune_setting& best) {
    // The best set is built from the saved controls, not from those of the last run, so the time
    // limit and log values that run_one forces do not stay behind. It reaches the problem only in
    // the destructor.
    best_ = ctl_;
    apply_setting(best, best_);
    committed_ = true;
  }

 private:
  XPRSprob p_;
  control_set ctl_, best_;
  start_data start_;
  results res_;
  bool arch_;
  bool committed_ = false;
};

double control_value(const control_set& c, int number) {
  // Integer controls are read as double too, so that they compare directly with
  // tune_change::value.
  const param_def* p = find_param(number);
  return p && (p->kind & K_INT) ? c.i(number) : c.d(number);
}

// The changes of s that differ from the controls as set, in control order.
std::vector<tune_change> effective(const tune_setting& s, const control_set& c) {
  std::vector<tune_change> out;
  // A change to the value already in force is no change: if control 8138 is 0, the setting 8138=0
  // comes out empty and counts as the baseline.
  for (const tune_change& ch : s.changes)
    if (control_value(c, ch.control) != ch.value) out.push_back(ch);
  // Sorting lets two settings that list the same changes in another order compare equal.
  std::sort(out.begin(), out.end(),
            [](const tune_change& a, const tune_change& b) { return a.control < b.control; });
  return out;
}

// The baseline first, then each setting that changes something not tried yet.
std::vector<tune_setting> distinct_settings(const std::vector<tune_setting>& list,
                                            const control_set& c) {
  std::vector<tune_setting> out = {tune_setting{}};
  // The empty list stands for the baseline, so a setting without any effective change is a repeat
  // from the start.
  std::vector<std::vector<tune_change>> seen = {{}};
  for (const tune_setting& s : list) {
    std::vector<tune_change> e = effective(s, c);
    bool repeat = std::any_of(seen.begin(), seen.end(), [&](const std::vector<tune_change>& t) {
      return std::equal(e.begin(), e.end(), t.begin(), t.end(),
                        [](const tune_change& a, const tune_change& b) {
                          return a.control == b.control && a.value == b.value;
                        });
    });
    if (repeat) continue;
    seen.push_back(e);
    // The comparison uses the effective changes, but the setting is kept as written, so the
    // results name all that it asked for.
    out.push_back(s);
  }
  return out;
}

std::string session_name(XPRSprob p) {
  std::string s = p->ctl.s(6019);
  if (!s.empty()) return s;
  // Without a name in control 6019, the last part of the problem's name serves: "models/plant"
  // gives "plant". A name that is empty or ends in a separator gives "tune".
  std::string_view name = p->m.name;
  std::size_t cut = name.find_last_of("/\\");
  if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
  return name.empty() ? "tune" : std::string(name);
}

std::string limit_text(int seconds) {
  return seconds > 0 ? "at most " + std::to_string(seconds) + " s" : std::string("no limit");
}

class tuner {
 public:
  // saved_ copies the problem's state here, before prepare() or a run can change it, and gives it
  // back when the tuner is destroyed.
  tuner(XPRSprob p, const char* flags) : p_(p), flags_(flags), saved_(p) {}
  int run();

 private:
  int prepare();
  void describe(const std::string& source);
  void run_one(std::size_t i, double total_deadline, int per_run);
  bool write_results(int best);

  XPRSprob p_;
  std::string flags_;
  saved_state saved_;
  bool search_ = false;  // XPRSmipoptimize, else XPRSlpoptimize
  tune_problem pb_{};
  // settings_ and runs_ run in parallel: runs_[i] records settings_[i], and index 0 is the
  // baseline.
  std::vector<tune_setting> settings_;
  std::vector<tune_run> runs_;
  std::vector<std::string> header_;
  std::string file_;
};

int tuner::prepare() {
  const model& m = p_->m;
  const control_set& c = saved_.controls();
  search_ = flags_.find('g') != std::string::npos;
  const bool relax = flags_.find('l') != std::string::npos;
  // The flag l turns the search's measure and list off even beside g: "gl" still calls
  // XPRSmipoptimize but is tuned as a linear problem.
  pb_ = {search_ && !relax && m.is_mip(), m.nrows, m.sense};
  const bool algorithm_fixed =
      !flags_.empty() && std::string_view("pdb").find(flags_[0]) != std::string_view::npos;

  std::string source;
  std::vector<tune_setting> list;
  // A method file takes precedence, even for a quadratic problem. Without one, a quadratic problem
  // has an empty list and only the baseline runs.
  if (const std::string& file = c.s(6017); !file.empty()) {
    std::string err;
    if (!read_methods(file.c_str(), list, err)) return fail(p_, "XPRStune: " + err);
    source = "the method file \"" + file + "\"";
  } else if (is_quadratic(m)) {
    source = "the built-in list (none of its settings act on quadratic problems)";
  } else {
    list = builtin_methods(pb_.mip, algorithm_fixed);
    source = std::string("the built-in list for ") + (pb_.mip ? "a search" : "a linear problem") +
             (algorithm_fixed ? " (the optimize flags choose the algorithm)" : "");
  }
  settings_ = distinct_settings(list, c);
  runs_.resize(settings_.size());
  for (std::size_t i = 0; i < settings_.size(); ++i) runs_[i].settings = setting_text(settings_[i]);

  std::string out = c.s(6018).empty() ? "." : c.s(6018);
  std::filesystem::path dir = std::filesystem::path(out) / session_name(p_);
  // With an error code the call reports failure instead of throwing; a folder that exists already
  // is no error.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec)
    return fail(p_, "XPRStune: cannot create the folder \"" + dir.string() + "\": " + ec.message());
  file_ = (dir / "results.txt").string();

  describe(source);
  // Writing the file before any run shows at once whether it can be written, before time is spent
  // on solving.
  return write_results(-1) ? 0 : 1;
}

// The results file's header: what is tried, the time limits and the measure.
void tuner::describe(const std::string& source) {
  const control_set& c = saved_.controls();
  const int maxtime = c.i(8020), tunermax = c.i(8364);
  header_ = {
      "Tuner session \"" + session_name(p_) + "\": " + std::to_string(settings_.size()) +
          " runs, the baseline (the controls as set) and the settings of " + source + ".",
      "Each run: " +
          (maxtime > 0    ? limit_text(maxtime) + " (MAXTIME)"
           : tunermax > 0 ? "an equal share of the tuner's time"
                          : std::string("the baseline without a limit, the others at most twice "
                                        "its time and a second")) +
          "; all runs: " + limit_text(tunermax) + (tunermax > 0 ? " (TUNERMAXTIME)." : "."),
      std::string("Measure (times are recorded, never compared): a run that finishes (a proven "
                  "optimum, infeasibility or unboundedness) beats one that stops; among "
                  "finished runs, ") +
          "fewer simplex iterations, a barrier iteration counting as " +
          std::to_string(std::max(1, pb_.rows)) + " (one per row)" +
          (pb_.mip ? ", then fewer nodes" : "") +
          "; among runs stopped with an integer solution, the smaller gap, then "
          "the better objective; ties go to the earlier run.",
      "gap = |objective - bound| / max(1e-10, |objective|)."};
}

// The whole text is built again on each call; best is -1 while no run has been chosen. The failure
// is reported here, so callers only have to return.
bool tuner::write_results(int best) {
  if (write_file(file_.c_str(), results_text(header_, runs_, pb_, best))) return true;
  fail(p_, "XPRStune: cannot write \"" + file_ + "\"");
  return false;
}

void tuner::run_one(std::size_t i, double total_deadline, int per_run) {
  tune_run& r = runs_[i];
  int limit = per_run;
  // Without a limit of its own, a later run is measured against a finished baseline: 3.2 s gives
  // ceil(2 * 3.2 + 1) = 8 s.
  if (limit == 0 && i > 0 && runs_[0].state == run_state::done)
    limit = static_cast<int>(std::ceil(2 * runs_[0].seconds + 1));
  if (std::isfinite(total_deadline)) {
    // Rounded down, because the control takes whole seconds: with 4.7 s left, a limit of 10
    // becomes 4. Below one second the run is skipped, since a limit of 0 would mean none.
    const double left = std::floor(total_deadline - now_seconds());
    if (left < 1) {
      r.state = run_state::not_run;
      r.note = "the tuner's time is up";
      return;
    }
    limit = static_cast<int>(limit > 0 ? std::min<double>(limit, left) : left);
  }
  r.limit = limit;
  // Each run begins from the saved controls, so settings do not add up from run to run. The limit
  // and the logs are set after the setting and so win over it.
  p_->ctl = saved_.controls();
  apply_setting(settings_[i], p_->ctl);
  p_->ctl.set_int(8020, limit);
  p_->ctl.set_int(8009, 0);
  p_->ctl.set_int(8028, 0);
  // Every run gets the same starting data, so that the order of the runs does not favour the later
  // ones.
  p_->start = saved_.start();
  // Threaded searches run in Cbc's deterministic mode so that their counts
  // repeat.
  arch_consistent = true;
  // An interrupt is seen as a change of this counter, since the call below may return 0 after one.
  const unsigned interrupts = p_->interrupts.load();
  const double t0 = now_seconds();
  const int rc = search_ ? XPRSmipoptimize(p_, flags_.c_str()) : XPRSlpoptimize(p_, flags_.c_str());
  r.seconds = now_seconds() - t0;
  // Taken at once, because the next run works on the same results.
  take_results(r, p_->res);
  r.state = rc == 0 ? run_state::done : run_state::failed;
  if (rc != 0) r.note = p_->err;
  if (p_->interrupts.load() != interrupts) {
    r.state = run_state::failed;
    // run() compares the note with this exact text to stop the remaining runs, so the two must
    // stay the same.
    r.note = "interrupted";
  }
}

int tuner::run() {
  if (!p_->m.loaded) return fail(p_, "XPRStune: no problem is loaded");
  if (int rc = prepare()) return rc;
  const control_set& c = saved_.controls();
  const int maxtime = c.i(8020), tunermax = c.i(8364);
  const double start = now_seconds();
  const double deadline = tunermax > 0 ? start + tunermax : kInf;
  // An equal share, but at least 1: 100 s over 8 settings gives 12 s each, while 5 s over 12
  // settings would round to 0, which means no limit.
  const int per_run = maxtime > 0    ? maxtime
                      : tunermax > 0 ? std::max(1, tunermax / static_cast<int>(settings_.size()))
                                     : 0;
  say(p_, 1, "Tuner: " + std::to_string(settings_.size()) + " runs; results in " + file_);
  bool interrupted = false;
  for (std::size_t i = 0; i < settings_.size(); ++i) {
    tune_run& r = runs_[i];
    // The remaining runs are still marked and written, so the file accounts for every setting.
    if (interrupted) {
      r.state = run_state::not_run;
      r.note = "interrupted";
    } else {
      run_one(i, deadline, per_run);
      interrupted = r.note == "interrupted";
    }
    // Without a baseline there is nothing to compare with, so its failure ends the tuning. A later
    // setting that fails is only recorded.
    if (i == 0 && r.state == run_state::failed && !interrupted) {
      write_results(-1);
      return fail(p_, "XPRStune: the run with the controls as set failed: " + r.note);
    }
    say(p_, 1,
        "Tuner: run " + std::to_string(i + 1) + " (" + r.settings + "): " +
            (r.state == run_state::done
                 ? std::to_string(r.nodes) + " nodes, " + std::to_string(r.simplex) +
                       " simplex iterations, " + num_text(r.seconds, 3) + " s"
                 : r.note));
    // Written after each run, so the file shows the progress and keeps the finished runs if the
    // process ends early.
    if (!write_results(-1)) return 1;
  }
  check_verdicts(runs_, pb_);
  // The scan starts at the baseline and moves only when run_better prefers the later run.
  std::size_t best = 0;
  for (std::size_t i = 1; i < runs_.size(); ++i)
    if (run_better(runs_[i], runs_[best], pb_)) best = i;
  // The final file comes before the commit: if it cannot be written, the caller's controls stay as
  // they were.
  if (!write_results(static_cast<int>(best))) return 1;
  saved_.commit(settings_[best]);
  say(p_, 1, "Tuner: best is run " + std::to_string(best + 1) + " (" + runs_[best].settings + ")");
  flush_messages(p_);
  return 0;
}

}  // namespace
}  // namespace opt

extern "C" {

int XPRStune(XPRSprob prob, const char* flags) {
  if (!opt::valid(prob, "XPRStune")) return 1;
  // The tuner is a temporary inside the guarded call, so its saved state is put back before
  // XPRStune returns. Null flags count as none.
  return opt::guarded(prob, "XPRStune", [&] { return opt::tuner(prob, flags ? flags : "").run(); });
}

}  // extern "C"
