// The search and the engines of curved problems are modules of their own,
// found from the program's place: bin/xpress beside lib/xpress/ as
// installed. A run loads only the engine it needs; without a module the
// problems that need it are reported unsolved, saying why, and the others
// are untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/sol_file.h"
#include "support/nl_fixture.h"

namespace fs = std::filesystem;

// Sanitized builds link the engines into the program.
#ifdef NL_MODULE
namespace {

nl_dims qp_dims() {
  nl_dims d;
  d.n = 2, d.m = 1, d.nlo = 1, d.nlvo = 2;
  return d;
}

// min x^2 + y^2 - 2x - 4y, x + y <= 1: -3 at (0, 1).
const std::string kQp =
    nl_text(qp_dims(), "C0\nn0\nO0 0\n" + ex("o0 o5 v0 n2 o5 v1 n2") +
                           "r\n1 1\nb\n3\n3\nJ0 2\n0 1\n1 1\nG0 2\n0 -2\n1 -4\n");

// min x + y, x + y >= 1: 1.
const std::string kLp = nl_text(
    [] {
      nl_dims d;
      d.n = 2, d.m = 1;
      return d;
    }(),
    "C0\nn0\nO0 0\nn0\nr\n2 1\nb\n2 0\n2 0\nJ0 2\n0 1\n1 1\nG0 2\n0 1\n1 1\n");

// min 2x + y, x + y >= 1, y binary: 1 at (0, 1).
const std::string kMip = nl_text(
    [] {
      nl_dims d;
      d.n = 2, d.m = 1, d.lin_bin = 1;
      return d;
    }(),
    "C0\nn0\nO0 0\nn0\nr\n2 1\nb\n2 0\n0 0 1\nJ0 2\n0 1\n1 1\nG0 2\n0 2\n1 1\n");

struct installed {
  temp_dir prefix;
  std::string program = prefix.path() + "/bin/xpress";
  std::string nonlinear = prefix.path() + "/lib/xpress/" + fs::path(NL_MODULE).filename().string();
  std::string search = prefix.path() + "/lib/xpress/" + fs::path(SEARCH_MODULE).filename().string();
  installed() {
    fs::create_directories(prefix.path() + "/bin");
    fs::create_directories(prefix.path() + "/lib/xpress");
    fs::copy_file(XPRESS_BIN, program);
    fs::copy_file(NL_MODULE, nonlinear);
    fs::copy_file(SEARCH_MODULE, search);
  }
  // The run, with the solution file's text after standard output.
  program_result solve(const std::string& nl, bool trace_libraries = false) const {
    temp_dir dir;
    dir.write("p.nl", nl);
    run_options o{dir.path(), {"xpress_options=", "solver_msg="}};
    if (trace_libraries) o.env.push_back("LD_DEBUG=libs");
    program_result r = run_program(program, {"xpress", "p", "-VORN"}, o);
    r.out += read_file(dir.path() + "/p.sol");
    return r;
  }
};

bool loads(const program_result& r, const char* library) {
  return r.err.find(library) != std::string::npos;
}

TEST(EngineModule, EachRunLoadsOnlyTheEngineItNeeds) {
  installed inst;
  program_result lp = inst.solve(kLp, true);
  EXPECT_EQ(lp.status, 0) << lp.out;
  EXPECT_NE(lp.out.find("Optimal solution found"), std::string::npos) << lp.out;
  for (const char* lib : {"libipopt", "libbonmin", "libopenblas", "libCbc", "libCgl", "xpress_"})
    EXPECT_FALSE(loads(lp, lib)) << lib;
  program_result mip = inst.solve(kMip, true);
  EXPECT_EQ(mip.status, 0) << mip.out;
  EXPECT_NE(mip.out.find("Best integer solution found 1"), std::string::npos) << mip.out;
  EXPECT_TRUE(loads(mip, "libxpress_search"));
  for (const char* lib : {"libipopt", "libbonmin", "libopenblas", "xpress_nonlinear"})
    EXPECT_FALSE(loads(mip, lib)) << lib;
  program_result qp = inst.solve(kQp, true);
  EXPECT_EQ(qp.status, 0) << qp.out;
  EXPECT_NE(qp.out.find("Objective -3"), std::string::npos) << qp.out;
  EXPECT_TRUE(loads(qp, "libxpress_nonlinear"));
  EXPECT_TRUE(loads(qp, "libopenblas"));
}

TEST(EngineModule, MissingModuleLeavesItsProblemsUnsolved) {
  installed inst;
  fs::remove(inst.nonlinear);
  fs::remove(inst.search);
  program_result lp = inst.solve(kLp);
  EXPECT_EQ(lp.status, 0) << lp.out;
  EXPECT_NE(lp.out.find("Optimal solution found"), std::string::npos) << lp.out;
  for (const std::string& nl : {kQp, kMip}) {
    program_result r = inst.solve(nl);
    EXPECT_NE(r.out.find("cannot be loaded"), std::string::npos) << r.out << r.err;
    EXPECT_NE(r.out.find("unsolved"), std::string::npos) << r.out;
  }
}

}  // namespace
#endif
