// One differential case: generate from the seed, solve with the driver and
// independently, and name every disagreement that a certificate backs (a
// better or feasible point, a ray, an exact verdict, the driver's own
// numbers).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "glpsol.h"
#include "problem.h"

struct driver_answer {
  bool ran = false, timed_out = false;
  int exit = -1, code = -1;
  std::string message;
  verdict status = verdict::unknown;
  std::vector<double> x, y;  // problem order
  double reported = 0;       // objective in the message, NaN if none
};

struct case_outcome {
  std::uint64_t seed = 0;
  problem p;
  std::string phrases;  // what the driver was given beyond -VORN
  bool binary = false;
  driver_answer drv;
  verdict truth = verdict::unknown;
  bool truth_exact = false;  // the objective below is the optimum
  double truth_obj = 0;
  std::vector<double> witness;      // a feasible point (best known when optimal)
  std::vector<std::string> faults;  // "kind: details"
  std::string notes;                // where the independent side fell short
  std::string dir;                  // case folder (kept on request)
};

struct case_options {
  std::string xpress;
  std::string work;   // parent folder of the case folder
  bool keep = false;  // keep the folder even without a fault
};

case_outcome run_case(std::uint64_t seed, problem_class cls, const case_options& o);
// The short name of a fault ("kind" before the colon).
std::string fault_kind(const std::string& fault);
// A readable account: problem, both answers, faults.
std::string describe(const case_outcome& c);
