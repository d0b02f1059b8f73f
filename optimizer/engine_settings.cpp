#include "optimizer/engine_settings.h"

#include <algorithm>
#include <memory>

#include "ClpDualRowSteepest.hpp"
#include "ClpFactorization.hpp"
#include "ClpPresolve.hpp"
#include "ClpPrimalColumnSteepest.hpp"
#include "ClpSimplex.hpp"
#include "ClpSolve.hpp"
#include "optimizer/controls.h"
#include "optimizer/xprs_names.h"

namespace opt {
namespace {

bool at_default(const control_set& c, int number) {
  const param_def* p = find_param(number);
  return p && c.d(number) == p->def;
}

void add(std::vector<std::string>& words, const char* key, std::string value) {
  words.push_back(std::string("-") + key);
  words.push_back(std::move(value));
}

// Where a cut family runs: the root and the tree each automatic (Cbc's own
// choice), off or on.
enum class reach { automatic, off, on };

reach from_rounds(int rounds) {
  return rounds < 0 ? reach::automatic : rounds == 0 ? reach::off : reach::on;
}

// Cbc has no family that runs in the tree only: on there means at every node.
const char* family_word(reach root, reach tree) {
  if (tree == reach::on) return "forceOn";
  if (root == reach::off) return "off";
  if (tree == reach::off) return "root";
  return root == reach::on ? "ifmove" : nullptr;
}

struct family {
  const char* word;
  int bit;         // in CUTSELECT and TREECUTS; -1 none
  int root, tree;  // controls of rounds at the root and in the tree; 0 none
};

constexpr family families[] = {
    {"knapsackCuts", 7, XPRS_COVERCUTS, XPRS_TREECOVERCUTS},
    {"gomoryCuts", -1, XPRS_GOMCUTS, XPRS_TREEGOMCUTS},
    {"cliqueCuts", 5, 0, 0},
    {"mixedIntegerRoundingCuts", 6, 0, 0},
    {"twoMirCuts", 6, 0, 0},
    {"flowCoverCuts", 11, 0, 0},
    {"probingCuts", 12, 0, 0},
    {"liftAndProjectCuts", 13, 0, 0},
    {"zeroHalfCuts", 16, 0, 0},
};

void add_cut_words(const control_set& c, std::vector<std::string>& words) {
  int select = c.i(XPRS_CUTSELECT), tree_select = c.i(XPRS_TREECUTS);
  for (const family& f : families) {
    reach root = f.root ? from_rounds(c.i(f.root)) : reach::automatic;
    reach tree = f.tree ? from_rounds(c.i(f.tree)) : reach::automatic;
    if (f.bit == 12) {  // probing: also the presolve's probing control
      static constexpr reach roots[] = {reach::off, reach::on, reach::on, reach::on};
      static constexpr reach trees[] = {reach::off, reach::off, reach::automatic, reach::on};
      if (int level = c.i(XPRS_PREPROBING); level >= 0) {
        root = roots[level];
        tree = trees[level];
      }
    }
    if (f.bit >= 0 && select != -1) {
      if (!(select >> f.bit & 1))
        root = tree = reach::off;
      else if (f.bit == 13 && root == reach::automatic)
        root = reach::on;  // off unless asked for
    }
    if (f.bit >= 0 && tree_select != -1 && !(tree_select >> f.bit & 1) && root != reach::off)
      tree = reach::off;
    if (f.bit == 13 && root == reach::on && tree == reach::automatic) tree = reach::off;
    if (const char* w = family_word(root, tree)) add(words, f.word, w);
  }
  if (int k = c.i(XPRS_CUTFREQ); k > 0) add(words, "cutDepth", std::to_string(k));
}

void add_heuristic_words(const control_set& c, std::vector<std::string>& words) {
  int search = c.i(XPRS_HEURSEARCH);
  if (search == 0) {
    for (const char* h : {"Rins", "Rens", "Dins", "VndVariableNeighborhoodSearch",
                          "proximitySearch", "combineSolutions"})
      add(words, h, "off");
  } else if (search > 0) {
    add(words, "Rins", "often");
  }
  static const char* const divers[] = {"DivingFractional", "DivingCoefficient",
                                       "DivingGuided",     "DivingLineSearch",
                                       "DivingPseudoCost", "DivingVectorLength"};
  if (int dive = c.i(XPRS_HDIVE_STRATEGY); dive >= 0) {
    for (int k = 0; k < 6; ++k) add(words, divers[k], dive == k + 1 ? "on" : "off");
    add(words, "DivingSome", dive > 6 ? "on" : "off");
  }
}

void add_branching_words(const control_set& c, std::vector<std::string>& words) {
  if (int n = c.i(XPRS_SBBEST); n >= 0) add(words, "strongBranching", std::to_string(n));
  if (int n = c.i(XPRS_SBITERLIMIT); n >= 0) add(words, "hotStartMaxIts", std::to_string(n));
  int way = c.i(XPRS_BRANCHCHOICE);
  if (way == 0 || way == 1) add(words, "nodeStrategy", way ? "upfewest" : "downfewest");
}

}  // namespace

void set_simplex_controls(const control_set& c, ClpSimplex& s) {
  switch (int bits = c.i(XPRS_SCALING)) {
    case 0:
      s.scaling(0);
      break;
    case 163:
      break;  // Clp's automatic choice
    default:
      s.scaling(bits & 32 ? 1 : 2);
  }
  // Clp's own program perturbs by default; without it degenerate problems
  // (transportation, assignment) take many times the iterations.
  s.setPerturbation(c.i(XPRS_AUTOPERTURB) ? 50 : 102);
  static constexpr int primal_modes[] = {2, -1, 0, 1, 1};  // -1 to 3; -1: Clp's own
  if (int mode = primal_modes[c.i(XPRS_PRICINGALG) + 1]; mode >= 0) {
    ClpPrimalColumnSteepest pricing(mode);
    s.setPrimalColumnPivotAlgorithm(pricing);
  }
  if (int g = c.i(XPRS_DUALGRADIENT); g >= 0) {
    ClpDualRowSteepest pricing(g);
    s.setDualRowPivotAlgorithm(pricing);
  }
  // Clp dies on intervals of 2^31 (it sizes its update arrays by them).
  if (int k = c.i(XPRS_INVERTFREQ); k >= 0) s.setFactorizationFrequency(std::clamp(k, 1, 1000));
  if (!at_default(c, XPRS_ETATOL)) s.factorization()->zeroTolerance(c.d(XPRS_ETATOL));
  if (!at_default(c, XPRS_MARKOWITZTOL)) s.factorization()->pivotTolerance(c.d(XPRS_MARKOWITZTOL));
}

void crash_start(const control_set& c, ClpSimplex& s) {
  switch (c.i(XPRS_CRASH)) {
    case 1:
      s.crash(1000, 1);
      break;
    case 3:
    case 4:
      s.crash(1000, 2);
      break;
    default:
      break;  // 0 and 2: the slack basis
  }
}

bool sift_solve(const control_set& c, ClpSimplex& s) {
  if (c.i(XPRS_SIFTING) != 1) return false;
  ClpSolve o;
  o.setSolveType(ClpSolve::usePrimalorSprint);
  o.setPresolveType(ClpSolve::presolveOff);        // presolve is ours, and done
  o.setSpecialOption(1, 3, c.i(XPRS_SIFTPASSES));  // sprint, for that many passes
  o.setSpecialOption(2, 1);  // no interrupt handling of its own: ours is the event handler
  s.initialSolve(o);
  return true;
}

void set_presolve_controls(const control_set& c, ClpPresolve& pre) {
  // Our bit, and the Clp reductions it stands for (set there means off).
  struct reduction {
    int bit, off;
  };
  static constexpr reduction reductions[] = {{0, 512}, {1, 2},   {2, 32},        {3, 1},
                                             {5, 128}, {6, 256}, {8, 4 | 8 | 64}};
  int ops = c.i(XPRS_PRESOLVEOPS), actions = pre.presolveActions();
  for (const reduction& r : reductions)
    if (!(ops >> r.bit & 1)) actions |= r.off;
  pre.setPresolveActions(actions);
}

int presolve_passes(const control_set& c) { return c.i(XPRS_PRESOLVEPASSES); }

void add_search_words(const control_set& c, bool cuts, std::vector<std::string>& words) {
  if (cuts) add_cut_words(c, words);
  add_heuristic_words(c, words);
  add_branching_words(c, words);
}

}  // namespace opt
