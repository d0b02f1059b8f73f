// Unique temporary names.
#pragma once
#include <cstddef>

// Writes a fresh name in the system's temporary directory ($TMPDIR; /tmp
// when it is unset or cannot take one) into buf. The name is reserved by
// creating an empty file under it, so no other process can take it between
// the call and its use. Returns 0 on
// success, -1 when no name fits in size bytes or none can be made.
int temp_name(char* buf, std::size_t size);
