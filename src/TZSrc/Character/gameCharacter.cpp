/*
 * Sets up a match character, drives its action state machine and releases it. SetAction leaves the
 * old action (exit hook, finalize list), settles the new number, enters it (entry hook, init list)
 * and walks the main command list until a command waits. StepAction resumes that walk when the
 * frame wait is over, and DispatchAction runs the C++ behaviour registered for the current action.
 * The state lives in the CharacterWork reached through logic->data, so Initialise must succeed
 * before actions can run. Nested walks share one budget, which stops action data that never waits.
 */
#include "TZSrc/Character/gameCharacter.h"

#include <cstring>
#include <exception>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"

namespace {

void DodgeIdle(gameCharacter& character) { character.GetLogic()->UpdateDodgeIdle(); }

// The behaviours this piece owns; later pieces install the others.
struct Behaviours {
    // Indexed by action number. A null entry means DispatchAction has nothing to run for that
    // action.
    gameCharacter::ActionBehaviour table[276] = {};
    Behaviours()
    {
        // Actions 1 and 183 are the idle pair that Substitute swaps by the Holding flag, so both
        // get the same behaviour.
        table[1] = DodgeIdle;
        table[183] = DodgeIdle;
        // The installers write into the same table in this order, so a later one replaces any
        // entry an earlier one also set.
        InstallMovementBehaviours(table);
        InstallRaceActionBehaviours(table);
        InstallSkillBehaviours(table);
        InstallDidazBehaviours(table);
        InstallBallGameBehaviours(table);
        InstallPoseBehaviours(table);
    }
};
// Built during static initialisation, so the installers must not depend on objects that other
// source files construct dynamically.
Behaviours g_behaviours;

constexpr CharacterVec3 kStartPosition{0.0f, 0.02f, 0.0f};
// One past the behaviour table's last index, 275, so it cannot be mistaken for one of its actions.
constexpr uint16_t kReturnNone = 276;
constexpr uint8_t kNoPlacing = 255;

// The survival run's alternate movement set.
uint16_t AlternateMovement(uint16_t action)
{
    // Pairs of normal and alternate action numbers: 2 becomes 252, while a number without a row,
    // such as 3, is returned unchanged.
    static const uint16_t table[][2] = {{0, 251},   {2, 252},   {15, 253},  {17, 254},  {18, 255},
                                        {19, 256},  {20, 257},  {21, 258},  {64, 259},  {68, 260},
                                        {70, 261},  {244, 262}, {245, 263}, {246, 264}};
    for (const auto& row : table) {
        if (row[0] == action)
            return row[1];
    }
    return action;
}

// Tests a change command's condition bits against the status word. EQ holds when at least one of
// the bits is set, NE when none is: condition 6 with status 2 passes EQ and fails NE. A zero
// condition or any other comparison lets the change happen.
bool ConditionHolds(const ActionChangeCommand& change, uint32_t status)
{
    if (change.condition == 0)
        return true;
    switch (change.compare) {
    case kActionCompareEQ: return (status & change.condition) != 0;
    case kActionCompareNE: return (status & change.condition) == 0;
    default: return true;
    }
}

// The players taking part before `player`, in slot order.
int32_t PresentBefore(uint32_t player)
{
    // Passing kPlayerCount counts every slot, which is how PresentCount gets its total; a larger
    // number counts no further.
    int32_t count = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(player) && i < GameState::kPlayerCount; ++i)
        count += GetGameState()->IsMatchPlayerPresent(i) ? 1 : 0;
    return count;
}

int32_t PresentCount()
{
    return PresentBefore(GameState::kPlayerCount);
}

}  // namespace

gameCharacter::gameCharacter() : logic(new CharacterLogic)
{
    logic->owner = this;
}

gameCharacter::~gameCharacter()
{
    // Release finds the data through logic, so it has to run before logic is deleted.
    Release();
    delete logic;
    logic = nullptr;
}

void gameCharacter::SetActionBehaviour(uint16_t action, ActionBehaviour behaviour)
{
    // The table is shared by all characters, so a new behaviour applies to every one of them.
    // Numbers from kActionNameCount up are ignored.
    if (action < kActionNameCount)
        g_behaviours.table[action] = behaviour;
}

