// The club room's edit mode: its states and their steps, the footer guides, the menu keys,
// the floor and wall cursors, and leaving with its questions and the room backup.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/CharaMenu/CharaMenuPlace.h"
#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/ClubRoom/CClubRoomEditWidgets.h"
#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"
#include "TZSrc/ClubRoom/ClubRoomLayoutCheck.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomSetEffectFigure.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"
#include "TZSrc/ClubRoom/FurnitureTextureCache.h"
#include "TZSrc/ClubRoom/GAME_CShopCtr.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/ClubRoom/CClubRoomSwitch.h"
#include "TZSrc/Scene/ClubRoom/MyRoomTest_CBase.h"

namespace {

// Runs the room editor as a state machine: Update steps the current state, then refreshes the
// objects and lastly the characters that use them. Cursor steps report whether they consumed a
// key, and menu keys are read just when they did not. Leaving goes through stored target, next and
// kind values, which the question states read once an answer arrives. The result is either another
// edit state or a pendingRequest for a different scene. Layouts move between the live placement
// lists and the save record, with one backup kept so that visits to sub-screens can be undone.
constexpr int32_t kSceneMainMenu = 7;
constexpr int32_t kSceneShop = 20;
constexpr int32_t kSceneCharacterMenu = 28;
constexpr int32_t kSoundRemove = 502;
constexpr float kPointerMinX = 10.0f;
constexpr float kPointerMaxX = 1920.0f;
constexpr float kPointerMinY = 10.0f;
constexpr float kPointerMaxY = 1080.0f;
constexpr int32_t kFramesToFullSpeed = 30;
constexpr float kMaxSpeed = 4.0f;
constexpr float kCharacterScreenScale = 1.4999993f;
constexpr float kCarryLift = 67.49997f;
constexpr int32_t kFloorQuestionChoiceKeep = 1;

using Guide = ClubRoomWork::Guide;

CClubRoomCharacterManager* Manager() { return CClubRoomCharacterManager::GetInstance(); }

CClubRoomCharacter* Present(int32_t slot) { return ClubRoomWork::GetPresentCharacter(slot); }

bool Trigger(int32_t button) { return IsKeyTrigger(GAME_MENU_PAD, button, ""); }
bool Repeat(int32_t button) { return IsKeyRepeat(GAME_MENU_PAD, button, ""); }
bool Held(int32_t button) { return IsKeyPress(GAME_MENU_PAD, button, ""); }

// The not yet built sub-screens: each says so once, and its trigger does nothing. Placing
// furniture, the club-room storage dialog and the club-room room menu are subsystems of their
// own, which replace these calls with the screens they open.
void SayNotBuilt(const char* what)
{
    static std::set<std::string> said;
    if (said.insert(what).second)
        std::fprintf(stderr, "clubroom: %s is not built yet; the room stays as it is\n", what);
}

void StartSaveSequence() { SaveSequenceState::GetInstance().Start(); }
bool IsSaveSequenceRunning() { return SaveSequenceState::GetInstance().IsRunning(); }

} // namespace

// Builds the wanted row in a local array first and compares it with the current one, so callers
// may ask for the same guides each frame at no layout cost. A kind without a case yields an empty
// row.
void ClubRoomWork::SetHeldGuides(int32_t kind)
{
    Guide next[kMaxGuides];
    int32_t count = 0;
    auto add = [&next, &count](const char* text, const char* glyph) {
        // Guides beyond kMaxGuides are dropped rather than written past the array.
        if (count < kMaxGuides)
            next[count++] = Guide{text, glyph};
    };
    const int32_t underCursor = objectUnderCursor;
    switch (kind) {
    case 0:
    case 1:
        add("GB_Move", "^mLStick;");
        add("GB_Cancel", "^mNG;");
        add("GB_Set", "^mOK;");
        break;
    case 4:
        add("GB_SwitchCursor", "^mWest;");
        if (underCursor != 0)
            add("GB_Delete", "^mNorth;");
        add("GB_ReturnMainMenu", "^mNG;");
        add("GB_SelectClubroom", "^mOK;");
        break;
    case 5: {
        add("GB_SwitchCursor", "^mWest;");
        CClubRoomCharacterManager* m = Manager();
        // Deleting takes precedence over the monologue, as both share the north button. Both
        // conditions change as the pointer moves, which is why UpdateFloorCursor asks for this row
        // again at its end.
        if (underCursor != 0)
            add("GB_Delete", "^mNorth;");
        else if (m != nullptr && m->FindHighlighted() != nullptr)
            add("GB_Monologue", "^mNorth;");
        add("GB_ReturnMainMenu", "^mNG;");
        add("GB_SelectClubroom", "^mOK;");
        break;
    }
    case 6:
        add("GB_Close", "^mNG;");
        add("GB_Decide", "^mOK;");
        break;
    case 7:
        add("GB_Move", "^mLStick;");
        add("GB_Set", "^mNG;^mOK;");
        break;
    case 8:
        add("GB_Cancel", "^mNG;");
        add("GB_Set", "^mOK;");
        break;
    default:
        break;
    }
    // The footer lays its row out again only when the guides changed.
    bool same = count == guideCount;
    // Order counts: the same guides in different positions are treated as a change.
    for (int32_t i = 0; same && i < count; ++i)
        same = next[i].textId == guides[i].textId && next[i].glyphTag == guides[i].glyphTag;
    if (same)
        return;
    for (int32_t i = 0; i < count; ++i)
        guides[i] = next[i];
    guideCount = count;
    // Draw compares this number with its own copy, so without the increment the footer would keep
    // showing the old row.
    ++guideRevision;
}

