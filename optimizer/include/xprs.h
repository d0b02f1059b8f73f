// The public calling interface of the embedded optimizer: the one header of
// optimizer/ its clients can see (the build gives them this folder only).
// Every call returns 0 on success.
#pragma once
#include <cstdint>

extern "C" {

// The struct is left incomplete here, so a client can hold and pass the pointer but not reach into
// it or take its size; the library may change the layout without breaking clients.
typedef struct xprs_prob_s* XPRSprob;
// Matrix starts are offsets into the entry arrays, so they need 64 bits once a problem has more
// than 2147483647 entries. A fixed-width type is used because long has 32 bits on some platforms.
typedef std::int64_t XPRSint64;
// A plain function pointer with C linkage, which cannot carry state of its own; whatever the
// callback needs goes through data.
typedef void (*XPRSmessagecb)(XPRSprob prob, void* data, const char* msg, int len, int type);

#define XPRS_OBJ_MINIMIZE 1
// The parentheses keep the minus sign with the 1 when the macro expands: without them, a forgotten
// operator before the name would compile as a subtraction.
#define XPRS_OBJ_MAXIMIZE (-1)
// This and XPRS_COLS are attribute numbers for XPRSgetintattrib, not counts. Clients need both
// counts to size the arrays of calls that take no length.
#define XPRS_ROWS 1001
#define XPRS_COLS 1018

// life cycle
int XPRSinit(const char* path);
int XPRSfree(void);
int XPRScreateprob(XPRSprob* prob);
int XPRSgetversion(char* version);                                // 16 bytes
int XPRSgetstringattrib(XPRSprob prob, int attrib, char* value);  // 16 bytes for 3010
int XPRS_ge_setarchconsistency(int on);
int XPRSaddcbmessage(XPRSprob prob, XPRSmessagecb cb, void* data, int priority);
int XPRSinterrupt(XPRSprob prob, int reason);

// controls
int XPRSsetintcontrol(XPRSprob prob, int control, int value);
int XPRSsetdblcontrol(XPRSprob prob, int control, double value);
int XPRSsetstrcontrol(XPRSprob prob, int control, const char* value);
// The three typed getters and setters match the kinds XPRSgetcalist reports: 33 (32 + 1) is an
// integer control, 34 a double and 36 a string.
int XPRSgetintcontrol(XPRSprob prob, int control, int* value);
int XPRSgetdblcontrol(XPRSprob prob, int control, double* value);
// Takes the buffer's size, unlike XPRSgetversion and XPRSgetstringattrib, whose callers must know
// the room needed beforehand.
int XPRSgetstringcontrol(XPRSprob prob, int control, char* value, int size);
// Lists owned by the library; names ends with a null entry. Kind bits: 32
// control, 1 int, 2 double, 4 string.
int XPRSgetcalist(XPRSprob prob, const char* const** names, const int** numbers, const int** kinds);

// loading: column-wise matrix with 64-bit starts; rowtype N G L E R
int XPRSloadlp64(XPRSprob prob, const char* name, int ncols, int nrows, const char rowtype[],
                 const double rhs[], const double range[], const double obj[],
                 const XPRSint64 colstart[], const int collen[], const int rowind[],
                 const double val[], const double lb[], const double ub[]);
// The quadratic objective comes as nobjq triplets: entry k joins columns objq1[k] and objq2[k]
// with the value objqv[k].
int XPRSloadqp64(XPRSprob prob, const char* name, int ncols, int nrows, const char rowtype[],
                 const double rhs[], const double range[], const double obj[],
                 const XPRSint64 colstart[], const int collen[], const int rowind[],
                 const double val[], const double lb[], const double ub[], XPRSint64 nobjq,
                 const int objq1[], const int objq2[], const double objqv[]);
// The entries of all quadratic rows lie one after another in qcol1, qcol2 and qval, and nqelems
// gives the count for each row. With counts 2 and 3, the second row's entries are 2 to 4.
// XPRSiisfirst refuses a problem that has quadratic rows.
int XPRSloadqcqp64(XPRSprob prob, const char* name, int ncols, int nrows, const char rowtype[],
                   const double rhs[], const double range[], const double obj[],
                   const XPRSint64 colstart[], const int collen[], const int rowind[],
                   const double val[], const double lb[], const double ub[], XPRSint64 nobjq,
                   const int objq1[], const int objq2[], const double objqv[], int nqrows,
                   const int qrows[], const XPRSint64 nqelems[], const int qcol1[],
                   const int qcol2[], const double qval[]);
// A set member that is integer or has a nonzero lower bound is replaced in its set when
// build_indicator_form writes the model out. A column x in [-3, 5] gets a new column a in [0, 5]
// with x - a <= 0 and x + a >= 0, so a = 0 forces x = 0.
int XPRSloadmip64(XPRSprob prob, const char* name, int ncols, int nrows, const char rowtype[],
                  const double rhs[], const double range[], const double obj[],
                  const XPRSint64 colstart[], const int collen[], const int rowind[],
                  const double val[], const double lb[], const double ub[], int nents, int nsets,
                  const char coltype[], const int entind[], const double limit[],
                  const char settype[], const XPRSint64 setstart[], const int setind[],
                  const double refval[]);
// The arguments of XPRSloadqp64 followed by those of XPRSloadmip64 from nents on; keep the three
// signatures in step.
int XPRSloadmiqp64(XPRSprob prob, const char* name, int ncols, int nrows, const char rowtype[],
                   const double rhs[], const double range[], const double obj[],
                   const XPRSint64 colstart[], const int collen[], const int rowind[],
                   const double val[], const double lb[], const double ub[], XPRSint64 nobjq,
                   const int objq1[], const int objq2[], const double objqv[], int nents, int nsets,
                   const char coltype[], const int entind[], const double limit[],
                   const char settype[], const XPRSint64 setstart[], const int setind[],
                   const double refval[]);
// The arguments of XPRSloadqcqp64 followed by those of XPRSloadmip64 from nents on.
int XPRSloadmiqcqp64(XPRSprob prob, const char* name, int ncols, int nrows, const char rowtype[],
                     const double rhs[], const double range[], const double obj[],
                     const XPRSint64 colstart[], const int collen[], const int rowind[],
                     const double val[], const double lb[], const double ub[], XPRSint64 nobjq,
                     const int objq1[], const int objq2[], const double objqv[], int nqrows,
                     const int qrows[], const XPRSint64 nqelems[], const int qcol1[],
                     const int qcol2[], const double qval[], int nents, int nsets,
                     const char coltype[], const int entind[], const double limit[],
                     const char settype[], const XPRSint64 setstart[], const int setind[],
                     const double refval[]);
// Rows come row-wise here, and the starts are int, not 64-bit as in the load calls. The model
// stores added rows apart from the column-wise matrix and numbers them after the loaded ones: with
// 10 loaded rows, the first added row is row 10.
int XPRSaddrows(XPRSprob prob, int nrows, int ncoefs, const char rowtype[], const double rhs[],
                const double range[], const int start[], const int colind[], const double val[]);
// Row rows[k] is enforced only while column cols[k] is at its active value: 1 when the complement
// value is 1, otherwise 0. build_indicator_form fails when the column is neither binary nor
// integer within [0, 1], or when the row is quadratic. XPRSiisfirst refuses problems with such
// rows.
int XPRSsetindicators(XPRSprob prob, int n, const int rows[], const int cols[], const int comps[]);
int XPRSloaddelayedrows(XPRSprob prob, int n, const int rows[]);
int XPRSloaddirs(XPRSprob prob, int n, const int cols[], const int prio[], const char dir[],
                 const double uppseudo[], const double downpseudo[]);

// starting data; basis status 1 basic, 0 at lower, 2 at upper, 3 super-basic
int XPRSloadbasis(XPRSprob prob, const int rowstat[], const int colstat[]);
int XPRSgetbasis(XPRSprob prob, int rowstat[], int colstat[]);
int XPRSreadbasis(XPRSprob prob, const char* file, const char* flags);
int XPRSwritebasis(XPRSprob prob, const char* file, const char* flags);
int XPRSloadmipsol(XPRSprob prob, const double x[], int* status);
int XPRSloadlpsol(XPRSprob prob, const double x[], const double slack[], const double dual[],
                  const double dj[], int* status);

// solving
int XPRSchgobjsense(XPRSprob prob, int sense);
int XPRSlpoptimize(XPRSprob prob, const char* flags);
int XPRSmipoptimize(XPRSprob prob, const char* flags);
int XPRStune(XPRSprob prob, const char* flags);
int XPRSgetlasterror(XPRSprob prob, char* msg);  // 512 bytes
int XPRSsetlogfile(XPRSprob prob, const char* file);
int XPRSwriteprob(XPRSprob prob, const char* file, const char* flags);

// results
int XPRSgetintattrib(XPRSprob prob, int attrib, int* value);
int XPRSgetdblattrib(XPRSprob prob, int attrib, double* value);
// No lengths are passed: x and dj hold one value per column, slack and dual one per row. With 3
// rows and 2 columns that is 2 values in x and 3 in slack.
int XPRSgetlpsol(XPRSprob prob, double x[], double slack[], double dual[], double dj[]);
// Returns no duals or reduced costs, as linear programming duality does not carry over to integer
// problems.
int XPRSgetmipsol(XPRSprob prob, double x[], double slack[]);

// analysis
int XPRSiisfirst(XPRSprob prob, int mode, int* status);
// Fails unless XPRSiisfirst has found an IIS; a return of 0 from that call is not enough, since a
// feasible problem also returns 0, with status 1. The arrays are filled without a length check, so
// call first with null arrays for the counts, then again with arrays of that size. Only num 1
// exists. A range row is reported as G or L, the side in conflict, and isorows and isocols hold
// the numbers 0 and 1, not digit characters.
int XPRSgetiisdata(XPRSprob prob, int num, int* nrows, int* ncols, int rows[], int cols[],
                   char rowtype[], char bndtype[], double duals[], double djs[], char isorows[],
                   char isocols[]);
int XPRSgetunbvec(XPRSprob prob, int* seq);
int XPRSgetrowtype(XPRSprob prob, char rowtype[], int first, int last);
int XPRSgetcols(XPRSprob prob, XPRSint64 start[], int rowind[], double val[], XPRSint64 size,
                XPRSint64* nels, int first, int last);
// Solves with the basis matrix in place: vec holds the right-hand side on entry and the result on
// return, one value per row.
int XPRSftran(XPRSprob prob, double vec[]);
int XPRSgetpivotorder(XPRSprob prob, int piv[]);

// solution pool and n-best enumerator (optimizer/README.md, "Solution pool")
typedef struct xprs_msp_s* XPRSmipsolpool;
// A struct type distinct from the pool's, so the compiler rejects a pool passed where an
// enumerator belongs.
typedef struct xprs_mse_s* XPRSmipsolenum;
// Called by the enumerator for each new solution; sets *reject to keep it out
// of the pool and *update_cutoff to have the search cut off at the worst
// objective kept. Non-zero ends the enumeration with a failure.
typedef int (*XPRSmsehandler)(XPRSmipsolenum mse, XPRSprob prob, XPRSmipsolpool msp, void* ctx,
                              int* max_sols, const double x[], int ncols, double obj,
                              double* modified_obj, int* reject, int* update_cutoff);
int XPRS_msp_create(XPRSmipsolpool* msp);
int XPRS_msp_destroy(XPRSmipsolpool msp);
int XPRS_msp_probattach(XPRSmipsolpool msp, XPRSprob prob);
int XPRS_msp_getintattrib(XPRSmipsolpool msp, int attrib, int* value);
int XPRS_msp_getsollist(XPRSmipsolpool msp, XPRSprob prob, int rank_attrib, int reverse,
                        int first_rank, int last_rank, int ids[], int* nreturned, int* nsols);
// Takes a solution's id, as listed by XPRS_msp_getsollist, not its rank.
int XPRS_msp_getsol(XPRSmipsolpool msp, int id, int* status, double x[], int first_col,
                    int last_col, int* nreturned);
int XPRS_msp_getdblattribprobsol(XPRSmipsolpool msp, XPRSprob prob, int id, int* status,
                                 int attrib, double* value);
int XPRS_msp_delsol(XPRSmipsolpool msp, int id, int* status);
int XPRS_mse_create(XPRSmipsolenum* mse);
int XPRS_mse_destroy(XPRSmipsolenum mse);
// ctx is handed to the handler, so it must stay valid until this call returns. max_sols is a
// pointer both here and in the handler.
int XPRS_mse_minim(XPRSmipsolenum mse, XPRSprob prob, XPRSmipsolpool msp, XPRSmsehandler handler,
                   void* ctx, int* max_sols);
int XPRS_mse_maxim(XPRSmipsolenum mse, XPRSprob prob, XPRSmipsolpool msp, XPRSmsehandler handler,
                   void* ctx, int* max_sols);
int XPRS_mse_getintattrib(XPRSmipsolenum mse, int attrib, int* value);
int XPRS_mse_getintcontrol(XPRSmipsolenum mse, int control, int* value);
int XPRS_mse_setintcontrol(XPRSmipsolenum mse, int control, int value);
// The candidate's x, ncols and reject match the arguments a handler receives, so a handler can
// pass them straight on. cull_ids needs room for max_cull ids, and ncull tells how many were
// chosen.
int XPRS_mse_getcullchoice(XPRSmipsolenum mse, int metric, int cull_ids[], int max_cull,
                           int* ncull, double new_metric, const double x[], int ncols,
                           int* reject);
int XPRS_mse_getsollist(XPRSmipsolenum mse, int metric, int first_rank, int last_rank, int ids[],
                        int* nreturned, int* nsols);
int XPRS_mse_getsolmetric(XPRSmipsolenum mse, int id, int* status, int metric, double* value);

}  // extern "C"
