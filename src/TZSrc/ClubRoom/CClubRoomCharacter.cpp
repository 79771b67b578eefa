/*
 * Decides what a club room character does from one update to the next. OnUpdate branches on
 * controlMode; on its own the character counts actionTimer up to actionInterval, then RunLottery
 * draws a state by weight. SetState runs LeaveState before EnterState, and entering a state can
 * end in a different one, so `state` has to be read again afterwards. Furniture may be chosen in
 * one draw and used in a later one, with furnitureCandidate and furnitureKind carrying the choice
 * across the walk. A pose moves the sprite onto the piece and keeps the old position in poseSavedX
 * and poseSavedY until LeavePose puts it back.
 */
#include "TZSrc/ClubRoom/CClubRoomCharacter.h"

#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/ClubRoom/CLobbyObject.h"
#include "TZSrc/GameState/CharaDataTable.h"

namespace {

// The order is part of the logic: kStand, kWalk and the two emote constants index this table, and
// entries 5 to 11 are the poses tested by IsPoseIndex.
constexpr const char* kActionNames[CClubRoomCharacter::kActionCount] = {
    "100", "100_b", "101", "007A", "002A_oneshot", "101_b", "110_b", "111_b", "112_b", "113_b", "120_b", "121_b"};
constexpr int32_t kStand = 0;
constexpr int32_t kWalk = 2;
constexpr int32_t kEmoteActionA = 3;
constexpr int32_t kEmoteActionB = 4;
constexpr int32_t kFramesPerSecond = 60;
constexpr int32_t kFirstLotteryWindow = 45;
// In squared cells and compared with <, so a piece exactly 16 cells away is already too far.
constexpr int32_t kNearestLimit = 256;
constexpr int32_t kWalkAttempts = 17;
constexpr float kPoseDepthOffset = -10.0f;
constexpr float kStandDepthOffset = -20.0f;
// The four walk directions in cells.
constexpr int32_t kWalkDirections[4][2] = {{1, -1}, {-1, 1}, {-1, -1}, {1, 1}};

CClubRoomCharacterManager* Manager() { return CClubRoomCharacterManager::GetInstance(); }

bool AnyoneSpeaking()
{
    const CClubRoomCharacterManager* m = Manager();
    return m != nullptr && m->IsAnyoneSpeaking();
}

// A new interval of the settings' seconds.
int32_t NewInterval()
{
    const ClubRoomCharacterSettings::AutoActionInterval& t = ClubRoomMasterData::GetInstance().GetAutoActionInterval();
    // Seconds become whole frames, the fraction cut off: 2.5 seconds give 150.
    const int32_t lo = int32_t(t.minimum * float(kFramesPerSecond));
    const int32_t hi = int32_t(t.maximum * float(kFramesPerSecond));
    // A maximum below the minimum is replaced by the minimum, so the range never runs backwards.
    return GetRandRange(lo, hi < lo ? lo : hi, 0);
}

// The pose a piece is used with: its reaction entry's action, 0 when it has none.
int32_t PoseKind(const CLobbyObject& o, const ClubRoomReactionFurniture** out)
{
    *out = nullptr;
    const ClubRoomMasterData& data = ClubRoomMasterData::GetInstance();
    // The piece leads to its catalogue item, whose reactionKey leads to the reaction entry; a miss
    // at either step counts as no pose.
    const int32_t index = data.FindItem(o.id, o.category);
    const ClubRoomCatalogueItem* item = index >= 0 ? data.GetItemAt(index) : nullptr;
    const ClubRoomReactionFurniture* r = item != nullptr ? data.FindReaction(item->reactionKey) : nullptr;
    if (r == nullptr || r->anim[0] == '\0')
        return 0;
    *out = r;
    return CClubRoomCharacter::FindActionIndex(r->anim);
}

} // namespace

