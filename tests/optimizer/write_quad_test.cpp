// Quadratic problems written by XPRSwriteprob: the sections as the formats
// define them, and files that read back to the same optimum. CoinUtils reads
// an MPS file's linear part and QUADOBJ; QCMATRIX sections and LP files are
// read by the small readers here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "CoinMpsIO.hpp"
#include "support/quad_problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

const double inf = std::numeric_limits<double>::infinity();

std::string read_file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> tokens(const std::string& text) {
  std::vector<std::string> t;
  std::istringstream in(text);
  std::string line, w;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '\\') continue;  // a comment
    std::istringstream words(line);
    while (words >> w) t.push_back(w);
  }
  return t;
}

int column(const std::string& name) { return std::stoi(name.substr(1)) - 1; }

double bound(double v) { return std::fabs(v) >= 1e30 ? (v > 0 ? inf : -inf) : v; }

// An LP file as this library writes it: every term with its coefficient,
// quadratic terms in brackets ("/ 2" after the objective's).
testqp::problem read_lp(const std::string& file, int n, int& sense) {
  std::vector<std::string> t = tokens(read_file(file));
  testqp::problem q;
  q.d.obj.assign(n, 0);
  q.d.lb.assign(n, 0);
  q.d.ub.assign(n, inf);
  q.d.coltype.assign(n, 'C');
  std::size_t k = 0;
  auto is_relation = [](const std::string& s) { return s == "<=" || s == ">=" || s == "="; };
  // Reads terms up to a relation or a section; returns the linear part.
  auto expression = [&](bool objective, std::vector<testqp::term>& quad) {
    std::vector<double> lin(n, 0);
    double sign = 1;
    while (k < t.size() && !is_relation(t[k]) && t[k] != "Subject") {
      const std::string w = t[k++];
      if (w == "+") continue;
      if (w == "-") {
        sign = -1;
        continue;
      }
      if (w == "[") continue;
      if (w == "]") {
        if (k < t.size() && t[k] == "/") {
          EXPECT_TRUE(objective);
          EXPECT_EQ(t[k + 1], "2");
          k += 2;
        } else {
          EXPECT_FALSE(objective) << "the objective's form is halved";
        }
        continue;
      }
      double c = sign * std::stod(w);
      sign = 1;
      int a = column(t[k++]);
      if (k < t.size() && t[k] == "^") {
        EXPECT_EQ(t[k + 1], "2");
        k += 2;
        quad.push_back({a, a, c});  // c x^2: an objective term 2c / 2, a row term c
      } else if (k < t.size() && t[k] == "*") {
        int b = column(t[k + 1]);
        k += 2;
        quad.push_back({a, b, c / 2});  // c x y: H or Q holds c / 2 on each side
      } else {
        lin[a] += c;
      }
    }
    return lin;
  };
  EXPECT_TRUE(t[k] == "Minimize" || t[k] == "Maximize");
  sense = t[k++] == "Maximize" ? -1 : 1;
  EXPECT_EQ(t[k++], "obj:");
  q.d.obj = expression(true, q.qobj);
  EXPECT_EQ(t[k++], "Subject");
  EXPECT_EQ(t[k++], "To");
  while (t[k] != "Bounds") {
    k++;  // the row's name
    testqp::qrow row{static_cast<int>(q.d.rows.size()), {}};
    q.d.rows.push_back(expression(false, row.terms));
    if (!row.terms.empty()) q.qrows.push_back(row);
    const std::string rel = t[k++];
    q.d.rowtype += rel == "<=" ? 'L' : rel == ">=" ? 'G' : 'E';
    q.d.rhs.push_back(std::stod(t[k++]));
  }
  for (k++; t[k] != "Generals" && t[k] != "End";) {
    if (t[k][0] == 'C' && t[k + 1] == "free") {
      q.d.lb[column(t[k])] = -inf;
      k += 2;
    } else if (t[k][0] == 'C') {
      int j = column(t[k]);
      double v = std::stod(t[k + 2]);
      q.d.lb[j] = v;
      if (t[k + 1] == "=") q.d.ub[j] = v;
      k += 3;
    } else {
      int j = column(t[k + 2]);
      q.d.lb[j] = t[k] == "-inf" ? -inf : std::stod(t[k]);
      q.d.ub[j] = std::stod(t[k + 4]);
      k += 5;
    }
  }
  if (t[k] == "Generals")
    for (k++; t[k] != "End"; k++) q.d.coltype[column(t[k])] = 'I';
  return q;
}

