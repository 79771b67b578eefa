/*
 * Turns HUD request words into live scene objects. Other code sets a slot's request; once a frame
 * Update passes the slots to Sync, which creates or deletes to match, and only then runs the steps
 * that push values into the live objects through SetETCObjTreeParam. Because creation comes first,
 * an object made this frame already gets its values this frame, while a request changed by a later
 * step waits for the next Update. Reset blanks the record for a match and RemoveAll deletes the
 * objects at its end. The survival game type leaves Update early for its own path.
 */
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"

#include <cmath>

#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

constexpr int32_t kSceneGroup = 0;
// Shared bound for the script flags, parameter words and registers of an object; InWords rejects
// an index outside it, negative ones included.
constexpr int32_t kWords = 8;

// Character statuses the HUD tests.

MainGame_CBase* g_body = nullptr;

bool InWords(int32_t i) { return i >= 0 && i < kWords; }

MainGameSequenceManager* Sequence() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }

// False as well when there is no sequence manager, so phase-dependent steps simply stay idle then.
bool CheckPhase(SequenceSubPhase subPhase)
{
    MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr && sequence->CheckPhase(subPhase, -1);
}

// One object of the tree, without its descendants.
void ApplyTreeOp(GAME_CETCObjParam& o, int32_t op, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f)
{
    MainGame_CBase* body = MainGameHud::GetBody();
    switch (op) {
    case 0:
        // Conditions are tested per object, not once for the tree, so one call can change some
        // descendants and leave others alone.
        if (InWords(a))
            o.scriptFlags[a] = b;
        break;
    case 1:
        o.position[0] = static_cast<float>(a);
        o.position[1] = static_cast<float>(b);
        // No break after a match: anchors sharing the object's id are all moved, keeping the
        // body's copy equal to the object's position.
        if (body != nullptr)
            for (HudAnchor& anchor : body->GetAnchors())
                if (anchor.id == o.id) {
                    anchor.x = o.position[0];
                    anchor.y = o.position[1];
                }
        break;
    case 2:
    case 3: {
        // A nonzero c means a and b are thousandths: a = 1500 gives 1.5 with c = 1 and 1500 with c
        // = 0.
        const float s = c != 0 ? 1000.0f : 1.0f;
        float* target = op == 2 ? o.offset : o.offsetVelocity;
        // Op 2 accumulates while op 3 overwrites, so repeating op 2 moves the object further and
        // repeating op 3 changes nothing.
        if (op == 2) {
            target[0] += static_cast<float>(a) / s;
            target[1] += static_cast<float>(b) / s;
        } else {
            target[0] = static_cast<float>(a) / s;
            target[1] = static_cast<float>(b) / s;
        }
        break;
    }
    case 4:
        if (InWords(a))
            o.paramWords[a] = b;
        break;
    case 5:
        if (InWords(a))
            o.registers[a] = static_cast<int8_t>(b);
        break;
    case 6:
        // The second condition is dropped only by e == -1; another out-of-range e makes the whole
        // test fail. With a = 5, b = 1, c = 4, d = 6, e = 0, f = 2, word 5 becomes 1 just where
        // word 4 is 6 and word 0 is 2.
        if (InWords(a) && InWords(c) && o.paramWords[c] == d && (e == -1 || (InWords(e) && o.paramWords[e] == f)))
            o.paramWords[a] = b;
        break;
    case 7:
        // Leaves the scale, the anchors and the flag untouched. A caller that omits c gets 0 and
        // so tests word 0; an index outside the range, such as -1, switches the test off.
        if (InWords(c) && o.paramWords[c] == 1)
            break;
        o.scale[0] = static_cast<float>(a) / 1000.0f;
        o.scale[1] = static_cast<float>(b) / 1000.0f;
        if (body != nullptr)
            for (HudAnchor& anchor : body->GetAnchors())
                if (anchor.id == o.id) {
                    anchor.scaleX = o.scale[0];
                    anchor.scaleY = o.scale[1];
                }
        // Only the horizontal value decides, and this op sets the flag without ever clearing it,
        // so scaling back to 1000 leaves it on.
        if (a != 1000)
            o.flags |= GAME_CETCObjParam::kFlagShader50;
        break;
    case 8: o.priority1 = static_cast<float>(a); break;
    case 9: o.suspended = a != 0 ? 1 : 0; break;
    default: break;
    }
}

