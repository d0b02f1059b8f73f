// The controls that have a counterpart in Clp and Cbc, put on those engines.
// What each value does is written beside the control in control_table.cpp.
#pragma once
#include <string>
#include <vector>

class ClpSimplex;
class ClpPresolve;
class CbcModel;

namespace opt {

class control_set;

// Scaling, pricing, perturbation, refactorization and factorization
// tolerances of a simplex model about to be solved.
void set_simplex_controls(const control_set& c, ClpSimplex& s);

// The crash of a cold start (no basis given), before the first solve.
void crash_start(const control_set& c, ClpSimplex& s);

// With SIFTING, a cold solve by Clp's sprint (sifting) with its passes, in
// place of the plain simplex; false when it does not apply.
bool sift_solve(const control_set& c, ClpSimplex& s);

// The reductions and passes of Clp's presolve.
void set_presolve_controls(const control_set& c, ClpPresolve& pre);
int presolve_passes(const control_set& c);

// Cbc's standard-driver words for cut families (only with cuts), heuristics
// and branching; they follow the words of CUTSTRATEGY and HEUREMPHASIS.
void add_search_words(const control_set& c, bool cuts, std::vector<std::string>& words);

// Settings made on the search's own model just before its branch and bound:
// the node choice and the heuristics' reach.
void tune_search(const control_set& c, CbcModel& m);

}  // namespace opt
