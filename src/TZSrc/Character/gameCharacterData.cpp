/*
 * Holds one character's data block and works on it: parameters, loaded action lists, and the work
 * area with action, timers, status bits, gauges and buffs. Load fills the block from a character
 * record; after that work->action picks an action, animFrame picks a command in its init, main or
 * finalize list, and ExecuteCurrentCommand applies that command to the work area. AdvanceFrame and
 * AdvanceTimers are separate steps, so the caller sets the pace. Effective status values combine
 * base parameters, growth, buffs, debuffs and survival-run bonuses, and the speed, guts and attack
 * formulas build on them. Most methods do nothing or return a neutral value when there is no work
 * area.
 */
#include "TZSrc/Character/gameCharacterData.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterDataReport.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace {

// Words of a player's character entry the character reads (docs/characters.md).
constexpr int kCharaEntryGrowthWord = 0;
// A nonzero word here raises the growth level by 10 in GetEffectiveStatus; its size does not
// matter.
constexpr int kCharaEntryBonusWord = 1;
// Stored as one byte in the parameters, so only the low 8 bits of the word are kept.
constexpr int kCharaEntryTeamColourWord = 2;

void ResetBlock(CharacterDataBlock& block)
{
    // Zeroing everything also makes the actionManager and work pointers null, which Load and the
    // destructor rely on. It works only while the block stays plain data with no members that need
    // construction.
    std::memset(static_cast<void*>(&block), 0, sizeof block);
    // The five status parameters start at 1 rather than 0, so a block that has not been loaded
    // still has usable values.
    block.params.speed = block.params.stamina = block.params.power = 1;
    block.params.konjo = block.params.kashikosa = 1;
    block.params.staminaHeal1F = 10;
}

template <typename Entry, int N>
Entry* FindKind(Entry (&list)[N], int32_t kind)
{
    // Kind 0 marks a free slot, so a search for it would return an empty entry as if it were a
    // match.
    if (kind == 0)
        return nullptr;
    for (Entry& entry : list) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

// Finds the i-th used entry, stepping over free slots. With kinds 5, 0, 9 an index of 1 gives the
// entry of kind 9 and 2 gives null.
template <typename Entry, int N>
Entry* ActiveAt(Entry (&list)[N], int32_t i)
{
    if (i < 0)
        return nullptr;
    for (Entry& entry : list) {
        // The count goes down only for used entries, because && skips the decrement when kind is
        // 0. Swapping the two tests would count free slots too.
        if (entry.kind != 0 && i-- == 0)
            return &entry;
    }
    return nullptr;
}

template <typename Entry, int N>
int32_t CountActive(const Entry (&list)[N])
{
    // Counts used slots, not the highest used position, so the result is the exclusive upper limit
    // for an index given to ActiveAt.
    int32_t count = 0;
    for (const Entry& entry : list)
        count += entry.kind != 0 ? 1 : 0;
    return count;
}

}  // namespace

gameCharacterData::gameCharacterData() : block(new CharacterDataBlock)
{
    // new leaves a plain block's memory unset, so this must run before anything reads the pointers
    // in it.
    ResetBlock(*block);
}

gameCharacterData::~gameCharacterData()
{
    // Unload leaves block null, so the cleanup below then has nothing to do; it serves a block
    // whose Load never finished.
    if (loaded)
        Unload();
    if (block != nullptr) {
        // A load that threw part-way leaves what it had made in the block.
        if (block->actionManager != nullptr) {
            // The manager releases what it holds before it is deleted, in the same order as in
            // Unload.
            block->actionManager->Release();
            delete block->actionManager;
        }
        delete block->work;
    }
    delete block;
}

void gameCharacterData::Load(const CharaRecord* record, const MatchCharacterDocuments& documents,
                             TextureHandleList* textures)
{
    // A second call does nothing, even with another record; the first character stays until
    // Unload.
    if (loaded)
        return;
    if (block != nullptr) {
        // The record and the texture list are only borrowed: Unload frees the block but neither of
        // these, so both must outlive it.
        block->charaEntry = record;
        block->textureList = textures;
        // Created only when missing, so a Load repeated after a failure uses the manager left by
        // the first try.
        if (block->actionManager == nullptr)
            block->actionManager = new gameCharacterActionManager;
        // The error names the document that raised it.
        const CharaDataTable* table = GetCharaDataTable();
        const CharaRecord* records = table->records;
        // A record inside the table gives its index by pointer distance, so the fourth entry is 3.
        // A record from elsewhere is looked up by its code, and a null record gives -1.
        const int32_t chara = record == nullptr                                                       ? -1
                              : record >= records && record < records + CharaDataTable::kRecordCount ? int32_t(record - records)
                                                                                                  : table->FindCharaByCode(record->code);
        std::string error;
        // Fills the parameters along with the actions. On failure it throws before loaded is set,
        // so the object still counts as not loaded and the destructor frees what was made.
        if (!TryLoadCharacterActions(*block->actionManager, chara, documents, &block->params, &error))
            throw std::runtime_error(error);
        if (block->work == nullptr) {
            block->work = new CharacterWork;
            std::memset(static_cast<void*>(block->work), 0, sizeof *block->work);
        }
        // Starting item positions, 0.1 to either side at height 0.3, used until the first cell
        // command brings its own.
        const float first[3] = {-0.1f, 0.3f, 0.0f};
        const float second[3] = {0.1f, 0.3f, 0.0f};
        std::memcpy(block->itemPos, first, sizeof first);
        std::memcpy(block->itemPos2, second, sizeof second);
    }
    loaded = 1;
}

