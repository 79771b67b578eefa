/*
 * Poses a skeleton into a shared array of matrices. A node group first reserves a block with
 * AllocModelMatrixBlock; UpdateModelNodeMatrices then walks the node tree, gets each node's
 * animated and base matrices from the motion, combines them with the parent's and writes the
 * result into the block. Evaluate serves nodes whose matrices come from a model or motion file and
 * remembers its last result per node and mode. Since the pool and those remembered results are
 * shared without a lock, concurrent calls would disturb each other.
 */
#include "QXLib/Model/BoneMatrixPool.h"

#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotion.h"
#include "QXLib/Model/QX_CMotionFile.h"
#include "QXLib/Render/ResourceTable.h"

#include <cstring>
#include <vector>

namespace {

void Multiply(const float a[16], const float b[16], float out[16])
{
    // The product is built in a local array, so out may be the same array as a or b; the walk
    // below multiplies a in place.
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += a[i * 4 + k] * b[k * 4 + j];
            r[i * 4 + j] = s;
        }
    std::memcpy(out, r, sizeof r);
}

// One evaluation step: asks the record's source for the matrix of `key`.
int AskSource(QX_CMotionOffsetNode* node, int mode, int32_t key, float out[16])
{
    QX_CMotionOffsetNode::KeyRecord* r = node->GetRecord(key);
    if (!r)
        return 0;
    // A node with a single record has it carry the key being asked, so the record changes on each
    // evaluation.
    if (node->IsSingle())
        r->key = key;
    const int32_t kind = node->GetKind();
    if (kind == QX_CMotionOffsetNode::kFromModel) {
        // The cast is unchecked: for this kind the record's source must be a handle of a
        // QX_CModel, for the other kind one of a QX_CMotionFile.
        auto* model = static_cast<QX_CModel*>(ModelManager::GetInstance()->GetItem(r->source));
        return model ? model->GetNodeMatrix(mode, r->param0, r->param1, uint32_t(key), out) : 0;
    }
    auto* file = static_cast<QX_CMotionFile*>(MotionFileManager::GetInstance()->GetItem(r->source));
    return file ? file->GetTrackMatrix(mode, r->param1, uint32_t(key), out) : 0;
}

// Returns 0 and leaves out untouched when there are no keys or the kind is another one. The test
// on count also protects the modulo below from dividing by zero.
int Evaluate(QX_CMotionOffsetNode* node, int mode, int32_t frame, float out[16])
{
    if (!node || !out)
        return 0;
    const int32_t count = node->GetKeyCount();
    if (count <= 0)
        return 0;
    const int32_t kind = node->GetKind();
    if (kind != QX_CMotionOffsetNode::kFromModel && kind != QX_CMotionOffsetNode::kFromMotionFile)
        return 0;
    if (frame < 0)
        frame = 0;
    const int32_t key = frame % count;
    int32_t& cachedKey = node->cachedKey[mode];
    float* cached = node->cachedMatrix[mode];
    // One matrix is remembered per mode, so repeated calls that fall on the same key cost only a
    // copy.
    if (key == cachedKey) {
        std::memcpy(out, cached, 64);
        return 1;
    }
    // A source without a matrix for a key falls back to the frame before; once every key
    // was asked the walk can only end at frame 0, so it stops there at once.
    float m[16];
    bool found = false;
    int32_t f = frame;
    // With 5 keys, frame 7 asks for keys 2, 1, 0, 4, 3 and 2 again before giving up; frame 1 asks
    // for 1 and 0 and stops. An earlier key that is still remembered is taken without asking the
    // source.
    for (int32_t steps = 0; steps <= count && !found; ++steps, --f) {
        const int32_t k = f % count;
        if (steps > 0 && k == cachedKey) {
            std::memcpy(m, cached, 64);
            found = true;
        } else if (AskSource(node, mode, k, m)) {
            found = true;
        } else if (f == 0) {
            break;
        }
    }
    if (!found)
        MatrixSetIdentity(m);
    std::memcpy(out, m, 64);
    // The result is stored under the requested key even if it came from an earlier key or is the
    // identity, so the next call for that key does not search again.
    std::memcpy(cached, m, 64);
    cachedKey = key;
    return 1;
}

