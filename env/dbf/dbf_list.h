// The engine's circular doubly linked list.  Open tables, index files, tags,
// cached blocks and cached files hang on such lists; every node begins with
// its two links.  The list keeps its last node (the first node is the last
// node's successor), a current node and a count.
#pragma once
#include <cstdint>

struct ListNode {
  ListNode* next;
  ListNode* prev;
};

struct List {
  ListNode* lastNode;  // nullptr when the list is empty
  ListNode* current;   // the list's current node, or nullptr
  int32_t count;
};

// A NULL list or node is fatal (-930); a node that is or is not in the list
// against the operation's rule, and any broken link, is fatal (-910).
//
// Whether a node is in the list, and whether the whole list still holds
// together, is found by walking it: with the full checks on, every add and
// remove walks the list before and after it.  Without them the operations
// cost the same whatever the list's length and look only at the links next
// to the node (a node whose neighbours do not lead back to it is still
// fatal -910).  The full checks are on in builds without NDEBUG; the tests
// turn them on in every build.
void l4add(List* list, void* node);
void l4add_after(List* list, void* anchor, void* node);
void l4add_before(List* list, void* anchor, void* node);
void* l4first(const List* list);
void* l4last(const List* list);
// The node after `node` (the first for nullptr; nullptr after the last).
void* l4next(const List* list, const void* node);
// The node before `node` (the last for nullptr; nullptr before the first).
void* l4prev(const List* list, const void* node);
void* l4pop(List* list);
void l4remove(List* list, void* node);
// Walks the list: any inconsistency is fatal (-910).  Runs whatever the
// setting below.
void l4check(const List* list);
// Turns the full checks of every add and remove on or off; the previous
// setting.
bool l4full_checks(bool on);
bool l4full_checks_on();
// Whether the node is on the list (walks it).
bool l4contains(const List* list, const void* node);
