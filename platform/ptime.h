// Processor time of the process.
#pragma once

// User plus system time used so far, in seconds.
double process_seconds();
