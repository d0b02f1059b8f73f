// Quadratic objectives over linear rows on which Clp fails in each of its
// ways: its primal simplex loops inside one iteration, aborts on an
// assertion, or its linear feasibility verdict is wrong. Every one must end
// at the optimum, found by the engines after it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "ClpSimplex.hpp"
#include "optimizer/lp_engine.h"
#include "optimizer/problem.h"
#include "optimizer/qp_checks.h"
#include "optimizer/qp_polish.h"
#include "support/quad_problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

const double inf = std::numeric_limits<double>::infinity();

struct fault_case {
  const char* what;
  testqp::problem p;
  double optimum;
};

void PrintTo(const fault_case& c, std::ostream* os) { *os << c.what; }

// The primal simplex loops in its ratio test with the iteration count frozen.
testqp::problem primal_hang() {
  return {{{-3.653, -6.058, 2.946, -9.024, -1.331, -6.442, 9.14, -4.011},
           {{0, 0, 0, 0, 0, 0, 0, 2.37}},
           "L",
           {4.44},
           {},
           {-inf, -inf, -inf, -inf, 0, -5, -inf, 0},
           {20, 10, 10, 20, inf, inf, 10, inf},
           ""},
          {{0, 0, 4.1},    {0, 1, 0.284},  {0, 2, -1.374}, {0, 3, -1.528}, {0, 4, 0.084},
           {0, 5, -2.605}, {0, 6, -0.309}, {0, 7, 1.367},  {1, 1, 2.504},  {1, 2, 0.687},
           {1, 3, -0.28},  {1, 4, -0.437}, {1, 5, -0.609}, {1, 6, -0.599}, {1, 7, -0.154},
           {2, 2, 2.465},  {2, 3, -0.28},  {2, 4, 0.342},  {2, 5, 0.618},  {2, 6, 0.592},
           {2, 7, 0.651},  {3, 3, 2.924},  {3, 4, 0.107},  {3, 5, 1.361},  {3, 6, -0.096},
           {3, 7, -0.372}, {4, 4, 0.691},  {4, 5, -0.023}, {4, 6, 0.268},  {4, 7, 0.519},
           {5, 5, 3.25},   {5, 6, 0.032},  {5, 7, -0.795}, {6, 6, 2.066},  {6, 7, 1.031},
           {7, 7, 2.022}},
          {}};
}

