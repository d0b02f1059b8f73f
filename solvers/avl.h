// Ordered set of opaque keys: an AVL tree whose nodes come from blocks of
// 255. Iteration goes from the smallest key upward; keys may be inserted
// while iterating (a key larger than the cursor's is met later) and the
// cursor's own node may be deleted.
#pragma once

using avl_cmp = int (*)(const void* a, const void* b, void* ctx);

struct avl_tree;
struct avl_node;

avl_tree* avl_create(avl_cmp cmp, void* ctx);
// Inserts key; returns the equal key already present (the set is then
// unchanged), or null.
const void* avl_insert(avl_tree* t, const void* key);
// Cursor at the smallest key, or null for an empty set.
avl_node* avl_first(avl_tree* t);
// Cursor at the next larger key, or null.
avl_node* avl_next(avl_node* n);
const void* avl_key(const avl_node* n);
// Deletes the key at the cursor; returns the cursor at the next larger key.
avl_node* avl_delete(avl_tree* t, avl_node* n);
int avl_size(const avl_tree* t);
void avl_free(avl_tree* t);