void gameCharacterData::Unload()
{
    // Frees the manager, the work area and the block. Pointers handed out earlier, such as those
    // from FindBuff or GetFadeSlot, are invalid afterwards.
    if (!loaded)
        return;
    if (block != nullptr) {
        if (block->actionManager != nullptr) {
            block->actionManager->Release();
            delete block->actionManager;
        }
        delete block->work;
        delete block;
        block = nullptr;
    }
    loaded = 0;
}

void gameCharacterData::SetPlayerIndex(uint32_t index)
{
    // LoadTeamColour and GetEffectiveStatus look up the player's entry by this index, so it has to
    // be set before they are called.
    if (block != nullptr)
        block->playerIndex = index;
}

void gameCharacterData::LoadTeamColour()
{
    if (block == nullptr)
        return;
    // With no entry for this player the colour already in the parameters stays.
    const GameCharaEntry* entry = GetGameState()->GetPlayerChara(static_cast<int32_t>(block->playerIndex));
    if (entry != nullptr)
        block->params.teamColour = static_cast<uint8_t>(entry->settings[kCharaEntryTeamColourWord]);
}

// ---- Action data -----------------------------------------------------------------------

const ActionHeader* gameCharacterData::GetCurrentAction() const
{
    // Reads block straight after testing only the work area, so it relies on GetWork answering
    // null when there is no block. The action is looked up by number on each call, so a change of
    // work->action takes effect at once.
    const CharacterWork* work = GetWork();
    if (work == nullptr || block->actionManager == nullptr)
        return nullptr;
    return block->actionManager->FindActionByNo(work->action);
}

int32_t gameCharacterData::RunningList() const
{
    // Init wins over finalize if both flags are set, and main is the answer when neither is. There
    // is no null test here: GetCurrentCommand calls it only after GetCurrentAction has found an
    // action.
    if (block->initListActive)
        return kActionListInit;
    if (block->finalizeListActive)
        return kActionListFinalize;
    return kActionListMain;
}

int32_t gameCharacterData::ListLength(int32_t list) const
{
    // An action that cannot be found has length 0, so the three done tests below report its lists
    // as finished already at frame 0.
    const ActionHeader* action = GetCurrentAction();
    return action != nullptr ? static_cast<int32_t>(action->lists[list].size()) : 0;
}

const ActionCommand* gameCharacterData::GetCurrentCommand()
{
    const ActionHeader* action = GetCurrentAction();
    if (action == nullptr)
        return nullptr;
    // The same animFrame counter indexes whichever list is running, so it has to start again at 0
    // when the list changes.
    const auto& list = action->lists[RunningList()];
    const uint16_t frame = block->work->animFrame;
    if (frame >= list.size()) {
        // A frame past the end reads as the list's end: the walk that asked stops there.
        if (!block->pastEndLogged) {
            block->pastEndLogged = 1;
            WriteAssertLog("character %u: action %u frame %u is past the end of its list (%u)\n",
                           block->playerIndex, static_cast<unsigned>(block->work->action),
                           static_cast<unsigned>(frame), static_cast<unsigned>(list.size()));
        }
        return nullptr;
    }
    return list[frame];
}

uint32_t gameCharacterData::GetCurrentCommandKind()
{
    const ActionCommand* command = GetCurrentCommand();
    // Kind 0 stands for no command, the same answer ExecuteCurrentCommand gives.
    return command != nullptr ? command->kind : 0;
}

int32_t gameCharacterData::IsMainListDone() const
{
    const CharacterWork* work = GetWork();
    // Compares with the main list whichever list is running, so the answer means something only
    // while the main list runs. Without a work area it is 0, not done.
    return work != nullptr && work->animFrame >= ListLength(kActionListMain) ? 1 : 0;
}

int32_t gameCharacterData::IsInitListDone() const
{
    const CharacterWork* work = GetWork();
    return work != nullptr && work->animFrame >= ListLength(kActionListInit) ? 1 : 0;
}

int32_t gameCharacterData::IsFinalizeListDone() const
{
    const CharacterWork* work = GetWork();
    return work != nullptr && work->animFrame >= ListLength(kActionListFinalize) ? 1 : 0;
}

int32_t gameCharacterData::GetFinalizeListLength() const { return ListLength(kActionListFinalize); }

int32_t gameCharacterData::IsFrameWaitOver() const
{
    const ActionHeader* action = GetCurrentAction();
    if (action == nullptr)
        return 0;
    const CharacterWork* work = block->work;
    // Reads the main list directly, not the running one; init and finalize commands have no
    // waiting time here.
    const auto& list = action->lists[kActionListMain];
    if (work->animFrame >= list.size())
        return 0;
    const ActionCommand* command = list[work->animFrame];
    int32_t frames;
    // Only these two kinds take time, and each keeps its frame count in a different type, hence
    // the two casts. Other commands answer 0.
    if (command->kind == kActionCmdNop)
        frames = static_cast<const ActionValueCommand*>(command)->value;
    else if (command->kind == kActionCmdCellBegin)
        frames = static_cast<const ActionCellCommand*>(command)->frames;
    else
        return 0;
    // frameTimer is set to 0 when the command is executed and raised by AdvanceTimers, so a cell
    // of 4 frames is over once the timer has reached 4.
    return work->frameTimer >= frames ? 1 : 0;
}

