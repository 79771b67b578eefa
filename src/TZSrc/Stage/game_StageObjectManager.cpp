/*
 * Creates stage objects by type id, holds them in a fixed number of slots and deletes them when
 * they die. Makers registered per type build an object, CreateObject gives it a category and a
 * handle, and AddObject puts it in a slot, after which the manager owns it. A second table lists
 * the slots of live objects other than the lane aids, and it must be rebuilt whenever the slots
 * change. The lane managers at the end keep their own lists for arrows and guides.
 */
#include "TZSrc/Stage/game_StageObjectManager.h"

#include <array>
#include <numbers>
#include <stdexcept>

#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectCategories.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/StageObjectNames.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/game_StageObjectHyperShout.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectLane.h"

namespace {
// Category code per type id; -1: no kind (64..70).
constexpr int32_t kCategories[kStageObjectKindCount] = {
    1,  5,  3,  4,  2,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 17, 18, 18, 18, 18, 19, 20,
    20, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 41, 40, 44, 7,
    39, 43, 42, 2,  3,  45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, -1, -1, -1, -1, -1, -1, -1, 22,
};

// The constructor argument of the kinds that take one.
int32_t KindArgument(int32_t id)
{
    // Type ids that share a class differ by this argument: 18 to 21 give 0 to 3, and 24 gives 1.
    if (id == 16 || id == 17)
        return id - 16;
    if (id >= 18 && id <= 21)
        return id - 18;
    if (id >= 23 && id <= 25)
        return id - 23;
    return 0;
}

std::array<game_StageObjectManager::KindMaker, kStageObjectKindCount>& Makers()
{
    // A local static is built on first use, so kinds can register during static initialisation,
    // whatever the order of the source files. Unregistered entries stay null.
    static std::array<game_StageObjectManager::KindMaker, kStageObjectKindCount> makers{};
    return makers;
}

// Lane arrows and guides occupy slots but stay out of the list that GetObjectByID and FindByHandle
// read.
bool IsListed(const game_StageObject* object)
{
    if (object == nullptr || object->IsObjectDead())
        return false;
    const int32_t category = object->GetCategory();
    return category != kCategoryLaneEffect &&
           category != kCategoryLaneGuide;
}

// The items an object owns in the event table end with it, however it goes (dead, removed,
// or cleared with its section): an item kept past its owner would read it freed, and a later
// object made at the same address would find it as its own.
void ReleaseAndDelete(game_StageObject* object)
{
    object->Release();
    if (game_EventManager* events = game_MainGameCommon::GetInstance()->GetEventManager())
        events->DeleteEventItemsOf(object);
    delete object;
}
}  // namespace

void game_StageObjectManager::RegisterKind(int32_t typeId, KindMaker maker)
{
    // Ids out of range or without a category are silently ignored; a second registration replaces
    // the first.
    if (typeId >= 0 && typeId < kStageObjectKindCount && kCategories[typeId] >= 0)
        Makers()[static_cast<size_t>(typeId)] = maker;
}

int32_t game_StageObjectManager::GetKindCategory(int32_t typeId)
{
    return typeId >= 0 && typeId < kStageObjectKindCount ? kCategories[typeId] : -1;
}

// Both tables have the same length, so RebuildList can never run past m_listed.
game_StageObjectManager::game_StageObjectManager(uint32_t capacity) : m_slots(capacity, nullptr), m_listed(capacity, -1) {}

// The slots hold raw pointers that are not deleted here; Clear or Destroy does that and has to run
// first.
game_StageObjectManager::~game_StageObjectManager() = default;

void game_StageObjectManager::AddCoinScatter(const float position[3], int32_t count, int32_t heading)
{
    constexpr int32_t kCoinScatter = 11;
    game_StageObject* spray = CreateObjectAt(kCoinScatter, nullptr, position);
    if (spray == nullptr)
        return;
    spray->Break();
    // Nonzero means that no slot was free. The object then still belongs to this method, which
    // must delete it.
    if (AddObject(spray, true, true) != 0) {
        spray->Release();
        delete spray;
        return;
    }
    // The spray reads its count and direction on its first update.
    spray->SetUserValueA(count);
    spray->SetUserValueB(heading);
}

