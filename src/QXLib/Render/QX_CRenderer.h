#pragma once
// The portable renderer base: it owns the render streams (the node pool, the layer lists and
// the layer order). The device back end (QXDX_CRenderer) derives from it.
#include "QXLib/Core/QX_LooseList.h"
#include "QXLib/Render/QX_CRenderStream.h"

#include <cstdint>

// What InitRenderer is given (32-bit words in this order).
struct RendererSettings {
    uint32_t version = 1;
    uint32_t focusWindow = 0;          // the application window
    uint32_t windowMode = 1;           // 1 windowed, 2 borderless, 3 full screen
    uint32_t windowedSizeIndex = 3;
    uint32_t clearColour = 0;          // the frame's clear colour
    uint32_t fullScreenHeight = 0;     // desired full-screen size
    uint32_t fullScreenWidth = 0;
    uint32_t colourWord = 0xFF000000u;
    uint32_t reserved0[2] = {};
    uint32_t screenWidth = 1920;       // 0: the desired full-screen size
    uint32_t screenHeight = 1080;
    uint32_t reserved1[2] = {};
    uint32_t targetWidth = 1920;       // internal render target; 0: the full-screen size
    uint32_t targetHeight = 1080;
    uint32_t flags[2] = {1, 0};
};

class QX_CRenderer {
public:
    QX_CRenderer() = default;
    QX_CRenderer(const QX_CRenderer&) = delete;
    QX_CRenderer& operator=(const QX_CRenderer&) = delete;
    // Deletes every node of every layer and of the pool, the layer array and the order array.
    virtual ~QX_CRenderer();

    virtual int32_t* GetPostEffectSlot(int32_t index);
    virtual int InitRenderer(const RendererSettings& settings) = 0;
    virtual int BeginFrame() = 0;
    virtual int EndFrame() = 0;
    virtual int ExecuteCommand(uint32_t position) = 0;
    virtual int BuildModelBuffers(int32_t model) = 0;
    virtual int IsDeviceLost() { return 0; }

    // Builds `nodes` nodes into the pool, `layers` empty layer lists and the layer order
    // (0 .. layers-1, then -1). Any previous streams are freed first. Returns 1 (0 for a
    // negative count).
    int InitStreams(int32_t nodes, int32_t layers);
    // The node the next command fills (the pool's head), or null when the pool is empty.
    QX_CRenderStreamNode* GetFreeNode() const { return static_cast<QX_CRenderStreamNode*>(m_pool.head); }
    // Takes the pool's head node (the one the caller has just filled), counts it as used and
    // inserts it into the layer. 0 without layers or inserter, with an empty pool, or for a
    // layer outside 0 .. count-1 (the node then stays in the pool).
    int InsertNode(int32_t layer, QXDX_CRenderInserter* inserter);
    // Moves every layer's nodes back to the pool, in the order of the node array; used count
    // and layer cursor 0.
    void ResetStreams();
    // The order array becomes 0 .. count-1, -1.
    void ResetLayerOrder();
    // The layer cursor goes to the first node of the layer (null without layers or for a
    // layer out of range).
    void BeginLayer(int32_t index);
    // The cursor's node (null at the end); the cursor moves on.
    QX_CRenderStreamNode* NextNode();

    int32_t GetLayerCount() const { return m_layerCount; }
    QX_LooseList* GetLayer(int32_t index) const
    {
        return (index >= 0 && index < m_layerCount) ? &m_layers[index] : nullptr;
    }
    const int32_t* GetLayerOrder() const { return m_order; }
    int32_t GetOrderCapacity() const { return m_orderCapacity; }
    int32_t GetUsedNodeCount() const { return m_usedNodes; }
    int32_t GetPoolCount() const { return m_pool.GetCount(); }

protected:
    void FreeStreams();

    // Every node lives in this one array (allocated once), so a layer's nodes sit close
    // together in memory; the lists only link them.
    QX_CRenderStreamNode* m_nodes = nullptr;
    int32_t m_nodeCount = 0;
    QX_LooseList* m_layers = nullptr;
    QX_LayerIndex* m_indexes = nullptr;   // one per layer, beside the layer lists
    int32_t m_layerCount = 0;
    QX_LooseList m_pool;
    int32_t m_orderCapacity = 0;
    int32_t* m_order = nullptr;
    int32_t m_usedNodes = 0;
    QX_ListNode* m_cursor = nullptr;
};