uint32_t gameCharacterData::ExecuteCurrentCommand()
{
    // Applies the command at the current frame and returns its kind, or 0 if there is none. It
    // does not step to the next command; only an action change touches animFrame, setting it to 0.
    const ActionCommand* command = GetCurrentCommand();
    if (command == nullptr)
        return 0;
    CharacterWork& work = *block->work;
    game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager();
    switch (command->kind) {
    case kActionCmdNop:
        // An index of -1 means that no cell is shown during the wait.
        work.cellIndex = -1;
        work.frameTimer = 0;
        break;
    case kActionCmdCellBegin:
        BeginCell(*static_cast<const ActionCellCommand*>(command));
        break;
    case kActionCmdPlayVoice:
        if (sound != nullptr)
            sound->PlayVoice(static_cast<int32_t>(block->playerIndex),
                             static_cast<const ActionSoundCommand*>(command)->cue, -1);
        break;
    case kActionCmdPlaySE:
        if (sound != nullptr)
            sound->PlaySeByName(static_cast<const ActionSoundCommand*>(command)->cue, 0);
        break;
    case kActionCmdActionChange: {
        const char* next = static_cast<const ActionChangeCommand*>(command)->next;
        // Both timers and the frame start again, so the new action begins at its first command.
        work.frameTimer = work.actionTimer = work.animFrame = 0;
        // Saved before work.action is overwritten, since kActionCmdPushPrevAction reads it later.
        work.previousAction = work.action;
        const int32_t number = FindActionNumber(next);
        // An unknown name falls back to action 0. kActionKeep is not an action of its own but asks
        // for the stored return action, or a default that suits the situation.
        if (number < 0)
            work.action = 0;
        else if (number == kActionKeep)
            work.action = ResolveReturnAction();
        else
            work.action = static_cast<uint16_t>(number);
        break;
    }
    case kActionCmdPaletteChange:
        SetPalette(static_cast<const ActionValueCommand*>(command)->value);
        break;
    case kActionCmdEnableAttribute:
        work.status |= static_cast<const ActionAttributeCommand*>(command)->mask;
        break;
    case kActionCmdDisableAttribute:
        work.status &= ~static_cast<const ActionAttributeCommand*>(command)->mask;
        break;
    case kActionCmdSetAction:
        // Key events fill the list in order and those beyond kKeyEvents are dropped. The count
        // grows until ClearKeyEvents resets it.
        if (work.keyEventCount >= 0 && work.keyEventCount < CharacterWork::kKeyEvents) {
            const auto* set = static_cast<const ActionSetActionCommand*>(command);
            CharacterKeyEvent& event = work.keyEvents[work.keyEventCount++];
            event.key = set->key;
            event.action = set->action;
            event.compare = set->compare;
            event.condition = set->condition;
        }
        break;
    case kActionCmdPushAction:
        // The stored action is used only when a later action change names kActionKeep, and then
        // only if ResolveReturnAction accepts it.
        work.returnAction = work.action;
        break;
    case kActionCmdPushPrevAction:
        work.returnAction = work.previousAction;
        break;
    default: {
        // All kinds without a case above are read as a float command before the inner switch looks
        // at them. A new kind with another layout needs its own case in the outer switch.
        const float value = static_cast<const ActionFloatCommand*>(command)->value;
        switch (command->kind) {
        case kActionCmdSetInitialSpeed: work.speed = value; break;
        case kActionCmdSetSpeedRate: work.acceleration = value; break;
        // Goes through SetTopSpeed and so follows the survival run's own formula, whereas the add
        // and multiply commands below use GetSpeedFactor in all modes.
        case kActionCmdSetSpeedMax: SetTopSpeed(value); break;
        case kActionCmdAddSpeedMax: work.topSpeed += value * GetSpeedFactor(); break;
        case kActionCmdMulSpeedMax: work.topSpeed = work.topSpeed * value * GetSpeedFactor(); break;
        case kActionCmdSetSpeedY: work.velocity.y = value; break;
        // This value goes to verticalSpeed and the one above to velocity.y; they are separate
        // fields, and StopVerticalMotion clears both.
        case kActionCmdSetGravity: work.verticalSpeed = value; break;
        case kActionCmdSetGravityMult: work.gravityScale = value; break;
        default: break;
        }
        break;
    }
    }
    return command->kind;
}

void gameCharacterData::BeginCellVariant(const ActionCellCommand& cell, bool small)
{
    CharacterWork& work = *block->work;
    char name[64];
    const char* code = block->charaEntry != nullptr ? block->charaEntry->code : "";
    // The precision limits cap the name at 31 + 15 = 46 characters, so the longest ending, 5
    // characters, still fits in the 64 bytes with its terminator.
    std::snprintf(name, sizeof name, "%.31s%.15s", code, cell.image);
    // Called before the ending is added, so the stored text is the bare cell name: code "abc" with
    // image "_01" stores "abc_01" while the texture asked for is "abc_01.hip" or "abc_01s.hip".
    SetText(name);
    std::strncat(name, small ? "s.hip" : ".hip", sizeof name - std::strlen(name) - 1);
    std::memcpy(block->itemPos, cell.itemPos, sizeof block->itemPos);
    std::memcpy(block->itemPos2, cell.itemPos2, sizeof block->itemPos2);
    int32_t index = 0;
    // Without a texture list the handle is 0, the same as for an unknown name, and the sub-index
    // is then set to 0 as well.
    const int32_t handle = block->textureList != nullptr ? block->textureList->GetTextureHandle(name, &index) : 0;
    work.cellIndex = handle;
    work.cellSubIndex = handle != 0 ? index : 0;
    // The cell's waiting time counts from here; IsFrameWaitOver compares this timer with the
    // cell's frames.
    work.frameTimer = 0;
}

