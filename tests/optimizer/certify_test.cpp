// Small problems on which the engines gave wrong verdicts with success
// codes: every algorithm and presolve setting must now give the right one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "optimizer/lp_certify.h"
#include "optimizer/problem.h"
#include "support/problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

const double inf = std::numeric_limits<double>::infinity();

struct fault_case {
  const char* what;
  testlp::dense d;
  int sense;
  int status;  // LP status, or MIP status for a problem with integers
  double objective;
  std::vector<std::pair<int, double>> dbl_controls = {};
};

std::vector<fault_case> linear_faults() {
  return {
      // The dual simplex called these infeasible: columns free or unbounded below.
      {"unbounded_below",
       {{5.421, -7.721}, {{3.75, 0}}, "L", {38.9424657}, {}, {-inf, -inf}, {20, 20}, ""},
       -1,
       5,
       0},
      {"unbounded_free",
       {{-5.999, -8.401},
        {{2.0, 0.36}},
        "L",
        {-19.717331000000005},
        {},
        {-inf, -inf},
        {20, inf},
        ""},
       -1,
       5,
       0},
      {"unbounded_free_unused_column",
       {{-5.999, 3.356, -8.401},
        {{2.0, 0, 0.36}},
        "L",
        {-19.717331000000005},
        {},
        {-inf, -inf, -inf},
        {20, inf, inf},
        ""},
       -1,
       5,
       0},
      // Clp's barrier aborted on an assertion.
      {"barrier_abort",
       {{2.762, -6.996}, {{-4.71, 0}}, "G", {-6.791424}, {}, {-5, -50}, {5, inf}, ""},
       1,
       5,
       0},
      // Presolve's dual reductions called it infeasible.
      {"presolve_infeasible",
       {{4.787, -4.834, -2.643, -1.415, -0.463, -2.83},
        {{0, 0, 2.63, -2.9, -4.44, 3.4}},
        "L",
        {159.91},
        {},
        {-50, -5, 0, 0, -50, -50},
        {20, 10, 20, 50, 20, 10},
        ""},
       1,
       1,
       -448.86},
      // Two equations that disagree by 3e-6 after scaling: postsolve left it unsolved.
      {"nearly_infeasible",
       {{-5.713}, {{0.2}, {-1.4}}, "EE", {0.740135, -5.180948}, {}, {0}, {50}, ""},
       1,
       2,
       0},
      // Unbounded with an integer column: the relaxation was called infeasible.
      {"mip_unbounded",
       {{5.421, -7.721, 9.586},
        {{3.75, 0, 0}},
        "L",
        {38.9424657},
        {},
        {-inf, -inf, -2},
        {20, 20, 1},
        "CCI"},
       -1,
       7,
       0},
      // An unbounded relaxation without an integer point: max y, 2 z = 1.
      {"mip_unbounded_relaxation_infeasible",
       {{1, 0}, {{0, 2}}, "E", {1}, {}, {-inf, 0}, {inf, 5}, "CI"},
       -1,
       5,
       0},
      // Cbc's preprocessing lost these optima, or called the problem infeasible.
      {"preprocess_suboptimal",
       {{5.211, -4.966, -6.566, 5.827},
        {{0.18, 0.88, -1.14, 4.28}},
        "G",
        {-2.3997709999999994},
        {},
        {-50, -50, -50, -1},
        {20, 20, 20, 5},
        "CCCI"},
       1,
       6,
       -473.709},
      {"preprocess_suboptimal_max",
       {{7.314, 5.72, -5.211, 4.966, 6.417, 6.566, -8.531, -5.827},
        {{0, 0, 0.18, 0.88, 0, -1.14, 0, 4.28}, {0, 0, 0, 0, 4.54, 0, 2.55, 0}},
        "GG",
        {-2.3997709999999994, 37.75},
        {},
        {-50, 0, -50, -50, 0, -50, -3, -1},
        {10, 10, 20, 20, 10, 20, 3, 5},
        "CCCCCCII"},
       -1,
       6,
       693.812},
      {"preprocess_infeasible",
       {{5.78, 9.404, 1.27, 9.065, -6.517, -2.873, 9.47, 4.922, 7.018, 7.824, 8.966},
        {{-1.52, 0, 0, 0, 0, 0, 0, -4.33, 0, 0, 0},
         {0, 0, 1.49, 0, 0, 0, 0, 0, 1.55, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 3.28, -0.39}},
        "LGR",
        {-73.70000000000027, 59.258651, -366.79494},
        {0, 0, 1.74138},
        {-50, -50, -50, -5, -5, -5, -50, -5, -50, 0, 0},
        {20, 20, 20, 20, 10, 50, 20, 10, 20, 20, 100000},
        "CCCCCCCCCCI"},
       -1,
       6,
       11071.948},
      // Unbounded, and the barrier ran to its iteration limit along the ray.
      {"barrier_limit_unbounded",
       {{1, -9},
        {{1, 0}, {0, -16}, {-96, 0}, {4, -1.125}, {0, 0}, {-32, 0}, {0, 0}},
        "LNNLGGE",
        {-10, 0, 0, -58, 0, 280, 0},
        {},
        {-inf, 0},
        {inf, inf},
        ""},
       1,
       5,
       0},
      // Found by random MILPs, at MIPRELSTOP 0 and with the int-range bounds
      // callers pass for infinite ones. Two free rows: Cbc's cuts from them
      // cut the optimum off at the root.
      {"mip_free_rows",
       {{-1, 0, 4, -6, 0, -1, 3, 1},
        {{-2, 3, 0, 6, 4, -4, 8, -9},
         {-3, 1.5, -1.5, 2.5, 3, 0, -1, 0},
         {4, -3, 2, 0, -1.5, 0.5, 0, -1},
         {-7, -4, 4, -3, -3, 0, 0, 0},
         {7, -6, -2, -7, -1.5, 4, -5, 0},
         {-5, 0, -4, -4, -4, 0.5, 0, -2.5},
         {-1, -6, -0.5, -3, 0, 9, -3.5, -4},
         {-4, 1, -6, 9, 0.5, -6, -7, 0}},
        "LLGNNGGG",
        {6, -9, 14.5, 0, 0, -64.5, -17, -82},
        {},
        {-inf, -1, 4, 0, 0, -3, -3, 1},
        {5, inf, inf, 1, 2147483647, 3, 3, 3},
        "CCCIIIII"},
       -1,
       6,
       103.3125,
       {{7020, 0}}},
      // The default cutoff offset (1e-4 of the objective) pruned an optimum
      // better by 0.011.
      {"mip_cutoff_offset",
       {{0, 0, 7, 4, 2, 4.5, -8, -3, -8, 0, 6},
        {{0.5, -6, 0.5, 2, -7, 4.5, 8, 4.5, 9, -1, 6},
         {0, 6, 5, -7, -3, 9, 5, 0, 1, 6, 1},
         {1, 1, 0, -1, -2, 7, 0, 3.5, -8, 7, 0},
         {0, 0, -7, -4, -2, -4.5, 8, 3, 8, 0, -6},
         {4, 9, 1.5, 0, 5, 2, 8, 0, 8, 2, 8},
         {0, 0, -9, 9, -7, 6, 7, 1.5, -3, 0, 2}},
        "EGGLRG",
        {54.875, 15.75, -55.5, -1.75, 104.625, -48.25},
        {0, 0, 0, 0, 7, 0},
        {-2, -inf, 1, 0, -1, -inf, 0, -3, 0, -3, 0},
        {0, 3, 4, inf, inf, 1, 2147483647, 3, 2147483647, 3, 8},
        "ICCCCCIIICC"},
       -1,
       6,
       115.4,
       {{7020, 0}}},
      // An integral relaxation at a point with columns near 1e13: its
      // objective was off by 0.07.
      {"mip_huge_continuous",
       {{-12, 0, 3072, 576, -4096, 128, 6144, -2560, 14336, 12, 0, 1024},
        {{-12, 0, 3072, 576, -4096, 128, 6144, -2560, 14336, 12, 0, 1024}},
        "R",
        {-2792},
        {192},
        {-inf, 0, 0.3125, 0, -0.625, 0, -3, 0, 0, -inf, 0, -inf},
        {80, 1, 0.875, 2.5, 0.5, 16, 3, inf, inf, 48, 0.875, inf},
        "CICCCCICCCCC"},
       -1,
       6,
       -2792,
       {{7020, 0}}},
      // The same with an integer column at the int range's end, on an
      // optimal face with a costless direction.
      {"mip_huge_integer",
       {{4, 4, 4, 2, -1, -7, -7, 9, -2, 7},
        {{4.5, 5, 0, 2, 3, -4, 9, 6, 0, 0},
         {1, 0, 0, -2, 9, 0, -8, -6, -8, 0},
         {0, 2, -7, 3, 6, -8, -5, -6, -1, 2},
         {0, 0, -3, -1, -4, 3, -9, 8, 0, -4},
         {4, 4, 4, 2, -1, -7, -7, 9, -2, 7},
         {7, -9, -7, -1, -6, 0, 4, -3, 0.5, -3}},
        "GRLEGG",
        {43.5, 11, 19, -12, -7, 18.5},
        {0, 8, 0, 0, 0, 0},
        {-3, 0, -inf, -2, -2, 0, 0, 0, -inf, 0},
        {5, 1, -5, -1, 3, 1, inf, inf, inf, 2147483647},
        "CICIIICCCI"},
       1,
       6,
       -7,
       {{7020, 0}}},
      // A costless integer column at the int range's end plus a component
      // of 1e-7 where a row allows none had passed as an improving ray.
      {"mip_costless_ray",
       {{0, 0, 0, 0, 0, -3, -2, 0, 0, -2, 0, 0},
        {{0, 0, 0, 0, 0, -3, -2, 0, 0, -2, 0, 0},
         {0, -7, 0, -4, 0, 0, 3, 0, 0, 0, 0, 0},
         {0, -9, 0, 0, 0, 0, -7, 0, 0, 0, 0, 0},
         {0, 6, 0, 0, 0, 0, 0, 0, -6, 2, 0, 0},
         {0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0},
         {0, -5, 0, 0, 0, -6, -2, 0, 0, 0, 0, 0}},
        "LLRGGL",
        {8, -12, -40, 0, -10, 11},
        {0, 0, 8, 0, 0, 0},
        {1, -3, -3, 0, -inf, -inf, 1, 0, 0, 3, 1, -2},
        {3, 3, 3, 1, 4, -2, 3, 2147483647, inf, 3, 7, 1},
        "IICICCIICCCI"},
       -1,
       6,
       5,
       {{7020, 0}}},
      // An unbounded relaxation: the search for an integer point failed an
      // assertion in the engine.
      {"mip_unbounded_engine_fault",
       {{-1, 1, -6, 1, -1, 3, 0, 0, 9, -4, -3},
        {{2, -5, 0, 0, -4, -7, -1, -7, 7, 3, 3},
         {9, -4, 3, 6, -3, 9, -8, 7, 3, 0, -8},
         {2.5, 1, -3.5, 0, -1, 0, 0, -9, 2, 0, -7},
         {4, -7, 9, -5, 0, 9, 3, -5, 2, 0, 0},
         {-8, 3, -7, -4, -1, 8, 1, 0, -2, -7, -2},
         {1, 0, 0, 3, -9, 0, 5, 2, -7, 0, 1},
         {-9, 5, 0, 0, 3, -3, 0, 0, 4, 9, 7},
         {0, 0, 0, -1, 7, 0, -9, 0, 0, 0, -0.5}},
        "GEERLRGE",
        {-56, 14, -38.5, 22, -23, 85, -32, -25.5},
        {0, 0, 0, 6, 0, 3, 0, 0},
        {0, 0, 0, 1, -2, 1, 0, 0, -inf, -inf, 0},
        {1, 1, 2147483647, 3, -1, 3, inf, 1, -3, inf, 1},
        "IIIIIICICCI"},
       1,
       7,
       0,
       {{7020, 0}}},
  };
}