// Sets the state directly, bypassing ChangeState: the previous state, frame counter and grids stay
// as they are, and the carry guides remain until the floor cursor step sets its own.
void ClubRoomWork::EndCarry()
{
    editState = kStateFloor;
    std::fprintf(stderr, "clubroom: character set down on (%d, %d)\n", int(cellCursor.a), int(cellCursor.b));
}

void ClubRoomWork::StopCharacters()
{
    for (int32_t i = 0; i < kMembers; ++i)
        if (CClubRoomCharacter* c = Present(i)) {
            // Clears the furniture target of each present character, so none keeps heading for a
            // piece once the start or floor state is left.
            c->furnitureTarget = -1;
            c->UpdateDepth(false);
        }
}

// Does the leaving work of the old state, then the entry work of the new one. Hold and carry
// return early, so they skip the hiding of floor and wall grids that the other states go through.
void ClubRoomWork::ChangeState(uint32_t state)
{
    // Asking for the current state does nothing at all, not even a reset of stateFrames. A caller
    // that needs the steps to begin again must reset the counter itself.
    if (state == editState)
        return;
    if (editState == kStateStart || editState == kStateFloor)
        StopCharacters();
    switch (state) {
    case kStateHoldFloor:
    case kStateHoldWall:
        if (roomBody)
            roomBody->ShowLargeFloorGrid(false);
        previousState = editState;
        editState = state;
        stateFrames = 0;
        SetHeldGuides(0);
        return;
    case kStateCarry:
        if (roomBody)
            roomBody->ShowLargeFloorGrid(false);
        // previousState and stateFrames are left alone here, unlike in the hold states above.
        editState = state;
        SetHeldGuides(7);
        return;
    default:
        break;
    }
    if (roomBody) {
        roomBody->ShowFloorGrids(false);
        roomBody->ShowWallGrids(false);
    }
    previousState = editState;
    editState = state;
    // The stepped states use this as their step number, so each entry has to begin at 0.
    stateFrames = 0;
    questionOpened = 0;
    switch (state) {
    case kStateStart:
    case kStateFloor:
        SetHeldGuides(5);
        break;
    case kStateWall:
        SetHeldGuides(4);
        break;
    case kStateWallKind:
    case kStateBackground:
        SetHeldGuides(8);
        break;
    case kStateRoomMenu:
    case 12:
        SetHeldGuides(6);
        break;
    case kStateMusic:
        SetHeldGuides(6);
        if (musicSwitch)
            musicSwitch->OpenMusicPopup();
        break;
    case kStateSetEffect:
        if (setEffect)
            setEffect->Open();
        break;
    default:
        // States numbered above kStateSetEffect empty the footer row. Lower ones without a case of
        // their own keep the row they came with, so renumbering the states changes what is shown.
        if (state > kStateSetEffect) {
            guideCount = 0;
            ++guideRevision;
        }
        break;
    }
}

// Returns true when a key led to another state. The character menu and shop open without a
// question, because OpenSubScreen keeps a backup of the stored room first.
bool ClubRoomWork::UpdateMenuKeys()
{
    if (!IsUiShown())
        return false;
    if (Trigger(kButtonLauncher)) {
        // The room menu opens with "Club-room room menu".
        SayNotBuilt("the room menu");
        return false;
    }
    if (Trigger(kButtonCharacterMenu)) {
        GetClubRoomSelection().returnCode = 1;
        OpenSubScreen(kSceneCharacterMenu, 0, true);
        return true;
    }
    if (Trigger(kButtonShop)) {
        GetClubRoomSelection().returnCode = 1;
        OpenSubScreen(kSceneShop, 0, true);
        return true;
    }
    if (Trigger(kButtonCancel)) {
        // The current state is passed as the target, so declining the question returns to the
        // cursor mode it was opened from.
        OpenExitPopup(int32_t(editState), kNoLeaveState, kSceneMainMenu);
        return true;
    }
    return false;
}