void gameCharacterData::BeginCell(const ActionCellCommand& cell)
{
    if (GetWork() == nullptr)
        return;
    const bool small = block->params.smallImage != 0;
    BeginCellVariant(cell, small);
    // A character without small cells shows its normal ones. The texture list answers 0
    // for a name it does not hold.
    if (small && (block->work->cellIndex == 0 || block->work->cellIndex == -1)) {
        // The small setting is put back to 1 after the fallback, so the next cell tries its small
        // image first again.
        block->params.smallImage = 0;
        BeginCellVariant(cell, false);
        block->params.smallImage = 1;
    }
}

void gameCharacterData::SetPalette(int32_t palette)
{
    CharacterWork* work = GetWork();
    if (work == nullptr || block->textureList == nullptr)
        return;
    int32_t index = 0;
    // Handle and index belong together: the index is filled in by the lookup and stored right
    // after the handle it goes with.
    work->paletteHandle = block->textureList->GetHandleByIndex(palette, &index);
    work->paletteIndex = index;
}

void gameCharacterData::SetText(const char* text)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // Clearing the whole field first and copying at most its size minus one keeps the text
    // terminated and leaves no rest of a longer one. A null text just clears it.
    std::memset(work->text, 0, sizeof work->text);
    if (text != nullptr) {
        const size_t length = strnlen(text, sizeof work->text - 1);
        std::memcpy(work->text, text, length);
    }
}

uint16_t gameCharacterData::ResolveReturnAction() const
{
    // Chooses the action that follows kActionKeep: the stored one if it is on the list below,
    // otherwise a default by mode and by whether the character is in the air.
    const CharacterWork* work = GetWork();
    if (work == nullptr)
        return 0;
    switch (work->returnAction) {
    // Only these actions may be resumed. Any other stored value, such as a hit or a jump, is
    // ignored, so the character does not drop back into the middle of a move.
    case kActionStand: case kActionIdle: case kActionRun: case kActionBasketStand: case kActionBasketDribble: case kActionSpShotNextBall: case kActionSpShotNextBallAgain: case kActionSpShotSlideFloor: case kActionEatingSkill: case kActionEatingSkill2:
        return work->returnAction;
    default: break;
    }
    const int32_t type = GetGameType();
    // In the air the default is 20, or 113 for a basketball player holding the ball; on the ground
    // it is 2 in the two race modes and 0 elsewhere.
    if (work->status & kStatusAirborne)
        return type == kGameTypeBasket && (work->status & kStatusHolding) ? 113 : 20;
    return type == kGameTypeRun || type == kGameTypeKivtan ? 2 : 0;
}

void gameCharacterData::SetInitListActive(int32_t on)
{
    // Does not touch the finalize flag or animFrame. RunningList looks at this flag first, so it
    // must be cleared before the main or finalize list can run.
    if (block != nullptr)
        block->initListActive = on != 0 ? 1 : 0;
}

void gameCharacterData::SetFinalizeListActive(int32_t on)
{
    if (block != nullptr)
        block->finalizeListActive = on != 0 ? 1 : 0;
}

void gameCharacterData::AdvanceFrame()
{
    // Has no upper limit; a frame past the end makes GetCurrentCommand answer null and the done
    // tests answer 1.
    if (CharacterWork* work = GetWork())
        ++work->animFrame;
}

void gameCharacterData::AdvanceTimers()
{
    if (CharacterWork* work = GetWork()) {
        // frameTimer counts within the current command and actionTimer since the action began, so
        // cells reset the first and only an action change resets both.
        ++work->frameTimer;
        ++work->actionTimer;
    }
}

CharacterKeyEvent gameCharacterData::GetKeyEvent(int32_t index) const
{
    const CharacterWork* work = GetWork();
    // An index out of range gives an empty event by value, so callers need no null test but must
    // check what the event holds.
    if (work == nullptr || index < 0 || index >= CharacterWork::kKeyEvents)
        return CharacterKeyEvent{};
    return work->keyEvents[index];
}

void gameCharacterData::ClearKeyEvents()
{
    if (CharacterWork* work = GetWork()) {
        // Entries and count are cleared together: the count says where the next event goes, and
        // GetKeyEvent can read slots beyond it.
        std::memset(work->keyEvents, 0, sizeof work->keyEvents);
        work->keyEventCount = 0;
    }
}

// ---- Status values ---------------------------------------------------------------------

