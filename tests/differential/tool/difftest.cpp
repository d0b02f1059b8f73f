// Runs differential cases from a seed and prints every disagreement with the
// folder that reproduces it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "differential/support/campaign.h"
#include "differential/support/process.h"

namespace {
void usage() {
  std::cerr << "usage: difftest [--seed S] [--count N] [--class "
               "lp|milp|qp|qcp|miqp|structured|all] [-j N]\n"
               "                [--out DIR] [--xpress PATH] [--keep]\n";
  // Status 2 means the campaign did not start, for a bad command line here or for a missing glpsol
  // in main. Disagreements do not change the status, which stays 0.
  std::exit(2);
}
}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  long count = 100;
  std::string cls = "all", out = "difftest-out", xpress = XPRESS_BIN;
  int jobs = int(std::thread::hardware_concurrency());
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the value that follows an option and moves i onto it, so the loop's own increment
    // steps past both. An option given last, with no value, ends in usage().
    auto val = [&]() -> std::string {
      if (i + 1 >= argc) usage();
      return argv[++i];
    };
    if (a == "--seed")
      seed = std::stoull(val());
    else if (a == "--count")
      count = std::stol(val());
    else if (a == "--class")
      cls = val();
    else if (a == "-j" || a == "--jobs")
      jobs = std::stoi(val());
    else if (a == "--out")
      out = val();
    else if (a == "--xpress")
      xpress = val();
    else if (a == "--keep")
      keep = true;
    else
      usage();
  }
  if (!on_path("glpsol")) {
    std::cerr << "difftest: glpsol is not on the PATH\n";
    return 2;
  }
  std::vector<problem_class> classes;
  if (cls == "all")
    classes = {problem_class::lp,  problem_class::milp, problem_class::qp,
               problem_class::qcp, problem_class::miqp, problem_class::structured};
  else {
    problem_class c;
    if (!parse_class(cls, c)) usage();
    classes = {c};
  }
  std::vector<case_ref> cases;
  // The seed moves on once per full round of classes, so each class meets the same seeds. With
  // --seed 1, all six classes and --count 8, cases 0 to 5 take seed 1, and cases 6 and 7 are lp
  // and milp with seed 2. With one class the seeds are consecutive.
  for (long k = 0; k < count; ++k)
    cases.push_back({seed + std::uint64_t(k / long(classes.size())), classes[k % classes.size()]});
  std::filesystem::create_directories(out);
  case_options o{xpress, std::filesystem::absolute(out).string(), keep};
  campaign_totals t = run_campaign(cases, o, jobs, [](const case_outcome& c) {
    if (c.faults.empty()) return;
    std::cout << "=== disagreement, kept in " << c.dir << "\n" << describe(c) << std::flush;
  });
  // The examples are keyed by the joined text "class: kind", so the key built here must match the
  // one used when they were collected.
  for (const auto& [cls_name, kinds] : t.kinds)
    for (const auto& [kind, n] : kinds) {
      std::cout << "  " << cls_name << ": " << kind << ": " << n << " (seeds";
      for (auto s : t.examples[cls_name + ": " + kind]) std::cout << ' ' << s;
      std::cout << ")\n";
    }
  std::cout << summary_line(t) << "\n";
  return 0;
}
