#pragma once
// Render streams: every render command becomes one node, and every node is inserted into
// one of a fixed number of layers. Layers are drawn in layer order and each layer in list
// order. Nodes come from a pool allocated once; nothing is allocated per frame.
#include "QXLib/Core/QX_LooseList.h"

#include <cstdint>
#include <vector>

// Node kinds.
enum : int32_t {
    QX_NODE_DRAW = 0,
    QX_NODE_COPY_SCREEN = 1,        // copy the off-screen target into a post-effect texture
    QX_NODE_NOP = 2,
    QX_NODE_CLEAR_DEFAULT = 3,      // clear colour to the renderer's clear colour
    QX_NODE_CLEAR_COLOUR = 4,       // clear colour to the node's colour
    QX_NODE_CLEAR_DEPTH = 5,
    QX_NODE_CLEAR_STENCIL = 6,
    QX_NODE_SYSTEM_TEXT = 7,        // system-font text
    QX_NODE_SET_TARGET = 8,         // render into a post-effect texture
    QX_NODE_RESTORE_TARGET = 9,     // back to the off-screen target
    QX_NODE_BEGIN_QUERY = 10,       // an occlusion count of the node's query slot begins
    QX_NODE_END_QUERY = 11,
    QX_NODE_IF_ANY_SAMPLES = 12,    // a conditional block on the slot's last count begins
    QX_NODE_IF_NO_SAMPLES = 13,
    QX_NODE_END_CONDITION = 14,
};

// Occlusion query slots a frame's nodes may name.
constexpr uint32_t QX_QUERY_SLOTS = 4;

// Primitive codes.
enum : int32_t {
    QX_PRIM_TRIANGLE_STRIP = 0,
    QX_PRIM_TRIANGLE_LIST = 1,
    QX_PRIM_TRIANGLE_FAN = 2,
    QX_PRIM_LINE_LIST = 3,
    QX_PRIM_LINE_STRIP = 4,
};

// Insertion bits of a node's draw flags.
constexpr uint32_t QX_INSERT_FRONT = 0x1000000;
constexpr uint32_t QX_INSERT_TAIL = 0x2000000;
// A sorted layer command placed as screen sprites are: by depth alone, whatever the blend.
constexpr uint32_t QX_INSERT_BY_DEPTH = 0x100000;

// One texture binding of a draw node. The type's low byte says which shader texture it
// feeds, the high byte carries sampler flags.
struct QX_TextureBinding {
    int32_t texture = 0;     // texture-list handle
    uint16_t index = 0;      // image index within the list
    uint16_t type = 0;
    uint32_t colour = 0;     // ARGB
    float uv[4] = {};        // UV offset (u, v) and scale (u, v)
};

// Nodes start on a cache line, and what a command writes and the frame drawing reads for
// every node fits in the first four lines; the extra colours, which few nodes use, follow.
class alignas(64) QX_CRenderStreamNode : public QX_ListNode {
public:
    static constexpr int kMaxBindings = 21;
    static constexpr int kMaxExtraColours = 10;

    QX_CRenderStreamNode();
    ~QX_CRenderStreamNode() override;

    // The 21 texture bindings, kept beside the node rather than in it so that the nodes stay
    // small. The pointer sits in the node's first cache line, beside the list links, so that
    // the frame's layer walk can fetch a node's bindings as soon as it reaches the node.
    QX_TextureBinding* bindings;
    // The fields the layer insertion compares come next, so that walking a layer touches
    // one cache line per node.
    uint32_t drawFlags = 0;       // insertion bits 0x1000000 / 0x2000000 plus render-state bits
    uint32_t blend = 0;           // blend mode (the inserters' mode word)
    float sortDepth = 0.0f;
    float sortKey2 = 0.0f;
    int32_t kind = QX_NODE_DRAW;
    uint32_t state = 0;           // state word of draw nodes
    int32_t request = 0;          // text request index (kind 7) or model-instance handle
    float sortKey3 = 0.0f;
    uint32_t param = 0;           // colour of kind 4, post-effect slot of kinds 1 and 8, query slot of 10-13
    uint32_t modelWord2 = 0;
    uint32_t modelWord3 = 0;
    int32_t bindingCount = 0;
    int32_t vertexAlloc = 0;
    int32_t indexAlloc = 0;
    int32_t shader = 0;
    int32_t camera = 0;
    int32_t primitive = QX_PRIM_TRIANGLE_LIST;
    // Nonzero for a draw whose only effect is on the target's alpha (its colour leaves every
    // pixel's colour as it was): the frame's walk leaves it out when nothing after it reads
    // the target's alpha. Every command clears it.
    uint32_t alphaOnly = 0;
    uint32_t stencil = 0;
    int32_t extraColourCount = 0;
    uint32_t addColour = 0;
    float world[16] = {};
    float exPosition[4] = {};
    float exAngle[4] = {};
    float exScale[4] = {};
    float fog[2] = {};
    float shaderVector[4] = {};
    uint32_t extraColours[kMaxExtraColours] = {};

