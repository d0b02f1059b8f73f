// Hessian assembly: column c is the sum over products (L, R) of
// L[c] * R + R[c] * L. Only rows >= c are computed from the products, through
// cursor records that walk each side; the rows above come from mirror records
// of the columns already stored. Columns are visited in ascending order
// through the ordered set; a counting pass sizes the record exactly before
// the fill pass writes it.
#include <cstdlib>

#include "solvers/avl.h"
#include "solvers/reader/mem.h"
#include "solvers/sort.h"
#include "solvers/transform/qp_work.h"

namespace {

// Set keys are addresses inside mark, so subtracting its start gives the column: the key &mark[7]
// gives 7.
int column_of(const qp_work* w, const avl_node* n) {
  return static_cast<int>(static_cast<const int*>(avl_key(n)) - w->mark);
}

// A nonzero mark means the column is already in the set, so it is inserted once. The mark only
// rises here: a cursor arriving after a mirror leaves 2 in place.
void open_column(qp_work* w, int v, int mark) {
  if (w->mark[v] == 0) avl_insert(w->set, &w->mark[v]);
  if (w->mark[v] < mark) w->mark[v] = mark;
}

void push_cursor(qp_work* w, qcursor* c) {
  int v = c->at->var;
  c->next = w->cursors[v];
  w->cursors[v] = c;
  open_column(w, v, 1);
}

void push_mirror(qp_work* w, qmirror* m, int row) {
  m->next = w->mirrors[row];
  w->mirrors[row] = m;
  open_column(w, row, 2);
}

qcell* skip_below(qcell* c, int v) {
  while (c && c->var < v) c = c->next;
  return c;
}

// Without a rest there is no row at or below this column. Both sides are sorted, so the later
// cells of the walking side would find none either, and the whole cursor can be left out.
void add_cursor(qp_work* w, qcell* at, qcell* rest) {
  if (!rest) return;
  qcursor* c = new_cursor(w);
  c->at = at;
  c->rest = rest;
  push_cursor(w, c);
}

// Each product gets two cursors, one walking each side, which yields L[c] * R and R[c] * L. Both
// sides must be non-empty. For the square of x0 + 2 x1 the two cursors add the same values: column
// 0 gets 2 and 4, column 1 gets 8 on the diagonal.
void make_cursors(qp_work* w, const qterm* t) {
  for (const qproduct* p = t->ph; p; p = p->next) {
    add_cursor(w, p->r, skip_below(p->l, p->r->var));
    add_cursor(w, p->l, skip_below(p->r, p->l->var));
  }
}

// The count flag decides whether dense[row] is current, so stale values are overwritten at the
// first touch and dense needs no clearing between columns.
void accumulate(qp_work* w, int row, double v) {
  if (!w->count[row]) {
    w->count[row] = 1;
    w->dense[row] = v;
    w->touched[w->ntouched++] = row;
  } else {
    w->dense[row] += v;
  }
}

void run_cursors(qp_work* w, int c) {
  qcursor* list = w->cursors[c];
  w->cursors[c] = nullptr;
  while (list) {
    qcursor* r = list;
    list = list->next;
    const double a = r->at->coef;
    for (const qcell* x = r->rest; x; x = x->next) accumulate(w, x->var, a * x->coef);
    r->at = r->at->next;
    // rest only moves forward because the variable of at grows. With rest at 0, 2, 5 and at moving
    // from 0 to 3, the next column starts at 5.
    if (r->at) r->rest = skip_below(r->rest, r->at->var);
    if (!r->at || !r->rest)
      free_cursor(w, r);
    else
      push_cursor(w, r);
  }
}

// Marks are cleared together with the nodes; one left nonzero would stop open_column from
// inserting that column in a later call.
void empty_set(qp_work* w) {
  for (avl_node* n = avl_first(w->set); n; n = avl_delete(w->set, n)) w->mark[column_of(w, n)] = 0;
}

int by_int(const void* a, const void* b, void*) {
  int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
  return x < y ? -1 : x > y;
}

// One block holds everything. The 8-byte arrays come before the int arrays, so no padding is
// needed after the rounded header: 4 entries in 2 columns take 32 + 24 + 16 + 8 bytes.
qpform* new_form(std::int64_t nnz, int ncol) {
  std::size_t head = (sizeof(qpform) + 7) & ~std::size_t{7};
  std::size_t n = static_cast<std::size_t>(nnz), m = static_cast<std::size_t>(ncol);
  char* b =
      static_cast<char*>(kel_malloc(head + n * sizeof(double) + (m + 1) * sizeof(std::uint64_t) +
                                    n * sizeof(int) + m * sizeof(int)));
  auto* f = reinterpret_cast<qpform*>(b);
  f->ncol = ncol;
  f->nnz = static_cast<int>(nnz);
  f->vals = reinterpret_cast<double*>(b + head);
  f->colstart = reinterpret_cast<std::uint64_t*>(f->vals + n);
  f->rows = reinterpret_cast<int*>(f->colstart + m + 1);
  f->cols = f->rows + n;
  return f;
}

// Counting pass: lower-triangle entries n, of them d on the diagonal, and
// the number of columns that will hold an entry. The set keeps its columns.
std::int64_t count_pass(qp_work* w, const qterm* t, int* ncol) {
  make_cursors(w, t);
  std::int64_t n = 0, d = 0;
  *ncol = 0;
  for (avl_node* it = avl_first(w->set); it; it = avl_next(it)) {
    int c = column_of(w, it);
    run_cursors(w, c);
    // Mark 2 means an earlier column has an entry in this row, so the column is stored even if its
    // own products cancel to zero.
    bool listed = w->mark[c] == 2;
    for (int i = 0; i < w->ntouched; ++i) {
      int r = w->touched[i];
      w->count[r] = 0;
      if (w->dense[r] == 0) continue;
      ++n;
      listed = true;
      if (r == c)
        ++d;
      else
        open_column(w, r, 2);
    }
    w->ntouched = 0;
    if (listed) ++*ncol;
  }
  // Entries off the diagonal are stored twice, those on it once: n = 3 with d = 2 gives 4.
  return 2 * n - d;
}

void fill_pass(qp_work* w, const qterm* t, qpform* f) {
  // The counting pass used up its cursors, so they are built again.
  make_cursors(w, t);
  const std::uint64_t cap = static_cast<std::uint64_t>(f->nnz);
  std::uint64_t pos = 0;
  int col = 0;
  for (avl_node* it = avl_first(w->set); it; it = avl_delete(w->set, it)) {
    int c = column_of(w, it);
    // Clearing before the node is deleted is fine because pushes during this visit go only to
    // later columns.
    w->mark[c] = 0;
    qmirror* list = w->mirrors[c];
    w->mirrors[c] = nullptr;
    while (list) {
      qmirror* m = list;
      list = list->next;
      // The entry stored at (c, earlier column) becomes (earlier column, c) here; the mirror then
      // waits at its next stored row.
      accumulate(w, f->cols[m->col], f->vals[m->pos]);
      if (++m->pos < m->end)
        push_mirror(w, m, f->rows[m->pos]);
      else
        free_mirror(w, m);
    }
    run_cursors(w, c);
    // Ascending rows put the entries below the diagonal in one run at the end, which a single
    // mirror can cover, and make that mirror visit its columns in order.
    qsortv(w->touched, static_cast<std::size_t>(w->ntouched), sizeof(int), by_int, nullptr);
    const std::uint64_t start = pos;
    std::uint64_t above = cap;  // first stored row below the diagonal
    for (int i = 0; i < w->ntouched; ++i) {
      int r = w->touched[i];
      w->count[r] = 0;
      if (w->dense[r] == 0 || pos == cap) continue;
      if (r > c && above == cap) above = pos;
      f->rows[pos] = r;
      f->vals[pos++] = w->dense[r];
    }
    w->ntouched = 0;
    if (pos == start || col == f->ncol) continue;
    f->cols[col] = c;
    f->colstart[col] = start;
    if (above < pos) {
      qmirror* m = new_mirror(w);
      *m = qmirror{nullptr, col, above, pos};
      push_mirror(w, m, f->rows[above]);
    }
    ++col;
  }
  f->ncol = col;
  f->nnz = static_cast<int>(pos);
  f->colstart[col] = pos;
}

}  // namespace

std::int64_t qp_hessian(qp_work* w, qterm* t, qpform** out) {
  int ncol;
  std::int64_t total = count_pass(w, t, &ncol);
  if (total == 0 || !out) {
    empty_set(w);
    return total;
  }
  qpform* f = new_form(total, ncol);
  fill_pass(w, t, f);
  // Renumbering waits until the fill is done, since mirrors use the stored rows as indices into
  // the work arrays. Afterwards the rows of a column may no longer ascend.
  if (const int* inv = w->k->var_map ? w->k->var_map_inverse : nullptr) {
    for (int i = 0; i < f->nnz; ++i) f->rows[i] = inv[f->rows[i]];
    for (int j = 0; j < f->ncol; ++j) f->cols[j] = inv[f->cols[j]];
  }
  *out = f;
  return total;
}