const char* CClubRoomCharacter::GetActionName(int32_t index)
{
    return index >= 0 && index < kActionCount ? kActionNames[index] : "";
}

int32_t CClubRoomCharacter::FindActionIndex(const char* name)
{
    for (int32_t i = 0; i < kActionCount; ++i)
        if (name != nullptr && std::strcmp(kActionNames[i], name) == 0)
            return i;
    // 0 is also the index of "100", so an unknown name looks like standing; PoseKind's callers
    // therefore read 0 as no pose.
    return 0;
}

CClubRoomCharacter::CClubRoomCharacter() = default;
CClubRoomCharacter::~CClubRoomCharacter() = default;

bool CClubRoomCharacter::HasCharacter() const
{
    // The range is tested first, so the character table is asked only about ids from 0 up to, but
    // not including, kNoCharacter.
    return m_id >= 0 && m_id < CClubRoomCharacterManager::kNoCharacter && GetCharaDataTable()->IsCharaFilled(m_id);
}

bool CClubRoomCharacter::StartNamedAction(const char* name)
{
    // The player would drop its action for a name no list has: it keeps the one it plays.
    if (name == nullptr || name[0] == '\0' || m_provider.FindActionByName(name) == nullptr)
        return false;
    PlayAction(name);
    return true;
}

void CClubRoomCharacter::StartTableAction(int32_t index)
{
    // The result is ignored and the index recorded either way, so actionIndex tells which action
    // was asked for, even if the player kept another one.
    StartNamedAction(GetActionName(index));
    actionIndex = index;
}

void CClubRoomCharacter::PlaceSprite() { SetPosition(float(x), float(y), 0.0f); }

void CClubRoomCharacter::OnSetup()
{
    actionIndex = kNoAction;
    // A row that is not valid names no emote file (and the character is neither updated nor drawn).
    if (!emotesGiven && HasCharacter())
        emotes = ClubRoomMasterData::LoadEmoteVoices(m_id);
    SetDrawLayer(kCharacterLayer);
    SelectPalette(0);
    const float scale[3] = {1.5f, 1.5f, 1.5f};
    SetDrawScale(scale);
    StartTableAction(kStand);
    // Does nothing on a fresh object, whose state is already kIdle; that is why the standing
    // action is started separately just before.
    SetState(kIdle, false);
    speech = std::make_unique<ClubRoomSpeech>();
    speech->owner = this;
    PlaceSprite();
    UpdateDepth(false);
    if (state != kMemberStand && state != kExternalWalk)
        UpdateCell();
    actionInterval = NewInterval();
    // The first lottery falls due early: with an interval of 300 the timer starts between 255 and
    // 300. An interval under 45 starts from 0 at the lowest.
    const int32_t lo = actionInterval - kFirstLotteryWindow;
    actionTimer = GetRandRange(lo > 0 ? lo : 0, actionInterval, 0);
    externalWalkFrames = -1;
    visible = 1;
    path.clear();
    path.reserve(32);
    openNodes.clear();
    closedNodes.clear();
}

void CClubRoomCharacter::OnRelease() { speech.reset(); }

bool CClubRoomCharacter::IsVisible() const { return UICharacter::IsVisible() && visible != 0; }

// The saved position doubles as the flag for sitting. PlayActionIndex can show a pose action
// without one, and that does not count as being in a pose.
bool CClubRoomCharacter::IsInPose() const { return IsPoseIndex() && (poseSavedX != 0.0f || poseSavedY != 0.0f); }

bool CClubRoomCharacter::IsBusyInRoom() const
{
    return room != nullptr && room->GetRoomPhase() >= 3 && state != kExternalWalk;
}

// A featured character draws no new action until the room reaches phase 3, nor during an external
// walk.
bool CClubRoomCharacter::IsLotteryBlocked() const { return featured != 0 && !IsBusyInRoom(); }

