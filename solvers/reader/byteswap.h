// Byte reversal of binary items written on a machine of the other byte order.
#pragma once
#include <cstddef>

// Reverses the bytes of one item in place for sizes 2, 4 and 8; other sizes
// are left alone. Installed as int_adjust and real_adjust.
void reverse_bytes(void* item, std::size_t size);
