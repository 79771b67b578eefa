/*
 * Runs the name plate as a small state machine, one step per Update. Update first moves the
 * one-frame states on and returns false, so that frame is not drawn; otherwise ReadKeys moves the
 * cursor or opens the sub-list, and then the decide key is applied. The key source is passed in,
 * so the logic does not depend on real pads.
 */
#include "TZSrc/Scene/ReadyForRace/ReadyForRaceNamePlate.h"

#include <algorithm>

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Legacy/LegacyOptionWindows.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"

namespace {

constexpr int32_t kPlatePriority = 142;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

} // namespace

bool ReadyForRacePlateInput::IsTrigger(int32_t pad, int32_t key) { return IsKeyTrigger(pad, key, ""); }

void ReadyForRacePlateInput::OpenKeyConfig(int32_t pad) { OpenKeyConfigMenu(pad); }

ReadyForRaceNamePlate::ReadyForRaceNamePlate(int32_t playerNumber, int32_t started)
    : state(started ? kDone : kBrowse), player(playerNumber), startDone(started)
{
}

bool ReadyForRaceNamePlate::Update(int32_t pad, ReadyForRacePlateInput& input)
{
    if (state == kDecided) {
        previousState = kDecided;
        state = kDone;
        return false;
    }
    if (state == kBackFromSubList) {
        // Back to where the sub-list was opened from. Without such a state (the plate came
        // back from the sub-list before) it returns to browsing rather than staying here.
        const int32_t back = previousState;
        // Example: with previousState 0 the plate returns to browsing, the cursor goes to 0 and
        // previousState becomes 4. The next return finds 4, which is out of range, and so picks
        // kBrowse and leaves the 4 in place.
        state = back >= kBrowse && back <= kSubList ? back : kBrowse;
        if (state <= kSubList)
            cursor = 0;
        if (back < kSubList || back > kBackFromSubList)
            previousState = kBackFromSubList;
        return false;
    }
    ReadKeys(pad, input);
    // Tested after ReadKeys, so it acts on the state just set: the sub-list key and decide in one
    // frame open the list and leave it again.
    if (input.IsTrigger(pad, kKeyDecide)) {
        if (state == kBrowse || state == kBrowseOther)
            state = kDecided;
        else if (state == kSubList)
            state = kBackFromSubList;
    }
    return true;
}

void ReadyForRaceNamePlate::ReadKeys(int32_t pad, ReadyForRacePlateInput& input)
{
    if (state == kBrowse || state == kBrowseOther) {
        // The cursor stays within 0 and memberCount - 1. With 5 members it stops at 4; with none
        // the min gives -1 and the outer max restores 0.
        if (input.IsTrigger(pad, kKeyLeft))
            cursor = std::max(0, cursor - 1);
        else if (input.IsTrigger(pad, kKeyRight))
            cursor = std::max(0, std::min(memberCount - 1, cursor + 1));
        else if (input.IsTrigger(pad, kKeySubList)) {
            cursor = 0;
            state = kSubList;
        } else if (input.IsTrigger(pad, kKeyKeyConfig))
            input.OpenKeyConfig(pad);
    } else if (state == kSubList) {
        if (input.IsTrigger(pad, kKeyUp))
            cursor = std::max(0, cursor - 1);
        else if (input.IsTrigger(pad, kKeyDown))
            // An empty sub-list keeps the cursor at 0.
            cursor = std::max(0, std::min(subCount - 1, cursor + 1));
    }
}

void ReadyForRaceNamePlate::Draw() const
{
    // Only -1 means no image; handle 0 is drawn like any other.
    if (image != -1)
        DrawImageScaled(image, 32.0f, 64.0f, 0.0f, kWhite, 1, kPlatePriority, 0, 1.0f, 1.0f, nullptr, 0, 0, 0);
}