int32_t gameCharacterData::GetEffectiveStatus(CharacterStatusKind kind, int32_t second) const
{
    // Builds one status value in a fixed order: base, growth, debuffs and buffs, then survival
    // bonuses. The order matters because percentages work on the sum reached so far.
    if (block == nullptr)
        return 0;
    const CharacterParams& p = block->params;
    const uint32_t bases[5] = {p.speed, p.stamina, p.power, p.konjo, p.kashikosa};
    // The kind is used directly as an index, so the enum must keep the order speed, stamina,
    // power, konjo, kashikosa and stay below 5. The 64-bit sum leaves room for the bonuses and
    // percentages.
    int64_t value = bases[kind];

    GameState* state = GetGameState();
    const int32_t player = static_cast<int32_t>(block->playerIndex);
    // A nonzero second takes the growth of the player's second character; the base values still
    // come from this block.
    const GameCharaEntry* entry =
        second != 0 ? state->GetPlayerSecondChara(player) : state->GetPlayerChara(player);
    if (entry != nullptr) {
        int32_t level = entry->settings[kCharaEntryGrowthWord];
        if (entry->settings[kCharaEntryBonusWord] != 0)
            level += 10;
        // The growth part is worked out from the base value, not the running sum, and is added on
        // top of it.
        value += GameState::GetStatusValue(static_cast<int32_t>(bases[kind]), level, 1, static_cast<int32_t>(p.konjo));
    }

    const int32_t type = GetGameType();
    const bool kivtan = type == kGameTypeKivtan;
    // Gives the survival effect's share of a value, with the fraction cut off, or 0 when the
    // effect is not held: 15 percent of 130 is 19.
    auto percentOf = [this](int32_t effect, int64_t of) -> int64_t {
        int32_t level = 0, percent = 0;
        return GetSurvivalEffect(effect, &level, &percent) ? of * percent / 100 : 0;
    };
    const float rate = GetSkillEffectRate();
    // The skill's strength as whole points at ten per 1.0, rounded down: a rate of 1.25 moves a
    // status by 12.
    const int64_t rateTen = static_cast<int64_t>(std::floor(rate * 10.0f));
    switch (kind) {
    case kStatusSpeed:
        if (HasDebuff(7))
            value -= 20;
        // As an unsigned number a negative value is huge, so it also becomes 60: a value of 10
        // less 20 is -10 and ends as 60, while 45 stays 45.
        if (HasBuff(kBuffDashStart) && static_cast<uint32_t>(value) >= 60)  // compared without sign
            value = 60;
        if (kivtan) {
            // The flat bonus comes first so that the percentage covers it as well: 100 with a
            // bonus of 20 and 10 percent gives 120 + 12 = 132.
            value += block->survivalBonus[0];
            value += percentOf(21, value);
        }
        break;
    case kStatusStamina:
        if (HasBuff(kBuffShown15))
            value += rateTen;
        if (HasDebuff(kDebuffShown11))
            value -= rateTen;
        // Raised to 0 before the survival bonus, so a strong debuff cannot eat into the bonus
        // added next.
        if (value < 0)
            value = 0;
        if (kivtan) {
            value += block->survivalBonus[1];
            value += percentOf(10, value);
        }
        // Comes last, so in this mode no debuff can bring stamina below 60.
        if (type == kGameTypeRedorore && value < 60)
            value = 60;
        break;
    case kStatusPower:
        if (HasDebuff(7))
            value -= 20;
        if (HasBuff(kBuffShown14))
            value += rateTen;
        if (HasDebuff(kDebuffSkillAccel))
            value -= rateTen;
        if (HasBuff(kBuffPowerGlove) && type == kGameTypeBasket)
            value += 40;
        if (kivtan) {
            value += block->survivalBonus[2];
            value += percentOf(11, value);
            // Adds a share of the missing guts, so power rises as the character weakens: 150
            // missing at 20 percent gives 30 more.
            value += percentOf(8, static_cast<int64_t>(GetMaxGuts()) - GetGuts());
        }
        break;
    case kStatusKonjo:
        if (kivtan) {
            value += block->survivalBonus[3];
            value += percentOf(6, value);
        }
        break;
    case kStatusKashikosa:
        if (HasDebuff(7))
            value -= 20;
        if (kivtan) {
            value += block->survivalBonus[4];
            // Only the survival run caps this status, at 1200 and after the bonus is added.
            if (value > 1200)
                value = 1200;
        }
        break;
    }
    // The last guard for all kinds, so callers can count on a value that is not negative.
    return value < 0 ? 0 : static_cast<int32_t>(value);
}

int32_t gameCharacterData::GetMaxGuts() const
{
    const int32_t guts = GetEffectiveKonjo(0);
    // The survival run uses konjo itself as the maximum, while other modes scale it: a konjo of 70
    // gives 70 there and 100000 elsewhere.
    return GetGameType() == kGameTypeKivtan ? guts : guts * 1000 + 30000;
}

int32_t gameCharacterData::GetGuts() const
{
    const CharacterWork* work = GetWork();
    if (work == nullptr)
        return 0;
    const int32_t most = GetMaxGuts();
    // The stored value can be above the maximum when a bonus to konjo has ended. The limit applies
    // to the answer only and work->guts is not changed.
    return work->guts < most ? work->guts : most;
}

float gameCharacterData::GetWisdomRate() const
{
    // Neutral at 80: a value of 80 gives 1.0, 130 gives 1.5 and 0 gives 0.2, so the rate stays
    // positive.
    return static_cast<float>(GetEffectiveKashikosa(0) - 80) / 100.0f + 1.0f;
}