// Scales the drawing position by 1.5 and shifts it: the default x 600, y 150 gives about 972 and
// 292.5. UseFurniture moves the cursor with the same formula, so the two should be changed
// together.
void CClubRoomCharacter::GetSpeechAnchor(float* ax, float* ay) const
{
    *ax = float(x + 44) * 1.4999993f + 6.0f;
    *ay = float(y + 75) * 1.4999993f - 45.0f;
}

void CClubRoomCharacter::RestartIdle()
{
    // Forced, so the path and step cell are cleared even when the character is already idle.
    SetState(kIdle, true);
    // A full timer makes the lottery due at the next autonomous update instead of after another
    // interval.
    actionTimer = actionInterval;
}

void CClubRoomCharacter::CancelPose()
{
    // Without this test LeavePose would move a standing character to the saved position, which is
    // 0, 0 outside a pose.
    if (!IsPoseIndex())
        return;
    StartTableAction(kStand);
    LeavePose();
}

void CClubRoomCharacter::PlayActionIndex(int32_t index)
{
    // A request for the recorded action is dropped so that the animation does not start over.
    if (index < 0 || index >= kActionCount || index == actionIndex)
        return;
    StartTableAction(index);
}

void CClubRoomCharacter::ClearFurnitureTarget()
{
    furnitureTarget = -1;
    furnitureCandidate = -1;
    furnitureKind = 0;
    targetObject = nullptr;
}

void CClubRoomCharacter::OnFurnitureRemoved(int32_t index, int32_t kind)
{
    // Floor and wall pieces are numbered separately, so index 3 can exist in both arrays; the kind
    // has to match as well.
    if (kind != furnitureKind || index != furnitureCandidate)
        return;
    furnitureKind = 0;
    furnitureCandidate = -1;
    // A character operating the piece sees the null in AutonomousUpdate and returns to idle.
    targetObject = nullptr;
    noShadow = 0;
}

// ---- The update -----------------------------------------------------------------------------

void CClubRoomCharacter::OnUpdate()
{
    if (speech) {
        speech->x = float(x);
        speech->y = float(y);
    }
    // Taken before anything moves the character, so these hold the position at the start of the
    // update.
    prevX = x;
    prevY = y;
    if (controlMode == 0) {
        AutonomousUpdate();
        return;
    }
    depthOffset = -25.0f;
    // Tested before the mode's own state is set; otherwise mode 3 would switch to kMemberStand at
    // once and cut the walk short.
    if (state == kExternalWalk) {
        StepAlongPath();
        return;
    }
    if (controlMode == 3) {
        if (state != kMemberStand)
            SetState(kMemberStand, false);
    } else if (controlMode == 1) {
        if (state != kPadWalk)
            SetState(kPadWalk, false);
        UpdatePadControl();
    } else {
        // The remaining modes show standing but leave `state` alone, so a return to mode 1 finds
        // kPadWalk still set and does not enter it again.
        if (actionIndex != kStand)
            StartTableAction(kStand);
        moving = 0;
    }
}

void CClubRoomCharacter::AutonomousUpdate()
{
    // Handled before the room is looked at, so carrying also works in phase 0; the action timer is
    // not advanced here meanwhile.
    if (state == kCarried) {
        UpdateCarried();
        return;
    }
    if (room == nullptr || room->GetRoomPhase() == 0)
        return;
    if (state != kExternalWalk) {
        ++actionTimer;
        if (actionTimer >= actionInterval) {
            // A wanderer more than 2 pixels from its step target on either axis finishes the step
            // first. The timer keeps counting, so the draw comes as soon as it is close: with a
            // target of 400 it waits at 396 and draws at 398.
            const bool stillWalking = state == kWander && (std::abs(x - stepTargetX) > 2 || std::abs(y - stepTargetY) > 2);
            if (!stillWalking && !IsLotteryBlocked())
                RunLottery();
        }
    }
    if (state == kWander || state == kExternalWalk)
        StepAlongPath();
    else if (state == kOperate) {
        if (targetObject == nullptr) {
            SetState(kIdle, false);
            actionTimer = 0;
            return;
        }
        // Frames count from 0, so a 30-frame animation started by PlayOnce is finished at frame
        // 29.
        if (targetObject->frame == targetObject->frameCount - 1)
            ReturnFromOperating();
    }
    if (state == kExternalWalk && externalWalkFrames >= 0)
        ++externalWalkFrames;
    room->SetOwnAvatarPosition(x, y);
    SetHighlight(highlighted);
}