namespace {
// A hazard the characters' skills put on the stage: made at the point with the size as its
// scale and stored (its set-up run); null, and nothing made, without the kind or a slot.
template <class Kind>
Kind* AddHazard(game_StageObjectManager& objects, int32_t typeId, const float position[3], const float size[3])
{
    game_StageObject* made = objects.CreateObjectAt(typeId, nullptr, position);
    auto* hazard = dynamic_cast<Kind*>(made);
    // An object of another class fails the cast before it can be stored, so in both failure cases
    // it is in no slot and can be deleted directly.
    if (hazard == nullptr || objects.AddObject(hazard, true, true) != 0) {
        if (made != nullptr)
            ReleaseAndDelete(made);
        return nullptr;
    }
    // Written after AddObject, so ReInit has run while the scale was still the 1 set by
    // CreateObjectAt.
    float* scale = hazard->GetScale();
    for (int i = 0; i < 3; ++i)
        scale[i] = size[i];
    return hazard;
}
}  // namespace

void game_StageObjectManager::AddBarrier(const float position[3], const float size[3], int32_t player,
                                         float magnification, int32_t frames, float radius)
{
    constexpr int32_t kWhirlWind = 43;
    auto* barrier = AddHazard<game_StageObjectWhirlWind>(*this, kWhirlWind, position, size);
    if (barrier == nullptr)
        return;
    // The collision radius is given separately and is not derived from the size.
    barrier->SetCollisionSphere(radius);
    barrier->Launch(player, magnification, frames);
}

void game_StageObjectManager::AddFiveWayShot(const float position[3], const FiveWayShotRequest& shot)
{
    constexpr int32_t kHyperShout = 42;
    auto* wave = AddHazard<game_StageObjectHyperShout>(*this, kHyperShout, position, shot.size);
    if (wave == nullptr)
        return;
    // The angle arrives in degrees and becomes a turn about y in radians: 90 gives about 1.571.
    const float rotation[3] = {0.0f, shot.angle * std::numbers::pi_v<float> / 180.0f, 0.0f};
    // Facing 0 is the shot that runs toward -x (its effect mirrored).
    const int32_t facing = shot.velocity[0] < 0.0f ? 0 : 1;
    wave->Launch(shot.player, rotation, shot.velocity, shot.scale, shot.frames, shot.level, facing, shot.skill);
}

void game_StageObjectManager::SetRunnerLane(int32_t player, int32_t lane)
{
    (void)player;   // every runner's lane change shows: the arrows are the race's, not a player's
    if (m_laneEffects != nullptr)
        m_laneEffects->ShowLane(lane);
}

// Counts slots, empty ones included, so a loop over GetObject must expect null.
int32_t game_StageObjectManager::GetObjectCount() const { return static_cast<int32_t>(m_slots.size()); }

const game_StageObject* game_StageObjectManager::GetObject(int32_t slot) const
{
    return slot >= 0 && static_cast<size_t>(slot) < m_slots.size() ? m_slots[static_cast<size_t>(slot)] : nullptr;
}

// The new object is in no slot yet: the caller owns it until AddObject returns 0. Null comes back
// for an unknown type, an unregistered kind or a failed build.
game_StageObject* game_StageObjectManager::CreateObject(int32_t typeId, game_3DObjectResourceManager* resources)
{
    // Only the low byte selects the kind: 0x12B makes type 43.
    const int32_t id = typeId & 0xff;
    if (id >= kStageObjectKindCount || kCategories[id] < 0)
        return nullptr;
    const KindMaker maker = Makers()[static_cast<size_t>(id)];
    if (maker == nullptr)
        return nullptr;
    game_StageObject* object = maker(KindArgument(id));
    if (object == nullptr || object->GetData() == nullptr) {
        // A kind whose record could not be had is not handed out.
        delete object;
        return nullptr;
    }
    object->SetCategory(kCategories[id]);
    // Handles rise by one per object built, and failed builds use none. The lane guides sort by
    // handle to recover their layout order, so this must keep growing.
    object->SetHandle(m_nextHandle++);
    object->GetData()->Spare = 0;
    object->SetAlpha(255);
    object->SetResourceManager(resources);
    return object;
}

