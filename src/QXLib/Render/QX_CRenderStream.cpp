#include "QXLib/Render/QX_CRenderStream.h"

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

int QXDX_CRenderInserter::Insert(QX_CRenderStreamNode* node, QX_LooseList* list)
{
    if (InsertSpecial(node, list))
        return 1;
    const bool nMode = node->blend != 0;
    for (QX_ListNode* l = list->head; l; l = l->next) {
        QX_CRenderStreamNode* c = AsNode(l);
        if (c->drawFlags & QX_INSERT_FRONT)
            continue;
        if (c->drawFlags & QX_INSERT_TAIL) {
            list->InsertBefore(c, node);
            return 1;
        }
        const bool cMode = c->blend != 0;
        if (cMode && !nMode) {
            list->InsertBefore(c, node);
            return 1;
        }
        if (!cMode && nMode)
            continue;
        // Same group: opaque nodes descending, blended nodes ascending.
        if (!nMode ? KeysLess(c, node) : KeysLess(node, c)) {
            list->InsertBefore(c, node);
            return 1;
        }
    }
    list->AddTail(node);
    return 1;
}

QXDX_CRenderInserter* QXDX_CRenderInserter::GetInstance()
{
    static QXDX_CRenderInserter instance;
    return &instance;
}

int QXDX_CRenderInserter_Less::Insert(QX_CRenderStreamNode* node, QX_LooseList* list)
{
    if (InsertSpecial(node, list))
        return 1;
    for (QX_ListNode* l = list->head; l; l = l->next) {
        QX_CRenderStreamNode* c = AsNode(l);
        if (c->drawFlags & QX_INSERT_FRONT)
            continue;
        if ((c->drawFlags & QX_INSERT_TAIL) || KeysLess(c, node)) {
            list->InsertBefore(c, node);
            return 1;
        }
    }
    list->AddTail(node);
    return 1;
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
