/*
 * Runs glpsol on LP text and turns its solution file into a glp_answer. The text goes to disk, the
 * solver runs as a child process, and the file it wrote is parsed by line tag: "s" gives the
 * status and sizes x, "j" fills one column. A timeout or an absent file returns the default
 * answer, with ran false and status unknown.
 */
#include "glpsol.h"

#include <fstream>
#include <sstream>

#include "process.h"

const char* verdict_name(verdict v) {
  switch (v) {
    case verdict::optimal:
      return "optimal";
    case verdict::infeasible:
      return "infeasible";
    case verdict::unbounded:
      return "unbounded";
    case verdict::unknown:
      return "unknown";
  }
  return "?";
}

glp_answer run_glpsol(const std::string& dir, const std::string& name, const std::string& lp,
                      bool exact, bool mip) {
  glp_answer a;
  std::string base = dir + "/" + name;
  // The temporary stream closes at the end of this statement, so the file is complete before
  // glpsol starts.
  std::ofstream(base + ".lp") << lp;
  std::vector<std::string> args = {"glpsol", "--lp", base + ".lp", "-w", base + ".w"};
  if (exact) args.push_back("--exact");
  if (!mip) args.push_back("--nomip");
  if (mip) args.insert(args.end(), {"--tmlim", "20"});
  // Removes an earlier run's answer, which would otherwise be read as this one's if glpsol wrote
  // nothing.
  std::remove((base + ".w").c_str());
  process_result r = run_process(args, "", base + ".out", 60);
  std::ifstream in(base + ".w");
  if (r.timed_out || !in) return a;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string tag;
    l >> tag;
    if (tag == "s") {
      std::string kind;
      int m, n;
      l >> kind >> m >> n;
      a.x.assign(n, 0);
      if (kind == "bas") {
        std::string ps, ds;
        l >> ps >> ds >> a.objective;
        a.primal_feasible = ps == "f";
        // Other pairs leave the status unknown, even when the point is primal feasible.
        if (ps == "f" && ds == "f")
          a.status = verdict::optimal;
        else if (ps == "f" && ds == "n")
          a.status = verdict::unbounded;
        else if (ps == "n")
          a.status = verdict::infeasible;
      } else {
        std::string st;
        l >> st >> a.objective;
        a.primal_feasible = st == "o" || st == "f";
        if (st == "o")
          a.status = verdict::optimal;
        else if (st == "n")
          a.status = verdict::infeasible;
      }
      a.ran = true;
    } else if (tag == "j") {
      int k;
      l >> k;
      std::string st;
      double v = 0;
      // Column lines of a basic solution have a status letter before the value and MIP ones do
      // not, so mip must match the kind of solution written.
      if (mip)
        l >> v;
      else
        l >> st >> v;
      // The file counts columns from 1: "j 1" fills x[0].
      if (k >= 1 && k <= int(a.x.size())) a.x[k - 1] = v;
    }
  }
  return a;
}
