// What the load phase hands the optimizer for discrete structure and hints:
// set arrays, indicator rows, priorities, directions, lazy rows and incoming
// statuses, read back from the loaded problem. Every load starts from a fresh
// run state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/load.h"
#include "driver/run.h"
#include "driver/suffixes.h"
#include "optimizer/problem.h"
#include "solvers/kel.h"
#include "solvers/options/options.h"
#include "solvers/reader/kel_alloc.h"
#include "support/nl_fixture.h"

namespace {

std::string suffix(int kind, const char* name, const std::vector<std::string>& entries) {
  std::string s =
      "S" + std::to_string(kind) + " " + std::to_string(entries.size()) + " " + name + "\n";
  for (const auto& e : entries) s += e + "\n";
  return s;
}

load_result loaded;  // by the last load

// Loads the problem as the driver does; returns the optimizer's model.
const opt::model& load(const nl_dims& d, const std::string& body,
                       std::vector<std::string> phrases = {}, const std::string& col = "") {
  static int serial = 0;
  std::string dir =
      testing::TempDir() + "structure_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
  std::filesystem::create_directories(dir);
  std::string stub = dir + "/p";
  std::ofstream(stub + ".nl", std::ios::binary) << nl_text(d, body);
  if (!col.empty()) std::ofstream(stub + ".col", std::ios::binary) << col;
  reset_run_state();
  EXPECT_EQ(XPRSinit(nullptr), 0);
  EXPECT_EQ(XPRScreateprob(&run.prob), 0);
  KEL* k = KEL_alloc();
  driver_options.problem = k;
  declare_driver_suffixes();
  std::vector<char*> av;
  for (auto& p : phrases) av.push_back(p.data());
  av.push_back(nullptr);
  loaded = load_phase(k, stub.c_str(), av.data(), "");
  return run.prob->m;
}

TEST(StructureLoad, SetsReachTheMixedIntegerLoad) {
  // Four columns, x3 integer; the SOS1 {x0, x3} in weight order, the SOS2
  // of two members dropped.
  nl_dims d;
  d.n = 4, d.m = 1, d.lin_int = 1;
  const opt::model& m = load(d,
                             "O0 0\nn0\nC0\nn0\nr\n1 9\nb\n0 0 1\n0 0 1\n0 0 1\n0 0 4\n"
                             "J0 4\n0 1\n1 1\n2 1\n3 1\nG0 1\n0 1\n" +
                                 suffix(4, "sosno", {"0 1", "1 -2", "2 -2", "3 1"}) +
                                 suffix(4, "ref", {"0 5", "1 1", "2 2", "3 4"}));
  EXPECT_EQ(m.settype, (std::vector<char>{'1'}));
  EXPECT_EQ(m.setstart, (std::vector<std::int64_t>{0, 2}));
  EXPECT_EQ(m.setind, (std::vector<int>{3, 0}));
  EXPECT_EQ(m.setref, (std::vector<double>{4, 5}));
  EXPECT_EQ(m.coltype, (std::vector<char>{'C', 'C', 'C', 'I'}));
}

TEST(StructureLoad, RemovedAuxiliaryVariableLeavesStartsAligned) {
  // l0, l1 form a generated SOS2; b (binary) is auxiliary; z integer. The
  // MIP start must follow the columns that remain.
  nl_dims d;
  d.n = 4, d.m = 1, d.lin_bin = 1, d.lin_int = 1;
  const opt::model& m =
      load(d,
           "O0 0\nn0\nC0\nn0\nr\n1 9\nb\n0 0 1\n0 0 1\n0 0 1\n0 0 3\n"
           "J0 3\n0 1\n1 1\n3 1\nG0 1\n3 1\nx3\n0 0.25\n1 0.75\n3 2\n" +
               suffix(0, "sos", {"0 17", "1 17", "2 2"}) + suffix(4, "sosref", {"0 1", "1 2"}));
  EXPECT_EQ(m.ncols, 3);
  EXPECT_EQ(m.coltype, (std::vector<char>{'C', 'C', 'I'}));
  EXPECT_EQ(m.settype, (std::vector<char>{'2'}));
  EXPECT_EQ(m.setind, (std::vector<int>{0, 1}));
  EXPECT_EQ(m.obj, (std::vector<double>{0, 0, 1}));
  EXPECT_EQ(run.prob->start.mipsol, (std::vector<double>{0.25, 0.75, 2}));
}

// b binary (variable 0, nonlinear in constraints), x and y continuous; one
// linear row x + y <= 8 so that indicator rows follow row 0.
nl_dims logical_dims(int nlcon) {
  nl_dims d;
  d.n = 3, d.m = 1, d.lcon = nlcon, d.nlvc = 1, d.nl_int_con = 1;
  return d;
}
const char* logical_tail = "C0\nn0\nr\n1 8\nb\n0 0 1\n0 0 10\n0 0 10\nJ0 2\n1 1\n2 1\nG0 1\n1 1\n";

TEST(StructureLoad, IndicatorRowsBothWays) {
  // b = 1 implies x <= 3 else y >= 2: y >= 2 when b is 0, x <= 3 when b is 1.
  const opt::model& m = load(
      logical_dims(1), "O0 0\nn0\nL0\n" + ex("o72 o24 v0 n1 o23 v1 n3 o28 v2 n2") + logical_tail);
  EXPECT_EQ(m.nrows, 3);
  EXPECT_EQ(std::string(m.rowtype.begin(), m.rowtype.end()), "LGL");
  EXPECT_EQ(m.rhs, (std::vector<double>{8, 2, 3}));
  EXPECT_EQ(m.add_col, (std::vector<int>{2, 1}));
  EXPECT_EQ(m.ind_row, (std::vector<int>{1, 2}));
  EXPECT_EQ(m.ind_col, (std::vector<int>{0, 0}));
  EXPECT_EQ(m.ind_comp, (std::vector<int>{-1, 1}));
}

TEST(StructureLoad, ManyIndicatorRowsGrowTheLists) {
  // Three equalities give six rows, more than four for the one constraint.
  const opt::model& m =
      load(logical_dims(1), "O0 0\nn0\nL0\n" +
                                ex("o20 o30 v0 n1 o21 o21 o24 v1 n1 o24 v2 n2 o24 o0 v1 v2 n3") +
                                logical_tail);
  EXPECT_EQ(m.nrows, 7);
  EXPECT_EQ(std::string(m.rowtype.begin() + 1, m.rowtype.end()), "LGLGLG");
  EXPECT_EQ(m.ind_row, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(m.ind_comp, (std::vector<int>(6, 1)));
  EXPECT_GE(loaded.ctx.row_room, 8);
  EXPECT_EQ(loaded.ctx.con_sstatus->int_values, loaded.ctx.row_status);
}

// Three integer columns in [0, 5], one row x0 + x1 + x2 <= 9 (a second,
// quadratic one first when asked), then the suffix segments.
nl_dims three_integers(bool quadratic) {
  nl_dims d;
  d.n = 3, d.m = quadratic ? 2 : 1, d.lin_int = quadratic ? 0 : 3;
  if (quadratic) d.nlc = 1, d.nlvc = 3, d.nl_int_con = 3;
  return d;
}
std::string three_integers_body(bool quadratic, const std::string& suffixes) {
  std::string b = "O0 0\nn0\n";
  if (quadratic)
    b += "C0\n" + ex("o5 v0 n2") + "C1\nn0\nr\n1 4\n1 9\n";
  else
    b += "C0\nn0\nr\n1 9\n";
  b += "b\n0 0 5\n0 0 5\n0 0 5\n";
  b += std::string(quadratic ? "J1" : "J0") + " 3\n0 1\n1 1\n2 1\n";
  if (quadratic) b += "J0 1\n0 0\n";
  return b + "G0 1\n0 1\n" + suffixes;
}

TEST(StructureLoad, PrioritiesAndDirections) {
  const opt::model& m =
      load(three_integers(false),
           three_integers_body(false, suffix(0, "priority", {"0 5", "2 -2"}) +
                                          suffix(0, "direction", {"1 -1", "2 2"})));
  // Column 1 has priority 0 but a direction: selected too.
  EXPECT_EQ(m.priority, (std::vector<int>{5, 0, 0}));
  EXPECT_EQ(std::string(m.direction.begin(), m.direction.end()), "NDN");
}

TEST(StructureLoad, PrioritiesWithoutDirections) {
  const opt::model& m = load(three_integers(false),
                             three_integers_body(false, suffix(0, "priority", {"0 5", "2 -2"})));
  EXPECT_EQ(m.priority, (std::vector<int>{5, -1, 0}));  // -1: not given
  EXPECT_TRUE(m.direction.empty());
}

TEST(StructureLoad, PrioritiesFromTheEnvironmentCoverWholeGroups) {
  ::setenv("mip_priorities", "x 5", 1);
  nl_dims d = three_integers(false);
  d.col_name_len = 4;
  const opt::model& m = load(d, three_integers_body(false, ""), {}, "x[1]\nx[2]\ny\n");
  ::unsetenv("mip_priorities");
  EXPECT_EQ(m.priority, (std::vector<int>{5, 5, -1}));
  EXPECT_TRUE(m.direction.empty());
}

TEST(StructureLoad, LazyRowsSkipQuadraticOnes) {
  const opt::model& m =
      load(three_integers(true), three_integers_body(true, suffix(1, "lazy", {"0 1", "1 1"})));
  EXPECT_EQ(m.qrows.size(), 1u);
  EXPECT_EQ(m.delayed_rows, (std::vector<int>{1}));
}

TEST(StructureLoad, LazyKeywordOff) {
  const opt::model& m = load(three_integers(false),
                             three_integers_body(false, suffix(1, "lazy", {"0 1"})), {"lazy=0"});
  EXPECT_TRUE(m.delayed_rows.empty());
}

// Incoming statuses 6, 2, 5 on the columns and 1 on the row.
const std::string statuses = "S0 3 sstatus\n0 6\n1 2\n2 5\nS1 1 sstatus\n0 1\n";

TEST(StructureLoad, IncomingStatusesTranslated) {
  nl_dims d = three_integers(false);
  d.lin_int = 0;  // an LP
  load(d, three_integers_body(false, statuses));
  EXPECT_TRUE(run.prob->start.basis);
  EXPECT_EQ(run.prob->start.colstat, (std::vector<int>{2, 3, 0}));
  EXPECT_EQ(run.prob->start.rowstat, (std::vector<int>{1}));
}

TEST(StructureLoad, IncomingStatusesOnMipOnlyWithMipstartstatus) {
  load(three_integers(false), three_integers_body(false, statuses));
  EXPECT_TRUE(run.prob->start.basis);
}

TEST(StructureLoad, IncomingStatusesOffByKeyword) {
  const struct {
    const char* what;
    bool mip;
    const char* phrase;
  } cases[] = {{"mipstartstatus=0 on a MIP", true, "mipstartstatus=0"},
               {"advance=0 on an LP", false, "advance=0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    nl_dims d = three_integers(false);
    if (!c.mip) d.lin_int = 0;
    load(d, three_integers_body(false, statuses), {c.phrase});
    EXPECT_FALSE(run.prob->start.basis);
  }
}

}  // namespace
