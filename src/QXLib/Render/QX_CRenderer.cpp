#include "QXLib/Render/QX_CRenderer.h"

#include <cstddef>

namespace {
// The part of a node that drawing reads for every node (its first four cache lines).
constexpr size_t kNodeHotBytes = 256;
static_assert(sizeof(QX_CRenderStreamNode) >= kNodeHotBytes);
} // namespace

QX_CRenderer::~QX_CRenderer() { FreeStreams(); }

int32_t* QX_CRenderer::GetPostEffectSlot(int32_t) { return nullptr; }

void QX_CRenderer::FreeStreams()
{
    for (int32_t i = 0; i < m_layerCount; ++i)
        m_layers[i].head = m_layers[i].tail = nullptr;
    m_pool.head = m_pool.tail = nullptr;
    delete[] m_nodes;
    m_nodes = nullptr;
    m_nodeCount = 0;
    delete[] m_layers;
    m_layers = nullptr;
    delete[] m_indexes;
    m_indexes = nullptr;
    m_layerCount = 0;
    delete[] m_order;
    m_order = nullptr;
    m_orderCapacity = 0;
    m_usedNodes = 0;
    m_cursor = nullptr;
}

int QX_CRenderer::InitStreams(int32_t nodes, int32_t layers)
{
    if (nodes < 0 || layers < 0)
        return 0;
    FreeStreams();
    if (nodes > 0)
        m_nodes = new QX_CRenderStreamNode[static_cast<size_t>(nodes)];
    for (int32_t i = 0; i < nodes; ++i)
        m_pool.AddTail(&m_nodes[i]);
    m_nodeCount = nodes;
    if (layers > 0) {
        m_layers = new QX_LooseList[static_cast<size_t>(layers)];
        m_indexes = new QX_LayerIndex[static_cast<size_t>(layers)];
    }
    m_layerCount = layers;
    m_orderCapacity = layers * 2;
    m_order = new int32_t[static_cast<size_t>(m_orderCapacity) + 1];
    ResetLayerOrder();
    return 1;
}

int QX_CRenderer::InsertNode(int32_t layer, QXDX_CRenderInserter* inserter)
{
    if (!m_layers || !inserter || !m_pool.head)
        return 0;
    if (layer < 0 || layer >= m_layerCount)
        return 0;
    QX_CRenderStreamNode* node = static_cast<QX_CRenderStreamNode*>(m_pool.RemoveHead());
    ++m_usedNodes;
    return inserter->Insert(node, &m_layers[layer], &m_indexes[layer]);
}

void QX_CRenderer::ResetStreams()
{
    for (int32_t i = 0; i < m_layerCount; ++i) {
        m_layers[i].head = m_layers[i].tail = nullptr;
        m_indexes[i].Clear();
    }
    // The pool goes back to array order, so that the next frame's commands fill the nodes
    // one after another in memory. Nodes only leave the pool from its head, so the nodes
    // still in it are the array's tail in order and only the used ones need linking again;
    // should that ever not hold, every node is linked again.
    const int32_t total = m_nodeCount;
    int32_t relink = m_usedNodes;
    if (relink > total || m_pool.head != (relink < total ? &m_nodes[relink] : nullptr))
        relink = total;
    for (int32_t i = 0; i < relink; ++i) {
        m_nodes[i].prev = i > 0 ? &m_nodes[i - 1] : nullptr;
        m_nodes[i].next = i + 1 < total ? &m_nodes[i + 1] : nullptr;
    }
    if (relink > 0) {
        m_pool.head = &m_nodes[0];
        if (relink < total)
            m_nodes[relink].prev = &m_nodes[relink - 1];
        else
            m_pool.tail = &m_nodes[total - 1];
    }
    m_usedNodes = 0;
    m_cursor = nullptr;
}

void QX_CRenderer::ResetLayerOrder()
{
    if (!m_order)
        return;
    for (int32_t i = 0; i < m_layerCount; ++i)
        m_order[i] = i;
    m_order[m_layerCount] = -1;
}

void QX_CRenderer::BeginLayer(int32_t index)
{
    m_cursor = (m_layers && index >= 0 && index < m_layerCount) ? m_layers[index].head : nullptr;
    if (m_cursor) {
        const char* p = reinterpret_cast<const char*>(m_cursor);
        for (size_t line = 0; line < kNodeHotBytes; line += 64)
            __builtin_prefetch(p + line);
    }
}

QX_CRenderStreamNode* QX_CRenderer::NextNode()
{
    QX_ListNode* n = m_cursor;
    if (n) {
        m_cursor = n->next;
        // A layer's nodes lie far apart in the node array and the walk only learns the next
        // node from this one. The node after next is fetched whole while this one is drawn;
        // the next one, fetched a step ago, now gives its bindings' address.
        if (m_cursor) {
            const auto* next = static_cast<const QX_CRenderStreamNode*>(m_cursor);
            __builtin_prefetch(next->bindings);
            if (const QX_ListNode* after = next->next) {
                const char* p = reinterpret_cast<const char*>(after);
                for (size_t line = 0; line < kNodeHotBytes; line += 64)
                    __builtin_prefetch(p + line);
            }
        }
    }
    return static_cast<QX_CRenderStreamNode*>(n);
}
