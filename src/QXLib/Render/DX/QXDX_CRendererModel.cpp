/*
 * Turns a model draw record into render stream nodes, one for each sub-mesh that has buffers and
 * whose mesh passes culling, and supplies the bone matrices when those nodes are drawn. Geometry
 * comes first: the buffer build stores allocation handles in the model, and drawing skips a mesh
 * or sub-mesh whose handle is negative. Each node carries the instance handle, mesh index and
 * sub-mesh number, from which the skinning methods later rebuild its palette. That palette is one
 * shared array that keeps its contents between nodes, so the order in which nodes are skinned can
 * affect the result.
 */
#include "QXLib/Render/DX/QXDX_CRendererModel.h"

#include "QXLib/Render/QX_FrameDigest.h"

#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Model/ModelPackLoader.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotion.h"
#include "QXLib/Render/DX/QXDX_CVertexBuffer.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CShader.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "platform/Math.h"

#include <cmath>
#include <cstring>

namespace pm = plat::math;

namespace {

// Copies byte by byte because a record inside the command data need not be aligned for T. T must
// be trivially copyable.
template <class T>
T Read(const uint8_t* p)
{
    T t;
    std::memcpy(&t, p, sizeof t);
    return t;
}


// Row-vector transform of a point.
void Transform(const float p[3], const float m[16], float out[3])
{
    // The point's w counts as 1 and the result is not divided by w. out must not be the same array
    // as p, since out[0] is written before p[0] is read again for the next column.
    for (int j = 0; j < 3; ++j)
        out[j] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + m[12 + j];
}

// The largest length of the matrix's three axis rows: how much it can stretch a radius.
float MaxScale(const float m[16])
{
    // With row vectors each row is the image of one axis, so a scale of (1, 3, 2) followed by a
    // rotation gives row lengths 1, 3 and 2 and a result of 3. The translation row is left out
    // because it does not change size.
    float best = 0.0f;
    for (int r = 0; r < 3; ++r) {
        const float l = std::sqrt(m[r * 4] * m[r * 4] + m[r * 4 + 1] * m[r * 4 + 1] + m[r * 4 + 2] * m[r * 4 + 2]);
        if (l > best)
            best = l;
    }
    return best;
}

// Material flag bits as model drawing reads them.
constexpr uint32_t kMatLayerMask = 0x3;         // 1: the record's second layer
constexpr uint32_t kMatNoCull = 1u << 6;        // never culled by its sphere
constexpr uint32_t kMatDepthByNode = 1u << 9;   // sort depth from the node matrix
constexpr uint32_t kMatNoCcwCull = 1u << 10;
constexpr uint32_t kMatShining = 1u << 20;

// The material's blend mode (0-4) from flag bits 2-4 (0 there: none), and its own shader
// from bits 24-30 (0 there: none).
int32_t MaterialBlend(uint32_t flags)
{
    // Flags 0x0C hold 3 in the field and give mode 2. Field values 0, 6 and 7 give -1, on which
    // ExecuteModel takes the record's blend instead.
    const uint32_t b = (flags >> 2) & 7u;
    return b >= 1 && b <= 5 ? int32_t(b - 1) : -1;
}
// The field is stored one higher than the shader number: 5 means shader 4, and 0 becomes -1, which
// ExecuteModel treats as no choice. The mask keeps bit 31 out of the number.
int32_t MaterialShader(uint32_t flags) { return int32_t((flags >> 24) & 0x7Fu) - 1; }

// Scales a packed colour channel by channel; factor runs alpha, red, green, blue to match the
// shifts 24, 16, 8, 0. Results are cut to whole numbers, not rounded.
uint32_t ScaleColour(uint32_t colour, const float factor[4])
{
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const int shift = 24 - 8 * c;   // a, r, g, b
        const float v = 255.0f * (float((colour >> shift) & 0xFFu) / 255.0f * factor[c]);
        // The test is false for negative values and for NaN, so both become 0. The upper limit
        // keeps a channel inside its 8 bits: 200 scaled by 2 would be 400 and spill into the
        // channel above, so it is held at 255.
        int32_t i = v > 0.0f ? int32_t(v) : 0;
        if (i > 255)
            i = 255;
        out |= uint32_t(i) << shift;
    }
    return out;
}

