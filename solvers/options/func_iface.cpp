// The record of callbacks handed to function libraries, and the routines in
// it that are this library's own.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/tempname.h"
#include "solvers/options/funclib.h"
#include "solvers/options/funclib_state.h"
#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/funcs.h"
#include "solvers/reader/mem.h"

// Stops the build when a change alters the record's size, since separately compiled libraries rely
// on its offsets. Swapping fields of equal size would pass unnoticed.
static_assert(sizeof(func_iface) == 464);

namespace {

// Counts registrations over all problem records; the loader compares it before and after a
// library's entry call to decide whether to keep the library.
int added_total = 0;

void add_function(const char* name, void* routine, int type, int nargs, void* info,
                  func_iface* fi) {
  if (!name || type > 1 || !fi || !fi->problem) return;
  KEL* k = fi->problem;
  // The first registration of a name wins. A duplicate does not raise added_total, so a library
  // offering nothing but duplicates counts as having registered nothing.
  if (func_lookup(k, name)) {
    fmt_fprint(console_stream(), "addfunc: duplicate function %s\n", name);
    return;
  }
  // The name is copied: a library's strings go away when it is unloaded.
  const std::size_t len = std::strlen(name);
  char* copy = static_cast<char*>(mem_alloc(k, len + 1));
  std::memcpy(copy, name, len + 1);
  auto* n = static_cast<func_node*>(pool_alloc(k, sizeof(func_node)));
  // A reference to the bucket itself, so that assigning head below puts the new record at the
  // front of its hash chain.
  func_rec*& head = k->func_hash[func_hash_of(copy)];
  n->rec = {head, copy, routine, type, nargs, info};
  n->next_added = nullptr;
  head = &n->rec;
  // Each node is also on a second list in registration order, which list_functions walks.
  func_state* st = func_state_of(k);
  (st->last ? st->last->next_added : st->first) = n;
  st->last = n;
  ++added_total;
}

// Exit routines are process-wide, so the record passed in plays no part.
void at_exit(func_iface*, exit_fn fn, void* arg) {
  if (fn) at_exit_global(fn, arg);
}

void* at_reset(func_iface* fi, exit_fn fn, void* arg) {
  if (!fi || !fi->problem) return nullptr;
  func_state* st = func_state_of(fi->problem);
  auto* e = static_cast<reset_entry*>(pool_alloc(fi->problem, sizeof(reset_entry)));
  *e = {fn, arg, st->resets, nullptr};
  // The newest entry goes first, so walking the chain meets the entries in reverse order of
  // registration.
  st->resets = e;
  return &e->word;
}

// Blocks chained through their first word; the rest keeps the platform's
// largest alignment.
void* temp_mem(void** head, std::size_t n) {
  constexpr std::size_t hdr = alignof(std::max_align_t);
  // Without this check hdr + n could wrap around and allocate a block far too small.
  if (n > SIZE_MAX - hdr) kel_out_of_memory(n);
  char* b = static_cast<char*>(kel_malloc(hdr + n));
  *reinterpret_cast<void**>(b) = head ? *head : nullptr;
  // The chain holds block starts, not the addresses handed out, which lie hdr bytes further on;
  // releasing memory must go through the chain. With a null head the block joins no chain.
  if (head) *head = b;
  return b + hdr;
}

int zero() { return 0; }
void nothing() {}

void error_print(const char* s) {
  // Saved first because the prefix print may itself change errno.
  const int e = errno;
  if (s && *s) fmt_fprint(stderr, "%s: ", s);
  fmt_fprint(stderr, "%s\n", std::strerror(e));
}

// Names from these two are reserved by creating the file, so no other
// process can take them before the caller uses them.
char* reserved_tmpnam(char* s) {
  static char buf[4096];
  if (temp_name(buf, sizeof buf) != 0) return nullptr;
  if (!s) return buf;
  // C promises only L_tmpnam bytes in the caller's array, terminator included. The static buffer
  // returned for a null s is overwritten by the next call.
  if (std::strlen(buf) >= L_tmpnam) return nullptr;
  return std::strcpy(s, buf);
}

// The directory and prefix arguments are ignored. The caller owns the returned string and releases
// it with free.
char* reserved_tempnam(const char*, const char*) {
  char buf[4096];
  if (temp_name(buf, sizeof buf) != 0) return nullptr;
  return strdup(buf);
}

void randseed(seed_user_fn fn, void* arg) {
  if (fn) fn(arg, func_seed());
}

func_iface shared;
bool shared_filled = false;

void fill_shared() {
  func_iface& f = shared;
  // Clearing everything first leaves the fields not assigned below null or zero, problem among
  // them, which func_iface_for tests to see whether the record is taken.
  f = {};
  f.console = console_stream();
  f.add_function = add_function;
  f.date = int(options_library_date);
  f.fprint = fmt_fprint;
  f.print = fmt_print;
  f.sprint = fmt_sprint;
  f.vfprint = fmt_vfprint;
  f.vsprint = fmt_vsprint;
  f.text_to_num = text_to_num;
  f.zero = zero;
  f.at_exit = at_exit;
  f.at_reset = at_reset;
  f.temp_mem = temp_mem;
  f.nothing = nothing;
  f.sort = qsortv;
  f.std_in = stdin;
  f.std_out = stdout;
  f.clearerr = std::clearerr;
  f.fclose = std::fclose;
  f.fdopen = ::fdopen;
  f.feof = std::feof;
  f.ferror = std::ferror;
  f.fflush = std::fflush;
  f.fgetc = std::fgetc;
  f.fgets = std::fgets;
  f.fileno = ::fileno;
  f.fopen = std::fopen;
  f.fputc = std::fputc;
  f.fputs = std::fputs;
  f.fread = std::fread;
  f.freopen = std::freopen;
  f.fscanf = std::fscanf;
  f.fseek = std::fseek;
  f.ftell = std::ftell;
  f.fwrite = std::fwrite;
  f.pclose = ::pclose;
  f.error_print = error_print;
  f.popen = ::popen;
  f.puts = std::puts;
  f.perror = std::perror;
  f.scanf = std::scanf;
  f.setbuf = std::setbuf;
  f.setvbuf = std::setvbuf;
  f.sscanf = std::sscanf;
  f.tempnam = reserved_tempnam;
  f.tmpfile = std::tmpfile;
  f.tmpnam = reserved_tmpnam;
  f.ungetc = std::ungetc;
  f.getenv = std::getenv;
  f.snprint = fmt_snprint;
  f.vsnprint = fmt_vsnprint;
  f.randseed = randseed;
  // The relay gets the addresses of these fields in shared itself, not in the per-problem copies.
  sigrelay_break_slots(&f.break_routine, &f.break_arg);
  shared_filled = true;
}

}  // namespace

