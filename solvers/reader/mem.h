// Memory of a problem record: it lives until the process ends and is freed
// piecemeal only through mem_release. None of these routines returns null; a failed heap request
// ends the process with the out-of-memory report.
#pragma once
#include <cstddef>

struct KEL;

// The out-of-memory report ("malloc(n) failure: ran out of memory.") and the
// exit routine with code 1.
[[noreturn]] void kel_out_of_memory(std::size_t n);
// For std::set_new_handler: the same report for a failed operator new,
// whose size is not known here.
void kel_new_handler();

// General heap, not remembered.
void* kel_malloc(std::size_t n);
// Remembered allocation (a request of 0 bytes takes 8).
void* mem_alloc(KEL* k, std::size_t n);
// The same, cleared.
void* mem_zalloc(KEL* k, std::size_t n);
// Remembers memory the caller took from the heap itself.
void mem_record(KEL* k, void* p);
// Frees p, from mem_alloc, mem_zalloc or kel_malloc, ahead of the record's
// end: a large array the run no longer needs. The record forgets it.
void mem_release(KEL* k, void* p);
// Small pool: requests below 256 bytes are carved, 8-aligned, from chunks of
// the record's memory; larger ones are remembered allocations.
void* pool_alloc(KEL* k, std::size_t n);
// Room for n bytes of small requests in the current chunk, taking a new chunk
// of n + 64000 bytes when its rest is not larger: many requests known
// beforehand then share one large chunk.
void pool_reserve(KEL* k, std::size_t n);