void CClubRoomCharacter::ReturnFromOperating()
{
    // The caller has already checked that the target is not null.
    CLobbyObject* o = targetObject;
    SetState(kIdle, false);
    const ClubRoomEmoteVoice* e = FindEmote(o->GetName());
    // An entry with a text belongs to Speak, through UseFurniture; one without a text is played
    // here as a plain emote after the operation.
    if (e != nullptr && e->localizeId[0] == '\0') {
        FaceTowards(*o, false);
        // 12 lies outside both the table and the pose range, so the emote is not taken for a pose,
        // and the next entry into kIdle starts standing again.
        actionIndex = kEmoteAction;
        StartNamedAction(e->emoteId);
    }
    targetObject = nullptr;
    actionTimer = 0;
}

// ---- The lottery ----------------------------------------------------------------------------

void CClubRoomCharacter::RunLottery()
{
    const ClubRoomCharacterSettings::ActionLottery& lottery = ClubRoomMasterData::GetInstance().GetActionLottery();
    uint16_t sum = 0;
    for (const int16_t w : lottery.weights)
        sum = uint16_t(sum + uint16_t(w));
    int32_t chosen = kIdle;
    // With all weights 0 the character idles, which also avoids a remainder by zero below.
    if (sum != 0) {
        for (int32_t draw = 0; draw <= kLotteryRedraws; ++draw) {
            // Up to 16 draws are made, numbers 0 to 15; the next pass only gives up and settles
            // for idle.
            if (draw == kLotteryRedraws) {
                chosen = kIdle;
                break;
            }
            // Kept in a field because RandomWalk takes its first direction from it.
            lotteryRandom = GetRand(0);
            // The index found is the state number itself. With weights 40, 10, 10 and so on, 55
            // passes the first (15 left) and the second (5 left) and stops at 2, kEmoteB. The last
            // index is not compared; it takes whatever is left.
            int32_t v = int32_t(uint32_t(lotteryRandom) % sum);
            int32_t i = 0;
            for (; i < ClubRoomCharacterSettings::ActionLottery::kCount - 1; ++i) {
                if (v < lottery.weights[i])
                    break;
                v -= lottery.weights[i];
            }
            chosen = i;
            // Idle, emotes and wandering are accepted at once; from kUseFurniture up the draw also
            // needs silence in the room and an unblocked character.
            if (chosen < kUseFurniture)
                break;
            const bool roomAllows = featured == 0 || (room != nullptr && room->GetRoomPhase() >= 3 && state != kExternalWalk);
            if (!AnyoneSpeaking() && roomAllows)
                break;
        }
    }
    // Not forced: a wanderer that draws kWander again keeps its present path.
    SetState(chosen, false);
    actionTimer = 0;
    actionInterval = NewInterval();
}

// ---- The state machine ----------------------------------------------------------------------

void CClubRoomCharacter::SetState(int32_t newState, bool force)
{
    if (!force && newState == state)
        return;
    // Leaving comes first because LeavePose restores the position from which the new state may
    // start walking or searching.
    LeaveState(state, newState);
    EnterState(newState);
}

