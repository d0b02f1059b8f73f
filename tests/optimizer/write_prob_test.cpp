// XPRSwriteprob files read back: by glpsol (when installed) and by
// CoinUtils' readers into this library, giving the same optimum.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "CoinLpIO.hpp"
#include "CoinMpsIO.hpp"
#include "support/problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

// Writes problems with XPRSwriteprob as MPS and LP files and checks that independent readers find
// the same problem in them. The main path solves the original, reads each file back through
// CoinUtils into a fresh session to solve it again, and then hands both files to glpsol if that is
// installed. Other tests compare column data, sets and section text directly, or check the error
// text of refused writes. Files go to temporary folders that are removed afterwards. Throughout, a
// maximum written as MPS comes back as the minimum of the negated objective, so expected values
// carry the sense as a factor.
const double inf = std::numeric_limits<double>::infinity();

bool have_glpsol() { return std::system("glpsol --version > /dev/null 2>&1") == 0; }

// Runs glpsol on the file and returns the objective it reports (NaN on failure).
double glpsol_optimum(const std::string& file, bool lp) {
  std::string out = file + ".out";
  std::string cmd = "glpsol " + std::string(lp ? "--lp " : "--freemps ") + file + " -o " + out +
                    " > /dev/null 2>&1";
  // A non-zero exit gives NaN, which fails every EXPECT_NEAR it reaches, so a failed run cannot
  // pass for a match.
  if (std::system(cmd.c_str()) != 0) return std::nan("");
  std::ifstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    auto at = line.find("Objective:");
    if (at == std::string::npos) continue;
    // The value is the number after the first '=' that follows the label. strtod skips the blanks
    // before it and stops at the text behind it.
    auto eq = line.find('=', at);
    return std::strtod(line.c_str() + eq + 1, nullptr);
  }
  return std::nan("");
}

// Solves p and returns its objective from the attribute that belongs to the kind of solve. The
// status checks are EXPECTs, so a solve that does not end optimal is recorded as a failure while
// the value is still returned for the caller's comparison.
double our_optimum(XPRSprob p, bool mip) {
  if (mip) {
    EXPECT_EQ(XPRSmipoptimize(p, "g"), 0);
    EXPECT_EQ(iattr(p, 1011), 6);
    return dattr(p, 2003);
  }
  EXPECT_EQ(XPRSlpoptimize(p, ""), 0);
  EXPECT_EQ(iattr(p, 1010), 1);
  return dattr(p, 2001);
}

// Reads an LP file with CoinUtils' reader and loads it into a fresh problem.
int load_lp_file(XPRSprob p, const std::string& file) {
  CoinLpIO lp;
  lp.messageHandler()->setLogLevel(0);
  lp.readLp(file.c_str());
  CoinMpsIO image;  // a plain MPS image of what was read
  image.messageHandler()->setLogLevel(0);
  // Both name arrays are null because the callers compare only the optimum. The indicator and set
  // test below builds its own image with names, since it checks them.
  image.setMpsData(*lp.getMatrixByCol(), lp.getInfinity(), lp.getColLower(), lp.getColUpper(),
                   lp.getObjCoefficients(), lp.integerColumns(), lp.getRowLower(), lp.getRowUpper(),
                   static_cast<const char* const*>(nullptr),
                   static_cast<const char* const*>(nullptr));
  std::string mps = file + ".mps";
  // A failed write returns -1, so the caller's ASSERT_EQ with 0 stops there instead of loading a
  // missing or partial file.
  if (image.writeMps(mps.c_str(), 0, 1) != 0) return -1;
  return testlp::load_mps(p, mps);
}

// One problem with its direction: sense is 1 to minimize and -1 to maximize, and it doubles as the
// sign factor on expected values. The text in what becomes part of the test's name.
struct written_case {
  const char* what;
  testlp::dense d;
  int sense;
};

// Gives each case its own folder, so fixed names such as p.mps cannot collide. TearDown also runs
// after a fatal assertion or a skip, so the folder goes in those cases too.
class WriteProb : public ::testing::TestWithParam<written_case> {
 protected:
  std::string dir;
  void SetUp() override {
    char tmpl[] = "/tmp/xprs_writeXXXXXX";
    dir = mkdtemp(tmpl);
  }
  void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
};

