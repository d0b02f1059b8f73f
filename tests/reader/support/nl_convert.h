// Turns a well-formed text problem file into the binary encoding, item by
// item, so that every text fixture can also be read in every binary form.
#pragma once
#include <string>

struct binary_form {
  char letter;    // 'b' (4-byte integers), 'z' (4-byte, 2-byte operators), 'h' (8-byte)
  bool reversed;  // items in the other byte order, arith_kind 2
  const char* name;
};

inline constexpr binary_form binary_forms[] = {
    {'b', false, "b"}, {'b', true, "b_reversed"}, {'z', false, "z"},
    {'h', false, "h"}, {'h', true, "h_reversed"},
};

std::string text_to_binary(const std::string& text, binary_form form);