void CClubRoomCharacter::LeaveState(int32_t oldState, int32_t newState)
{
    // Goes by the action and the saved position rather than oldState, so a character still seated
    // is put back whichever state it is in.
    if (IsPoseIndex() && poseSavedX != 0.0f && poseSavedY != 0.0f && newState != kPose)
        LeavePose();
    switch (oldState) {
    case kMonologue: CloseSpeech(); break;
    case kReact:
        CloseSpeech();
        furnitureTarget = -1;
        furnitureCandidate = -1;
        furnitureKind = 0;
        break;
    case kPose:
    case kOperate:
        // Forgetting the piece makes the next furniture draw search again instead of returning to
        // the same one.
        furnitureTarget = -1;
        furnitureCandidate = -1;
        furnitureKind = 0;
        break;
    case kCarried: SetDrawLayer(kCharacterLayer); break;
    default: break;
    }
}

void CClubRoomCharacter::EnterState(int32_t newState)
{
    if (newState >= kIdle && newState <= kWander)
        noShadow = 0;
    switch (newState) {
    case kIdle:
        state = kIdle;
        if (actionIndex != kStand)
            StartTableAction(kStand);
        stepCellX = stepCellY = -1;
        // Dropping the path is what ends a walk when idle is entered halfway.
        path.clear();
        openNodes.clear();
        closedNodes.clear();
        return;
    case kEmoteA:
        state = kEmoteA;
        if (actionIndex != kEmoteActionA)
            StartTableAction(kEmoteActionA);
        return;
    case kEmoteB:
        state = kEmoteB;
        if (actionIndex != kEmoteActionB)
            StartTableAction(kEmoteActionB);
        return;
    case kWander:
        // Set before RandomWalk, whose unforced fall back to kIdle would be ignored if `state`
        // were still kIdle.
        state = kWander;
        RandomWalk();
        // RandomWalk may have ended in idle; the walking action must not start then.
        if (state == kWander && actionIndex != kWalk)
            StartTableAction(kWalk);
        return;
    // ChooseFurniture writes `state` itself, since it can end in a walk, a pose, a reaction, an
    // operation or idle.
    case kUseFurniture: ChooseFurniture(); return;
    case kMonologue:
        state = kMonologue;
        // The mask gives 0 to 7, so the monologue number is 1 to 8; a draw of 13 gives 6.
        Speak(0, (GetRand(0) & 7) + 1, nullptr);
        // LeavePose restores the position but not the action, so without this the character would
        // keep its seated pose on the bare floor.
        if (IsPoseIndex())
            StartTableAction(kStand);
        return;
    case kOperate:
        state = kOperate;
        if (actionIndex != kStand)
            StartTableAction(kStand);
        actionTimer = 0;
        return;
    case kExternalWalk:
        state = kExternalWalk;
        // From 0 on, AutonomousUpdate counts the frames of the walk; the -1 from set-up keeps the
        // counter still.
        externalWalkFrames = 0;
        if (actionIndex != kWalk)
            StartTableAction(kWalk);
        return;
    case kCarried:
        state = kCarried;
        // Paired with LeaveState, which returns the sprite to kCharacterLayer when carrying ends.
        SetDrawLayer(kCarriedLayer);
        return;
    default: state = newState; return;
    }
}

bool CClubRoomCharacter::CellFreeForMe(int32_t a, int32_t b) const
{
    const CClubRoomCharacterManager* m = Manager();
    if (m != nullptr && m->IsCellTaken(a, b, this))
        return false;
    // Without a room no cell is free, so RandomWalk ends in idle.
    return room != nullptr && room->IsWalkable(a, b);
}