// An assertion in the primal simplex's bound handling ends the process.
testqp::problem primal_abort() {
  return {{{0.427017, 80.0276,  -466.299, 2.06839,  -123.925, 19.3511,  -5.52336,
            -26.3789, 37.3755,  -1.11604, -104.932, -83.9116, 0.106757, 239.411,
            -1.19864, 0.319725, -31.6723, 70.1753,  2.70422,  17.8179},
           {{-0.278654, 0, 0,        0, 0, 0, 0, -57.1205, 0, 7.01276,
             0,         0, 0.059827, 0, 0, 0, 0, 0,        0, 5.28307}},
           "G",
           {12.464136},
           {},
           {-inf, -0.41335762, -inf, 0, -inf, -inf, 0,          -inf, 0, 0,
            -inf, -0.53020093, 0,    0, 0,    -inf, -1.5751944, -inf, 0, -inf},
           {104.21126, 1.6534305, inf,       20.455503,  0.69041825, inf,      inf,
            3.0914892, 1.416437,  34.245988, 0.94871294, 2.1208037,  inf,      0.22116793,
            5.2059137, 214.96592, 3.1503888, inf,        inf,        3.4167924},
           ""},
          {{0, 0, 3.209},    {0, 1, -0.828},   {0, 2, 0.676},    {0, 3, 1.501},    {0, 4, 0.843},
           {0, 5, -1.772},   {0, 6, -0.632},   {0, 7, 0.568},    {0, 8, 1.348},    {0, 9, -0.22},
           {0, 10, 2.661},   {0, 11, 0.293},   {0, 12, -1.212},  {0, 13, -0.532},  {0, 14, -0.758},
           {0, 15, -0.526},  {0, 16, -0.359},  {0, 17, 0.307},   {0, 18, -1.095},  {0, 19, -0.666},
           {1, 1, 5.051},    {1, 2, -0.62},    {1, 3, -1.48},    {1, 4, -1.546},   {1, 5, 0.441},
           {1, 6, 2.015},    {1, 7, 1.19},     {1, 8, -0.054},   {1, 9, -0.404},   {1, 10, -0.094},
           {1, 11, 1.375},   {1, 12, 2.521},   {1, 13, -1.906},  {1, 14, -1.108},  {1, 15, -1.173},
           {1, 16, -1.365},  {1, 17, -0.174},  {1, 18, 0.037},   {1, 19, 0.245},   {2, 2, 2.985},
           {2, 3, 0.434},    {2, 4, -2.226},   {2, 5, -0.558},   {2, 6, 1.106},    {2, 7, -0.1},
           {2, 8, 1.349},    {2, 9, -0.324},   {2, 10, -0.362},  {2, 11, -1.169},  {2, 12, -0.749},
           {2, 13, 1.599},   {2, 14, -0.234},  {2, 15, -0.038},  {2, 16, -1.211},  {2, 17, 1.914},
           {2, 18, -0.838},  {2, 19, 0.883},   {3, 3, 3.217},    {3, 4, 1.014},    {3, 5, -0.219},
           {3, 6, -0.933},   {3, 7, -0.557},   {3, 8, 0.67},     {3, 9, -0.767},   {3, 10, 1.575},
           {3, 11, 0.961},   {3, 12, -0.435},  {3, 13, 0.122},   {3, 14, -0.317},  {3, 15, 0.162},
           {3, 16, 0.16},    {3, 17, -0.474},  {3, 18, -0.301},  {3, 19, -0.16},   {4, 4, 5.064},
           {4, 5, 0.88},     {4, 6, -2.2},     {4, 7, -0.58},    {4, 8, -0.382},   {4, 9, -0.416},
           {4, 10, 1.234},   {4, 11, 0.015},   {4, 12, -1.9},    {4, 13, -0.601},  {4, 14, 2.136},
           {4, 15, 1.307},   {4, 16, 1.584},   {4, 17, -2.549},  {4, 18, -0.31},   {4, 19, -0.885},
           {5, 5, 4.053},    {5, 6, 0.363},    {5, 7, -1.971},   {5, 8, 0.474},    {5, 9, 0.081},
           {5, 10, -3.067},  {5, 11, -0.135},  {5, 12, -0.67},   {5, 13, -1.017},  {5, 14, 2.128},
           {5, 15, 0.784},   {5, 16, -0.05},   {5, 17, -1.693},  {5, 18, -0.167},  {5, 19, 1.766},
           {6, 6, 4.056},    {6, 7, 0.142},    {6, 8, 0.487},    {6, 9, -0.37},    {6, 10, -0.798},
           {6, 11, 1.54},    {6, 12, 0.168},   {6, 13, -0.445},  {6, 14, -1.605},  {6, 15, -0.452},
           {6, 16, -1.692},  {6, 17, 0.548},   {6, 18, -0.393},  {6, 19, -0.99},   {7, 7, 2.713},
           {7, 8, 0.192},    {7, 9, 0.487},    {7, 10, 1.404},   {7, 11, 0.533},   {7, 12, 0.666},
           {7, 13, 0.519},   {7, 14, -1.55},   {7, 15, -1.361},  {7, 16, -0.391},  {7, 17, 0.699},
           {7, 18, -0.351},  {7, 19, 0.315},   {8, 8, 2.513},    {8, 9, -0.465},   {8, 10, 0.124},
           {8, 11, -0.249},  {8, 12, -1.07},   {8, 13, 0.069},   {8, 14, -0.252},  {8, 15, -0.644},
           {8, 16, -0.894},  {8, 17, 0.958},   {8, 18, -1.639},  {8, 19, 1.497},   {9, 9, 2.685},
           {9, 10, -1.075},  {9, 11, -0.224},  {9, 12, -0.51},   {9, 13, -0.697},  {9, 14, 0.502},
           {9, 15, 0.035},   {9, 16, -0.095},  {9, 17, -0.707},  {9, 18, 0.613},   {9, 19, 1.002},
           {10, 10, 4.327},  {10, 11, 0.848},  {10, 12, 0.473},  {10, 13, -0.183}, {10, 14, -1.543},
           {10, 15, -0.096}, {10, 16, 0.347},  {10, 17, 0.766},  {10, 18, -0.275}, {10, 19, -2.179},
           {11, 11, 3.93},   {11, 12, 0.578},  {11, 13, -1.676}, {11, 14, -2.682}, {11, 15, -2.174},
           {11, 16, -0.611}, {11, 17, -1.945}, {11, 18, -0.038}, {11, 19, -1.409}, {12, 12, 3.672},
           {12, 13, -0.593}, {12, 14, -1.304}, {12, 15, -0.255}, {12, 16, 0.078},  {12, 17, 1.172},
           {12, 18, 1.277},  {12, 19, -0.233}, {13, 13, 3.432},  {13, 14, 0.224},  {13, 15, 0.314},
           {13, 16, 0.33},   {13, 17, 1.667},  {13, 18, -0.288}, {13, 19, 0.561},  {14, 14, 4.013},
           {14, 15, 2.76},   {14, 16, 0.852},  {14, 17, -0.731}, {14, 18, 0.248},  {14, 19, 1.23},
           {15, 15, 4.019},  {15, 16, 0.939},  {15, 17, 0.855},  {15, 18, 0.905},  {15, 19, -0.626},
           {16, 16, 1.503},  {16, 17, -0.251}, {16, 18, 0.648},  {16, 19, -0.495}, {17, 17, 4.159},
           {17, 18, -0.145}, {17, 19, 0.275},  {18, 18, 1.581},  {18, 19, -0.733}, {19, 19, 4.092}},
          {}};
}

