// Descriptions of the control keywords, rendered from
// optimizer/control_table.cpp (each control's purpose and the meaning of its
// values) by the test KeywordTable.ControlDescriptionsComeFromTheTable; run
// test_options with UPDATE_CONTROLS_DOC=1 to rewrite it after changing the
// table.
#include "driver/kw_desc.h"

namespace kwdesc {

// The literals join into one string. Lines after the first begin with two tabs, which marks them
// as continuations, and the last one carries no newline. A const array at namespace scope has
// internal linkage unless an extern declaration comes first, so such a declaration must be seen
// before this definition.
const char algaftercrossover[] =
    "Algorithm used to clean up the basis after crossover when\n"
    "\t\tthe crossover basis is not optimal.  Values: 1 automatic,\n"
    "\t\t2 dual simplex, 3 primal simplex (allowed: 1 to 3).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// The closing sentence of a text tells whether a setting matters: here a 3 is stored and leaves
// the solve as it was.
const char algafternetwork[] =
    "Algorithm used to finish the solve after the network\n"
    "\t\tsimplex has solved the embedded network.  Values: 1\n"
    "\t\tautomatic, 2 dual simplex, 3 primal simplex (allowed: 1 to\n"
    "\t\t3).  Default 1.  The embedded optimizer stores this value\n"
    "\t\tbut does not act on it.";

// For cut settings that do change the search see cutstrategy and cutselect.
const char autocutting[] =
    "Whether the optimizer decides by itself which cut classes\n"
    "\t\tto generate, based on how useful they were at the root.\n"
    "\t\tValues: -1 automatic, 0 off, 1 on (allowed: -1 to 1).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// This is the switch for Clp's perturbation; the sizes in dualperturb and primalperturb have no
// effect.
const char autoperturb[] =
    "Whether the simplex methods perturb the problem\n"
    "\t\tautomatically when they detect cycling or stalling.\n"
    "\t\tValues: 0 off, 1 on (allowed: 0 to 1).  Default 1.  The\n"
    "\t\tembedded optimizer acts on this control: Clp's\n"
    "\t\tperturbation: 0 never, 1 on (as Clp's own program).";

// A 0 here does not turn scaling off in Clp; scaling=0 does.
const char autoscaling[] =
    "Whether the optimizer chooses the scaling of the matrix by\n"
    "\t\titself instead of following the scaling bits.  Values: -1\n"
    "\t\tautomatic, 0 off, 1 to 3 more aggressive (allowed: -1 to\n"
    "\t\t3).  Default -1.  The embedded optimizer stores this value\n"
    "\t\tbut does not act on it.";

// Acts in one case: value 2 while nodeselection leaves the choice open (-1, 1 or 4). With
// nodeselection=3 the search goes depth first even if this is 2.
const char backtrack[] =
    "Rule for choosing the next node to solve after a dive in\n"
    "\t\tthe branch-and-bound tree ends.  Values: -1 automatic; 1\n"
    "\t\tto 12 node choice after a dive (allowed: -1 to 12).\n"
    "\t\tDefault 3.  The embedded optimizer acts on this control:\n"
    "\t\t2: Cbc's best estimate node choice (unless NODESELECTION\n"
    "\t\tchooses); the other values Cbc's own rule.";

// Shares the rule numbers 1 to 12 with backtrack, but a 2 has no effect here.
const char backtracktie[] =
    "Tie-breaking rule used when the backtrack rule finds\n"
    "\t\tseveral equally good nodes.  Values: -1 automatic; 1 to 12\n"
    "\t\ttie breaking rule (allowed: -1 to 12).  Default -1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char baralg[] =
    "Variant of the barrier (interior point) algorithm.\n"
    "\t\tValues: -1 automatic, 1 infeasible start, 2 homogeneous\n"
    "\t\tself-dual, 3 hybrid (allowed: -1 to 3).  Default -1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// A planning assumption, where barthreads is a thread count; neither changes the embedded solve.
const char barcores[] =
    "Number of processor cores the barrier algorithm assumes\n"
    "\t\twhen it plans its dense linear algebra.  Values: -1\n"
    "\t\tautomatic; cores the barrier assumes (allowed: -1 to\n"
    "\t\t1024).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char barcrash[] =
    "How the barrier algorithm constructs its starting point;\n"
    "\t\tlarger values are more conservative.  Values: 0 off, 1 to\n"
    "\t\t6 more conservative starting points (allowed: 0 to 6).\n"
    "\t\tDefault 4.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Zero is a reference, not a zero tolerance: with optimalitytol at 1e-06 the dual test uses 1e-06.
const char bardualstop[] =
    "Tolerance on dual infeasibility for stopping the barrier\n"
    "\t\talgorithm.  Values: 0 OPTIMALITYTOL (allowed: 0 to 1).\n"
    "\t\tDefault 0.  The embedded optimizer acts on this control:\n"
    "\t\tthe dual infeasibility of Ipopt (and of Bonmin's NLP\n"
    "\t\tsolves).";

// Zero stands for the fixed 1e-10 here, while in bardualstop and barprimalstop it refers to
// another control. Giving 1e-8 loosens the test a hundredfold.
const char bargapstop[] =
    "Tolerance on the relative duality gap for stopping the\n"
    "\t\tbarrier algorithm.  Values: 0 automatic (1e-10) (allowed:\n"
    "\t\t0 to 1).  Default 0.  The embedded optimizer acts on this\n"
    "\t\tcontrol: the optimality error of Ipopt (and of Bonmin's\n"
    "\t\tNLP solves).";

// The stopping test that reaches Ipopt is bargapstop, not this target.
const char bargaptarget[] =
    "Relative duality gap the barrier algorithm aims for before\n"
    "\t\tit stops.  Values: 0 automatic (allowed: 0 to 1).  Default\n"
    "\t\t0.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

const char barindeflimit[] =
    "Number of successive indefinite factorizations the barrier\n"
    "\t\talgorithm tolerates on a quadratic problem before giving\n"
    "\t\tup.  Value: indefinite factorizations allowed (allowed: 0\n"
    "\t\tor more).  Default 15.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// The text gives 0 no special meaning, unlike maxtime, where 0 lifts the limit.
const char bariterlimit[] =
    "Maximum number of barrier iterations.  Value: barrier\n"
    "\t\titerations (allowed: 0 or more).  Default 500.  The\n"
    "\t\tembedded optimizer acts on this control.";

// The sign is part of the weight, so -1 does not mean automatic here.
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

// The order decides how many nonzeros the Cholesky factor gets, hence memory and time, but not the
// optimum.
const char barorder[] =
    "Ordering algorithm used for the Cholesky factorization of\n"
    "\t\tthe barrier algorithm.  Values: 0 automatic, 1 minimum\n"
    "\t\tdegree, 2 minimum local fill, 3 nested dissection\n"
    "\t\t(allowed: 0 to 3).  Default 0.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// Automatic is 0 here, whereas barthreads and threads use -1.
const char barorderthreads[] =
    "Number of threads used to compute the barrier ordering.\n"
    "\t\tValues: 0 automatic (allowed: 0 to 1024).  Default 0.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// A 0 here silences nothing in the embedded solve; lplog and miplog do that.
const char baroutput[] =
    "Amount of barrier iteration output in the log.  Values: 0\n"
    "\t\tnone, 1 each iteration, 2 detailed (allowed: 0 to 2).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Bits add up: bits 0 and 2 together are 1 + 4 = 5.
const char barpresolve[] =
    "Bit map of extra presolve operations applied before the\n"
    "\t\tbarrier algorithm.  Value: bit map (allowed: 0 or more).\n"
    "\t\tDefault 0.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// With the default 0 and feastol=1e-8 the constraint test uses 1e-8, so tightening feastol reaches
// Ipopt too.
const char barprimalstop[] =
    "Tolerance on primal infeasibility for stopping the barrier\n"
    "\t\talgorithm.  Values: 0 FEASTOL (allowed: 0 to 1).  Default\n"
    "\t\t0.  The embedded optimizer acts on this control: the\n"
    "\t\tconstraint violation of Ipopt (and of Bonmin's NLP\n"
    "\t\tsolves).";

const char barrefiter[] =
    "Number of refinement iterations after the barrier\n"
    "\t\talgorithm when crossover is not run.  Value: refinement\n"
    "\t\titerations after the barrier (allowed: 0 or more).\n"
    "\t\tDefault 0.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// In two's complement -1 has all its bits set; here it means automatic and must not be read as a
// combination.
const char barreg[] =
    "Bit map of regularization techniques in the barrier\n"
    "\t\talgorithm.  Values: -1 automatic; bit map (allowed: -1 or\n"
    "\t\tmore).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Here -1 is not automatic: it asks for the supplied start, and 0 is the automatic choice.
const char barstart[] =
    "Starting point of the barrier algorithm.  Values: -1 use\n"
    "\t\tthe supplied start, 0 automatic, 1 to 3 built-in starts\n"
    "\t\t(allowed: -1 to 3).  Default 0.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

const char barstepstop[] =
    "Smallest barrier step length before the algorithm stops.\n"
    "\t\tValue: smallest step (allowed: 0 to 1).  Default 1e-10.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

const char barthreads[] =
    "Number of threads used by the barrier algorithm.  Values:\n"
    "\t\t-1 automatic (allowed: -1 to 1024).  Default -1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// Such a penalty must outweigh the real costs to drive infeasibility out; costs near 1e+06 would
// compete with the default.
const char bigm[] =
    "Penalty of the big-M method in the primal simplex.  Value:\n"
    "\t\tbig-M penalty (allowed: 0 or more).  Default 1e+06.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char bigmmethod[] =
    "Whether the primal simplex uses a big-M composite\n"
    "\t\tobjective instead of separate feasibility and optimality\n"
    "\t\tphases.  Values: 0 phase I/II, 1 big-M (allowed: 0 to 1).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// For a column at 2.4, down first explores x <= 2 and up first x >= 3.
const char branchchoice[] =
    "Which branch of a node is explored first.  Values: 0 down\n"
    "\t\tfirst, 1 up first, 2 by estimate, 3 automatic (allowed: 0\n"
    "\t\tto 3).  Default 3.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Cbc's branch direction: 0 down first, 1 up first;\n"
    "\t\t2 and 3 Cbc's own choice.";

// A disjunction can split on a sum, for example x + y <= 3 or x + y >= 4.
const char branchdisj[] =
    "Whether the search branches on disjunctions of constraints\n"
    "\t\tas well as on single variables.  Values: -1 automatic, 0\n"
    "\t\toff, 1 cautious, 2 aggressive (allowed: -1 to 2).  Default\n"
    "\t\t-1.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

// In a type 1 ordered set at most one member is nonzero, so one branch can fix several columns at
// once.
const char branchstruct[] =
    "Whether the search branches on structures found in the\n"
    "\t\tproblem, such as special ordered sets it detects.  Values:\n"
    "\t\t-1 automatic, 0 off, 1 on (allowed: -1 to 1).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// Node order is steered by nodeselection instead, where 3 and 5 ask for depth first.
const char breadthfirst[] =
    "Number of nodes at the top of the tree that are searched\n"
    "\t\tbreadth first before depth-first diving starts.  Value:\n"
    "\t\tnodes searched breadth first (allowed: 0 or more).\n"
    "\t\tDefault 11.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Counted in kilobytes, unlike maxmemory and treememlimit: 8 megabytes is 8192 here.
const char cachesize[] =
    "Size of the processor cache in kilobytes that the\n"
    "\t\tfactorizations assume.  Values: -1 automatic; kilobytes\n"
    "\t\t(allowed: -1 or more).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char choleskyalg[] =
    "Bit map selecting the variant of the barrier Cholesky\n"
    "\t\tfactorization.  Values: -1 automatic; bit map (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// At the default a pivot of 1e-16 falls below the tolerance and one of 1e-14 does not.
const char choleskytol[] =
    "Zero tolerance of the pivots of the barrier Cholesky\n"
    "\t\tfactorization.  Value: zero tolerance of the barrier\n"
    "\t\tfactorization (allowed: 1e-30 to 0.01).  Default 1e-15.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// Fifteen is 1 + 2 + 4 + 8, bits 0 to 3. Unrelated to clamp_note and clamp_hit in
// driver/clamp.cpp, which deal with replaced infinite bounds.
const char clamping[] =
    "Bit map of adjustments that keep the reported solution\n"
    "\t\texactly within bounds.  Values: -1 automatic; bit map\n"
    "\t\t(allowed: -1 to 15).  Default -1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// This value and lpthreads are one setting under two names, not two that add up.
const char concurrentthreads[] =
    "Number of threads used by the concurrent LP solver, which\n"
    "\t\truns several algorithms at once; the same control as\n"
    "\t\tlpthreads.  Values: -1 automatic (allowed: -1 to 1024).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Splitting a long cone adds auxiliary columns but gives small cones that linear cuts approximate
// better.
const char conedecomp[] =
    "Whether second-order cones are decomposed into smaller\n"
    "\t\tcones.  Values: -1 automatic, 0 off, 1 to 3 more\n"
    "\t\taggressive (allowed: -1 to 3).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// When minimizing, x*x is convex and -x*x is not; with 0 that difference is not checked before
// solving.
const char convexitychk[] =
    "Whether quadratic objectives and constraints are checked\n"
    "\t\tfor convexity before solving.  Values: 0 off, 1 on\n"
    "\t\t(allowed: 0 to 1).  Default 1.  The embedded optimizer\n"
    "\t\tacts on this control.";

const char corespercpu[] =
    "Number of cores per processor assumed when threads are\n"
    "\t\tassigned.  Values: -1 automatic (allowed: -1 to 1024).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// The count is reduced to on or off, so 1 and 20 act alike. The switch for the tree is
// treecovercuts.
const char covercuts[] =
    "Number of rounds of lifted cover cuts at the root node.\n"
    "\t\tValues: -1 automatic; rounds at the root (allowed: -1 or\n"
    "\t\tmore).  Default -1.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Cbc's knapsack cover cuts at the root: 0 off, n >\n"
    "\t\t0 on (the number of rounds is Cbc's, for all families\n"
    "\t\ttogether).";

const char cpuplatform[] =
    "Level of vector instructions the linear algebra may use.\n"
    "\t\tValues: -1 automatic; vector instruction level (allowed:\n"
    "\t\t-1 to 3).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Decides what maxtime=60 means: with 0 a minute on the wall clock, with 1 or 2 a minute of
// processor time, which two busy threads use up in about 30 seconds.
const char cputime[] =
    "Which clock time limits and timing statistics use.\n"
    "\t\tValues: 0 elapsed time, 1 process time, 2 thread time\n"
    "\t\t(allowed: 0 to 2).  Default 0.  The embedded optimizer\n"
    "\t\tacts on this control: the clock of MAXTIME: 0 elapsed; 1\n"
    "\t\tand 2 processor time of the process and of its engine\n"
    "\t\tprocesses (per thread has no counterpart).";

// Value 2 gives the slack basis just as 0 does, although its general meaning is one pass. With a
// starting basis supplied the control does not matter.
const char crash[] =
    "Crash procedure that builds the starting basis of the\n"
    "\t\tsimplex methods.  Values: 0 off, 1 singletons, 2 one pass,\n"
    "\t\t3 and 4 more passes (allowed: 0 to 4).  Default 2.  The\n"
    "\t\tembedded optimizer acts on this control: Clp's crash on a\n"
    "\t\tcold start: 1 simple pivots, 3 and 4 mini iterations; 0\n"
    "\t\tand 2 (the default) none: the slack basis, as Clp's own\n"
    "\t\tprogram (its dual simplex does better without).";

// After 0 there is no basis, so a later step cannot start from one. Value 2 runs the primal
// simplex just as 1 does.
const char crossover[] =
    "Whether and how a basic solution is recovered after the\n"
    "\t\tbarrier algorithm.  Values: -1 automatic, 0 none, 1 primal\n"
    "\t\tfirst, 2 dual first (allowed: -1 to 2).  Default -1.  The\n"
    "\t\tembedded optimizer acts on this control: 0: the barrier's\n"
    "\t\tpoint without crossover (no basis); -1, 1 and 2 Clp's\n"
    "\t\tcrossover by the primal simplex.";

// The default is the largest 32-bit int, in effect no limit. To stop at the barrier's point use
// crossover=0, not a small limit here, which ends the solve unfinished.
const char crossoveritlim[] =
    "Maximum number of crossover iterations.  Value: iterations\n"
    "\t\t(allowed: 0 or more).  Default 2147483647.  The embedded\n"
    "\t\toptimizer acts on this control: the iteration limit of the\n"
    "\t\tprimal simplex that crosses over from Clp's barrier point;\n"
    "\t\ta crossover stopped by it leaves the solve unfinished.";

// The upper end 31 is 1 + 2 + 4 + 8 + 16, bits 0 to 4.
const char crossoverops[] =
    "Bit map of crossover options.  Value: bit map (allowed: 0\n"
    "\t\tto 31).  Default 0.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char crossoverthreads[] =
    "Number of threads used by crossover.  Values: -1 automatic\n"
    "\t\t(allowed: -1 to 1024).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char crossovertol[] =
    "Tolerance used by crossover to decide whether the basis it\n"
    "\t\treaches is good enough.  Value: tolerance for the\n"
    "\t\tcrossover basis (allowed: 1e-12 to 1).  Default 1e-06.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// The depth setting that works in the embedded solver is cutfreq.
const char cutdepth[] =
    "Deepest level of the tree at which cuts are generated.\n"
    "\t\tValues: -1 automatic; deepest node with cuts (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// With 1000 rows, a factor of 2 would allow 2000 cuts.
const char cutfactor[] =
    "Limit on the number of cuts added, relative to the number\n"
    "\t\tof rows.  Values: -1 automatic; cuts per row (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// With 4, cuts are made at depths 0, 4, 8 and so on. Zero does not mean no cuts; cutstrategy=0
// turns them off.
const char cutfreq[] =
    "Interval in tree depth between nodes at which cuts are\n"
    "\t\tgenerated.  Values: -1 automatic; depth interval (allowed:\n"
    "\t\t-1 or more).  Default -1.  The embedded optimizer acts on\n"
    "\t\tthis control: Cbc's cut depth: cuts at nodes whose depth\n"
    "\t\tis a multiple of n; 0 as -1.";

// Turn a family off by subtracting its power of two from the largest int: 2147483647 - 32 =
// 2147483615 clears bit 5 and so drops clique cuts. Working from -1 fails, since -33 is below the
// allowed range. Bit 13 also starts lift-and-project when set, so that value runs it at the root;
// subtract 8192 as well to prevent it.
const char cutselect[] =
    "Bit map of the cut classes that may be generated.  Values:\n"
    "\t\t-1 automatic; bit map (allowed: -1 or more).  Default -1.\n"
    "\t\tThe embedded optimizer acts on this control: a clear bit\n"
    "\t\tturns off Cbc's family: 5 clique, 6 mixed integer rounding\n"
    "\t\t(both kinds), 7 knapsack cover, 11 flow cover, 12 probing\n"
    "\t\t(implications), 13 lift-and-project (a set bit runs it at\n"
    "\t\tthe root), 16 zero-half; the other bits have no\n"
    "\t\tcounterpart.";

// Sets the level for cuts as a whole, where cutselect works by family. Value 2 behaves as -1.
const char cutstrategy[] =
    "How aggressively cuts are generated in the MIP search.\n"
    "\t\tValues: -1 automatic, 0 none, 1 conservative, 2 moderate,\n"
    "\t\t3 aggressive (allowed: -1 to 3).  Default -1.  The\n"
    "\t\tembedded optimizer acts on this control: Cbc's cuts: 0\n"
    "\t\toff, 1 at the root only, 3 at every node; -1 and 2 Cbc's\n"
    "\t\town choice.";

// Automatic is the dual simplex, so 1 and 2 come to the same. The flags primal, dual and barrier
// go before this control.
const char defaultalg[] =
    "Algorithm used to solve linear problems and node\n"
    "\t\trelaxations when none is requested with primal, dual or\n"
    "\t\tbarrier.  Values: 1 automatic, 2 dual simplex, 3 primal\n"
    "\t\tsimplex, 4 barrier (allowed: 1 to 4).  Default 1.  The\n"
    "\t\tembedded optimizer acts on this control: 1: the dual\n"
    "\t\tsimplex; 2 dual simplex, 3 primal simplex, 4 Clp's\n"
    "\t\tbarrier.";

// One column with 1000 nonzeros can put a million entries into the barrier's normal matrix, hence
// the separate treatment.
const char densecollimit[] =
    "Number of nonzeros above which the barrier algorithm\n"
    "\t\ttreats a column as dense.  Values: 0 automatic (allowed: 0\n"
    "\t\tor more).  Default 0.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Matters from two threads on; with threads and mipthreads at -1 the search has one thread and
// this changes nothing.
const char deterministic[] =
    "Whether parallel MIP runs repeat exactly from run to run.\n"
    "\t\tValues: 0 off, 1 on (allowed: 0 to 1).  Default 1.  The\n"
    "\t\tembedded optimizer acts on this control: with more than\n"
    "\t\tone thread: 1 Cbc's repeatable parallel search, 0 its\n"
    "\t\topportunistic one.";

// Although 0 is listed as Devex, Clp gets steepest edge from unit weights, which saves computing
// the true weights at the start.
const char dualgradient[] =
    "Pricing used by the dual simplex method.  Values: -1\n"
    "\t\tautomatic, 0 Devex, 1 steepest edge (allowed: -1 to 1).\n"
    "\t\tDefault -1.  The embedded optimizer acts on this control:\n"
    "\t\tClp's dual pricing: 0 steepest edge from unit weights, 1\n"
    "\t\tfull steepest edge, -1 Clp's own choice.";

// A problem with 10000 rows and 100 columns has a dual with 100 rows, and the simplex basis grows
// with the row count.
const char dualize[] =
    "Whether the dual problem is solved instead of the primal.\n"
    "\t\tValues: -1 automatic, 0 primal, 1 dual (allowed: -1 to 1).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// The range leaves bit 0 as the one option, on by default.
const char dualizeops[] =
    "Bit map of options for solving the dualized problem.\n"
    "\t\tValue: bit map (allowed: 0 to 1).  Default 1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// A 0 here does not stop perturbation in Clp; autoperturb=0 does.
const char dualperturb[] =
    "Size of the cost perturbation of the dual simplex.\n"
    "\t\tValues: -1 automatic (allowed: -1 to 1).  Default -1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char dualstrategy[] =
    "Bit map of dual simplex strategies.  Value: bit map\n"
    "\t\t(allowed: 0 or more).  Default 1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

const char dualthreads[] =
    "Number of threads used by the parallel dual simplex\n"
    "\t\tmethod.  Values: -1 automatic (allowed: -1 to 1024).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Rounding can turn an exact eigenvalue 0 into -1e-12; the tolerance keeps that from counting as
// indefinite.
const char eigenvaltol[] =
    "Tolerance on eigenvalues in the convexity check of\n"
    "\t\tquadratic matrices.  Value: eigenvalue tolerance of the\n"
    "\t\tconvexity check (allowed: 1e-20 to 1).  Default 1e-06.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// Substituting a column out can add nonzeros to the rows it appears in; at 10 a step that adds 11
// would be refused.
const char elimfillin[] =
    "Largest fill-in allowed for one elimination in presolve.\n"
    "\t\tValue: fill-in allowed per elimination (allowed: 0 or\n"
    "\t\tmore).  Default 10.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// An elimination divides by its pivot: 1e-5 would enlarge errors 100000 times, 0.001 at most 1000
// times.
const char elimtol[] =
    "Pivot tolerance of eliminations in presolve.  Value: pivot\n"
    "\t\ttolerance of presolve eliminations (allowed: 0 to 1).\n"
    "\t\tDefault 0.001.  The embedded optimizer stores this value\n"
    "\t\tbut does not act on it.";

// The default is recognized by its value and leaves Clp's own setting, which is equal.
const char etatol[] =
    "Zero tolerance of the factor updates of the simplex\n"
    "\t\tmethods.  Value: zero tolerance of factor updates\n"
    "\t\t(allowed: 1e-20 to 0.001).  Default 1e-13.  The embedded\n"
    "\t\toptimizer acts on this control: Clp's factorization zero\n"
    "\t\ttolerance; at the default Clp's own (the same 1e-13).";

// The switch that turns Cbc's heuristics off is heuremphasis=0, not a 0 here.
const char feaspump[] =
    "Whether and when the feasibility pump heuristic runs.\n"
    "\t\tValues: 0 off, 1 at the root, 2 when other heuristics fail\n"
    "\t\t(allowed: 0 to 2).  Default 0.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// At the default a row x + y <= 10 holds at 10.0000005 but not at 10.00001. A barprimalstop of 0
// takes its value from here.
const char feastol[] =
    "Primal feasibility tolerance: how far a constraint or\n"
    "\t\tbound may be violated.  Value: primal feasibility\n"
    "\t\ttolerance (allowed: 1e-12 to 0.1).  Default 1e-06.  The\n"
    "\t\tembedded optimizer acts on this control.";

// Equal to feastol by default, but it does not refer to feastol as a 0 in feastol_target does.
const char feastol_perturb[] =
    "Feasibility tolerance used while the problem is perturbed.\n"
    "\t\tValue: feasibility tolerance after perturbation (allowed:\n"
    "\t\t1e-12 to 1).  Default 1e-06.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// Zero borrows feastol, so the target is 1e-06 at the defaults; a refining target would be
// smaller, such as 1e-9.
const char feastol_target[] =
    "Feasibility tolerance the solution refinement aims for.\n"
    "\t\tValues: 0 same as feastol (allowed: 0 to 0.1).  Default 0.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

const char globalfilemax[] =
    "Largest size in megabytes of the file that holds the\n"
    "\t\tsearch tree when it does not fit in memory.  Values: 0 no\n"
    "\t\tlimit; megabytes (allowed: 0 or more).  Default 0.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char globalloginterval[] =
    "Seconds between progress lines of the MIP search log.\n"
    "\t\tValue: seconds between progress lines (allowed: 0 or\n"
    "\t\tmore).  Default 5.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// A positive count works as a switch, so 1 and 50 are alike. Gomory cuts are not in cutselect's
// list of families; this control and treegomcuts steer them.
const char gomcuts[] =
    "Number of rounds of Gomory cuts at the root node.  Values:\n"
    "\t\t-1 automatic; rounds at the root (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer acts on this control:\n"
    "\t\tCbc's Gomory cuts at the root: 0 off, n > 0 on (the number\n"
    "\t\tof rounds is Cbc's).";

const char hdive_rand[] =
    "Amount of randomization in the diving heuristic.  Value:\n"
    "\t\trandomization (allowed: 0 to 1).  Default 0.1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// Of the hdive settings hdive_strategy reaches Cbc; rounding, speed and randomization do not.
const char hdive_rounding[] =
    "Rounding used by the diving heuristic.  Values: -1\n"
    "\t\tautomatic, 0 off, 1 soft, 2 hard (allowed: -1 to 2).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Although -1 lies inside the scale from -2 to 3, it means automatic and not a speed.
const char hdive_speed[] =
    "Speed of the diving heuristic: faster means fewer LP\n"
    "\t\tsolves per dive.  Values: -1 automatic; -2 slowest to 3\n"
    "\t\tfastest (allowed: -2 to 3).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Values 7, 8, 9 and 10 are one behaviour, a random pick among the six rules. Guided diving (3)
// rounds towards the incumbent, so it needs one.
const char hdive_strategy[] =
    "Which diving heuristic strategy is used.  Values: -1\n"
    "\t\tautomatic, 0 off, 1 to 10 built-in strategies (allowed: -1\n"
    "\t\tto 10).  Default -1.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Cbc's diving: 0 none, 1 fractional, 2\n"
    "\t\tcoefficient, 3 guided, 4 line search, 5 pseudo cost, 6\n"
    "\t\tvector length, 7 to 10 a random choice among them.";

// To keep heuristics at the root use heurfreq=0; a depth of 0 does not do it.
const char heurdepth[] =
    "Deepest level of the tree at which heuristics are applied.\n"
    "\t\tValues: -1 automatic; depth (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// The limits that do act on heuristics are heuremphasis and heurnodes.
const char heureffort[] =
    "Effort spent on heuristics, as a factor of the normal\n"
    "\t\teffort.  Value: effort factor (allowed: 0 or more).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Zero turns off heuristics as a whole, while heursearch=0 and hdive_strategy=0 remove one group.
// Proximity search, added by 2, looks for a better solution close to the incumbent.
const char heuremphasis[] =
    "Overall emphasis on primal heuristics in the MIP search.\n"
    "\t\tValues: -1 automatic, 0 off, 1 moderate, 2 aggressive\n"
    "\t\t(allowed: -1 to 2).  Default -1.  The embedded optimizer\n"
    "\t\tacts on this control: 0 Cbc's heuristics off, 2 its\n"
    "\t\tproximity search added; -1 and 1 Cbc's own choice.";

const char heurforcespecobj[] =
    "Whether heuristics with a special objective are run even\n"
    "\t\twhen an incumbent exists.  Values: 0 off, 1 on (allowed: 0\n"
    "\t\tto 1).  Default 0.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Values 5 and 50 act alike. Zero is named never, yet heuristics still run at the root;
// heuremphasis=0 removes them there too.
const char heurfreq[] =
    "Interval in tree depth between nodes at which heuristics\n"
    "\t\tare applied.  Values: -1 automatic, 0 never; depth\n"
    "\t\tinterval (allowed: -1 or more).  Default -1.  The embedded\n"
    "\t\toptimizer acts on this control: 0: Cbc's heuristics at the\n"
    "\t\troot only; n > 0: in the tree by Cbc's own rule (the\n"
    "\t\tinterval has no counterpart).";

// The count that stops the search is maxmipsol.
const char heurmaxsol[] =
    "Largest number of heuristic solutions sought at a node.\n"
    "\t\tValues: -1 automatic; solutions (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// A local search solves a smaller MIP of its own and the limit holds per sub-search, so ten of
// them at 200 may explore 2000 nodes.
const char heurnodes[] =
    "Largest number of nodes a local search heuristic may\n"
    "\t\texplore.  Values: -1 automatic; nodes (allowed: -1 or\n"
    "\t\tmore).  Default -1.  The embedded optimizer acts on this\n"
    "\t\tcontrol: the node limit of every Cbc heuristic's\n"
    "\t\tsub-search.";

const char heurroot[] =
    "Bit map of the heuristics run at the root node.  Values:\n"
    "\t\t-1 automatic; bit map (allowed: -1 or more).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

const char heurrootcutfreq[] =
    "How often heuristics run between the cut rounds at the\n"
    "\t\troot node.  Values: -1 automatic; cut rounds (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// RINS fixes the columns on which incumbent and relaxation agree and solves the rest as a small
// MIP. Since n is just a switch, 1 and 100 are alike.
const char heursearch[] =
    "Interval in nodes between runs of the local search\n"
    "\t\theuristics in the tree.  Values: -1 automatic, 0 never;\n"
    "\t\tnode interval (allowed: -1 or more).  Default -1.  The\n"
    "\t\tembedded optimizer acts on this control: 0: Cbc's local\n"
    "\t\tsearches off (RINS, RENS, DINS, VND, proximity, combining\n"
    "\t\tsolutions); n > 0 RINS often (the interval has no\n"
    "\t\tcounterpart).";

// The default is 0, no threads, unlike threads and mipthreads, which start at -1.
const char heurthreads[] =
    "Number of threads that run root heuristics in parallel\n"
    "\t\twith the cutting.  Values: -1 automatic, 0 none (allowed:\n"
    "\t\t-1 to 1024).  Default 0.  The embedded optimizer stores\n"
    "\t\tthis value but does not act on it.";

// Zero is a map with no bit set and -1 is automatic, so the two are different settings.
const char heurtree[] =
    "Bit map of the heuristics run in the tree.  Values: -1\n"
    "\t\tautomatic; bit map (allowed: -1 or more).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// The indicator "z = 1 implies a*x <= b" becomes a*x <= b + M*(1 - z). With M = 1e+05 and z off by
// 1e-6 the row is loosened by 0.1, hence the cap.
const char indlinbigm[] =
    "Largest big-M used when indicator constraints are\n"
    "\t\tlinearized.  Value: largest big-M (allowed: 0 or more).\n"
    "\t\tDefault 1e+05.  The embedded optimizer stores this value\n"
    "\t\tbut does not act on it.";

// A cap 1000 times smaller than the default of indlinbigm, so presolve would linearize just the
// tighter indicators.
const char indprelinbigm[] =
    "Largest big-M used when presolve linearizes indicator\n"
    "\t\tconstraints.  Value: largest big-M in presolve (allowed: 0\n"
    "\t\tor more).  Default 100.  The embedded optimizer stores\n"
    "\t\tthis value but does not act on it.";

// Separate from matrixtol, whose default of 1e-09 is not zero.
const char inputtol[] =
    "Tolerance below which input coefficients are dropped.\n"
    "\t\tValues: 0 keep all coefficients (allowed: 0 to 1).\n"
    "\t\tDefault 0.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Updates pile up between refactorizations and cost time and accuracy. Extreme values are pulled
// in: 0 acts as 1 and 5000 as 1000.
const char invertfreq[] =
    "Number of simplex iterations between refactorizations of\n"
    "\t\tthe basis.  Values: -1 automatic; iterations (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer acts on\n"
    "\t\tthis control: Clp's refactorization interval (Clp may\n"
    "\t\trefactorize earlier); 0 as 1, above 1000 as 1000.";

const char invertmin[] =
    "Smallest number of simplex iterations between\n"
    "\t\trefactorizations.  Value: iterations (allowed: 0 or more).\n"
    "\t\tDefault 3.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char keepbasis[] =
    "Whether a new solve starts from the basis of the previous\n"
    "\t\tone.  Values: 0 new basis, 1 keep the previous basis, 2\n"
    "\t\tkeep it once (allowed: 0 to 2).  Default 1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Here -1 is not automatic: it drops the free rows and is the strongest of the three settings.
const char keepnrows[] =
    "Whether free rows other than the objective are kept in the\n"
    "\t\tmatrix.  Values: -1 drop free rows, 0 drop all but the\n"
    "\t\tobjective, 1 keep (allowed: -1 to 1).  Default 1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// The candidate count that reaches Cbc is sbbest.
const char lnpbest[] =
    "Number of infeasible integer columns considered for\n"
    "\t\tbranching at each node.  Value: infeasible columns\n"
    "\t\t(allowed: 0 or more).  Default 50.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// Likewise sbiterlimit is the iteration limit that reaches Cbc.
const char lnpiterlimit[] =
    "Iteration limit of the strong branching on the best\n"
    "\t\tcolumns.  Values: -1 automatic; iterations (allowed: -1 or\n"
    "\t\tmore).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// There is no automatic value here: 0 and -1 lie outside the range.
const char localchoice[] =
    "Rule for choosing among the child nodes of the node just\n"
    "\t\tsolved.  Values: 1 to 3 choice rule (allowed: 1 to 3).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Folding merges interchangeable columns: n equal ones become a single column that carries their
// sum.
const char lpfolding[] =
    "Whether symmetric linear problems are folded into smaller\n"
    "\t\tones before solving.  Values: -1 automatic, 0 off, 1 on\n"
    "\t\t(allowed: -1 to 1).  Default -1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// The default is the largest 32-bit int, so in practice no limit; the text gives 0 no such
// meaning.
const char lpiterlimit[] =
    "Maximum number of simplex iterations.  Value: simplex\n"
    "\t\titerations (allowed: 0 or more).  Default 2147483647.  The\n"
    "\t\tembedded optimizer acts on this control.";

// The number acts as on or off: 1 and 1000 give the same lines. The search log has its own
// control, miplog.
const char lplog[] =
    "Frequency of the simplex iteration log: a line every lplog\n"
    "\t\titerations.  Values: 0 summary only; n a line every n\n"
    "\t\titerations (allowed: 0 or more).  Default 100.  The\n"
    "\t\tembedded optimizer acts on this control: 0: no lines of\n"
    "\t\tClp's simplex log; n > 0: Clp's log, a line at Clp's own\n"
    "\t\tfrequency (n has no counterpart).";

const char lpref_itlim[] =
    "Iteration limit of the simplex refinement of an LP\n"
    "\t\tsolution.  Values: -1 automatic; iterations (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// To give the embedded optimizer more threads use mipthreads or threads.
const char lpthreads[] =
    "Number of threads used by the concurrent LP solver, which\n"
    "\t\truns several algorithms at once; the same control as\n"
    "\t\tconcurrentthreads.  Values: -1 automatic (allowed: -1 to\n"
    "\t\t1024).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// A larger value favours stable pivots, a smaller one sparse factors. At the default 0.01 Clp
// keeps its own 0.1, so 0.02 gives a looser test than 0.01 does.
const char markowitztol[] =
    "Markowitz pivot tolerance of the basis factorization.\n"
    "\t\tValue: Markowitz pivot tolerance (allowed: 1e-09 to 1).\n"
    "\t\tDefault 0.01.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Clp's factorization pivot tolerance; at the\n"
    "\t\tdefault Clp's own (0.1).";

// Entries below this count as zero: at the default 1e-10 does, 1e-8 does not.
const char matrixtol[] =
    "Zero tolerance of matrix entries.  Value: zero tolerance\n"
    "\t\tof matrix entries (allowed: 1e-20 to 0.01).  Default\n"
    "\t\t1e-09.  The embedded optimizer stores this value but does\n"
    "\t\tnot act on it.";

const char maxcuttime[] =
    "Time limit in seconds for the generation of cuts.  Values:\n"
    "\t\t0 no limit; seconds (allowed: 0 or more).  Default 0.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// The driver's iis_step fetches set number 1 and returns that one, so a larger count changes
// nothing there.
const char maxiis[] =
    "Maximum number of irreducible infeasible sets sought.\n"
    "\t\tValues: -1 no limit (allowed: -1 or more).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// From x + y <= 10 with nonnegative columns follows x <= 10; very large derived bounds help little
// and carry rounding error.
const char maximpliedbound[] =
    "Largest bound that presolve derives from the constraints.\n"
    "\t\tValue: bound (allowed: 0 or more).  Default 1e+08.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char maxlocalbt[] =
    "Largest number of nodes a local backtrack may go up the\n"
    "\t\ttree.  Values: -1 automatic; nodes (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// The value is an exponent: 10 caps factors at 2^10 = 1024. Powers of two scale without rounding,
// as they change the exponent of a double and not its digits.
const char maxlogscale[] =
    "Largest scaling factor, as a power of two, that scaling\n"
    "\t\tmay apply.  Value: power of two (allowed: 0 to 64).\n"
    "\t\tDefault 64.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char maxmemory[] =
    "Soft limit in megabytes on the memory the optimizer uses.\n"
    "\t\tValues: 0 no limit; megabytes (allowed: 0 or more).\n"
    "\t\tDefault 0.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// A hard limit is meant to sit above the soft one in maxmemory; neither is enforced by the
// embedded optimizer.
const char maxmemoryhard[] =
    "Hard limit in megabytes on the memory the optimizer uses.\n"
    "\t\tValues: 0 no limit; megabytes (allowed: 0 or more).\n"
    "\t\tDefault 0.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// A 1 stops at the first integer solution, which may be far from optimal; 0 lifts the limit.
const char maxmipsol[] =
    "Number of integer solutions after which the MIP search\n"
    "\t\tstops.  Values: 0 no limit; integer solutions (allowed: 0\n"
    "\t\tor more).  Default 0.  The embedded optimizer acts on this\n"
    "\t\tcontrol.";

const char maxmiptasks[] =
    "Largest number of tasks the parallel MIP search creates.\n"
    "\t\tValues: -1 automatic (allowed: -1 or more).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// Zero has no special meaning in the text, unlike maxmipsol. With several threads and
// deterministic=0 the answer at the limit can differ between runs.
const char maxnode[] =
    "Maximum number of nodes of the MIP search.  Value: nodes\n"
    "\t\t(allowed: 0 or more).  Default 2147483647.  The embedded\n"
    "\t\toptimizer acts on this control.";

const char maxpagelines[] =
    "Number of log lines between repeated column headings.\n"
    "\t\tValue: lines between log headers (allowed: 0 or more).\n"
    "\t\tDefault 23.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// To bound the search time here use maxtime.
const char maxstalltime[] =
    "Seconds the MIP search may go without improving the\n"
    "\t\tincumbent before it stops.  Values: 0 no limit; seconds\n"
    "\t\t(allowed: 0 or more).  Default 0.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// Elapsed time holds for cputime=0; with 1 or 2 the same number counts processor seconds.
const char maxtime[] =
    "Time limit in seconds for the solve.  Values: 0 no limit;\n"
    "\t\tseconds of elapsed time (allowed: 0 or more).  Default 0.\n"
    "\t\tThe embedded optimizer acts on this control.";

// Worse means larger when minimizing: at 50 a node with bound 51 is pruned. A cutoff better than
// the optimum prunes the optimum too, and no solution is found.
const char mipabscutoff[] =
    "Objective cutoff: nodes whose bound is worse than this are\n"
    "\t\tpruned.  Values: objective cutoff; 1e40 means none\n"
    "\t\t(allowed: any value).  Default 1e+40.  The embedded\n"
    "\t\toptimizer acts on this control.";

// With bound 99 and incumbent 100 the difference is 1, so a value of 1 stops there.
const char mipabsstop[] =
    "Absolute gap between the best bound and the incumbent at\n"
    "\t\twhich the MIP search stops.  Value: stop when best bound\n"
    "\t\tand incumbent differ by this (allowed: 0 or more).\n"
    "\t\tDefault 0.  The embedded optimizer acts on this control.";

// Negative because the next solution must be better: when minimizing, an incumbent of 100 gives
// the cutoff 99.99999. For objectives that take whole numbers, -0.99 prunes more and still admits
// 99.
const char mipaddcutoff[] =
    "Offset added to the objective of each new incumbent to\n"
    "\t\tform the new cutoff.  Value: cutoff offset from each new\n"
    "\t\tincumbent (allowed: any value).  Default -1e-05.  The\n"
    "\t\tembedded optimizer acts on this control.";

// Two independent parts of 1000 nodes each cost about 2000 nodes apart, but up to their product
// when searched as one.
const char mipcomponents[] =
    "Whether independent components of a MIP are solved\n"
    "\t\tseparately.  Values: -1 automatic, 0 off, 1 on (allowed:\n"
    "\t\t-1 to 1).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char mipconcurnodes[] =
    "Number of nodes the concurrent MIP runs explore before one\n"
    "\t\tis chosen.  Values: -1 automatic; nodes (allowed: -1 or\n"
    "\t\tmore).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Concurrent runs race on the same root problem, whereas mipthreads divides one search.
const char mipconcursolves[] =
    "Number of concurrent runs of the MIP root solve.  Values:\n"
    "\t\t-1 automatic (allowed: -1 to 1024).  Default -1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// Such reductions keep at least one optimal solution, so the optimal value stands but tied
// solutions can be lost.
const char mipdualreductions[] =
    "Whether presolve and the search may use reductions that\n"
    "\t\tcan remove optimal solutions.  Values: 0 off, 1 on, 2\n"
    "\t\trestricted (allowed: 0 to 2).  Default 1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Kappa is the condition number: at 1e10 a relative error of 1e-16 can grow to about 1e-6 in the
// solution.
const char mipkappafreq[] =
    "Interval in nodes between condition-number checks of the\n"
    "\t\tbasis.  Values: 0 never; node interval (allowed: 0 or\n"
    "\t\tmore).  Default 0.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Negative numbers are intervals: -100 asks for a line every 100 nodes. The range stops at
// -2147483647 because -2147483648 has no positive counterpart in an int. For the embedded search 3
// and -100 are alike.
const char miplog[] =
    "Amount of MIP search output in the log.  Values: 0 none, 1\n"
    "\t\tsummary, 2 each solution, 3 each node, -n every n nodes\n"
    "\t\t(allowed: -2147483647 to 3).  Default -100.  The embedded\n"
    "\t\toptimizer acts on this control: 0: no search log and no\n"
    "\t\tprogress lines; any other value Cbc's normal log (its\n"
    "\t\tdetailed one would bypass the callback).";

const char mipops[] =
    "Bit map of MIP search options.  Value: bit map (allowed: 0\n"
    "\t\tor more).  Default 0.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// One set bit acts like several, so 1 and 255 are the same. The second search keeps the verdict
// from resting on the preprocessed model, at the price of searching again.
const char mippresolve[] =
    "Bit map of the presolve operations used on MIP problems.\n"
    "\t\tValues: -1 automatic; bit map (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer acts on this control:\n"
    "\t\t0 and -1: no Cbc preprocessing; bits set: Cbc's integer\n"
    "\t\tpreprocessing finds a first solution, and a search without\n"
    "\t\tit, started from that solution, gives the verdict (its\n"
    "\t\tbits have no counterpart).";

// A small tree has few open nodes, so extra tasks may work on ones that would soon be pruned.
const char miprampup[] =
    "Whether the parallel MIP search limits its tasks while the\n"
    "\t\ttree is small.  Values: -1 automatic, 0 off, 1 on\n"
    "\t\t(allowed: -1 to 1).  Default -1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

const char miprefiterlim[] =
    "Iteration limit of the refinement of MIP solutions.\n"
    "\t\tValues: -1 automatic; iterations (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// An incumbent of 2000 gives an offset of 0.2 at the default, while mipaddcutoff stays the same
// whatever the size of the objective.
const char miprelcutoff[] =
    "Offset relative to the incumbent objective that forms the\n"
    "\t\tnew cutoff.  Value: cutoff offset relative to the\n"
    "\t\tincumbent (allowed: 0 to 1).  Default 1e-04.  The embedded\n"
    "\t\toptimizer acts on this control.";

// With an objective near 10000 the default stops while bound and incumbent may still differ by
// about 1. Lower it when that difference matters.
const char miprelstop[] =
    "Relative gap between the best bound and the incumbent at\n"
    "\t\twhich the MIP search stops.  Value: stop at this relative\n"
    "\t\tgap (allowed: 0 to 1).  Default 1e-04.  The embedded\n"
    "\t\toptimizer acts on this control.";

// A restart presolves again with what was learnt and gives up the tree, so it pays off early in
// the search.
const char miprestart[] =
    "Whether the MIP search may restart after presolving again.\n"
    "\t\tValues: -1 automatic, 0 off, 1 cautious, 2 aggressive\n"
    "\t\t(allowed: -1 to 2).  Default -1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

const char miprestartfactor[] =
    "How readily the MIP search restarts; larger values restart\n"
    "\t\tmore often.  Value: factor (allowed: 0 or more).  Default\n"
    "\t\t1.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

// A bound of 99 against an incumbent of 100 is a gap of about 0.01, below 0.02, so a restart would
// come too late to help.
const char miprestartgaptol[] =
    "Relative gap below which the MIP search does not restart.\n"
    "\t\tValue: relative gap (allowed: 0 to 1).  Default 0.02.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// The stopping rules that act are maxtime, maxnode, maxmipsol, mipabsstop and miprelstop.
const char mipstop[] =
    "Rule for stopping the MIP search early.  Values: 0 run to\n"
    "\t\tthe end, 1 to 3 earlier stopping rules (allowed: 0 to 3).\n"
    "\t\tDefault 0.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Goes before threads: threads=8 with mipthreads=2 runs two. If both are -1 the search has one
// thread.
const char mipthreads[] =
    "Number of threads used by the MIP search.  Values: -1\n"
    "\t\tautomatic (allowed: -1 to 1024).  Default -1.  The\n"
    "\t\tembedded optimizer acts on this control: Cbc's threads\n"
    "\t\t(before THREADS); -1 one thread.";

// At the default 2.000004 counts as 2, and 0.3 is accepted but applied as 0.1. Cbc's tolerance is
// kept tighter because rounding by 5e-06 moves a row by 5 when the coefficient is 1e6.
const char miptol[] =
    "Integrality tolerance: how far an integer variable may be\n"
    "\t\tfrom an integer.  Value: integrality tolerance (allowed:\n"
    "\t\t1e-12 to 0.5).  Default 5e-06.  The embedded optimizer\n"
    "\t\tacts on this control: the relaxation is taken as integral\n"
    "\t\twithin it (at most 0.1); Cbc's own tolerance is at most\n"
    "\t\t1e-9, since Cbc rounds what it finds integral.";

// Zero borrows miptol, which is 5e-06 at the defaults.
const char miptoltarget[] =
    "Integrality tolerance the solution refinement aims for.\n"
    "\t\tValues: 0 same as miptol (allowed: 0 to 0.5).  Default 0.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// Outer approximation replaces a convex quadratic by tangents: x*x <= y taken at x = 2 gives 4*x -
// 4 <= y.
const char miqcpalg[] =
    "Algorithm for problems with integer variables and\n"
    "\t\tquadratic constraints.  Values: -1 automatic, 0 barrier, 1\n"
    "\t\touter approximation (allowed: -1 to 1).  Default -1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// A degenerate iteration changes the basis but not the objective, so a long run of them suggests
// stalling.
const char netstalllimit[] =
    "Number of degenerate iterations after which the network\n"
    "\t\tsimplex stops.  Values: -1 automatic; iterations (allowed:\n"
    "\t\t-1 or more).  Default -1.  The embedded optimizer stores\n"
    "\t\tthis value but does not act on it.";

const char nodeprobingeffort[] =
    "Effort spent on probing at the nodes of the tree.  Value:\n"
    "\t\teffort factor (allowed: 0 to 10).  Default 1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// Best bound (2) tends to prove optimality in fewer nodes but keeps many open; depth first (3 and
// 5) holds few open. These three values go before backtrack=2.
const char nodeselection[] =
    "Rule for selecting the next node of the MIP search.\n"
    "\t\tValues: -1 automatic; 1 to 5 node rules (allowed: -1 to\n"
    "\t\t5).  Default -1.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Cbc's node choice: 2 best bound, 3 and 5 depth\n"
    "\t\tfirst; 1 and 4 as -1, Cbc's own rule.";

// A 3 would multiply by 8 and -3 divide by 8. Zero means automatic and not the factor 2^0 = 1.
const char objscalefactor[] =
    "Power of two by which the objective is scaled.  Values:\n"
    "\t\tpower of two; 0 automatic (allowed: -64 to 64).  Default\n"
    "\t\t0.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

// When minimizing, a reduced cost of -5e-7 passes at the default and -1e-5 does not. A bardualstop
// of 0 takes its value from here.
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

// At the default a value of 3e-06 would count as 0, but the embedded optimizer does not apply
// this.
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

// Negative integers are allowed, so -1 is an ordinary seed and not automatic.
const char permuteseed[] =
    "Seed of the random permutations used by the tuner and by\n"
    "\t\ttesting.  Value: random seed (allowed: any integer).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// An absolute test, where relpivottol is a relative one; markowitztol is the pivot tolerance that
// reaches Clp.
const char pivottol[] =
    "Zero tolerance of simplex pivot elements.  Value: zero\n"
    "\t\ttolerance of simplex pivots (allowed: 1e-12 to 0.1).\n"
    "\t\tDefault 1e-09.  The embedded optimizer stores this value\n"
    "\t\tbut does not act on it.";

// Solutions equal on the integer columns but different on continuous ones are duplicates under 3
// and distinct under 1.
const char pooldups[] =
    "Which duplicate solutions are removed from the solution\n"
    "\t\tpool.  Values: 0 keep all, 1 exact, 2 within tolerance, 3\n"
    "\t\ton integer columns (allowed: 0 to 3).  Default 3.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char poolfeastol[] =
    "Feasibility tolerance of the solutions kept in the\n"
    "\t\tsolution pool.  Value: feasibility tolerance of pool\n"
    "\t\tsolutions (allowed: 1e-12 to 1).  Default 1e-06.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// No number lies farther than 0.5 from an integer, so at the upper end the test passes for any
// value.
const char poolmiptol[] =
    "Integrality tolerance of the solutions kept in the\n"
    "\t\tsolution pool.  Value: integrality tolerance of pool\n"
    "\t\tsolutions (allowed: 1e-12 to 0.5).  Default 5e-06.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// Partial pricing looks at part of the columns per iteration; pricingalg=-1 selects it in Clp.
const char ppfactor[] =
    "Factor for partial pricing in the primal simplex.  Value:\n"
    "\t\tfactor (allowed: 0 or more).  Default 1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char preanalyticcenter[] =
    "Whether an analytic center is computed and used by\n"
    "\t\tpresolve and heuristics.  Values: -1 automatic, 0 off, 1\n"
    "\t\tto 3 uses (allowed: -1 to 3).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char prebasisred[] =
    "Whether presolve uses a lattice basis reduction.  Values:\n"
    "\t\t0 off, 1 on (allowed: 0 to 1).  Default 0.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// From x*x + y*y <= t*t with 0 <= t <= 5 follow the bounds -5 and 5 on x and y.
const char prebndredcone[] =
    "Whether presolve tightens bounds using the conic\n"
    "\t\tconstraints.  Values: -1 automatic, 0 off, 1 on (allowed:\n"
    "\t\t-1 to 1).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char prebndredquad[] =
    "Whether presolve tightens bounds using the quadratic\n"
    "\t\tconstraints.  Values: -1 automatic, 0 off, 1 on (allowed:\n"
    "\t\t-1 to 1).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char precoefelim[] =
    "How aggressively presolve removes coefficients.  Values: 0\n"
    "\t\toff, 1 cautious, 2 aggressive (allowed: 0 to 2).  Default\n"
    "\t\t2.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

// This finds the components; solving them apart is the matter of mipcomponents.
const char precomponents[] =
    "Whether presolve finds independent components.  Values: -1\n"
    "\t\tautomatic, 0 off, 1 on (allowed: -1 to 1).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// A product x*y becomes separable as u*u - v*v with u = (x + y)/2 and v = (x - y)/2.
const char preconvertsep[] =
    "Bit map of structures presolve converts into separable\n"
    "\t\tform.  Values: -1 automatic; bit map (allowed: -1 or\n"
    "\t\tmore).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char predomcol[] =
    "How aggressively presolve removes dominated columns.\n"
    "\t\tValues: -1 automatic, 0 off, 1 cautious, 2 aggressive\n"
    "\t\t(allowed: -1 to 2).  Default -1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// With nonnegative columns the row x + y <= 5 makes x <= 8 redundant.
const char predomrow[] =
    "How aggressively presolve removes dominated rows.  Values:\n"
    "\t\t-1 automatic, 0 off, 1 to 3 more aggressive (allowed: -1\n"
    "\t\tto 3).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Multiples count as duplicates: 2x + 2y <= 8 and x + y <= 5 leave x + y <= 4. In Clp bit 6 of
// presolveops switches this reduction.
const char preduprow[] =
    "How aggressively presolve removes duplicate rows.  Values:\n"
    "\t\t-1 automatic, 0 off, 1 to 3 more aggressive (allowed: -1\n"
    "\t\tto 3).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char prefolding[] =
    "Whether presolve folds symmetric problems.  Values: -1\n"
    "\t\tautomatic, 0 off, 1 on (allowed: -1 to 1).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// For binaries, a + b <= 1 means that a = 1 implies b = 0.
const char preimplications[] =
    "Whether presolve uses implications between binary\n"
    "\t\tvariables.  Values: -1 automatic, 0 off, 1 on (allowed: -1\n"
    "\t\tto 1).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// A dependent equality row adds no information but makes the barrier's normal matrix singular.
const char prelindep[] =
    "Whether presolve removes linearly dependent rows.  Values:\n"
    "\t\t-1 automatic, 0 off, 1 on (allowed: -1 to 1).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

const char preobjcutdetect[] =
    "Whether presolve detects and removes objective cuts.\n"
    "\t\tValues: 0 off, 1 on (allowed: 0 to 1).  Default 1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// Order leaves the optimal value alone but can change the path to it, so permuting shows how
// stable a run is.
const char prepermute[] =
    "Bit map of the parts of the problem that presolve permutes\n"
    "\t\trandomly.  Value: bit map (allowed: 0 to 15).  Default 0.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// Probing sets a binary to 0 and to 1 in turn and keeps what both cases imply. Bit 12 of cutselect
// names the same family.
const char preprobing[] =
    "How much probing on binary variables presolve does.\n"
    "\t\tValues: -1 automatic, 0 off, 1 to 3 more aggressive\n"
    "\t\t(allowed: -1 to 3).  Default -1.  The embedded optimizer\n"
    "\t\tacts on this control: Cbc's probing: 0 off, 1 at the root,\n"
    "\t\t2 also in the tree where it moves the bound, 3 at every\n"
    "\t\tnode.";

// Covers both Clp and Cbc, where presolveops trims Clp's reductions one by one.
const char presolve[] =
    "Whether the problem is presolved before solving.  Values:\n"
    "\t\t0 off, 1 on, 2 on keeping redundant bounds (allowed: 0 to\n"
    "\t\t2).  Default 1.  The embedded optimizer acts on this\n"
    "\t\tcontrol: 0: no Clp presolve and no Cbc presolve; 2 as 1\n"
    "\t\t(keeping redundant bounds has no counterpart).";

// At 0.1 a matrix of 10000 nonzeros could grow to 11000.
const char presolvemaxgrow[] =
    "Largest relative growth of the matrix that presolve\n"
    "\t\tallows.  Value: relative growth (allowed: 0 or more).\n"
    "\t\tDefault 0.1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// The default 511 is 2^9 - 1, bits 0 to 8 set. Subtract to turn a reduction off: 511 - 8 = 503
// drops dual reductions and 511 - 256 = 255 drops eliminations. Bits 4 and 7 are set too but have
// no counterpart, so clearing them changes nothing.
const char presolveops[] =
    "Bit map of presolve operations.  Value: bit map (allowed:\n"
    "\t\t0 or more).  Default 511.  The embedded optimizer acts on\n"
    "\t\tthis control: Clp's presolve: bit 0 singleton columns, 1\n"
    "\t\tsingleton rows, 2 forcing rows, 3 dual reductions, 5\n"
    "\t\tduplicate columns, 6 duplicate rows, 8 eliminations\n"
    "\t\t(doubletons, tripletons, implied free columns); a clear\n"
    "\t\tbit turns that reduction off; the other bits have no\n"
    "\t\tcounterpart.";

// One pass can open work for the next: a singleton row that fixes a column may leave another row a
// singleton.
const char presolvepasses[] =
    "Number of passes of presolve.  Value: passes (allowed: 0\n"
    "\t\tor more).  Default 1.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Clp's presolve passes.";

// Here -1 means partial pricing and 0 is automatic. Values 2 and 3 are the same in Clp.
const char pricingalg[] =
    "Pricing used by the primal simplex method.  Values: -1\n"
    "\t\tpartial, 0 automatic, 1 Devex, 2 and 3 steepest edge\n"
    "\t\t(allowed: -1 to 3).  Default 0.  The embedded optimizer\n"
    "\t\tacts on this control: Clp's primal pricing: -1 partial\n"
    "\t\tdevex, 0 Clp's own choice, 1 exact devex, 2 and 3 steepest\n"
    "\t\tedge (3's unit initial weights have no counterpart).";

const char primalops[] =
    "Bit map of primal simplex options.  Values: -1 automatic;\n"
    "\t\tbit map (allowed: -1 or more).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Perturbs bounds where dualperturb perturbs costs, since the two methods meet degeneracy in
// different places.
const char primalperturb[] =
    "Size of the bound perturbation of the primal simplex.\n"
    "\t\tValues: -1 automatic (allowed: -1 to 1).  Default -1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// The sense is reversed: 0 is on and 1 is off, against quadunshift, where 1 is on.
const char primalunshift[] =
    "Whether the primal simplex removes its bound shifts at the\n"
    "\t\tend.  Values: 0 on, 1 off (allowed: 0 to 1).  Default 0.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// A pseudo cost is the objective change per unit moved: if taking x from 2.4 down to 2 worsens the
// bound by 2, it is 2 / 0.4 = 5.
const char pseudocost[] =
    "Initial pseudo cost of branching on a variable.  Value:\n"
    "\t\tinitial cost (allowed: 0 or more).  Default 0.01.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char pseudocost_ud[] =
    "Whether pseudo costs are updated from the branching\n"
    "\t\tresults.  Values: -1 automatic, 0 off, 1 at the root, 2 in\n"
    "\t\tthe tree (allowed: -1 to 2).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char qccuts[] =
    "Number of rounds of outer-approximation cuts for quadratic\n"
    "\t\tconstraints.  Values: -1 automatic; rounds (allowed: -1 or\n"
    "\t\tmore).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// There is no automatic value; the default 0 names the barrier.
const char qcrootalg[] =
    "Algorithm for the root node of problems with quadratic\n"
    "\t\tconstraints.  Values: 0 barrier, 1 dual simplex on outer\n"
    "\t\tapproximations (allowed: 0 to 1).  Default 0.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char quadunshift[] =
    "Whether shifts of quadratic problems are removed at the\n"
    "\t\tend of the solve.  Values: -1 automatic, 0 off, 1 on\n"
    "\t\t(allowed: -1 to 1).  Default -1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// The tolerances refinement aims for are in feastol_target, opttol_target and miptoltarget.
const char refineops[] =
    "Bit map of solution refinement options.  Value: bit map\n"
    "\t\t(allowed: 0 or more).  Default 1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// With treememlimit at 1000 megabytes, 0.1 would let the tree reach 1100 before nodes are
// compressed.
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

// For a binary column x*x equals x, so a multiple of x*x - x can be added to make the matrix
// convex without changing the objective.
const char repairindefq[] =
    "Whether an indefinite quadratic matrix is repaired when\n"
    "\t\tthat is possible.  Values: 0 off, 1 repair an indefinite\n"
    "\t\tquadratic matrix (allowed: 0 to 1).  Default 1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char resourcestrategy[] =
    "Whether the optimizer adapts its strategy to the memory\n"
    "\t\tavailable.  Values: 0 off, 1 adapt to available memory\n"
    "\t\t(allowed: 0 to 1).  Default 0.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// Cuts and columns fixed at the root can expose reductions that the first presolve could not see.
const char rootpresolve[] =
    "Whether the problem is presolved again at the root after\n"
    "\t\tcutting.  Values: -1 automatic, 0 off, 1 on (allowed: -1\n"
    "\t\tto 1).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Each candidate is tried in two directions, so 20 of them can cost 40 short simplex solves, which
// sbiterlimit bounds.
const char sbbest[] =
    "Number of candidates evaluated by strong branching.\n"
    "\t\tValues: -1 automatic; candidates (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer acts on this control:\n"
    "\t\tCbc's strong branching candidates; 0 no strong branching.";

const char sbeffort[] =
    "Effort spent on strong branching, as a factor of the\n"
    "\t\tnormal effort.  Value: effort factor (allowed: 0 or more).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char sbestimate[] =
    "Rule for estimating the degradation of branching\n"
    "\t\tcandidates.  Values: -1 automatic; 1 to 6 estimate rules\n"
    "\t\t(allowed: -1 to 6).  Default -1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// A dual simplex stopped early still gives a valid bound, so a short solve is enough to compare
// candidates.
const char sbiterlimit[] =
    "Iteration limit of strong branching for each candidate.\n"
    "\t\tValues: -1 automatic; iterations (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer acts on this control:\n"
    "\t\tCbc's iteration limit of each strong branching solve.";

// A list of 100 from which sbbest takes 10 would mean 100 cheap estimates and 10 trial solves.
const char sbselect[] =
    "Size of the candidate list from which strong branching\n"
    "\t\tcandidates are chosen.  Values: -1 automatic; candidates\n"
    "\t\t(allowed: -1 or more).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// The default 163 is 128 + 32 + 2 + 1. It contains bit 5 but is recognized as a whole and means
// automatic. The values 32 and 35 give equilibrium scaling and 3 gives geometric, so clearing one
// bit of the default also leaves the automatic choice.
const char scaling[] =
    "Bit map of scaling methods.  Value: bit map (allowed: 0 or\n"
    "\t\tmore).  Default 163.  The embedded optimizer acts on this\n"
    "\t\tcontrol: 0 no scaling; 163 (the default) Clp's automatic\n"
    "\t\tchoice; other values with bit 5 (by the largest element)\n"
    "\t\tClp's equilibrium scaling, without it Clp's geometric\n"
    "\t\tscaling; the other bits have no counterpart.";

// Sifting solves over a part of the columns and brings in others with attractive reduced costs.
// Re-solves and solves that have a starting basis take the plain simplex even at 1.
const char sifting[] =
    "Whether the sifting algorithm is used on problems with\n"
    "\t\tmany more columns than rows.  Values: -1 automatic, 0 off,\n"
    "\t\t1 on (allowed: -1 to 1).  Default -1.  The embedded\n"
    "\t\toptimizer acts on this control: 1: the first solve of a\n"
    "\t\tproblem without a starting basis is Clp's sprint (its\n"
    "\t\tsifting), then checked as any other; -1 and 0 the plain\n"
    "\t\tsimplex.";

// With sifting at -1 or 0 this number has no effect.
const char siftpasses[] =
    "Number of sifting passes.  Value: passes (allowed: 0 or\n"
    "\t\tmore).  Default 4.  The embedded optimizer acts on this\n"
    "\t\tcontrol: the passes of Clp's sprint when SIFTING is 1.";

const char siftpresolveops[] =
    "Bit map of presolve operations applied to the sifting\n"
    "\t\tsubproblems.  Values: -1 automatic; bit map (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char siftswitch[] =
    "Number of infeasibilities below which sifting switches to\n"
    "\t\tthe dual simplex.  Values: -1 automatic; infeasibilities\n"
    "\t\t(allowed: -1 or more).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Busy waiting reacts faster but keeps a core loaded; sleeping frees it for other work.
const char sleeponthreadwait[] =
    "Whether waiting threads sleep or busy wait.  Values: -1\n"
    "\t\tautomatic, 0 busy wait, 1 sleep (allowed: -1 to 1).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Weights give the members their order, so 1 and 1.0000001 would be too close at the default.
const char sosreftol[] =
    "Smallest difference between the weights of a special\n"
    "\t\tordered set.  Value: smallest gap between SOS weights\n"
    "\t\t(allowed: 1e-12 to 1).  Default 1e-06.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Three identical machines give 3! = 6 equivalent schedules, which a search that ignores symmetry
// may visit one by one.
const char symmetry[] =
    "How much symmetry is detected and exploited in the MIP\n"
    "\t\tsearch.  Values: 0 off, 1 cautious, 2 aggressive (allowed:\n"
    "\t\t0 to 2).  Default 1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// The effect here is on Cbc's tree search, so a pure LP gains nothing from threads=8.
const char threads[] =
    "Default number of threads used by all algorithms.  Values:\n"
    "\t\t-1 automatic (allowed: -1 to 1024).  Default -1.  The\n"
    "\t\tembedded optimizer acts on this control: Cbc's threads\n"
    "\t\tunless MIPTHREADS is set; -1 one thread.";

// To learn why an LP is infeasible use the driver's keyword iis, which returns suffix values.
const char trace[] =
    "Whether the reasons for infeasibility are traced in\n"
    "\t\tpresolve.  Values: 0 off, 1 on (allowed: 0 to 1).  Default\n"
    "\t\t0.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

const char treecompress[] =
    "Level of compression of the nodes of the stored search\n"
    "\t\ttree.  Values: 0 off, 1 to 9 stronger compression\n"
    "\t\t(allowed: 0 to 9).  Default 2.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// Zero still allows these cuts at the root, where covercuts decides.
const char treecovercuts[] =
    "Number of rounds of lifted cover cuts at nodes of the\n"
    "\t\ttree.  Values: -1 automatic; rounds per node (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer acts on\n"
    "\t\tthis control: Cbc's knapsack cover cuts in the tree: 0 at\n"
    "\t\tthe root only, n > 0 at every node.";

// The arithmetic of cutselect applies: 2147483647 - 65536 = 2147418111 clears bit 16 and keeps
// zero-half cuts to the root.
const char treecuts[] =
    "Bit map of the cut classes generated in the tree.  Values:\n"
    "\t\t-1 automatic; bit map (allowed: -1 or more).  Default -1.\n"
    "\t\tThe embedded optimizer acts on this control: the bits of\n"
    "\t\tCUTSELECT: a clear bit keeps that family to the root.";

// A positive number means every node and not a count of rounds, so 1 and 10 act alike.
const char treegomcuts[] =
    "Number of rounds of Gomory cuts at nodes of the tree.\n"
    "\t\tValues: -1 automatic; rounds per node (allowed: -1 or\n"
    "\t\tmore).  Default -1.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Cbc's Gomory cuts in the tree: 0 at the root\n"
    "\t\tonly, n > 0 at every node.";

// Zero is automatic here but means no limit in maxmemory.
const char treememlimit[] =
    "Soft limit in megabytes on the memory of the stored search\n"
    "\t\ttree.  Values: 0 automatic; megabytes (allowed: 0 or\n"
    "\t\tmore).  Default 0.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// With a limit of 1000 megabytes, 0.4 would have compression aim for 400.
const char treememtarget[] =
    "Fraction of the tree memory limit that compression aims\n"
    "\t\tfor.  Value: fraction (allowed: 0 to 1).  Default 0.4.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// The range ends at 1 + 2 + 4 = 7; the default 3 has bits 0 and 1 set.
const char treeoutlev[] =
    "Bit map of messages about the stored search tree.  Value:\n"
    "\t\tbit map (allowed: 0 to 7).  Default 3.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char tunerhistory[] =
    "Whether the tuner reuses results of earlier tuning runs.\n"
    "\t\tValues: 0 none, 1 reuse, 2 reuse and extend (allowed: 0 to\n"
    "\t\t2).  Default 2.  The embedded optimizer stores this value\n"
    "\t\tbut does not act on it.";

// Counts the tuner's runs together: ten runs of 60 seconds use up 600. The other tuner controls
// are stored without effect.
const char tunermaxtime[] =
    "Time limit in seconds for the tuner.  Values: 0 no limit;\n"
    "\t\tseconds of all tuner runs (allowed: 0 or more).  Default\n"
    "\t\t0.  The embedded optimizer acts on this control.";

const char tunermethod[] =
    "Set of control settings the tuner tries.  Values: -1\n"
    "\t\tautomatic; method number (allowed: -1 or more).  Default\n"
    "\t\t-1.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

// Timing a setting on several orderings makes a lucky one count less; permuteseed is the seed for
// them.
const char tunerpermute[] =
    "Number of permuted runs of each setting the tuner makes.\n"
    "\t\tValue: permuted runs (allowed: 0 or more).  Default 0.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

const char tunertarget[] =
    "Measure the tuner uses to compare settings.  Values: -1\n"
    "\t\tautomatic; 0 to 6 measures (allowed: -1 to 6).  Default\n"
    "\t\t-1.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

// Threads multiply: 4 tuner runs with 2 threads each would keep 8 cores busy.
const char tunerthreads[] =
    "Number of tuner runs made in parallel.  Values: -1\n"
    "\t\tautomatic (allowed: -1 to 1024).  Default 1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// The branching controls that act are branchchoice, sbbest and sbiterlimit.
const char varselection[] =
    "Rule for estimating the cost of branching on a variable.\n"
    "\t\tValues: -1 automatic; 1 to 6 rules (allowed: -1 to 6).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

}  // namespace kwdesc
