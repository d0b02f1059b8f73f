// The library's own sort: a quicksort over an array whose comparison routine
// also receives a context argument. Not stable.
#pragma once
#include <cstddef>

using sort_cmp = int (*)(const void* a, const void* b, void* ctx);

void qsortv(void* base, std::size_t n, std::size_t size, sort_cmp cmp, void* ctx);
