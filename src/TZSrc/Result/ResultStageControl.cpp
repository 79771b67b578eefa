/*
 * Drives the lights, sets and audience of the result stage through pointers borrowed from the
 * background. Taking the background fills a fixed table of stage objects, which the lighting
 * methods then address by entry number; the back objects are instead looked up by name on every
 * use. Clearing drops the pointers and must happen before the background's objects go, since
 * nothing here owns them. The public light methods all end in two small helpers that skip empty
 * entries.
 */
#include "TZSrc/Result/ResultStageControl.h"

#include <cstdio>
#include <cstring>

#include "TZSrc/Result/ResultCharacter.h"
#include "TZSrc/Scene/OutGameBG/OutGameObjectSet.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"
#include "TZSrc/Scene/OutGameBG/game_StageObjectLights.h"
#include "TZSrc/Scene/OutGameBG/game_StageObjectResultMonitor.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/game_StageObject.h"

namespace {

// Entry -> the object's order in the stage file.
constexpr int32_t kStageOrder[ResultStageControl::kEntries] = {2, 3, 4, 5, 6, 7, 8, 9, 1, 10, 11, 12, 13, 0};
// The x and z of each side's place; the height is not part of it.
constexpr float kSidePlace[4][2] = {{-5.0f, -1.0f}, {-1.8f, 0.0f}, {1.8f, 0.0f}, {5.0f, -1.0f}};

} // namespace

const char* const ResultStageControl::kStageSetNames[kStageSets][kStageSetSize] = {
    {"teitetsu001", "spotlight_back001"},
    {"teitetsu002", "spotlight_back002"},
    {"teitetsu003", "spotlight_leg", "spotlight_ani_L", "spotlight_ani_R", "spotlightG_ani_L", "spotlightG_ani_R",
     "spotlightP_ani_L", "spotlightP_ani_R"},
};
const char* const ResultStageControl::kFloorSetNames[2][kFloorSetSize] = {
    {"floor_result001", "floor_small001", "spotlight_result001"},
    {"floor_result002", "floor_small002", "spotlight_result002"}};
const uint32_t ResultStageControl::kSideColours[4] = {0xff7fea00u, 0xff0097ffu, 0xffffd000u, 0xffff3d52u};

int32_t ResultStageControl::Take(gameOutGameBGManager* background)
{
    background_ = background;
    game_OutGameStageObjectManager* objects = background ? background->GetStageObjectManager() : nullptr;
    int32_t missing = 0;
    // The table's order differs from the stage file's: entry 8, the big spotlight, takes object 1,
    // and entry 13, the monitor, takes object 0. Without a background every entry becomes null and
    // all fourteen count as missing.
    for (int32_t entry = 0; entry < kEntries; ++entry) {
        stage_[entry] = objects ? objects->GetByOrder(kStageOrder[entry]) : nullptr;
        if (stage_[entry] == nullptr)
            ++missing;
        else if (entry != kEntryMonitor)
            stage_[entry]->Hide();
    }
    if (missing > 0 && !missingReported_) {
        missingReported_ = true;
        std::fprintf(stderr, "result: the stage holds %d of its %d stage objects\n", kEntries - missing, kEntries);
    }
    // Entries 9 to 12 get kinds 0 to 3. The cast gives null for an empty entry or an object of
    // another type, and both are passed over.
    for (int32_t light = 0; light < 4; ++light)
        if (auto* floor = dynamic_cast<game_StageObjectFloorLight*>(stage_[kEntryLights + light]))
            floor->SetKind(light);
    return missing;
}

void ResultStageControl::Clear()
{
    background_ = nullptr;
    for (game_StageObject*& object : stage_)
        object = nullptr;
}

game_StageObject* ResultStageControl::Entry(int32_t entry) const
{
    return entry >= 0 && entry < kEntries ? stage_[entry] : nullptr;
}

game_StageObjectResultMonitor* ResultStageControl::Monitor() const
{
    return dynamic_cast<game_StageObjectResultMonitor*>(stage_[kEntryMonitor]);
}

game_OutGameBackObject* ResultStageControl::FindBack(const char* name) const
{
    game_OutGameBackObjectManager* backs = background_ ? background_->GetBackObjectManager() : nullptr;
    if (backs == nullptr || name == nullptr)
        return nullptr;
    // The definition is tested before its name is read, because an object may have none.
    return backs->FindIf([name](const game_OutGameBackObject& o) {
        return o.GetDefinition() != nullptr && std::strcmp(o.GetDefinition()->objectName, name) == 0;
    });
}