// Pulls the pointer towards characters within 45 pixels, so they are easier to hit. At 30 pixels
// to the right of an anchor the squared distance is 900, the strength 5 and the angle 0, so x
// drops by 5.
void ClubRoomWork::ApplyCursorGravity(float* x, float* y)
{
    CClubRoomCharacterManager* m = Manager();
    if (m == nullptr)
        return;
    const bool moving = framesSinceStop == 0;
    // The highlight still dates from the previous frame, since UpdateFloorCursor refreshes it
    // after this call. Once a character is highlighted the others stop pulling, so the pointer is
    // not torn between neighbours.
    const CClubRoomCharacter* highlighted = m->FindHighlighted();
    float pullX = 0.0f, pullY = 0.0f;
    for (int32_t i = 0; i < kMembers; ++i) {
        const CClubRoomCharacter* c = Present(i);
        if (c == nullptr || (highlighted != nullptr && c != highlighted))
            continue;
        float ax = 0.0f, ay = 0.0f;
        c->GetSpeechAnchor(&ax, &ay);
        const float dx = *x - ax, dy = *y - ay;
        const float d2 = dx * dx + dy * dy;
        if (d2 >= 2025.0f)
            continue;
        // The pull weakens with closeness: 5 out to 45 pixels, 3 within 15, and within 5 pixels 1
        // at rest or 0 while moving, so a held direction can break free.
        float strength = 5.0f;
        if (d2 <= 25.0f)
            strength = moving ? 0.0f : 1.0f;
        else if (d2 <= 225.0f)
            strength = 3.0f;
        // Near a character the acceleration counter is held at 25 of 30, which makes the pointer
        // gain speed a little more slowly there.
        if (d2 <= 225.0f && framesHeld > 25)
            framesHeld = 25;
        const float angle = std::atan2(dy, dx);
        pullX -= std::cos(angle) * strength;
        pullY -= std::sin(angle) * strength;
    }
    *x += std::trunc(std::clamp(pullX, -5.0f, 5.0f));
    *y += std::trunc(std::clamp(pullY, -5.0f, 5.0f));
}

void ClubRoomWork::SetPointerToCell(int32_t a, int32_t b)
{
    // Whole pixels, lifted above the cell by kCarryLift. It is the reverse path of
    // UpdateFloorCursor, which derives the cell from the pointer.
    cursorScreenX = std::trunc(float(LobbyCellOffsetX(viewKind, a, b) + viewOriginX));
    cursorScreenY = std::trunc(float(LobbyCellOffsetY(viewKind, a, b) + viewOriginY) - kCarryLift);
}

