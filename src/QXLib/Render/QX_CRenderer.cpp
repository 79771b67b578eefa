#include "QXLib/Render/QX_CRenderer.h"

#include <cstddef>

QX_CRenderer::~QX_CRenderer() { FreeStreams(); }

int32_t* QX_CRenderer::GetPostEffectSlot(int32_t) { return nullptr; }

void QX_CRenderer::FreeStreams()
{
    for (int32_t i = 0; i < m_layerCount; ++i)
        m_layers[i].head = m_layers[i].tail = nullptr;
    m_pool.head = m_pool.tail = nullptr;
    delete[] m_nodes;
    m_nodes = nullptr;
    delete[] m_layers;
    m_layers = nullptr;
    delete[] m_hints;
    m_hints = nullptr;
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
    if (layers > 0) {
        m_layers = new QX_LooseList[static_cast<size_t>(layers)];
        m_hints = new QX_LayerHint[static_cast<size_t>(layers)];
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
    return inserter->Insert(node, &m_layers[layer], &m_hints[layer]);
}

void QX_CRenderer::ResetStreams()
{
    for (int32_t i = 0; i < m_layerCount; ++i) {
        m_pool.AppendList(&m_layers[i]);
        m_hints[i] = QX_LayerHint{};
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
}

QX_CRenderStreamNode* QX_CRenderer::NextNode()
{
    QX_ListNode* n = m_cursor;
    if (n) {
        m_cursor = n->next;
        // A layer's nodes lie far apart in the node pool: start fetching the next one (and
        // its texture bindings) while this one is drawn.
        if (m_cursor) {
            __builtin_prefetch(m_cursor);
            __builtin_prefetch(static_cast<QX_CRenderStreamNode*>(m_cursor)->bindings);
        }
    }
    return static_cast<QX_CRenderStreamNode*>(n);
}