// Returns the first part of the given kind, copied into store. Every record looked at overwrites
// store, so after a null result it holds the last one read, not its earlier contents.
const RC_ModelPart* FindPart(const uint8_t* parts, uint32_t count, uint32_t kind, RC_ModelPart* store)
{
    for (uint32_t i = 0; i < count; ++i) {
        *store = Read<RC_ModelPart>(parts + 84ull * i);
        if (store->kind == kind)
            return store;
    }
    return nullptr;
}

// Adds a part's textures to the node and takes over its shader number. A negative number is passed
// on too and sends ExecuteModel to its fallback shader.
void BindPart(QX_CRenderStreamNode* n, const RC_ModelPart& part, int32_t* shader)
{
    *shader = int32_t(part.shader);
    // The count comes from the record, so it is capped at three before it indexes the part's
    // arrays.
    const uint32_t k = part.bindingCount < 3 ? part.bindingCount : 3;
    for (uint32_t i = 0; i < k; ++i)
        n->AddBinding(int32_t(part.textures[i]), 0, uint16_t(part.types[i]), 0xFFFFFFFFu, 0, 0, 1, 1);
}

QX_CModelInstance* Instance(int32_t handle)
{
    return static_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(handle));
}

// A plain function, so that its address can be registered as the geometry builder.
int BuildFromRenderer(int32_t model) { return QXDX_CRenderer::GetInstance()->BuildModelBuffers(model); }

} // namespace

// The drawer is created on the first call and lives until the program ends, so everyone who uses
// it shares one m_palette.
QXDX_CModelDrawer* QXDX_CModelDrawer::GetInstance()
{
    static QXDX_CModelDrawer drawer;
    return &drawer;
}

// Connects the drawer in two places, as the renderer's model service and as the geometry builder.
// Uninstall clears both but does not destroy the drawer.
void QXDX_CModelDrawer::Install()
{
    QXDX_CRenderer::SetModelService(GetInstance());
    SetModelGeometryBuilder(&BuildFromRenderer);
}

void QXDX_CModelDrawer::Uninstall()
{
    QXDX_CRenderer::SetModelService(nullptr);
    SetModelGeometryBuilder(nullptr);
}

void QXDX_CModelDrawer::RewindBoneMatrices() { BoneMatrixPool::GetInstance()->Rewind(); }