CharacterWork* gameCharacter::GetWork() const
{
    // Null until Initialise has stored loaded data, and again after Release. Many methods here
    // take that null as the sign that there is nothing to act on.
    return logic && logic->data ? logic->data->GetWork() : nullptr;
}

// ---- Set-up and release ----------------------------------------------------------------

bool gameCharacter::Initialise(const CharaRecord* record, uint32_t player, const MatchCharacterDocuments& documents,
                               TextureHandleList* textures, int32_t keysFromElsewhere, int32_t partner)
{
    // A repeated call loads and resets nothing; it only reports whether the character has data.
    if (initialised)
        return logic->data != nullptr;
    initialised = 1;
    logic->textureList = textures;
    logic->playerIndex = player;
    logic->charaEntry = record;
    logic->isPartner = partner;
    logic->enabled = 1;
    logic->visible = 1;
    logic->altDraw = 0;

    if (logic->data == nullptr) {
        auto* data = new gameCharacterData;
        data->SetPlayerIndex(player);
        try {
            data->Load(record, documents, textures);
        } catch (const std::exception& error) {
            // The match refuses a character whose documents do not hold together as it
            // refuses a missing file: the run ends, naming the document.
            ReportFatalError("The match cannot load the character of player %u (%s): %s\n", player,
                             record != nullptr ? record->code : "?", error.what());
            delete data;
            // logic->data is still null at this point, and clearing the flag lets Initialise be
            // tried again.
            initialised = 0;
            return false;
        }
        // Stored only once Load has succeeded, so GetWork never yields the record of a half-loaded
        // character.
        logic->data = data;
        data->LoadTeamColour();
    }
    CharacterWork& work = *GetWork();
    work.position = work.previousPosition = kStartPosition;
    work.reservedVector = CharacterVec3{0.0f, 0.0f, 0.0f};
    // -1 means no item. Handles from 0 up are looked up as item ids, so a zeroed field would not
    // read as empty.
    work.heldItemHandle = work.secondItemHandle = work.touchedItemId = -1;
    // Nothing else in the match lowers the block, and a zero-filled record would hold back
    // every key event: a new character lets them fire.
    work.keyEventBlock = 255;
    // Likewise the input conditions: nothing else in the match opens them.
    work.inputEnabled = 1;

    const int32_t type = GetGameType();
    if (type == kGameTypeRun) {
        // With players 0 and 2 present, player 2 has one player before it and gets 1 + 1 = 2. With
        // all four present nothing is added, so player 2 also gets 2 and player 0 gets 0.
        const int32_t lane = PresentBefore(player);
        work.entryOrdinal = static_cast<uint8_t>(lane + (PresentCount() < 4 ? 1 : 0));
    }
    // Writes through both the work record and the data's parameters, so it can only run after the
    // load above.
    ResetMotionState();
    logic->iconQueue[0] = logic->iconQueue[1] = logic->iconQueue[2] = -1;
    logic->lastTrackedValue = -1;
    work.previousPlacing = kNoPlacing;
    if (type == kGameTypeKivtan && player == 0) {
        // The run loadout's 76 bytes, little-endian, laid over levels, bonuses and extras.
        uint8_t bytes[sizeof(SurvivalRunLoadout)] = {};
        // Without a loadout the bytes stay zero, and the loops below then clear the levels,
        // bonuses and extras.
        if (const SurvivalRunLoadout* loadout = GetSurvivalContext()->GetRunLoadout())
            std::memcpy(bytes, loadout, sizeof bytes);
        CharacterDataBlock& block = *logic->data->GetBlock();
        // One cursor runs through all three loops, so their order and element sizes have to match
        // the layout of SurvivalRunLoadout.
        size_t at = 0;
        for (uint8_t& level : block.survivalLevels)
            level = bytes[at++];
        for (int32_t& bonus : block.survivalBonus) {
            // The top byte is made unsigned before its shift, because 0x80 or more shifted by 24
            // does not fit a signed int. Bytes fe ff ff ff give -2.
            bonus = static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                         static_cast<uint32_t>(bytes[at + 3]) << 24);
            at += 4;
        }
        for (uint16_t& extra : block.survivalExtra) {
            extra = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
            at += 2;
        }
        work.entryOrdinal = 1;
    }
    // Runs the stand's init list and its first main commands at once. The guts, stamina, gauge and
    // skill counters are set afterwards and so override anything those commands left in them.
    SetAction(kActionStand);

    logic->data->SetControlFlag(0, keysFromElsewhere);
    const int32_t maxGuts = logic->data->GetMaxGuts();
    // The computed maximum replaces the one in the parameters and also fills guts, so the two
    // agree when the character starts.
    logic->data->GetParams()->maxGuts = static_cast<uint32_t>(maxGuts);
    work.guts = maxGuts;
    // A stamina parameter of 5 gives 5 * 1000 + 30000 = 35000, and a parameter of 0 still gives
    // 30000.
    work.stamina = static_cast<int32_t>(logic->data->GetParams()->stamina) * 1000 + 30000;
    work.gauge = 0;
    work.staminaCooldown = 0;
    work.skillFrames = 0;
    work.skillCounter = 0;
    if (type == kGameTypeRun || type == kGameTypeKivtan)
        work.status |= kStatusModeMark;
    // Counted from 0 in every game type, without the extra 1 that entryOrdinal can receive.
    work.secondOrdinal = static_cast<uint8_t>(PresentBefore(player));
    return true;
}

