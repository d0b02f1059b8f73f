// Descriptions of the driver's own keywords.
#include "driver/kw_desc.h"

namespace kwdesc {

// Holds the help texts for the keywords that pick an algorithm, name files, steer starting points
// and shape the report, one constant character array per keyword. Nothing runs here: the compiler
// joins adjacent literals, so splitting a literal in the source adds neither space nor newline,
// and a break in the output comes from an explicit \n. A const array at namespace scope has
// internal linkage unless an earlier declaration says extern, so other translation units depend on
// the included header for that. The namespace also lets a name such as round stand beside the C
// library function.
const char advance[] =
    "whether to use an initial basis, if available:\n\t\t\t0 = no, overriding "
    "mipstartstatus;\n\t\t\t1 = yes (default), subject to mipstartstatus.\n\t\tIn an VORN session, "
    "\"option send_statuses 0;\" is preferable\n\t\tto \"option xpress_options '... advance=0 "
    "...';\".";
const char archconsistent[] =
    "whether to force the same execution path to be\n\t\tindependent of the platform "
    "architecture:\n\t\t\t0 = no (default)\n\t\t\t1 = yes";
// The bracketed tag marks a keyword written as a bare word, with no =value part. Without the tag
// the text would read like basisin, whose keyword needs a file name.
const char barrier[] = "[no assignment] use the Newton Barrier algorithm";
const char basisin[] = "load initial basis from specified file";
const char basisout[] = "save final basis to specified file";
const char bestbound[] =
    "[no assignment] return suffix .bestbound for the best known\n\t\tbound on the objective "
    "value.  The suffix is on the problem\n\t\tand objective and is +Infinity for minimization "
    "problems and\n\t\t-Infinity for maximization problems if there are no integer\n\t\tvariables "
    "or if an integer feasible solution has not yet\n\t\tbeen found.";
const char dual[] = "[no assignment] use the dual simplex algorithm";
const char iis[] =
    "[no assignment] if the problem is infeasible, find an\n\t\tIrreducible Independent Set of "
    "infeasible constraints\n\t\tand return it in suffix .iis.  If changing the bounds\n\t\ton "
    "just one constraint or variable could remove the\n\t\tinfeasibility, return suffix .iso with "
    "value 1 for\n\t\teach such constraint or variable.";
const char lazy[] =
    "whether to regard constraints with nonzero .lazy suffix\n\t\tvalues as lazy (i.e., delayed) "
    "constraints if the problem\n\t\tis a MIP:\n\t\t\t0 = no\n\t\t\t1 = yes (default)";
const char logfile[] = "name of log file; default = no log file";
const char maxim[] = "[no assignment] force maximization of the objective";
const char minim[] = "[no assignment] force minimization of the objective";
const char mipstart[] = "synonym for mipstartvalue";
// Ranks below advance: advance=0 discards the basis whatever this says, while advance=1 with
// mipstartstatus=0 still lets a problem without integer variables start from its basis.
const char mipstartstatus[] =
    "whether to use incoming statuses on MIP problems;\n\t\tdefault 1 ==> yes";
const char mipstartvalue[] =
    "whether to use the specified initial guess (if supplied)\n\t\twhen solving a MIP "
    "problem:\n\t\t\t0 = no\n\t\t\t1 = yes (default)";
const char network[] = "[no assignment] try to find and exploit an embedded network";
const char objno[] = "objective number (0=none, 1=first...)";
// The values add up: 1 covers the inequality, 2 the equality, 1 + 2 = 3 both. The inequality case
// works because minimizing v pushes it down onto f(x); maximizing pushes it up, hence the reversed
// sign in the last sentence.
const char objrep[] =
    "Whether to replace\n\t\t\tminimize obj: v;\n\t\twith\n\t\t\tminimize obj: f(x)\n\t\twhen "
    "variable v appears linearly in exactly one\n\t\tconstraint of the form\n\t\t\ts.t. c: v >= "
    "f(x);\n\t\tor\n\t\t\ts.t. c: v == f(x);\n\t\tPossible objrep values:\n\t\t\t0 = no\n\t\t\t1 = "
    "yes for v >= f(x)\n\t\t\t2 = yes for v == f(x) (default)\n\t\t\t3 = yes in both "
    "cases\n\t\tFor a maximization problem, \"<=\" replaces \">=\".";
const char outlev[] =
    "message level:\n\t\t\t1 = all\n\t\t\t2 = information\n\t\t\t3 = warnings & errors only "
    "(default)\n\t\t\t4 = errors\n\t\t\t5 = none";
// Three forms have to stay distinct: param=name=value sets, param=name=? queries one control,
// param=? lists them. A comma ends an unquoted string value, so a value containing a comma or a
// blank needs quotes.
const char param[] =
    "Used with syntax \"param=name=value\" (no spaces), where\n\t\t\"name\" is the name of an "
    "XPRESS control parameter and\n\t\t\"value\" is to be assigned to that parameter.  If value "
    "is\n\t\t?, report the current value of the parameter.  If name is\n\t\ta string control, "
    "value can be a quoted string or a\n\t\tsequence of nonblank characters other than comma.  "
    "This\n\t\tfacility provides a way to modify control parameters,\n\t\tidentified by name or "
    "number, that have not (yet) been\n\t\tassigned a keyword.  As a special case, \"param=?\" "
    "requests\n\t\ta list of all control parameters and their current values.";
// Dual reductions may discard alternate solutions that the pool is meant to collect, so 0 blocks
// them. With 2 the decision moves to presolveops, whose default 511 contains 8, so the reductions
// then stay on.
const char pooldualred[] =
    "Whether to suppress removal of dominated solutions (via\n\"dual reductions\") when poolstub "
    "is specified:\n\t\t\t0 = yes (default, which can be expensive)\n\t\t\t1 = no\n\t\t\t2 = honor "
    "presolveops bit 3 (2^3 = 8)";
const char pooldupcol[] =
    "Whether to suppress duplicate variable removal when\npoolstub is specified:\n\t\t\t0 = yes "
    "(default, which can be expensive)\n\t\t\t1 = no\n\t\t\t2 = honor presolveops bit 5 (2^5 = 32)";
const char poolnbest[] =
    "Whether the solution pool (see poolstub) should contain\ninferior solutions.  When poolnbest "
    "= n > 1, the\nsolution pool is allowed to keep the n best solutions.";
// The & in the text is string concatenation: stub "pool" with three solutions gives pool1, pool2
// and pool3, without padding or extension, and npool = 3 tells a reader how many files to open.
const char poolstub[] =
    "Stub for solution files in the MIP solution pool.\nIgnored unless some variables are integer "
    "or binary.\nA pool of alternate MIP solutions is computed if\npoolstub is specified, and the "
    "solutions in this pool\nare written to files\n\n\t\t   (poolstub & '1') ... (poolstub & "
    "|solution pool|),\n\nwhere |solution pool| is the number of solutions in the\nsolution pool.  "
    "That is, file names are obtained by\nappending 1, 2, ... |solution pool| to poolstub.  "
    "The\nvalue of |solution pool| is returned in suffix npool\non the objective and problem.";
const char primal[] = "[no assignment] use the primal simplex algorithm";
const char ray[] =
    "whether to return a ray of unboundedness in suffix .unbdd:\n\t\t\t0 ==> no (default)\n\t\t\t1 "
    "==> yes, after suppressing XPRESS's presolve\n\t\t\t2 ==> yes, without suppressing XPRESS's "
    "presolve\n\t\tThe last setting (ray=2) may give wrong results when\n\t\tXPRESS's presolve "
    "detects infeasibility.  Both ray=1 and\n\t\tray=2 cause reoptimization with primal simplex if "
    "some other\n\t\talgorithm was used.  No ray is returned for MIP problems.";
const char relax[] = "[no assignment] ignore integrality";
// A sum of bits in which 2 and 4 are negative, suppressing a change when set. Thus 1 + 2 + 4 = 7
// rounds silently, while 1 + 8 = 9 rounds and also reports a deviation as small as 5e-10.
const char round[] =
    "whether to round integer variables to integral values before\n\t\treturning the solution, and "
    "whether to report that XPRESS\n\t\treturned noninteger values for integer values:  sum "
    "of\n\t\t\t 1 ==> round nonintegral integer variables\n\t\t\t 2 ==> do not modify "
    "solve_result\n\t\t\t 4 ==> do not modify solve_message\n\t\t\t 8 ==> report modifications "
    "even if maxerr < 1e-9\n\t\tModifications take place only if XPRESS assigned "
    "nonintegral\n\t\tvalues to one or more integer variables, and (for round < 8)\n\t\tare "
    "reported if the maximum deviation from integrality\n\t\texceeded 1e-9.  Default = 1.";
const char sos[] = "whether to use explicit SOS information; default 1 ==> yes";
const char sos2[] =
    "whether to tell XPRESS about SOS2 constraints for\n\t\tnonconvex piecewise-linear terms; "
    "default 1 ==> yes";
const char timing[] = "[no assignment] give timing statistics";
// Naming the directory is itself the switch that starts tuning; there is no separate on/off
// keyword in the text.
const char tunerdir[] =
    "directory for tuner results; specifying tunerdir causes\n\t\tthe XPRESS tuner to solve the "
    "problem several times\n\t\tto find good settings for solving similar problems.\n\t\tResults "
    "are stored in tunerdir and its subdirectories.";
const char tunermethodfile[] =
    "name of a file that can be read to specify the\n\t\tmethod for tuning (overriding "
    "tunermethod) when tunerdir\n\t\tis specified.";
const char version[] =
    "Report version details before solving the problem.  This is\n\t\ta single-word \"phrase\" "
    "that does not accept a value\n\t\tassignment.";
// Also a sum, with 8 working as a negative: 1 + 2 + 8 = 11 writes the file and prints the primal
// values but no message.
const char wantsol[] =
    "solution report without -VORN: sum of\n\t\t\t1 = write .sol file\n\t\t\t2 = print primal "
    "variable values\n\t\t\t4 = print dual variable values\n\t\t\t8 = do not print solution "
    "message";
const char writeprob[] =
    "Name of file to which the problem is written\n\t\tin a format determined by the name's "
    "suffix:\n\t\t\t.mps = MPS file;\n\t\t\t.lp = LP file.";

}  // namespace kwdesc
