// glpsol on an LP-format file, its answer read from the solution file it
// writes (-w).
#pragma once
#include <string>
#include <vector>

enum class verdict { optimal, infeasible, unbounded, unknown };
const char* verdict_name(verdict v);

struct glp_answer {
  bool ran = false;
  verdict status = verdict::unknown;  // as far as this one run tells
  bool primal_feasible = false;       // the run ended with a feasible point
  double objective = 0;
  std::vector<double> x;
};

// exact: rational simplex (for LPs); otherwise the MIP search when the file
// has integers. dir keeps the files (name.lp, name.w, name.out).
glp_answer run_glpsol(const std::string& dir, const std::string& name, const std::string& lp,
                      bool exact, bool mip);