void gameCharacter::Release()
{
    // A second call, such as the destructor's after an explicit Release, finds no data and
    // returns.
    if (logic == nullptr || logic->data == nullptr)
        return;
    if (game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager()) {
        if (GetGameType() == kGameTypeDidaz)
            sound->StopPlayerVoices(static_cast<int32_t>(logic->playerIndex), 4);
        else
            sound->StopPlayerVoices(static_cast<int32_t>(logic->playerIndex), 3);
    }
    logic->data->Unload();
    delete logic->data;
    logic->data = nullptr;
}

void gameCharacter::ResetMotionState()
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    work->status |= kStatusFacesRight;
    work->returnAction = kReturnNone;
    work->gravityScale = 1.0f;
    work->spinAngle = work->speed = work->acceleration = work->topSpeed = 0.0f;
    work->slideSpeed = work->brakeRate = 0.0f;
    work->rotation = CharacterVec3{0.0f, 0.0f, 0.0f};
    work->addColour = 0;
    work->tintColour = 0xffffffffu;
    logic->flashState = 0;
    logic->blinkShown = 1;
    if (GetGameType() == kGameTypeRedorore) {
        logic->enabled = 1;
        logic->visible = 1;
    }
    const CharaDataTable* table = GetCharaDataTable();
    // Compares record pointers, not ids. The null test keeps a character without a record from
    // matching if the lookup of 89 also gives null.
    const bool id89 = logic->charaEntry != nullptr && logic->charaEntry == table->GetRecord(89);
    logic->data->GetParams()->raceFlag = GetGameType() == kGameTypeRun && id89 ? 1 : 0;
    // Only forgets the pointers; the effects they named are not ended by this loop.
    for (EffectObjectBase*& effect : work->effectHandles)
        effect = nullptr;
    std::memset(work->serverSkillRecords, 0, sizeof work->serverSkillRecords);
    std::memset(work->records, 0, sizeof work->records);
}

// ---- The action state machine ----------------------------------------------------------

void gameCharacter::BeginWalk()
{
    // Only the outermost walk resets the counters. SetAction, RunActionFrames and StepAction call
    // one another, and all nested calls draw on the same budget, so a chain of actions cannot
    // renew it by recursing.
    if (logic->walkDepth++ == 0) {
        logic->walkCommands = 0;
        logic->walkChanges = 0;
    }
}

void gameCharacter::EndWalk()
{
    // Must be reached on every return path after BeginWalk. A missed call would leave the depth
    // above 0, and later walks would then start with counters that are never reset.
    --logic->walkDepth;
}

bool gameCharacter::WalkBudgetLeft(bool change)
{
    // Action changes and commands are counted separately. With a limit of N, the first N requests
    // succeed and the next one is refused without being counted. The log flag is set on the first
    // refusal, so further ones write no message.
    int32_t& spent = change ? logic->walkChanges : logic->walkCommands;
    const int32_t limit = change ? kMaxWalkChanges : kMaxWalkCommands;
    if (spent < limit) {
        ++spent;
        return true;
    }
    if (!logic->walkOverrunLogged) {
        logic->walkOverrunLogged = 1;
        const CharacterWork* work = GetWork();
        WriteAssertLog("character of player %u: action %u never waits; the walk stops there\n", logic->playerIndex,
                       work != nullptr ? static_cast<unsigned>(work->action) : 0u);
    }
    return false;
}