// Walks the tree below `o`. A child is reached once: through its slot, or (when the slots
// hold fewer than the child count) through the group's list, skipping those already reached
// so that a relative change (op 2) is not applied twice.
void ApplyTree(GAME_CETCObjParam& o, int32_t op, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
               int32_t depth)
{
    // The parent is changed before its children are looked up, and recursion repeats that order on
    // each level.
    ApplyTreeOp(o, op, a, b, c, d, e, f);
    // The pool is finite and ids are unique, so a tree is never deeper than the pool; the
    // bound only guards a corrupted parent chain.
    if (depth > GAME_CETCManager::kPoolSize)
        return;
    GAME_CETCObjParam* reached[GAME_CETCObjParam::kChildSlots];
    int32_t found = 0;
    for (GAME_CETCObjParam* child : o.children) {
        if (found >= o.childCount)
            break;
        // Slots may hold pointers to pool records that now belong to another object; the parent id
        // check keeps the change inside this tree.
        if (child == nullptr || child->parentId != o.id)
            continue;
        reached[found++] = child;
        ApplyTree(*child, op, a, b, c, d, e, f, depth + 1);
    }
    // Saves the scan of the group's list when the slots already gave the full count, which
    // includes an object with no children.
    if (found >= o.childCount)
        return;
    const QX_LooseList& list = GAME_CETCManager::GetInstance().GetLiveList(o.group);
    for (QX_ListNode* n = list.head; n != nullptr; n = n->next) {
        GAME_CETCObjParam* other = static_cast<GAME_CETCObjParam*>(n);
        if (other == &o || other->parentId != o.id)
            continue;
        bool seen = false;
        for (int32_t i = 0; i < found && !seen; ++i)
            seen = reached[i] == other;
        if (!seen)
            ApplyTree(*other, op, a, b, c, d, e, f, depth + 1);
    }
}

} // namespace

// ---- Slots ------------------------------------------------------------------------------

GAME_CETCObjParam* HudObjectSlot::Live() const
{
    // Looks the id up again rather than reading through the stored pointer, since the pool record
    // behind it may have been reused. The lookup must return the same record, and a finished
    // object that can still be found counts as gone.
    if (object == nullptr)
        return nullptr;
    GAME_CETCObjParam* found = GAME_CETCManager::GetInstance().FindObjectByID(id, kSceneGroup);
    return found == object && found->finished == 0 ? found : nullptr;
}

void HudObjectSlot::Sync(const char* name)
{
    if (request == 0) {
        if (object != nullptr) {
            // Only the slot's own object: a record reused since belongs to someone else.
            if (Live() != nullptr) {
                GAME_CETCManager::GetInstance().DeleteObjectByID(id);
                MainGameHud::NoteEvent('-', entryName);
            }
            // Done even when the object had already ended, so the slot is empty and a later
            // request can create a new one.
            Forget();
        }
        return;
    }
    // An object that ended by its own script still leaves its pointer here, so a slot whose
    // request stays set does not restart it. To play an element again, the request must go to 0
    // and through Sync before it is set again.
    if (object != nullptr || name == nullptr)
        return;
    object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, kSceneGroup);
    id = object != nullptr ? object->id : 0;
    if (object != nullptr) {
        // Only the pointer is kept, and it is read again when the deletion is noted, so the name
        // must outlive the object; string literals do.
        entryName = name;
        MainGameHud::NoteEvent('+', name);
    }
}

