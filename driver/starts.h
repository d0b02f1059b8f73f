// Starting information and structure hints that the load phase hands to the
// optimizer after the load call.
#pragma once

// Branching priorities and directions, and lazy rows, of a problem loaded as
// mixed-integer.
void load_branching_hints();
// A barrier starting point from the problem file's primal and dual values.
void load_barrier_start();
// Basis statuses received with the problem.
void load_incoming_statuses();
