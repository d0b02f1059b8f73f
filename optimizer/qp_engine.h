// Convex quadratic objectives over linear rows: Clp's primal simplex, its
// barrier, then Ipopt. Each answer is checked (qp_checks.h) and a failed one
// hands over to the next engine; an engine that dies or stalls takes its
// process with it, and the chain goes on in a fresh one.
#pragma once
#include "optimizer/contain.h"
#include "optimizer/quad_check.h"

namespace opt {

enum class qp_stage : int { primal = 0, barrier = 1, ipopt = 2 };

// The engine the flags and controls ask for first.
qp_stage first_qp_stage(XPRSprob p, const char* flags);

// The engine after a failed one: the barrier after the primal simplex on
// small problems, otherwise Ipopt.
qp_stage next_qp_stage(const model& m, qp_stage failed);

// Solves from `stage` on in this process; *reached, when given, follows the
// stage under way, so that a caller outliving the process knows where it
// died.
void solve_qp_from(XPRSprob p, const quad_verdict& v, qp_stage stage, volatile int* reached);

// The chain in contained children, as quad_solve calls it: the first stage's
// child goes on through the others while it lives; a child that dies hands
// the next stage to a fresh child. The outcome is the last child's.
child_outcome solve_qp_contained(XPRSprob p, const char* flags, const quad_verdict& v,
                                 stop_state& stop);

}  // namespace opt
