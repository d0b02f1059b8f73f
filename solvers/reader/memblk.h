// Memory blocks: recycled scratch arrays of the problem record. Class k holds
// 8 * 2^k usable bytes (k = 0..29) behind an 8-byte header (class, serial);
// free blocks of a class are chained through their first word.
#pragma once
#include <cstddef>

#include "solvers/kel.h"

inline constexpr int mblk_classes = 30;

// Smallest class whose blocks hold n bytes.
int htcl(std::size_t n);
// A block of class k of the current problem record.
void* new_mblk(int k);
// Returns a block taken with new_mblk to its class's free list.
void Del_mblk(void* block);
