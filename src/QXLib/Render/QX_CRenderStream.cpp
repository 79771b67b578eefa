#include "QXLib/Render/QX_CRenderStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

float g_shaderClock = 0.0f;

inline QX_CRenderStreamNode* AsNode(QX_ListNode* n) { return static_cast<QX_CRenderStreamNode*>(n); }

// The keys of a node or of an index entry.
inline float Depth(const QX_CRenderStreamNode& n) { return n.sortDepth; }
inline float Key2(const QX_CRenderStreamNode& n) { return n.sortKey2; }
inline bool Blended(const QX_CRenderStreamNode& n) { return n.blend != 0; }
inline float Depth(const QX_LayerIndex::Entry& e) { return e.depth; }
inline float Key2(const QX_LayerIndex::Entry& e) { return e.key2; }
inline bool Blended(const QX_LayerIndex::Entry& e) { return e.blended != 0; }

// (depth, second key) of a is smaller than b's. Depth first; the second key only on equal
// depths. All comparisons strict, so equal nodes keep their order of arrival.
template <class A, class B>
inline bool KeysLess(const A& a, const B& b)
{
    if (Depth(a) < Depth(b))
        return true;
    if (Depth(a) == Depth(b))
        return Key2(a) < Key2(b);
    return false;
}

// Handles the rules shared by both inserters. Returns true when the node was placed.
bool InsertSpecial(QX_CRenderStreamNode* node, QX_LooseList* list)
{
    if ((node->drawFlags & QX_INSERT_TAIL) || !list->head) {
        list->AddTail(node);
        return true;
    }
    if (node->drawFlags & QX_INSERT_FRONT) {
        for (QX_ListNode* c = list->head; c; c = c->next) {
            if (!(AsNode(c)->drawFlags & QX_INSERT_FRONT)) {
                list->InsertBefore(c, node);
                return true;
            }
        }
        list->AddTail(node);
        return true;
    }
    return false;
}

} // namespace

QX_CRenderStreamNode::QX_CRenderStreamNode() : bindings(new QX_TextureBinding[kMaxBindings]) {}

QX_CRenderStreamNode::~QX_CRenderStreamNode() { delete[] bindings; }

int QX_CRenderStreamNode::AddBinding(int32_t texture, uint16_t index, uint16_t type, uint32_t colour, float u0,
                                     float v0, float u1, float v1)
{
    if (bindingCount < 0 || bindingCount >= kMaxBindings)
        return 0;
    QX_TextureBinding& b = bindings[bindingCount++];
    b.texture = texture;
    b.index = index;
    b.type = type;
    b.colour = colour;
    b.uv[0] = u0;
    b.uv[1] = v0;
    b.uv[2] = u1;
    b.uv[3] = v1;
    return 1;
}

void QX_CRenderStreamNode::BeginCommand(int32_t nodeKind, uint32_t flags)
{
    kind = nodeKind;
    bindingCount = 0;
    sortDepth = sortKey2 = sortKey3 = 0.0f;
    stencil = 0;
    alphaOnly = 0;
    drawFlags = flags;
}

void QX_CRenderStreamNode::SetWorldIdentity()
{
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(world, kIdentity, sizeof world);
}

