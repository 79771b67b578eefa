#pragma once
// Posing models: the process-wide pool of world matrices that node groups reserve every
// frame, the evaluation of motion nodes whose matrices come from a model or a motion file,
// and the walk over a node tree that writes every node's world matrix into the pool.
//
// Matrices are 4 x 4 floats, row-major, in the row-vector convention (world = local x
// parent).
#include <cstdint>
#include <memory>

class QX_CModelInstance;
class QX_CBoneMotion;
class QX_CMotionOffsetNode;
struct QX_CNodeInst;

class BoneMatrixPool {
public:
    static constexpr int32_t kDefaultCapacity = 10000;

    // The process-wide pool (kDefaultCapacity matrices until Init changes it).
    static BoneMatrixPool* GetInstance();

    // Replaces the array by `capacity` identity matrices; used count 0.
    void Init(int32_t capacity);
    // Used = 0; the render controller calls it once a frame after drawing.
    void Rewind() { m_used = 0; }

    int32_t GetCapacity() const { return m_capacity; }
    int32_t GetUsed() const { return m_used; }
    void SetUsed(int32_t used) { m_used = used; }
    // Matrix i of the array; null outside 0 .. capacity-1.
    float* GetMatrix(int32_t i) { return i >= 0 && i < m_capacity ? m_matrices[i].m : nullptr; }

private:
    struct Matrix {
        float m[16];
    };
    std::unique_ptr<Matrix[]> m_matrices;
    int32_t m_capacity = 0;
    int32_t m_used = 0;
};

void MatrixSetIdentity(float m[16]);

// Reserves n matrices for the node group: its pool count becomes n; when used + n stays
// strictly below the capacity the pool start is the old used count and used grows by n,
// otherwise the pool start is -1 and nothing is reserved.
void AllocModelMatrixBlock(QX_CNodeInst* node, int32_t n);
// Gives back the last n matrices: pool count n, pool start the current used count, and used
// lowered by n when it holds that many.
void ReleaseModelMatrixBlock(QX_CNodeInst* node, int32_t n);
// The pool matrix of node `index` of the group; null when the group has no block this frame
// or the node lies outside its block.
float* GetNodeMatrix(const QX_CNodeInst* node, int32_t index);

// The motion node's animated matrix (mode 0) and its base matrix (mode 1) at a frame, for
// nodes whose matrices come from a model (kind 1) or a motion file (kind 2). The key is the
// frame modulo the key count; a source that gives nothing falls back to the key of the frame
// before it, and at frame 0 to the identity. 0 without keys, for other kinds or for a
// missing source object.
int EvaluateMotionNode(QX_CMotionOffsetNode* node, int32_t frame, float out[16]);
int EvaluateMotionNodeBase(QX_CMotionOffsetNode* node, int32_t frame, float out[16]);

// Writes the world matrices of group `group`'s nodes, from `node` over its first child and
// next siblings, into the group's pool block. With a motion, node i's world is
// base x animated x parent (the animated matrix blended element by element towards the next
// frame's by `blend` when it is above 0), and its children get animated x parent; without
// one, every node's world is offset x parent. A group without a block this frame writes
// nothing. Callers pass node 0 and the instance's root matrix.
void UpdateModelNodeMatrices(QX_CModelInstance* instance, int32_t group, int32_t node, int32_t frame,
                             QX_CBoneMotion* motion, const float parent[16], float blend);