// Moves the pointer, derives the cell, finds the character under it, then handles the buttons, in
// that order, so that a press acts on what the pointer touches in this frame. Returns 1 if a press
// was used, and the caller then skips the menu keys.
int32_t ClubRoomWork::UpdateFloorCursor()
{
    if (!IsUiShown()) {
        StopCharacters();
        return 0;
    }
    cellCursor.shown = 1;
    wallCursorShown = 0;
    // Speed.
    struct Step {
        int32_t button;
        float x, y;
    };
    const bool up = Held(kButtonUp), down = Held(kButtonDown), left = Held(kButtonLeft), right = Held(kButtonRight);
    const bool any = up || down || left || right;
    if (any) {
        // The longer a direction is held, the larger the gain in speed: a thirtieth of 0.1 on the
        // first frame, the full 0.1 from the thirtieth on.
        framesHeld = std::min(framesHeld + 1, kFramesToFullSpeed);
    } else {
        cursorSpeed = 1.0f;
        framesHeld = 0;
    }
    // Dash skips the ramp. At speed 4 a step of 4 becomes 16 pixels per frame, but without a
    // direction the step stays 0.
    if (Held(kButtonDash)) {
        framesHeld = kFramesToFullSpeed;
        cursorSpeed = kMaxSpeed;
    }
    cursorSpeed = std::min(cursorSpeed + float(framesHeld) / float(kFramesToFullSpeed) * 0.1f, kMaxSpeed);
    float sx = 0.0f, sy = 0.0f;
    // Pairs are tested before single keys, else a diagonal would end as a straight move. Diagonals
    // go 4 across for 2 down. With opposite keys held, up wins over down and left over right.
    if (up && left)
        sx = -4.0f, sy = -2.0f;
    else if (up && right)
        sx = 4.0f, sy = -2.0f;
    else if (down && left)
        sx = -4.0f, sy = 2.0f;
    else if (down && right)
        sx = 4.0f, sy = 2.0f;
    else if (up)
        sy = -4.0f;
    else if (down)
        sy = 4.0f;
    else if (left)
        sx = -4.0f;
    else if (right)
        sx = 4.0f;
    // Truncation keeps the pointer on whole pixels, and a step too small to reach one counts as
    // standing still below.
    const float mx = std::trunc(sx * cursorSpeed), my = std::trunc(sy * cursorSpeed);
    float x = cursorScreenX + mx, y = cursorScreenY + my;
    if (mx != 0.0f || my != 0.0f) {
        framesSinceStop = 0;
        ApplyCursorGravity(&x, &y);
    } else {
        // Stops at 0x7FFF so the count cannot run over. After a stop the pull goes on for 59
        // frames and then ends, leaving the pointer at rest.
        if (framesSinceStop < 0x7FFF)
            ++framesSinceStop;
        if (framesSinceStop < 60)
            ApplyCursorGravity(&x, &y);
    }
    cursorScreenX = std::clamp(x, kPointerMinX, kPointerMaxX);
    cursorScreenY = std::clamp(y, kPointerMinY, kPointerMaxY);
    const float dx = cursorScreenX - float(viewOriginX), dy = cursorScreenY - float(viewOriginY) + 16.0f;
    const int32_t a = ScreenToCellX(viewKind, dx, dy), b = ScreenToCellY(viewKind, dx, dy);
    // Cells run from 1 to 16 on both axes; 0 and 17 are already outside.
    const bool onGrid = a >= 1 && a <= 16 && b >= 1 && b <= 16;
    cellOnGrid = onGrid ? 1 : 0;
    if (onGrid) {
        cellCursor.a = int16_t(a);
        cellCursor.b = int16_t(b);
    } else {
        // Off the grid the last cell is kept, so the drawn cursor stays on the room's edge while
        // cellOnGrid tells that the pointer is elsewhere.
        cellCursor.a = int16_t(std::clamp<int32_t>(cellCursor.a, 1, 16));
        cellCursor.b = int16_t(std::clamp<int32_t>(cellCursor.b, 1, 16));
    }
    // The character under the pointer, from the last slot down.
    CClubRoomCharacter* highlighted = nullptr;
    // The loop goes on after a hit, because the remaining slots must still have their old
    // highlight cleared. Where characters overlap, the highest slot wins.
    for (int32_t i = kMembers - 1; i >= 0; --i) {
        CClubRoomCharacter* c = Present(i);
        if (c == nullptr)
            continue;
        c->highlighted = 0;
        // A character still walking in during the first entrance steps cannot be highlighted, and
        // so cannot be picked up either.
        if (highlighted != nullptr || (c->state == CClubRoomCharacter::kExternalWalk && entranceStep <= 2))
            continue;
        // Character positions are scaled up to the pointer's space: an x of 100 gives 144 times
        // 1.5, about 216. The hit area reaches 32 pixels to each side of that point.
        const float px = float(c->x + 44) * kCharacterScreenScale;
        const float py = float(c->y + 75) * kCharacterScreenScale - 45.0f;
        if (std::fabs(cursorScreenX - px) <= 32.0f && std::fabs(cursorScreenY - py) <= 32.0f) {
            highlighted = c;
            c->highlighted = 1;
        }
    }
    // A negative value means that no piece covers the cell. Index 0 can be picked up, but it
    // neither shows the delete guide nor gets removed.
    const int32_t piece = onGrid ? GetCell(a, b) : -1;
    objectUnderCursor = piece > 0 ? 1 : 0;
    if (Trigger(kButtonDecide)) {
        // A character goes before the furniture it stands on. PickUp receives the address of
        // cellCursor, so that member must stay in place during the carry.
        if (highlighted != nullptr) {
            highlighted->PickUp(&cellCursor);
            ChangeState(kStateCarry);
            std::fprintf(stderr, "clubroom: carrying character %d\n", int(highlighted->GetCharacterId()));
            return 1;
        }
        if (onGrid) {
            if (piece < 0)
                SayNotBuilt("the storage dialog");
            else
                PickUpFloorObject(piece);
            return 1;
        }
    }
    if (Trigger(kButtonNorth)) {
        if (highlighted != nullptr) {
            if (CClubRoomCharacterManager* m = Manager())
                m->CloseAllSpeech();
            highlighted->StartMonologue();
            return 1;
        }
        if (piece > 0) {
            // Told before RemoveAt, while the index still names the piece that characters may be
            // using.
            for (int32_t i = 0; i < kMembers; ++i)
                if (CClubRoomCharacter* c = Present(i))
                    c->OnFurnitureRemoved(piece, 0);
            floorList.RemoveAt(piece);
            unsavedChanges = 1;
            UpdateObjects();
            SetHeldGuides(5);
            framesHeld = 0;
            // With a direction still held, the pointer restarts from 0 rather than 1. Without
            // dash, a straight move then gains its first whole pixel on the twelfth frame, so it
            // does not shoot away after a removal.
            cursorSpeed = 0.0f;
            PlaySe(kSoundRemove);
            return 1;
        }
    }
    if (Trigger(kButtonWest)) {
        wallCursorMode = 1;
        ChangeState(kStateWall);
        return 1;
    }
    SetHeldGuides(5);
    return 0;
}