void HudObjectSlot::TurnOff()
{
    // A slot whose request was already cleared directly is skipped, and its object then stays
    // until the next Sync.
    if (request == 0)
        return;
    request = 0;
    Sync(nullptr);
}

void HudObjectSlot::ForceOn(const char* name)
{
    // Can be called every frame: Sync leaves a slot that already has an object as it is.
    request = 1;
    Sync(name);
}

void SetETCObjTreeParam(GAME_CETCObjParam* object, int32_t op, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                        int32_t f)
{
    // Accepting null lets callers pass the result of Live() without a check of their own.
    if (object != nullptr)
        ApplyTree(*object, op, a, b, c, d, e, f, 0);
}

GAME_CETCObjParam* CreateChildCopy(GAME_CETCObjParam* parent, const char* name, int32_t firstWord, int32_t wordCount)
{
    if (parent == nullptr)
        return nullptr;
    GAME_CETCObjParam* child = parent->CreateChildByName(name);
    if (child == nullptr)
        return nullptr;
    // Words outside the range are skipped: firstWord 6 with wordCount 4 copies words 6 and 7 only.
    // The copy happens once, so later changes of the parent do not follow by themselves.
    for (int32_t i = firstWord; i < firstWord + wordCount; ++i)
        if (InWords(i))
            child->paramWords[i] = parent->paramWords[i];
    child->position[0] = parent->position[0];
    child->position[1] = parent->position[1];
    child->scale[0] = parent->scale[0];
    child->scale[1] = parent->scale[1];
    return child;
}

// ---- The record -------------------------------------------------------------------------

MainGameHud& MainGameHud::GetInstance()
{
    static MainGameHud hud;
    return hud;
}

// The pointer is borrowed, not owned. Passing null makes GetBody return to the match's registered
// body.
void MainGameHud::SetBody(MainGame_CBase* body) { g_body = body; }

MainGame_CBase* MainGameHud::GetBody()
{
    if (g_body != nullptr)
        return g_body;
    return game_MainGameCommon::GetInstance()->GetMainGameBody();
}

const char* MainGameHud::EntryMainName(int32_t gameType)
{
    switch (gameType) {
    case kGameTypeRedorore: return "VANTO_MainGameEntryMain_Dodge";
    case kGameTypeBasket: return "VANTO_MainGameEntryMain_Basket";
    case kGameTypeDidaz: return "VANTO_MainGameEntryMain_Didaz";
    case kGameTypeKivtan: return "VANTO_Kivtan_Header";
    default: return "VANTO_MainGameEntryMain";
    }
}

const char* MainGameHud::LiveName(int32_t gameType)
{
    if (gameType == kGameTypeKivtan)
        return "VANTO_Kivtan_Footer";
    return gameType == kGameTypeRedorore ? "VANTO_MainGameLive_Dodge" : "VANTO_MainGameLive";
}

const char* MainGameHud::GameResultName(int32_t gameType)
{
    switch (gameType) {
    case kGameTypeRun: return "gameResultRun";
    case kGameTypeRedorore: return "gameResultDodge";
    case kGameTypeBasket: return "gameResultBasket";
    case kGameTypeDidaz: return "gameResultDidaz";
    default: return "VANTO_MainGameEntryGameResult2";
    }
}

