// What the output routines need from the library core: the problem record's
// memory, the "called before" report and the exit routine.
#pragma once
#include <cstddef>

struct KEL;

namespace out {
// Memory owned by the problem record (lives as long as it); never null.
void* rec_mem(KEL* p, std::size_t size);
// Zeroed variant.
void* rec_zmem(KEL* p, std::size_t size);
// Heap memory for work arrays; never null.
void* heap(std::size_t size);
void heap_free(void* q);
// The current problem record, or the "called before" report naming who.
KEL* need_record(const char* who);
[[noreturn]] void called_before(const char* who);
[[noreturn]] void quit(int code);
}  // namespace out