// Steps along 16 wall slots with key repeat, stopping at both ends instead of wrapping. The return
// value has the same meaning as that of UpdateFloorCursor.
int32_t ClubRoomWork::UpdateWallCursor()
{
    if (!IsUiShown())
        return 0;
    if (Repeat(kButtonLeft))
        wallCursorSlot = std::max(wallCursorSlot - 1, 0);
    if (Repeat(kButtonRight))
        wallCursorSlot = std::min(wallCursorSlot + 1, 15);
    cellCursor.shown = 0;
    wallCursorShown = 1;
    int32_t piece = -1;
    // Slots count from 0 but the list stores cells from 1, so slot 7 looks for cell 8. Should two
    // pieces share a cell, the later index is taken.
    for (int32_t i = 0; i < FurniturePlacementList::kWallCapacity; ++i)
        if (wallList.IsUsed(i) && wallList.GetCellA(i) == wallCursorSlot + 1)
            piece = i;
    // Index 0 is a normal piece on the wall. The door can be picked up and moved, but it is
    // neither offered for deletion nor removed.
    objectUnderCursor = piece >= 0 && wallList.GetId(piece) != kClubRoomDoorId ? 1 : 0;
    if (Trigger(kButtonDecide)) {
        if (piece >= 0)
            PickUpWallObject(piece);
        else
            SayNotBuilt("the storage dialog");
        return 1;
    }
    if (Trigger(kButtonNorth) && piece >= 0 && wallList.GetId(piece) != kClubRoomDoorId) {
        wallList.RemoveAt(piece);
        unsavedChanges = 1;
        UpdateObjects();
        PlaySe(kSoundRemove);
        return 1;
    }
    if (Trigger(kButtonWest)) {
        wallCursorMode = 0;
        ChangeState(kStateFloor);
        return 1;
    }
    SetHeldGuides(4);
    return 0;
}

void ClubRoomWork::StepEditState()
{
    if (editState <= kStateWall) {
        // Done before the switch below, so a room without a character in slot 0 already runs the
        // floor case in this same frame.
        if (editState == kStateStart && Present(0) == nullptr)
            ChangeState(kStateFloor);
        if (editState != kStateLobby)
            Scene::ClubRoom::UpdateHideState();
    }
    switch (editState) {
    case kStateStart: {
        CClubRoomCharacter* first = Present(0);
        if (first != nullptr && first->IsBusyInRoom() && UpdateFloorCursor() != 0)
            break;
        if (first == nullptr || !first->IsBusyInRoom())
            if (UpdateFloorCursor() != 0)
                break;
        UpdateMenuKeys();
        break;
    }
    case kStateFloor:
        // A used press may have changed the state, and UpdateMenuKeys would then record the new
        // state as the one to return to.
        if (UpdateFloorCursor() == 0)
            UpdateMenuKeys();
        break;
    case kStateWall:
        if (UpdateWallCursor() == 0)
            UpdateMenuKeys();
        break;
    case kStateCarry:
        // During a carry the roles are reversed and the pointer follows the cell, so it is in the
        // right place when the character is set down.
        SetPointerToCell(cellCursor.a, cellCursor.b);
        break;
    case kStateHoldFloor:
        UpdateHeldFloorObject();
        break;
    case kStateHoldWall:
        UpdateHeldWallObject();
        break;
    case kStateSwitch:
        StepRoomSwitch();
        break;
    case kStateSwitchFadeIn:
        if (IsFadeFinished())
            ChangeState(kStateStart);
        break;
    case kStateMusic:
        // The two popups report in opposite ways: the music popup returns true when finished, the
        // set effect returns true while it runs. An absent object ends the state at once.
        if (musicSwitch == nullptr || musicSwitch->UpdateMusicPopup())
            ChangeState(kStateStart);
        break;
    case kStateSetEffect:
        if (setEffect == nullptr || !setEffect->Update())
            ChangeState(kStateStart);
        break;
    case kStateExitQuestion:
    case kStateSaveQuestion:
    case kStateFloorQuestion:
    case kStateCostQuestion:
        StepQuestion();
        break;
    default:
        break;
    }
}

// Uses stateFrames as a step number: cover the screen, swap the room, load voices, reveal. Each
// step waits by leaving the number unchanged and is tried again next frame.
void ClubRoomWork::StepRoomSwitch()
{
    switch (stateFrames) {
    case 0:
        ShowLoadingFade();
        stateFrames = 1;
        break;
    case 1:
        // The swap waits for the fade, so it is not seen, and for a running save to end. The
        // isSaving hook, when set, replaces the check of the save sequence.
        if (!IsFadeFinished() || (isSaving ? isSaving() : IsSaveSequenceRunning()))
            break;
        // Clears the occupancy left by the old room before the new one is placed.
        std::fill(std::begin(grid), std::end(grid), int16_t(-1));
        SwitchRoom(GetClubRoomSelection().currentRoom, 0);
        stateFrames = 2;
        break;
    case 2:
        if (!AreAllFilesLoaded() || (musicSwitch != nullptr && musicSwitch->IsMusicPending()))
            break;
        std::fill(std::begin(fileRequests), std::end(fileRequests), -1);
        LoadCharacterVoices();
        stateFrames = 3;
        break;
    default:
        // The fade opens once all characters are ready; if there is no manager, there is nothing
        // to wait for.
        if (const CClubRoomCharacterManager* m = Manager(); m != nullptr && !m->AreAllReady())
            break;
        FadeInAll(30);
        std::fprintf(stderr, "clubroom: room %d entered (%d pieces, %d characters)\n",
                     int(GetClubRoomSelection().currentRoom), int(floorList.GetUsedCount()), int(characterCount));
        ChangeState(kStateSwitchFadeIn);
        break;
    }
}

