// Files to be removed when the process ends.
#pragma once

// Removes the file named path (copied) at process exit, if it exists then.
void remove_at_exit(const char* path);
