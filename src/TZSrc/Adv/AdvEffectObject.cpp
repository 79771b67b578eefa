/*
 * Plays the story's effects from a fixed pool and lets them follow characters. An initializer
 * carries the start values: its Initialize applies cameras and following, and the manager's
 * OnEffectCreated applies the repeat. While an effect follows, its update looks the character up
 * by handle through the shared scene reference and places itself beside it. When its animation
 * calls another effect, it packs its own state into a new initializer and passes the repeat on. A
 * finished effect returns to the free list for reuse.
 */
#include "TZSrc/Adv/AdvEffectObject.h"

#include <cstring>

#include "QXLib/Core/QX_Util.h"
#include "TZSrc/Adv/AdvCharacter.h"
#include "TZSrc/Adv/AdvCharacterManager.h"
#include "TZSrc/Adv/AdvSceneReference.h"

namespace Scene::Adv {

using Common::Object::Effect::EffectObjectBase;
using Common::Object::Effect::IEffectObjectInitializer;
using Common::Object::Effect::kEffectLoop;
using Common::Object::Effect::kEffectScaleFixed;

// ---- Effect objects ----

AdvEffectObject::AdvEffectObject() { SetLayer(kLayer); }

void AdvEffectObject::SetFollow(const char* handle, const float offset[3])
{
    SetFlags(kFlagFollow);
    CopyString32(m_follow, handle != nullptr ? handle : "");
    std::memcpy(m_offset, offset, sizeof m_offset);
}

// The offset keeps its old values, as the update and the effect call read it only while the flag
// is set.
void AdvEffectObject::StopFollowing()
{
    ClearFlags(kFlagFollow);
    std::memset(m_follow, 0, sizeof m_follow);
}

// Pool objects are reused, so the following of an earlier play has to be cleared. SetFollow must
// therefore come after set-up.
void AdvEffectObject::OnSetup() { StopFollowing(); }

void AdvEffectObject::OnUpdate()
{
    if (!IsFollowing())
        return;
    // Looked up anew on each update instead of keeping a pointer, so a character that was removed
    // is noticed and not touched.
    AdvCharacterManager* characters = AdvSceneReference::GetInstance().characterManager;
    AdvCharacter* character = characters != nullptr ? characters->FindCharacter(m_follow) : nullptr;
    // No character manager counts the same as no character. As the handle is cleared too, a later
    // character under the same handle is not picked up.
    if (character == nullptr) {
        StopFollowing();
        return;
    }
    const float* p = character->GetCharacterPosition();
    // A character at (10, 0, 5) with the offset (0, 2, 0) puts the effect at (10, 2, 5).
    const float at[3] = {p[0] + m_offset[0], p[1] + m_offset[1], p[2] + m_offset[2]};
    SetPosition(at);
}

void AdvEffectObject::OnCallEffect(const char* name, const char* param)
{
    AdvEffectObjectInitializer initializer;
    std::memcpy(initializer.position, GetPosition(), sizeof initializer.position);
    initializer.facing = GetFacing();
    // The scale is passed on only when it is fixed on this effect; otherwise the initializer keeps
    // its defaults.
    if (HasFlags(kEffectScaleFixed)) {
        initializer.useScale = 1;
        initializer.scale = GetScale();
    }
    initializer.repeat = HasFlags(kEffectLoop) ? 1 : 0;
    if (IsFollowing()) {
        CopyString32(initializer.follow, m_follow);
        std::memcpy(initializer.followOffset, m_offset, sizeof initializer.followOffset);
    }
    // The handle goes on with the called effect (as its handle and its own calls' one), so
    // that a repeating effect stays known by its handle after it has handed its repeat on.
    CopyString32(initializer.callParam, param != nullptr ? param : "");
    // Called while the manager steps its effects: the new one waits for the next step.
    if (AdvEffectObjectManager* effects = AdvSceneReference::GetInstance().effectManager)
        effects->CreateEffectDeferred(name, &initializer, param);
    // The repeat now belongs to the called effect. It has to be cleared after it was copied into
    // the initializer above, or it would be lost; left set, both effects would repeat.
    ClearFlags(kEffectLoop);
}

// ---- Initializer ----

bool AdvEffectObjectInitializer::Initialize(EffectObjectBase* effect)
{
    // The base runs first and its answer is only passed back: cameras and following are applied
    // even when it is false.
    const bool result = EffectObjectInitializer::Initialize(effect);
    // Fills in only the missing one: camera 3 with scaleCamera -1 gives (3, 1).
    if (camera == -1 || scaleCamera == -1)
        effect->SetCameras(camera == -1 ? 0 : camera, scaleCamera == -1 ? 1 : scaleCamera);
    if (follow[0] != '\0')
        if (auto* story = dynamic_cast<AdvEffectObject*>(effect))
            story->SetFollow(follow, followOffset);
    return result;
}

// ---- Manager ----

AdvEffectObjectManager::AdvEffectObjectManager() : EffectObjectManager(0, kPoolSize, kSetCapacity) {}

// Released here, while this class's overrides still apply; from the base's destructor virtual
// calls would no longer reach them.
AdvEffectObjectManager::~AdvEffectObjectManager() { Release(); }

bool AdvEffectObjectManager::AllocatePool()
{
    // Clears an earlier pool first, so the free list can't keep pointers into an array that is
    // about to go.
    FreePool();
    m_pool = std::make_unique<AdvEffectObject[]>(kPoolSize);
    for (int32_t i = 0; i < kPoolSize; ++i)
        m_free.push_back(&m_pool[size_t(i)]);
    return true;
}

// Destroys the objects in play as well, so no effect may still be in use when this runs.
void AdvEffectObjectManager::FreePool()
{
    m_free.clear();
    m_pool.reset();
}

// Takes from the back, where ReturnObject also puts: the first object out is number 31, and the
// one returned last is reused first.
AdvEffectObject* AdvEffectObjectManager::TakeObject()
{
    if (m_free.empty())
        return nullptr;
    AdvEffectObject* effect = m_free.back();
    m_free.pop_back();
    return effect;
}

// Each object must be returned once per take, as the list is not searched for duplicates.
void AdvEffectObjectManager::ReturnObject(AdvEffectObject* effect)
{
    if (effect != nullptr)
        m_free.push_back(effect);
}

void AdvEffectObjectManager::OnEffectCreated(EffectObjectBase* effect, IEffectObjectInitializer* initializer)
{
    // Other kinds of initializer carry no repeat byte and leave the effect's repeat as it is.
    if (const auto* story = dynamic_cast<const AdvEffectObjectInitializer*>(initializer))
        effect->SetLoop(story->repeat != 0);
}

void AdvEffectObjectManager::OnEffectFinished(EffectObjectBase* effect)
{
    // Every effect this manager plays comes from its pool.
    const AdvEffectObject* first = m_pool.get();
    // Finds the object by its address. An effect from elsewhere, or any effect once the pool is
    // freed, is ignored.
    for (int32_t i = 0; first != nullptr && i < kPoolSize; ++i)
        if (effect == &m_pool[size_t(i)]) {
            ReturnObject(&m_pool[size_t(i)]);
            return;
        }
}

} // namespace Scene::Adv
