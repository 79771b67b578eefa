#include "QXLib/Render/QX_CRenderStream.h"

#include <cmath>

namespace {

float g_shaderClock = 0.0f;

inline QX_CRenderStreamNode* AsNode(QX_ListNode* n) { return static_cast<QX_CRenderStreamNode*>(n); }

// (depth, second key) of a is smaller than b's. Depth first; the second key only on equal
// depths. All comparisons strict, so equal nodes keep their order of arrival.
inline bool KeysLess(const QX_CRenderStreamNode* a, const QX_CRenderStreamNode* b)
{
    if (a->sortDepth < b->sortDepth)
        return true;
    if (a->sortDepth == b->sortDepth)
        return a->sortKey2 < b->sortKey2;
    return false;
}

// Handles the rules shared by both inserters. Returns true when the node was placed.
// Otherwise *start is the first node the sorted walk looks at.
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
    cleared = 0;
    drawFlags = flags;
}

void QX_CRenderStreamNode::SetWorldIdentity()
{
    for (int i = 0; i < 16; ++i)
        world[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

namespace {

// Whether sorted node c belongs after node n, for each inserter.
struct DefaultRank {
    static bool After(const QX_CRenderStreamNode* c, const QX_CRenderStreamNode* n)
    {
        const bool nMode = n->blend != 0, cMode = c->blend != 0;
        if (cMode != nMode)
            return cMode;   // blended nodes come after the opaque ones
        // Same group: opaque nodes descending, blended nodes ascending.
        return !nMode ? KeysLess(c, n) : KeysLess(n, c);
    }
};

struct LessRank {
    static bool After(const QX_CRenderStreamNode* c, const QX_CRenderStreamNode* n) { return KeysLess(c, n); }
};

template <class Rank>
int InsertSorted(QX_CRenderStreamNode* node, QX_LooseList* list, QX_LayerHint* hint)
{
    if (InsertSpecial(node, list))
        return 1;
    const bool comparable = !std::isnan(node->sortDepth) && !std::isnan(node->sortKey2);
    if (hint && !comparable)
        hint->unordered = true;
    QX_ListNode* start = list->head;
    if (hint && !hint->unordered && hint->last) {
        QX_CRenderStreamNode* h = hint->last;
        if (Rank::After(h, node)) {
            // The place is at or before the hint: step back over the nodes that rank after.
            QX_ListNode* p = h->prev;
            while (p && !(AsNode(p)->drawFlags & QX_INSERT_FRONT) && Rank::After(AsNode(p), node)) {
                h = AsNode(p);
                p = p->prev;
            }
            list->InsertBefore(h, node);
            hint->last = node;
            return 1;
        }
        start = h->next;
    }
    for (QX_ListNode* l = start; l; l = l->next) {
        QX_CRenderStreamNode* c = AsNode(l);
        if (c->drawFlags & QX_INSERT_FRONT)
            continue;
        if ((c->drawFlags & QX_INSERT_TAIL) || Rank::After(c, node)) {
            list->InsertBefore(c, node);
            if (hint)
                hint->last = node;
            return 1;
        }
    }
    list->AddTail(node);
    if (hint)
        hint->last = node;
    return 1;
}

} // namespace

bool QXDX_CRenderInserter::RanksAfter(const QX_CRenderStreamNode* c, const QX_CRenderStreamNode* n) const
{
    return DefaultRank::After(c, n);
}

bool QXDX_CRenderInserter_Less::RanksAfter(const QX_CRenderStreamNode* c, const QX_CRenderStreamNode* n) const
{
    return LessRank::After(c, n);
}

int QXDX_CRenderInserter::Insert(QX_CRenderStreamNode* node, QX_LooseList* list, QX_LayerHint* hint)
{
    return InsertSorted<DefaultRank>(node, list, hint);
}

int QXDX_CRenderInserter_Less::Insert(QX_CRenderStreamNode* node, QX_LooseList* list, QX_LayerHint* hint)
{
    return InsertSorted<LessRank>(node, list, hint);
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
