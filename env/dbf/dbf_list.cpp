#include "env/dbf/dbf_list.h"

#include "env/dbf/dbf_error.h"

namespace {

#ifdef NDEBUG
bool g_fullChecks = false;
#else
bool g_fullChecks = true;
#endif

ListNode* Node(void* p) { return static_cast<ListNode*>(p); }

void NeedList(const List* list, const void* node) {
  if (!list || !node) EngineFatal(kErrParameter, kMsgL4Other);
}

// Links node after anchor (or as the only node of an empty list).
void LinkAfter(List* list, ListNode* anchor, ListNode* node) {
  if (!anchor) {
    node->next = node;
    node->prev = node;
  } else {
    node->next = anchor->next;
    node->prev = anchor;
    anchor->next->prev = node;
    anchor->next = node;
  }
  ++list->count;
}

// Whether the node's neighbours lead back to it, as they do for a node of
// a list (looks at the two links only).
bool Linked(const ListNode* node) {
  return node->next && node->prev && node->next->prev == node && node->prev->next == node;
}

// What an add may rely on without walking the list: an anchor linked into
// a list that is not empty, a node other than the anchor and the last node.
void CheckAdd(const List* list, const void* anchor, const void* node) {
  if (g_fullChecks) {
    if (l4contains(list, node) || (anchor && !l4contains(list, anchor))) EngineFatal(kErrInfo, kMsgL4Add);
    return;
  }
  if (node == list->lastNode || node == anchor) EngineFatal(kErrInfo, kMsgL4Add);
  if (anchor && (!list->lastNode || !Linked(static_cast<const ListNode*>(anchor)))) EngineFatal(kErrInfo, kMsgL4Add);
}

}  // namespace

bool l4full_checks(bool on) {
  bool was = g_fullChecks;
  g_fullChecks = on;
  return was;
}

bool l4full_checks_on() { return g_fullChecks; }

bool l4contains(const List* list, const void* node) {
  if (!list || !node || !list->lastNode) return false;
  const ListNode* p = list->lastNode;
  int32_t steps = 0;
  do {
    if (p == node) return true;
    p = p->next;
  } while (p != list->lastNode && ++steps <= list->count);
  return false;
}

void l4check(const List* list) {
  if (!list) EngineFatal(kErrParameter, kMsgL4Check);
  if (!list->lastNode) {
    if (list->count != 0 || list->current) EngineFatal(kErrInfo, kMsgL4Check);
    return;
  }
  if (list->count <= 0) EngineFatal(kErrInfo, kMsgL4Check);
  const ListNode* p = list->lastNode;
  bool currentSeen = list->current == nullptr;
  for (int32_t i = 0; i < list->count; ++i) {
    if (!p->next || !p->prev || p->next->prev != p || p->prev->next != p)
      EngineFatal(kErrInfo, kMsgL4Check);
    if (p == list->current) currentSeen = true;
    p = p->next;
    if (p == list->lastNode && i + 1 < list->count) EngineFatal(kErrInfo, kMsgL4Check);
  }
  if (p != list->lastNode || !currentSeen) EngineFatal(kErrInfo, kMsgL4Check);
}

void l4add(List* list, void* node) {
  NeedList(list, node);
  CheckAdd(list, nullptr, node);
  LinkAfter(list, list->lastNode, Node(node));
  list->lastNode = Node(node);
  if (g_fullChecks) l4check(list);
}

void l4add_after(List* list, void* anchor, void* node) {
  NeedList(list, node);
  if (!anchor) EngineFatal(kErrParameter, kMsgL4Add);
  CheckAdd(list, anchor, node);
  LinkAfter(list, Node(anchor), Node(node));
  if (list->lastNode == anchor) list->lastNode = Node(node);
  if (g_fullChecks) l4check(list);
}

void l4add_before(List* list, void* anchor, void* node) {
  NeedList(list, node);
  if (!anchor) EngineFatal(kErrParameter, kMsgL4Add);
  CheckAdd(list, anchor, node);
  LinkAfter(list, Node(anchor)->prev, Node(node));
  if (g_fullChecks) l4check(list);
}

void* l4first(const List* list) {
  if (!list) EngineFatal(kErrParameter, kMsgL4Other);
  return list->lastNode ? list->lastNode->next : nullptr;
}

void* l4last(const List* list) {
  if (!list) EngineFatal(kErrParameter, kMsgL4Other);
  return list->lastNode;
}

void* l4next(const List* list, const void* node) {
  if (!list) EngineFatal(kErrParameter, kMsgL4Other);
  if (!node) return l4first(list);
  if (node == list->lastNode) return nullptr;
  return static_cast<const ListNode*>(node)->next;
}

void* l4prev(const List* list, const void* node) {
  if (!list) EngineFatal(kErrParameter, kMsgL4Other);
  if (!node) return list->lastNode;
  if (list->lastNode && node == list->lastNode->next) return nullptr;
  return static_cast<const ListNode*>(node)->prev;
}

void* l4pop(List* list) {
  if (!list) EngineFatal(kErrParameter, kMsgL4Remove);
  void* last = list->lastNode;
  if (last) l4remove(list, last);
  return last;
}

void l4remove(List* list, void* node) {
  if (!list) EngineFatal(kErrParameter, kMsgL4Remove);
  if (!node) return;
  ListNode* n = Node(node);
  if (g_fullChecks ? !l4contains(list, node)
                   : !list->lastNode || list->count <= 0 || !Linked(n) || (list->count == 1) != (n->next == n) ||
                         (list->count == 1 && n != list->lastNode))
    EngineFatal(kErrInfo, kMsgL4Remove);
  if (list->current == n) list->current = n == list->lastNode->next ? nullptr : n->prev;
  if (list->count == 1) {
    list->lastNode = nullptr;
    list->current = nullptr;
  } else {
    if (list->lastNode == n) list->lastNode = n->prev;
    n->prev->next = n->next;
    n->next->prev = n->prev;
  }
  n->next = n->prev = nullptr;
  --list->count;
  if (g_fullChecks) l4check(list);
}
