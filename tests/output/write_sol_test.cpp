#include "solvers/output/write_sol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "driver/suffixes.h"
#include "solvers/options/options.h"
#include "solvers/output/suffix.h"
#include "solvers/reader/kel_alloc.h"
#include "support/child.h"
#include "support/out_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string golden(const char* name) {
  return read_file(std::string(TEST_DATA) + "/output/golden/" + name);
}

// The first flush keeps text buffered earlier out of the capture; the second pushes out what fn
// itself left in the buffer.
std::string captured(const std::function<void()>& fn) {
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  fn();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// An LP as the driver reports it: -VORN, three options, sstatus suffixes.
struct lp_case {
  out_problem t{2, 2};
  option_info oi{};
  // Three entries for two variables, because the driver declares sstatus with one extra entry;
  // cstat has one for the same reason. The suffixes keep pointers to these arrays, so they are
  // members and live until the file is written.
  int vstat[3] = {1, 3, 0};
  int cstat[3] = {1, 0, 0};
  double x[2] = {2, 0.5};
  double y[2] = {-3, 0};
  lp_case() {
    KEL* p = t.p;
    p->vorn_flag = 1;
    p->header_flags = 1;
    p->solve_result = 0;
    // The first number is the count of options that follow: three, with the values 1, 1 and 0.
    int opts[4] = {3, 1, 1, 0};
    std::memcpy(p->vorn_options, opts, sizeof opts);
    declare_driver_suffixes();
    suf_put_ints("sstatus", SUF_VAR, vstat);
    suf_put_ints("sstatus", SUF_CON, cstat);
    oi.banner_name = "XPRESS 9";
  }
  int write(const char* msg = "Optimal solution found\n2 iterations") {
    return write_sol(t.p, msg, x, y, &oi, nullptr);
  }
};

TEST(WriteSolText, LinearProgramGolden) {
  lp_case c;
  EXPECT_EQ(captured([&] { EXPECT_EQ(c.write(), 0); }), "");
  EXPECT_EQ(read_file(c.t.path(".sol")), golden("lp.sol"));
}

// Eliminated and renumbered variables and constraints, the real option, a
// table, suffixes of every kind, a message with an inner empty line.
struct mapped_case {
  out_problem t{4, 3};
  option_info oi{};
  // Position i holds the original index of remaining variable i, so x = 5, 1e5, 7 belongs to
  // indices 3, 0 and 2. The 7 is still written as 0 because var_zero_list names index 2, and index
  // 1 has no value and gets 0: the file holds 1e5, 0, 0, 5. Duals follow con_map in the same way,
  // 0.5 to index 2 and 1/3 to index 0.
  int var_map[3] = {3, 0, 2};
  int var_zero[2] = {1, 2};
  int con_map[2] = {2, 0};
  int iis[3] = {0, 4, 0};
  double unbdd[3] = {0.5, 0, 1e5};  // "%.g": 1e+05
  int cstat[3] = {1, 0, 0};
  double bound[1] = {-0.5};
  int npool[1] = {3};
  double x[3] = {5, 1e5, 7};  // shortest form: 100000
  double y[2] = {0.5, 1.0 / 3};
  mapped_case() {
    KEL* p = t.p;
    p->vorn_flag = 1;
    p->header_flags = 1;
    p->obj_no = 1;
    p->solve_result = 100;
    int opts[4] = {3, 0, 3, 2};
    std::memcpy(p->vorn_options, opts, sizeof opts);
    p->option_real = 0.25;
    // Only the current counts are lowered. The original counts stay 4 and 3, and they set how many
    // values the file holds.
    p->var_count = 3;
    p->con_count = 2;
    p->var_map = var_map;
    p->var_zero_list = var_zero;
    p->con_map = con_map;
    declare_driver_suffixes();
    suf_put_ints("iis", SUF_VAR, iis);
    suf_put_reals("unbdd", SUF_VAR, unbdd);
    suf_put_ints("sstatus", SUF_CON, cstat);
    suf_put_reals("bestbound", SUF_OBJ, bound);
    suf_put_ints("npool", SUF_PROB, npool);
  }
  int write() { return write_sol(t.p, "first\n\nsecond\n\n", x, y, &oi, nullptr); }
};

TEST(WriteSolText, MappedValuesAndAllSuffixKindsGolden) {
  mapped_case c;
  ASSERT_EQ(c.write(), 0);
  EXPECT_EQ(read_file(c.t.path(".sol")), golden("mapped.sol"));
  // Nothing is consumed or changed: a second file is the same.
  ASSERT_EQ(c.write(), 0);
  EXPECT_EQ(read_file(c.t.path(".sol")), golden("mapped.sol"));
}

// ---- binary form ----

struct records {
  std::vector<std::string> r;
  bool ok = true;
};

// Splits a binary solution file into record contents, checking both length
// fields. The options record's length leaves out its trailing real.
records parse_binary(const std::string& s) {
  records out;
  std::size_t at = 0;
  auto get_int = [&](std::size_t pos) {
    int v;
    std::memcpy(&v, s.data() + pos, 4);
    return v;
  };
  while (at < s.size()) {
    if (at + 4 > s.size()) return out.ok = false, out;
    int len = get_int(at);
    std::size_t body = at + 4, n = len;
    if (body + n + 4 > s.size()) return out.ok = false, out;
    // The real is optional, so the body grows by eight bytes only when the closing length is not
    // where the first one puts it.
    if (s.compare(body, 7, "Options") == 0 && get_int(body + n) != len) n += 8;
    if (get_int(body + n) != len) return out.ok = false, out;
    out.r.push_back(s.substr(body, n));
    at = body + n + 4;
  }
  return out;
}

// Appends the values in the machine's own byte order, the order in which a native binary file
// stores them.
template <class T>
std::string bytes(std::initializer_list<T> v) {
  std::string s;
  for (T x : v) s.append(reinterpret_cast<const char*>(&x), sizeof x);
  return s;
}

TEST(WriteSolBinary, NativeBinaryProblemGivesBinaryFile) {
  mapped_case c;
  c.t.p->binary_kind = 1;
  ASSERT_EQ(c.write(), 0);
  records f = parse_binary(read_file(c.t.path(".sol")));
  ASSERT_TRUE(f.ok);
  ASSERT_EQ(f.r.size(), 12u);
  EXPECT_EQ(f.r[0], "binary");
  EXPECT_EQ(f.r[1], "first\n\nsecond\n\n");  // the message as given
  EXPECT_EQ(f.r[2], "");
  EXPECT_EQ(f.r[3], "Options" + bytes<int>({5, 0, 3, 2, 3, 3, 4, 4}) + bytes<double>({0.25}));
  EXPECT_EQ(f.r[4], bytes<double>({1.0 / 3, 0, 0.5}));
  EXPECT_EQ(f.r[5], bytes<double>({1e5, 0, 0, 5}));
  EXPECT_EQ(f.r[6], bytes<int>({1, 100}));
  std::string tail = "\nSuffix\n";
  EXPECT_EQ(f.r[7], tail + bytes<int>({4, 2, 6, 0}) + std::string("unbdd\0", 6) + bytes<int>({3}) +
                        bytes<double>({0.5}) + bytes<int>({2}) + bytes<double>({1e5}));
  const suf_desc* iis = suf_get("iis", SUF_VAR);
  int tl = (int)std::strlen(iis->table) + 1;
  EXPECT_EQ(f.r[8], tail + bytes<int>({0, 1, 4, tl}) + std::string("iis\0", 4) +
                        std::string(iis->table, tl) + bytes<int>({0, 4}));
  EXPECT_EQ(f.r[9],
            tail + bytes<int>({1, 1, 8, 0}) + std::string("sstatus\0", 8) + bytes<int>({2, 1}));
  EXPECT_EQ(f.r[10], tail + bytes<int>({6, 1, 10, 0}) + std::string("bestbound\0", 10) +
                         bytes<int>({0}) + bytes<double>({-0.5}));
  EXPECT_EQ(f.r[11],
            tail + bytes<int>({3, 1, 6, 0}) + std::string("npool\0", 6) + bytes<int>({0, 3}));
  // Length field of the options record: 4n + 27 although 8 more bytes follow.
  std::string raw = read_file(c.t.path(".sol"));
  int opt_len;
  std::memcpy(&opt_len, raw.data() + (4 + 6 + 4) + (4 + 15 + 4) + (4 + 4), 4);
  EXPECT_EQ(opt_len, 4 * 3 + 27);
}

TEST(WriteSolBinary, EmptyMessageAndNoOptions) {
  out_problem t(1, 0);
  t.p->binary_kind = 1;
  t.p->vorn_flag = 1;
  double x[1] = {1};
  ASSERT_EQ(write_sol(t.p, "", x, nullptr, nullptr, nullptr), 0);
  records f = parse_binary(read_file(t.path(".sol")));
  ASSERT_TRUE(f.ok);
  // Without options, duals, suffixes or a result line, only the heading, message, empty record and
  // primal values remain.
  EXPECT_EQ(f.r, (std::vector<std::string>{"binary", "", "", bytes<double>({1})}));
}

// Only the native byte order is written in binary; for the other one the file matches the text
// golden file exactly.
TEST(WriteSolBinary, ReversedByteOrderProblemGivesTextFile) {
  lp_case c;
  c.t.p->binary_kind = 4;
  ASSERT_EQ(c.write(), 0);
  EXPECT_EQ(read_file(c.t.path(".sol")), golden("lp.sol"));
}

// ---- text form details ----

TEST(WriteSolText, MessageAndSectionEdgeCases) {
  // An empty line ends the message in the text form, so one inside the message is written as a
  // single space, while trailing newlines collapse. Objective 0 with result -1 gives no objno line
  // by itself, but the line does appear when a suffix section follows, as the NaN row shows.
  struct row {
    const char* what;
    const char* msg;
    int header_flags, obj_no, solve_result;
    bool nan_suffix;
    const char* expect;
  };
  const row rows[] = {
      {"empty message, no suffix section", "", 1, 0, -1, false, "\n1\n"},
      {"inner and trailing empty lines", "a\n\nb\n\n", 1, 0, -1, false, "a\n \nb\n\n1\n"},
      {"only newlines", "\n\n", 1, 0, -1, false, "\n1\n"},
      {"leading empty line", "\nx", 1, 0, -1, false, " \nx\n\n1\n"},
      {"objno without the header flag", "m", 0, 3, 0, false, "m\n\n1\nobjno 3\n"},
      {"no flag, no objective: nothing after values", "m", 0, 0, 0, false, "m\n\n1\n"},
      {"objective 0 and a result code", "m", 1, 0, 200, false, "m\n\n1\nobjno 0 200\n"},
      {"NaN counts as nonzero", "m", 1, 0, -1, true, nullptr},
  };
  for (const row& r : rows) {
    out_problem t(1, 0);
    KEL* p = t.p;
    p->vorn_flag = 1;
    p->header_flags = r.header_flags;
    p->obj_no = r.obj_no;
    p->solve_result = r.solve_result;
    double x[1] = {1};
    double v[2] = {std::nan(""), 0};
    if (r.nan_suffix) {
      suf_decl d{"u", nullptr, SUF_VAR | SUF_REAL, 0};
      suf_declare(&d, 1);
      suf_put_reals("u", SUF_VAR, v);
    }
    ASSERT_EQ(write_sol(p, r.msg, x, nullptr, nullptr, nullptr), 0) << r.what;
    std::string got = read_file(t.path(".sol"));
    // A null expect selects the prefix comparison. Its 32 characters stop before the suffix
    // values, so the printed form of NaN is not tested.
    if (r.expect)
      EXPECT_EQ(got, r.expect) << r.what;
    else
      EXPECT_EQ(got.substr(0, 32), "m\n\n1\nobjno 0 -1\nsuffix 4 1 2 0 0") << r.what;
  }
}

TEST(WriteSolText, ShortPrimalIsExtendedAndFixupCompletesIt) {
  out_problem t(3, 2);
  KEL* p = t.p;
  p->vorn_flag = 1;
  // The original counts stay 3 and 2, so the file needs one more value of each sort than the
  // caller passes. Both are filled with 0: duals 3, 0 and then primals 1, 2, 0.
  p->var_count = 2;  // one variable and one constraint eliminated, both last
  p->con_count = 1;
  double x[2] = {1, 2}, y[1] = {3};
  ASSERT_EQ(write_sol(p, "m", x, y, nullptr, nullptr), 0);
  EXPECT_EQ(read_file(t.path(".sol")), "m\n\n3\n0\n1\n2\n0\n");

  // Static, because a lambda used as a plain function pointer cannot capture a local variable.
  static const double* seen_x;
  objrep_fixup_hook = [](KEL*, const double* in, double* primal, double* dual) {
    seen_x = in;
    // The hook writes into the extended arrays of original size; index 2 would lie outside the
    // caller's x, and dual index 1 outside y.
    primal[2] = 5;
    if (dual) dual[1] = -0.5;
  };
  int rec = 1;
  // The first write left objrep unset. Now that it points to something, the fixup hook runs and
  // its values replace the zeros.
  p->objrep = &rec;
  ASSERT_EQ(write_sol(p, "m", x, y, nullptr, nullptr), 0);
  // The hook is global, so it is reset before another test writes a file.
  objrep_fixup_hook = nullptr;
  EXPECT_EQ(seen_x, x);  // evaluated at the values as passed in
  EXPECT_EQ(read_file(t.path(".sol")), "m\n\n3\n-0.5\n1\n2\n5\n");
}

// ---- where the file goes, what the console shows ----

TEST(WriteSolDecision, FileAndConsoleByFlags) {
  struct row {
    const char* what;
    int vorn, wantsol;
    bool output_file, arg_name, null_oi;
    const char* file;     // file expected, or null for none
    const char* console;  // what standard output shows
  };
  const row rows[] = {
      {"-VORN", 1, 0, false, false, false, ".sol", ""},
      {"interactive, wantsol 0", 0, 0, false, false, false, nullptr, "done\n"},
      {"interactive, wantsol 1", 0, 1, false, false, false, ".sol", "done\n"},
      {"interactive, wantsol 8: quiet", 0, 9, false, false, false, ".sol", ""},
      {"-o overrides wantsol 0", 0, 0, true, false, false, ".out", "done\n"},
      {"explicit name", 0, 0, true, true, false, ".pool", "done\n"},
      {"no option record: always written", 0, 0, false, false, true, ".sol", "done\n"},
      {"-o with -VORN", 1, 0, true, false, false, ".out", ""},
  };
  for (const row& r : rows) {
    out_problem t(1, 0);
    option_info oi{};
    oi.wantsol = r.wantsol;
    t.p->vorn_flag = r.vorn;
    std::string out = t.path(".out"), pool = t.path(".pool");
    if (r.output_file) t.p->output_file = out.c_str();
    double x[1] = {1};
    std::string console = captured([&] {
      EXPECT_EQ(write_sol(t.p, "done", x, nullptr, r.null_oi ? nullptr : &oi,
                          r.arg_name ? pool.c_str() : nullptr),
                0);
    });
    EXPECT_EQ(console, r.console) << r.what;
    for (const char* ext : {".sol", ".out", ".pool"})
      EXPECT_EQ(fs::exists(t.path(ext)), r.file && !std::strcmp(r.file, ext)) << r.what << ext;
  }
}

TEST(WriteSolDecision, BannerPrefixBackspaces) {
  struct row {
    const char* what;
    int options5;         // -1: header carries fewer than 5 options
    const char* version;  // $version, or null
    bool in_file;         // backspaces lead the message in the file
  };
  const row rows[] = {
      {"recent date in the header", 20030000, nullptr, true},
      {"old date in the header", 20020400, nullptr, false},
      {"recent date in $version", -1, "xx Version 20210101 yy", true},
      {"old date in $version", -1, "Vx Version 19990101", false},
      {"no date anywhere", -1, nullptr, false},
  };
  for (const row& r : rows) {
    out_problem t(1, 0);
    option_info oi{};
    oi.banner_name = "XPRESS 9.2";
    t.p->vorn_flag = 1;
    t.p->pending_prefix_len = 12;  // "XPRESS 9.2: "
    if (r.options5 >= 0) {
      t.p->vorn_options[0] = 5;
      t.p->vorn_options[5] = r.options5;
    }
    if (r.version)
      setenv("version", r.version, 1);
    else
      unsetenv("version");
    double x[1] = {1};
    std::string console = captured(
        [&] { EXPECT_EQ(write_sol(t.p, "XPRESS 9.2: done", x, nullptr, &oi, nullptr), 0); });
    unsetenv("version");
    std::string file = read_file(t.path(".sol"));
    const std::string bs12(12, '\b');
    if (r.in_file) {
      EXPECT_EQ(file.substr(0, 12 + 17), bs12 + "XPRESS 9.2: done\n") << r.what;
      EXPECT_EQ(console, "") << r.what;
    } else {
      EXPECT_EQ(file.substr(0, 17), "XPRESS 9.2: done\n") << r.what;
      EXPECT_EQ(console, bs12) << r.what;
    }
  }
}

// The date is recent enough for backspaces in the file, but the message begins with 9.3 and the
// banner name with 9.2, so they go to the console instead.
TEST(WriteSolDecision, PrefixCheckNeedsTheBannerAtTheMessageStart) {
  out_problem t(1, 0);
  option_info oi{};
  oi.banner_name = "XPRESS 9.2";
  t.p->vorn_flag = 1;
  t.p->pending_prefix_len = 12;
  t.p->vorn_options[0] = 5;
  t.p->vorn_options[5] = 20220101;
  double x[1] = {1};
  std::string console =
      captured([&] { EXPECT_EQ(write_sol(t.p, "XPRESS 9.3: x", x, nullptr, &oi, nullptr), 0); });
  EXPECT_EQ(read_file(t.path(".sol")).substr(0, 14), "XPRESS 9.3: x\n");
  EXPECT_EQ(console, std::string(12, '\b'));
  t.p->pending_prefix_len = 100;  // beyond a terminal line: a newline instead
  console = captured([&] { EXPECT_EQ(write_sol(t.p, "x", x, nullptr, &oi, nullptr), 0); });
  EXPECT_EQ(console, "\n");
}

TEST(WriteSolConsole, ValueTables) {
  out_problem t(2, 3);
  t.write_file(".col", "x\nlong_variable_name\n");
  t.write_file(".row", "c\n");
  option_info oi{};
  oi.wantsol = 6;
  double x[2] = {2, 0.5}, y[3] = {-3, 0, 1e5};
  std::string console = captured([&] { EXPECT_EQ(write_sol(t.p, "done", x, y, &oi, nullptr), 0); });
  EXPECT_EQ(console,
            "done\n"
            "\nvariable            value\n"
            "x                   2\n"
            "long_variable_name  0.5\n"
            "\nconstraint  dual value\n"
            "c           -3\n"
            "_scon[2]    0\n"
            "_scon[3]    1e+05\n");
  EXPECT_FALSE(fs::exists(t.path(".sol")));
}

// ---- failures ----

// Status 7 when write_sol returns 1; the scratch folder goes first.
static void exit_with(int (*fn)(out_problem&)) {
  int rc;
  {
    out_problem t(1, 0);
    rc = fn(t);
  }
  // 7 sets a returned failure apart from status 1, with which the library routines end the process
  // themselves.
  std::exit(rc == 1 ? 7 : 0);
}

void write_sol_cannot_open() {
  exit_with([](out_problem& t) {
    std::string bad = t.path("/no/such/dir.sol");
    double x[1] = {1};
    return write_sol(t.p, "m", x, nullptr, nullptr, bad.c_str());  // interactive, no option record
  });
}

void write_sol_full_disk() {
  exit_with([](out_problem& t) {
    t.p->vorn_flag = 1;
    double x[1] = {1};
    return write_sol(t.p, "m", x, nullptr, nullptr, "/dev/full");
  });
}

void write_sol_no_record() { write_sol(nullptr, "m", nullptr, nullptr, nullptr, nullptr); }
void write_sol_unread_record() {
  KEL* p = KEL_alloc();  // no problem file named yet
  write_sol(p, "m", nullptr, nullptr, nullptr, nullptr);
}

TEST(WriteSolFailure, ReportedOnTheConsole) {
  child_result r = run_child(write_sol_cannot_open);
  EXPECT_EQ(r.status, 7);
  EXPECT_NE(r.output.find("can't open /"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("\nm\n"), std::string::npos) << "no interactive output";
  // A write that fails after the open is a failure too.
  r = run_child(write_sol_full_disk);
  EXPECT_EQ(r.status, 7);
  EXPECT_NE(r.output.find("error writing /dev/full\n"), std::string::npos) << r.output;
  const std::pair<const char*, void (*)()> early[] = {{"no record", write_sol_no_record},
                                                      {"unread record", write_sol_unread_record}};
  for (auto [name, body] : early) {
    r = run_child(body);
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_NE(r.output.find("\n*** write_sol called before KEL_alloc, jacdim, or jacpdim\n"),
              std::string::npos)
        << r.output;
  }
}

}  // namespace
