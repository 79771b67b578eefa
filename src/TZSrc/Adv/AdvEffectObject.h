#pragma once
// The story scene's sprite effects (emotes and the like) over the common effect framework.
// A story effect may follow a story character at an offset, hands its "repeat" on to the
// effect its animation calls, and comes from a fixed pool of 32 reusable objects, so at most
// 32 story effects exist at once.
#include <cstdint>
#include <list>
#include <memory>

#include "TZSrc/Scene/Effect/EffectObjectBase.h"
#include "TZSrc/Scene/Effect/EffectObjectManager.h"

namespace Scene::Adv {

class AdvEffectObject : public Common::Object::Effect::EffectObjectBase {
public:
    // Set while the effect follows a character.
    static constexpr int32_t kFlagFollow = 0x40;
    static constexpr int32_t kLayer = 84;

    AdvEffectObject();

    // Follows the character of the handle (cut to 31 characters) at the offset.
    void SetFollow(const char* handle, const float offset[3]);
    bool IsFollowing() const { return HasFlags(kFlagFollow); }
    const char* GetFollowHandle() const { return m_follow; }
    const float* GetFollowOffset() const { return m_offset; }

protected:
    // A new effect follows nothing.
    void OnSetup() override;
    // On the followed character's position plus the offset; a character that is gone ends
    // the following where the effect is.
    void OnUpdate() override;
    void OnDraw() override {}
    void OnRelease() override {}
    // The called effect starts where this one is, facing, sized and following as it does and
    // taking over its repeat, under the handle this one was called with.
    void OnCallEffect(const char* name, const char* param) override;

private:
    void StopFollowing();

    char m_follow[32] = {};
    float m_offset[3] = {0, 0, 0};
};

class AdvEffectObjectInitializer : public Common::Object::Effect::EffectObjectInitializer {
public:
    // The base's set-up; a camera left at -1 gives the pair (0, 1) for the one missing; then
    // the following, when a handle is given. The base's answer.
    bool Initialize(Common::Object::Effect::EffectObjectBase* effect) override;

    char follow[32] = {};
    float followOffset[3] = {0, 0, 0};
    uint8_t repeat = 0;
};

class AdvEffectObjectManager : public Common::Object::Effect::EffectObjectManager {
public:
    static constexpr int32_t kPoolSize = 32;
    static constexpr int32_t kSetCapacity = 8;

    AdvEffectObjectManager();
    ~AdvEffectObjectManager() override;

    // Every active and waiting effect ended and back in the pool.
    void StopAll() { FinishAll(); }

    // The pool's 32 objects, in order, on the free list.
    bool AllocatePool();
    void FreePool();
    // The last object of the free list, or none when all 32 play.
    AdvEffectObject* TakeObject();
    void ReturnObject(AdvEffectObject* effect);
    int32_t GetFreeCount() const { return int32_t(m_free.size()); }

protected:
    int OnInit() override { return AllocatePool() ? 1 : 0; }
    void OnRelease() override { FreePool(); }
    // A story initializer's repeat byte becomes the effect's repeat.
    void OnEffectCreated(Common::Object::Effect::EffectObjectBase* effect,
                         Common::Object::Effect::IEffectObjectInitializer* initializer) override;
    Common::Object::Effect::EffectObjectBase* CreateEffectObject() override { return TakeObject(); }
    void OnEffectFinished(Common::Object::Effect::EffectObjectBase* effect) override;

private:
    std::unique_ptr<AdvEffectObject[]> m_pool;
    std::list<AdvEffectObject*> m_free;
};

} // namespace Scene::Adv
