// Processor time of the process.
#pragma once

// User plus system time used so far, in seconds, including that of child
// processes that have ended: the optimizer runs some solves in children.
double process_seconds();
