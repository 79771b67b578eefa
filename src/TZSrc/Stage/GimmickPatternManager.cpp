/*
 * Holds the gimmick patterns and pattern sets read from the layout document, picks a pattern by
 * weighted roll, spawns its objects and keeps track of them. SpawnPattern creates stage objects
 * and back objects through the owner and records their handles and ids in fixed arrays;
 * ClearSpawned uses those records to remove them again, and FindNearestGimmick searches the
 * recorded stage objects. FindNearestPushHand shares the same search but walks the manager's whole
 * object list. Without an owner, spawning does nothing and the searches find nothing.
 */
#include "TZSrc/Stage/GimmickPatternManager.h"

#include <cstdio>
#include <cstring>
#include <numbers>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageObjectCategories.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/StageObjectNames.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/detail/BasketObjectKit.h"
#include "TZSrc/Stage/detail/StageJson.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/game_StageObjectPushHand.h"

namespace {
constexpr float kDegreesToRadians = 2.0f * std::numbers::pi_v<float> / 360.0f;
// Compared with squared distances, so the search reaches about 31.6 units: 30 away gives 900 and
// passes, 32 gives 1024 and does not.
constexpr float kFarthest = 999.0f;

bool Mirrored() { return GetGameType() == kGameTypeBasket && !basket_kit::SideFlag(); }

// Reflects x about (kMirrorA - kMirrorB) / 2; applying it twice gives x again.
float MirrorX(float x) { return GimmickPatternManager::kMirrorA - x - GimmickPatternManager::kMirrorB; }

// The direction flag of the "ahead only" searches: the attack side in the ball game, 1
// elsewhere.
bool AheadFlag() { return GetGameType() == kGameTypeBasket ? basket_kit::SideFlag() : true; }

void NameOverflowOnce(int32_t id)
{
    // Shared by all patterns: after the first message no further overflow is reported while the
    // program runs.
    static bool named = false;
    if (named)
        return;
    named = true;
    std::fprintf(stderr,
                 "gimmick pattern %d: more objects than the pattern record keeps (%d stage objects, %d back "
                 "objects); the rest are not spawned\n",
                 id, GimmickPatternManager::kMaxStageObjects, GimmickPatternManager::kMaxBackObjects);
}
}  // namespace

void GimmickPatternManager::Load(const LayoutDocument& document)
{
    ReadPatternSetList(document);
    ReadPatternList(document);
}

void GimmickPatternManager::ReadPatternSetList(const LayoutDocument& document)
{
    // Emptied before the read, so if the reader throws, no sets of the previous layout remain.
    SetPatternSets({});
    SetPatternSets(stage_json::ReadGimmickPatternSets(document.value));
}

void GimmickPatternManager::ReadPatternList(const LayoutDocument& document)
{
    m_patterns.clear();
    m_patterns = stage_json::ReadGimmickPatterns(document.value);
}

void GimmickPatternManager::SetPatternSets(std::vector<GimmickPatternSet> sets)
{
    m_sets = std::move(sets);
    m_currentSet = -1;
    m_setCounter = 0;
}

// Treats PatternPer as a share of the roll's low byte, 0 to 255, among the group's patterns in
// list order. With weights 100, 100 and 55, a roll of 150 passes the first, leaves 50 and takes
// the second; a roll of 100 still takes the first because the test is >=. When the weights add up
// to less than the roll, it returns 0 and leaves *out as it was.
int32_t GimmickPatternManager::PickPattern(int32_t roll, int32_t group, uint16_t* out, int32_t first,
                                           int32_t last) const
{
    const int32_t count = static_cast<int32_t>(m_patterns.size());
    // The end is exclusive and clipped to the list; zero or a negative value means the whole rest
    // of the list.
    const int32_t end = last <= 0 ? count : (last < count ? last : count);
    int32_t left = roll & 0xFF;
    for (int32_t n = first < 0 ? 0 : first; n < end; ++n) {
        const GimmickPattern& pattern = m_patterns[static_cast<size_t>(n)];
        if (pattern.GroupID != group)
            continue;
        if (pattern.PatternPer >= left) {
            *out = pattern.PatternID;
            return 1;
        }
        left -= pattern.PatternPer;
    }
    return 0;
}

