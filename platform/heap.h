// The process's heap policy.
#pragma once

// A run allocates and frees arrays of many megabytes (the solve's working
// copies of the problem); they are kept for reuse instead of being returned
// to the system and faulted in page by page again. Call once at start.
void keep_freed_memory();