    // Appends a texture binding; 0 when the node already holds 21.
    int AddBinding(int32_t texture, uint16_t index, uint16_t type, uint32_t colour, float u0, float v0, float u1,
                   float v1);
    // What every command does first: binding count, sort keys, stencil and alpha-only words cleared.
    void BeginCommand(int32_t nodeKind, uint32_t flags);
    void SetWorldIdentity();
};

// What a layer keeps beside its list so that a sorted node finds its place without walking
// the list. A layer's list is always front nodes, then sorted nodes in order, then tail
// nodes; the index holds the sorted nodes' keys in list order (small and contiguous, so the
// place is found by a binary search over them) and the first tail node. It must see every
// insertion into its list from the moment the list is empty (Clear it when the list is
// emptied). Whatever it cannot keep in order sends the layer to the plain walk from the
// head for the rest of the frame: a sorted node whose keys do not compare (NaN), a node
// with both the front and the tail bit, the two inserters mixed in one layer.
struct QX_LayerIndex {
    struct Entry {
        float depth;
        float key2;
        uint32_t blended;             // blend mode != 0
        QX_CRenderStreamNode* node;
    };

    std::vector<Entry> sorted;        // keeps its capacity from frame to frame
    QX_CRenderStreamNode* firstTail = nullptr;
    uint8_t rank = 0;                 // which inserter ordered `sorted` (0: none yet)
    bool started = false;             // has seen an insertion since it was cleared
    bool plain = false;

    void Clear()
    {
        sorted.clear();
        firstTail = nullptr;
        rank = 0;
        started = false;
        plain = false;
    }
};

// Inserts a node into a layer list. Both inserters honour the front and tail bits; they
// differ in how sorted nodes are ordered.
class QXDX_CRenderInserter {
public:
    virtual ~QXDX_CRenderInserter() = default;
    // Blend-mode-0 nodes come first in descending (depth, second key); all other modes
    // follow in ascending order. Returns 1.
    int Insert(QX_CRenderStreamNode* node, QX_LooseList* list) { return Insert(node, list, nullptr); }
    // The same, using and updating the layer's index (null: a walk from the head). The
    // order is always the one the walk from the head gives.
    virtual int Insert(QX_CRenderStreamNode* node, QX_LooseList* list, QX_LayerIndex* index);
    static QXDX_CRenderInserter* GetInstance();

protected:
    // Whether sorted node c belongs after node n.
    virtual bool RanksAfter(const QX_CRenderStreamNode* c, const QX_CRenderStreamNode* n) const;
};

class QXDX_CRenderInserter_Less : public QXDX_CRenderInserter {
public:
    // Every node in descending (depth, second key). Returns 1.
    int Insert(QX_CRenderStreamNode* node, QX_LooseList* list, QX_LayerIndex* index) override;
    using QXDX_CRenderInserter::Insert;
    static QXDX_CRenderInserter_Less* GetInstance();

protected:
    bool RanksAfter(const QX_CRenderStreamNode* c, const QX_CRenderStreamNode* n) const override;
};

// The shared shader clock: one sixtieth per call, wrapped below 1000.
void AdvanceShaderClock();
float GetShaderClock();
void SetShaderClock(float value);
