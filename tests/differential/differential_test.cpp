// The driver against independent answers on random small problems, by class,
// on fixed seeds. Each disagreement printed here is backed by a certificate
// (see support/run_case.cpp); scripts/difftest runs more seeds.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "support/campaign.h"
#include "support/process.h"

namespace {

void run_class(problem_class cls, int count) {
  if (!on_path("glpsol")) GTEST_SKIP() << "glpsol is not installed";
  // A folder of its own: other runs of the suite may be going on.
  std::string work = testing::TempDir() + "differential-" + class_name(cls) + "-XXXXXX";
  ASSERT_NE(::mkdtemp(work.data()), nullptr) << work;
  std::vector<case_ref> cases;
  for (int k = 0; k < count; ++k) cases.push_back({std::uint64_t(1000 + k), cls});
  // Four workers: ctest runs the classes side by side.
  campaign_totals t = run_campaign(cases, {XPRESS_BIN, work, false}, 4, [](const case_outcome& c) {
    for (const auto& f : c.faults)
      ADD_FAILURE() << f << "\n" << describe(c) << "(kept in " << c.dir << ")";
  });
  std::cout << summary_line(t) << "\n";
}

TEST(Differential, LP) { run_class(problem_class::lp, 120); }
TEST(Differential, MILP) { run_class(problem_class::milp, 100); }
TEST(Differential, QP) { run_class(problem_class::qp, 80); }
TEST(Differential, QCP) { run_class(problem_class::qcp, 60); }
TEST(Differential, MIQP) { run_class(problem_class::miqp, 40); }
TEST(Differential, SetsAndIndicators) { run_class(problem_class::structured, 100); }

}  // namespace