// Swaps the asked action for one that fits the character's hands, in the Redorore game type only.
// The idle actions are settled first and return at once, so a second item is considered only for
// the other actions.
uint16_t gameCharacter::Substitute(uint16_t action) const
{
    const CharacterWork* work = GetWork();
    if (GetGameType() != kGameTypeRedorore || work == nullptr)
        return action;
    const bool holding = (work->status & kStatusHolding) != 0;
    if (holding && action == kActionIdle)
        return 183;
    if (!holding && action == kActionDodgeHoldIdle)
        return 1;
    if (action == kActionRun) {
        // previousAction must already name the action being left. SetAction stores it before
        // calling here, and in RunActionFrames the change command has done so.
        switch (work->previousAction) {
        case kActionItemUse: case kActionItemUseEnd: case kActionItemThrow: case kActionSkill: case kActionSkillAir: case kActionHit: case kActionBounce: case kActionDizzy: action = 0; break;
        default: break;
        }
    }
    return holding ? ThrowOfSecondItem(action) : action;
}

// A ball holder carrying a second item, whose last touched kind is 11, throws, uses or
// drops that item by its class instead of the asked action. An id that names nothing any
// more asks for no throw.
uint16_t gameCharacter::ThrowOfSecondItem(uint16_t action) const
{
    // Used without a null test because Substitute, the caller, has already ruled out a missing
    // record.
    const CharacterWork* work = GetWork();
    if (work->secondItemHandle < 0 || logic->lastTrackedValue != kSecondItemThrowKind)
        return action;
    game_ItemManager* items = game_MainGameCommon::GetInstance()->GetItemManager();
    const gameItem* item = items != nullptr ? items->FindItemById(work->secondItemHandle) : nullptr;
    if (item == nullptr)
        return action;
    const bool air = (work->status & kStatusAirborne) != 0;
    // The order decides for an item that fits several classes: throwable wins over usable, and
    // usable over droppable. An item that is only usable gives 49 on the ground and 53 in the air.
    if (item->IsThrowable())
        return air ? 51 : 50;
    if (item->IsUsable())
        return air ? 53 : 49;
    if (item->IsDroppable())
        return air ? 52 : 48;
    return action;
}

// Undoes what the old action set up. Both callers run it before the finalize list, while
// work->action still holds the old number, so the finalize commands see the speed, spin and
// effects as left here.
void gameCharacter::OnActionExit(uint16_t oldAction)
{
    CharacterWork* work = GetWork();
    gameCharacterData* data = GetData();
    const int32_t type = GetGameType();
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const int32_t player = static_cast<int32_t>(logic->playerIndex);
    switch (oldAction) {
    case kActionStand: case kActionIdle: case kActionGuardDash: case kActionGuardDashEnd: case kActionDodgeHoldIdle:
        if (type == kGameTypeRedorore || type == kGameTypeDidaz) {
            logic->EndGuardDash();
            logic->EndEffectSlot(23, nullptr);
            logic->EndEffectSlot(22, "ddblk_end");
        }
        break;
    case kActionRun:
        // With the guard buff active, the guard dash outlives the end of the run.
        if (!data->HasBuff(kBuffGuard))
            logic->EndGuardDash();
        break;
    case kActionSpinDown: case kActionSpinDownHeavy: case kActionSpinBounce: work->spinAngle = 0.0f; break;
    case kActionBounce: {
        // Word 0 of the scratch holds the speed to continue with after the bounce. The scratch is
        // raw bytes, so memcpy reads the float without alignment or aliasing trouble.
        float kept = 0.0f;
        std::memcpy(&kept, work->actionScratch, sizeof kept);
        work->speed = kept;
        work->status |= kStatusFacesRight;
        break;
    }
    case kActionBasketShotFollow: case kActionBasketShotFollowAim: case kActionBasketShotFollowCancel:
        if (MainGameSequenceManager* sequence = hub->GetSequenceManager()) {
            gameItem* ball = sequence->GetBasketBall();
            EffectObjectBase* glow = ball != nullptr ? ball->GetEffect() : nullptr;
            if (game_EffectManager* effects = hub->GetEffectManager(); glow != nullptr && effects != nullptr)
                effects->SetEffectDrawParam(glow, 0, 0, 0);
            // Reported even when the ball is missing or has no effect to reset.
            sequence->NotifyShotEnd(player);
        }
        break;
    case kActionDishRelease: case kActionDishReleaseTaken:
        if (game_DidazInherentManager* didaz = hub->GetDidazManager())
            didaz->ReleaseHeldDishes(player);
        break;
    default: break;
    }
    // A dribble that ends leaves the ball in the hand on the holder's side.
    if (type == kGameTypeBasket && (work->status & kStatusHolding) && (oldAction == kActionBasketStand || oldAction == kActionBasketDribble)) {
        // The Holding flag is read after the switch, and the side comes from the facing at this
        // moment: 1 for right, 0 for left.
        MainGameSequenceManager* sequence = hub->GetSequenceManager();
        if (gameItem* ball = sequence != nullptr ? sequence->GetBasketBall() : nullptr)
            ball->SetHandState(1, (work->status & kStatusFacesRight) ? 1 : 0);
    }
}

