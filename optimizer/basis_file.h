// The MPS-style basis files the engine writes: NAME, entries, ENDATA.
#pragma once
#include <string>

namespace opt {

// Checks the text of a basis file against a problem of nrows rows and
// ncols columns before the engine reads it (the engine trusts what it reads:
// a long name overruns its buffers, a row where a column belongs trips its
// assertions). Entries: "XU"/"XL" column row, "UL"/"LL"/"BS" column, with
// the engine's names R0000000.. and C0000000... Returns "" when it may be
// read, else what is wrong.
std::string check_basis_text(const std::string& text, int nrows, int ncols);

}  // namespace opt