// The order matters: editing comes first, the objects are updated from it, and the characters get
// the result before their manager moves them.
void ClubRoomWork::Update()
{
    if (roomShown == 0)
        return;
    viewOriginX = 960;
    StepEditState();
    UpdateObjects();
    UpdateEntrance();
    for (int32_t i = 0; i < kMembers; ++i)
        if (CClubRoomCharacter* c = Present(i)) {
            // Passed as bare pointer and count, so they are handed over again each frame in case
            // the arrays have changed.
            c->SetFloorObjects(floorObjects.data(), int32_t(floorObjects.size()));
            c->SetWallObjects(wallObjects.data(), int32_t(wallObjects.size()));
        }
    if (CClubRoomCharacterManager* m = Manager())
        m->Update();
    Scene::ClubRoom::UpdateClubRoomEditWidgets();
}

// ---- Leaving ------------------------------------------------------------------------------------

namespace {

// Without a question object the answer is -1 and nothing counts as open, so StepQuestion goes
// straight back to the target state instead of waiting for ever.
int32_t AnswerOf(const ClubRoomWork::Questions* q, int32_t kind) { return q ? q->GetAnswer(kind) : -1; }
bool IsOpenQuestion(const ClubRoomWork::Questions* q, int32_t kind) { return q != nullptr && q->IsOpen(kind); }

} // namespace

// Returns 1 when a question must be answered first and 0 when leaving goes ahead. Unsaved changes
// are asked about before the cost limits, and StepQuestion calls back here after clearing the flag
// to reach the cost check.
int32_t ClubRoomWork::RequestLeave(int32_t target, int32_t next, int32_t kind)
{
    if (unsavedChanges == 0) {
        if (CountFloorCost() > kFloorCostLimit || CountWallCost() > kWallCostLimit) {
            leaveTargetState = target;
            leaveNextState = next;
            leaveKind = kind;
            if (questions)
                questions->Open(Questions::kCost, "Clubroom_Cost_Pop", "Clubroom_Cost_Pop_button_01",
                                "Clubroom_Cost_Pop_button_02", "GB_Cancel");
            ChangeState(kStateCostQuestion);
            return 1;
        }
        // A next state has priority; the scene request is used just when there is none.
        if (next != kNoLeaveState)
            ChangeState(uint32_t(next));
        else if (kind != kNone)
            pendingRequest = kind;
        return 0;
    }
    leaveTargetState = target;
    // Empty arguments leave the values stored by an earlier call, so a repeated request does not
    // lose its destination.
    if (next != kNoLeaveState)
        leaveNextState = next;
    if (kind != kNone)
        leaveKind = kind;
    if (questions) {
        const bool toMenu = leaveKind == kSceneMainMenu;
        questions->Open(Questions::kSave, "Clubroom_Exit_Pop_01", toMenu ? "GB_ReturnSave" : "GB_ContinueSave",
                        toMenu ? "GB_ReturnNotSave" : "GB_ContinueNotSave", "GB_Cancel");
    }
    if (editState != kStateSaveQuestion)
        ChangeState(kStateSaveQuestion);
    return 1;
}

// Remembers where to go for either answer, then asks. The message names the destination, with the
// main menu text for kinds other than shop and character menu.
void ClubRoomWork::OpenExitPopup(int32_t target, int32_t next, int32_t kind)
{
    const char* message = kind == kSceneShop ? "Clubroom_Exit_Pop_04"
                          : kind == kSceneCharacterMenu ? "Clubroom_Exit_Pop_03"
                                                        : "Clubroom_Exit_Pop_02";
    leaveTargetState = target;
    leaveNextState = next;
    leaveKind = kind;
    if (questions)
        questions->Open(Questions::kExit, message, "GB_Yes", "GB_No", nullptr);
    ChangeState(kStateExitQuestion);
}

// The current layout goes into its slot before the scene changes, with the earlier contents kept
// as backup. Other kinds return without touching the state.
void ClubRoomWork::OpenSubScreen(int32_t kind, int32_t shopPage, bool playSound)
{
    ClubRoomSelection& selection = GetClubRoomSelection();
    if (kind == kSceneShop) {
        StoreCurrentLayout(true);
        selection.handedRoom = selection.currentRoom;
        if (shopPage == 1)
            GetShopController().SetOpenedForTickets();
        else
            GetShopController().SetOpenedFromClubRoom();
    } else if (kind == kSceneCharacterMenu) {
        StoreCurrentLayout(true);
        selection.handedRoom = selection.currentRoom;
        OpenAtTeam(1, selection.currentRoom);
    } else {
        return;
    }
    // Set together with kStateLeaving, which takes the editor out of its cursor states while the
    // request is pending.
    pendingRequest = kind;
    ChangeState(kStateLeaving);
    if (playSound)
        PlaySe(0);
}

