// Inputs and surroundings that once crashed the driver or misled it: each
// ends with its message and exit status, or with the right answer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/run_program.h"
#include "support/sol_file.h"

namespace {

namespace fs = std::filesystem;

const std::string faults = TEST_DATA "/e2e/data/faults/";

// A fresh directory holding copies of the named fixtures: runs write their
// solution files beside the problem.
struct workdir {
  temp_dir dir;
  explicit workdir(std::initializer_list<const char*> files) {
    for (const char* f : files) dir.write(f, read_file(faults + f));
  }
  std::string path(const std::string& name) const { return dir.path() + "/" + name; }
  bool has(const std::string& name) const { return fs::exists(path(name)); }
  program_result run(std::vector<std::string> args, std::vector<std::string> env = {}) const {
    args.insert(args.begin(), "xpress");
    return run_xpress(args, {dir.path(), std::move(env)});
  }
};

struct fault_case {
  const char* what;
  const char* file;                // fixture, stub = file without ".nl"
  std::vector<std::string> extra;  // after the stub and -VORN
  const char* out;                 // part of standard output
  const char* err;                 // part of standard error
  int status;
  const char* sol;  // part of the solution file's message; null: none written
};

const char* const no_sol = nullptr;

class Fault : public ::testing::TestWithParam<fault_case> {};

TEST_P(Fault, EndsWithItsMessageAndStatus) {
  const fault_case& c = GetParam();
  workdir w({c.file, "basis_longname.bas", "basis_rowstatus.bas"});
  std::string stub = std::string(c.file).substr(0, std::string(c.file).size() - 3);
  std::vector<std::string> args = {stub, "-VORN"};
  args.insert(args.end(), c.extra.begin(), c.extra.end());
  program_result r = w.run(args);
  EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
  EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  EXPECT_EQ(r.status, c.status) << r.out << r.err;
  if (!c.sol) {
    EXPECT_FALSE(w.has(stub + ".sol"));
    return;
  }
  sol_file f = read_sol_text(read_file(w.path(stub + ".sol")));
  ASSERT_TRUE(f.ok) << f.error;
  std::string message;
  for (const std::string& l : f.message) message += l + "\n";
  EXPECT_NE(message.find(c.sol), std::string::npos) << message;
}

const std::string refused = "xpress: Error loading the problem.";

INSTANTIATE_TEST_SUITE_P(
    Inputs, Fault,
    ::testing::Values(
        // Starting values with an objective constant: the constant's column
        // gets its value too (the engine reads one value per column).
        fault_case{"mip_start_with_constant",
                   "mip_objconst_start.nl",
                   {"mipstartvalue=1"},
                   "",
                   "",
                   0,
                   "Best integer solution found 10"},
        fault_case{"barrier_start_with_constant",
                   "lp_objconst_start_barrier.nl",
                   {"barrier", "barstart=-1"},
                   "",
                   "",
                   0,
                   "Objective 38.328908946110964"},
        // Values at or beyond the engines' infinity (1e20) are refused.
        fault_case{
            "objective_constant_1e20", "lp_objconst_1e20.nl", {}, "", refused.c_str(), 1, no_sol},
        fault_case{"objective_constant_minus_1e20",
                   "lp_objconst_neg1e20.nl",
                   {},
                   "",
                   refused.c_str(),
                   1,
                   no_sol},
        fault_case{"mip_objective_constant_1e20",
                   "mip_objconst_1e20.nl",
                   {},
                   "",
                   refused.c_str(),
                   1,
                   no_sol},
        fault_case{
            "objective_coefficient_1e25", "lp_objcoef_1e25.nl", {}, "", refused.c_str(), 1, no_sol},
        fault_case{
            "row_at_least_1e100", "mip_rowbound_1e100.nl", {}, "", refused.c_str(), 1, no_sol},
        // Header counts that contradict the rest of the header or the file.
        fault_case{
            "jacobian_count_near_2_63",
            "jac_nonzeros_wrap.nl",
            {},
            "xpress: jacdim: got 9223372036854776000 Jacobian nonzeros in a file of 673 bytes\n",
            "",
            1,
            no_sol},
        fault_case{"nonlinear_variables_above_n",
                   "nlvar_count_too_big.nl",
                   {},
                   "xpress: jacdim: got N = 10, nlvc = 0, nlvo = 100000000, nlvb = 0\n",
                   "",
                   1,
                   no_sol},
        fault_case{"defined_variables_beyond_file",
                   "cexp1_huge.nl",
                   {},
                   "xpress: jacdim: got 1e+09 defined variables in a file of 687 bytes\n",
                   "",
                   1,
                   no_sol},
        fault_case{
            "cut_before_gradients",
            "trunc_at_segment.nl",
            {},
            "Premature end of file, line 47 of trunc_at_segment.nl: got 0 of 4 gradient nonzeros\n",
            "",
            1,
            no_sol},
        // Basis files the engine would trust blindly.
        fault_case{"basis_name_of_200_characters",
                   "lp_objconst_start_barrier.nl",
                   {"basisin=basis_longname.bas"},
                   "",
                   "xpress: Error loading an initial basis.",
                   1,
                   no_sol},
        fault_case{"basis_row_where_a_column_belongs",
                   "lp_objconst_start_barrier.nl",
                   {"basisin=basis_rowstatus.bas"},
                   "",
                   "xpress: Error loading an initial basis.",
                   1,
                   no_sol},
        fault_case{"objno_below_int_range",
                   "mip_objconst_start.nl",
                   {"objno=-2147483649"},
                   "Objective -2147483648 does not exist.\n",
                   "",
                   1,
                   no_sol},
        // No basis after an infeasible LP: the solution file is still
        // written, then the error.
        fault_case{"basisout_without_basis",
                   "lp_infeasible.nl",
                   {"basisout=b.bas"},
                   "",
                   "xpress: Error saving the current basis (no basis is available).",
                   1,
                   "nfeasible"}),
    [](const auto& info) { return std::string(info.param.what); });

// A full disk and a missing folder: the writes fail with their messages, none
// exits 0 with nothing written.
TEST(FaultFiles, FailedWritesAreErrors) {
  workdir w({"lp_objconst_start_barrier.nl"});
  fs::create_symlink("/dev/full", w.path("full.mps"));
  fs::create_symlink("/dev/full", w.path("full.lp"));
  const std::string stub = "lp_objconst_start_barrier";
  for (const char* name : {"full.mps", "full.lp", "no/such/folder/x.mps", "no/such/folder/x.lp"}) {
    program_result r = w.run({stub, "-VORN", std::string("writeprob=") + name});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_NE(r.out.find(std::string("Could not write \"") + name + "\".\n"), std::string::npos)
        << r.out;
  }
  fs::remove(w.path(stub + ".sol"));
  program_result r = w.run({stub, "-VORN", "basisout=/dev/full"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("xpress: Error saving the current basis (cannot write \"/dev/full\")."),
            std::string::npos)
      << r.err;
  EXPECT_NE(read_file(w.path(stub + ".sol")).find("Optimal solution found"), std::string::npos);
}

// Starts the driver in dir with standard output on a pipe whose read end is
// returned in *out (closed at once when out is null) and env added.
pid_t start_piped(const std::vector<std::string>& args, const std::string& dir,
                  const std::string& env, int* out) {
  int p[2];
  if (::pipe(p) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    if (!env.empty()) ::putenv(const_cast<char*>(env.c_str()));
    ::dup2(p[1], STDOUT_FILENO);
    ::close(p[0]);
    ::close(p[1]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(XPRESS_BIN, argv.data());
    ::_exit(127);
  }
  ::close(p[1]);
  if (out)
    *out = p[0];
  else
    ::close(p[0]);
  return pid;
}

int wait_status(pid_t pid) {
  int st = 0;
  ::waitpid(pid, &st, 0);
  return WIFSIGNALED(st) ? 128 + WTERMSIG(st) : WEXITSTATUS(st);
}

const std::string market_split = TEST_DATA "/e2e/data/market_split";

// The problem name is a reserved temporary file: no exit leaves it behind,
// not even one by a signal, and a TMPDIR that cannot take it falls back to
// /tmp.
TEST(FaultProcess, TemporaryNameNeverLeftBehind) {
  workdir w({"lp_objcoef_1e25.nl", "mip_objconst_start.nl"});
  temp_dir tmp;
  const std::string env = "TMPDIR=" + tmp.path();
  EXPECT_EQ(w.run({"lp_objcoef_1e25", "-VORN"}, {env}).status, 1);
  EXPECT_EQ(w.run({"mip_objconst_start", "-VORN"}, {env}).status, 0);
  EXPECT_TRUE(fs::is_empty(tmp.path()));
  EXPECT_EQ(w.run({"mip_objconst_start", "-VORN"}, {"TMPDIR=" + tmp.path() + "/missing"}).status,
            0);
  for (int sig : {SIGTERM, SIGHUP}) {
    int out = -1;
    pid_t pid = start_piped({"xpress", "-o", w.path("ms.sol"), market_split, "-VORN", "maxtime=30"},
                            w.dir.path(), env, &out);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // solving by now
    EXPECT_FALSE(fs::is_empty(tmp.path()));
    ::kill(pid, sig);
    EXPECT_EQ(wait_status(pid), 128 + sig);
    ::close(out);
    EXPECT_TRUE(fs::is_empty(tmp.path())) << "signal " << sig;
  }
}

// A reader that closes standard output early costs its messages, not the run.
TEST(FaultProcess, ClosedStandardOutput) {
  temp_dir dir;
  const std::string sol = dir.path() + "/ms.sol";
  pid_t pid = start_piped({"xpress", "-o", sol, market_split, "-VORN", "maxtime=1", "outlev=1"},
                          dir.path(), "", nullptr);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(wait_status(pid), 0);
  sol_file f = read_sol_text(read_file(sol));
  ASSERT_TRUE(f.ok) << f.error;
  EXPECT_NE(f.message[0].find("Global search incomplete"), std::string::npos) << f.message[0];
}

}  // namespace