// The primal simplex's point is infeasible and the dual simplex calls the
// rows alone infeasible, though they are not.
testqp::problem rows_called_infeasible() {
  return {{{33.0996, 2.89832, -0.00566127, 0.148043, 112},
           {{0, -0.113555, 0.00537114, 0.00579626, 0},
            {9.85241, -0.0241158, -0.00221893, 0.0165215, 3.10875},
            {0, 0, 0, 1.73026, 0},
            {0, 0.798166, 0, -0.332708, -31.4789},
            {-0.171224, -0.00351723, 0, 0.000668379, 0.594497},
            {0, -0.22711, 0.01074228, 0.01159252, 0},
            {125.418, 0, 0, -0.0920754, 87.3573},
            {615.701, 0, 0, 1.20572, 0},
            {-3937.46, 43.2465, 2.6463, 0, 0},
            {-0.342448, -0.00703446, 0, 0.001336758, 1.188994},
            {1236.77, -6.36374, -1.06279, 7.75826, 0},
            {0, -9.05469, 0, 0, 0},
            {0, 0.135708, 0, 0, 0},
            {-2.25417, 0.211294, 0, 0, 13.4752},
            {0, -2.42243, -0.0843974, 0, 0},
            {-15.5374, 0.531425, 0.0224299, -0.0736405, 169.612},
            {2462.6, -51.7197, -2.11108, 0, -3660.69}},
           "GGGLLEGLGGGLLLELG",
           {-0.0056755401, 1.2250514, 9.8504074, -5.6281262, 0.068761496, 0.360336995142,
            21.5417332904, 129.57212, -662.57376, 0.051976683, 240.300410862, 12.048579, 0,
            1.3392223, -1.59171840564, 11.2598194449, -29.1092298239},
           {},
           {-inf, 0, 0, -inf, -inf},
           {inf, 25.269791, 801.94037, inf, 0.61160654},
           ""},
          {{0, 0, 3.18},
           {0, 1, -0.232},
           {0, 2, -0.995},
           {0, 3, 0.584},
           {0, 4, 0.492},
           {1, 1, 2.535},
           {1, 2, 0.904},
           {1, 3, 0.224},
           {1, 4, 0.336},
           {2, 2, 1.611},
           {2, 3, 0.431},
           {2, 4, -0.469},
           {3, 3, 2.386},
           {3, 4, -0.505},
           {4, 4, 0.757}},
          {}};
}