// Fills one vertex buffer per mesh and one index buffer per sub-mesh, then records their handles
// in the model for ExecuteModel. Returns 0 for a missing model or at the first allocation or copy
// that fails; handles stored before that point stay in the model.
int QXDX_CModelDrawer::BuildModelBuffers(QXDX_CRenderer& renderer, int32_t handle)
{
    auto* model = static_cast<QX_CModel*>(ModelManager::GetInstance()->GetItem(handle));
    if (!model)
        return 0;
    const bool own = model->WritesOwnGeometry() != 0;
    for (int32_t mesh = 0; mesh < model->GetMeshCount(); ++mesh) {
        const int32_t vertices = model->GetVertexCount(mesh);
        int32_t alloc = -1;
        auto* v = static_cast<uint8_t*>(renderer.AllocateVertices(QXDX_CRenderer::kVBBasic3D, vertices, &alloc));
        if (!v)
            return 0;
        if (own) {
            if (!model->CopyVertices(v, 80, mesh))
                return 0;
        } else {
            for (int32_t i = 0; i < vertices; ++i) {
                float f[19];
                // Value codes in the argument order of SetBasic3DVertex. The list jumps from 12 to
                // 34 and leaves out 37, so f[13] holds code 34 and f[16] holds code 38.
                // ExecuteModel reads several of the skipped codes as values of the whole mesh,
                // such as 13 to 16 for the bounding sphere.
                static const int32_t codes[19] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 34, 35, 36, 38, 39, 40};
                for (int k = 0; k < 19; ++k)
                    f[k] = model->GetMeshValue(codes[k], mesh, i);
                // The 80-byte step must equal the stride given to CopyVertices, as both paths fill
                // the same buffer layout. The vertex colour is passed as its own argument between
                // f[12] and f[13].
                SetBasic3DVertex(v + 80ull * uint64_t(i), f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9],
                                 f[10], f[11], f[12], model->GetVertexColour(0, mesh, i), f[13], f[14], f[15], f[16],
                                 f[17], f[18]);
            }
        }
        // Stored only once the vertices are written, so a failed copy never hands its allocation
        // to drawing.
        model->SetHandle(QX_CModel::kMeshHandles, mesh, alloc);
        for (int32_t sub = 0; sub < model->GetMeshSubMeshCount(mesh); ++sub) {
            const int32_t count = model->GetSubMeshIndexCount(mesh, sub);
            int32_t ia = -1;
            // Indices are 16 bits wide, two bytes each. Although the pool is named for strips,
            // ExecuteModel draws them as a triangle list.
            auto* idx = static_cast<uint8_t*>(renderer.AllocateVertices(QXDX_CRenderer::kVBStrip, count, &ia));
            if (!idx)
                return 0;
            if (own) {
                if (!model->CopyIndices(idx, 2, mesh, sub))
                    return 0;
            } else {
                for (int32_t i = 0; i < count; ++i) {
                    const uint16_t x = model->GetSubMeshIndex(mesh, sub, i);
                    std::memcpy(idx + 2ull * uint64_t(i), &x, 2);
                }
            }
            // The slot is the number GetSubMeshNumber gives for this mesh and sub-mesh.
            // ExecuteModel looks the handle up by the same number, so the two must stay in step.
            model->SetHandle(QX_CModel::kSubMeshHandles, model->GetSubMeshNumber(mesh, sub), ia);
        }
    }
    return 1;
}

// Builds the world matrix for row vectors, so the factors apply from left to right: axis swap,
// scale, rotation about x, y and z, then translation. Because the swap comes first, the scale acts
// on swapped axes: with 1 in bits 12-13 and scale (1, 10, 1), point (1, 2, 3) becomes (1, 3, 2)
// and then (1, 30, 2). Each swap also mirrors the model.
void QXDX_CModelDrawer::ComposeWorld(const RC_ModelHead& h, float out[16])
{
    pm::Matrix base = pm::Identity();
    switch ((h.drawFlags >> 12) & 3u) {
    case 1: base = pm::Matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1}; break;   // y and z swapped
    case 2: base = pm::Matrix{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}; break;   // x and z swapped
    case 3: base = pm::Matrix{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; break;   // x and y swapped
    default: break;
    }
    pm::Matrix m = base * pm::Scaling(h.scale[0], h.scale[1], h.scale[2]) * pm::RotationX(h.rotation[0]) *
                   pm::RotationY(h.rotation[1]) * pm::RotationZ(h.rotation[2]);
    // Bit 14 leaves the record's position out, so the model stays at the origin.
    if (!(h.drawFlags & (1u << 14)))
        m = m * pm::Translation(h.position[0], h.position[1], h.position[2]);
    std::memcpy(out, m.data(), 64);
}

// Returns 1 when the sphere lies wholly outside the view, testing in view space. The radius grows
// with the world matrix only, so the view matrix must not scale.
int QXDX_CModelDrawer::IsSphereCulled(const QX_CCamera& camera, const float world[16], const float centre[3],
                                      float radius)
{
    float w[3], v[3];
    Transform(centre, world, w);
    Transform(w, camera.view, v);
    const float r = radius * MaxScale(world);
    // Orthographic views are tested against a box with half sizes at one hundredth of the view
    // size: a width of 1280 gives 6.4, so a sphere of radius 0.5 at x = 7 is culled because 6.5
    // exceeds it. Depth is not tested on this path.
    if (camera.orthoBlend >= 0.01f) {
        const float hw = camera.viewWidth * 0.01f * 0.5f, hh = camera.viewHeight * 0.01f * 0.5f;
        return (std::fabs(v[0]) - r > hw || std::fabs(v[1]) - r > hh) ? 1 : 0;
    }
    if (v[2] + r < camera.nearZ || v[2] - r > camera.farZ)
        return 1;
    // The planes face outwards, so a positive result is a distance outside. It compares correctly
    // with r only if the plane normals have unit length.
    for (const float* p : camera.planes)
        if (p[0] * v[0] + p[1] * v[1] + p[2] * v[2] + p[3] > r)
            return 1;
    return 0;
}