HudObjectSlot* MainGameHud::FixedSlot(int32_t i)
{
    // The order is a contract, because winners' marks are addressed by index: decoNumber1 starts
    // at 14, decoNumber2 is 18 and resultSideIcon starts at 21. Adding or moving a slot shifts
    // those numbers and must go with kFixedSlots.
    HudObjectSlot* const slots[kFixedSlots] = {
        &entryMain,      &live,           &entryCountDown, &entryLapChange,  &gameResult,      &liveInGoal,
        &seqChange,      &score,          &lineInGoal1,    &lineInGoal2,     &inGoal2Effect,   &goalWhiteOut,
        &timer,          &overtimeDisp,   &decoNumber1[0], &decoNumber1[1],  &decoNumber1[2],  &decoNumber1[3],
        &decoNumber2,    &decoNumber3,    &decoNumber4,    &resultSideIcon[0], &resultSideIcon[1],
        &resultSideIcon[2], &resultSideIcon[3], &finishCountDown, &gameSet, &timeLeft,     &dodgeRoundDisp,
        &dodgeCpuSkip,   &coinScatterGuide, &weatherDisp,
    };
    // Null only for an index out of range; the loops here run from 0 to kFixedSlots - 1 and so
    // dereference without a check.
    return i >= 0 && i < kFixedSlots ? slots[i] : nullptr;
}

void MainGameHud::NoteEvent(char sign, const char* name)
{
    // Slots have no link to their record, so the text goes to the single instance. Events noted
    // between two updates, as by a forced countdown, are wiped when the next Update starts.
    std::string& events = GetInstance().frameEvents;
    events += ' ';
    events += sign;
    events += name != nullptr ? name : "?";
}

void MainGameHud::StartHud(int32_t sequenceWord)
{
    const int32_t type = GetGameType();
    entryMain.request = 1;
    score.request = 1;
    live.request = 1;
    // Run keeps the 1 that Reset stored; in other types a nonzero sequence word gives 0, which
    // makes UpdateHudOn set word 7 of the score tree.
    if (type != kGameTypeRun)
        crownSwitch = sequenceWord == 0 ? 1 : 0;
    if (type == kGameTypeRedorore || type == kGameTypeBasket || type == kGameTypeDidaz)
        timer.request = 1;
    if (type == kGameTypeRedorore)
        dodgeRoundDisp.request = 1;
}

void MainGameHud::ShowCountdown(bool force)
{
    // Sync ignores a requested slot that still has an object, so the old countdown is deleted here
    // first; the next Update then creates a new one from its beginning.
    if (force && entryCountDown.request != 0) {
        entryCountDown.request = 0;
        entryCountDown.Sync(nullptr);
    }
    entryCountDown.request = 1;
}

void MainGameHud::SetResultDisplay(int32_t on)
{
    resultDisplay = on;
    gameResult.request = on != 0 ? 1 : 0;
    // Cleared before marking so that a player who lost first place does not keep an old mark.
    // Players sharing rank 0 are all marked.
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        winnerWords[p] = 0;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (gameCharacter* c = CharacterOf(p); c != nullptr && c->GetRank() == 0)
            winnerWords[p] = on;
}

void MainGameHud::ClearRequests()
{
    // Covers the fixed slots only; plates, off-screen icons, cut-ins and guides keep their state.
    // Objects remain until the next Sync sees the cleared request.
    for (int32_t i = 0; i < kFixedSlots; ++i)
        FixedSlot(i)->request = 0;
    timeLeftFrames = 0;
    buzzer = 0;
}

void MainGameHud::SetCoinKind(int32_t player, int32_t kind)
{
    if (player >= 0 && player < GameState::kPlayerCount)
        pointKindOverride[player] = static_cast<int8_t>(kind);
}