void CClubRoomCharacter::RandomWalk()
{
    const ClubRoomCharacterSettings::MoveRange& range = ClubRoomMasterData::GetInstance().GetMoveRange();
    int32_t lo = range.minimum, hi = range.maximum;
    // Equal limits count as unset too: 3 and 3 give the range 2 to 6.
    if (hi <= lo) {
        lo = 2;
        hi = 6;
    }
    const int32_t distance = lo + GetRand(0) % (hi - lo + 1);
    if (distance > 0) {
        // The remainder of a negative number can be negative: -3 becomes 1, a valid row of the
        // direction table.
        int32_t start = lotteryRandom % 4;
        if (start < 0)
            start += 4;
        for (int32_t attempt = 0; attempt < kWalkAttempts; ++attempt) {
            // The distance is split over both axes: 5 with a = 2 leaves b = 3, and direction {1,
            // -1} leads from cell 8, 8 to 10, 5. As a stays below the distance, b is at least 1
            // and the target is never the character's own cell.
            const int32_t a = GetRand(0) % distance;
            const int32_t b = distance - a;
            for (int32_t k = 0; k < 4; ++k) {
                const int32_t* d = kWalkDirections[(start + k) % 4];
                const int32_t tx = cellX + d[0] * a, ty = cellY + d[1] * b;
                if (CellFreeForMe(tx, ty)) {
                    WalkTo(tx, ty);
                    // A random target is no furniture; a leftover candidate would be used on
                    // arrival by ChooseFurniture.
                    furnitureCandidate = -1;
                    return;
                }
            }
        }
    }
    // No free cell in up to 68 tries, 17 splits in 4 directions: the character idles.
    actionTimer = 0;
    furnitureCandidate = -1;
    SetState(kIdle, false);
}

void CClubRoomCharacter::ChooseFurniture()
{
    // No steps left with a candidate set means the walk to the piece is over. Both searches number
    // pieces from 1, so 0 is no candidate.
    if (pathRemaining == 0 && furnitureCandidate > 0)
        furnitureTarget = furnitureCandidate;
    if (furnitureTarget >= 0) {
        // A piece being edited is given up, and the character wanders instead.
        if (room != nullptr && room->IsObjectEdited(furnitureKind, furnitureTarget)) {
            furnitureTarget = -1;
            state = kWander;
            EnterState(kWander);
            return;
        }
        if (!UseFurniture()) {
            furnitureKind = 0;
            furnitureCandidate = -1;
            state = kUseFurniture;
        }
        return;
    }
    uint32_t cell = PackCell(-1, -1);
    CLobbyObject* found = FindFurniture(&cell);
    if (found == nullptr || IsLotteryBlocked()) {
        EnterState(kWander);
        return;
    }
    const int32_t cx = PackedCellX(cell), cy = PackedCellY(cell);
    // Already on the use cell, so the piece is used in this same draw without a walk.
    if (cx == cellX && cy == cellY) {
        furnitureTarget = furnitureCandidate;
        if (!UseFurniture()) {
            furnitureKind = 0;
            furnitureCandidate = -1;
            state = kUseFurniture;
        }
        return;
    }
    state = kWander;
    StartTableAction(kWalk);
    noShadow = 0;
    const int16_t keep = furnitureCandidate;
    const int32_t keepKind = furnitureKind;
    WalkTo(cx, cy);
    // The walk keeps the choice: the next lottery drawing 4 on the use cell uses it.
    if (state == kWander) {
        furnitureCandidate = keep;
        furnitureKind = keepKind;
    }
}