// An MPS file: the linear part and QUADOBJ through CoinUtils (which stops at
// the first QCMATRIX), then each QCMATRIX section, checked to be the whole
// symmetric matrix.
testqp::problem read_mps(const std::string& file, const std::string& dir) {
  std::string text = read_file(file);
  std::size_t qc = text.find("\nQCMATRIX");
  std::string rest = qc == std::string::npos ? "" : text.substr(qc + 1);
  std::string linear = dir + "/linear.mps";
  std::ofstream(linear) << (qc == std::string::npos ? text : text.substr(0, qc + 1) + "ENDATA\n");
  CoinMpsIO mps;
  mps.messageHandler()->setLogLevel(0);
  EXPECT_EQ(mps.readMps(linear.c_str(), ""), 0);
  int n = mps.getNumCols(), m = mps.getNumRows();
  testqp::problem q;
  q.d.obj.assign(mps.getObjCoefficients(), mps.getObjCoefficients() + n);
  const CoinPackedMatrix* rows = mps.getMatrixByRow();
  for (int i = 0; i < m; ++i) {
    std::vector<double> row(n, 0);
    CoinShallowPackedVector r = rows->getVector(i);
    for (int e = 0; e < r.getNumElements(); ++e) row[r.getIndices()[e]] = r.getElements()[e];
    q.d.rows.push_back(row);
    q.d.rowtype += mps.getRowSense()[i];
    q.d.rhs.push_back(mps.getRightHandSide()[i]);
    q.d.range.push_back(mps.getRowRange()[i]);
  }
  for (int j = 0; j < n; ++j) {
    q.d.lb.push_back(bound(mps.getColLower()[j]));
    q.d.ub.push_back(bound(mps.getColUpper()[j]));
    q.d.coltype += mps.isInteger(j) ? 'I' : 'C';
  }
  CoinBigIndex* start = nullptr;
  int* index = nullptr;
  double* value = nullptr;
  if (text.find("\nQUADOBJ\n") != std::string::npos &&
      mps.readQuadraticMps(nullptr, start, index, value, 0) == 0) {
    for (int j = 0; j < n; ++j)
      for (CoinBigIndex e = start[j]; e < start[j + 1]; ++e)
        q.qobj.push_back({j, index[e], value[e]});
    delete[] start;
    delete[] index;
    delete[] value;
  }
  std::istringstream sections(rest);
  std::string line;
  std::vector<std::vector<double>> full;
  auto finish = [&] {
    if (q.qrows.empty()) return;
    for (int i = 0; i < n; ++i)
      for (int j = i; j < n; ++j) {
        EXPECT_EQ(full[i][j], full[j][i])
            << "QCMATRIX of R" << q.qrows.back().row + 1 << " at " << i << ", " << j;
        if (full[i][j] != 0) q.qrows.back().terms.push_back({i, j, full[i][j]});
      }
  };
  while (std::getline(sections, line)) {
    std::istringstream w(line);
    std::string a, b, v;
    w >> a >> b;
    if (a == "ENDATA") break;
    if (a == "QCMATRIX") {
      finish();
      q.qrows.push_back({column(b), {}});  // R<k>: the same numbering
      full.assign(n, std::vector<double>(n, 0));
      continue;
    }
    w >> v;
    full[column(a)][column(b)] += std::stod(v);
  }
  finish();
  return q;
}

// min or max of the problem's objective, with the status that says optimal.
double optimum(const testqp::problem& q, int sense) {
  session s;
  EXPECT_EQ(testqp::load(s.p, q), 0) << testlp::last_error(s.p);
  EXPECT_EQ(XPRSchgobjsense(s.p, sense), 0);
  bool mip = q.d.coltype.find('I') != std::string::npos;
  if (mip) {
    EXPECT_EQ(XPRSmipoptimize(s.p, ""), 0);
    EXPECT_EQ(iattr(s.p, 1011), 6);
    return dattr(s.p, 2003);
  }
  EXPECT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1010), 1);
  return dattr(s.p, 2001);
}

struct temp_folder {
  std::string path;
  temp_folder() {
    char tmpl[] = "/tmp/xprs_writeqXXXXXX";
    path = mkdtemp(tmpl);
  }
  ~temp_folder() { std::system(("rm -rf " + path).c_str()); }
};