void MainGameHud::Reset()
{
    if (MainGame_CBase* body = GetBody()) {
        std::vector<HudAnchor>& anchors = body->GetAnchors();
        anchors.clear();
        // Clearing keeps the capacity, so this allocates only for a fresh vector or after
        // RemoveAll has given the storage back.
        if (anchors.capacity() < 256)
            anchors.reserve(256);
    }
    // Blanks the slots without deleting their objects. RemoveAll has to come first, or an object
    // still alive would have no slot left to delete it.
    for (int32_t i = 0; i < kFixedSlots; ++i)
        *FixedSlot(i) = HudObjectSlot{};
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        playerGroup[p] = nullptr;
        camOutIcon[p] = HudObjectSlot{};
        camOutPos[p][0] = camOutPos[p][1] = 0.0f;
        camOutPos[p][2] = -1.0f;
    }
    // The bubbles of the last match's characters are not this match's.
    ResetOffScreenMarkers();
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        playerFlags[p] = defeatMarks[p] = winnerWords[p] = 0;
    courseHoldFrames = 0;
    lowGutsWarning = 0;
    resultDisplay = 0;
    frameEvents.clear();
    // Starting at 1 makes the first update with the HUD on count as its first frame, see
    // UpdateHudOn.
    hudFrames = 1;
    clearPlayerMarks = 0;
    crownSwitch = 1;
    ResetCutinQueues();
    for (HudObjectSlot& s : didazGuides)
        s = HudObjectSlot{};
    didazEaterGuide = HudObjectSlot{};
    for (HudObjectSlot& s : didazSlots)
        s = HudObjectSlot{};
    ResetCompanions();
    resultOnce = 0;
    survivalResultShown = 0;
    coinScatterFlag = 0;
    matchPointer = nullptr;
    timeLeftFrames = 0;
    buzzer = 0;
    effectOwners.clear();
    if (GetGameType() == kGameTypeKivtan) {
        for (HudObjectSlot* s : {&commonPopup, &popupContent, &treasureBox, &treasureBgColor, &treasureChara,
                                 &pointEffects, &pointEffectsEx, &textAnimation})
            *s = HudObjectSlot{};
        MakeKivtanUi();
    }
    SetInGameHudServices(this);
}

void MainGameHud::RemoveAll()
{
    for (int32_t i = 0; i < kFixedSlots; ++i) {
        HudObjectSlot* s = FixedSlot(i);
        // TurnOff would not do here: it returns at once when the request is already 0, and would
        // leave an object whose request was cleared after the last Sync.
        s->request = 0;
        s->Sync(nullptr);
    }
    for (HudObjectSlot* group : {playerPlate, camOutIcon})
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
            group[p].request = 0;
            group[p].Sync(nullptr);
        }
    for (HudObjectSlot& s : didazGuides) {
        s.request = 0;
        s.Sync(nullptr);
    }
    didazEaterGuide.request = 0;
    didazEaterGuide.Sync(nullptr);
    for (HudObjectSlot& s : didazSlots) {
        s.request = 0;
        s.Sync(nullptr);
    }
    RemoveCompanions();
    if (GetGameType() == kGameTypeKivtan)
        for (HudObjectSlot* s : {&commonPopup, &popupContent, &treasureBox, &treasureBgColor, &treasureChara,
                                 &pointEffects, &pointEffectsEx, &textAnimation})
            s->TurnOff();
    // The raw pointer may refer to the controller owned on the next line, so it is dropped before
    // that controller is destroyed.
    kivtanUi = nullptr;
    ownedKivtanUi.reset();
    if (MainGame_CBase* body = GetBody()) {
        body->GetAnchors().clear();
        body->GetAnchors().shrink_to_fit();
    }
    matchPointer = nullptr;
    effectOwners.clear();
    // Uninstalls only itself; if another service has been installed since, that one stays.
    if (GetInGameHudServices() == this)
        SetInGameHudServices(nullptr);
}

// ---- The frame --------------------------------------------------------------------------

