#pragma once
// The common part of every event item: its key (owner, type id), its life (phase, alive
// flags, end requests), where it stands (follow point or base position, plus offset), its
// draw parameters (scale, draw scale, colour, layer, rotation) and 38 texture slots. Each
// kind derives from it and fills Create, Update, Draw, Release and the phase hooks; the
// manager (game_EventManager) steps and draws the items and deletes the ended ones.
//
// The calls the match's objects make on an item (game_EventBase) map onto these fields:
// SetAreaParam0..2 and SetHeightOffset are the offset, SetOffset the base position,
// SetAppearMode the grow mode of the square family, SetMoveFlag and SetMoveVelocity the
// moving square's grow mode and velocity (docs/effects.md).
#include <cstdint>

#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"

class game_3DObjectResourceManager;
class game_MainCameraManager;

class game_EventItemBase : public game_EventBase {
public:
    static constexpr int32_t kTextureSlots = 38;
    static constexpr int32_t kDefaultLayer = 41;
    struct TextureSlot {
        int32_t handle = -1;   // texture-list handle; -1 or 0: none
        int32_t image = 0;
        float scale[2] = {1.0f, 1.0f};
        uint8_t alpha = 255;
        int32_t layer = kDefaultLayer;
        float offset[3] = {0.0f, 0.0f, 0.0f};
    };

    ~game_EventItemBase() override = default;

    // Hooks of the kind: Create ends Initialize; Update runs in every step; Draw when the
    // item is visible; Release frees the kind's resources; PhaseStep1..4 run for phases 0..3.
    virtual void Create() {}
    virtual void Update() {}
    virtual void Draw() {}
    virtual void Release() {}
    virtual void PhaseStep1() {}
    virtual void PhaseStep2() {}
    virtual void PhaseStep3() {}
    virtual void PhaseStep4() {}
    // Whether the kind binds models from the manager's 3D resources.
    virtual bool UsesModels() const { return false; }

    void Initialize(int32_t type, intptr_t owner, const float* followPoint, int32_t ownerKind);
    void SetResources(game_3DObjectResourceManager* resources) { m_resources = resources; }
    void SetCamera(game_MainCameraManager* camera) { m_mainCamera = camera; }
    void KeepAlive() { m_alive = 1; }
    // One step of the manager's update.
    void Step();
    // Draw, when the colour is not 0 and the screen depth above 0.
    void DrawIfVisible();
    // Release, then every texture slot emptied.
    void Destroy();

    // ---- The common operations ----
    void SetPhase(int32_t phase) override;
    int32_t GetPhase() const override { return m_phase; }
    void GetRotation(float out[3]) const override { out[0] = m_rotation[0], out[1] = m_rotation[1], out[2] = m_rotation[2]; }
    int32_t GetPhaseFrame() const { return m_phaseFrame; }
    // A timeline that jumps (a skip) moves its phase frame itself.
    void SetPhaseFrame(int32_t frame) { m_phaseFrame = frame; }
    bool IsEndRequested() const { return m_endRequested != 0; }
    void UpdatePositionInto(float out[3]);
    void SetPosition(float x, float y, float z);
    void SetOffsetX(float v) { m_offset[0] = v; }
    void SetOffsetY(float v) { m_offset[1] = v; }
    void SetOffsetZ(float v) { m_offset[2] = v; }
    const float* GetOffsetVector() const { return m_offset; }
    void SetDrawScale(float a, float b) override { m_drawScale[0] = a, m_drawScale[1] = b; }
    float GetDrawScaleX() const { return m_drawScale[0]; }
    float GetDrawScaleY() const { return m_drawScale[1]; }
    const float* GetScaleVector() const { return m_scale; }
    const float* GetRotationVector() const { return m_rotation; }
    void SetColor(uint32_t argb) override { m_colour = argb; }
    uint32_t GetColor() const override { return m_colour; }
    void SetLayer(int32_t layer) override { m_layer = layer; }
    // The alternative drawing's mode value, kept for the draw that reads it.
    void SetDrawMode(int32_t mode) override { m_drawMode = mode; }
    int32_t GetDrawMode() const { return m_drawMode; }
    int32_t GetLayer() const { return m_layer; }
    void SetSubTextureDepth(float v) { m_subTextureDepth = v; }
    void SetRenderPass(int32_t pass) { m_passOverride = 1, m_passNumber = pass; }
    // The texture name found by the scene's texture tables into the slot (with the scale
    // pair for slots 1..37); false, nothing changed, when the name is not found.
    bool AttachTexture(int32_t slot, const char* textureName, const float* scale2);
    void SetTextureHandle(int32_t slot, int32_t handle, int32_t image, const float* scale2);
    void SetTextureAlpha(int32_t slot, uint8_t alpha);
    void SetTextureOffset(int32_t slot, float x, float y, float z);
    void SetTextureScale(int32_t slot, const float* scale2);
    const TextureSlot& GetTextureSlot(int32_t slot) const { return m_slots[slot]; }
    bool HasTexture(int32_t slot) const;

