// Workspace and term algebra of the quadratic extraction. Private to the
// qp_*.cpp and mqpcheckv.cpp files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solvers/kel.h"
#include "solvers/transform/mqpcheckv.h"

struct avl_tree;

// A linear list is a chain of cells; var -1 marks the constant cell.
struct qcell {
  double coef;
  qcell* next;
  int var;
};
// The product of two linear lists; l and r may be the very same list.
struct qproduct {
  qproduct* next;
  qcell* l;
  qcell* r;
};
// Sum of a linear list and products. No cells and no products: the zero term.
struct qterm {
  qproduct* ph;
  qproduct* pt;
  qcell* lh;
  qcell* lt;
};
// Hessian assembly: a cursor cell of one side of a product and the rest of
// the other side from the cursor's variable on.
struct qcursor {
  qcursor* next;
  qcell* at;
  qcell* rest;
};
// An assembled column whose entries below the diagonal still owe their mirror
// images to the columns of those rows.
struct qmirror {
  qmirror* next;
  int col;  // index among the stored columns
  std::uint64_t pos;
  std::uint64_t end;
};

// Records come from chunks of 65536 bytes; freed ones go on the free lists of
// the pool current at the time. A rewind keeps the chunks for reuse.
struct qp_pool {
  struct chunk {
    chunk* prev;
    chunk* next;
  };
  chunk* first = nullptr;
  chunk* cur = nullptr;
  char* next = nullptr;
  char* end = nullptr;
  qcell* free_cells = nullptr;
  qproduct* free_products = nullptr;
  qterm* free_terms = nullptr;
  qcursor* free_cursors = nullptr;
  qmirror* free_mirrors = nullptr;
};

struct qp_work {
  KEL* k;
  int nv;  // size of the per-variable arrays
  double* dense;
  int* count;  // nonzero: the variable is in `touched`
  int* touched;
  int ntouched;
  int* mark;          // 0 absent, 1 column pending, 2 column holds mirrored entries
  qcursor** cursors;  // per column
  qmirror** mirrors;  // per column
  qcell** sortp;      // nv entries
  qterm** slots;      // temporaries: slot - slot_base
  int slot_base;
  int nslots;
  std::vector<int> live;  // temporaries written by the current walk

  qterm** prepared;   // per defined variable, shared then single-use
  int private_first;  // single-use ones prepared by the last call
  int private_count;
  avl_tree* set;  // keys: addresses of mark elements

  qp_pool call;  // rewound per call
  qp_pool keep;  // prepared terms
  qp_pool* cur;
  bool done_both, done_con, done_obj;
  int zero_div;
};

// Pools.
void pool_rewind(qp_pool* p);
void pool_release(qp_pool* p);
qcell* new_cell(qp_work* w, double coef, int var);
qterm* new_term(qp_work* w);
qproduct* new_product(qp_work* w);
qcursor* new_cursor(qp_work* w);
qmirror* new_mirror(qp_work* w);
void free_cells(qp_work* w, qcell* head);
void free_term(qp_work* w, qterm* t);  // the record only
void free_product(qp_work* w, qproduct* p);
void free_cursor(qp_work* w, qcursor* c);
void free_mirror(qp_work* w, qmirror* m);
// A term and everything in it.
void drop_term(qp_work* w, qterm* t);

// Term algebra.
qterm* term_const(qp_work* w, double c);
qterm* term_var(qp_work* w, int v);
qterm* term_copy(qp_work* w, const qterm* t);
// True for a term without products whose list is only the constant cell, or
// for the zero term (constant 0).
bool lone_const(const qterm* t, double* c);
void term_scale(qp_work* w, qterm* t, double s);
// a += b; b's record is freed.
void term_add(qp_work* w, qterm* a, qterm* b);
// a * b into a, or null (both freed) when not quadratic.
qterm* term_mul(qp_work* w, qterm* a, qterm* b);
// a * a into a, or null (a freed) when a has products.
qterm* term_square(qp_work* w, qterm* a);
// Merges equal variables and the constants of a list; *nvars receives the
// number of variable cells.
qcell* merge_list(qp_work* w, qcell* head, int* nvars);
// Sorts a constant-free list by variable.
qcell* sort_list(qp_work* w, qcell* head);

// The walk of expression code into a term; null when not quadratic.
qterm* qp_walk(qp_work* w, const int* code);
// Prepared terms of the shared groups an objective (obj) or a constraint needs,
// and of one row's single-use defined variables.
void qp_prepare_shared(qp_work* w, bool obj);
void qp_prepare_private(qp_work* w, int first, int count);

// Hessian assembly of a term with constant-free, sorted products: returns the
// full count; with out, also the record (null when the count is 0).
std::int64_t qp_hessian(qp_work* w, qterm* t, qpform** out);
