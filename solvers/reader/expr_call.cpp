// Calls of imported functions: the instruction names a call record that holds
// the function and its argument slots.
#include "solvers/reader/errors.h"
#include "solvers/reader/expr_state.h"
#include "solvers/reader/mem.h"

namespace {
[[noreturn]] void bad_args(parse_state* ps, const func_rec* f, int n, const char* kind) {
  kel_fail(ps->k, 3, "line %ld: attempt to call %s with %d %sargs\n", ps->rs->line_no, f->name, n,
           kind);
}

template <class T>
T* pool_array(KEL* k, int n) {
  return static_cast<T*>(pool_alloc(k, sizeof(T) * static_cast<std::size_t>(n)));
}
}  // namespace

// The "f" line: function index and argument count.
void call_start(parse_state* ps, op_frame& fr) {
  KEL* k = ps->k;
  read_state* rs = ps->rs;
  int i, n;
  if (k->read_items(rs, "%d %d", &i, &n) != 2) bad_line(rs);
  // Empty table entries are rejected here too, so call_end can use fr.f without a null check.
  if (i < 0 || i >= k->func_count || !k->func_table || !k->func_table[i] || n < 0 || n > max_list)
    bad_line(rs);
  func_rec* f = k->func_table[i];
  int d = f->nargs;
  // A negative nargs sets a minimum of -d - 1: -1 accepts any count, -3 needs at least two.
  if (d >= 0 ? n != d : n < -d - 1) bad_args(ps, f, n, "");
  fr.f = f;
  fr.need = n;
}

// Splits the collected arguments into numeric and string slots, emits the call, then links each
// varying argument to the result's derivative.
operand call_end(parse_state* ps, const op_frame& fr, const operand* a) {
  KEL* k = ps->k;
  func_rec* f = fr.f;
  const int n = fr.got;
  int ns = 0;
  for (int j = 0; j < n; ++j) ns += a[j].str;
  // Bit 0 of type permits string arguments; the message reports how many were given.
  if (ns && !(f->type & 1)) bad_args(ps, f, ns, "symbolic ");

  auto* c = static_cast<func_call*>(pool_alloc(k, sizeof(func_call)));
  c->f = f;
  c->nr = n - ns;
  c->ns = ns;
  c->rslots = pool_array<int>(k, c->nr);
  c->sslots = pool_array<int>(k, ns);
  c->ra = pool_array<double>(k, c->nr);
  c->sa = pool_array<const char*>(k, ns);
  c->nvary = 0;
  for (int j = 0, r = 0, s = 0; j < n; ++j) {
    if (a[j].str) {
      c->sslots[s++] = a[j].slot;
    } else {
      c->rslots[r++] = a[j].slot;
      c->nvary += varies(a[j]);
    }
  }
  // One slot for the value and one per varying argument, consecutive: two varying arguments take
  // dest to dest + 2.
  int dest = new_slots(ps, 1 + c->nvary);
  c->dest = dest;
  int* w = code_take(ps, 3 + n);
  w[0] = c->nvary ? ec_call_t : ec_call;
  w[1] = dest;
  // Numbers are handed out in the order records are pushed to ps->calls, so the two must stay
  // together.
  w[2] = k->func_call_count++;
  // Numeric slots precede string slots whatever the source order: (x, "s", y) is stored as x, y,
  // "s".
  for (int j = 0; j < c->nr; ++j) w[3 + j] = c->rslots[j];
  for (int j = 0; j < ns; ++j) w[3 + c->nr + j] = c->sslots[j];
  ps->calls.push_back(c);

  operand r{dest};
  if (c->nvary) {
    r.dslot = dslot_new(ps);
    r.own_d = true;
    // Partials follow argument order and skip constants: for (x, 3, y), x uses dest + 1 and y uses
    // dest + 2.
    int p = dest + 1;
    for (int j = 0; j < n; ++j)
      if (varies(a[j])) prop_add(ps, a[j].dslot, r.dslot, p++);
  }
  // Released only after the result's slots are taken, so those cannot overlap arguments the call
  // still reads.
  for (int j = 0; j < n; ++j) release(ps, a[j]);
  return r;
}