class ClpFault : public ::testing::TestWithParam<fault_case> {};

TEST_P(ClpFault, OptimumByTheNextEngine) {
  for (const char* flags : {"", "p", "b"}) {
    SCOPED_TRACE(std::string("flags '") + flags + "'");
    session s;
    ASSERT_EQ(testqp::load(s.p, GetParam().p), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSlpoptimize(s.p, flags), 0);
    ASSERT_EQ(iattr(s.p, 1010), 1);
    double opt = GetParam().optimum;
    EXPECT_NEAR(dattr(s.p, 2001), opt, 1e-6 * std::fabs(opt));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClpFault,
    ::testing::Values(fault_case{"PrimalLoopsInAnIteration", primal_hang(), -77.06027404887674},
                      fault_case{"PrimalAborts", primal_abort(), -94911.57257061884},
                      fault_case{"RowsCalledInfeasible", rows_called_infeasible(),
                                 629.4261858805786}),
    [](const auto& info) { return std::string(info.param.what); });

// A stop asked for while the primal simplex loops inside an iteration: the
// stall guard ends the engine, and the call returns without a verdict (7);
// on a slow machine the guard may end the loop first, and the barrier
// answers or is stopped in turn.
TEST(ClpLoop, InterruptReturns) {
  session s;
  ASSERT_EQ(testqp::load(s.p, primal_hang()), 0);
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XPRSinterrupt(s.p, 1);
  });
  auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(XPRSlpoptimize(s.p, "p"), 0);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  stopper.join();
  int status = iattr(s.p, 1010);
  EXPECT_TRUE(status == 7 || status == 4 || status == 1) << status;
  if (status == 1) {
    EXPECT_NEAR(dattr(s.p, 2001), -77.06027404887674, 1e-6 * 77);
  }
  EXPECT_LT(took, 10.0);
}