int func_added_total() { return added_total; }

func_state* func_state_of(KEL* k) {
  // Made zeroed on first use, so a new state has empty lists and is not yet attached.
  if (!k->funcs) k->funcs = mem_zalloc(k, sizeof(func_state));
  return static_cast<func_state*>(k->funcs);
}

func_iface* func_iface_for(KEL* k) {
  func_state* st = func_state_of(k);
  if (st->iface) return st->iface;
  if (!shared_filled) fill_shared();
  // The first problem record uses shared directly. Later ones get a copy that differs in problem,
  // so registrations made through it reach the right record; the copy also carries whatever was
  // stored in shared by then.
  if (!shared.problem || shared.problem == k) {
    shared.problem = k;
    st->iface = &shared;
  } else {
    auto* copy = static_cast<func_iface*>(mem_alloc(k, sizeof(func_iface)));
    *copy = shared;
    copy->problem = k;
    st->iface = copy;
  }
  return st->iface;
}

unsigned long func_seed() {
  static const unsigned long seed = [] {
    const char* s = std::getenv("randseed");
    if (!s || !*s) return 1ul;
    const char* end = s + std::strlen(s);
    unsigned long v = 0;
    auto [p, ec] = std::from_chars(s, end, v, 10);
    // The whole text must be a nonzero decimal number that fits: "12x", "-3", "0" and an
    // overflowing value all give 1. The variable is read once, so later changes to it have no
    // effect.
    return ec == std::errc() && p == end && v ? v : 1ul;
  }();
  return seed;
}

void list_functions(KEL* k) {
  // Libraries must be attached first, or their functions would be absent from the list.
  attach_functions(k);
  const func_state* st = func_state_of(k);
  std::FILE* con = console_stream();
  fmt_fprint(con, "Available nonstandard functions:%s\n", st->first ? "" : " none");
  for (const func_node* n = st->first; n; n = n->next_added) {
    // A negative nargs encodes a minimum: -3 becomes 2 and prints as "at least 2", and -1 as "at
    // least 0".
    const int a = n->rec.nargs, shown = a < 0 ? -(a + 1) : a;
    fmt_fprint(con, "\t%s(%s%d %sarg%s)\n", n->rec.name, a < 0 ? "at least " : "", shown,
               n->rec.type == 0 ? "real " : "", shown == 1 ? "" : "s");
  }
}