void GimmickPatternManager::SpawnPattern(int32_t id)
{
    if (m_owner == nullptr)
        return;
    const GimmickPattern* pattern = nullptr;
    for (const GimmickPattern& p : m_patterns) {
        if (p.PatternID == id) {
            pattern = &p;
            break;
        }
    }
    if (pattern == nullptr)
        return;
    const bool mirrored = Mirrored();
    // A pattern with IgnoreDelete set is spawned but not recorded: ClearSpawned will not remove
    // it, and the array limits do not hold it back.
    const bool recorded = pattern->IgnoreDelete == 0;
    for (const GimmickEntry& entry : pattern->entries) {
        float position[3] = {entry.position[0], entry.position[1], entry.position[2]};
        if (mirrored)
            position[0] = MirrorX(position[0]);
        if (entry.isStageObject != 0) {
            const int32_t kind = FindStageObjectKind(entry.objectName.c_str());
            if (kind < 0)
                continue;
            if (recorded && m_stageCount >= kMaxStageObjects) {
                NameOverflowOnce(id);
                continue;
            }
            float rotation[3] = {entry.rotation[0], entry.rotation[1], entry.rotation[2]};
            float scale[3] = {entry.scale[0], entry.scale[1], entry.scale[2]};
            // Mirroring turns an object half round about y, except that the belt conveyor is
            // flipped in x instead and the trampoline is only moved. This has to come before the
            // conversion, as 180 is in degrees: 90 becomes 270, then about 4.71 radians.
            if (mirrored) {
                if (kind == kKindBeltConveyor)
                    scale[0] *= -1.0f;
                if (kind != kKindTrampoline && kind != kKindBeltConveyor)
                    rotation[1] += 180.0f;
            }
            for (float& r : rotation)
                r *= kDegreesToRadians;
            game_StageObject* object = m_owner->SpawnStageObject(kind, position, rotation, scale);
            if (object == nullptr)
                continue;
            // A negative radius or first box side means the pattern sets no such size, and that
            // setter is not called.
            if (entry.radius >= 0.0f)
                object->SetCollisionSphere(entry.radius);
            if (entry.boxSize[0] >= 0.0f)
                object->SetCollisionBox(entry.boxSize);
            if (recorded)
                m_stageHandles[m_stageCount++] = object->GetHandle();
            continue;
        }
        const gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
        const int32_t definitionId =
            background != nullptr ? background->FindDefinitionId(entry.objectName.c_str()) : -1;
        auto record = [&](int32_t backId) {
            if (!recorded)
                return;
            if (m_backCount >= kMaxBackObjects) {
                NameOverflowOnce(id);
                return;
            }
            m_backIds[m_backCount++] = backId;
        };
        // Also taken when there is no background manager, so background is not null below. The
        // unknown name still uses up a slot, with id -1, if the pattern is recorded.
        if (definitionId < 0) {
            record(-1);
            continue;
        }
        // Iterated by reference because the definition's address goes to the back object, which
        // keeps it. The index field is compared since it counts 2D and 3D definitions together and
        // is no position in this list.
        for (const BackObjectDefinition& definition : background->Get3DDefinitions()) {
            if (definition.index != definitionId)
                continue;
            if (recorded && m_backCount >= kMaxBackObjects) {
                NameOverflowOnce(id);
                break;
            }
            record(m_owner->SpawnBackObject(1, &definition, position, entry.rotation, entry.scale, 0));
        }
    }
}

void GimmickPatternManager::ClearSpawned(int32_t blink)
{
    const game_StageObjectManager* objects = m_owner != nullptr ? m_owner->GetStageObjectManager() : nullptr;
    // A handle whose object can no longer be found is skipped; the count drops to 0 either way.
    for (int32_t n = 0; n < m_stageCount; ++n) {
        game_StageObject* object = objects != nullptr ? objects->FindByHandle(m_stageHandles[n]) : nullptr;
        if (object == nullptr)
            continue;
        if (blink != 0)
            object->BlinkAndKill();
        else
            object->Kill();
        m_stageHandles[n] = 0;
    }
    m_stageCount = 0;
    const game_BackObjectManager* backs = m_owner != nullptr ? m_owner->GetBackObjectManager() : nullptr;
    for (int32_t n = 0; n < m_backCount; ++n) {
        game_BackObject* object = backs != nullptr ? backs->FindById(m_backIds[n]) : nullptr;
        if (object == nullptr)
            continue;
        object->RequestDelete();
        m_backIds[n] = 0;
    }
    m_backCount = 0;
}