TEST_P(WriteProb, FilesGiveTheSameOptimum) {
  const written_case& c = GetParam();
  // An empty coltype, or one with only 'C', selects the LP solve; an 'I' or 'B' anywhere selects
  // the MIP solve and its attributes.
  bool mip = c.d.coltype.find_first_of("IB") != std::string::npos;
  std::string mps = dir + "/p.mps", lp = dir + "/p.lp";
  double ours;
  {
    session s;
    ASSERT_EQ(testlp::load(s.p, c.d), 0);
    // The sense has to be set before the files are written, because it decides what goes into
    // them.
    ASSERT_EQ(XPRSchgobjsense(s.p, c.sense), 0);
    ASSERT_EQ(XPRSwriteprob(s.p, mps.c_str(), ""), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSwriteprob(s.p, lp.c_str(), "l"), 0) << testlp::last_error(s.p);
    ours = our_optimum(s.p, mip);
  }
  {
    session
        s;  // the MPS file through CoinUtils' reader; a maximum reads as a minimum of the negation
    ASSERT_EQ(testlp::load_mps(s.p, mps), 0);
    // For all_kinds the maximum is 14 (x = 4, y = 0, z = 2), so the problem read back has to give
    // 14 * -1 = -14. For a minimisation the factor is 1.
    EXPECT_NEAR(our_optimum(s.p, mip), ours * c.sense, 1e-7);
  }
  {
    session s;  // CoinUtils' LP reader turns a maximisation into a minimisation too
    ASSERT_EQ(load_lp_file(s.p, lp), 0);
    EXPECT_NEAR(our_optimum(s.p, mip), ours * c.sense, 1e-7);
  }
  // The skip comes after the CoinUtils comparisons, so those count on machines without glpsol;
  // only the two checks below are left out.
  if (!have_glpsol()) GTEST_SKIP() << "glpsol not installed";
  // The LP file states its direction, so glpsol reports the original value, 14 for all_kinds. The
  // MPS file holds the negated objective and needs the factor.
  EXPECT_NEAR(glpsol_optimum(lp, true), ours, 1e-6);
  EXPECT_NEAR(glpsol_optimum(mps, false), ours * c.sense, 1e-6);
}