game_StageObject* game_StageObjectManager::CreateObjectAt(int32_t typeId, game_3DObjectResourceManager* resources,
                                                          const float position[3])
{
    game_StageObject* object = CreateObject(typeId, resources);
    if (object != nullptr) {
        static const float kZero[3] = {0.0f, 0.0f, 0.0f};
        static const float kOne[3] = {1.0f, 1.0f, 1.0f};
        object->SetTransform(position, kZero, kOne);
    }
    return object;
}

// Takes the first empty slot. When all are full it returns 1 and leaves the object untouched with
// the caller. Passing rebuild as false suits adding many in a row, but until the next rebuild the
// list does not show them.
int32_t game_StageObjectManager::AddObject(game_StageObject* object, bool reinit, bool rebuild)
{
    for (game_StageObject*& slot : m_slots) {
        if (slot != nullptr)
            continue;
        // Stored before ReInit, so code run by ReInit already finds the object in its slot.
        slot = object;
        if (reinit)
            object->ReInit();
        if (rebuild)
            RebuildList();
        return 0;
    }
    return 1;
}

// The index is a position in the list, not a handle or a slot. With slots A, empty, lane guide, B
// the list is 0, 3, -1, -1, so index 1 gives B and index 2 gives null.
game_StageObject* game_StageObjectManager::GetObjectByID(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_listed.size())
        return nullptr;
    const int32_t slot = m_listed[static_cast<size_t>(index)];
    if (slot < 0 || static_cast<size_t>(slot) >= m_slots.size())
        return nullptr;
    return m_slots[static_cast<size_t>(slot)];
}

game_StageObject* game_StageObjectManager::FindByHandle(int32_t handle) const
{
    // Searches listed objects, so lane arrows and guides are not found here; guides have
    // FindGuideByHandle.
    for (int32_t i = 0; i < m_listedCount; ++i) {
        game_StageObject* object = GetObjectByID(i);
        if (object != nullptr && object->GetHandle() == handle)
            return object;
    }
    return nullptr;
}

// Finds the nearest shout whose direction of travel along x leads to the point. Returns 1 and
// writes its handle, or returns 0 and leaves outHandle as it was. It walks the slots directly and
// so does not depend on the list being current.
int32_t game_StageObjectManager::FindApproachingShout(const void* owner, const float point[3], int32_t* outHandle,
                                                      int32_t courtSide)
{
    const bool basket = game_MainGameCommon::GetInstance()->GetMatchGameType() == kGameTypeBasket;
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    const bool side = sequence != nullptr && sequence->GetBasketFlag();
    bool found = false;
    float best = 0.0f;
    for (const game_StageObject* object : m_slots) {
        // The owner is compared with the object's data record, not with the object itself.
        if (object == nullptr || object->GetData() == nullptr || object->GetCategory() != kCategoryHyperShout ||
            object->GetData() == owner)
            continue;
        const float* at = object->GetPositionConst();
        const bool forward = object->GetSpeed() > 0.0f;
        // A shout at x = 2 with positive speed approaches a point at x = 5 but not one at x = 1.
        // Zero speed counts as moving toward -x.
        if (forward != (point[0] >= at[0]))
            continue;
        if (courtSide != 0 && basket) {
            const float difference = at[0] - point[0];
            // With the basket flag set, shouts at a smaller x than the point are skipped; without
            // it, those at a larger x.
            if (side ? difference < 0.0f : difference > 0.0f)
                continue;
        }
        const float dx = at[0] - point[0], dy = at[1] - point[1], dz = at[2] - point[2];
        const float distance = dx * dx + dy * dy + dz * dz;
        // Squared distances order the same as real ones, so no root is needed. On a tie the
        // earlier slot wins.
        if (!found || distance < best) {
            found = true;
            best = distance;
            if (outHandle != nullptr)
                *outHandle = object->GetHandle();
        }
    }
    return found ? 1 : 0;
}