float gameCharacterData::GetBasketAttackRate() const
{
    if (block == nullptr)
        return 1.0f;
    // The multiplier is read as a signed 16-bit number, so it can also lower the rate. With a
    // multiplier of 5, a power of 100 gives 5 * 20 / 1000 + 1 = 1.1.
    return static_cast<float>(static_cast<int16_t>(block->params.basketAttackSpeedPowerMul)) * static_cast<float>(GetEffectivePower(0) - 80) / 1000.0f + 1.0f;
}

int32_t gameCharacterData::GetBasketAttackStamina() const
{
    if (block == nullptr)
        return 0;
    // Each full 10 points of stamina above 80 take one rank off the cost. The division cuts toward
    // zero, so 75 to 89 changes nothing, 90 saves one rank and 70 costs one more.
    return static_cast<int32_t>(block->params.basketAttackUseStamina) -
           static_cast<int32_t>(block->params.basketAttackRankStamina) * ((GetEffectiveStamina(0) - 80) / 10);
}

float gameCharacterData::GetSkillEffectRate() const
{
    const game_SkillManager* skills = game_MainGameCommon::GetInstance()->GetSkillManager();
    if (block == nullptr || skills == nullptr)
        return 1.0f;
    // Only running and basketball have a skill that scales effects; the other modes, and a
    // character with no block or skill manager, use 1.0.
    switch (GetGameType()) {
    case kGameTypeRun: return skills->GetSkillMagnification(block->params.runSkill);
    case kGameTypeBasket: return skills->GetSkillMagnification(block->params.basketSkill);
    default: return 1.0f;
    }
}

int32_t gameCharacterData::GetGaugeCapacity() const
{
    const game_SkillManager* skills = game_MainGameCommon::GetInstance()->GetSkillManager();
    switch (GetGameType()) {
    case kGameTypeRun: {
        // Without a manager, a block or a skill the capacity is 0. Otherwise it is a thousand per
        // unit of cool time, so a coolTime of 20 gives 20000.
        const RunSkillRecord* skill = skills && block ? skills->GetRunSkill(block->params.runSkill) : nullptr;
        return skill != nullptr ? skill->coolTime * 1000 : 0;
    }
    case kGameTypeRedorore: return kSpecialGaugeMax;
    case kGameTypeBasket: {
        const BasketSkillRecord* skill = skills && block ? skills->GetBasketSkill(block->params.basketSkill) : nullptr;
        return skill != nullptr ? skill->coolTime * 1000 : 0;
    }
    case kGameTypeDidaz: return 1500000;
    default: return 0;
    }
}

bool gameCharacterData::GetSurvivalEffect(int32_t kind, int32_t* level, int32_t* percent) const
{
    *level = 0;
    *percent = 0;
    // The outputs are set to 0 before this test, so a caller that ignores the result still reads
    // no effect. Kind 0 is refused along with numbers outside the array.
    if (block == nullptr || kind <= 0 || kind >= CharacterDataBlock::kSurvivalLevels)
        return false;
    int32_t stored = block->survivalLevels[kind];
    // Levels above 6 count as 6, and the limited level is both looked up and returned.
    if (stored > 6)
        stored = 6;
    if (stored == 0)
        return false;
    const game_KivtanInherentManager* run = game_MainGameCommon::GetInstance()->GetKivtanManager();
    int32_t levels = 0, value = 0;
    if (run == nullptr || !run->GetEquipmentEffect(kind, stored, &levels, &value))
        return false;
    *level = stored;
    *percent = value;
    return true;
}

float gameCharacterData::GetSpeedFactor() const
{
    if (block == nullptr)
        return 0.0f;
    // A straight line in speed: with a minimum of 0.5 and a rate of 0.005, a speed of 100 gives
    // 0.5 + 0.5 = 1.0.
    return block->params.speedRateMin + block->params.speedRate * static_cast<float>(GetEffectiveSpeed(0));
}

// ---- Gauges and movement ---------------------------------------------------------------

int32_t gameCharacterData::AddSpecialGauge(int32_t amount)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return 0;
    // Taken from the status bit, not from the gauge value, and before the bit is set again below.
    const bool wasFull = (work->status & kStatusGaugeFull) != 0;
    // Added in 64 bits because a large amount could overflow a 32-bit sum before the limit is
    // applied.
    SetSpecialGauge(static_cast<int32_t>(static_cast<int64_t>(work->specialGauge) + amount > kSpecialGaugeMax
                                             ? kSpecialGaugeMax
                                             : static_cast<int64_t>(work->specialGauge) + amount));
    if (work->specialGauge != kSpecialGaugeMax)
        return 0;
    // In kGameTypeRedorore only the call that first fills the gauge returns 1. In other modes each
    // call that leaves it full does.
    if (GetGameType() == kGameTypeRedorore && wasFull)
        return 0;
    work->status |= kStatusGaugeFull;
    return 1;
}

void gameCharacterData::SetSpecialGauge(int32_t value)
{
    // Limits the value to 0 through kSpecialGaugeMax but leaves kStatusGaugeFull alone, so
    // emptying the gauge does not clear that mark.
    if (CharacterWork* work = GetWork())
        work->specialGauge = value < 0 ? 0 : value > kSpecialGaugeMax ? kSpecialGaugeMax : value;
}