void MainGameHud::Update()
{
    frameEvents.clear();
    const int32_t type = GetGameType();
    if (type == kGameTypeKivtan) {
        UpdateKivtan();
        return;
    }
    // The name matters only at the moment of creation; a slot that already has an object ignores
    // it.
    entryMain.Sync(EntryMainName(type));
    live.Sync(LiveName(type));
    entryCountDown.Sync("VANTO_MainGameEntryCountDown");
    entryLapChange.Sync("VANTO_MainGameEntryLapChange");
    gameResult.Sync(GameResultName(type));
    liveInGoal.Sync("VANTO_MainGameLiveInGoal");
    seqChange.Sync("VANTO_MainGameSeqChange");
    score.Sync("VANTO_MainGameScore");
    lineInGoal1.Sync("VANTO_MainGameLineInGoal1");
    lineInGoal2.Sync("VANTO_MainGameLineInGoal2");
    inGoal2Effect.Sync("VANTO_MainGameInGoal2Effect");
    goalWhiteOut.Sync("VANTO_MainGameGoalWhiteOut");
    timer.Sync("VANTO_MainGameTimer");
    overtimeDisp.Sync("VANTO_OvertimeDisp");
    weatherDisp.Sync("VANTO_WeatherDisp");
    for (HudObjectSlot& s : decoNumber1)
        s.Sync("VANTO_MainGameResultDecoNumber1");
    decoNumber2.Sync("VANTO_MainGameResultDecoNumber2");
    decoNumber3.Sync("VANTO_MainGameResultDecoNumber3");
    decoNumber4.Sync("VANTO_MainGameResultDecoNumber4");
    for (HudObjectSlot& s : resultSideIcon)
        s.Sync("DrawResultPlayerSideIcon");
    finishCountDown.Sync("VANTO_MainGameEntryFinishCountDown");
    gameSet.Sync("VANTO_MainGameEntryGameSet");
    timeLeft.Sync("VANTO_MainGameTimeLeft");
    dodgeRoundDisp.Sync("VANTO_DodgeRoundDisp");
    dodgeCpuSkip.Sync("DodgeCPU_Skip");

    UpdateSkillCutins();
    UpdateFinishCountDown();
    UpdateTimeLeft();
    UpdateBuzzer();
    // The main element's request stands for the whole HUD being on, here and for the loss-time
    // guide below.
    if (entryMain.request == 0) {
        UpdateHudOff();
    } else {
        UpdateHudOn();
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            UpdateBuffIcons(p);
    }
    if (type == kGameTypeRedorore)
        UpdateDodge();
    else if (type == kGameTypeBasket)
        UpdateBasket();
    else if (type == kGameTypeDidaz)
        UpdateDidaz();
    if (entryMain.request != 0)
        UpdateLossTimeGuide();
    UpdateLineInGoal3();
    UpdateGimmickEffects();
    UpdateReady4Race();
    UpdateIntroPlates();
    UpdatePhaseFlags();
    UpdateCamOutIcons();
    UpdatePlates();
    UpdateResultNumbers();
    PlaceResultSideIcons();
}


void MainGameHud::UpdateFinishCountDown()
{
    GAME_CETCObjParam* object = finishCountDown.Live();
    if (finishCountDown.request == 0 || object == nullptr)
        return;
    MainGameSequenceManager* sequence = Sequence();
    const bool holdWord = sequence != nullptr && sequence->IsHoldSet();
    const bool hold = holdWord || game_MainGameCommon::GetInstance()->IsPaused();
    // Acts only when the hold state changes, so the tree is not rewritten each frame. A hold from
    // the sequence freezes and hides the countdown, while a plain pause freezes it but leaves it
    // visible.
    if ((object->suspended != 0) != hold) {
        SetETCObjTreeParam(object, 9, hold ? 1 : 0);
        object->alpha = holdWord ? 0.0f : 1.0f;
    }
}

void MainGameHud::UpdateTimeLeft()
{
    if (timeLeft.request == 0)
        return;
    // The frame that finds 0 clears the request, not the one that reaches it: from 180, the count
    // hits 0 on the 180th update, the request falls on the 181st, and Sync deletes the object on
    // the following one.
    if (timeLeftFrames > 0) {
        --timeLeftFrames;
    } else {
        timeLeft.request = 0;
        timeLeftFrames = 0;
    }
}

void MainGameHud::UpdateBuzzer()
{
    if (buzzer == 0)
        return;
    // Cleared before playing, so several SoundBuzzer calls between two updates give one sound.
    buzzer = 0;
    PlaySe(kBuzzerSound, 0);
}