// The reverse of ApplyLayout: packs the live lists and room kinds into a fresh record marked as in
// use.
ClubRoomLayout ClubRoomWork::MakeLayout() const
{
    ClubRoomLayout l = ClubRoomLayout::Empty();
    l.inUse = 1;
    l.backgroundId = backgroundId;
    l.roomSize = 1;
    l.wallKind = wallKind;
    l.bgmId = bgmId;
    wallList.Pack(l.wall, ClubRoomLayout::kWallCount);
    floorList.Pack(l.floor, ClubRoomLayout::kFloorCount);
    l.floorData = floorData;
    return l;
}

// Writes into the system data record and ignores slots outside the range. It does not start a
// save; StepQuestion does that separately.
void ClubRoomWork::SaveLayout(const ClubRoomLayout& layout, int32_t slot)
{
    if (slot >= 0 && slot < kClubRoomSlotCount)
        WriteRoomSlot(*CSaveDataManager::GetInstance()->GetSystemData(), slot, layout);
}

// With backup set, the slot's old contents are put aside before being overwritten. Without it, the
// backup is dropped, because the stored layout is now the accepted one.
void ClubRoomWork::StoreCurrentLayout(bool backup)
{
    ClubRoomSelection& selection = GetClubRoomSelection();
    SystemData& record = *CSaveDataManager::GetInstance()->GetSystemData();
    const int32_t room = std::clamp<int32_t>(selection.currentRoom, 0, kClubRoomSlotCount - 1);
    if (!backup) {
        // Otherwise a later leave without saving would bring back a room older than the one just
        // saved.
        selection.backup.inUse = 0;
    } else if (selection.backup.inUse != 1) {
        // Taken once: going to the shop and then to the character menu keeps the copy from before
        // the first visit, not the unsaved layout stored by it.
        selection.backup = ReadRoomSlot(record, room);
        selection.backup.inUse = 1;
    }
    if (roomBody)
        for (int16_t r = 0; r < 8; ++r)
            for (int16_t c = 0; c < 8; ++c)
                roomBody->SetTileFlag(r, c, int8_t(floorData.IsPanelOpen(r, c) ? 1 : 2));
    SaveLayout(MakeLayout(), room);
}

// Takes the layout by value because the floor words are rewritten here, leaving the caller's copy
// unchanged. The lists are emptied, then filled, and the grid is cleared before the objects are
// built.
void ClubRoomWork::ApplyLayout(ClubRoomLayout layout, int32_t room)
{
    ReportDroppedWords(room, CheckClubRoomLayout(layout, *masterData));
    wallKind = layout.wallKind;
    backgroundId = layout.backgroundId;
    bgmId = layout.bgmId;
    // The door mat lies in front of the door.
    int32_t doorPosition = 8;
    for (const uint32_t word : layout.wall)
        if (FurniturePlacement::IsInUse(word) && FurniturePlacement::GetId(word) == kClubRoomDoorId)
            doorPosition = FurniturePlacement::GetX(word);
    // The mat's cell is worked out again from the door, so the stored cell is not relied on. Door
    // position 9 gives a turned mat, position 8 an unturned one.
    for (uint32_t& word : layout.floor)
        if (FurniturePlacement::IsInUse(word) && FurniturePlacement::GetId(word) == kClubRoomDoorId &&
            FurniturePlacement::GetCategory(word) == 0) {
            const LobbyCell front = GetWallDoorCell(doorPosition, 2);
            const uint32_t turned = doorPosition > 8 ? FurniturePlacement::kTurned : 0u;
            word = FurniturePlacement::Make(kClubRoomDoorId, 0, front.a, front.b,
                                            (FurniturePlacement::GetFlags(word) & ~8u)) | turned;
        }
    floorList.Init(false);
    wallList.Init(true);
    floorList.Unpack(layout.floor, ClubRoomLayout::kFloorCount);
    wallList.Unpack(layout.wall, ClubRoomLayout::kWallCount);
    floorData = layout.floorData;
    pendingFloorData = layout.floorData;
    ShowRoomKinds();
    bool door = false;
    for (int32_t i = 0; i < FurniturePlacementList::kWallCapacity; ++i)
        door = door || (wallList.IsUsed(i) && wallList.GetId(i) == kClubRoomDoorId);
    // The room must have a door: one is added at position 8, the same default the mat used above.
    if (!door)
        wallList.AddItem(kClubRoomDoorId, kClubRoomWallCategory, 8, 0, 0, false);
    for (int16_t& cell : grid)
        cell = -1;
    UpdateObjects();
    SortObjects();
}

void ClubRoomWork::ShowRoomKinds()
{
    FurnitureTextureCache& cache = FurnitureTextureCache::GetInstance();
    cache.SetWallTexture(wallKind);
    // Panels have their own textures: 64 calls, each taking the open or the closed kind.
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
            cache.SetFloorTexture(floorData.IsPanelOpen(r, c) ? floorData.GetOpenKind() : floorData.GetClosedKind(), r,
                                  c);
}

