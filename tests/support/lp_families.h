// Generated families of small LPs with a known defect: infeasible ones with
// planted conflicts, unbounded ones with planted improving directions. Also
// the bits that check answers about them without the optimizer under test:
// a fresh Clp and glpsol on an LP file.
#pragma once
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/problems.h"

namespace testlp {

inline const double kInfinity = std::numeric_limits<double>::infinity();

// A row or bound restricted to a side, as an IIS letter says.
struct lin_system {
  std::vector<std::vector<double>> rows;  // dense, each over all columns
  std::vector<double> rlo, rup;           // +-infinity where absent
  std::vector<double> clo, cup;
};

// The row limits of d's rows by their types.
lin_system system_of(const dense& d);

// Feasibility by an independent solve: 1 feasible, 0 infeasible, -1 the
// engine was undecided.
int clp_feasible(const lin_system& s);
// The same by glpsol on an LP file written in dir.
int glpsol_feasible(const lin_system& s, const std::string& dir);

// An infeasible LP: random rows around a point that satisfies them, then
// conflicts of a kind chosen by the seed (a row against the columns'
// bounds, a row against a row, against fixed columns, two at once).
dense infeasible_lp(unsigned seed);

// An unbounded LP, minimized: a feasible point and a direction d along
// which every row and bound holds and the objective falls. The seed
// chooses whether d runs along a row's slack (G or L rows) or a column
// moving down from its upper bound.
dense unbounded_lp(unsigned seed);

}  // namespace testlp
