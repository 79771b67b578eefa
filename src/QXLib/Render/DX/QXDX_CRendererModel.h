#pragma once
// Model drawing: the renderer's model service. It builds each model's static vertex and
// index buffers once, turns a model command into one draw node per visible mesh (per
// sub-mesh index run) with the model's world matrix, the mesh's material settings, its
// texture bindings and skinning words, and sets the bone palette of skinned nodes when they
// are drawn. Install() connects it to the renderer and to the model-pack loader.
#include "QXLib/Render/DX/QXDX_CRenderer.h"

#include <cstdint>

class QX_CCamera;
struct RC_ModelHead;

class QXDX_CModelDrawer : public QXDX_ModelService {
public:
    static constexpr int32_t kMaxBones = 60;
    static constexpr int32_t kDefaultModelShader = 2;   // QXDX_CShaderFactory_WorldTexBasicModel
    static constexpr float kFogStart = 100.0f;
    static constexpr float kFogEnd = 15000.0f;

    // The process-wide drawer.
    static QXDX_CModelDrawer* GetInstance();
    // Installs the drawer as the renderer's model service and the renderer's
    // BuildModelBuffers as the model-pack loader's geometry builder.
    static void Install();
    // Removes both again.
    static void Uninstall();

    int ExecuteModel(QXDX_CRenderer& renderer, const uint8_t* params, uint32_t size) override;
    int BuildModelBuffers(QXDX_CRenderer& renderer, int32_t model) override;
    void SetSkinning(QXDX_CRenderer& renderer, const QX_CRenderStreamNode& node, QX_CShader& shader) override;
    bool DigestSkinning(const QX_CRenderStreamNode& node, QX_FrameDigest& digest) override;
    int32_t GetOwnPalette(const QX_CRenderStreamNode& node, float* palette) override;
    void RewindBoneMatrices() override;

    // 1 when the sphere (centre in the model's space, transformed by `world`) lies wholly
    // outside the camera's view.
    static int IsSphereCulled(const QX_CCamera& camera, const float world[16], const float centre[3], float radius);
    // The model command's world matrix: axis base (flag bits 12-13) x scale x rotation x, y,
    // z x translation (left out with flag bit 14).
    static void ComposeWorld(const RC_ModelHead& head, float out[16]);

private:
    // Writes a skinned node's bones into the palette; their count, 0 for none. `whole` is
    // set false when an entry was left as it was.
    int32_t BuildPalette(const QX_CRenderStreamNode& node, float* palette, bool* whole = nullptr);

    // The bone palette the skinned nodes share: a node that names fewer bones, or a bone
    // without a matrix this frame, leaves the other entries as the node before it set them.
    float m_palette[kMaxBones * 16] = {};
};
