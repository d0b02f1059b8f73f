// Many cases on worker threads: each case runs its own processes, so the
// threads only share the counters.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run_case.h"

struct campaign_totals {
  std::map<std::string, long> cases, faulty, undecided;        // per class
  std::map<std::string, std::map<std::string, long>> kinds;    // class -> kind -> count
  std::map<std::string, std::vector<std::uint64_t>> examples;  // "class: kind" -> seeds
};

struct case_ref {
  std::uint64_t seed;
  problem_class cls;
};

// Runs the cases on `jobs` threads; report is called (serialized) for each
// finished case.
campaign_totals run_campaign(const std::vector<case_ref>& cases, const case_options& o, int jobs,
                             const std::function<void(const case_outcome&)>& report);
std::string summary_line(const campaign_totals& t);