    int32_t GetTypeId() const { return m_type; }
    intptr_t GetOwner() const { return m_owner; }
    int32_t GetOwnerKind() const { return m_ownerKind; }
    bool WasAlive() const { return m_wasAlive != 0; }
    bool IsAlive() const { return m_alive != 0; }
    float GetScreenDepth() const { return m_screen[2]; }
    void SetScreenDepth(float depth) { m_screen[2] = depth; }
    // The kinds drawn flat over the match (banners, boards, numbers) keep this depth and
    // place themselves: the step no longer projects their position.
    void FixScreenDepth(float depth) { m_screen[2] = depth, m_screenFixed = 1; }
    int32_t GetFrameCount() const { return m_frameCount; }
    void SetFrameCount(int32_t n) { m_frameCount = n; }
    void SetEndWhenStale(int32_t on) { m_endWhenStale = on; }

    // ---- game_EventBase (the objects' calls) ----
    void SetAreaParam0(float value) override { m_offset[0] = value; }
    void SetAreaParam1(float value) override { m_offset[1] = value; }
    void SetAreaParam2(float value) override { m_offset[2] = value; }
    void GetArea(float out[3]) const override { out[0] = m_offset[0], out[1] = m_offset[1], out[2] = m_offset[2]; }
    void SetScale(float scale) override { m_scale[0] = m_scale[1] = m_scale[2] = scale; }
    float GetBaseHeight() const override { return m_base[1]; }
    void AttachObject(int32_t slot, const char* name, float scale) override;
    void SetHeightOffset(float v) override { m_offset[1] = v; }
    void SetScaleVector(float x, float y, float z) override { m_scale[0] = x, m_scale[1] = y, m_scale[2] = z; }
    // An attached image's 2D scale is its texture slot's (SetTextureScale).
    void SetAttachmentScale(int32_t slot, float x, float y) override
    {
        const float scale[2] = {x, y};
        SetTextureScale(slot, scale);
    }
    void GetScaleVector(float out[3]) const override { out[0] = m_scale[0], out[1] = m_scale[1], out[2] = m_scale[2]; }
    void SetOffset(float x, float y, float z) override { SetPosition(x, y, z); }
    void SetRotation(float x, float y, float z) override { m_rotation[0] = x, m_rotation[1] = y, m_rotation[2] = z; }
    void SetFollow(int32_t follow, int32_t) override { m_follow = m_attached && follow != 0 ? 1 : 0; }
    bool UpdatePosition(float out[3]) override
    {
        UpdatePositionInto(out);
        return true;
    }

protected:
    game_3DObjectResourceManager* m_resources = nullptr;
    game_MainCameraManager* m_mainCamera = nullptr;

private:
    intptr_t m_owner = 0;
    int32_t m_ownerKind = 0;
    const float* m_followPoint = nullptr;
    int32_t m_frameCount = 0;
    int32_t m_phase = 0;
    int32_t m_phaseFrame = 0;
    int32_t m_endRequested = 0;
    int32_t m_endWhenStale = 0;
    int32_t m_wasAlive = 0;
    int32_t m_alive = 0;
    int32_t m_type = 0;
    float m_position[3] = {};
    float m_followed[3] = {};
    int32_t m_attached = 0;
    int32_t m_follow = 0;
    float m_screen[3] = {};   // x, y in a 1920 x 1080 frame, projected depth
    int32_t m_screenFixed = 0;
    float m_base[3] = {};
    float m_offset[3] = {};
    float m_drawScale[2] = {1.0f, 1.0f};
    float m_subTextureDepth = -1.0f;
    uint32_t m_colour = 0xFFFFFFFFu;
    int32_t m_layer = kDefaultLayer;
    int32_t m_drawMode = 0;
    float m_scale[3] = {1.0f, 1.0f, 1.0f};
    TextureSlot m_slots[kTextureSlots];
    float m_rotation[3] = {};
    int32_t m_passOverride = 0;
    int32_t m_passNumber = 0;

public:
    float GetSubTextureDepth() const { return m_subTextureDepth; }
    bool HasPassOverride() const { return m_passOverride != 0; }
    int32_t GetPassNumber() const { return m_passNumber; }
};