// Second half of leaving an action, called at the end of RunFinalizeFrames. It therefore runs
// after the old action's finalize commands and has the last word over them.
void gameCharacter::ClearActionEffects(uint16_t oldAction)
{
    CharacterWork* work = GetWork();
    gameCharacterData* data = GetData();
    const int32_t type = GetGameType();
    const bool basketHolding = type == kGameTypeBasket && (work->status & kStatusHolding);
    MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    auto activateBall = [&] {
        if (gameItem* ball = sequence != nullptr ? sequence->GetBasketBall() : nullptr)
            ball->SetActive(1);
    };
    work->animFrame = 0;
    switch (oldAction) {
    case kActionWaterRun: logic->EndEffectSlot(34, nullptr); break;
    case kActionLanding: case kActionLandingHolding: case kActionBasketJumpLand:
        if (type == kGameTypeBasket) {
            // Settles what follows a basketball landing. A return to the run or the dribble stands
            // only while input condition 1 holds; otherwise the run becomes 0 and the dribble 115.
            // SetAction resolves kActionKeep after this, so the choice is stored in returnAction
            // first.
            uint16_t back = data->ResolveReturnAction();
            if (back == kActionRun && !logic->TestInput(1))
                back = 0;
            else if (back == kActionBasketDribble && !logic->TestInput(1))
                back = 115;
            work->returnAction = back;
        }
        break;
    // Whichever cannon action is left, the character ends up enabled, so an interrupted one cannot
    // leave it switched off.
    case kActionCannon: case kActionCannonShot: case kActionCannonRise: case kActionCannonFall: logic->enabled = 1; break;
    case kActionMagicHand: case kActionMagicHandAir:
        logic->EndEffectSlot(24, nullptr);
        logic->EndEffectSlot(25, nullptr);
        logic->EndEffectSlot(26, nullptr);
        if (basketHolding) {
            activateBall();
            logic->RecoverWithInvincibility(1, 0);
        }
        break;
    case kActionEatSkillPose: logic->EndEffectSlot(21, nullptr); break;
    default: break;
    }
    // A range test over action numbers: an action numbered between these two ids gets this
    // treatment too.
    if (oldAction >= kActionItemCharge && oldAction <= kActionItemUseAirEnd && basketHolding)
        activateBall();
    if (oldAction == kActionRun || (oldAction >= kActionItemCharge && oldAction <= kActionItemUseAirEnd))
        logic->EndGuardDash();
}

