/*
 * Spreads the cases over a pool of threads and adds each outcome to one set of totals. Workers
 * take case indices from a shared atomic counter, and a mutex guards the totals and the report
 * callback. All threads are joined before the totals are returned, so the caller reads them
 * without locking.
 */
#include "campaign.h"

#include <atomic>
#include <mutex>
#include <thread>

campaign_totals run_campaign(const std::vector<case_ref>& cases, const case_options& o, int jobs,
                             const std::function<void(const case_outcome&)>& report) {
  campaign_totals t;
  std::atomic<std::size_t> next{0};
  std::mutex mu;
  auto work = [&] {
    for (;;) {
      std::size_t k = next++;
      if (k >= cases.size()) return;
      case_outcome c = run_case(cases[k].seed, cases[k].cls, o);
      // Locked only after run_case returns, so the cases themselves overlap while counting and
      // reporting do not.
      std::lock_guard<std::mutex> lock(mu);
      std::string cls = class_name(cases[k].cls);
      ++t.cases[cls];
      if (!c.faults.empty()) ++t.faulty[cls];
      if (c.truth == verdict::unknown) ++t.undecided[cls];
      for (const auto& f : c.faults) {
        std::string kind = fault_kind(f);
        ++t.kinds[cls][kind];
        auto& ex = t.examples[cls + ": " + kind];
        // Keeps the first five to finish, which need not be the lowest seeds.
        if (ex.size() < 5) ex.push_back(cases[k].seed);
      }
      if (report) report(c);
    }
  };
  std::vector<std::thread> pool;
  for (int i = 0; i < std::max(1, jobs); ++i) pool.emplace_back(work);
  for (auto& th : pool) th.join();
  return t;
}

std::string summary_line(const campaign_totals& t) {
  std::string s = "summary:";
  for (const auto& [cls, n] : t.cases) {
    auto f = t.faulty.find(cls);
    auto u = t.undecided.find(cls);
    s += " " + cls + " " + std::to_string(f == t.faulty.end() ? 0 : f->second) + "/" +
         std::to_string(n) + " (" + std::to_string(u == t.undecided.end() ? 0 : u->second) +
         " undecided)";
  }
  return s + "; disagreements/cases";
}
