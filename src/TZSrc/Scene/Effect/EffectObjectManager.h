#pragma once
// The effects of a staged scene: owns the loaded effect packs (an effect table with the
// texture registry its images come from) and the texture sets it made for them, creates
// effects by name through the derived manager's factory, updates and draws the active ones
// and hands finished ones back. A registry is shared by packs whose image and palette
// archives are both the same slots.
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/Common/gameManager.h"

class TextureHandleList;
class game_EffectAnimData;

namespace Scene::Common::Object::Effect {

class EffectObjectBase;
class IEffectObjectInitializer;

struct EffectEntry {
    EffectObjectBase* effect = nullptr;
    int32_t id = 0;
    char tag[32] = {};
};

class EffectObjectManager : public gameManager {
public:
    EffectObjectManager(int32_t owner, int32_t packCapacity, int32_t setCapacity);
    ~EffectObjectManager() override;
    EffectObjectManager(const EffectObjectManager&) = delete;
    EffectObjectManager& operator=(const EffectObjectManager&) = delete;

    int Init() override;
    int Update() override;
    int Release() override;
    void Draw() override;

    // A pack from the effect table in `dataSlot`, its images and palettes from the two
    // archive slots (a set already made from both slots is reused).
    bool AddEffectResource(int32_t dataSlot, int32_t imageSlot, int32_t paletteSlot);
    // False for a null list, a slot already loaded as a pack or an empty slot. A table that
    // does not parse is a fatal report naming "char/effect_anim.json".
    bool AddEffectResourceWithList(int32_t dataSlot, const TextureHandleList* list);

    // The new entry (valid until the manager next changes its lists), or null.
    const EffectEntry* CreateEffect(const char* name, IEffectObjectInitializer* initializer, const char* tag);
    const EffectEntry* CreateEffectDeferred(const char* name, IEffectObjectInitializer* initializer, const char* tag);
    void FinishEffect(const char* tag);
    void FinishAll();

    int32_t GetOwner() const { return m_owner; }
    int32_t GetPackCount() const;
    int32_t GetSetCount() const;
    const TextureHandleList* GetPackList(int32_t pack) const;
    const std::vector<EffectEntry>& GetActive() const { return m_active; }
    const std::vector<EffectEntry>& GetPending() const { return m_pending; }

protected:
    virtual int OnInit() = 0;
    virtual void OnRelease() = 0;
    virtual void OnEffectCreated(EffectObjectBase* effect, IEffectObjectInitializer* initializer) = 0;
    virtual EffectObjectBase* CreateEffectObject() = 0;
    virtual void OnEffectFinished(EffectObjectBase* effect) = 0;

private:
    struct Pack;
    struct TextureSet;
    const EffectEntry* Create(const char* name, IEffectObjectInitializer* initializer, const char* tag, bool deferred);

    int32_t m_owner;
    std::vector<Pack> m_packs;
    std::vector<TextureSet> m_sets;
    std::vector<EffectEntry> m_active;
    std::vector<EffectEntry> m_pending;
    int32_t m_nextId = 0;
};

} // namespace Scene::Common::Object::Effect