// Prepares the record for the new action. It reads work->action, so the new number has to be set
// before the call.
void gameCharacter::OnActionEnter()
{
    CharacterWork* work = GetWork();
    work->animFrame = 0;
    work->frameTimer = 0;
    if (GetGameType() != kGameTypeKivtan) {
        // The slide is taken out of the speed once and then cleared: speed 5 with slide 2 goes on
        // at 3, and speed 1 with slide 2 stops at 0.
        const float speed = work->speed - work->slideSpeed;
        work->speed = speed < 0.0f ? 0.0f : speed;
        work->slideSpeed = 0.0f;
        work->brakeRate = 0.0f;
    }
    // A basketball holder that is hit lets the ball go.
    if (GetGameType() == kGameTypeBasket && (work->status & kStatusHolding) && work->action >= kActionHit && work->action <= kActionKnockedOut) {
        // The step is a function pointer that may be unset, in which case the ball is not dropped
        // here.
        if (CharacterSteps::Step drop = GetCharacterSteps().dropBasketBall)
            drop(*this);
    }
}

// Runs the whole init list in one go. Nop and cell-begin commands, which make the main walk wait,
// are passed over, so nothing here takes game time. animFrame serves as the list position and goes
// back to 0 for the main list.
void gameCharacter::RunInitFrames()
{
    gameCharacterData* data = GetData();
    CharacterWork* work = GetWork();
    data->SetInitListActive(1);
    data->ClearKeyEvents();
    for (work->animFrame = 0; !data->IsInitListDone(); ++work->animFrame) {
        const uint32_t kind = data->GetCurrentCommandKind();
        if (kind != kActionCmdNop && kind != kActionCmdCellBegin)
            data->ExecuteCurrentCommand();
    }
    data->SetInitListActive(0);
    work->animFrame = 0;
}

// Runs the old action's finalize list in one go, using animFrame as the position, so a caller that
// still needs the main list's position must save it. Commands that change the action are skipped,
// since they would start another action while this one is being left.
void gameCharacter::RunFinalizeFrames()
{
    gameCharacterData* data = GetData();
    CharacterWork* work = GetWork();
    data->SetFinalizeListActive(1);
    for (work->animFrame = 0; !data->IsFinalizeListDone(); ++work->animFrame) {
        const uint32_t kind = data->GetCurrentCommandKind();
        if (kind != kActionCmdNop && kind != kActionCmdCellBegin && kind != kActionCmdActionChange &&
            kind != kActionCmdSetAction)
            data->ExecuteCurrentCommand();
    }
    data->SetFinalizeListActive(0);
    ClearActionEffects(work->action);
}

// Switches to an action and walks its commands until one waits, so on return the character may
// already be in a further action. Without a state record it does nothing.
void gameCharacter::SetAction(uint16_t action)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    BeginWalk();
    // A refused change returns before anything is touched, so the current action stays as it is.
    if (!WalkBudgetLeft(true)) {
        EndWalk();
        return;
    }
    const uint16_t old = work->action;
    work->animFrame = 0;
    work->frameTimer = 0;
    // The exit hook, the finalize list and ClearActionEffects depend on the old action number, so
    // all of them run before SetActionNumber replaces it.
    OnActionExit(old);
    RunFinalizeFrames();
    logic->walkPhase = 0;
    if (GetGameType() == kGameTypeKivtan) {
        const game_KivtanInherentManager* run = game_MainGameCommon::GetInstance()->GetKivtanManager();
        if (run != nullptr && run->IsAlternateMovement(static_cast<int32_t>(logic->playerIndex)))
            action = AlternateMovement(action);
    }
    work->previousAction = old;
    // Resolved only now because leaving a landing can rewrite returnAction, and before Substitute
    // so that the resolved action is also fitted to the character's hands.
    if (action == kActionKeep)
        action = GetData()->ResolveReturnAction();
    action = Substitute(action);
    GetData()->SetActionNumber(action);
    OnActionEnter();
    // The init list comes before the main walk, so the first main commands find its settings in
    // place.
    RunInitFrames();
    RunActionFrames();
    EndWalk();
}

void gameCharacter::EndOfList()
{
    CharacterWork* work = GetWork();
    // A looping action only rewinds; its commands run again on a later walk, not from here.
    if (work->status & kStatusLoopAction) {
        work->animFrame = 0;
        work->frameTimer = 0;
    } else {
        SetAction(kActionStand);
    }
}

