// What the function-library code keeps per problem record.
#pragma once
#include "solvers/kel.h"

struct func_iface;

struct func_node {
  func_rec rec;
  func_node* next_added;  // registration order
};

struct reset_entry {
  exit_fn fn;
  void* arg;
  reset_entry* next;
  void* word;  // the storage at_reset hands back
};

struct func_state {
  bool attached;
  func_node* first;
  func_node* last;
  reset_entry* resets;  // last registered first
  func_iface* iface;
};

// Made (zeroed, in k's memory) on first use.
func_state* func_state_of(KEL* k);
// Functions registered by any library so far.
int func_added_total();