// Ipopt's local infeasibility on quadratic rows: certified when the linear
// rows alone have no point, otherwise taken on convexity, with a warning.
TEST(QcpInfeasible, LinearRowsCheckedFirst) {
  struct qcp_case {
    const char* what;
    testqp::problem p;
    int type;  // of the message that says how the verdict was reached
    const char* text;
  };
  // x^2 + y^2 <= 1 with x + y >= 3 (the linear row alone is feasible), and
  // with x + y <= 1, x + y >= 2 as well.
  testqp::problem disk{{{1, 1}, {{0, 0}, {1, 1}}, "LG", {1, 3}, {}, {-inf, -inf}, {}, ""},
                       {},
                       {{0, {{0, 0, 1}, {1, 1, 1}}}}};
  testqp::problem both{
      {{1, 1}, {{0, 0}, {1, 1}, {1, 1}}, "LLG", {1, 1, 2}, {}, {-inf, -inf}, {}, ""},
      {},
      {{0, {{0, 0, 1}, {1, 1, 1}}}}};
  for (const qcp_case& c :
       {qcp_case{"linear rows feasible", disk, 3, "linear rows alone are feasible"},
        qcp_case{"linear rows infeasible", both, 1, "linear rows alone are infeasible"}}) {
    SCOPED_TRACE(c.what);
    session s;
    ASSERT_EQ(testqp::load(s.p, c.p), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSsetintcontrol(s.p, 8035, 1), 0);
    std::vector<std::pair<int, std::string>> lines;
    XPRSaddcbmessage(
        s.p,
        [](XPRSprob, void* data, const char* msg, int len, int type) {
          if (type > 0)
            static_cast<std::vector<std::pair<int, std::string>>*>(data)->push_back(
                {type, std::string(msg, len)});
        },
        &lines, 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
    EXPECT_EQ(iattr(s.p, 1010), 2);
    int type = 0;
    for (const auto& [t, text] : lines)
      if (text.find(c.text) != std::string::npos) type = t;
    EXPECT_EQ(type, c.type);
  }
}

// Unbounded with quadratic rows: only a feasible point and a direction d
// with Qd = 0 on the rows (their linear parts kept) and c'd < 0 prove it.
// y >= x^2 minimizing x is unbounded too, but no direction shows it: that
// is no verdict, never "optimal".
TEST(QcpUnbounded, CertifiedByAFlatImprovingDirection) {
  struct qcp_case {
    const char* what;
    testqp::problem p;
    int status;  // 0: anything but optimal or unbounded
    double objective;
  };
  auto parabola = [](std::vector<double> obj, const char* types,
                     std::vector<std::vector<double>> rows, std::vector<double> rhs, double q) {
    return testqp::problem{
        {obj, rows, types, rhs, {}, {-inf, -inf}, {}, ""}, {}, {{0, {{0, 0, q}}}}};
  };
  const qcp_case cases[] = {
      {"y >= x^2, y up", parabola({0, -1}, "L", {{0, -1}}, {0}, 1), 5, 0},
      {"y <= -x^2 as a G row, y down", parabola({0, 1}, "G", {{0, -1}}, {0}, -1), 5, 0},
      {"y >= x^2, y up to 4", parabola({0, -1}, "LL", {{0, -1}, {0, 1}}, {0, 4}, 1), 1, -4},
      {"y >= x^2, x down", parabola({1, 0}, "L", {{0, -1}}, {0}, 1), 0, 0},
  };
  for (const qcp_case& c : cases) {
    SCOPED_TRACE(c.what);
    session s;
    ASSERT_EQ(testqp::load(s.p, c.p), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
    int status = iattr(s.p, 1010);
    if (c.status == 0) {
      EXPECT_NE(status, 1);
      EXPECT_NE(status, 5);
      continue;
    }
    ASSERT_EQ(status, c.status);
    double x[2];
    ASSERT_EQ(XPRSgetlpsol(s.p, x, nullptr, nullptr, nullptr), 0);
    double act = x[0] * x[0] * c.p.qrows[0].terms[0].v - x[1];
    if (c.p.d.rowtype[0] == 'L')
      EXPECT_LE(act, 1e-6);
    else
      EXPECT_GE(act, -1e-6);
    if (status == 1) {
      EXPECT_NEAR(dattr(s.p, 2001), c.objective, 1e-6);
    }
  }
}

// The certificates behind the verdicts, on the model the load call built.
const opt::model& loaded(session& s, const testqp::problem& q) {
  EXPECT_EQ(testqp::load(s.p, q), 0) << testlp::last_error(s.p);
  return s.p->m;
}

// Clp's dual simplex calls the repro's rows infeasible; they are not, and
// the point that says so holds every row.
TEST(QpCertificate, FeasibleRowsClpCallsInfeasible) {
  session s;
  const opt::model& m = loaded(s, rows_called_infeasible());
  ClpSimplex lp;
  lp.setLogLevel(0);
  opt::load_clp(m, lp);
  for (int j = 0; j < m.ncols; ++j) lp.setObjectiveCoefficient(j, 0);
  lp.dual();
  EXPECT_EQ(lp.status(), 1) << "the fixture no longer shows Clp's fault";
  opt::rows_verdict v = opt::certify_rows(m, 1e-6, nullptr);
  ASSERT_EQ(v.kind, opt::rows_kind::feasible);
  EXPECT_TRUE(opt::point_feasible(m, v.x.data(), 1e-6));
}

// x + y <= 1 and x + y >= 2: the difference of the rows is the proof; a
// multiplier that proves nothing is refused, whatever its sign.
TEST(QpCertificate, FarkasCombinationChecked) {
  session s;
  const opt::model& m =
      loaded(s, {{{0, 0}, {{1, 1}, {1, 1}}, "LG", {1, 2}, {}, {}, {}, ""}, {{0, 0, 2}}, {}});
  EXPECT_EQ(opt::certify_rows(m, 1e-6, nullptr).kind, opt::rows_kind::infeasible);
  EXPECT_TRUE(opt::farkas_certifies(m, {1, -1}));
  EXPECT_TRUE(opt::farkas_certifies(m, {-2, 2}));
  EXPECT_FALSE(opt::farkas_certifies(m, {1, 0}));
  EXPECT_FALSE(opt::farkas_certifies(m, {0, 0}));
}

// min x^2 - y: y grows without limit, unless a row caps it.
TEST(QpCertificate, DescentRayOnlyWhereOneExists) {
  for (bool capped : {false, true}) {
    SCOPED_TRACE(capped ? "y <= 5" : "y free above");
    session s;
    testqp::problem q{
        {{0, -1}, {{1, capped ? 1.0 : 0.0}}, "L", {5}, {}, {-inf, 0}, {}, ""}, {{0, 0, 2}}, {}};
    const opt::model& m = loaded(s, q);
    std::vector<double> ray = opt::descent_ray(m, opt::minimized(m), nullptr);
    EXPECT_EQ(ray.empty(), capped);
    if (!capped) {
      EXPECT_NEAR(ray[0], 0, 1e-9);
      EXPECT_GT(ray[1], 0);
    }
  }
}

// The projection's optimum (0.5, 1.5) with dual -1 passes; a point off the
// row, a dual that leaves a gap, or a point short of the row fail, and say
// what failed.
TEST(QpCertificate, OptimalityConditions) {
  session s;
  const opt::model& m =
      loaded(s, {{{-2, -4}, {{1, 1}}, "L", {2}, {}, {}, {}, ""}, {{0, 0, 2}, {1, 1, 2}}, {}});
  opt::qp_data d = opt::minimized(m);
  struct point_case {
    std::vector<double> x;
    double y;
    const char* failure;  // a word of the reason, or empty
  };
  for (const point_case& c : {point_case{{0.5, 1.5}, -1, ""}, point_case{{0.6, 1.5}, -1, "row 0"},
                              point_case{{0.5, 1.5}, -2, "complementarity gap"},
                              point_case{{0.4, 1.5}, -1, "reduced cost"}}) {
    std::string why = opt::kkt_failure(m, d, c.x.data(), &c.y, 1e-6, 1e-6);
    if (!*c.failure)
      EXPECT_EQ(why, "");
    else
      EXPECT_NE(why.find(c.failure), std::string::npos) << why;
  }
}

// An interior point near the optimum (0, 1) of min 2 x0 + x1^2/2 with
// x0 + x1 >= 1, x0 >= 0: the reduced cost 1 of x0 at 0.002 passes a loose
// gap but is neither at its bound nor zero. The polish puts the point on
// the face, where every multiplier sits on its bound.
TEST(QpPolish, InteriorPointMovesOntoItsFace) {
  session s;
  const opt::model& m =
      loaded(s, {{{2, 0}, {{1, 1}}, "G", {1}, {}, {0, -inf}, {}, ""}, {{1, 1, 1}}, {}});
  opt::qp_data d = opt::minimized(m);
  std::vector<double> x{0.002, 0.999}, y{0.999};
  EXPECT_EQ(opt::kkt_failure(m, d, x.data(), y.data(), 1e-6, 1e-2), "");
  EXPECT_FALSE(opt::exact_complementarity(m, d, x.data(), y.data(), 1e-6));
  ASSERT_TRUE(opt::polish_qp_point(m, d, x, y, 1e-6, 1e-6));
  EXPECT_EQ(x[0], 0.0);
  EXPECT_NEAR(x[1], 1.0, 1e-12);
  EXPECT_NEAR(y[0], 1.0, 1e-12);
  EXPECT_TRUE(opt::exact_complementarity(m, d, x.data(), y.data(), 1e-6));
}

}  // namespace