// Walks the main list from the current position until a command waits, the data runs out or the
// budget is spent. Action changes are followed inside the loop, so one call can pass through
// several actions.
void gameCharacter::RunActionFrames()
{
    CharacterWork* work = GetWork();
    gameCharacterData* data = GetData();
    if (work == nullptr)
        return;
    BeginWalk();
    work->frameTimer = 0;
    while (WalkBudgetLeft(false)) {
        // An action the character's data has no entry for has nothing to run, looping or
        // not (a loop bit left by the action before must not spin here); a step ends it
        // unless it loops.
        if (data->GetCurrentAction() == nullptr)
            break;
        if (data->IsMainListDone()) {
            // A frameless action: loop or go back to the stand.
            if (!(work->status & kStatusLoopAction)) {
                SetAction(kActionStand);
                // SetAction has already walked the stand's commands, so going on here would walk
                // them a second time.
                break;
            }
            work->animFrame = 0;
            work->frameTimer = 0;
            if (data->IsMainListDone())
                continue;  // spends the budget: a looping action without frames
        }
        const ActionCommand* command = data->GetCurrentCommand();
        if (command == nullptr)
            break;
        if (command->kind == kActionCmdActionChange) {
            // A change whose condition fails is not executed; control falls through to the
            // increment below and the walk goes on with the next command.
            if (ConditionHolds(*static_cast<const ActionChangeCommand*>(command), work->status)) {
                // A change costs one unit of the change budget on top of the command unit spent by
                // the loop. When it is refused, the walk stops on this command with the old action
                // intact.
                if (!WalkBudgetLeft(true))
                    break;
                // The finalize list uses animFrame as its own position. The value is put back
                // afterwards so that ExecuteCurrentCommand finds this change command again.
                const uint16_t keep = work->animFrame;
                work->animFrame = 0;
                work->frameTimer = 0;
                OnActionExit(work->action);
                RunFinalizeFrames();
                work->animFrame = keep;
                data->ExecuteCurrentCommand();  // the new action and previousAction
                // The command has written the number the data asks for; Substitute may replace it,
                // and SetActionNumber then sets the final one before the entry hook reads it.
                data->SetActionNumber(Substitute(work->action));
                OnActionEnter();
                RunInitFrames();
                // RunInitFrames left animFrame at 0. Skipping the increment below keeps the new
                // action's first command from being passed over.
                continue;
            }
        } else {
            const uint32_t kind = data->ExecuteCurrentCommand();
            // These two kinds hold the walk. animFrame stays on the command, and StepAction moves
            // past it once its wait is over.
            if (kind == kActionCmdNop || kind == kActionCmdCellBegin)
                break;
        }
        ++work->animFrame;
        // Past the last command, a looping action starts over within the same walk, and the budget
        // bounds it if it never waits.
        if (data->IsMainListDone()) {
            if (!(work->status & kStatusLoopAction)) {
                SetAction(kActionStand);
                break;
            }
            work->animFrame = 0;
            work->frameTimer = 0;
        }
    }
    EndWalk();
}

// Advances the action by one step: timers first, then the wait of the current command, then the
// walk. While the wait lasts, only the timers change.
void gameCharacter::StepAction()
{
    CharacterWork* work = GetWork();
    gameCharacterData* data = GetData();
    if (work == nullptr)
        return;
    BeginWalk();
    data->AdvanceTimers();
    if (!data->IsMainListDone()) {
        if (!data->IsFrameWaitOver()) {
            EndWalk();
            return;
        }
        // Moves off the command that was waiting; without this the walk would meet the same one
        // again and stop at once.
        ++work->animFrame;
        work->frameTimer = 0;
    }
    if (data->IsMainListDone()) {
        if (!(work->status & kStatusLoopAction)) {
            // SetAction also runs the stand's first commands, hence the return without another
            // RunActionFrames.
            SetAction(kActionStand);
            EndWalk();
            return;
        }
        work->animFrame = 0;
        work->frameTimer = 0;
    }
    RunActionFrames();
    EndWalk();
}

void gameCharacter::DispatchAction()
{
    const CharacterWork* work = GetWork();
    // Actions above kActionEatSkillPose are left without a behaviour, which also keeps the index
    // away from larger numbers.
    if (work == nullptr || work->action > kActionEatSkillPose)
        return;
    if (ActionBehaviour behaviour = g_behaviours.table[work->action])
        behaviour(*this);
}