// Kind 0 reads a saved slot and kind 2 gives an empty room; other kinds leave the current room
// alone.
void ClubRoomWork::LoadLayout(int32_t slot, int32_t kind)
{
    ClubRoomLayout layout = ClubRoomLayout::Empty();
    if (kind == 0) {
        if (slot < 0 || slot >= kClubRoomSlotCount)
            return;
        layout = ReadRoomSlot(*CSaveDataManager::GetInstance()->GetSystemData(), slot);
        // An unused slot is replaced by a full empty layout, so none of its leftover contents
        // reach the room.
        if (layout.inUse == 0)
            layout = ClubRoomLayout::Empty();
    } else if (kind != 2) {
        return;
    }
    ApplyLayout(layout, kind == 0 ? slot : -1);
    // Cleared after ApplyLayout, as the room now matches what was loaded.
    unsavedChanges = 0;
    if (musicSwitch)
        musicSwitch->LoadRoomMusic(bgmId);
}

// Here stateFrames is a phase: 0 waits for the answer, 1 has taken it, 10 waits for the save and
// 11 is done. Phases 1 and 11 make the function return early, so an answer is handled once.
void ClubRoomWork::StepQuestion()
{
    const int32_t kind = editState == kStateExitQuestion   ? Questions::kExit
                         : editState == kStateSaveQuestion ? Questions::kSave
                         : editState == kStateFloorQuestion ? Questions::kFloor
                                                            : Questions::kCost;
    auto leaveStep = [this] {
        if (leaveNextState != kNoLeaveState)
            ChangeState(uint32_t(leaveNextState));
        else if (leaveKind != kNone)
            pendingRequest = leaveKind;
    };
    // The save question waits for the save it started.
    if (editState == kStateSaveQuestion && stateFrames == 10) {
        if (!(isSaving ? isSaving() : IsSaveSequenceRunning())) {
            stateFrames = 11;
            leaveStep();
        }
        return;
    }
    if (stateFrames != 0 || IsOpenQuestion(questions, kind))
        return;
    stateFrames = 1;
    const int32_t answer = AnswerOf(questions, kind);
    lastPopupAnswer = answer;
    switch (editState) {
    case kStateExitQuestion:
        if (answer == 1) {
            if (leaveKind == kSceneShop) {
                GetClubRoomSelection().returnCode = 2;
                OpenSubScreen(kSceneShop, 1, false);
                return;
            }
            // The exit question may lead to a second one, which must start in its waiting phase.
            stateFrames = 0;
            RequestLeave(leaveTargetState, leaveNextState, leaveKind);
            // Still in this state means that RequestLeave opened no question and had no next
            // state, so the scene request is already set.
            if (editState == kStateExitQuestion)
                ChangeState(kStateLeaving);
        } else {
            lastPopupAnswer = 2;
            ChangeState(uint32_t(leaveTargetState));
        }
        return;
    case kStateSaveQuestion:
        if (answer == 0) {
            if (CountFloorCost() > kFloorCostLimit || CountWallCost() > kWallCostLimit) {
                // Clearing the flag steers RequestLeave into its cost check. A room over the limit
                // is therefore not stored, and the cost question replaces this one.
                unsavedChanges = 0;
                RequestLeave(leaveTargetState, leaveNextState, leaveKind);
                return;
            }
            StoreCurrentLayout(false);
            (startSave ? startSave : StartSaveSequence)();
            std::fprintf(stderr, "clubroom: room %d saved\n", int(GetClubRoomSelection().currentRoom));
            unsavedChanges = 0;
            stateFrames = 10;
            return;
        }
        if (answer == 1) {
            if (leaveNextState != kNoLeaveState) {
                ChangeState(uint32_t(leaveNextState));
            } else if (leaveKind != kNone) {
                // Sub-screens may have stored unsaved edits in the slot, so declining to save puts
                // the earlier layout back before leaving.
                RestoreBackupIntoSlot();
                pendingRequest = leaveKind;
                unsavedChanges = 0;
                ChangeState(kStateLeaving);
            }
            return;
        }
        ChangeState(uint32_t(leaveTargetState));
        return;
    case kStateCostQuestion:
        if (answer == 0) {
            // Accepting gives up the edits that broke the limit by loading the stored room again;
            // then the leave continues.
            LoadLayout(GetClubRoomSelection().currentRoom, 0);
            leaveStep();
            if (pendingRequest != kNone)
                ChangeState(kStateLeaving);
        } else {
            ChangeState(uint32_t(leaveTargetState));
        }
        return;
    default:
        // The floor question belongs to the floor paint mode.
        ChangeState(answer == 1 && floorPopupChoice == kFloorQuestionChoiceKeep ? kStateFloor : kStateFloor);
        return;
    }
}

// Works once per backup: the mark is cleared afterwards, so a second call changes nothing and the
// next sub-screen visit takes a new copy.
void ClubRoomWork::RestoreBackupIntoSlot()
{
    ClubRoomSelection& selection = GetClubRoomSelection();
    if (selection.backup.inUse != 1)
        return;
    SaveLayout(selection.backup, std::clamp<int32_t>(selection.currentRoom, 0, kClubRoomSlotCount - 1));
    selection.backup.inUse = 0;
}
