/*
 * Splices intrusive nodes by rewriting neighbour links and the list's own ends, so only GetCount
 * and DeleteAll take time that grows with the length. Every single-node removal of QX_LooseList
 * ends in RemoveRange, the one place that repairs both ends. Head and tail are null together or
 * set together. The ring has no ends: current is its entry point, and count follows each Add and
 * removal.
 */
#include "QXLib/Core/QX_LooseList.h"

int QX_LooseList::AddTail(QX_ListNode* node)
{
    if (!node)
        return 0;
    if (tail) {
        node->prev = tail;
        tail->next = node;
    } else {
        head = node;
    }
    tail = node;
    return 1;
}

int QX_LooseList::AddHead(QX_ListNode* node)
{
    if (!node)
        return 0;
    if (head) {
        node->next = head;
        head->prev = node;
    } else {
        tail = node;
    }
    head = node;
    return 1;
}

int QX_LooseList::InsertBefore(QX_ListNode* position, QX_ListNode* node)
{
    if (!position || !node)
        return 0;
    // A null predecessor means position was the head, so head moves to the new node. Tail stays
    // right, as position still follows it.
    QX_ListNode* before = position->GetPrev();
    node->next = position;
    node->prev = before;
    if (before)
        before->next = node;
    else
        head = node;
    position->prev = node;
    return 1;
}

int QX_LooseList::Remove(QX_ListNode* node)
{
    // One node is the range from it to itself.
    return RemoveRange(node, node);
}

int QX_LooseList::RemoveRange(QX_ListNode* first, QX_ListNode* last)
{
    if (!first || !last)
        return 0;
    // Both outer neighbours are read before any write; a null one marks an end of the list. Taking
    // B..C out of A B C D leaves A and D linked.
    QX_ListNode* before = first->GetPrev();
    QX_ListNode* after = last->GetNext();
    if (before)
        before->next = after;
    else
        head = after;
    if (after)
        after->prev = before;
    else
        tail = before;
    first->prev = nullptr;
    last->next = nullptr;
    return 1;
}

QX_ListNode* QX_LooseList::RemoveHead()
{
    QX_ListNode* node = head;
    if (node)
        Remove(node);
    return node;
}

QX_ListNode* QX_LooseList::RemoveTail()
{
    QX_ListNode* node = tail;
    if (node)
        Remove(node);
    return node;
}

int QX_LooseList::AppendList(QX_LooseList* other)
{
    // Splicing a list onto itself would close it into a ring and then clear both ends, losing the
    // nodes.
    if (!other || other == this)
        return 0;
    if (!other->head)
        return 1;
    if (tail) {
        tail->next = other->head;
        other->head->prev = tail;
    } else {
        head = other->head;
    }
    tail = other->tail;
    other->head = nullptr;
    other->tail = nullptr;
    return 1;
}

int QX_LooseList::PrependList(QX_LooseList* other)
{
    if (!other || other == this)
        return 0;
    if (!other->head)
        return 1;
    if (head) {
        other->tail->next = head;
        head->prev = other->tail;
    } else {
        tail = other->tail;
    }
    head = other->head;
    other->head = nullptr;
    other->tail = nullptr;
    return 1;
}

void QX_LooseList::DeleteAll()
{
    while (QX_ListNode* node = RemoveHead())
        delete node;
}

int QX_LooseList::GetCount() const
{
    int n = 0;
    for (QX_ListNode* node = head; node; node = node->GetNext())
        ++n;
    return n;
}

int QX_LooseRingList::Add(QX_ListNode* node)
{
    if (!node)
        return 0;
    if (!current) {
        // A lone node is its own neighbour, so the ring code never meets a null link.
        node->next = node;
        node->prev = node;
    } else {
        QX_ListNode* after = current->GetNext();
        node->prev = current;
        node->next = after;
        after->prev = node;
        current->next = node;
    }
    current = node;
    ++count;
    return 1;
}

QX_ListNode* QX_LooseRingList::Advance()
{
    if (!current)
        return nullptr;
    current = current->GetNext();
    return current;
}

QX_ListNode* QX_LooseRingList::RemoveCurrent()
{
    if (!current || count == 0)
        return nullptr;
    QX_ListNode* node = current;
    QX_ListNode* after = node->GetNext();
    // A node that follows itself is the last one, and the ring becomes empty.
    if (after == node) {
        current = nullptr;
    } else {
        QX_ListNode* before = node->GetPrev();
        before->next = after;
        after->prev = before;
        current = after;
    }
    node->next = nullptr;
    node->prev = nullptr;
    --count;
    return node;
}