// Objects die here right after their own step. One added during the pass into a later slot is
// still stepped in it; one in an earlier slot waits for the next. Until the rebuild at the end,
// list entries may point at emptied slots, for which GetObjectByID returns null.
void game_StageObjectManager::Update()
{
    for (size_t i = 0; i < m_slots.size(); ++i) {
        game_StageObject* object = m_slots[i];
        if (object == nullptr)
            continue;
        object->StepUpdate();
        if (object->IsObjectDead()) {
            ReleaseAndDelete(object);
            m_slots[i] = nullptr;
        }
    }
    RebuildList();
}

void game_StageObjectManager::RemoveObject(game_StageObject* object)
{
    for (game_StageObject*& slot : m_slots) {
        // Without the null test, a null argument would match the first empty slot. An object in no
        // slot is left alone and not deleted.
        if (slot == object && object != nullptr) {
            ReleaseAndDelete(object);
            slot = nullptr;
            RebuildList();
            return;
        }
    }
}

void game_StageObjectManager::ReInitAll()
{
    for (game_StageObject* object : m_slots) {
        if (object != nullptr)
            object->ReInit();
    }
}

// The slots remain for reuse. The handle counter is not reset, so a handle kept from before cannot
// match a newly made object.
void game_StageObjectManager::Clear()
{
    for (game_StageObject*& slot : m_slots) {
        if (slot != nullptr)
            ReleaseAndDelete(slot);
        slot = nullptr;
    }
    for (int32_t& entry : m_listed)
        entry = -1;
    m_listedCount = 0;
}

// Afterwards there are no slots at all, so AddObject returns 1 for everything.
void game_StageObjectManager::Destroy()
{
    Clear();
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_listed.clear();
    m_listed.shrink_to_fit();
}

void game_StageObjectManager::RebuildList()
{
    for (int32_t& entry : m_listed)
        entry = -1;
    m_listedCount = 0;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        // Slots are visited in ascending order, so the list keeps slot order with no gaps.
        if (IsListed(m_slots[i]))
            m_listed[static_cast<size_t>(m_listedCount++)] = static_cast<int32_t>(i);
    }
}

void game_LaneEffectStageObjectManager::AddLaneEffect(game_StageObject* object)
{
    // A new arrow stays hidden until SetLit first shows it.
    object->Hide();
    m_list.push_back(object);
}

void game_LaneEffectStageObjectManager::ShowLane(int32_t lane)
{
    for (game_StageObject* object : m_list) {
        auto* arrow = dynamic_cast<game_StageObjectLaneEffect*>(object);
        if (arrow == nullptr || arrow->IsObjectDead())
            continue;
        const bool lit = arrow->GetLane() == lane;
        // Calling SetLit on a change alone lets a running pulse finish when the same lane is
        // reported again. Once the arrow has gone dim, the same lane starts a new pulse. A lane
        // without arrows turns off those still lit.
        if (lit != arrow->IsLit())
            arrow->SetLit(lit);
    }
}

game_StageObject* game_RunAILaneGuideStageObjectManager::GetGuide(int32_t index) const
{
    // A bad index throws instead of returning null, so callers stay below GetCount; an entry
    // itself may still be null.
    if (index < 0 || static_cast<size_t>(index) >= m_list.size())
        throw std::out_of_range("invalid vector subscript");
    return m_list[static_cast<size_t>(index)];
}

game_StageObject* game_RunAILaneGuideStageObjectManager::FindGuideByHandle(int32_t handle) const
{
    for (game_StageObject* guide : m_list) {
        if (guide != nullptr && guide->GetHandle() == handle)
            return guide;
    }
    // GetSuccessor passes this null on as a missing successor.
    return nullptr;
}