void gameCharacterData::SetTopSpeed(float base)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    if (GetGameType() == kGameTypeKivtan) {
        // An effective speed below 1 counts as 1: the rule divides by its whole square root.
        // Only 3 S / root is whole-number arithmetic; the / 100 scales the float product, so
        // a slow runner still moves (a whole-number / 100 left every speed below 289 at 0).
        int32_t s = GetEffectiveSpeed(0);
        if (s < 1)
            s = 1;
        const int32_t root = static_cast<int32_t>(std::sqrt(static_cast<double>(s)));
        // With a speed of 100 the root is 10, so 300 / 10 + 50 = 80 and the top speed is 0.8 of
        // the base. The lowest speed, 1, gives 0.53 of it.
        work->topSpeed = base * static_cast<float>(3 * s / root + 50) / 100.0f;
        return;
    }
    // Other modes scale the base by the straight-line factor, so the same base gives different top
    // speeds in the survival run and elsewhere.
    work->topSpeed = base * GetSpeedFactor();
}

void gameCharacterData::SetAcceleration(float base)
{
    if (CharacterWork* work = GetWork())
        work->acceleration = base * (static_cast<float>(GetEffectivePower(0)) * 0.005f + 0.55f);
}

void gameCharacterData::SetBrakeRate(float base)
{
    if (CharacterWork* work = GetWork())
        work->brakeRate = base * (static_cast<float>(GetEffectivePower(0)) * 0.01f + 0.1f);
}

void gameCharacterData::SetStaminaCooldown(int32_t frames, int32_t flag)
{
    CharacterWork* work = GetWork();
    // In basketball an empty pool uses its own cool-down instead of the caller's, but only if the
    // caller allows it with a nonzero flag.
    if (GetGameType() == kGameTypeBasket && flag != 0 && (work == nullptr || work->stamina <= 0))
        frames = block != nullptr ? static_cast<int32_t>(block->params.basketStaminaZeroCoolFrame) : frames;
    if (work != nullptr)
        work->staminaCooldown = frames;
}

void gameCharacterData::SetControlFlag(int32_t bit, int32_t on)
{
    CharacterWork* work = GetWork();
    // controlFlags has 16 bits, so bits outside 0 to 15 are ignored rather than shifted out of
    // range.
    if (work == nullptr || bit < 0 || bit > 15)
        return;
    if (on != 0)
        work->controlFlags = static_cast<uint16_t>(work->controlFlags | (1u << bit));
    else
        work->controlFlags = static_cast<uint16_t>(work->controlFlags & ~(1u << bit));
}

void gameCharacterData::SetCoins(int32_t value)
{
    if (CharacterWork* work = GetWork())
        work->coins = static_cast<int16_t>(value) < 0 ? 0 : static_cast<uint16_t>(value);
}

void gameCharacterData::SetCounter(int32_t value)
{
    if (CharacterWork* work = GetWork())
        work->counter = static_cast<int16_t>(value) < 0 ? 0 : static_cast<int16_t>(value);
}

void gameCharacterData::SetSkillFlag(int32_t flag)
{
    CharacterWork* work = GetWork();
    // While the debug parameter is nonzero the flag keeps its value, whatever the game asks for.
    if (work == nullptr || GetDebugParam(kDebugParamSkillFlagLock) != 0)
        return;
    work->skillFlag = flag != 0 ? 1 : 0;
}

// ---- Buffs and debuffs -----------------------------------------------------------------

void gameCharacterData::AddBuffEntry(int32_t kind, int32_t duration, int32_t value, int32_t extra, int32_t endless)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // Takes the first free slot and drops the buff silently when none is left. It does not look
    // for an entry of the same kind, so a caller that wants one per kind has to check first.
    for (CharacterBuffEntry& entry : work->buffList) {
        if (entry.kind != 0)
            continue;
        entry = CharacterBuffEntry{};
        // The fields are narrow: kind and extra keep 8 bits and the times 16. A kind that ends up
        // as 0 would leave the slot counted as free.
        entry.kind = static_cast<uint8_t>(kind);
        // An endless buff starts at the largest 16-bit time, while duration keeps the length that
        // was asked for.
        entry.remaining = static_cast<int16_t>(endless != 0 ? 0x7fff : duration);
        entry.duration = static_cast<int16_t>(duration);
        entry.value = static_cast<int16_t>(value);
        entry.extra = static_cast<uint8_t>(extra);
        entry.unseen = 1;
        return;
    }
}

void gameCharacterData::AddDebuffEntry(int32_t kind, int32_t duration, int32_t value, int32_t extra)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // Works like AddBuffEntry on the debuff list, but has no endless form and keeps no original
    // duration.
    for (CharacterDebuffEntry& entry : work->debuffList) {
        if (entry.kind != 0)
            continue;
        entry = CharacterDebuffEntry{};
        entry.kind = static_cast<uint8_t>(kind);
        entry.remaining = static_cast<int16_t>(duration);
        entry.value = static_cast<int16_t>(value);
        entry.extra = static_cast<uint8_t>(extra);
        entry.unseen = 1;
        return;
    }
}

void gameCharacterData::ClearBuffs()
{
    if (CharacterWork* work = GetWork())
        std::memset(work->buffList, 0, sizeof work->buffList);
}

void gameCharacterData::ClearDebuffs()
{
    if (CharacterWork* work = GetWork())
        std::memset(work->debuffList, 0, sizeof work->debuffList);
}