void MainGameHud::UpdateHudOff()
{
    for (EffectOwner& owner : effectOwners) {
        if (owner.effect != nullptr)
            StopEffect(owner.effect);
        owner.effect = nullptr;
        GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().FindObjectByID(owner.id, kSceneGroup);
        // Word 6 is reset only if the id still leads to the same record; otherwise the owner is
        // gone and the word belongs to another object.
        if (object != nullptr && object == owner.object)
            object->paramWords[6] = 0;
    }
    effectOwners.clear();
    // Rearms the first-frame step. From 0 the next update with the HUD on only counts up to 1, and
    // the one after it does the first-frame work.
    if (hudFrames > 2)
        hudFrames = 0;
}

void MainGameHud::UpdateHudOn()
{
    MainGame_CBase* body = GetBody();
    if (body != nullptr)
        body->RefreshHud(hudFrames == 1 ? 1 : 0);
    if (hudFrames == 1) {
        SetETCObjTreeParam(entryMain.Live(), 4, 1, 1);
        SetETCObjTreeParam(score.Live(), 4, 1, 1);
    }
    const int32_t type = GetGameType();
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        gameCharacter* c = CharacterOf(p);
        if (c == nullptr)
            continue;
        // The -1 means no value for this player, and the write for it is skipped below; only the
        // eating race with a partner present replaces it.
        int32_t kind4 = 0, kind6 = 0, kind8 = -1;
        if (type == kGameTypeRedorore) {
            int32_t held = c->GetHoldItemID();
            kind4 = held <= 0 ? 1 : 0;
            kind6 = c->IsStatus(kStatusHolding) && c->IsStatus(kStatusGaugeFull) ? 0 : 1;
        } else {
            kind4 = c->IsStatus(kStatusInHand) ? 0 : 1;
            kind6 = c->IsStatus(kStatusGaugeAnnounced) ? 0 : 1;
            if (type == kGameTypeDidaz) {
                gameCharacter* partner = characters != nullptr ? characters->GetPartnerCharacter(p) : nullptr;
                if (partner != nullptr)
                    kind8 = partner->IsStatus(kStatusPartnerSkill) ? 0 : 1;
            }
        }
        GAME_CETCObjParam* root = entryMain.Live();
        // Reaches the elements of player p whose word 4 is 4 and stores the value in their word 5.
        // For p = 2 and an empty hand in dodgeball, word 5 becomes 1 where word 4 is 4 and word 0
        // is 2.
        SetETCObjTreeParam(root, 6, 5, kind4, 4, 4, 0, p);
        SetETCObjTreeParam(root, 6, 5, kind6, 4, 6, 0, p);
        if (kind8 >= 0)
            SetETCObjTreeParam(root, 6, 5, kind8, 4, 8, 0, p);
    }
    if (crownSwitch == 0 && score.Live() != nullptr)
        SetETCObjTreeParam(score.Live(), 4, 7, 1);
    if (clearPlayerMarks != 0) {
        SetETCObjTreeParam(entryMain.Live(), 4, 2, 0);
        SetETCObjTreeParam(live.Live(), 4, 2, 0);
        SetETCObjTreeParam(score.Live(), 4, 2, 0);
    }
    // Stops at 3, so the 8-bit counter cannot wrap round to 1 and repeat the first-frame step.
    if (hudFrames < 3)
        ++hudFrames;
}

void MainGameHud::UpdateLossTimeGuide()
{
    // Must run before the Sync below: when the guide's script has ended, clearing the request lets
    // that Sync empty the slot, so a later ShowTimeUp can create the guide again.
    if (lossTimeGuide.request != 0 && lossTimeGuide.object != nullptr) {
        GAME_CETCObjParam* object = lossTimeGuide.Live();
        if (object != nullptr && object->frameCounter == 6)
            PlaySe(7, 0);
        else if (object == nullptr)
            lossTimeGuide.request = 0;
    }
    lossTimeGuide.Sync("VANTO_LossTimeGuide");
}

