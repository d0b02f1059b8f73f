/*
 * Sets up by hand a KEL and a reading state over a string, with the item reader chosen by encoding
 * and the byte-swapping hooks set for reversed data.
 */
#include "item_file.h"

#include "solvers/reader/byteswap.h"
#include "solvers/reader/kel_alloc.h"

// The stream reads straight from the bytes member, so that string must stay unchanged while the
// stream is open. The name is static because the record keeps pointers into it.
item_file::item_file(std::string data, encoding e, bool reversed) : bytes(std::move(data)) {
  k = KEL_alloc();
  static char name[] = "test.nl";
  k->file_name = name;
  k->stub_end = name + 4;
  k->binary_kind = e == encoding::text ? 0 : reversed ? 4 : 1;
  k->read_items = e == encoding::text   ? read_items_text
                  : e == encoding::bin4 ? read_items_bin4
                                        : read_items_bin8;
  if (reversed) k->int_adjust = k->real_adjust = reverse_bytes;
  // fmemopen cannot open an empty buffer for reading on every C library.
  f = bytes.empty() ? std::tmpfile() : fmemopen(bytes.data(), bytes.size(), "rb");
  read_state_init(&rs, k, f);
}

item_file::~item_file() { std::fclose(f); }
