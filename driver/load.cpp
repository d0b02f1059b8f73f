#include "driver/load.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "driver/load_quad.h"
#include "driver/pool.h"
#include "driver/refuse.h"
#include "driver/rows.h"
#include "driver/run.h"
#include "driver/settings.h"
#include "driver/starts.h"
#include "platform/remove_at_exit.h"
#include "solvers/kel.h"
#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/output/names.h"
#include "solvers/output/suffix.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/fg_read.h"
#include "solvers/reader/jac0dim.h"
#include "solvers/reader/mem.h"
#include "solvers/transform/indicators.h"
#include "solvers/transform/objrep.h"
#include "solvers/transform/sos.h"

namespace {

// The driver's arrays for the load call; the problem record points into the
// double area for the bounds that fg_read fills.
struct load_arrays {
  // Has one place beyond the variables, for the column that carries an objective constant.
  double* obj;
  double* range;
  double* rhs;
  char* rowtype;
};

// A load-phase message on the console stream, then status 1. Standard output
// is flushed first: the console stream has a buffer of its own, and what was
// printed before (the integrality note) must come before it.
[[noreturn]] void load_fail(const char* fmt, ...) {
  std::fflush(stdout);
  std::va_list ap;
  va_start(ap, fmt);
  fmt_vfprint(console_stream(), fmt, ap);
  va_end(ap);
  kel_exit(1);
}

int int_count(const KEL* k) {
  return k->nl_int_obj_count + k->nl_int_con_count + k->nl_int_both_count + k->lin_int_count +
         k->lin_bin_count;
}

load_arrays supply_storage(KEL* k, run_context& c) {
  // The header check admits negative logical-constraint and nonzero counts;
  // the reader rejects what they would mean, so size as if they were 0.
  int n = k->var_count, m = k->con_count;
  std::size_t L = k->lcon_count > 0 ? static_cast<std::size_t>(k->lcon_count) : 0;
  std::size_t R = static_cast<std::size_t>(m) + 4 * L + 1;
  std::size_t n1 = static_cast<std::size_t>(n) + 1;

  int* status = static_cast<int*>(mem_zalloc(k, (n1 + R) * sizeof(int)));
  c.col_status = status;
  c.row_status = status + n1;
  c.var_sstatus = suf_get("sstatus", SUF_VAR);
  c.con_sstatus = suf_get("sstatus", SUF_CON);
  for (suf_desc* d : {c.var_sstatus, c.con_sstatus}) {
    d->int_values = d == c.var_sstatus ? c.col_status : c.row_status;
    d->kind = (d->kind | SUF_OUTPUT) & ~SUF_REAL;
  }
  c.row_room = static_cast<int>(R);
  c.quad_count = 0;
  c.quad_obj_int_count = 0;

  std::size_t doubles = n1 + R + n1 + n1 + 2 * R + R + n1 + R;
  std::size_t row_bytes = m > 0 ? static_cast<std::size_t>(m) : 1;
  // These arrays live for the run like the record's own, so they come from
  // its memory: cleared without being written, large ones in huge pages.
  auto* area = static_cast<double*>(mem_zalloc(k, doubles * sizeof(double) + row_bytes));
  load_arrays a;
  double* p = area;
  a.obj = p, p += n1;
  a.range = p, p += R;
  k->var_bounds = p, p += n1;
  k->var_upper = p, p += n1;
  k->con_bounds = p, p += 2 * R;
  k->con_upper = nullptr;
  a.rhs = p, p += R;
  c.primal = p, p += n1;
  c.dual = p, p += R;
  a.rowtype = reinterpret_cast<char*>(p);

  std::size_t z = k->jac_nonzeros > 0 ? static_cast<std::size_t>(k->jac_nonzeros) : 0;
  // Column starts are zeroed: a file without a column-start segment has none.
  k->jac_values = static_cast<double*>(mem_alloc(k, (z + 1) * sizeof(double)));
  k->jac_col_starts = static_cast<std::int64_t*>(mem_zalloc(k, (n1 + 1) * sizeof(std::int64_t)));
  k->jac_rows = static_cast<int*>(mem_alloc(k, (z + 1) * sizeof(int)));
  return a;
}

// The export format from the name's last ".": flags "" for MPS, "l" for LP.
const char* writeprob_flags(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (dot && !std::strcmp(dot, ".mps")) return "";
  if (dot && !std::strcmp(dot, ".lp")) return "l";
  load_fail(
      "Expected \"writeprob=...\" to specify a filename ending in \".lp\"\n"
      "or \".mps\"; got \"%s\".\n",
      name);
}

// Integer columns in the reader's variable order, typed and with bounds
// clamped to the int range in the problem record.
void integer_columns(KEL* k, std::vector<int>& cols, std::vector<char>& types) {
  auto block = [&](int first_count, int last_count) {
    if (first_count <= 0 || last_count <= 0) return;
    // Integer variables sit at the end of their block: a block ending at 10 with 3 of them gives
    // 7, 8 and 9.
    for (int j = first_count - last_count; j < first_count; ++j)
      if (j >= 0) cols.push_back(j);
  };
  block(k->nl_var_both_count, k->nl_int_both_count);
  block(k->nl_var_con_count, k->nl_int_con_count);
  block(k->nl_var_obj_count, k->nl_int_obj_count);
  block(k->var_count, k->lin_bin_count + k->lin_int_count);
  for (int j : cols) {
    double& lo = k->var_bounds[j];
    double& up = k->var_upper[j];
    types.push_back(lo == 0 && up == 1 ? 'B' : 'I');
    if (lo < -2147483648.0) lo = -2147483648.0;
    if (up > 2147483647.0) up = 2147483647.0;
  }
}

// Indicator rows added so far: row numbers, binary columns, complement
// values. They grow with the rows, however many a logical constraint gives.
struct indicator_lists {
  int next_row;
  std::vector<int> rows, cols, comps;
};

// Callback for indicator_constrs_KEL; column j is the binary. Sense 1 adds one G row and 0 one L
// row; above 1 the relation is an equality and becomes an L row and a G row with the same
// right-hand side. A nonzero c records -1, so the row applies when the binary is 0. A nonzero
// return is the optimizer's error code.
int add_indicator(void* data, int j, int c, int sense, int n, const int* cols, const double* coefs,
                  double rhs) {
  auto* l = static_cast<indicator_lists*>(data);
  const char types[2] = {sense == 1 ? 'G' : 'L', 'G'};
  const int start = 0;
  for (int r = 0; r < (sense > 1 ? 2 : 1); ++r) {
    if (int rc = XPRSaddrows(run.prob, 1, n, &types[r], &rhs, nullptr, &start, cols, coefs))
      return rc;
    l->rows.push_back(l->next_row++);
    l->cols.push_back(j);
    l->comps.push_back(c ? -1 : 1);
  }
  return 0;
}

// The value and status buffers cover every row of the optimizer problem.
void ensure_row_room(KEL* k, run_context& c, int rows) {
  if (rows < c.row_room) return;
  const std::size_t old = static_cast<std::size_t>(c.row_room);
  const std::size_t room = static_cast<std::size_t>(rows) + 1;
  auto* status = static_cast<int*>(mem_zalloc(k, room * sizeof(int)));
  std::memcpy(status, c.row_status, old * sizeof(int));
  auto* dual = static_cast<double*>(mem_zalloc(k, room * sizeof(double)));
  std::memcpy(dual, c.dual, old * sizeof(double));
  c.row_status = c.con_sstatus->int_values = status;
  c.dual = dual;
  c.row_room = static_cast<int>(room);
}

void load_indicators(KEL* k, run_context& c) {
  indicator_lists l{0, {}, {}, {}};
  if (XPRSgetintattrib(run.prob, XPRS_ROWS, &l.next_row) != 0)
    driver_error("XPRSgetintattrib(XPRS_ROWS)");
  const std::size_t expect = 4 * static_cast<std::size_t>(k->lcon_count);
  l.rows.reserve(expect), l.cols.reserve(expect), l.comps.reserve(expect);
  int err[2] = {0, 0};
  switch (indicator_constrs_KEL(&l, add_indicator, err)) {
    case 0:
      ensure_row_room(k, c, l.next_row);
      c.rows_loaded = l.next_row;
      if (XPRSsetindicators(run.prob, static_cast<int>(l.rows.size()), l.rows.data(), l.cols.data(),
                            l.comps.data()) != 0)
        driver_error("XPRSsetindicators");
      return;
    case 1:
      driver_error("logical constraint %s is not an indicator constraint.\n", lcon_name(err[0]));
    case 3:
      driver_error("adding indicator row");
    default:
      driver_error("indicator_constrs_KEL");
  }
}

// The optimizer holds its own copy of the matrix: the record's goes before
// the solve, which would otherwise find it still taking room. An objective
// replacement's fix-up may still evaluate a row; without rows' lists it
// makes them from the matrix, which then stays.
void release_matrix(KEL* k) {
  if (k->objrep && !k->con_grad && !k->con_grad0) return;
  mem_release(k, k->jac_values);
  mem_release(k, k->jac_rows);
  mem_release(k, k->jac_col_starts);
  k->jac_values = nullptr;
  k->jac_rows = nullptr;
  k->jac_col_starts = nullptr;
}

void remove_search_file(const char* problem_name) {
  std::string glb = std::string(problem_name) + ".glb";
  remove_at_exit(glb.c_str());
}

// The keyword phrases, over the defaults that depend on the header: without
// objectives there is none to choose. The flags and the solve operation
// start as the keywords left them.
void apply_phrases(KEL* k, char** argv, load_result& r) {
  if (k->obj_count == 0) settings.objno = 0;
  if (getopts(argv, &driver_options)) kel_exit(1);
  std::memcpy(r.optimize_flags, settings.optimize_flags, sizeof r.optimize_flags);
  r.op = settings.op;
}

// The segments, with the starting values the solve can use and the
// objective replacement keyword objrep asks for.
void read_segments(KEL* k, std::FILE* nl, const char* optimize_flags) {
  k->want_derivs = 0;
  if (settings.mipstartvalue && int_count(k) > 0)
    k->want_starts = 5;
  else if (optimize_flags[0] == 'b')
    k->want_starts = 7;

  if (settings.objrep > 3) settings.objrep = 3;
  if (settings.objrep < 0) settings.objrep = 0;
  static const int objrep_flags[4] = {0, 0x10000, 0x20000, 0x30000};
  fg_read(nl, 0x401000 | objrep_flags[settings.objrep]);
}

void open_logfile() {
  if (!settings.logfile) return;
  if (XPRSsetlogfile(run.prob, settings.logfile) != 0) driver_error("opening the logfile");
  XPRSsetintcontrol(run.prob, 8035, 1);
}

// Special ordered sets as the load calls take them.
struct sos_sets {
  int count = 0;
  char* types = nullptr;
  std::vector<std::int64_t> starts;
  int* members = nullptr;
  double* weights = nullptr;
};

// Sets may remove variables and constraints: every count is read after.
sos_sets build_sets() {
  sos_sets s;
  int* setbeg = nullptr;
  s.count = sos_from_suffixes((settings.sos ? 0 : 2) | (settings.sos2 ? 0 : 4), nullptr, &s.types,
                              0, 0, &setbeg, &s.members, &s.weights);
  s.starts.assign(static_cast<std::size_t>(s.count) + 1, 0);
  for (int i = 0; i < s.count + (s.count > 0); ++i) {
    if (setbeg[i] < 0) load_fail("msstart adjustment botch!\n");
    s.starts[i] = setbeg[i];
  }
  return s;
}

// The integer count the load uses: none under relax, which says what it
// ignores.
int integers_kept(KEL* k, const char* optimize_flags) {
  const int nint = int_count(k);
  if (optimize_flags[1] != 'l' || nint <= 0) return nint;
  fmt_print("Ignoring integrality of %d variable%s.\n", nint, nint > 1 ? "s" : "");
  k->lin_bin_count = k->lin_int_count = k->nl_int_obj_count = 0;
  return 0;
}

// The objective keyword objno names (0: none): its quadratic terms, and its
// sense when no keyword chose one. Returns its constant.
double choose_objective(KEL* k, int nint, quad_load& quad, load_result& r) {
  k->obj_no = settings.objno < 0 ? -2 : settings.objno - 1;  // no overflow at INT_MIN
  if (k->obj_no == -1) {
    if (r.op == solve_op::unset) r.op = solve_op::minimize;
    return 0;
  }
  if (k->obj_no < 0 || k->obj_no >= k->obj_count)
    load_fail("Objective %d does not exist.\n", settings.objno);
  if (k->nl_obj_count > 0) load_quad_objective(k, nint, quad, r.ctx);
  if (r.op == solve_op::unset)
    r.op = k->obj_sense[k->obj_no] ? solve_op::maximize : solve_op::minimize;
  return k->obj_constant ? k->obj_constant[k->obj_no] : 0;
}

// The objective's linear terms at their columns; a constant becomes a fixed
// column n with cost 1 and no matrix entries. Returns the column count.
int linear_objective(KEL* k, double* obj, double constant) {
  const int n = k->var_count;
  if (k->obj_no >= 0) {
    if (k->var_map && !k->var_map_inverse) make_var_map_inverse(k);
    for (const grad_term* g = k->obj_grad[k->obj_no]; g; g = g->next) {
      int j = k->var_map ? k->var_map_inverse[g->varno] : g->varno;
      if (j >= 0 && j < n) obj[j] = g->coef;
    }
  }
  if (constant == 0) return n;
  k->var_bounds[n] = k->var_upper[n] = constant;
  obj[n] = 1;
  k->jac_col_starts[n + 1] = k->jac_col_starts[n];
  return n + 1;
}

// What the load calls share: the problem's name, its columns, the row table
// and the quadratic parts; the matrix and bounds are the problem record's.
struct load_args {
  const char* name;
  int ncols;
  const load_arrays& a;
  const quad_load& quad;
};

// XPRSloadmiqcqp64 with quadratic rows, else XPRSloadmiqp64 with objective
// terms, else XPRSloadmip64; then the indicator rows, the branching hints
// and the MIP start. Without constraints one free row is passed.
void load_mixed_integer(KEL* k, const load_args& c, int nint, const sos_sets& s, load_result& r) {
  const load_arrays& a = c.a;
  const quad_load& quad = c.quad;
  const double* lb = k->var_bounds;
  const double* ub = k->var_upper;
  std::vector<int> cols;
  std::vector<char> types;
  if (nint > 0) integer_columns(k, cols, types);
  int nrows = k->con_count;
  if (nrows == 0) {
    nrows = 1;
    a.rowtype[0] = 'N';
    a.rhs[0] = 0;
  }
  const int nents = static_cast<int>(cols.size());
  int rc;
  if (quad.nrows > 0)
    rc = XPRSloadmiqcqp64(run.prob, c.name, c.ncols, nrows, a.rowtype, a.rhs, a.range, a.obj,
                          k->jac_col_starts, nullptr, k->jac_rows, k->jac_values, lb, ub,
                          quad.nobj(), quad.obj1.data(), quad.obj2.data(), quad.objv.data(),
                          quad.nrows, quad.qrows.data(), quad.qcount.data(), quad.q1.data(),
                          quad.q2.data(), quad.qv.data(), nents, s.count, types.data(),
                          cols.data(), nullptr, s.types, s.starts.data(), s.members, s.weights);
  else if (quad.nobj() > 0)
    rc = XPRSloadmiqp64(run.prob, c.name, c.ncols, nrows, a.rowtype, a.rhs, a.range, a.obj,
                        k->jac_col_starts, nullptr, k->jac_rows, k->jac_values, lb, ub, quad.nobj(),
                        quad.obj1.data(), quad.obj2.data(), quad.objv.data(), nents, s.count,
                        types.data(), cols.data(), nullptr, s.types, s.starts.data(), s.members,
                        s.weights);
  else
    rc = XPRSloadmip64(run.prob, c.name, c.ncols, nrows, a.rowtype, a.rhs, a.range, a.obj,
                       k->jac_col_starts, nullptr, k->jac_rows, k->jac_values, lb, ub, nents,
                       s.count, types.data(), cols.data(), nullptr, s.types, s.starts.data(),
                       s.members, s.weights);
  if (rc != 0) driver_error("loading the problem");
  r.ctx.rows_loaded = nrows;

  if (k->lcon_count > 0) load_indicators(k, r.ctx);

  if (r.optimize_flags[1] == 0) {
    r.optimize_flags[1] = 'g';
    load_branching_hints(k);
  }
  if (settings.mipstartvalue && r.optimize_flags[1] == 'g' && k->primal_start) {
    int status = 0;
    XPRSloadmipsol(run.prob, loaded_primal_start(k).data(), &status);
  }
}

// XPRSloadqcqp64 with quadratic rows, else XPRSloadqp64 with objective
// terms, else XPRSloadlp64.
void load_continuous(KEL* k, const load_args& c, load_result& r) {
  // A logical constraint needs a binary variable to hold on; solving
  // without it would answer another problem.
  if (k->lcon_count > 0) refuse("logical constraints in a continuous problem");
  const load_arrays& a = c.a;
  const quad_load& quad = c.quad;
  const double* lb = k->var_bounds;
  const double* ub = k->var_upper;
  const int m = k->con_count;
  int rc;
  if (quad.nrows > 0)
    rc = XPRSloadqcqp64(run.prob, c.name, c.ncols, m, a.rowtype, a.rhs, a.range, a.obj,
                        k->jac_col_starts, nullptr, k->jac_rows, k->jac_values, lb, ub, quad.nobj(),
                        quad.obj1.data(), quad.obj2.data(), quad.objv.data(), quad.nrows,
                        quad.qrows.data(), quad.qcount.data(), quad.q1.data(), quad.q2.data(),
                        quad.qv.data());
  else if (quad.nobj() > 0)
    rc = XPRSloadqp64(run.prob, c.name, c.ncols, m, a.rowtype, a.rhs, a.range, a.obj,
                      k->jac_col_starts, nullptr, k->jac_rows, k->jac_values, lb, ub, quad.nobj(),
                      quad.obj1.data(), quad.obj2.data(), quad.objv.data());
  else
    rc = XPRSloadlp64(run.prob, c.name, c.ncols, m, a.rowtype, a.rhs, a.range, a.obj,
                      k->jac_col_starts, nullptr, k->jac_rows, k->jac_values, lb, ub);
  if (rc != 0) driver_error("loading the problem");
  r.ctx.rows_loaded = m;
}

// A network request without an integer problem moves to position 1.
void move_network_flag(char* f) {
  if (f[1] == 0 && f[2] == 'n') {
    f[1] = 'n';
    f[2] = 0;
  }
}

// The exported file is the problem the run solves: its sense is set here,
// before the solve operation would set it.
void export_problem(solve_op op, const char* write_flags) {
  bool max = op == solve_op::maximize || pool_search_maximizes();
  XPRSchgobjsense(run.prob, max ? XPRS_OBJ_MAXIMIZE : XPRS_OBJ_MINIMIZE);
  if (XPRSwriteprob(run.prob, settings.writeprob, write_flags) != 0)
    load_fail("Could not write \"%s\".\n", settings.writeprob);
}

}  // namespace