// Returns 0 for a short record, a missing model, no free node or a failed insert; nodes inserted
// before the failure remain. Meshes that are skipped or culled do not count as failure, so 1 can
// be returned with nothing queued.
int QXDX_CModelDrawer::ExecuteModel(QXDX_CRenderer& renderer, const uint8_t* params, uint32_t size)
{
    if (!params || size < sizeof(RC_ModelHead))
        return 0;
    const RC_ModelHead h = Read<RC_ModelHead>(params);
    auto* model = static_cast<QX_CModel*>(ModelManager::GetInstance()->GetItem(int32_t(h.model)));
    if (!model)
        return 0;
    const uint8_t* parts = params + sizeof(RC_ModelHead);
    // The part count is limited to what the record has room for: 200 bytes after the head hold two
    // whole 84-byte parts even if the head says 5. The size check above keeps the subtraction from
    // wrapping.
    const uint32_t partCount = (size - sizeof(RC_ModelHead)) / 84u < h.partCount ? (size - sizeof(RC_ModelHead)) / 84u
                                                                               : h.partCount;
    QX_CModelInstance* instance = Instance(int32_t(h.instance));
    const QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(renderer.GetCamera(0));
    const bool own = model->WritesOwnGeometry() != 0;

    float world[16];
    ComposeWorld(h, world);

    for (int32_t mesh = 0; mesh < model->GetMeshCount(); ++mesh) {
        // 1. Buffers, materials and the material animation.
        const int32_t vertexAlloc = model->GetHandle(QX_CModel::kMeshHandles, mesh);
        if (vertexAlloc < 0)
            continue;
        const int32_t material = model->GetMeshWord(mesh);
        const bool hasMaterial = material >= 0 && material < model->GetMaterialCount();
        // The second material is taken from the mesh's first sub-mesh and then serves for all of
        // its sub-meshes.
        const int32_t second = model->GetSubMeshCount() > 0 ? model->GetSubMeshWord(mesh, 0) : material;
        const bool hasSecond = second >= 0 && second < model->GetMaterialCount();
        const uint32_t flags = hasMaterial ? uint32_t(model->GetMaterialWord(material)) : 0u;
        const uint32_t secondFlags = hasSecond ? uint32_t(model->GetMaterialWord(second)) : flags;
        const int32_t animMaterial = (h.secondMaterial && hasSecond) ? second : material;
        QX_CMaterialMotion* anim = nullptr;
        // The cast gives null when the handle names a motion of another type, and the mesh is then
        // drawn without material animation.
        if (instance)
            if (QX_CMaterialInst* mi = instance->GetMaterial(animMaterial))
                anim = dynamic_cast<QX_CMaterialMotion*>(MotionManager::GetInstance()->GetItem(mi->words[0]));

        // The animation's translation moves this mesh after the model's world matrix.
        float meshWorld[16];
        // Each mesh starts from a fresh copy; adding to world itself would carry one mesh's
        // translation into the next. The offset goes straight into the translation row, so the
        // record's scale and rotation do not affect it.
        std::memcpy(meshWorld, world, 64);
        if (anim) {
            meshWorld[12] += anim->GetValue(QX_CMaterialMotion::kValueTranslationX, h.frame);
            meshWorld[13] += anim->GetValue(QX_CMaterialMotion::kValueTranslationY, h.frame);
            meshWorld[14] += anim->GetValue(QX_CMaterialMotion::kValueTranslationZ, h.frame);
        }

        // 2. Culling by the mesh's bounding sphere.
        if (camera && !(flags & kMatNoCull)) {
            const float c[3] = {model->GetMeshValue(13, mesh, 0), model->GetMeshValue(14, mesh, 0),
                                model->GetMeshValue(15, mesh, 0)};
            if (IsSphereCulled(*camera, meshWorld, c, model->GetMeshValue(16, mesh, 0)))
                continue;
        }

        // Extra colours scaled by the material's colour at the frame (from its animation's
        // colour keys; 1 without them), alpha also by the animation's alpha factor.
        float factor[4] = {1, 1, 1, 1};
        int32_t animTexture = -1;
        if (anim) {
            // Values 0 to 3 must arrive in ScaleColour's order, alpha first. Alpha is then
            // multiplied again: a key of 0.5 with an alpha factor of 0.5 leaves 0.25.
            for (int k = 0; k < 4; ++k)
                factor[k] = anim->GetValue(k, h.frame);
            factor[0] *= anim->GetValue(QX_CMaterialMotion::kValueAlpha, h.frame);
            animTexture = anim->GetTexture(h.frame);
        }

        const int32_t subs = model->GetMeshSubMeshCount(mesh);
        for (int32_t sub = 0; sub < subs; ++sub) {
            const int32_t indexAlloc = model->GetHandle(QX_CModel::kSubMeshHandles, model->GetSubMeshNumber(mesh, sub));
            // Checked before a node is taken, so a sub-mesh without indices uses none up.
            if (indexAlloc < 0)
                continue;
            QX_CRenderStreamNode* n = renderer.GetFreeNode();
            if (!n)
                return 0;
            // 3. The node's state and flags.
            uint32_t drawFlags = h.drawFlags;
            // Material bits move to different draw flag bits, and not in order: 12 to 30, 13 to
            // 29, 14 to 31, and 15 to 26 for models that write their own geometry. Material flags
            // 0x3000 thus add 0x60000000. Only those models let the second material contribute.
            const uint32_t either = own ? (flags | secondFlags) : flags;
            if (either & (1u << 12))
                drawFlags |= 0x40000000u;
            if (either & (1u << 13))
                drawFlags |= 0x20000000u;
            if (either & (1u << 14))
                drawFlags |= 0x80000000u;
            if (own && (either & (1u << 15)))
                drawFlags |= 0x4000000u;
            // This can only take away a bit the record had set, and it looks at the mesh's own
            // material alone.
            if (flags & kMatNoCcwCull)
                drawFlags &= ~0x8000000u;
            n->BeginCommand(QX_NODE_DRAW, drawFlags);
            uint32_t state = 0x78FD111u | 0x700000u;
            if (model->GetMeshValue(30, mesh, 0) > 0.0f)
                state |= 0x8u;
            if (flags & kMatShining)
                state |= 0x20000000u;
            n->state = state;
            n->param = 0;
            n->camera = renderer.GetCamera(0);
            n->addColour = 0;
            const int32_t blend = MaterialBlend(flags);
            n->blend = blend >= 0 ? uint32_t(blend) : h.blend;
            // BuildPalette finds the instance again through this handle, and needs both model
            // words to be non-negative. The -1 of a model without a skeleton survives the unsigned
            // field, because it is cast back to signed there.
            n->request = instance ? int32_t(h.instance) : -1;
            n->modelWord2 = uint32_t(mesh);
            // The sub-mesh names its bone binding; a model without a skeleton is not skinned.
            n->modelWord3 = uint32_t(model->GetSkeletonCount() > 0 ? model->GetSubMeshNumber(mesh, sub) : -1);
            n->vertexAlloc = vertexAlloc;
            n->indexAlloc = indexAlloc;
            n->primitive = QX_PRIM_TRIANGLE_LIST;
            std::memcpy(n->world, meshWorld, 64);

            // 4. Textures.
            int32_t shader = -1;
            RC_ModelPart part{};
            const uint32_t partKind = (flags >> 16) & 0xFu;
            QX_CMeshInst* meshInst = instance ? instance->GetMesh(mesh) : nullptr;
            // The first source that fits wins: part 0 when bit 1 of the mesh instance's word is
            // set, then the part kind in material bits 16-19, then the material's own stages. A
            // kind that the record lacks falls through to the next source. Texture animation and
            // overrides apply to the stages only.
            if (meshInst && (meshInst->word & 2u) && FindPart(parts, partCount, 0, &part)) {
                BindPart(n, part, &shader);
            } else if (partKind >= 1 && partKind <= 5 && FindPart(parts, partCount, partKind, &part)) {
                BindPart(n, part, &shader);
            } else if (hasMaterial) {
                const int32_t stages = model->GetMaterialStageCount(material);
                for (int32_t s = 0; s < stages; ++s) {
                    const int32_t* ref = model->GetStageTextureHandle(material, s);
                    // Each later source replaces the earlier: the stage's own texture, kind 6
                    // parts with a matching type, the animation's texture, then the record's
                    // override. The part loops do not stop at a match, so the last one counts.
                    int32_t texture = ref ? *ref : -1;
                    const int32_t type = model->GetStageKind(material, s);
                    RC_ModelPart p6{};
                    for (uint32_t i = 0; i < partCount; ++i) {
                        p6 = Read<RC_ModelPart>(parts + 84ull * i);
                        if (p6.kind != 6)
                            continue;
                        for (uint32_t b = 0; b < p6.bindingCount && b < 3; ++b)
                            if (int32_t(p6.types[b]) == type)
                                texture = int32_t(p6.textures[b]);
                    }
                    // The animation has one texture per frame, and it replaces the texture of
                    // every stage.
                    if (animTexture != -1)
                        texture = animTexture;
                    // The stage number is tested first because overrides are looked up for the
                    // first four stages only.
                    if (s < 4 && h.textureOverrides[s] != -1)
                        texture = h.textureOverrides[s];
                    // A stage with keys scrolls and scales its UV: values 0 and 1 add to the
                    // offset, 2 and 3 multiply the scale.
                    float uv[4] = {0, 0, 1, 1};
                    if (model->GetStageKeyCount(material, s) > 0) {
                        uv[0] += model->GetStageKeyValue(0, material, s, h.frame);
                        uv[1] += model->GetStageKeyValue(1, material, s, h.frame);
                        uv[2] *= model->GetStageKeyValue(2, material, s, h.frame);
                        uv[3] *= model->GetStageKeyValue(3, material, s, h.frame);
                    }
                    n->AddBinding(texture, 0, uint16_t(type), 0xFFFFFFFFu, uv[0], uv[1], uv[2], uv[3]);
                }
                shader = MaterialShader(flags);
            }
            const uint32_t colours = h.extraColourCount < 10 ? h.extraColourCount : 10;
            n->extraColourCount = int32_t(colours);
            for (uint32_t i = 0; i < colours; ++i)
                n->extraColours[i] = ScaleColour(h.extraColours[i], factor);

            // 5. Shader: the material's, the record's, else the basic model shader. A record
            // naming a number the shader table does not hold (the scene objects' passes name
            // shaders this renderer does not have) draws with the basic model shader rather
            // than not at all.
            if (shader < 0)
                shader = h.shader != -1 && renderer.GetShaderSlot(h.shader) >= 0 ? h.shader : kDefaultModelShader;
            n->shader = shader;

            // 6. Extra transform and fog.
            std::memcpy(n->exPosition, h.exPosition, 16);
            std::memcpy(n->exAngle, h.exAngle, 16);
            std::memcpy(n->exScale, h.exScale, 16);
            // Coefficients of a linear fade: fog[0] + fog[1] * d is 1 at kFogStart and 0 at
            // kFogEnd. With 10 and 110 they would be 1.1 and -0.01. The two distances must differ.
            n->fog[0] = kFogEnd / (kFogEnd - kFogStart);
            n->fog[1] = -1.0f / (kFogEnd - kFogStart);

            // 7. Sort keys.
            const float p22 = model->GetMeshValue(22, mesh, 0);
            if (flags & kMatDepthByNode) {
                const float p[3] = {0, 0, p22};
                float t[3];
                Transform(p, meshWorld, t);
                n->sortDepth = -t[2];
            } else {
                // The fraction is dropped, so meshes with 3.2 and 3.9 both get -3 and tie on this
                // key.
                n->sortDepth = -float(int32_t(p22));
            }
            const float p21 = model->GetMeshValue(21, mesh, 0);
            // Only negative values get through: -2 stays -2, while 5 becomes 0.
            n->sortKey2 = p21 < 0.0f ? p21 : 0.0f;

            // 8. Stencil and layer.
            n->stencil = h.stencil;
            // Only the exact value 1 selects the second layer; 0, 2 and 3 use the first.
            const int32_t layer = int32_t((flags & kMatLayerMask) == 1 ? h.layer2 : h.layer);
            if (!renderer.InsertNode(layer, QXDX_CRenderInserter::GetInstance()))
                return 0;
        }
    }
    return 1;
}

