// Descriptions of the integer control keywords, l to z.
#include "driver/kw_desc.h"

namespace kwdesc {

// Holds the help texts for the integer controls from l to z, on the same template of purpose,
// values, range, default and effect, as constant data with no logic. Several texts lean on one
// another: treecuts borrows its bit numbers from cutselect, lpthreads repeats concurrentthreads,
// and the tree cut controls extend the root ones, so an edit to one of these needs a look at its
// partner. Where a sentence names another control in capitals, as in CUTSELECT, it means the
// control that the lower-case keyword sets. The arrays end without a newline, which leaves line
// ending and spacing to the code that prints them.
const char lnpbest[] =
    "Number of infeasible integer columns considered for\n"
    "\t\tbranching at each node.  Value: infeasible columns\n"
    "\t\t(allowed: 0 or more).  Default 50.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

const char lnpiterlimit[] =
    "Iteration limit of the strong branching on the best\n"
    "\t\tcolumns.  Values: -1 automatic; iterations (allowed: -1 or\n"
    "\t\tmore).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char localchoice[] =
    "Rule for choosing among the child nodes of the node just\n"
    "\t\tsolved.  Values: 1 to 3 choice rule (allowed: 1 to 3).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char lpfolding[] =
    "Whether symmetric linear problems are folded into smaller\n"
    "\t\tones before solving.  Values: -1 automatic, 0 off, 1 on\n"
    "\t\t(allowed: -1 to 1).  Default -1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// Gives 0 no special meaning, unlike maxtime, where 0 lifts the limit. A user who wants no
// practical limit should keep the default, the largest signed 32-bit integer, and not write 0.
const char lpiterlimit[] =
    "Maximum number of simplex iterations.  Value: simplex\n"
    "\t\titerations (allowed: 0 or more).  Default 2147483647.  The\n"
    "\t\tembedded optimizer acts on this control.";

// A larger number makes the log shorter: over 1000 iterations, lplog=100 asks for about ten lines
// and lplog=10 for about a hundred. Zero is the exception, leaving just the summary, and must not
// be read as "every iteration".
const char lplog[] =
    "Frequency of the simplex iteration log: a line every lplog\n"
    "\t\titerations.  Values: 0 summary only; n a line every n\n"
    "\t\titerations (allowed: 0 or more).  Default 100.  The\n"
    "\t\tembedded optimizer acts on this control.";

const char lpref_itlim[] =
    "Iteration limit of the simplex refinement of an LP\n"
    "\t\tsolution.  Values: -1 automatic; iterations (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// An alias of concurrentthreads that reaches one stored value, so the two keywords cannot hold
// separate counts. Anyone giving this control an effect has to change the closing sentence in both
// texts.
const char lpthreads[] =
    "Number of threads used by the concurrent LP solver; the\n"
    "\t\tsame control as concurrentthreads.  Values: -1 automatic\n"
    "\t\t(allowed: -1 to 1024).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Because the value is merely stored, it does not shorten the cutting phase. To bound the time of
// a solve the user has to turn to maxtime, which is acted on.
const char maxcuttime[] =
    "Time limit in seconds for the generation of cuts.  Values:\n"
    "\t\t0 no limit; seconds (allowed: 0 or more).  Default 0.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char maxiis[] =
    "Maximum number of irreducible infeasible sets sought.\n"
    "\t\tValues: -1 no limit (allowed: -1 or more).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

const char maxlocalbt[] =
    "Largest number of nodes a local backtrack may go up the\n"
    "\t\ttree.  Values: -1 automatic; nodes (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// The number is an exponent, not the factor: maxlogscale=10 stands for a factor of at most 2^10 =
// 1024, and the default 64 allows up to 2^64. Wording that dropped "as a power of two" would
// invite a value far off the intended scale.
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

// The counterpart of maxmemory, with the same unit, range and default, differing in soft against
// hard. Both are stored without effect, so neither gives a bound on memory that a user can count
// on here.
const char maxmemoryhard[] =
    "Hard limit in megabytes on the memory the optimizer uses.\n"
    "\t\tValues: 0 no limit; megabytes (allowed: 0 or more).\n"
    "\t\tDefault 0.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// With maxmipsol=1 the search ends at the first integer solution, which need not be optimal. Since
// 0 means no limit, it cannot be used to ask for "no solutions, just the bound"; the node limit in
// maxnode is the control to look at for cutting a search short.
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

// As with lpiterlimit, 0 is not described as unlimited. The two MIP limits thus treat zero
// differently: maxmipsol=0 lifts its limit, while maxnode has to be left at its large default for
// that.
const char maxnode[] =
    "Maximum number of nodes of the MIP search.  Value: nodes\n"
    "\t\t(allowed: 0 or more).  Default 2147483647.  The embedded\n"
    "\t\toptimizer acts on this control.";

const char maxpagelines[] =
    "Number of log lines between repeated column headings.\n"
    "\t\tValue: lines between log headers (allowed: 0 or more).\n"
    "\t\tDefault 23.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char maxstalltime[] =
    "Seconds the MIP search may go without improving the\n"
    "\t\tincumbent before it stops.  Values: 0 no limit; seconds\n"
    "\t\t(allowed: 0 or more).  Default 0.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// Which clock these seconds refer to is decided by cputime: elapsed time under its default 0,
// processor time under 1 or 2. A change to how the limit is measured therefore touches both texts.
const char maxtime[] =
    "Time limit in seconds for the solve.  Values: 0 no limit;\n"
    "\t\tseconds of elapsed time (allowed: 0 or more).  Default 0.\n"
    "\t\tThe embedded optimizer acts on this control.";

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

const char mipconcursolves[] =
    "Number of concurrent runs of the MIP root solve.  Values:\n"
    "\t\t-1 automatic (allowed: -1 to 1024).  Default -1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

// The values are not a rising scale, since 2 is weaker than 1. Such reductions keep at least one
// optimal solution but may lose others, which is of concern when alternate solutions are wanted.
const char mipdualreductions[] =
    "Whether presolve and the search may use reductions that\n"
    "\t\tcan remove optimal solutions.  Values: 0 off, 1 on, 2\n"
    "\t\trestricted (allowed: 0 to 2).  Default 1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char mipkappafreq[] =
    "Interval in nodes between condition-number checks of the\n"
    "\t\tbasis.  Values: 0 never; node interval (allowed: 0 or\n"
    "\t\tmore).  Default 0.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// The sign switches the meaning: 0 to 3 select a level of detail, a negative number selects an
// interval, so the default -100 gives a line every 100 nodes. The range stops at -2147483647, one
// above the 32-bit minimum, and so the interval obtained by negating the value still fits a signed
// 32-bit integer.
const char miplog[] =
    "Amount of MIP search output in the log.  Values: 0 none, 1\n"
    "\t\tsummary, 2 each solution, 3 each node, -n every n nodes\n"
    "\t\t(allowed: -2147483647 to 3).  Default -100.  The embedded\n"
    "\t\toptimizer acts on this control.";

const char mipops[] =
    "Bit map of MIP search options.  Value: bit map (allowed: 0\n"
    "\t\tor more).  Default 0.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Treats the map as a plain switch: 1 and 64 act alike, and -1 acts like 0. Switching it on means
// two searches, since the preprocessed one merely supplies a starting solution and the final
// answer rests on the search over the unpreprocessed problem. The benefit is an early incumbent,
// the price is the extra run.
const char mippresolve[] =
    "Bit map of the presolve operations used on MIP problems.\n"
    "\t\tValues: -1 automatic; bit map (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer acts on this control:\n"
    "\t\t0 and -1: no Cbc preprocessing; bits set: Cbc's integer\n"
    "\t\tpreprocessing finds a first solution, and a search without\n"
    "\t\tit, started from that solution, gives the verdict (its\n"
    "\t\tbits have no counterpart).";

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

const char miprestart[] =
    "Whether the MIP search may restart after presolving again.\n"
    "\t\tValues: -1 automatic, 0 off, 1 cautious, 2 aggressive\n"
    "\t\t(allowed: -1 to 2).  Default -1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

const char mipstop[] =
    "Rule for stopping the MIP search early.  Values: 0 run to\n"
    "\t\tthe end, 1 to 3 earlier stopping rules (allowed: 0 to 3).\n"
    "\t\tDefault 0.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

// Covers the tree search alone; barthreads covers the barrier. With more than one thread,
// deterministic decides whether repeated runs follow the same path.
const char mipthreads[] =
    "Number of threads used by the MIP search.  Values: -1\n"
    "\t\tautomatic (allowed: -1 to 1024).  Default -1.  The\n"
    "\t\tembedded optimizer acts on this control.";

const char miqcpalg[] =
    "Algorithm for problems with integer variables and\n"
    "\t\tquadratic constraints.  Values: -1 automatic, 0 barrier, 1\n"
    "\t\touter approximation (allowed: -1 to 1).  Default -1.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char netstalllimit[] =
    "Number of degenerate iterations after which the network\n"
    "\t\tsimplex stops.  Values: -1 automatic; iterations (allowed:\n"
    "\t\t-1 or more).  Default -1.  The embedded optimizer stores\n"
    "\t\tthis value but does not act on it.";

// Six values give three behaviours: 2 picks best bound, 3 and 5 both go depth first, and -1, 1 and
// 4 leave the choice to Cbc. A rule chosen here also takes precedence over backtrack, so the two
// texts have to agree on which one wins.
const char nodeselection[] =
    "Rule for selecting the next node of the MIP search.\n"
    "\t\tValues: -1 automatic; 1 to 5 node rules (allowed: -1 to\n"
    "\t\t5).  Default -1.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Cbc's node choice: 2 best bound, 3 and 5 depth\n"
    "\t\tfirst; 1 and 4 as -1, Cbc's own rule.";

// Any integer is a seed, so -1 is an ordinary value here and does not ask for an automatic or
// random choice. The wording "any integer" in the range is what tells the user so.
const char permuteseed[] =
    "Seed of the random permutations used by the tuner and by\n"
    "\t\ttesting.  Value: random seed (allowed: any integer).\n"
    "\t\tDefault 1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char pooldups[] =
    "Which duplicate solutions are removed from the solution\n"
    "\t\tpool.  Values: 0 keep all, 1 exact, 2 within tolerance, 3\n"
    "\t\ton integer columns (allowed: 0 to 3).  Default 3.  The\n"
    "\t\tembedded optimizer stores this value but does not act on\n"
    "\t\tit.";

const char preanalyticcenter[] =
    "Whether an analytic center is computed and used by\n"
    "\t\tpresolve and heuristics.  Values: -1 automatic, 0 off, 1\n"
    "\t\tto 3 uses (allowed: -1 to 3).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char prebasisred[] =
    "Whether presolve uses a lattice basis reduction.  Values:\n"
    "\t\t0 off, 1 on (allowed: 0 to 1).  Default 0.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Twin of prebndredquad: same values, same default, conic constraints here and quadratic ones
// there. The two are separate controls, unlike the aliased thread counts, so each can be set on
// its own.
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

const char precomponents[] =
    "Whether presolve finds independent components.  Values: -1\n"
    "\t\tautomatic, 0 off, 1 on (allowed: -1 to 1).  Default -1.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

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

// Goes one step further than predomcol, which stops at 2. A value of 3 is thus valid for rows but
// out of range for columns, and copying the range between the two texts would be wrong.
const char predomrow[] =
    "How aggressively presolve removes dominated rows.  Values:\n"
    "\t\t-1 automatic, 0 off, 1 to 3 more aggressive (allowed: -1\n"
    "\t\tto 3).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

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

const char preimplications[] =
    "Whether presolve uses implications between binary\n"
    "\t\tvariables.  Values: -1 automatic, 0 off, 1 on (allowed: -1\n"
    "\t\tto 1).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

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

// Four bits, 1 + 2 + 4 + 8 = 15, and with the default 0 no part of the problem is permuted.
const char prepermute[] =
    "Bit map of the parts of the problem that presolve permutes\n"
    "\t\trandomly.  Value: bit map (allowed: 0 to 15).  Default 0.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

// The general description speaks of growing effort, but the mapping is about where probing
// happens: at the root for 1, at every node for 3, with 2 switching it on in Cbc's ordinary way.
// The default -1 is not covered by the mapping and stays automatic.
const char preprobing[] =
    "How much probing on binary variables presolve does.\n"
    "\t\tValues: -1 automatic, 0 off, 1 to 3 more aggressive\n"
    "\t\t(allowed: -1 to 3).  Default -1.  The embedded optimizer\n"
    "\t\tacts on this control: Cbc's probing: 0 off, 1 at the root,\n"
    "\t\t2 on, 3 at every node.";

const char presolve[] =
    "Whether the problem is presolved before solving.  Values:\n"
    "\t\t0 off, 1 on, 2 on keeping redundant bounds (allowed: 0 to\n"
    "\t\t2).  Default 1.  The embedded optimizer acts on this\n"
    "\t\tcontrol.";

// The default 511 is 2^9 - 1, bits 0 to 8 all set. Clearing bit 3 to keep alternate optima gives
// 511 - 8 = 503; clearing both duplicate reductions gives 511 - 32 - 64 = 415. Bits 4 and 7 have
// no counterpart, so 511 - 16 - 128 = 367 presolves just like the default. pooldualred and
// pooldupcol refer to bits 3 and 5 by number, which ties those texts to this numbering.
const char presolveops[] =
    "Bit map of presolve operations.  Value: bit map (allowed:\n"
    "\t\t0 or more).  Default 511.  The embedded optimizer acts on\n"
    "\t\tthis control: Clp's presolve: bit 0 singleton columns, 1\n"
    "\t\tsingleton rows, 2 forcing rows, 3 dual reductions, 5\n"
    "\t\tduplicate columns, 6 duplicate rows, 8 eliminations\n"
    "\t\t(doubletons, tripletons, implied free columns); a clear\n"
    "\t\tbit turns that reduction off; the other bits have no\n"
    "\t\tcounterpart.";

// Counts how often presolve goes over the problem, whereas presolveops decides what a pass may do.
// A further pass can pay off because one reduction may open the way for another.
const char presolvepasses[] =
    "Number of passes of presolve.  Value: passes (allowed: 0\n"
    "\t\tor more).  Default 1.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Clp's presolve passes.";

// Automatic is 0 here and -1 means partial pricing, the opposite of dualgradient, where -1 is
// automatic. Values 2 and 3 lead to the same steepest edge rule, because the unit starting weights
// that set 3 apart are not available in Clp.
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

// The switch is reversed: 0 keeps the step on and 1 turns it off. In quadunshift the same idea
// uses 0 for off and 1 for on, so the value lists must not be aligned for the sake of uniformity.
const char primalunshift[] =
    "Whether the primal simplex removes its bound shifts at the\n"
    "\t\tend.  Values: 0 on, 1 off (allowed: 0 to 1).  Default 0.\n"
    "\t\tThe embedded optimizer stores this value but does not act\n"
    "\t\ton it.";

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

const char refineops[] =
    "Bit map of solution refinement options.  Value: bit map\n"
    "\t\t(allowed: 0 or more).  Default 1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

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

const char rootpresolve[] =
    "Whether the problem is presolved again at the root after\n"
    "\t\tcutting.  Values: -1 automatic, 0 off, 1 on (allowed: -1\n"
    "\t\tto 1).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// A larger number buys better branching decisions at the price of more trial solves per node. Zero
// is a real setting that switches strong branching off, in contrast to -1, which leaves the number
// to the optimizer.
const char sbbest[] =
    "Number of candidates evaluated by strong branching.\n"
    "\t\tValues: -1 automatic; candidates (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer acts on this control:\n"
    "\t\tCbc's strong branching candidates; 0 no strong branching.";

const char sbestimate[] =
    "Rule for estimating the degradation of branching\n"
    "\t\tcandidates.  Values: -1 automatic; 1 to 6 estimate rules\n"
    "\t\t(allowed: -1 to 6).  Default -1.  The embedded optimizer\n"
    "\t\tstores this value but does not act on it.";

// Multiplies with sbbest. Strong branching tries a down and an up branch for a candidate, so
// sbbest=5 and sbiterlimit=100 can cost up to 5 * 2 * 100 = 1000 simplex iterations at a node.
// Raising both together makes nodes expensive quickly.
const char sbiterlimit[] =
    "Iteration limit of strong branching for each candidate.\n"
    "\t\tValues: -1 automatic; iterations (allowed: -1 or more).\n"
    "\t\tDefault -1.  The embedded optimizer acts on this control:\n"
    "\t\tCbc's iteration limit of each strong branching solve.";

const char sbselect[] =
    "Size of the candidate list from which strong branching\n"
    "\t\tcandidates are chosen.  Values: -1 automatic; candidates\n"
    "\t\t(allowed: -1 or more).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Three cases whose order matters. 163 = 128 + 32 + 2 + 1 contains bit 5, so it has to be
// recognized as the default before that bit is looked at, or automatic scaling would turn into
// equilibrium. Otherwise 35 = 32 + 2 + 1 has the bit and gives equilibrium, while 3 lacks it and
// gives geometric scaling.
const char scaling[] =
    "Bit map of scaling methods.  Value: bit map (allowed: 0 or\n"
    "\t\tmore).  Default 163.  The embedded optimizer acts on this\n"
    "\t\tcontrol: 0 no scaling; 163 (the default) Clp's automatic\n"
    "\t\tchoice; other values with bit 5 (by the largest element)\n"
    "\t\tClp's equilibrium scaling, without it Clp's geometric\n"
    "\t\tscaling; the other bits have no counterpart.";

const char sifting[] =
    "Whether the sifting algorithm is used on problems with\n"
    "\t\tmany more columns than rows.  Values: -1 automatic, 0 off,\n"
    "\t\t1 on (allowed: -1 to 1).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char siftpasses[] =
    "Number of sifting passes.  Value: passes (allowed: 0 or\n"
    "\t\tmore).  Default 4.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

const char siftpresolveops[] =
    "Bit map of presolve operations applied to the sifting\n"
    "\t\tsubproblems.  Values: -1 automatic; bit map (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// A threshold on remaining infeasibilities, so a larger value means an earlier switch to the dual
// simplex. It belongs with sifting, siftpasses and siftpresolveops, and like them it is stored
// without effect.
const char siftswitch[] =
    "Number of infeasibilities below which sifting switches to\n"
    "\t\tthe dual simplex.  Values: -1 automatic; infeasibilities\n"
    "\t\t(allowed: -1 or more).  Default -1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char sleeponthreadwait[] =
    "Whether waiting threads sleep or busy wait.  Values: -1\n"
    "\t\tautomatic, 0 busy wait, 1 sleep (allowed: -1 to 1).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

const char symmetry[] =
    "How much symmetry is detected and exploited in the MIP\n"
    "\t\tsearch.  Values: 0 off, 1 cautious, 2 aggressive (allowed:\n"
    "\t\t0 to 2).  Default 1.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// The general setting behind the specific ones: barthreads and mipthreads address a single
// algorithm and are the place for a count that should differ from this one. lpthreads is no such
// override in practice, as it is merely stored.
const char threads[] =
    "Default number of threads used by all algorithms.  Values:\n"
    "\t\t-1 automatic (allowed: -1 to 1024).  Default -1.  The\n"
    "\t\tembedded optimizer acts on this control.";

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

// Zero does not switch cover cuts off, it confines them to the root; covercuts=0 is what turns
// them off there. A positive value is again a switch, so treecovercuts=1 and treecovercuts=5 both
// mean cuts at every node.
const char treecovercuts[] =
    "Number of rounds of lifted cover cuts at nodes of the\n"
    "\t\ttree.  Values: -1 automatic; rounds per node (allowed: -1\n"
    "\t\tor more).  Default -1.  The embedded optimizer acts on\n"
    "\t\tthis control: Cbc's knapsack cover cuts in the tree: 0 at\n"
    "\t\tthe root only, n > 0 at every node.";

// Shares the bit numbers of cutselect but with a milder effect: a bit cleared there removes the
// family altogether, a bit cleared here still allows it at the root. For example, a mask without
// 2048 (bit 11) keeps flow cover cuts at the root and out of the tree. If the list of bits in
// cutselect changes, this text changes meaning with it.
const char treecuts[] =
    "Bit map of the cut classes generated in the tree.  Values:\n"
    "\t\t-1 automatic; bit map (allowed: -1 or more).  Default -1.\n"
    "\t\tThe embedded optimizer acts on this control: the bits of\n"
    "\t\tCUTSELECT: a clear bit keeps that family to the root.";

// Follows treecovercuts in how 0 and positive numbers are read. To see no Gomory cuts at the root,
// gomcuts=0 is needed, since 0 here still allows them in that place.
const char treegomcuts[] =
    "Number of rounds of Gomory cuts at nodes of the tree.\n"
    "\t\tValues: -1 automatic; rounds per node (allowed: -1 or\n"
    "\t\tmore).  Default -1.  The embedded optimizer acts on this\n"
    "\t\tcontrol: Cbc's Gomory cuts in the tree: 0 at the root\n"
    "\t\tonly, n > 0 at every node.";

// Zero means automatic here, whereas in maxmemory and globalfilemax it means no limit. The
// difference lies in the wording alone, so it has to survive any attempt to unify these texts.
const char treememlimit[] =
    "Soft limit in megabytes on the memory of the stored search\n"
    "\t\ttree.  Values: 0 automatic; megabytes (allowed: 0 or\n"
    "\t\tmore).  Default 0.  The embedded optimizer stores this\n"
    "\t\tvalue but does not act on it.";

// Three bits, 1 + 2 + 4 = 7, with the default 3 = 1 + 2 setting the lower two. Unlike outlev,
// where a higher number is quieter, each added bit here asks for more messages.
const char treeoutlev[] =
    "Bit map of messages about the stored search tree.  Value:\n"
    "\t\tbit map (allowed: 0 to 7).  Default 3.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

const char tunerhistory[] =
    "Whether the tuner reuses results of earlier tuning runs.\n"
    "\t\tValues: 0 none, 1 reuse, 2 reuse and extend (allowed: 0 to\n"
    "\t\t2).  Default 2.  The embedded optimizer stores this value\n"
    "\t\tbut does not act on it.";

const char tunermaxtime[] =
    "Time limit in seconds for the tuner.  Values: 0 no limit;\n"
    "\t\tseconds (allowed: 0 or more).  Default 0.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Gives way to tunermethodfile when that names a file. Both have a bearing just when tunerdir is
// given, because that keyword is what starts the tuner.
const char tunermethod[] =
    "Set of control settings the tuner tries.  Values: -1\n"
    "\t\tautomatic; method number (allowed: -1 or more).  Default\n"
    "\t\t-1.  The embedded optimizer stores this value but does not\n"
    "\t\tact on it.";

// Runs on permuted copies of the problem help to tell a good setting from a lucky one; permuteseed
// supplies the seed for those permutations. With the default 0 no such extra runs are asked for.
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

// The default is 1, not -1 as for the other thread controls in this group of texts, so parallel
// tuning has to be requested. Runs made side by side compete for processor time, which can distort
// timings.
const char tunerthreads[] =
    "Number of tuner runs made in parallel.  Values: -1\n"
    "\t\tautomatic (allowed: -1 to 1024).  Default 1.  The embedded\n"
    "\t\toptimizer stores this value but does not act on it.";

// Shares its range of -1 to 6 with sbestimate, but the two are separate: this one concerns the
// cost estimate for a variable, the other the estimate for strong branching candidates. Neither
// has an effect here; sbbest and sbiterlimit are the branching controls that do.
const char varselection[] =
    "Rule for estimating the cost of branching on a variable.\n"
    "\t\tValues: -1 automatic; 1 to 6 rules (allowed: -1 to 6).\n"
    "\t\tDefault -1.  The embedded optimizer stores this value but\n"
    "\t\tdoes not act on it.";

}  // namespace kwdesc