void MainGameHud::UpdateReady4Race()
{
    if (!CheckPhase(kSubIntroCue))
        return;
    for (int32_t k = 0; k < 5; ++k) {
        HudObjectSlot& s = ready4Race[k];
        // Unrequested slots are passed over, so the Sync calls in this loop create objects but do
        // not delete them.
        if (s.request == 0)
            continue;
        if (k == 0) {
            s.Sync("VANTO_Ready4Race_Base");
            continue;
        }
        s.Sync("VANTO_Ready4Race_Player");
        GAME_CETCObjParam* object = s.Live();
        // Slots 1 to 4 land at (480, 270), (480, 810), (1440, 270) and (1440, 810), the centres of
        // the quarters of a 1920 by 1080 area. Word 0 then receives 0 to 3.
        SetETCObjTreeParam(object, 1, k <= 2 ? 480 : 1440, k % 2 == 1 ? 270 : 810);
        SetETCObjTreeParam(object, 4, 0, k - 1);
        SetETCObjTreeParam(object, 4, 1, 0);
    }
}

void MainGameHud::UpdatePhaseFlags()
{
    // Copied before the new values are read; a last flag of 1 with a before flag of 0 therefore
    // marks the first frame of that phase.
    phase6Before = phase6Last;
    phase7Before = phase7Last;
    phase6Last = CheckPhase(kSubResultShow) ? 1 : 0;
    phase7Last = CheckPhase(kSubResultPose) ? 1 : 0;
    phase10 = CheckPhase(kSubResultHandOver) ? 1 : 0;
}

void MainGameHud::UpdateCamOutIcons()
{
    // The character draw leaves where each player's off-screen bubble stood in the frame
    // drawn last (not shown when the character was on the screen).
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        const OffScreenMarker& bubble = GetOffScreenMarker(p);
        camOutPos[p][0] = bubble.x;
        camOutPos[p][1] = bubble.y;
        camOutPos[p][2] = bubble.shown;
    }
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        gameCharacter* c = CharacterOf(p);
        if (c == nullptr)
            continue;
        const int32_t index = static_cast<int32_t>(c->GetPlayerIndex());
        // The range test on index has to stand before the array access, which short-circuiting
        // then protects. The slot follows p, but the position follows the character's own player
        // index.
        const bool shown = CheckPhase(kSubPlay) && c->IsEnabled() != 0 && index >= 0 && index < 4 && camOutPos[index][2] > 0.0f;
        HudObjectSlot& s = camOutIcon[p];
        if (!shown) {
            s.TurnOff();
            continue;
        }
        s.ForceOn("PlayerIconPBase_CamOut");
        GAME_CETCObjParam* object = s.Live();
        if (object == nullptr)
            continue;
        object->paramWords[0] = index;
        const int32_t lift = c->HasDebuff(kDebuffOutOfPlay) || c->HasDebuff(kDebuffBalloon) ? 48 : 0;
        // The icon sits 48 above the bubble, or 96 with either debuff: a bubble at y = 300 gives
        // 252 or 204.
        SetETCObjTreeParam(object, 1, static_cast<int32_t>(camOutPos[index][0]),
                           static_cast<int32_t>(camOutPos[index][1] - 48.0f - static_cast<float>(lift)));
        const CharacterVec3* at = c->GetPosition();
        const float z = at != nullptr ? at->z : 0.0f;
        // Priority follows depth in hundredths: z = 12.5 gives 111250, and a character without a
        // position counts as z = 0, giving 110000. A larger z gives a larger value, and the
        // fraction is cut off.
        SetETCObjTreeParam(object, 8, static_cast<int32_t>(z * 100.0f + 110000.0f));
    }
}
