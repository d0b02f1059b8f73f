// The tuner's runs: what each one did, how two are compared, and the
// results file that records them.
#pragma once
#include <string>
#include <vector>

namespace opt {

struct results;

enum class run_state { pending, done, failed, not_run };

struct tune_run {
  std::string settings;  // setting_text of what it changed
  int limit = 0;         // seconds given; 0 none
  run_state state = run_state::pending;
  std::string note;  // why it failed or did not run
  double seconds = 0;
  int lpstatus = 0, mipstatus = 0, simplex = 0, barrier = 0, nodes = 0;
  double lpobj = 0, mipobj = 0, bound = 0;
};

// What the comparison needs of the problem.
struct tune_problem {
  bool mip;   // ranked as a search (else as a linear problem)
  int rows;   // weight of a barrier iteration in simplex iterations
  int sense;  // 1 minimize, -1 maximize
};

// The counts and statuses of an optimize call.
void take_results(tune_run& run, const results& r);

// 0 finished (a proven verdict), 1 stopped with an integer solution, 2
// stopped without one, 3 failed or not run.
int run_class(const tune_run& run, const tune_problem& pb);
// True when a beats b by the measure; never on noise such as time.
bool run_better(const tune_run& a, const tune_run& b, const tune_problem& pb);
// Marks as failed a finished run whose verdict (infeasible, unbounded, an
// optimum) differs from that of the first finished one.
void check_verdicts(std::vector<tune_run>& runs, const tune_problem& pb);

// The whole results file: the header lines, one record per run (pending
// runs left out) and, when best >= 0, the line naming the best run.
std::string results_text(const std::vector<std::string>& header, const std::vector<tune_run>& runs,
                         const tune_problem& pb, int best);

}  // namespace opt