// The formats' own conventions: in an LP file x'Hx / 2 and x'Qx written out
// (off-diagonal pairs once, doubled); in MPS one triangle of H under
// QUADOBJ and the whole of each Q under QCMATRIX.
TEST(WriteQuadratic, SectionsAsTheFormatsDefineThem) {
  // min x - y + x^2 + xy + 2y^2 s.t. x + y + x^2 + 3xy <= 4, y <= 3
  testqp::problem q{{{1, -1}, {{1, 1}}, "L", {4}, {}, {0, 0}, {inf, 3}, ""},
                    {{0, 0, 2}, {1, 0, 1}, {1, 1, 4}},
                    {{0, {{0, 0, 1}, {0, 1, 1.5}}}}};
  temp_folder dir;
  session s;
  ASSERT_EQ(testqp::load(s.p, q), 0) << testlp::last_error(s.p);
  ASSERT_EQ(XPRSwriteprob(s.p, (dir.path + "/p.lp").c_str(), "l"), 0) << testlp::last_error(s.p);
  ASSERT_EQ(XPRSwriteprob(s.p, (dir.path + "/p.mps").c_str(), ""), 0) << testlp::last_error(s.p);
  EXPECT_EQ(read_file(dir.path + "/p.lp"),
            "\\ Problem name: qcqp\n"
            "Minimize\n"
            " obj: 1 C1 - 1 C2 + [ 2 C1 ^ 2 + 2 C1 * C2 + 4 C2 ^ 2 ] / 2\n"
            "Subject To\n"
            " R1: 1 C1 + 1 C2 + [ 1 C1 ^ 2 + 3 C1 * C2 ] <= 4\n"
            "Bounds\n"
            " 0 <= C2 <= 3\n"
            "End\n");
  std::string mps = read_file(dir.path + "/p.mps");
  EXPECT_NE(mps.find("QUADOBJ\n"
                     "    C1 C1 2\n"
                     "    C1 C2 1\n"
                     "    C2 C2 4\n"
                     "QCMATRIX   R1\n"
                     "    C1 C1 1\n"
                     "    C1 C2 1.5\n"
                     "    C2 C1 1.5\n"
                     "ENDATA\n"),
            std::string::npos)
      << mps;
}

struct round_trip {
  const char* what;
  testqp::problem q;
  int sense;
};

void PrintTo(const round_trip& c, std::ostream* os) { *os << c.what; }

class WriteQuadraticFiles : public ::testing::TestWithParam<round_trip> {};

TEST_P(WriteQuadraticFiles, ReadBackToTheSameOptimum) {
  const round_trip& c = GetParam();
  temp_folder dir;
  std::string lp = dir.path + "/p.lp", mps = dir.path + "/p.mps";
  {
    session s;
    ASSERT_EQ(testqp::load(s.p, c.q), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSchgobjsense(s.p, c.sense), 0);
    ASSERT_EQ(XPRSwriteprob(s.p, lp.c_str(), "l"), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSwriteprob(s.p, mps.c_str(), ""), 0) << testlp::last_error(s.p);
  }
  const double ours = optimum(c.q, c.sense);
  int sense = 0;
  testqp::problem from_lp = read_lp(lp, static_cast<int>(c.q.d.obj.size()), sense);
  EXPECT_EQ(sense, c.sense);
  EXPECT_NEAR(optimum(from_lp, sense), ours, 1e-8 * (1 + std::fabs(ours)));
  // The MPS file minimizes the negation of a maximisation.
  EXPECT_NEAR(optimum(read_mps(mps, dir.path), 1), ours * c.sense, 1e-8 * (1 + std::fabs(ours)));
}

INSTANTIATE_TEST_SUITE_P(
    Problems, WriteQuadraticFiles,
    ::testing::Values(
        // max 2x + 4y + z - x^2 - y^2 + xy/2, 1 <= x + y + z <= 3, x - z <= 2, z <= 5
        round_trip{"concave_maximum_with_a_range",
                   {{{2, 4, 1},
                     {{1, 1, 1}, {1, 0, -1}},
                     "RL",
                     {3, 2},
                     {2, 0},
                     {0, 0, 0},
                     {inf, inf, 5},
                     ""},
                    {{0, 0, -2}, {1, 1, -2}, {0, 1, 0.5}},
                    {}},
                   -1},
        // min -x - 2y - z, x^2 + xy + 2y^2 <= 4, -z^2 - x >= -3, x free
        round_trip{
            "quadratic_rows_both_senses",
            {{{-1, -2, -1}, {{0, 0, 0}, {-1, 0, 0}}, "LG", {4, -3}, {}, {-inf, 0, 0}, {}, ""},
             {},
             {{0, {{0, 0, 1}, {0, 1, 0.5}, {1, 1, 2}}}, {1, {{2, 2, -1}}}}},
            1},
        // the same with y integer and x bounded above only, plus (x - 1)^2 in the objective
        round_trip{"integer_column_and_quadratic_objective",
                   {{{-3, -2, -1},
                     {{0, 0, 0}, {-1, 0, 0}},
                     "LG",
                     {4, -3},
                     {},
                     {-inf, 0, 0},
                     {1.5, 2, inf},
                     "CIC"},
                    {{0, 0, 2}},
                    {{0, {{0, 0, 1}, {0, 1, 0.5}, {1, 1, 2}}}, {1, {{2, 2, -1}}}}},
                   1}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