TEST(Certified, FaultCasesGetTheRightVerdict) {
  for (const auto& c : linear_faults()) {
    bool mip = !c.d.coltype.empty();
    for (const char* flags : {"", "d", "p", "b"})
      for (int presolve : {1, 0}) {
        SCOPED_TRACE(std::string(c.what) + " flags '" + flags + "' presolve " +
                     std::to_string(presolve));
        session s;
        ASSERT_EQ(testlp::load(s.p, c.d), 0);
        ASSERT_EQ(XPRSchgobjsense(s.p, c.sense), 0);
        ASSERT_EQ(XPRSsetintcontrol(s.p, 8011, presolve), 0);
        for (auto [k, v] : c.dbl_controls) ASSERT_EQ(XPRSsetdblcontrol(s.p, k, v), 0);
        if (mip) {
          ASSERT_EQ(XPRSmipoptimize(s.p, flags), 0);
          EXPECT_EQ(iattr(s.p, 1011), c.status);
          if (c.status == 6) {
            EXPECT_NEAR(dattr(s.p, 2003), c.objective, 1e-6 * (1 + std::fabs(c.objective)));
            // The objective reported is that of the point reported.
            std::vector<double> x(c.d.obj.size());
            ASSERT_EQ(XPRSgetmipsol(s.p, x.data(), nullptr), 0);
            double cx = 0;
            for (std::size_t j = 0; j < x.size(); ++j) {
              cx += c.d.obj[j] * x[j];
              EXPECT_LT(std::fabs(x[j]), 1e9) << "column " << j << ": a clean point";
            }
            EXPECT_NEAR(cx, dattr(s.p, 2003), 1e-9 * (1 + std::fabs(cx)));
          }
        } else {
          ASSERT_EQ(XPRSlpoptimize(s.p, flags), 0);
          EXPECT_EQ(iattr(s.p, 1010), c.status);
          if (c.status == 1) {
            EXPECT_NEAR(dattr(s.p, 2001), c.objective, 1e-6 * (1 + std::fabs(c.objective)));
          }
        }
        // An unbounded answer comes with a point of the problem.
        if (!mip && c.status == 5) {
          std::vector<double> x(c.d.obj.size()), slack(c.d.rows.size());
          ASSERT_EQ(XPRSgetlpsol(s.p, x.data(), slack.data(), nullptr, nullptr), 0);
          for (std::size_t i = 0; i < slack.size(); ++i) {  // slack = rhs - activity
            if (c.d.rowtype[i] == 'N') continue;
            EXPECT_GE(c.d.rowtype[i] == 'G' ? -slack[i] : slack[i], -1e-6) << "row " << i;
          }
          for (std::size_t j = 0; j < x.size(); ++j)
            EXPECT_LE(x[j], c.d.ub[j] + 1e-6) << "column " << j;
        }
      }
  }
}

}  // namespace

