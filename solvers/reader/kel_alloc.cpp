/*
 * Creates problem records, links them into a circular ring and checks at a reader's entry that a
 * suitable current record exists. A new record starts with an entry table of guards, so an
 * evaluation call made before a reader has installed the real routines prints a message and exits.
 * The first KEL_alloc also tests the floating-point arithmetic and sets both infinities, which are
 * 0 until then.
 */
#include "solvers/reader/kel_alloc.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "solvers/arith.h"
#include "solvers/kel.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/mem.h"

KEL* cur_KEL = nullptr;
KEL* kel_ring = nullptr;
double kel_infinity = 0;
double kel_neg_infinity = 0;

namespace {
constexpr const char* by_fg = "fg_read (or one of its variants)";
constexpr const char* by_pfgh_fgh = "pfgh_read or fgh_read";
constexpr const char* by_pfgh = "pfgh_read";
constexpr const char* by_xknown = "pfg_read, pfgh_read, or jacpdim";
constexpr const char* by_hes = "pfgh_read or jacpdim";

// Being noreturn, this lets the guards that return double do without a return statement.
[[noreturn]] void called_before(const char* entry, const char* reader) {
  fmt_fprint(console_stream(), "\n*** %s called before %s.\n", entry, reader);
  kel_exit(1);
}

// Guards that hold the entry table until a reader installs the real routines.
double g_objval(KEL*, int, const double*, int*) { called_before("objval", by_fg); }
void g_objgrd(KEL*, int, const double*, double*, int*) { called_before("objgrd", by_fg); }
void g_conval(KEL*, const double*, double*, int*) { called_before("conval", by_fg); }
void g_jacval(KEL*, const double*, double*, int*) { called_before("jacval", by_fg); }
// Fills two slots of the table, so a call through either one is reported as conival.
double g_conival(KEL*, int, const double*, int*) { called_before("conival", by_fg); }
void g_congrd(KEL*, int, const double*, double*, int*) { called_before("congrd", by_fg); }
void g_xknown(KEL*, const double*, int*) { called_before("xknown", by_xknown); }
// The entry name is both pasted and quoted: HESS_GUARD(hvcomp, by_pfgh_fgh) defines g_hvcomp,
// which reports "hvcomp called before pfgh_read or fgh_read".
#define HESS_GUARD(entry, reader) \
  void g_##entry(KEL*) { called_before(#entry, reader); }
HESS_GUARD(hvcomp, by_pfgh_fgh)
HESS_GUARD(hvcompe, by_pfgh_fgh)
HESS_GUARD(hvcompd, by_pfgh_fgh)
HESS_GUARD(hvcompde, by_pfgh_fgh)
HESS_GUARD(hvcomps, by_pfgh_fgh)
HESS_GUARD(hvcompse, by_pfgh_fgh)
HESS_GUARD(hvinit, by_pfgh)
HESS_GUARD(hvinite, by_pfgh)
HESS_GUARD(duthes, by_hes)
HESS_GUARD(duthese, by_hes)
HESS_GUARD(fullhes, by_hes)
HESS_GUARD(fullhese, by_hes)
HESS_GUARD(sphes, by_hes)
HESS_GUARD(sphese, by_hes)
HESS_GUARD(sphsetup, by_hes)
#undef HESS_GUARD

const kel_entries guard_entries = {
    g_objval,  g_objgrd,   g_conval,  g_jacval,   g_conival, g_congrd,  g_hvcomp,   g_hvcompe,
    g_hvcompd, g_hvcompde, g_hvcomps, g_hvcompse, g_hvinit,  g_hvinite, g_conival,  g_xknown,
    g_duthes,  g_duthese,  g_fullhes, g_fullhese, g_sphes,   g_sphese,  g_sphsetup, nullptr,
};

// The code was built for IEEE doubles (solvers/arith.h); refuse to run if
// what the compiler produced disagrees.
void arith_check() {
  // volatile makes the tests below run on values loaded at run time; otherwise the compiler could
  // fold them away.
  volatile std::uint64_t inf_bits = arith::pos_inf_bits;
  volatile std::uint64_t nan_bits = arith::neg_qnan_bits;
  double inf = std::bit_cast<double>(static_cast<std::uint64_t>(inf_bits));
  double nan = std::bit_cast<double>(static_cast<std::uint64_t>(nan_bits));
  volatile double vinf = inf, vnan = nan;
  // Infinity plus itself is unchanged, but so is 0 + 0, hence the separate zero test. A NaN must
  // differ from itself.
  if (vinf == 0 || vinf + vinf != vinf || vnan == vnan) {
    fmt_fprint(console_stream(),
               "Compiled with an incorrect \"arith.h\".\n"
               "Please invoke \"make clean; make\" in your solvers directory,\n"
               "then relink this program.\n");
    kel_exit(1);
  }
  kel_infinity = inf;
  kel_neg_infinity = -inf;
}
}  // namespace

KEL* KEL_alloc() {
  static bool checked = false;
  if (!checked) {
    arith_check();
    checked = true;
  }
  console_stream();
  auto* k = static_cast<KEL*>(kel_malloc(sizeof(KEL)));
  // Pointers and counts start as zero, so only the nonzero defaults are set below.
  std::memset(static_cast<void*>(k), 0, sizeof(KEL));
  k->eval_real = 1.0;
  k->eval_int[0] = 5;
  k->eval_int[1] = 5;
  k->eval_int[2] = 1;
  k->eval_int[3] = 100;
  k->want_derivs = 1;
  k->eval_int2 = 12;
  k->solve_result = -1;
  // Copied by value: installing routines in one record leaves the others guarded.
  k->e = guard_entries;
  k->KELtype = 2;
  k->prob_count = 1;
  // Goes between the tail and the old head. The old head's ring_prev is overwritten last, because
  // the two lines before it still need it to reach the tail.
  if (kel_ring) {
    k->ring_next = kel_ring;
    k->ring_prev = kel_ring->ring_prev;
    kel_ring->ring_prev->ring_next = k;
    kel_ring->ring_prev = k;
  } else {
    // A lone record links to itself, which is how kel_free recognizes the last one.
    k->ring_next = k->ring_prev = k;
  }
  kel_ring = k;
  cur_KEL = k;
  return k;
}

KEL* kel_check(const char* who, int kind) {
  KEL* k = cur_KEL;
  if (!k) {
    console_stream();
    if (kind > 0)
      fmt_fprint(console_stream(), "\n*** %s called before KEL_alloc(%d)\n", who, kind);
    else
      fmt_fprint(console_stream(), "\n*** %s called before KEL_alloc, jacdim, or jacpdim\n", who);
    kel_exit(1);
  }
  // Kind 0 accepts a record of any kind, as jac0dim asks; fg_read asks for 2.
  if (kind > 0 && k->KELtype != kind) {
    fmt_fprint(console_stream(), "\n*** %s needs KEL_alloc(%d), not KEL_alloc(%d)\n", who, kind,
               k->KELtype);
    kel_exit(1);
  }
  return k;
}
