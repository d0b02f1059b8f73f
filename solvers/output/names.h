// Names of variables, constraints and logical constraints, read lazily from
// stub.col and stub.row beside the problem file, or made up as _svar[j],
// _scon[j], _slogcon[j] (1-based) where there is no file or no line.
// Returned texts belong to the problem record.
#pragma once

// By current index, translated through var_map / con_map when they exist.
const char* var_name(int i);
const char* con_name(int i);
const char* lcon_name(int i);

// By the modeling system's (problem-file) index, no map.
const char* var_name_file(int j);
const char* con_name_file(int j);
