// Special ordered sets from suffixes: explicit sets (sosno, ref) and the sets
// the modeling system generates for piecewise-linear terms (sos, sosref),
// whose auxiliary variables and constraints leave the problem record.
#pragma once

// Flags: 1 the result block comes from the general heap (the caller frees
// it); 2 ignore explicit sets; 4 ignore generated sets and remove nothing.
// Works on the current problem record. Returns the number of sets; with 0 no
// block is made and the outputs are left alone. Otherwise one block holds,
// in this order, the member weights, the member numbers (after the
// removal), the nsets + 1 starts and the nsets type characters ('1', '2').
// The unnamed arguments are not used.
int sos_from_suffixes(int flags, void*, char** types, int, int, int** starts, int** members,
                      double** weights);