// Writes one 16-float matrix per bone and returns the bone count, or 0 when the node has no
// palette. If given, whole becomes false when some entry could not be written.
int32_t QXDX_CModelDrawer::BuildPalette(const QX_CRenderStreamNode& node, float* palette, bool* whole)
{
    // Set before the early returns, so a node without bones reports whole together with a count of
    // 0.
    if (whole)
        *whole = true;
    if (int32_t(node.modelWord2) < 0 || int32_t(node.modelWord3) < 0)
        return 0;
    QX_CModelInstance* instance = Instance(node.request);
    if (!instance || !instance->model)
        return 0;
    // Node group 0 skins the model. The sub-mesh's bone binding names the node of each
    // bone; without one the group's nodes are taken in order.
    constexpr int32_t group = 0;
    const int32_t nodeCount = instance->model->GetNodeCount(group);
    const int32_t* binding = nullptr;
    const int32_t bound = instance->GetBoneBinding(int32_t(node.modelWord3), &binding);
    const int32_t bones = bound > 0 ? bound : nodeCount;
    if (bones <= 0)
        return 0;   // a mesh without bones is drawn without a palette
    // Checked before anything is written, which keeps the copies below within kMaxBones matrices.
    if (bones > kMaxBones) {
        ReportFatalError("3DObject Bone Num Over - Max 60 Bone");
        return 0;
    }
    const QX_CNodeInst* g = instance->GetNode(group);
    for (int32_t i = 0; i < bones; ++i) {
        // With binding {4, 7} there are two bones: node 4 fills floats 0-15 and node 7 fills
        // floats 16-31.
        const int32_t n = binding ? binding[i] : i;
        // A bone without a node, or a node group without a block this frame, leaves its
        // palette entry as it was.
        const float* m = n >= 0 && n < nodeCount ? GetNodeMatrix(g, n) : nullptr;
        if (m)
            std::memcpy(palette + 16 * i, m, 64);
        else if (whole)
            *whole = false;
    }
    return bones;
}

