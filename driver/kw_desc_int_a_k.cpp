// Descriptions of the integer control keywords, a to k.
#include "driver/kw_desc.h"

namespace kwdesc {

// Holds the help texts for integer controls, in alphabetical order and on one template: what the
// control governs, its values, the allowed range, the default, and whether the embedded optimizer
// acts on the value or merely stores it. That closing sentence decides what a user can expect,
// because a stored value leaves the solve unchanged. Range, default and effect are plain prose
// that nothing here enforces, so a change where a control is checked or applied needs the same
// change in its text. Within an array, each piece but the last ends in \n and the next opens with
// two tabs, which indents the continuation lines in the output.
const char algaftercrossover[] =
    "Algorithm used to clean up the basis after crossover when\n"
    "\t\tthe crossover basis is not optimal.  Values: 1 automatic,\n"
    "\t\t2 dual simplex, 3 primal simplex (allowed: 1 to 3).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Uses the same numbering as algaftercrossover: 1 automatic, 2 dual, 3 primal. The first three
// values of defaultalg agree with it too, but that control adds 4 for barrier, which is outside
// the range here.
const char algafternetwork[] =
    "Algorithm used to finish the solve after the network\n"
    "\t\tsimplex has solved the embedded network.  Values: 1\n"
    "\t\tautomatic, 2 dual simplex, 3 primal simplex (allowed: 1 to\n"
    "\t\t3).  Default 1.  The embedded optimizer stores this value\n"
    "\t\tbut does not act on it.";

// Shows a common convention of these texts: -1 leaves the decision to the optimizer, whereas 0 is
// a definite no. The two must not be merged when the wording is edited, since only 0 promises that
// the feature is off.
const char autocutting[] =
    "Whether the optimizer decides by itself which cut classes\n"
    "\t\tto generate, based on how useful they were at the root.\n"
    "\t\tValues: -1 automatic, 0 off, 1 on (allowed: -1 to 1).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Has no -1, so the default 1 is a definite setting and not a request for automatic choice. The
// part after the colon states which Clp behaviour each value leads to, which is what a user of
// this build will observe.
const char autoperturb[] =
    "Whether the simplex methods perturb the problem\n"
    "\t\tautomatically when they detect cycling or stalling.\n"
    "\t\tValues: 0 off, 1 on (allowed: 0 to 1).  Default 1.  The\n"
    "\t\tembedded optimizer acts on this control: Clp's\n"
    "\t\tperturbation: 0 never, 1 on (as Clp's own program).";

const char autoscaling[] =
    "Whether the optimizer chooses the scaling of the matrix by\n"
    "\t\titself instead of following the scaling bits.  Values: -1\n"
    "\t\tautomatic, 0 off, 1 to 3 more aggressive (allowed: -1 to\n"
    "\t\t3).  Default -1.  The embedded optimizer stores this value\n"
    "\t\tbut does not act on it.";

// Just one value has its own effect, and it ranks below nodeselection. With backtrack=2 and
// nodeselection=-1 the search uses best estimate; with nodeselection=2 best bound wins and
// backtrack=2 has no say. The default 3 falls under the other values, so an untouched setting
// means Cbc's own rule.
const char backtrack[] =
    "Rule for choosing the next node to solve after a dive in\n"
    "\t\tthe branch-and-bound tree ends.  Values: -1 automatic; 1\n"
    "\t\tto 12 node choice after a dive (allowed: -1 to 12).\n"
    "\t\tDefault 3.  The embedded optimizer acts on this control:\n"
    "\t\t2: Cbc's best estimate node choice (unless NODESELECTION\n"
    "\t\tchooses); the other values Cbc's own rule.";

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

// A planning assumption, not a thread count: the number of threads that run the barrier is the
// business of barthreads. Since this one is merely stored, barthreads is the setting that matters
// for a user who wants to limit processor use.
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

const char barindeflimit[] =
    "Number of successive indefinite factorizations the barrier\n"
    "\t\talgorithm tolerates on a quadratic problem before giving\n"
    "\t\tup.  Value: indefinite factorizations allowed (allowed: 0\n"
    "\t\tor more).  Default 15.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// When the closing sentence stops at "acts on this control", as here, the description above it
// stands unqualified. Where a colon follows, the words after it give the actual mapping onto Clp
// or Cbc and narrow or merge the listed values, so that part has to be read before the value list
// is relied on.
const char bariterlimit[] =
    "Maximum number of barrier iterations.  Value: barrier\n"
    "\t\titerations (allowed: 0 or more).  Default 500.  The\n"
    "\t\tembedded optimizer acts on this control.";

const char barorder[] =
    "Ordering algorithm used for the Cholesky factorization of\n"
    "\t\tthe barrier algorithm.  Values: 0 automatic, 1 minimum\n"
    "\t\tdegree, 2 minimum local fill, 3 nested dissection\n"
    "\t\t(allowed: 0 to 3).  Default 0.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

const char barorderthreads[] =
    "Number of threads used to compute the barrier ordering.\n"
    "\t\tValues: 0 automatic (allowed: 0 to 1024).  Default 0.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char baroutput[] =
    "Amount of barrier iteration output in the log.  Values: 0\n"
    "\t\tnone, 1 each iteration, 2 detailed (allowed: 0 to 2).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char barpresolve[] =
    "Bit map of extra presolve operations applied before the\n"
    "\t\tbarrier algorithm.  Value: bit map (allowed: 0 or more).\n"
    "\t\tDefault 0.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char barrefiter[] =
    "Number of refinement iterations after the barrier\n"
    "\t\talgorithm when crossover is not run.  Value: refinement\n"
    "\t\titerations after the barrier (allowed: 0 or more).\n"
    "\t\tDefault 0.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// The value -1 is a signal, not a mask. In two's complement it has every bit set, so code that
// reads such a control has to test for -1 before looking at single bits, or automatic would turn
// into "all techniques on".
const char barreg[] =
    "Bit map of regularization techniques in the barrier\n"
    "\t\talgorithm.  Values: -1 automatic; bit map (allowed: -1 or\n"
    "\t\tmore).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Breaks the usual pattern: automatic is 0 here, and -1 asks for the supplied starting point.
// Copying the "-1 automatic" phrase from a neighbouring text would reverse the meaning of both
// values.
const char barstart[] =
    "Starting point of the barrier algorithm.  Values: -1 use\n"
    "\t\tthe supplied start, 0 automatic, 1 to 3 built-in starts\n"
    "\t\t(allowed: -1 to 3).  Default 0.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// Of the thread counts tied to the barrier this is the one with an effect; barorderthreads and
// crossoverthreads are merely stored, so setting them does not change how many threads the
// ordering or the crossover gets.
const char barthreads[] =
    "Number of threads used by the barrier algorithm.  Values:\n"
    "\t\t-1 automatic (allowed: -1 to 1024).  Default -1.  The\n"
    "\t\tembedded optimizer acts on this control.";

const char bigmmethod[] =
    "Whether the primal simplex uses a big-M composite\n"
    "\t\tobjective instead of separate feasibility and optimality\n"
    "\t\tphases.  Values: 0 phase I/II, 1 big-M (allowed: 0 to 1).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Four values shrink to three behaviours: 0 goes down first, 1 goes up first, and 2 and 3 both
// leave the direction to Cbc. Moving from the default 3 to 2 therefore changes nothing, although
// the general description lists them as different rules.
const char branchchoice[] =
    "Which branch of a node is explored first.  Values: 0 down\n"
    "\t\tfirst, 1 up first, 2 by estimate, 3 automatic (allowed: 0\n"
    "\t\tto 3).  Default 3.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Cbc's branch direction: 0 down first, 1 up first;\n"
    "\t\t2 and 3 Cbc's own choice.";

const char branchdisj[] =
    "Whether the search branches on disjunctions of constraints\n"
    "\t\tas well as on single variables.  Values: -1 automatic, 0\n"
    "\t\toff, 1 cautious, 2 aggressive (allowed: -1 to 2).  Default\n"
    "\t\t-1.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

const char branchstruct[] =
    "Whether the search branches on structures found in the\n"
    "\t\tproblem, such as special ordered sets it detects.  Values:\n"
    "\t\t-1 automatic, 0 off, 1 on (allowed: -1 to 1).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

const char breadthfirst[] =
    "Number of nodes at the top of the tree that are searched\n"
    "\t\tbreadth first before depth-first diving starts.  Value:\n"
    "\t\tnodes searched breadth first (allowed: 0 or more).\n"
    "\t\tDefault 11.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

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

// The upper limit follows from the map having four bits: 1 + 2 + 4 + 8 = 15. A fifth bit would
// need the range in the text raised to 31.
const char clamping[] =
    "Bit map of adjustments that keep the reported solution\n"
    "\t\texactly within bounds.  Values: -1 automatic; bit map\n"
    "\t\t(allowed: -1 to 15).  Default -1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// Two keywords, one control: lpthreads names the same stored value. Range, default and closing
// sentence therefore have to stay identical in both texts, and an edit to one calls for the same
// edit to the other.
const char concurrentthreads[] =
    "Number of threads used by the concurrent LP solver, which\n"
    "\t\truns several algorithms at once; the same control as\n"
    "\t\tlpthreads.  Values: -1 automatic (allowed: -1 to 1024).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char conedecomp[] =
    "Whether second-order cones are decomposed into smaller\n"
    "\t\tcones.  Values: -1 automatic, 0 off, 1 to 3 more\n"
    "\t\taggressive (allowed: -1 to 3).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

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

// The count works as a switch. covercuts=1 and covercuts=20 both turn the family on at the root,
// and the number of rounds is one figure that Cbc applies to all cut families together. Only 0
// against a positive number makes a difference, so the text must not promise a round limit.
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

// The choice changes what maxtime measures. Four busy threads use about 40 seconds of processor
// time in 10 seconds on the wall, so maxtime=40 stops after roughly 10 elapsed seconds under value
// 1. Value 2 behaves like 1, and time spent in the engine processes is counted in both cases.
const char cputime[] =
    "Which clock time limits and timing statistics use.\n"
    "\t\tValues: 0 elapsed time, 1 process time, 2 thread time\n"
    "\t\t(allowed: 0 to 2).  Default 0.  The embedded optimizer\n"
    "\t\tacts on this control: the clock of MAXTIME: 0 elapsed; 1\n"
    "\t\tand 2 processor time of the process and of its engine\n"
    "\t\tprocesses (per thread has no counterpart).";

// Has an effect just on a cold start, so a solve that is handed a basis does not go through it.
// The mapping is not a rising scale: 1 gives simple pivots, 3 and 4 share the mini iterations, and
// the default 2 joins 0 in starting from the slack basis.
const char crash[] =
    "Crash procedure that builds the starting basis of the\n"
    "\t\tsimplex methods.  Values: 0 off, 1 singletons, 2 one pass,\n"
    "\t\t3 and 4 more passes (allowed: 0 to 4).  Default 2.  The\n"
    "\t\tembedded optimizer acts on this control: Clp's crash on a\n"
    "\t\tcold start: 1 simple pivots, 3 and 4 mini iterations; 0\n"
    "\t\tand 2 (the default) none: the slack basis, as Clp's own\n"
    "\t\tprogram (its dual simplex does better without).";

// With 0 the barrier result remains an interior solution and no vertex basis comes out of it. That
// matters to a user who wants to warm start a later simplex solve, which needs a basis.
const char crossover[] =
    "Whether and how a basic solution is recovered after the\n"
    "\t\tbarrier algorithm.  Values: -1 automatic, 0 none, 1 primal\n"
    "\t\tfirst, 2 dual first (allowed: -1 to 2).  Default -1.  The\n"
    "\t\tembedded optimizer acts on this control.";

// The default equals 2^31 - 1, the largest signed 32-bit integer, so it stands for "no practical
// limit" without needing a special value. The same figure serves as default for lpiterlimit and
// maxnode.
const char crossoveritlim[] =
    "Maximum number of crossover iterations.  Value: iterations\n"
    "\t\t(allowed: 0 or more).  Default 2147483647.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Five bits make up the range: 1 + 2 + 4 + 8 + 16 = 31. The default 0 leaves all of them clear.
const char crossoverops[] =
    "Bit map of crossover options.  Value: bit map (allowed: 0\n"
    "\t\tto 31).  Default 0.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char crossoverthreads[] =
    "Number of threads used by crossover.  Values: -1 automatic\n"
    "\t\t(allowed: -1 to 1024).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char cutdepth[] =
    "Deepest level of the tree at which cuts are generated.\n"
    "\t\tValues: -1 automatic; deepest node with cuts (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// With cutfreq=4, cuts are generated at depths 0, 4, 8 and so on, and nodes at depths 1 to 3 are
// passed over. Since 0 cannot serve as a divisor for "a multiple of n", it is treated as -1 and
// does not mean "no cuts"; cutstrategy=0 is the setting documented for that.
const char cutfreq[] =
    "Interval in tree depth between nodes at which cuts are\n"
    "\t\tgenerated.  Values: -1 automatic; depth interval (allowed:\n"
    "\t\t-1 or more).  Default -1.  The embedded optimizer acts on\n"
    "\t\tthis control: Cbc's cut depth: cuts at nodes whose depth\n"
    "\t\tis a multiple of n; 0 as -1.";

// The listed families weigh 32, 64, 128, 2048, 4096, 8192 and 65536, together 80096. To keep them
// all except clique cuts, pass 80096 - 32 = 80064; subtracting from -1 is not possible because the
// range ends there. Bit 13 differs from the rest in that setting it makes lift-and-project run at
// the root, so a mask of all listed bits asks for that extra work.
const char cutselect[] =
    "Bit map of the cut classes that may be generated.  Values:\n"
    "\t\t-1 automatic; bit map (allowed: -1 or more).  Default -1.\n"
    "\t\tThe embedded optimizer acts on this control: a clear bit\n"
    "\t\tturns off Cbc's family: 5 clique, 6 mixed integer rounding\n"
    "\t\t(both kinds), 7 knapsack cover, 11 flow cover, 12 probing\n"
    "\t\t(implications), 13 lift-and-project (a set bit runs it at\n"
    "\t\tthe root), 16 zero-half; the other bits have no\n"
    "\t\tcounterpart.";

const char cutstrategy[] =
    "How aggressively cuts are generated in the MIP search.\n"
    "\t\tValues: -1 automatic, 0 none, 1 conservative, 2 moderate,\n"
    "\t\t3 aggressive (allowed: -1 to 3).  Default -1.  The\n"
    "\t\tembedded optimizer acts on this control.";

// A fallback: the bare keywords primal, dual and barrier come first, and this value counts when
// none of them was given. It also covers node relaxations, so the choice reaches into the MIP
// search and not just a plain linear solve.
const char defaultalg[] =
    "Algorithm used to solve linear problems and node\n"
    "\t\trelaxations when none is requested with primal, dual or\n"
    "\t\tbarrier.  Values: 1 automatic, 2 dual simplex, 3 primal\n"
    "\t\tsimplex, 4 barrier (allowed: 1 to 4).  Default 1.  The\n"
    "\t\tembedded optimizer acts on this control.";

const char densecollimit[] =
    "Number of nonzeros above which the barrier algorithm\n"
    "\t\ttreats a column as dense.  Values: 0 automatic (allowed: 0\n"
    "\t\tor more).  Default 0.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Matters just when the search has more than one thread. With mipthreads=1 both values give the
// same single-threaded run; with several threads, 0 gives up repeatability and lets timing between
// threads influence the path of the search.
const char deterministic[] =
    "Whether parallel MIP runs repeat exactly from run to run.\n"
    "\t\tValues: 0 off, 1 on (allowed: 0 to 1).  Default 1.  The\n"
    "\t\tembedded optimizer acts on this control: with more than\n"
    "\t\tone thread: 1 Cbc's repeatable parallel search, 0 its\n"
    "\t\topportunistic one.";

// The numbers do not carry over to the primal side: 1 is steepest edge here but Devex in
// pricingalg. Note also that 0 is realized as steepest edge started from unit weights, so the
// mapping, not the value list, tells what Clp runs.
const char dualgradient[] =
    "Pricing used by the dual simplex method.  Values: -1\n"
    "\t\tautomatic, 0 Devex, 1 steepest edge (allowed: -1 to 1).\n"
    "\t\tDefault -1.  The embedded optimizer acts on this control:\n"
    "\t\tClp's dual pricing: 0 steepest edge from unit weights, 1\n"
    "\t\tfull steepest edge, -1 Clp's own choice.";

const char dualize[] =
    "Whether the dual problem is solved instead of the primal.\n"
    "\t\tValues: -1 automatic, 0 primal, 1 dual (allowed: -1 to 1).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char dualizeops[] =
    "Bit map of options for solving the dualized problem.\n"
    "\t\tValue: bit map (allowed: 0 to 1).  Default 1.  The\n"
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

const char elimfillin[] =
    "Largest fill-in allowed for one elimination in presolve.\n"
    "\t\tValue: fill-in allowed per elimination (allowed: 0 or\n"
    "\t\tmore).  Default 10.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char feaspump[] =
    "Whether and when the feasibility pump heuristic runs.\n"
    "\t\tValues: 0 off, 1 at the root, 2 when other heuristics fail\n"
    "\t\t(allowed: 0 to 2).  Default 0.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// Zero means unlimited, not an empty file. Limits in these texts differ on this point, so the
// meaning of 0 has to be spelled out for each one; bariterlimit, for instance, gives it no special
// meaning.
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

// Works at the root alone and as a switch, so gomcuts=1 and gomcuts=10 have the same effect.
// Gomory cuts below the root are the subject of treegomcuts, where 0 has a different meaning.
const char gomcuts[] =
    "Number of rounds of Gomory cuts at the root node.  Values:\n"
    "\t\t-1 automatic; rounds at the root (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer acts on this control:\n"
    "\t\tCbc's Gomory cuts at the root: 0 off, n > 0 on (the number\n"
    "\t\tof rounds is Cbc's).";

const char hdive_rounding[] =
    "Rounding used by the diving heuristic.  Values: -1\n"
    "\t\tautomatic, 0 off, 1 soft, 2 hard (allowed: -1 to 2).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Here -1 lies inside the speed scale yet stands for automatic. The scale a user can choose from
// is therefore -2, 0, 1, 2, 3, and stepping from -2 to -1 does not mean "slightly faster".
const char hdive_speed[] =
    "Speed of the diving heuristic: faster means fewer LP\n"
    "\t\tsolves per dive.  Values: -1 automatic; -2 slowest to 3\n"
    "\t\tfastest (allowed: -2 to 3).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Values 1 to 6 each name one diving rule, while 7, 8, 9 and 10 all lead to a random choice among
// those six. Trying the four upper values in turn therefore does not compare four different
// strategies.
const char hdive_strategy[] =
    "Which diving heuristic strategy is used.  Values: -1\n"
    "\t\tautomatic, 0 off, 1 to 10 built-in strategies (allowed: -1\n"
    "\t\tto 10).  Default -1.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Cbc's diving: 0 none, 1 fractional, 2\n"
    "\t\tcoefficient, 3 guided, 4 line search, 5 pseudo cost, 6\n"
    "\t\tvector length, 7 to 10 a random choice among them.";

const char heurdepth[] =
    "Deepest level of the tree at which heuristics are applied.\n"
    "\t\tValues: -1 automatic; depth (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char heuremphasis[] =
    "Overall emphasis on primal heuristics in the MIP search.\n"
    "\t\tValues: -1 automatic, 0 off, 1 moderate, 2 aggressive\n"
    "\t\t(allowed: -1 to 2).  Default -1.  The embedded optimizer\n"
    "\t\tacts on this control.";

const char heurforcespecobj[] =
    "Whether heuristics with a special objective are run even\n"
    "\t\twhen an incumbent exists.  Values: 0 off, 1 on (allowed: 0\n"
    "\t\tto 1).  Default 0.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Despite the word "never" in the value list, 0 still runs the heuristics at the root and merely
// keeps them out of the tree. Positive values do not set a spacing: heurfreq=1 and heurfreq=50
// both hand the timing to Cbc's own rule.
const char heurfreq[] =
    "Interval in tree depth between nodes at which heuristics\n"
    "\t\tare applied.  Values: -1 automatic, 0 never; depth\n"
    "\t\tinterval (allowed: -1 or more).  Default -1.  The embedded\n"
    "\t\toptimizer acts on this control: 0: Cbc's heuristics at the\n"
    "\t\troot only; n > 0: in the tree by Cbc's own rule (the\n"
    "\t\tinterval has no counterpart).";

const char heurmaxsol[] =
    "Largest number of heuristic solutions sought at a node.\n"
    "\t\tValues: -1 automatic; solutions (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// The limit holds for each sub-search and is not a shared budget. With heurnodes=200, ten
// sub-searches may explore up to 10 * 200 = 2000 nodes between them, on top of the nodes counted
// in the main tree.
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

// Value 0 is the broad one: it switches off the whole group named in the brackets, not just RINS.
// A positive value touches RINS alone and does not fix an interval, so 10 and 1000 have the same
// documented effect.
const char heursearch[] =
    "Interval in nodes between runs of the local search\n"
    "\t\theuristics in the tree.  Values: -1 automatic, 0 never;\n"
    "\t\tnode interval (allowed: -1 or more).  Default -1.  The\n"
    "\t\tembedded optimizer acts on this control: 0: Cbc's local\n"
    "\t\tsearches off (RINS, RENS, DINS, VND, proximity, combining\n"
    "\t\tsolutions); n > 0 RINS often (the interval has no\n"
    "\t\tcounterpart).";

const char heurthreads[] =
    "Number of threads that run root heuristics in parallel\n"
    "\t\twith the cutting.  Values: -1 automatic, 0 none (allowed:\n"
    "\t\t-1 to 1024).  Default 0.  The embedded optimizer stores\n"
    "\t\tthis value but does not act on it.";

const char heurtree[] =
    "Bit map of the heuristics run in the tree.  Values: -1\n"
    "\t\tautomatic; bit map (allowed: -1 or more).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// Out-of-scale values are clamped, not rejected: 0 becomes 1, and 5000 becomes 1000, though both
// lie in the allowed range. The number is an upper bound on the gap, because Clp may refactorize
// sooner, for example when numerical accuracy suffers.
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

// Another text where -1 is not automatic. The values run from dropping the most to dropping
// nothing: -1 removes the free rows, 0 spares the objective, 1 keeps them all.
const char keepnrows[] =
    "Whether free rows other than the objective are kept in the\n"
    "\t\tmatrix.  Values: -1 drop free rows, 0 drop all but the\n"
    "\t\tobjective, 1 keep (allowed: -1 to 1).  Default 1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

}  // namespace kwdesc
