// Objective replacement: an objective that is a single variable v defined by
// one constraint c becomes a multiple of the rest of c's body plus a
// constant; v and c leave the problem. Also the index maps that record such
// renumberings.
#pragma once

#include "solvers/kel.h"

// One per replaced objective, in the problem record's memory. KEL::objrep
// points at obj_count references (null where none).
struct objrep_rec {
  int con;           // problem-file number of c
  int var;           // problem-file number of v
  int tag;           // evaluation tag of `value`; -1 before the first evaluation
  double f;          // objective constant as read
  double k;          // R * L + f
  double h;          // objective coefficient of v
  double factor;     // -L, L = h / (v's coefficient in c)
  double value;      // replaced objective at the point of `tag`
  grad_term* saved;  // c's nonzero linear terms as read, once quadratic
  bool has_saved;    //   extraction has moved the expression's linear part in
  int* code;         // c's expression as read, kept for the fix-up
};

inline objrep_rec* objrep_of(const KEL* k, int i) {
  return k->objrep && i >= 0 && i < k->obj_count ? static_cast<objrep_rec**>(k->objrep)[i]
                                                 : nullptr;
}

// State of one group of objectives whose single linear term is the same v.
struct objrep_group {
  int con;          // current number of c, -1 until found
  int con_file;     // its problem-file number
  grad_term* cell;  // v's cell in c
  int ncells;       // cells of c
  double bound;     // R
  bool have_bound;
  bool equality;  // c's bounds were equal (c may be gone since)
};

// Replaces objective i when it qualifies; otherwise changes nothing.
void obj_adj(KEL* k, int i, objrep_group* g);
// The replacement pass of the post-read adjustments.
void objrep_pass(KEL* k);
// Switches the entry table's objective value to the version that evaluates a
// replaced objective through its constraint.
void objrep_switch_entries(KEL* k);
// kind 0: var_map, 1: con_map; made (identity) when absent.
int* make_index_map(KEL* k, int kind);
int* make_var_map_inverse(KEL* k);
// Restores the value of each eliminated variable and the dual of each
// eliminated constraint for the solution writer: x in current numbering,
// primal and dual (or null) prepared in problem-file numbering.
void objrep_fixup(KEL* k, const double* x, double* primal, double* dual);