namespace {

// Whether sorted node c belongs after node n, for each inserter. The index entries carry
// the same keys, so the same rule orders them.
struct DefaultRank {
    static constexpr uint8_t kId = 1;
    template <class C, class N>
    static bool After(const C& c, const N& n)
    {
        const bool nMode = Blended(n), cMode = Blended(c);
        if (cMode != nMode)
            return cMode;   // blended nodes come after the opaque ones
        // Same group: opaque nodes descending, blended nodes ascending.
        return !nMode ? KeysLess(c, n) : KeysLess(n, c);
    }
};

struct LessRank {
    static constexpr uint8_t kId = 2;
    template <class C, class N>
    static bool After(const C& c, const N& n) { return KeysLess(c, n); }
};

// The walk from the head: the first node that is not a front node and is a tail node or
// ranks after the new one gets it in front of it.
template <class Rank>
void WalkFromHead(QX_CRenderStreamNode* node, QX_LooseList* list)
{
    for (QX_ListNode* l = list->head; l; l = l->next) {
        const QX_CRenderStreamNode& c = *AsNode(l);
        if (c.drawFlags & QX_INSERT_FRONT)
            continue;
        if ((c.drawFlags & QX_INSERT_TAIL) || Rank::After(c, *node)) {
            list->InsertBefore(l, node);
            return;
        }
    }
    list->AddTail(node);
}

template <class Rank>
int InsertSorted(QX_CRenderStreamNode* node, QX_LooseList* list, QX_LayerIndex* index)
{
    if (index && !index->plain) {
        // An index that missed the list's earlier insertions cannot know its order.
        if (!index->started && list->head)
            index->plain = true;
        index->started = true;
    }
    if (!index || index->plain) {
        if (!InsertSpecial(node, list))
            WalkFromHead<Rank>(node, list);
        return 1;
    }

    const uint32_t flags = node->drawFlags;
    const bool front = (flags & QX_INSERT_FRONT) != 0, tail = (flags & QX_INSERT_TAIL) != 0;
    if (front && tail) {
        // A front node among the tail nodes: the walk steps over it, the index could not.
        index->plain = true;
        list->AddTail(node);
        return 1;
    }
    if (tail) {
        list->AddTail(node);
        if (!index->firstTail)
            index->firstTail = node;
        return 1;
    }
    // The first node that is not a front node: the first sorted node, else the first tail node.
    QX_CRenderStreamNode* firstBehind = index->sorted.empty() ? index->firstTail : index->sorted.front().node;
    if (front) {
        if (firstBehind)
            list->InsertBefore(firstBehind, node);
        else
            list->AddTail(node);
        return 1;
    }

    const bool comparable = !std::isnan(node->sortDepth) && !std::isnan(node->sortKey2);
    if (!comparable || (index->rank != 0 && index->rank != Rank::kId && !index->sorted.empty())) {
        index->plain = true;
        WalkFromHead<Rank>(node, list);
        return 1;
    }
    index->rank = Rank::kId;
    // The sorted nodes are in rank order, so "ranks after the new node" is false up to one
    // place and true from there on: the walk's first match is that partition point.
    std::vector<QX_LayerIndex::Entry>& v = index->sorted;
    const auto at = std::partition_point(v.begin(), v.end(),
                                         [node](const QX_LayerIndex::Entry& e) { return !Rank::After(e, *node); });
    QX_CRenderStreamNode* position = at != v.end() ? at->node : index->firstTail;
    if (position)
        list->InsertBefore(position, node);
    else
        list->AddTail(node);
    try {
        // Grows only while a layer holds more sorted nodes than it ever did; the capacity
        // stays from frame to frame.
        v.insert(at, QX_LayerIndex::Entry{node->sortDepth, node->sortKey2, node->blend != 0 ? 1u : 0u, node});
    } catch (const std::bad_alloc&) {
        index->plain = true;   // the node is placed; the layer is walked from here on
    }
    return 1;
}

} // namespace

bool QXDX_CRenderInserter::RanksAfter(const QX_CRenderStreamNode* c, const QX_CRenderStreamNode* n) const
{
    return DefaultRank::After(*c, *n);
}

bool QXDX_CRenderInserter_Less::RanksAfter(const QX_CRenderStreamNode* c, const QX_CRenderStreamNode* n) const
{
    return LessRank::After(*c, *n);
}

int QXDX_CRenderInserter::Insert(QX_CRenderStreamNode* node, QX_LooseList* list, QX_LayerIndex* index)
{
    return InsertSorted<DefaultRank>(node, list, index);
}

int QXDX_CRenderInserter_Less::Insert(QX_CRenderStreamNode* node, QX_LooseList* list, QX_LayerIndex* index)
{
    return InsertSorted<LessRank>(node, list, index);
}

QXDX_CRenderInserter* QXDX_CRenderInserter::GetInstance()
{
    static QXDX_CRenderInserter instance;
    return &instance;
}

QXDX_CRenderInserter_Less* QXDX_CRenderInserter_Less::GetInstance()
{
    static QXDX_CRenderInserter_Less instance;
    return &instance;
}

void AdvanceShaderClock()
{
    g_shaderClock += 0.016666668f;
    if (g_shaderClock > 1000.0f)
        g_shaderClock -= 1000.0f;
}

float GetShaderClock() { return g_shaderClock; }
void SetShaderClock(float value) { g_shaderClock = value; }