load_result load_phase(KEL* k, const char* stub, char** argv, const char* problem_name) {
  load_result r;
  r.problem = k;
  std::FILE* nl = jac0dim(stub, static_cast<long>(std::strlen(stub)));
  const load_arrays a = supply_storage(k, r.ctx);
  apply_phrases(k, argv, r);
  const char* write_flags = settings.writeprob ? writeprob_flags(settings.writeprob) : "";
  read_segments(k, nl, r.optimize_flags);
  open_logfile();

  const sos_sets sets = build_sets();
  const int nint = integers_kept(k, r.optimize_flags);
  quad_load quad;
  const double constant = choose_objective(k, nint, quad, r);
  if (k->nl_con_count > 0) load_quad_constraints(k, quad, r.ctx);
  const int ncols = linear_objective(k, a.obj, constant);
  make_rows(k->con_count, k->con_bounds, a.rowtype, a.rhs, a.range);

  const load_args args{problem_name, ncols, a, quad};
  if (nint + sets.count > 0)
    load_mixed_integer(k, args, nint, sets, r);
  else
    load_continuous(k, args, r);
  load_quad_release(quad);
  release_matrix(k);

  load_barrier_start(k, r.optimize_flags);
  remove_search_file(problem_name);
  load_incoming_statuses(k, r.ctx);
  move_network_flag(r.optimize_flags);
  if (nint > 0 && settings.poolstub) pool_setup(r);
  if (settings.writeprob) export_problem(r.op, write_flags);
  return r;
}
