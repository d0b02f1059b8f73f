// Values the engines cannot take. Their infinity is 1e20: a bound of that
// magnitude or more is infinite (clean_bound), and a coefficient of that
// magnitude or more breaks their arithmetic (Clp asserts, or reports an
// infeasible problem that is not). The load calls refuse such input.
#pragma once
#include <cstdint>
#include <string>

#include "optimizer/model.h"

namespace opt {

// For a model as a load call built it: "" when the engines can take it,
// else why not. Refused: objective, matrix and quadratic coefficients of
// magnitude 1e20 or more; a column whose bounds leave no finite value (a
// lower bound of 1e20 or more, an upper one of -1e20 or less: a fixed
// column such as an objective constant of that size); a row whose activity
// would have to reach 1e20 (a G or E row with a right-hand side of 1e20 or
// more, or of -1e20 or less for L and E rows; R rows by their two ends).
std::string value_limits(const model& m);
// The same for rows added to a model: their types and right-hand sides
// in rows (a model holding just them) and their coefficients.
std::string added_row_limits(const model& rows, const double val[], std::int64_t nval);

}  // namespace opt
