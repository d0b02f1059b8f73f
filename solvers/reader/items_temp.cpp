// Temporary stand-ins until the item readers land: the header reader only
// stores these in the record.
#include "solvers/reader/items.h"

int read_items_text(read_state*, const char*, ...) { return 0; }
int read_items_bin4(read_state*, const char*, ...) { return 0; }
int read_items_bin8(read_state*, const char*, ...) { return 0; }
