#pragma once
// One playing 2D effect of a staged scene: a position, an effect drawer and a player that
// steps through the effect record's frames (game_EffectAnimData). A frame either shows an
// image with its colour, scale, blend, anchor and size, or calls another effect by name
// (the derived effect decides what that means). Scenes derive their own effect class.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/Draw/SpriteEffectDrawer.h"

struct EffectAnimFrame;
struct EffectAnimRecord;
class TextureHandleList;

namespace Scene::Common::Object {
struct StageObjectTransform2D;
}

namespace Scene::Common::Object::Effect {

enum EffectFlag : int32_t {
    kEffectActive = 0x1,
    kEffectFinished = 0x2,
    kEffectLoop = 0x4,
    kEffectScaleFixed = 0x8000,
    kEffectAnchorFixed = 0x100000,
    kEffectSizeFixed = 0x200000,
};

class IEffectAnimationProcesser {
public:
    // 0: stay on the frame (the counter advances); 1: next frame.
    virtual int32_t ProcessFrame(const EffectAnimFrame& frame, int32_t counter) = 0;

protected:
    ~IEffectAnimationProcesser() = default;
};

class EffectAnimationPlayer {
public:
    // Frames that never wait are bounded per update like the character actions.
    static constexpr int32_t kMaxFramesPerUpdate = 256;

    virtual ~EffectAnimationPlayer() = default;
    void Bind(IEffectAnimationProcesser* processor, const int32_t* flags) { m_processor = processor; m_flags = flags; }
    void Play(const EffectAnimRecord* record);
    // True while the record plays; false once it has ended (or nothing is set).
    bool Update();
    void Stop() { Play(nullptr); }
    int32_t GetFrameIndex() const { return m_frame; }

private:
    IEffectAnimationProcesser* m_processor = nullptr;
    const int32_t* m_flags = nullptr;
    const EffectAnimRecord* m_record = nullptr;
    int32_t m_frame = 0;
    int32_t m_counter = 0;
    int32_t m_elapsed = 0;
};

class EffectObjectBase : public IEffectAnimationProcesser {
public:
    EffectObjectBase();
    virtual ~EffectObjectBase();
    EffectObjectBase(const EffectObjectBase&) = delete;
    EffectObjectBase& operator=(const EffectObjectBase&) = delete;

    int32_t ProcessFrame(const EffectAnimFrame& frame, int32_t counter) override;

    void Setup(const EffectAnimRecord* record, const TextureHandleList* list);
    void Update();
    void Draw();
    void Release();

    void Activate() { m_flags |= kEffectActive; }
    void Finish() { m_flags = (m_flags & ~kEffectActive) | kEffectFinished; }
    void SetFlags(int32_t mask) { m_flags |= mask; }
    void ClearFlags(int32_t mask) { m_flags &= ~mask; }
    bool HasFlags(int32_t mask) const { return (m_flags & mask) != 0; }
    void SetLoop(bool on) { on ? SetFlags(kEffectLoop) : ClearFlags(kEffectLoop); }
    void SetScale(float scale);
    float GetScale() const { return m_scale; }
    void SetCameras(int32_t camera, int32_t scaleCamera);
    void SetLayer(int32_t layer) { m_drawer.SetLayer(uint32_t(layer)); }
    // Cut to 31 characters.
    void SetCallParam(const char* text);
    const char* GetCallParam() const { return m_callParam; }
    void SetPosition(const float position[3]);
    const float* GetPosition() const;
    void SetFacing(uint8_t facing);
    uint8_t GetFacing() const;
    const EffectAnimRecord* GetRecord() const { return m_record; }
    ObjectDraw::SpriteEffectDrawer& GetDrawer() { return m_drawer; }

protected:
    virtual void OnSetup() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnDraw() = 0;
    virtual void OnRelease() = 0;
    virtual void OnCallEffect(const char* name, const char* param) = 0;

private:
    int32_t m_flags = 0;
    std::unique_ptr<StageObjectTransform2D> m_transform;
    const EffectAnimRecord* m_record = nullptr;
    const TextureHandleList* m_list = nullptr;
    EffectAnimationPlayer m_player;
    ObjectDraw::SpriteEffectDrawer m_drawer;
    float m_scale = 1.0f;
    char m_callParam[32] = {};
};

class IEffectObjectInitializer {
public:
    virtual bool Initialize(EffectObjectBase* effect) = 0;
    virtual ~IEffectObjectInitializer() = default;
};

class EffectObjectInitializer : public IEffectObjectInitializer {
public:
    bool Initialize(EffectObjectBase* effect) override;

    float position[3] = {0, 0, 0};
    uint8_t facing = 0;
    float scale = 1.0f;
    int32_t useScale = 0;
    int32_t camera = -1;
    int32_t scaleCamera = -1;
    char callParam[32] = {};
};

} // namespace Scene::Common::Object::Effect