CLobbyObject* CClubRoomCharacter::FindFurniture(uint32_t* outCell)
{
    CClubRoomCharacterManager* m = Manager();
    CLobbyObject* best = nullptr;
    int32_t bestDistance = kNearestLimit;
    for (int32_t i = 1; i < floorObjectCount && floorObjects != nullptr; ++i) {
        CLobbyObject& o = floorObjects[i];
        if (!o.inUse || (room != nullptr && room->IsObjectEdited(0, i)))
            continue;
        const ClubRoomReactionFurniture* reaction = nullptr;
        // A piece is worth visiting if it has a pose, can be operated or has an emote entry; one
        // of the three is enough.
        const bool usable = PoseKind(o, &reaction) != 0 || (o.flags & 2) != 0 || FindEmote(o.GetName()) != nullptr;
        if (!usable || (m != nullptr && m->IsFurnitureTaken(m_id, 0, i)))
            continue;
        const LobbyCell use = o.PickUseCell();
        if (!IsRoomCell(use.a, use.b) || !CellFreeForMe(use.a, use.b))
            continue;
        // pathRemaining is lent to the search, filled with the cell distance when it is 0 (from 2,
        // 7 to 5, 9 that is 5), and then put back, because ChooseFurniture reads 0 as arrival.
        const int32_t keep = pathRemaining;
        if (pathRemaining == 0)
            pathRemaining = std::abs(use.a - cellX) + std::abs(use.b - cellY);
        const bool reachable = (use.a == cellX && use.b == cellY) || FindPath(PackCell(use.a, use.b));
        pathRemaining = keep;
        if (!reachable)
            continue;
        // Measured to the piece's own cell, not the use cell, and left squared: 3 and 4 cells away
        // count as 25.
        const int32_t da = o.cellA - cellX, db = o.cellB - cellY;
        const int32_t distance = da * da + db * db;
        // On a tie the earlier piece stays. The wall loop goes on with the same best distance, so
        // a wall piece must be strictly nearer than the best floor piece.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &o;
            // The choice is also left in the fields, which ChooseFurniture and UseFurniture read;
            // the returned pointer alone does not tell the array.
            furnitureCandidate = int16_t(i);
            furnitureKind = 0;
            *outCell = PackCell(use.a, use.b);
        }
    }
    for (int32_t i = 1; i < wallObjectCount && wallObjects != nullptr; ++i) {
        CLobbyWallObject& o = wallObjects[i];
        if (!o.inUse || room == nullptr || !room->IsWallPieceUsable(o.id) || room->IsObjectEdited(1, i) ||
            (m != nullptr && m->IsFurnitureTaken(m_id, 1, i)))
            continue;
        const LobbyCell front = GetWallFrontCell(o.cellA, o.GetGridWidth());
        if (!IsRoomCell(front.a, front.b))
            continue;
        const int32_t size = o.GetGridWidth() > 0 ? o.GetGridWidth() : 1;
        // A piece 2 wide is shifted by up to 3 cells along its wall. The shift affects only the
        // distance compared; the cell handed out is the front cell.
        const int32_t along = GetRand(0) % (2 * size);
        const int32_t fa = o.cellA < 9 ? front.a + along : front.a;
        const int32_t fb = o.cellA < 9 ? front.b : front.b + along;
        const int32_t da = fa - cellX, db = fb - cellY;
        const int32_t distance = da * da + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &o;
            furnitureCandidate = int16_t(i);
            furnitureKind = 1;
            *outCell = PackCell(front.a, front.b);
        }
    }
    return best;
}