// The animated matrix A and the base matrix B of motion node `n` at a frame.
void MotionMatrices(QX_CMotionOffsetNode* n, int32_t frame, float a[16], float b[16])
{
    if (!n) {
        MatrixSetIdentity(a);
        MatrixSetIdentity(b);
        return;
    }
    if (n->GetKind() == QX_CMotionOffsetNode::kKeyedMatrices) {
        const int32_t count = n->GetKeyCount();
        // Frame 12 of 5 keys uses key 2, a negative frame key 0. Without keys, index 0 is asked
        // for and the modulo is skipped.
        const QX_CMotionOffsetNode::KeyedMatrix* k =
            n->GetKeyedMatrix(count > 0 ? (frame < 0 ? 0 : frame) % count : 0);
        if (k)
            std::memcpy(a, k->m, 64);
        else
            MatrixSetIdentity(a);
        std::memcpy(b, n->base, 64);
        return;
    }
    if (!EvaluateMotionNode(n, frame, a))
        MatrixSetIdentity(a);
    if (!EvaluateMotionNodeBase(n, frame, b))
        MatrixSetIdentity(b);
}

} // namespace

BoneMatrixPool* BoneMatrixPool::GetInstance()
{
    static BoneMatrixPool pool = [] {
        BoneMatrixPool p;
        p.Init(kDefaultCapacity);
        return p;
    }();
    return &pool;
}

// Frees the old array, so matrix pointers obtained earlier become invalid and blocks reserved
// before must be reserved again.
void BoneMatrixPool::Init(int32_t capacity)
{
    m_matrices.reset();
    m_capacity = capacity > 0 ? capacity : 0;
    m_used = 0;
    if (m_capacity > 0) {
        m_matrices = std::make_unique<Matrix[]>(size_t(m_capacity));
        for (int32_t i = 0; i < m_capacity; ++i)
            MatrixSetIdentity(m_matrices[i].m);
    }
}