// The optima are 14 for all_kinds, -4 for min_lp (only z = 4 is non-zero) and -13 for min_mip at
// (2, 0, 1). In binary_fixed the second column is fixed at 0.5, so the row x + y >= 1 forces the
// binary to 1 and the optimum is 1.5.
INSTANTIATE_TEST_SUITE_P(
    Problems, WriteProb,
    ::testing::Values(
        // every row type, a range, a free column, an upper-bounded free one, an integer without upper bound
        written_case{"all_kinds",
                     {{3, 2, 1},
                      {{1, 1, 0}, {1, 0, -1}, {1, 1, 1}, {1, 0, 1}, {0, 1, 1}},
                      "LRNGE",
                      {4, 3, 0, -2, 2},
                      {0, 2, 0, 0, 0},
                      {0, 0, -inf},
                      {inf, inf, 5},
                      "CIC"},
                     -1},
        written_case{"min_lp",
                     {{1, 2.5, -1},
                      {{1, 1, 1}, {1, -1, 0}},
                      "LG",
                      {10, -3},
                      {},
                      {0, 0, 0},
                      {inf, inf, 4},
                      ""},
                     1},
        written_case{
            "min_mip",
            {{-5, -4, -3}, {{2, 3, 1}, {4, 1, 2}, {3, 4, 2}}, "LLL", {5, 11, 8}, {}, {}, {}, "III"},
            1},
        written_case{
            "binary_fixed", {{1, 1}, {{1, 1}}, "G", {1}, {}, {0, 0.5}, {1, 0.5}, "BC"}, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(WriteProb, SampleMipThroughGlpsol) {
  std::string path = testlp::sample("p0033");
  if (path.empty() || !have_glpsol()) GTEST_SKIP();
  char tmpl[] = "/tmp/xprs_writeXXXXXX";
  std::string dir = mkdtemp(tmpl);
  session s;
  ASSERT_EQ(testlp::load_mps(s.p, path), 0);
  ASSERT_EQ(XPRSwriteprob(s.p, (dir + "/p.mps").c_str(), ""), 0);
  ASSERT_EQ(XPRSwriteprob(s.p, (dir + "/p.lp").c_str(), "l"), 0);
  // 3089 is the known optimal value of p0033. It is a minimisation, so both files must give it
  // with the same sign.
  EXPECT_NEAR(glpsol_optimum(dir + "/p.mps", false), 3089, 1e-6);
  EXPECT_NEAR(glpsol_optimum(dir + "/p.lp", true), 3089, 1e-6);
  std::system(("rm -rf " + dir).c_str());
}

// Returns the whole file as one string, so a search can span several lines. A file that cannot be
// opened gives an empty string, and the searches on it then fail.
std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Columns without any entry, sets and indicator marks are part of the
// problem: both files keep the column (bounds, integrality, place), the
// sets (read back by CoinUtils) and the indicator marks (as text: CoinUtils
// reads no indicator section).
TEST(WriteProb, EmptyColumnsSetsAndIndicators) {
  char tmpl[] = "/tmp/xprs_writeXXXXXX";
  std::string dir = mkdtemp(tmpl), mps = dir + "/p.mps", lp = dir + "/p.lp";
  const std::vector<int> members{0, 1, 2};
  const std::vector<double> refs{1, 2, 3.5};
  {
    session s;
    // x in a row, y in nothing (integer in [1, 5]), z in the objective only.
    double obj[] = {1, 0, 2}, lb[] = {0, 1, 0}, ub[] = {10, 5, 3}, rhs[] = {4};
    // Column j owns the entries from start[j] up to start[j + 1]: {0, 1, 1, 1} gives x one entry
    // and y and z none. In the same way {0, 3} gives the single set all three members.
    XPRSint64 start[] = {0, 1, 1, 1}, setstart[] = {0, 3};
    int rowind[] = {0}, entind[] = {1};
    double val[] = {1};
    char coltype[] = {'I'}, settype[] = {'2'};
    ASSERT_EQ(XPRSloadmip64(s.p, "t", 3, 1, "G", rhs, nullptr, obj, start, nullptr, rowind, val, lb,
                            ub, 1, 1, coltype, entind, nullptr, settype, setstart, members.data(),
                            refs.data()),
              0);
    ASSERT_EQ(XPRSwriteprob(s.p, mps.c_str(), ""), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSwriteprob(s.p, lp.c_str(), "l"), 0) << testlp::last_error(s.p);
    // The mark makes R1 binding only when C2 is 0, as the text expected below shows. It is added
    // after the first pair of files is written, so those stay readable by CoinUtils, and the
    // marked versions go to separate names ending in "i".
    int rows[] = {0}, cols[] = {1}, comps[] = {-1};
    ASSERT_EQ(XPRSsetindicators(s.p, 1, rows, cols, comps), 0);
    ASSERT_EQ(XPRSwriteprob(s.p, (mps + "i").c_str(), ""), 0);
    ASSERT_EQ(XPRSwriteprob(s.p, (lp + "i").c_str(), "l"), 0);
  }
  auto expect_problem = [&](CoinMpsIO& io, int nsets, CoinSet** sets) {
    ASSERT_EQ(io.getNumCols(), 3);
    // Written names count from 1, so index 1 is C2. Finding y there shows that the empty column
    // kept its place and was not dropped or moved to the end.
    EXPECT_STREQ(io.columnName(1), "C2");
    EXPECT_EQ(io.getColLower()[1], 1);
    EXPECT_EQ(io.getColUpper()[1], 5);
    EXPECT_TRUE(io.isInteger(1));
    EXPECT_FALSE(io.isInteger(0));
    ASSERT_EQ(nsets, 1);
    EXPECT_EQ(sets[0]->setType(), 2);
    ASSERT_EQ(sets[0]->numberEntries(), 3);
    EXPECT_EQ(std::vector<int>(sets[0]->which(), sets[0]->which() + 3), members);
    EXPECT_EQ(std::vector<double>(sets[0]->weights(), sets[0]->weights() + 3), refs);
  };
  {
    CoinMpsIO io;
    io.messageHandler()->setLogLevel(0);
    int nsets = 0;
    CoinSet** sets = nullptr;
    ASSERT_EQ(io.readMps(mps.c_str(), "", nsets, sets), 0);
    expect_problem(io, nsets, sets);
    // readMps allocates the sets and their array for the caller, so both are deleted here, the
    // elements before the array.
    for (int k = 0; k < nsets; ++k) delete sets[k];
    delete[] sets;
  }
  {
    CoinLpIO in;
    in.messageHandler()->setLogLevel(0);
    in.readLp(lp.c_str());
    CoinMpsIO io;  // the same checks through an image
    io.messageHandler()->setLogLevel(0);
    // The reader's names are passed on because expect_problem looks for "C2". The sets do not go
    // through the image; they are taken from the LP reader itself, which must still be alive at
    // that point.
    io.setMpsData(*in.getMatrixByCol(), in.getInfinity(), in.getColLower(), in.getColUpper(),
                  in.getObjCoefficients(), in.integerColumns(), in.getRowLower(), in.getRowUpper(),
                  in.getColNames(), in.getRowNames());
    expect_problem(io, in.numberSets(), in.setInformation());
  }
  EXPECT_NE(file_text(mps + "i").find("\nINDICATORS\n IF R1 C2 0\nENDATA"), std::string::npos);
  EXPECT_NE(file_text(lp + "i").find(" R1: C2 = 0 -> 1 C1 >= 4"), std::string::npos);
  std::system(("rm -rf " + dir).c_str());
}

// Two ways to fail: a session with nothing loaded, and a loaded problem whose target folder does
// not exist. The second error has to name the path.
TEST(WriteProb, Refusals) {
  session s;
  EXPECT_NE(XPRSwriteprob(s.p, "/tmp/never.mps", ""), 0);
  EXPECT_NE(testlp::last_error(s.p).find("no problem"), std::string::npos);
  ASSERT_EQ(testlp::load(s.p, {{1}, {{1}}, "G", {1}, {}, {}, {}, ""}), 0);
  EXPECT_NE(XPRSwriteprob(s.p, "/nonexistent/dir/p.lp", "l"), 0);
  EXPECT_NE(testlp::last_error(s.p).find("/nonexistent/dir/p.lp"), std::string::npos);
}

}  // namespace
