// Starting information and structure hints that the load phase hands to the
// optimizer after the load call.
#pragma once
#include <vector>

struct KEL;
struct run_context;

// Branching priorities and directions, and lazy rows, of a problem loaded as
// mixed-integer.
void load_branching_hints(KEL* k);
// Primal starting values for every loaded column: the file's n values and,
// when the load added the objective-constant column n, its fixed value.
std::vector<double> loaded_primal_start(KEL* k);
// A barrier starting point from the problem file's primal and dual values,
// when the optimize flags ask for the barrier.
void load_barrier_start(KEL* k, const char* optimize_flags);
// Basis statuses received with the problem, into c's status buffers.
void load_incoming_statuses(KEL* k, const run_context& c);
