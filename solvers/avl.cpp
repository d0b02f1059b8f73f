/*
 * Keeps keys in a height-balanced tree with parent links, so a cursor is just a node pointer and
 * stepping needs no stack. Insertion and deletion change the links at one place and then call
 * rebalance from the lowest changed node up to the root. Nodes come from blocks and go back to a
 * free list; the memory is released only by avl_free, and the keys themselves stay the caller's.
 */
#include "solvers/avl.h"

#include <cstdlib>

#include "solvers/reader/mem.h"

struct avl_node {
  const void* key;
  avl_node* left;
  avl_node* right;
  avl_node* parent;
  int height;
};

namespace {
constexpr int block_nodes = 255;
struct avl_block {
  avl_block* next;
  avl_node nodes[block_nodes];
};
}  // namespace

struct avl_tree {
  avl_node* root;
  avl_node* free_nodes;  // deleted nodes, chained through `right`
  avl_block* blocks;
  int block_used;  // nodes handed out from the newest block
  int size;
  avl_cmp cmp;
  void* ctx;
};

namespace {

int height(const avl_node* n) { return n ? n->height : 0; }

// Relies on both children's heights being right already, so callers work from the bottom up; a
// leaf gets 1, an empty subtree counts as 0.
void fix_height(avl_node* n) {
  int l = height(n->left), r = height(n->right);
  n->height = (l > r ? l : r) + 1;
}

avl_node* new_node(avl_tree* t) {
  // Deleted nodes are reused first, so a cursor kept at a deleted node may later show a different
  // key.
  if (avl_node* n = t->free_nodes) {
    t->free_nodes = n->right;
    return n;
  }
  if (!t->blocks || t->block_used == block_nodes) {
    auto* b = static_cast<avl_block*>(kel_malloc(sizeof(avl_block)));
    b->next = t->blocks;
    t->blocks = b;
    t->block_used = 0;
  }
  return &t->blocks->nodes[t->block_used++];
}

// Puts c where n was under n's parent.
void replace_child(avl_tree* t, avl_node* n, avl_node* c) {
  avl_node* p = n->parent;
  if (!p)
    t->root = c;
  else if (p->left == n)
    p->left = c;
  else
    p->right = c;
  if (c) c->parent = p;
}

avl_node* rotate_left(avl_tree* t, avl_node* n) {
  avl_node* r = n->right;
  // Must come first: it reads n->parent, which is overwritten below.
  replace_child(t, n, r);
  n->right = r->left;
  if (n->right) n->right->parent = n;
  r->left = n;
  n->parent = r;
  // n now lies below r, so its height has to be settled before r's.
  fix_height(n);
  fix_height(r);
  return r;
}

avl_node* rotate_right(avl_tree* t, avl_node* n) {
  avl_node* l = n->left;
  replace_child(t, n, l);
  n->left = l->right;
  if (n->left) n->left->parent = n;
  l->right = n;
  n->parent = l;
  fix_height(n);
  fix_height(l);
  return l;
}

// Restores balance and heights from n up to the root.
void rebalance(avl_tree* t, avl_node* n) {
  // Goes all the way to the root without stopping early. After a rotation n is the subtree's new
  // top, so the climb continues from its parent.
  while (n) {
    fix_height(n);
    int b = height(n->left) - height(n->right);
    if (b > 1) {
      // An inner grandchild that is higher needs a rotation of the child first, or the single
      // rotation would only move the imbalance to the other side. Equal heights, possible after a
      // deletion, take the single rotation.
      if (height(n->left->left) < height(n->left->right)) rotate_left(t, n->left);
      n = rotate_right(t, n);
    } else if (b < -1) {
      if (height(n->right->right) < height(n->right->left)) rotate_right(t, n->right);
      n = rotate_left(t, n);
    }
    n = n->parent;
  }
}

avl_node* leftmost(avl_node* n) {
  while (n->left) n = n->left;
  return n;
}

}  // namespace

avl_tree* avl_create(avl_cmp cmp, void* ctx) {
  auto* t = static_cast<avl_tree*>(kel_malloc(sizeof(avl_tree)));
  *t = avl_tree{nullptr, nullptr, nullptr, 0, 0, cmp, ctx};
  return t;
}

const void* avl_insert(avl_tree* t, const void* key) {
  avl_node* p = nullptr;
  avl_node** at = &t->root;
  while (*at) {
    p = *at;
    int c = t->cmp(key, p->key, t->ctx);
    // An equal key leaves the tree untouched, as no node has been taken yet.
    if (c == 0) return p->key;
    at = c < 0 ? &p->left : &p->right;
  }
  avl_node* n = new_node(t);
  *n = avl_node{key, nullptr, nullptr, p, 1};
  *at = n;
  ++t->size;
  rebalance(t, p);
  return nullptr;
}

avl_node* avl_first(avl_tree* t) { return t->root ? leftmost(t->root) : nullptr; }

avl_node* avl_next(avl_node* n) {
  // The successor is the smallest key of the right subtree or, without one, the first ancestor
  // reached from its left side; climbing past the root gives null.
  if (n->right) return leftmost(n->right);
  while (n->parent && n->parent->right == n) n = n->parent;
  return n->parent;
}

const void* avl_key(const avl_node* n) { return n->key; }

avl_node* avl_delete(avl_tree* t, avl_node* n) {
  // Has to be found before the links change.
  avl_node* next = avl_next(n);
  avl_node* start;
  if (!n->left || !n->right) {
    start = n->parent;
    replace_child(t, n, n->left ? n->left : n->right);
  } else {
    // The successor takes n's place; nodes keep their identity, so a cursor
    // at the successor stays valid.
    avl_node* s = next;
    // Being leftmost in n's right subtree, s has no left child, so its right child can simply move
    // up into its place. Balancing then starts at the old parent, the lowest node whose subtree
    // shrank.
    if (s->parent != n) {
      start = s->parent;
      replace_child(t, s, s->right);
      s->right = n->right;
      s->right->parent = s;
    } else {
      // s is n's right child and keeps its own right subtree, so s itself is the lowest changed
      // node.
      start = s;
    }
    replace_child(t, n, s);
    s->left = n->left;
    s->left->parent = s;
    s->height = n->height;
  }
  rebalance(t, start);
  n->right = t->free_nodes;
  t->free_nodes = n;
  --t->size;
  return next;
}

int avl_size(const avl_tree* t) { return t->size; }

void avl_free(avl_tree* t) {
  if (!t) return;
  for (avl_block* b = t->blocks; b;) {
    avl_block* next = b->next;
    std::free(b);
    b = next;
  }
  std::free(t);
}