// Drops the loaded data only; spawned objects and their records stay until ClearSpawned.
void GimmickPatternManager::Clear()
{
    m_patterns.clear();
    SetPatternSets({});
}

namespace {
// The nearest object that `take` accepts, among live objects with no kill timer: ahead only
// (with `aheadOnly`) means on the side the direction flag names. The squared distance must
// be below 999; a later object wins only when strictly nearer.
template <class Take>
int32_t NearestOf(const game_StageObjectManager& objects, const int32_t* handles, int32_t count, const float point[3],
                  int32_t* handle, int32_t aheadOnly, Take take)
{
    const bool ahead = AheadFlag();
    float best = kFarthest;
    // *handle is written only when something is found, so the caller's value survives a result of
    // 0.
    int32_t found = 0;
    for (int32_t n = 0; n < count; ++n) {
        const game_StageObject* object =
            handles != nullptr ? objects.FindByHandle(handles[n]) : objects.GetObject(n);
        // GetData is tested before take runs, which lets the callers' tests read it without a
        // check of their own.
        if (object == nullptr || object->GetData() == nullptr || object->IsObjectDead() ||
            object->GetData()->TimerEnabled || !take(*object))
            continue;
        const float* p = object->GetPositionConst();
        const float d[3] = {p[0] - point[0], p[1] - point[1], p[2] - point[2]};
        // With the flag true, objects at a negative x offset are skipped and one at the same x
        // counts as ahead; with it false, only negative offsets pass.
        if (aheadOnly != 0 && (d[0] < 0.0f) == ahead)
            continue;
        const float length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        if (length < best) {
            best = length;
            *handle = object->GetHandle();
            found = 1;
        }
    }
    return found;
}
}  // namespace

int32_t GimmickPatternManager::FindNearestGimmick(int32_t withTanks, const float point[3], int32_t* handle,
                                                  int32_t aheadOnly) const
{
    const game_StageObjectManager* objects = m_owner != nullptr ? m_owner->GetStageObjectManager() : nullptr;
    if (objects == nullptr)
        return 0;
    return NearestOf(*objects, m_stageHandles, m_stageCount, point, handle, aheadOnly,
                     [withTanks](const game_StageObject& object) {
                         const int32_t category = object.GetCategory();
                         if (category == kCategorySecret) {
                             // A secret panel counts only while its first state word (the
                             // start of its kind work) is 0: not yet triggered.
                             int32_t state = 0;
                             std::memcpy(&state, object.GetData()->KindWork, sizeof state);
                             return state == 0;
                         }
                         // Trampolines are treated like tanks here: both need withTanks, while
                         // secret panels are considered regardless of it.
                         return (category == kCategoryTrampoline || category == kCategoryTank) && withTanks != 0;
                     });
}

int32_t GimmickPatternManager::FindNearestPushHand(const float point[3], int32_t* handle, int32_t aheadOnly,
                                                   int32_t enabled) const
{
    const game_StageObjectManager* objects = m_owner != nullptr ? m_owner->GetStageObjectManager() : nullptr;
    if (objects == nullptr || enabled == 0)
        return 0;
    // Push hands stand in the layout as well as in patterns: every slot is walked.
    return NearestOf(*objects, nullptr, objects->GetObjectCount(), point, handle, aheadOnly,
                     [](const game_StageObject& object) {
                         if (object.GetCategory() != kCategoryPushHand)
                             return false;
                         const auto* hand = dynamic_cast<const game_StageObjectPushHand*>(&object);
                         // An object of the category but of another class is accepted; a push hand
                         // is left out in states 2 and 3.
                         return hand == nullptr || (hand->GetState() != 2 && hand->GetState() != 3);
                     });
}
