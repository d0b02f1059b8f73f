// Descriptions of the double control keywords.
#include "driver/kw_desc.h"

namespace kwdesc {

// Texts in this file share one order: what the control does, its values with the allowed range,
// the default, and last whether the embedded optimizer acts on it. Lines after the first start
// with two tabs and the last one has no newline; a new entry should keep that shape. A const array
// at namespace scope is private to its file unless an extern declaration comes first, so each
// entry also needs one before this point to be seen elsewhere.
const char bardualstop[] =
    "Tolerance on dual infeasibility for stopping the barrier\n"
    "\t\talgorithm.  Values: 0 automatic (allowed: 0 to 1).\n"
    "\t\tDefault 0.  The embedded optimizer acts on this control.";

// The gap is relative to the objective, so 1e-06 on an objective near 1e+06 still leaves an
// absolute gap of about 1.
const char bargapstop[] =
    "Tolerance on the relative duality gap for stopping the\n"
    "\t\tbarrier algorithm.  Values: 0 automatic (allowed: 0 to 1).\n"
    "\t\tDefault 0.  The embedded optimizer acts on this control.";

const char bargaptarget[] =
    "Relative duality gap the barrier algorithm aims for before\n"
    "\t\tit stops.  Values: 0 automatic (allowed: 0 to 1).  Default\n"
    "\t\t0.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

// Here -1 is an ordinary negative weight at the end of the range, not the request for automatic
// choice that it is in barobjscale.
const char barkernel[] =
    "Weight of the kernel term that guides the barrier\n"
    "\t\talgorithm towards the center.  Value: weight of the kernel\n"
    "\t\tterm (allowed: -1 to 1).  Default 0.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char barobjperturb[] =
    "Size of the objective perturbation in the barrier\n"
    "\t\talgorithm.  Values: 0 off (allowed: 0 to 1).  Default\n"
    "\t\t1e-06.  The embedded optimizer stores this value but does\n"
    "\t\tnot act on it.";

const char barobjscale[] =
    "Scaling of the objective in the barrier algorithm.\n"
    "\t\tValues: -1 automatic (allowed: -1 or more).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// As with bardualstop and bargapstop, 0 hands the choice to the optimizer; it does not ask for
// exact feasibility, which floating-point iterations could not be expected to reach.
const char barprimalstop[] =
    "Tolerance on primal infeasibility for stopping the barrier\n"
    "\t\talgorithm.  Values: 0 automatic (allowed: 0 to 1).\n"
    "\t\tDefault 0.  The embedded optimizer acts on this control.";

const char barstepstop[] =
    "Smallest barrier step length before the algorithm stops.\n"
    "\t\tValue: smallest step (allowed: 0 to 1).  Default 1e-10.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// A big-M penalty has to outweigh any gain from staying infeasible, yet very large values swamp
// the real costs in rounding. It matters with bigmmethod at 1, where the simplex uses the
// composite objective.
const char bigm[] =
    "Penalty of the big-M method in the primal simplex.  Value:\n"
    "\t\tbig-M penalty (allowed: 0 or more).  Default 1e+06.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char choleskytol[] =
    "Zero tolerance of the pivots of the barrier Cholesky\n"
    "\t\tfactorization.  Value: zero tolerance of the barrier\n"
    "\t\tfactorization (allowed: 1e-30 to 0.01).  Default 1e-15.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

const char crossovertol[] =
    "Tolerance used by crossover to decide whether the basis it\n"
    "\t\treaches is good enough.  Value: tolerance for the\n"
    "\t\tcrossover basis (allowed: 1e-12 to 1).  Default 1e-06.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// The limit scales with the model: a value of 2 on a problem with 500 rows allows about 1000 cuts,
// and 0 allows none.
const char cutfactor[] =
    "Limit on the number of cuts added, relative to the number\n"
    "\t\tof rows.  Values: -1 automatic; cuts per row (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char dualperturb[] =
    "Size of the cost perturbation of the dual simplex.\n"
    "\t\tValues: -1 automatic (allowed: -1 to 1).  Default -1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// A convex quadratic has no negative eigenvalues, but rounding can make a zero one come out as
// -1e-08. With 1e-06 that still passes, while -0.001 counts as nonconvex.
const char eigenvaltol[] =
    "Tolerance on eigenvalues in the convexity check of\n"
    "\t\tquadratic matrices.  Value: eigenvalue tolerance of the\n"
    "\t\tconvexity check (allowed: 1e-20 to 1).  Default 1e-06.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

const char elimtol[] =
    "Pivot tolerance of eliminations in presolve.  Value: pivot\n"
    "\t\ttolerance of presolve eliminations (allowed: 0 to 1).\n"
    "\t\tDefault 0.001.  The embedded optimizer stores this value\n"
    "\t\tbut does not act on it.";

const char etatol[] =
    "Zero tolerance of the factor updates of the simplex\n"
    "\t\tmethods.  Value: zero tolerance of factor updates\n"
    "\t\t(allowed: 1e-20 to 0.001).  Default 1e-13.  The embedded\n"
    "\t\toptimizer acts on this control: Clp's factorization zero\n"
    "\t\ttolerance; at the default Clp's own (the same 1e-13).";

// With the default, x <= 10 accepts 10.0000005, which is over by 5e-07, and rejects 10.00001,
// which is over by 1e-05.
const char feastol[] =
    "Primal feasibility tolerance: how far a constraint or\n"
    "\t\tbound may be violated.  Value: primal feasibility\n"
    "\t\ttolerance (allowed: 1e-12 to 0.1).  Default 1e-06.  The\n"
    "\t\tembedded optimizer acts on this control.";

const char feastol_perturb[] =
    "Feasibility tolerance used while the problem is perturbed.\n"
    "\t\tValue: feasibility tolerance after perturbation (allowed:\n"
    "\t\t1e-12 to 1).  Default 1e-06.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// 0 is a reference, not a tolerance: with feastol at 1e-08 and this at 0, the refinement aims for
// 1e-08.
const char feastol_target[] =
    "Feasibility tolerance the solution refinement aims for.\n"
    "\t\tValues: 0 same as feastol (allowed: 0 to 0.1).  Default 0.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

const char hdive_rand[] =
    "Amount of randomization in the diving heuristic.  Value:\n"
    "\t\trandomization (allowed: 0 to 1).  Default 0.1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char heureffort[] =
    "Effort spent on heuristics, as a factor of the normal\n"
    "\t\teffort.  Value: effort factor (allowed: 0 or more).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// A binary z with z = 1 forcing a*x <= b becomes a*x <= b + M*(1 - z). A large M makes this loose:
// with M = 1e+05 and z = 0.999995, which the default miptol accepts as 1, the row may still be
// exceeded by 0.5.
const char indlinbigm[] =
    "Largest big-M used when indicator constraints are\n"
    "\t\tlinearized.  Value: largest big-M (allowed: 0 or more).\n"
    "\t\tDefault 1e+05.  The embedded optimizer stores this value\n"
    "\t\tbut does not act on it.";

const char indprelinbigm[] =
    "Largest big-M used when presolve linearizes indicator\n"
    "\t\tconstraints.  Value: largest big-M in presolve (allowed: 0\n"
    "\t\tor more).  Default 100.  The embedded optimizer stores\n"
    "\t\tthis value but does not act on it.";

// With 1e-09 an input coefficient of 1e-10 vanishes from the model, which changes the problem
// itself and not just how it is solved.
const char inputtol[] =
    "Tolerance below which input coefficients are dropped.\n"
    "\t\tValues: 0 keep all coefficients (allowed: 0 to 1).\n"
    "\t\tDefault 0.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char markowitztol[] =
    "Markowitz pivot tolerance of the basis factorization.\n"
    "\t\tValue: Markowitz pivot tolerance (allowed: 1e-09 to 1).\n"
    "\t\tDefault 0.01.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Clp's factorization pivot tolerance; at the\n"
    "\t\tdefault Clp's own (0.1).";

const char matrixtol[] =
    "Zero tolerance of matrix entries.  Value: zero tolerance\n"
    "\t\tof matrix entries (allowed: 1e-20 to 0.01).  Default\n"
    "\t\t1e-09.  The embedded optimizer stores this value but does\n"
    "\t\tnot act on it.";

const char maximpliedbound[] =
    "Largest bound that presolve derives from the constraints.\n"
    "\t\tValue: bound (allowed: 0 or more).  Default 1e+08.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// When minimizing, a cutoff of 500 discards a node whose bound is 510, since nothing below it can
// do better. 1e40 serves as infinity, so the setting can stay an ordinary number.
const char mipabscutoff[] =
    "Objective cutoff: nodes whose bound is worse than this are\n"
    "\t\tpruned.  Values: objective cutoff; 1e40 means none\n"
    "\t\t(allowed: any value).  Default 1e+40.  The embedded\n"
    "\t\toptimizer acts on this control.";

const char mipabsstop[] =
    "Absolute gap between the best bound and the incumbent at\n"
    "\t\twhich the MIP search stops.  Value: stop when best bound\n"
    "\t\tand incumbent differ by this (allowed: 0 or more).\n"
    "\t\tDefault 0.  The embedded optimizer acts on this control.";

// Added to the incumbent, hence the sign matters: when minimizing, an incumbent of 100 gives 100 +
// (-1e-05) = 99.99999, so the next solution has to be better by at least that much.
const char mipaddcutoff[] =
    "Offset added to the objective of each new incumbent to\n"
    "\t\tform the new cutoff.  Value: cutoff offset from each new\n"
    "\t\tincumbent (allowed: any value).  Default -1e-05.  The\n"
    "\t\tembedded optimizer acts on this control.";

// Scales with the incumbent where mipaddcutoff is fixed: at 2000 the default gives an offset of
// 2000 * 1e-04 = 0.2.
const char miprelcutoff[] =
    "Offset relative to the incumbent objective that forms the\n"
    "\t\tnew cutoff.  Value: cutoff offset relative to the\n"
    "\t\tincumbent (allowed: 0 to 1).  Default 1e-04.  The embedded\n"
    "\t\toptimizer acts on this control.";

// An incumbent of 100 with a best bound of 99.995 has a gap of 5e-05, below the default, so the
// search ends without proving 100 optimal.
const char miprelstop[] =
    "Relative gap between the best bound and the incumbent at\n"
    "\t\twhich the MIP search stops.  Value: stop at this relative\n"
    "\t\tgap (allowed: 0 to 1).  Default 1e-04.  The embedded\n"
    "\t\toptimizer acts on this control.";

const char miprestartfactor[] =
    "How readily the MIP search restarts; larger values restart\n"
    "\t\tmore often.  Value: factor (allowed: 0 or more).  Default\n"
    "\t\t1.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

const char miprestartgaptol[] =
    "Relative gap below which the MIP search does not restart.\n"
    "\t\tValue: relative gap (allowed: 0 to 1).  Default 0.02.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// The default accepts 2.999996 as 3, being 4e-06 away. The range ends at 0.5 because no number is
// farther than that from its nearest integer.
const char miptol[] =
    "Integrality tolerance: how far an integer variable may be\n"
    "\t\tfrom an integer.  Value: integrality tolerance (allowed:\n"
    "\t\t1e-12 to 0.5).  Default 5e-06.  The embedded optimizer\n"
    "\t\tacts on this control.";

const char miptoltarget[] =
    "Integrality tolerance the solution refinement aims for.\n"
    "\t\tValues: 0 same as miptol (allowed: 0 to 0.5).  Default 0.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

const char nodeprobingeffort[] =
    "Effort spent on probing at the nodes of the tree.  Value:\n"
    "\t\teffort factor (allowed: 0 to 10).  Default 1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// 3 scales the objective by 8 and -1 by one half, so -1 is not the automatic setting here; that is
// 0.
const char objscalefactor[] =
    "Power of two by which the objective is scaled.  Values:\n"
    "\t\tpower of two; 0 automatic (allowed: -64 to 64).  Default\n"
    "\t\t0.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

// When minimizing, a reduced cost of -5e-07 still counts as optimal under the default, and -1e-05
// does not.
const char optimalitytol[] =
    "Optimality tolerance: how negative a reduced cost may be.\n"
    "\t\tValue: reduced cost (dual feasibility) tolerance (allowed:\n"
    "\t\t1e-12 to 0.1).  Default 1e-06.  The embedded optimizer\n"
    "\t\tacts on this control.";

const char opttol_target[] =
    "Optimality tolerance the solution refinement aims for.\n"
    "\t\tValues: 0 same as optimalitytol (allowed: 0 to 0.1).\n"
    "\t\tDefault 0.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Applies to reporting: with the default, a value of 3e-06 counts as zero.
const char outputtol[] =
    "Zero tolerance of the values reported after the solve.\n"
    "\t\tValue: zero tolerance of reported values (allowed: 1e-12\n"
    "\t\tto 1).  Default 1e-05.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char penalty[] =
    "Penalty on infeasibilities used by the feasibility-seeking\n"
    "\t\tmethods.  Value: penalty (allowed: 0 or more).  Default\n"
    "\t\t1e+06.  The embedded optimizer stores this value but does\n"
    "\t\tnot act on it.";

const char pivottol[] =
    "Zero tolerance of simplex pivot elements.  Value: zero\n"
    "\t\ttolerance of simplex pivots (allowed: 1e-12 to 0.1).\n"
    "\t\tDefault 1e-09.  The embedded optimizer stores this value\n"
    "\t\tbut does not act on it.";

// Separate from feastol although the documented defaults agree, so tightening feastol does not by
// itself tighten the pool.
const char poolfeastol[] =
    "Feasibility tolerance of the solutions kept in the\n"
    "\t\tsolution pool.  Value: feasibility tolerance of pool\n"
    "\t\tsolutions (allowed: 1e-12 to 1).  Default 1e-06.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char poolmiptol[] =
    "Integrality tolerance of the solutions kept in the\n"
    "\t\tsolution pool.  Value: integrality tolerance of pool\n"
    "\t\tsolutions (allowed: 1e-12 to 0.5).  Default 5e-06.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char ppfactor[] =
    "Factor for partial pricing in the primal simplex.  Value:\n"
    "\t\tfactor (allowed: 0 or more).  Default 1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// 0.1 lets a matrix of 10000 entries grow to 11000 during presolve; 0 allows no growth.
const char presolvemaxgrow[] =
    "Largest relative growth of the matrix that presolve\n"
    "\t\tallows.  Value: relative growth (allowed: 0 or more).\n"
    "\t\tDefault 0.1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char primalperturb[] =
    "Size of the bound perturbation of the primal simplex.\n"
    "\t\tValues: -1 automatic (allowed: -1 to 1).  Default -1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char pseudocost[] =
    "Initial pseudo cost of branching on a variable.  Value:\n"
    "\t\tinitial cost (allowed: 0 or more).  Default 0.01.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// Works with treememtarget: for a limit of 1000 MB the defaults let the tree reach 1100 MB before
// compression starts, which then aims for 400 MB. The gap between the two keeps compression from
// starting again at once.
const char relaxtreemem[] =
    "Fraction of the tree memory limit by which it may be\n"
    "\t\texceeded before nodes are compressed.  Value: fraction\n"
    "\t\t(allowed: 0 to 1).  Default 0.1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

const char relpivottol[] =
    "Relative pivot tolerance of the simplex methods.  Value:\n"
    "\t\trelative pivot tolerance (allowed: 1e-12 to 0.5).  Default\n"
    "\t\t1e-06.  The embedded optimizer stores this value but does\n"
    "\t\tnot act on it.";

const char sbeffort[] =
    "Effort spent on strong branching, as a factor of the\n"
    "\t\tnormal effort.  Value: effort factor (allowed: 0 or more).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// The weights give the order of the set's members, so two that are nearly equal leave the order in
// doubt: 1 and 1.0000005 are closer than the default.
const char sosreftol[] =
    "Smallest difference between the weights of a special\n"
    "\t\tordered set.  Value: smallest gap between SOS weights\n"
    "\t\t(allowed: 1e-12 to 1).  Default 1e-06.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char treememtarget[] =
    "Fraction of the tree memory limit that compression aims\n"
    "\t\tfor.  Value: fraction (allowed: 0 to 1).  Default 0.4.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

}  // namespace kwdesc