void ResultStageControl::ShowBack(const char* name, bool shown)
{
    if (game_OutGameBackObject* object = FindBack(name))
        object->SetHidden(!shown);
}

void ResultStageControl::SelectStageSet(int32_t set)
{
    // Every set is walked, so the call gives the same result whatever was shown before. The two
    // short sets leave null names at their ends, which are skipped. A number outside 0 to 2 hides
    // all three sets and leaves the plain monitor on.
    for (int32_t k = 0; k < kStageSets; ++k)
        for (const char* name : kStageSetNames[k])
            if (name != nullptr)
                ShowBack(name, k == set);
    ShowBack(kRainbowOn, set == 2);
    ShowBack(kRainbowOff, set != 2);
}

void ResultStageControl::SelectFloorSet(int32_t set)
{
    // The two comparisons agree for exactly one set: with 0, set A gives false == false and is
    // shown, while B gives true == false and is hidden. Any number other than 1 acts like 0.
    for (int32_t k = 0; k < 2; ++k)
        for (const char* name : kFloorSetNames[k])
            ShowBack(name, (k == 1) == (set == 1));
}

void ResultStageControl::SetAudience(const char* motion)
{
    game_OutGameBackObject* audience = FindBack(kAudience);
    if (audience == nullptr)
        return;
    // A 3D audience plays a motion and a 2D one an animation, both found by the same name.
    if (audience->Is3D())
        audience->PlayMotion(motion, 1.0f, true);
    else
        audience->SetAnimation(motion);
}

void ResultStageControl::Switch(int32_t entry, bool on)
{
    // Only the table's null is tested, not the range of the entry; the callers in this class keep
    // it within 0 to 13.
    if (stage_[entry] == nullptr)
        return;
    if (on)
        stage_[entry]->Show();
    else
        stage_[entry]->Hide();
}

void ResultStageControl::MoveTo(int32_t entry, float x, float z)
{
    if (stage_[entry] == nullptr)
        return;
    // The position is changed in place through the object's own array. Index 1, the height, is
    // left alone, and showing comes last so that the object appears already moved.
    float* at = stage_[entry]->GetPosition();
    at[0] = x;
    at[2] = z;
    stage_[entry]->Show();
}

void ResultStageControl::HideSpotlights()
{
    // Entries 0 to 3 are the placing spotlights, 4 to 7 the award ones and 8 the big one. The
    // coloured lights and the monitor lie beyond and keep their state.
    for (int32_t entry = 0; entry <= kEntryBigSpot; ++entry)
        Switch(entry, false);
}

void ResultStageControl::PlaceSpotlight(int32_t side, bool big)
{
    // A side outside 0 to 3 puts the light at the centre, x 0 and z 0, and uses entry 0 unless the
    // big one is asked for. Side 2 without `big` moves entry 2 to x 1.8, z 0.
    const bool known = side >= 0 && side < 4;
    MoveTo(big ? kEntryBigSpot : (known ? side : 0), known ? kSidePlace[side][0] : 0.0f,
           known ? kSidePlace[side][1] : 0.0f);
}

void ResultStageControl::PlaceAwardSpotlight(int32_t side, int32_t member)
{
    float at[3];
    game_ResultCharacterManager::GetStandPosition(side, member, at);
    // The mask keeps the entry within 4 to 7: side 1 uses entry 5. The place itself is asked for
    // with the side as given.
    MoveTo(4 + (side & 3), at[0], at[2]);
}

void ResultStageControl::SetColouredLight(int32_t light, bool on) { Switch(kEntryLights + (light & 3), on); }

void ResultStageControl::SetColouredLights(bool on)
{
    for (int32_t light = 0; light < 4; ++light) {
        // The colour is set before the light is switched on; switching off leaves it as it is.
        if (on && stage_[kEntryLights + light] != nullptr)
            stage_[kEntryLights + light]->SetColour(kSideColours[light]);
        Switch(kEntryLights + light, on);
    }
}

void ResultStageControl::WidenColouredLights()
{
    // Only lights of the floor type can be widened, and nothing in this class narrows them again.
    for (int32_t light = 0; light < 4; ++light)
        if (auto* floor = dynamic_cast<game_StageObjectFloorLight*>(stage_[kEntryLights + light]))
            floor->SetWide(true);
}
