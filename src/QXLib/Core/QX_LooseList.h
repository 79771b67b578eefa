#pragma once
// Intrusive doubly linked lists. The nodes carry their own links, so linking and
// unlinking never allocate; a list never owns its nodes (only DeleteAll deletes them).

#include <cstdint>

// Base of every node that can sit in a QX_LooseList or QX_LooseRingList. A node belongs
// to at most one list at a time. Reads of the links go through the virtual accessors;
// the lists write the fields directly.
class QX_ListNode {
public:
    QX_ListNode() = default;
    QX_ListNode(const QX_ListNode&) = delete;
    QX_ListNode& operator=(const QX_ListNode&) = delete;
    virtual ~QX_ListNode() = default;

    virtual QX_ListNode* GetNext() const { return next; }
    virtual QX_ListNode* GetPrev() const { return prev; }

    QX_ListNode* next = nullptr;
    QX_ListNode* prev = nullptr;
};

// A plain list with head and tail. Operations return 1 on success and 0 when an
// argument is null, unless noted. The list does not check that a node it is asked to
// unlink is one of its own.
class QX_LooseList {
public:
    QX_LooseList() = default;
    QX_LooseList(const QX_LooseList&) = delete;
    QX_LooseList& operator=(const QX_LooseList&) = delete;
    // Leaves the nodes alone.
    virtual ~QX_LooseList() = default;

    // The node must arrive unlinked: its own next/prev are not cleared here.
    int AddTail(QX_ListNode* node);
    int AddHead(QX_ListNode* node);
    // Links `node` in front of `position`, which must be in this list.
    int InsertBefore(QX_ListNode* position, QX_ListNode* node);
    // Unlinks the node and clears its links.
    int Remove(QX_ListNode* node);
    // Unlinks the run first..last (inclusive, first before last) in one step. The run
    // stays chained internally; first->prev and last->next become null.
    int RemoveRange(QX_ListNode* first, QX_ListNode* last);
    // The unlinked first / last node, or null when empty.
    QX_ListNode* RemoveHead();
    QX_ListNode* RemoveTail();
    // Moves every node of `other`, in order, behind this list's tail (or in front of its
    // head); `other` ends empty. 0 for a null list, 1 when `other` is empty. A list
    // cannot be appended to itself (answered with 0, nothing changes).
    int AppendList(QX_LooseList* other);
    int PrependList(QX_LooseList* other);
    // Unlinks the head and deletes it through its virtual destructor until empty.
    void DeleteAll();
    // Counted by walking from the head.
    int GetCount() const;

    QX_ListNode* head = nullptr;
    QX_ListNode* tail = nullptr;
};

// A closed ring of nodes around a current position, used for repeating sequences such
// as key histories and message logs.
class QX_LooseRingList {
public:
    QX_LooseRingList() = default;
    QX_LooseRingList(const QX_LooseRingList&) = delete;
    QX_LooseRingList& operator=(const QX_LooseRingList&) = delete;
    virtual ~QX_LooseRingList() = default;

    // Inserts the node after the current one and makes it current. 0 for a null node.
    int Add(QX_ListNode* node);
    // Moves to the next node and returns it (null when empty).
    QX_ListNode* Advance();
    // Unlinks and returns the current node (null when empty); its successor becomes
    // current. The removed node's links are cleared.
    QX_ListNode* RemoveCurrent();

    QX_ListNode* current = nullptr;
    int32_t count = 0;
};
