// The record handed to function libraries, the splitting of a library list
// and the registration of functions. Loading real libraries: tests/e2e.
#include "solvers/options/funclib.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "solvers/kel.h"
#include "solvers/reader/funcs.h"
#include "solvers/reader/kel_alloc.h"

namespace {

// Code compiled against the record reaches a member by its byte offset, so a slot that moves
// breaks callers without any compile error. Each row pairs the real offset with the required one.
// Unlisted members are bracketed by listed neighbours: fprint at 24 and vsprint at 56 leave 24
// bytes between them, room for three 8-byte slots.
TEST(FuncIface, SlotsSitAtTheirOffsets) {
  // randseed starts at 456 and 456 + 8 = 464, so a member appended after it is caught here
  // although no row mentions it.
  EXPECT_EQ(sizeof(func_iface), 464u);
  const struct {
    std::size_t at, want;
    const char* slot;
  } slots[] = {
      {offsetof(func_iface, console), 0, "console"},
      {offsetof(func_iface, add_function), 8, "add_function"},
      {offsetof(func_iface, date), 16, "date"},
      {offsetof(func_iface, fprint), 24, "fprint"},
      {offsetof(func_iface, vsprint), 56, "vsprint"},
      {offsetof(func_iface, text_to_num), 64, "text_to_num"},
      {offsetof(func_iface, zero), 72, "zero"},
      {offsetof(func_iface, problem), 80, "problem"},
      {offsetof(func_iface, at_exit), 88, "at_exit"},
      {offsetof(func_iface, at_reset), 96, "at_reset"},
      {offsetof(func_iface, temp_mem), 104, "temp_mem"},
      {offsetof(func_iface, nothing), 112, "nothing"},
      {offsetof(func_iface, reserved_120), 120, "reserved_120"},
      {offsetof(func_iface, sort), 128, "sort"},
      {offsetof(func_iface, std_in), 136, "std_in"},
      {offsetof(func_iface, std_out), 144, "std_out"},
      {offsetof(func_iface, clearerr), 152, "clearerr"},
      {offsetof(func_iface, fileno), 216, "fileno"},
      {offsetof(func_iface, pclose), 296, "pclose"},
      {offsetof(func_iface, error_print), 304, "error_print"},
      {offsetof(func_iface, perror), 328, "perror"},
      {offsetof(func_iface, sscanf), 360, "sscanf"},
      {offsetof(func_iface, ungetc), 392, "ungetc"},
      {offsetof(func_iface, aux), 400, "aux"},
      {offsetof(func_iface, getenv), 408, "getenv"},
      {offsetof(func_iface, break_routine), 416, "break_routine"},
      {offsetof(func_iface, break_arg), 424, "break_arg"},
      {offsetof(func_iface, snprint), 432, "snprint"},
      {offsetof(func_iface, vsnprint), 440, "vsnprint"},
      {offsetof(func_iface, reserved_448), 448, "reserved_448"},
      {offsetof(func_iface, randseed), 456, "randseed"},
  };
  for (const auto& s : slots) EXPECT_EQ(s.at, s.want) << s.slot;
}

TEST(FuncIface, FilledRecordHasTheDateAndNoBreakRoutine) {
  KEL* k = KEL_alloc();
  func_iface* fi = func_iface_for(k);
  EXPECT_EQ(fi->date, 20240106);
  EXPECT_EQ(fi->problem, k);
  // Called through the slot, which shows that it holds a usable function and not just a non-null
  // value.
  EXPECT_EQ(fi->zero(), 0);
  EXPECT_EQ(fi->break_routine, nullptr);
  EXPECT_EQ(fi->reserved_120, nullptr);
  EXPECT_EQ(fi->reserved_448, nullptr);
  EXPECT_EQ(fi->aux, nullptr);
  // The anchor of the block list belongs to the caller. It must start as null, because the walk
  // below stops at the null link of the oldest block.
  void* head = nullptr;
  void* a = fi->temp_mem(&head, 10);
  // A request for zero bytes still yields a block of its own: it differs from a and is linked into
  // the chain, which is why two blocks are counted below.
  void* b = fi->temp_mem(&head, 0);
  EXPECT_NE(a, b);
  // The blocks are chained newest first through their first word.
  int blocks = 0;
  while (head) {
    // The link lives inside the block, so it has to be read before the block is freed.
    void* next = *static_cast<void**>(head);
    std::free(head);
    head = next;
    ++blocks;
  }
  EXPECT_EQ(blocks, 2);
  // The lambda captures nothing, so it converts to the plain function pointer that the slot takes.
  void* word = fi->at_reset(
      fi, [](void*) {}, nullptr);
  ASSERT_NE(word, nullptr);
  *static_cast<void**>(word) = word;  // storage the caller may use
}

// Only the address of this function matters; the test compares it and never calls it.
void routine() {}

// The record passed as the last argument decides which problem a function is registered with,
// through its problem field.
TEST(FuncIface, DuplicatesAreIgnoredAndEachRecordKeepsItsOwn) {
  KEL* k = KEL_alloc();
  func_iface* fi = func_iface_for(k);
  void* r = reinterpret_cast<void*>(routine);
  fi->add_function("f", r, 0, 2, nullptr, fi);
  // The first registration wins: the lookup below still finds 2 arguments and type 0, not 3 and 1.
  fi->add_function("f", r, 1, 3, nullptr, fi);  // "addfunc: duplicate function f"
  fi->add_function("g", r, 2, 1, nullptr, fi);  // type 2: ignored
  // A null name must be survived; there is nothing to look up afterwards.
  fi->add_function(nullptr, r, 0, 1, nullptr, fi);
  const func_rec* f = func_lookup(k, "f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->nargs, 2);
  EXPECT_EQ(f->type, 0);
  EXPECT_EQ(f->routine, r);
  // The new function is at the head of its hash chain, not merely somewhere in it.
  EXPECT_EQ(k->func_hash[func_hash_of("f")], f);
  EXPECT_EQ(func_lookup(k, "g"), nullptr);
  // Asking again for the same problem returns the same record, so pointers already handed out stay
  // current.
  EXPECT_EQ(func_iface_for(k), fi);

  // The shared record is bound to k: a second problem gets a copy.
  KEL* k2 = KEL_alloc();
  func_iface* fi2 = func_iface_for(k2);
  EXPECT_NE(fi2, fi);
  EXPECT_EQ(fi2->problem, k2);
  EXPECT_EQ(fi->problem, k);
  // A negative argument count is accepted. The lookups that follow check both directions: h stays
  // out of k and f stays out of k2.
  fi2->add_function("h", r, 0, -1, nullptr, fi2);
  EXPECT_NE(func_lookup(k2, "h"), nullptr);
  EXPECT_EQ(func_lookup(k, "h"), nullptr);
  EXPECT_EQ(func_lookup(k2, "f"), nullptr);
}

TEST(FuncLibs, ListSplitsLikeTheFlag) {
  using list = std::vector<std::string>;
  const struct {
    const char* setting;
    list want;
  } cases[] = {
      {"a.so", {"a.so"}},
      // Unquoted: to the end of the line, trailing blanks dropped.
      {"  my libs/a.so  \n\n c.so\n", {"my libs/a.so", "c.so"}},
      {"a.so\tb.so", {"a.so", "b.so"}},
      {"'a.so' \"b c.so\"d.so", {"a.so", "b c.so", "d.so"}},
      {"'it\"s.so'", {"it\"s.so"}},
      // An empty quoted entry or a missing closing quote ends the list.
      {"'a.so' '' b.so", {"a.so"}},
      {"'a.so' \"b.so", {"a.so"}},
      // A byte above 127 ends an entry and is skipped, never an entry itself.
      {"x\xc3\xa9y", {"x", "y"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    list got;
    // Entries arrive as string views and are copied into strings, so that the two vectors compare
    // by content.
    for (std::string_view e : split_lib_list(c.setting)) got.emplace_back(e);
    EXPECT_EQ(got, c.want) << c.setting;
  }
}

}  // namespace
