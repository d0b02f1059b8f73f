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

// A growing scratch array in memory blocks, for lists whose length the file
// announces but has not yet proved.
template <class T>
struct mblk_array {
  T* v = nullptr;
  int n = 0;
  int cap = 0;
  mblk_array() = default;
  mblk_array(const mblk_array&) = delete;
  mblk_array& operator=(const mblk_array&) = delete;
  ~mblk_array() { Del_mblk(v); }
  void push(const T& x) {
    if (n == cap) grow();
    v[n++] = x;
  }
  void grow() {
    std::size_t want = sizeof(T) * (cap ? 2 * static_cast<std::size_t>(cap) : 16);
    int k = htcl(want);
    T* nv = static_cast<T*>(new_mblk(k));
    for (int i = 0; i < n; ++i) nv[i] = v[i];
    Del_mblk(v);
    v = nv;
    cap = static_cast<int>((std::size_t{8} << k) / sizeof(T));
  }
};