// The certificates themselves, on problems small enough to prove by hand:
// each accepts a proof and rejects a near miss (a wrong sign, a broken row).
TEST(Certificates, AcceptProofsRejectNearMisses) {
  const opt::lp_tolerances tol{1e-6, 1e-6};
  {
    // x <= 1 and x >= 2: y = (-1, 1) gives 0 >= 1.
    session s;
    ASSERT_EQ(testlp::load(s.p, {{1}, {{1}, {1}}, "LG", {1, 2}, {}, {0}, {inf}, ""}), 0);
    const opt::model& m = s.p->m;
    double gap = 0;
    EXPECT_TRUE(opt::farkas_certificate(m, std::vector<double>{-1, 1}.data(), &gap));
    EXPECT_NEAR(gap, 0.5, 1e-12);  // every point breaks a row or bound by 1/2
    EXPECT_TRUE(opt::farkas_certificate(m, std::vector<double>{1, -1}.data()));  // either sign
    EXPECT_FALSE(opt::farkas_certificate(m, std::vector<double>{1, 1}.data()));
    EXPECT_FALSE(opt::farkas_certificate(m, std::vector<double>{0, 1}.data()));
  }
  {
    // min -x - y s.t. x - y <= 1, x, y >= 0: (1, 1) is a ray, (1, 0) breaks
    // the row, (-1, -1) the bounds.
    session s;
    ASSERT_EQ(testlp::load(s.p, {{-1, -1}, {{1, -1}}, "L", {1}, {}, {0, 0}, {inf, inf}, ""}), 0);
    const opt::model& m = s.p->m;
    EXPECT_TRUE(opt::ray_certificate(m, std::vector<double>{1, 1}.data(), 1e-6));
    EXPECT_FALSE(opt::ray_certificate(m, std::vector<double>{1, 0}.data(), 1e-6));
    EXPECT_FALSE(opt::ray_certificate(m, std::vector<double>{-1, -1}.data(), 1e-6));
    ASSERT_EQ(XPRSchgobjsense(s.p, -1), 0);  // maximizing, (1, 1) worsens
    EXPECT_FALSE(opt::ray_certificate(m, std::vector<double>{1, 1}.data(), 1e-6));
  }
  {
    // min 3y s.t. 2y >= -10, y <= 0, x >= 0 costless: no ray improves. A
    // costless x plus a y within the tolerance of the row is no ray.
    session s;
    ASSERT_EQ(testlp::load(s.p, {{0, 3}, {{0, 2}}, "G", {-10}, {}, {0, -inf}, {inf, 0}, ""}), 0);
    const opt::model& m = s.p->m;
    EXPECT_FALSE(opt::ray_certificate(m, std::vector<double>{1, -4e-7}.data(), 1e-6));
    EXPECT_FALSE(opt::ray_certificate(m, std::vector<double>{1, 0}.data(), 1e-6));
  }
  {
    // min -x - y s.t. x + 2y <= 4, 3x + y <= 6: x = (1.6, 1.2), y = (-0.4, -0.2).
    session s;
    ASSERT_EQ(testlp::load(s.p, {{-1, -1}, {{1, 2}, {3, 1}}, "LL", {4, 6}, {}, {}, {}, ""}), 0);
    const opt::model& m = s.p->m;
    std::vector<double> x{1.6, 1.2}, y{-0.4, -0.2}, dj{0, 0};
    EXPECT_TRUE(opt::optimal_certificate(m, x.data(), y.data(), dj.data(), tol));
    std::vector<double> y0{0, 0}, dj0{-1, -1};  // consistent, but not optimal
    EXPECT_FALSE(opt::optimal_certificate(m, x.data(), y0.data(), dj0.data(), tol));
    std::vector<double> wrong_dj{0.5, 0};  // not c - A'y
    EXPECT_FALSE(opt::optimal_certificate(m, x.data(), y.data(), wrong_dj.data(), tol));
    std::vector<double> outside{1.6, 1.2 + 1e-5};  // breaks the first row
    EXPECT_FALSE(opt::optimal_certificate(m, outside.data(), y.data(), dj.data(), tol));
    double bound = 0;
    ASSERT_TRUE(opt::dual_bound(m, y.data(), dj.data(), tol, &bound));
    EXPECT_NEAR(bound, -2.8, 1e-12);
  }
}