// For callers whose palette must not depend on earlier nodes: one missing matrix turns the result
// into 0. The buffer may be partly written even then.
int32_t QXDX_CModelDrawer::GetOwnPalette(const QX_CRenderStreamNode& node, float* palette)
{
    bool whole = false;
    const int32_t bones = BuildPalette(node, palette, &whole);
    return whole ? bones : 0;
}

// Builds into the shared m_palette, so an entry this node cannot fill keeps the matrix of a node
// skinned earlier. With no bones the shader's array is not touched.
void QXDX_CModelDrawer::SetSkinning(QXDX_CRenderer&, const QX_CRenderStreamNode& node, QX_CShader& shader)
{
    const int32_t bones = BuildPalette(node, m_palette);
    if (bones > 0)
        shader.SetMatrixArray(QX_SEM_BONEMATRIXARRAY, m_palette, uint32_t(bones));
}

bool QXDX_CModelDrawer::DigestSkinning(const QX_CRenderStreamNode& node, QX_FrameDigest& digest)
{
    // Built as the draw builds it, into the same palette (entries a node leaves alone are
    // the earlier nodes'), and put back: the draw builds it again.
    float saved[kMaxBones * 16];
    // The digest matches the draw only if m_palette now holds what that draw will find.
    std::memcpy(saved, m_palette, sizeof saved);
    const int32_t bones = BuildPalette(node, m_palette);
    // The count is added even when it is 0, so a node without a palette still leaves its mark in
    // the digest.
    digest.AddValue(bones);
    digest.Add(m_palette, size_t(std::max(bones, 0)) * 16 * sizeof(float));
    std::memcpy(m_palette, saved, sizeof saved);
    return true;
}
