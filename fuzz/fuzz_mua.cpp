// libFuzzer target: MUA models, bound alone and with the input as its own companion; every
// accessor asked for every record and a few frames.
#include "FuzzSupport3D.h"

#include "QXLib/Model/QX_CModel_MUA.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz3d::Init();
    return 0;
}

namespace {

// Runs once per successful bind and adds what the accessors return into one sum. Loops over most
// reported counts are also capped, so a huge count can't stretch the run.
void Exercise(QX_CModel_MUA& m)
{
    float sum = 0;
    for (int32_t r = 0; r < m.GetHandleCount(QX_CModel::kTextureHandles); ++r)
        sum += float(std::strlen(m.GetTextureName(r)));
    for (int32_t e = 0; e < m.GetHandleCount(QX_CModel::kScriptHandles); ++e)
        sum += float(std::strlen(m.GetExtraName(e)));
    // Only the call's result enters the sum, because a, b and c hold no value unless the call
    // writes them.
    for (int32_t t = 0; t < 2; ++t) {
        int32_t a, b, c;
        sum += float(m.GetExtraTriple(t, &a, &b, &c));
    }
    for (int32_t mesh = 0; mesh < m.GetMeshCount() && mesh < 64; ++mesh) {
        const int32_t vertices = m.GetVertexCount(mesh);
        if (const char* name = m.GetMeshName(mesh))
            sum += float(std::strlen(name));
        // The vertex index code % 8 runs over 0 to 7 whatever the mesh holds, so a mesh of 3
        // vertices is also asked for vertex 7. The second read takes the last vertex, which is
        // index -1 when the mesh is empty.
        for (int32_t code = 0; code < 42; ++code)
            sum += m.GetMeshValue(code, mesh, code % 8) + m.GetMeshValue(code, mesh, vertices - 1);
        for (int32_t code = 0; code < 6; ++code)
            sum += float(m.GetVertexColour(code, mesh, vertices - 1));
        // The range check comes before the allocation: at 80 bytes a vertex, 99999 vertices need
        // just under 8 MB, and a negative count never reaches the size_t cast.
        if (vertices > 0 && vertices < 100000) {
            std::vector<uint8_t> dst(size_t(vertices) * 80);
            sum += float(m.CopyVertices(dst.data(), 80, mesh));
        }
        for (int32_t sub = 0; sub < m.GetMeshSubMeshCount(mesh) && sub < 64; ++sub) {
            // With no indices, n - 1 below asks for index -1.
            const int32_t n = m.GetSubMeshIndexCount(mesh, sub);
            // Each word on its own: their integer sum may overflow for any input.
            for (int32_t word : {int32_t(m.GetSubMeshIndex(mesh, sub, n - 1)), int32_t(m.GetSubMeshWord(mesh, sub)),
                                 int32_t(m.GetSubMeshNumber(mesh, sub)), int32_t(m.GetSubMeshTail(mesh, sub)),
                                 int32_t(m.GetSubMeshEntry(mesh, sub, 0)), int32_t(m.GetSubMeshEntry(mesh, sub, 3))})
                sum += float(word);
            if (n > 0 && n < 100000) {
                std::vector<uint16_t> idx(static_cast<size_t>(n));
                sum += float(m.CopyIndices(idx.data(), 2, mesh, sub));
            }
        }
    }
    for (int32_t mat = 0; mat < m.GetMaterialCount() && mat < 64; ++mat) {
        for (int32_t code = 0; code < 14; ++code)
            sum += m.GetMaterialValue(code, mat) + m.GetMaterialVector(code % 5, mat, code % 3);
        sum += float(m.GetMaterialWord(mat)) + float(m.GetMaterialTail(0, mat));
        for (int32_t st = 0; st < m.GetMaterialStageCount(mat) && st < 16; ++st) {
            sum += float(m.GetStageKind(mat, st));
            if (const char* name = m.GetStageTextureName(mat, st))
                sum += float(std::strlen(name));
            // The slot is written through and not just tested for null, so the pointer must lead
            // to writable memory.
            if (int32_t* h = m.GetStageTextureHandle(mat, st))
                *h = 1;
            // Frames are picked as if the stage had three more keys than it reports, so positions
            // past the end are within reach; the unsigned sum wraps, and a length of 0xFFFFFFFD
            // gives 0.
            const uint32_t length = m.GetStageKeyLength(mat, st);
            for (int i = 0; i < 10; ++i)
                for (int32_t code = 0; code < 5; ++code)
                    sum += m.GetStageKeyValue(code, mat, st, fuzz3d::Frame(length + 3, i));
        }
    }
    for (int32_t s = 0; s < m.GetSkeletonCount() && s < 16; ++s) {
        // These words are asked for node 0 before the node loop, so a skeleton reporting no nodes
        // gets the request too.
        for (int32_t code = 17; code < 20; ++code)
            sum += float(m.GetNodeWord(code, s, 0));
        for (int32_t n = 0; n < m.GetNodeCount(s) && n < 64; ++n) {
            for (int32_t code = 0; code < 21; ++code)
                sum += m.GetNodeValue(code, s, n) + float(m.GetNodeWord(code, s, n));
            if (const char* name = m.GetNodeName(s, n))
                sum += float(std::strlen(name));
            float mat[16];
            for (int32_t kind = 0; kind < 3; ++kind)
                sum += float(m.GetNodeStoredMatrix(kind, s, n, mat));
            // Word 20 is taken as the node's frame count; a negative word becomes a huge one, -1
            // turning into 4294967295.
            const uint32_t frames = uint32_t(m.GetNodeWord(20, s, n));
            for (int i = 0; i < 10; ++i) {
                const uint32_t f = fuzz3d::Frame(frames, i);
                sum += float(m.GetNodeMatrix(i % 2, s, n, f, mat)) + mat[0];
                float key[4];
                sum += float(m.GetNodeKey(1, s, n, f, key));
            }
        }
    }
    fuzz3d::Sink(sum);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::BeginInput();
    // Both models below bind this one buffer, which outlives them.
    const auto bytes = fuzz3d::Copy(data, size);
    {
        // Each binding gets a fresh model in its own scope, so the second starts with nothing left
        // in the object by the first. A failed bind here doesn't stop the second attempt.
        QX_CModel_MUA m;
        if (m.Bind(bytes.get(), uint32_t(size)))
            Exercise(m);
    }
    {
        QX_CModel_MUA m;
        // The same pointer and size are passed twice, so model and companion overlap completely.
        if (m.Bind(bytes.get(), uint32_t(size), bytes.get(), uint32_t(size)))
            Exercise(m);
    }
    return 0;
}