void gameCharacterData::RemoveBuffKind(int32_t kind)
{
    if (CharacterBuffEntry* entry = FindBuff(kind))
        *entry = CharacterBuffEntry{};
}

void gameCharacterData::RemoveDebuffKind(int32_t kind)
{
    if (CharacterDebuffEntry* entry = FindDebuff(kind))
        *entry = CharacterDebuffEntry{};
}

void gameCharacterData::ClearPausableBuffs()
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    for (CharacterBuffEntry& entry : work->buffList) {
        // Free slots have kind 0, which is not a pausable kind, so they need no test of their own.
        if (IsPausableBuffKind(entry.kind))
            entry = CharacterBuffEntry{};
    }
}

CharacterBuffEntry* gameCharacterData::FindBuff(int32_t kind) const
{
    CharacterWork* work = GetWork();
    // Points into the work area, so changes through it alter the buff itself; the pointer is stale
    // once the slot is reused or the character unloaded.
    return work != nullptr ? FindKind(work->buffList, kind) : nullptr;
}

CharacterDebuffEntry* gameCharacterData::FindDebuff(int32_t kind) const
{
    CharacterWork* work = GetWork();
    return work != nullptr ? FindKind(work->debuffList, kind) : nullptr;
}

CharacterBuffEntry* gameCharacterData::GetActiveBuff(int32_t i) const
{
    CharacterWork* work = GetWork();
    // The index runs over used slots from 0 to CountBuffs() - 1. Removing a buff during such a
    // loop moves the next one to the current index.
    return work != nullptr ? ActiveAt(work->buffList, i) : nullptr;
}

CharacterDebuffEntry* gameCharacterData::GetActiveDebuff(int32_t i) const
{
    CharacterWork* work = GetWork();
    return work != nullptr ? ActiveAt(work->debuffList, i) : nullptr;
}

int32_t gameCharacterData::CountBuffs() const
{
    const CharacterWork* work = GetWork();
    return work != nullptr ? CountActive(work->buffList) : 0;
}

int32_t gameCharacterData::CountDebuffs() const
{
    const CharacterWork* work = GetWork();
    return work != nullptr ? CountActive(work->debuffList) : 0;
}

bool gameCharacterData::IsShownBuffKind(int32_t kind)
{
    switch (kind) {
    case 1: case 2: case 13: case 14: case 15: case 17: case 18: case 26: return true;
    default: return false;
    }
}

bool gameCharacterData::IsShownDebuffKind(int32_t kind)
{
    switch (kind) {
    case 3: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 17: case 21: case 25: return true;
    default: return false;
    }
}

bool gameCharacterData::IsPausableBuffKind(int32_t kind)
{
    // Kinds 4 to 7 and 21; ClearPausableBuffs removes exactly these and keeps the others.
    return (kind >= 4 && kind <= 7) || kind == 21;
}

// ---- Fields ----------------------------------------------------------------------------

uint16_t gameCharacterData::GetActionNumber() const
{
    const CharacterWork* work = GetWork();
    return work != nullptr ? work->action : 0;
}

void gameCharacterData::SetActionNumber(uint16_t action)
{
    if (CharacterWork* work = GetWork()) {
        // Restarts only the action timer. animFrame, frameTimer and previousAction stay as they
        // are, unlike in the kActionCmdActionChange command.
        work->action = action;
        work->actionTimer = 0;
    }
}

uint16_t gameCharacterData::GetActionTimer() const
{
    const CharacterWork* work = GetWork();
    // A special value instead of 0, because 0 is a real answer: the first frame of an action.
    return work != nullptr ? work->actionTimer : kNoActionTimer;
}

void gameCharacterData::SetStatusBits(uint32_t mask)
{
    if (CharacterWork* work = GetWork())
        work->status |= mask;
}

void gameCharacterData::ClearStatusBits(uint32_t mask)
{
    if (CharacterWork* work = GetWork())
        work->status &= ~mask;
}

uint32_t gameCharacterData::TestStatusBits(uint32_t mask) const
{
    const CharacterWork* work = GetWork();
    // Returns the matching bits, not 1, and for a mask of several bits it is nonzero as soon as
    // one of them is set.
    return work != nullptr ? work->status & mask : 0;
}

CharacterVec3 gameCharacterData::GetPosition() const
{
    const CharacterWork* work = GetWork();
    // The origin is also a possible real position, so the result alone does not show that the work
    // area is missing.
    return work != nullptr ? work->position : CharacterVec3{0.0f, 0.0f, 0.0f};
}

void gameCharacterData::SetPosition(const CharacterVec3& position)
{
    if (CharacterWork* work = GetWork())
        work->position = position;
}

CharacterFadeSlot* gameCharacterData::GetFadeSlot(int32_t index) const
{
    CharacterWork* work = GetWork();
    // An index out of range and a missing work area both give null, so callers must test before
    // writing through the pointer.
    if (work == nullptr || index < 0 || index >= CharacterWork::kFadeSlots)
        return nullptr;
    return &work->fadeSlots[index];
}

uint8_t* gameCharacterData::GetRecord(int32_t index) const
{
    CharacterWork* work = GetWork();
    if (work == nullptr || index < 0 || index >= CharacterWork::kRecords)
        return nullptr;
    // Gives the start of the record's bytes inside the work area, without its length; the caller
    // has to stay within one record.
    return work->records[index];
}