void MatrixSetIdentity(float m[16])
{
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void AllocModelMatrixBlock(QX_CNodeInst* node, int32_t n)
{
    if (!node)
        return;
    BoneMatrixPool* pool = BoneMatrixPool::GetInstance();
    node->poolCount = n;
    // The sum is taken in 64 bits so a large n cannot overflow. With capacity 10000 and 9990 used,
    // n = 9 is granted and n = 10 is not. On refusal the start of -1 is what GetNodeMatrix and the
    // pose walk test for.
    if (n >= 0 && int64_t(pool->GetUsed()) + n < pool->GetCapacity()) {
        node->poolStart = pool->GetUsed();
        pool->SetUsed(pool->GetUsed() + n);
    } else {
        node->poolStart = -1;
    }
}

void ReleaseModelMatrixBlock(QX_CNodeInst* node, int32_t n)
{
    if (!node)
        return;
    BoneMatrixPool* pool = BoneMatrixPool::GetInstance();
    node->poolCount = n;
    node->poolStart = pool->GetUsed();
    // Only the used count moves, so blocks have to be given back in the reverse order of their
    // reservation; otherwise another group's matrices are released.
    if (n >= 0 && pool->GetUsed() >= n)
        pool->SetUsed(pool->GetUsed() - n);
}

float* GetNodeMatrix(const QX_CNodeInst* node, int32_t index)
{
    if (!node || node->poolStart < 0 || index < 0 || index >= node->poolCount)
        return nullptr;
    // The index counts within the group: node 3 of a block starting at 120 is pool matrix 123.
    return BoneMatrixPool::GetInstance()->GetMatrix(node->poolStart + index);
}

int EvaluateMotionNode(QX_CMotionOffsetNode* node, int32_t frame, float out[16])
{
    return Evaluate(node, 0, frame, out);
}

int EvaluateMotionNodeBase(QX_CMotionOffsetNode* node, int32_t frame, float out[16])
{
    return Evaluate(node, 1, frame, out);
}

void UpdateModelNodeMatrices(QX_CModelInstance* instance, int32_t group, int32_t node, int32_t frame,
                             QX_CBoneMotion* motion, const float parent[16], float blend)
{
    if (!instance || !instance->model || !parent)
        return;
    QX_CNodeInst* g = instance->GetNode(group);
    if (!g || g->poolStart < 0)
        return;
    QX_CModel* model = instance->model;
    const int32_t nodeCount = model->GetNodeCount(group);

    // The tree is walked with an explicit stack (long sibling chains would otherwise recurse
    // once per node); a link outside the skeleton or a walk longer than the skeleton ends it.
    struct Item {
        int32_t node;
        float parent[16];
    };
    std::vector<Item> stack;
    stack.push_back(Item{node, {}});
    std::memcpy(stack.back().parent, parent, 64);
    int32_t visited = 0;
    while (!stack.empty()) {
        // The item is copied out before the pop because the pushes below may reuse or reallocate
        // its storage.
        Item it = stack.back();
        stack.pop_back();
        const int32_t n = it.node;
        // Links outside the skeleton are dropped before they are counted. In a skeleton of 3 nodes
        // with circular links, the fourth valid visit and later ones push nothing, so the stack
        // runs empty.
        if (n < 0 || n >= nodeCount || ++visited > nodeCount)
            continue;
        float* world = GetNodeMatrix(g, n);
        if (!world)
            continue;
        float offset[16];
        // Offsets are a second run of pool matrices, indexed by node from offsetPoolStart; an
        // index outside the pool falls back to the identity.
        const float* o = g->offsetFlag ? BoneMatrixPool::GetInstance()->GetMatrix(g->offsetPoolStart + n) : nullptr;
        if (o)
            std::memcpy(offset, o, 64);
        else
            MatrixSetIdentity(offset);

        const int32_t child = model->GetNodeWord(2, group, n);
        const int32_t sibling = model->GetNodeWord(3, group, n);
        // The sibling is pushed first so that the child's subtree is written before it.
        if (sibling >= 0) {
            stack.push_back(Item{sibling, {}});
            std::memcpy(stack.back().parent, it.parent, 64);
        }
        // Without a motion the child receives the same parent matrix as this node, so an offset
        // moves its own node only and is not inherited.
        if (!motion) {
            Multiply(offset, it.parent, world);
            if (child >= 0) {
                stack.push_back(Item{child, {}});
                std::memcpy(stack.back().parent, it.parent, 64);
            }
            continue;
        }
        QX_CMotionOffsetNode* mn = motion->GetNode(n);
        float a[16], b[16];
        MotionMatrices(mn, frame, a, b);
        if (blend > 0.0f) {
            float a2[16], b2[16];
            // The next frame wraps with the keys: after frame 29 of 30 the blend runs towards key
            // 0. An element of 2 and a next value of 6 at blend 0.25 give 3. Only the animated
            // matrix is blended; b stays that of the current frame.
            MotionMatrices(mn, frame + 1, a2, b2);
            for (int i = 0; i < 16; ++i)
                a[i] = (1.0f - blend) * a[i] + blend * a2[i];
        }
        // The offset goes between the animated matrix and the parent, so unlike in the branch
        // without a motion it also reaches the children through ap.
        if (g->offsetFlag)
            Multiply(a, offset, a);
        float ap[16];
        // The product without the base matrix is kept apart because the children inherit it, while
        // the base matrix affects this node's world matrix only.
        Multiply(a, it.parent, ap);
        Multiply(b, ap, world);
        if (child >= 0) {
            stack.push_back(Item{child, {}});
            std::memcpy(stack.back().parent, ap, 64);
        }
    }
}