bool CClubRoomCharacter::UseFurniture()
{
    // False means there is no piece to use; true means the call has set a state, even if that is
    // only idle.
    if (furnitureCandidate < 0)
        return false;
    CLobbyObject* o = nullptr;
    if (furnitureKind == 0 && floorObjects != nullptr && furnitureCandidate < floorObjectCount)
        o = &floorObjects[furnitureCandidate];
    else if (furnitureKind == 1 && wallObjects != nullptr && furnitureCandidate < wallObjectCount)
        o = &wallObjects[furnitureCandidate];
    if (o == nullptr || !o->inUse)
        return false;
    const bool wall = furnitureKind == 1;
    const ClubRoomEmoteVoice* e = FindEmote(o->GetName());
    const ClubRoomReactionFurniture* reaction = nullptr;
    // Wall pieces have no pose, so they can only be reacted to or operated.
    const int32_t k = wall ? 0 : PoseKind(*o, &reaction);
    const bool operable = (o->flags & 2) != 0;
    enum { kReactTo, kOperateIt, kUseIt } how;
    if (e != nullptr) {
        const bool hasSpeech = e->localizeId[0] != '\0';
        // With a text, an operable piece is operated in about half the cases; without one it is
        // operated every time. If it also has a pose, half of the reactions become sitting: about
        // 50% operate, 25% react, 25% pose.
        how = (!operable || (hasSpeech && GetRand(0) % 100 < 50)) ? kReactTo : kOperateIt;
        if (how == kReactTo && k != 0 && GetRand(0) % 100 < 50)
            how = kUseIt;
    } else {
        // Without an emote entry a pose goes before operating; a piece with neither falls through
        // to idle below.
        how = k != 0 ? kUseIt : operable ? kOperateIt : kUseIt;
    }
    if (how == kReactTo) {
        FaceTowards(*o, wall);
        Speak(1, 0, e);
        state = kReact;
        noShadow = 0;
        return true;
    }
    if (how == kOperateIt) {
        targetObject = o;
        FaceTowards(*o, wall);
        // AutonomousUpdate watches for the last frame of this run to end the operation.
        o->PlayOnce();
        state = kOperate;
        noShadow = 0;
        return true;
    }
    if (k == 0) {
        SetState(kIdle, false);
        return true;
    }
    targetObject = o;
    // Must be saved before x and y are overwritten below, since LeavePose returns the character to
    // this spot.
    poseSavedX = float(x);
    poseSavedY = float(y);
    // True when exactly one of the two reversals applies: a turned piece with a normal animation
    // faces 0 and takes the reverse offsets, while two reversals cancel out.
    const bool f = (reaction->isAnimReverse == 0) != (o->turned == 0);
    SetFacing(f ? 0 : 1);
    const int32_t dx = f ? reaction->animOffsetReverseX : reaction->animOffsetX;
    const int32_t dy = f ? reaction->animOffsetReverseY : reaction->animOffsetY;
    x = dx + int32_t(o->GetScreenX() - 40.0f);
    y = int32_t(o->GetScreenY()) + dy;
    depthOffset = kPoseDepthOffset;
    if (highlighted && room != nullptr)
        room->MoveCursorTo(float(x + 44) * 1.4999993f + 6.0f, float(y + 75) * 1.4999993f - 45.0f);
    // Actions 6 to 11 hide the shadow; "101_b", index 5, keeps it.
    noShadow = (k >= 6 && k != 12) ? 1 : 0;
    if (k != actionIndex && k <= kLastPose)
        StartTableAction(k);
    PlaceSprite();
    UpdateDepth(false);
    UpdateCell();
    state = kPose;
    return true;
}

void CClubRoomCharacter::LeavePose()
{
    // The pose moved the character onto the piece; this returns it to where it stood before.
    x = int32_t(poseSavedX);
    y = int32_t(poseSavedY);
    PlaceSprite();
    UpdateDepth(true);
    UpdateDepth(false);
    if (state != kMemberStand && state != kExternalWalk)
        UpdateCell();
    // Clearing the saved position marks the pose as over, so LeaveState does not restore it a
    // second time.
    poseSavedX = poseSavedY = 0.0f;
    noShadow = 0;
    targetObject = nullptr;
    depthOffset = kStandDepthOffset;
    // UseFurniture had moved the cursor to the seated position; it goes back to the character's
    // cell.
    if (highlighted && room != nullptr)
        room->MoveCursorToCell(cellX, cellY);
    // Comes last, so the room gets a character whose position and pose fields are already
    // restored.
    if (room != nullptr)
        room->RelocateCharacter(*this);
}

void CClubRoomCharacter::FaceTowards(const CLobbyObject& object, bool wall)
{
    // For a wall piece the side follows from cellA, 9 and up facing 1. For a floor piece the
    // character's x plus 44 is compared with the piece: at x 600 it faces 1 towards a piece at
    // 700.
    if (wall)
        SetFacing(object.cellA > 8 ? 1 : 0);
    else
        SetFacing(float(x + 44) < object.GetScreenX() ? 1 : 0);
}
