#pragma once
// The data half of a match character: its compiled actions, its parameter record and its
// state record (CharacterWork), with every operation through which the character logic
// reads and changes them. Owned by the character (gameCharacter).
//
// Without a state record (before Load, after Unload) getters answer 0, 0.0 or null, the
// action timer 0xffff, and setters do nothing. The command step plays one record of the
// current action's list at a time; a frame past a list's end reads as the end of the list
// (kind 0, logged once per data block) instead of ending the program.
#include <cstdint>

#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterWork.h"

class gameCharacterActionManager;
class TextureHandleList;
struct ActionCommand;
struct ActionCellCommand;
struct ActionHeader;
struct CharaRecord;
struct MatchCharacterDocuments;

// Status kinds of the effective status values.
enum CharacterStatusKind : int32_t {
    kStatusSpeed = 0,
    kStatusStamina = 1,
    kStatusPower = 2,
    kStatusKonjo = 3,
    kStatusKashikosa = 4,
};

struct CharacterDataBlock {
    static constexpr int32_t kSurvivalLevels = 43;
    gameCharacterActionManager* actionManager;
    CharacterWork* work;
    CharacterParams params;
    uint8_t survivalLevels[kSurvivalLevels];
    int32_t survivalBonus[5];   // speed, stamina, power, guts, wisdom
    uint16_t survivalExtra[5];
    TextureHandleList* textureList;
    const CharaRecord* charaEntry;
    uint8_t initListActive;
    uint8_t finalizeListActive;
    float itemPos[3];
    float itemPos2[3];
    uint32_t playerIndex;
    uint8_t pastEndLogged;      // the past-the-end read has been logged
};

class gameCharacterData {
public:
    static constexpr int32_t kSpecialGaugeMax = 2000000;
    static constexpr uint16_t kNoActionTimer = 0xffff;
    static constexpr int32_t kDebugParamSkillFlagLock = 219;

    gameCharacterData();
    virtual ~gameCharacterData();
    gameCharacterData(const gameCharacterData&) = delete;
    gameCharacterData& operator=(const gameCharacterData&) = delete;

    // ---- Lifecycle -------------------------------------------------------------------
    // Compiles the documents into the action data and the parameter record and creates the
    // zero-filled state record. Nothing once loaded. A data error is a std::runtime_error
    // whose text names the document ("data/char/default_anim.json: <the library's text>");
    // the caller (the character's set-up) reports it.
    void Load(const CharaRecord* record, const MatchCharacterDocuments& documents, TextureHandleList* textures);
    // Frees the action data, the state record and the block; a later Load only marks the
    // data loaded.
    void Unload();
    bool IsLoaded() const { return loaded != 0; }
    void SetPlayerIndex(uint32_t index);
    uint32_t GetPlayerIndex() const { return block ? block->playerIndex : 0; }
    // The player's team colour from the game state into the parameters.
    void LoadTeamColour();

    CharacterWork* GetWork() const { return block ? block->work : nullptr; }
    CharacterParams* GetParams() const { return block ? &block->params : nullptr; }
    CharacterDataBlock* GetBlock() const { return block; }
    const gameCharacterActionManager* GetActionManager() const { return block ? block->actionManager : nullptr; }
    const CharaRecord* GetCharaEntry() const { return block ? block->charaEntry : nullptr; }

    // ---- Action data -----------------------------------------------------------------
    const ActionHeader* GetCurrentAction() const;
    // The record at animFrame of the list being run (init, finalize, else main); null past
    // the list's end (logged once) or without an action.
    const ActionCommand* GetCurrentCommand();
    uint32_t GetCurrentCommandKind();
    int32_t IsMainListDone() const;
    int32_t IsInitListDone() const;
    int32_t IsFinalizeListDone() const;
    int32_t GetFinalizeListLength() const;
    int32_t IsFrameWaitOver() const;
    // Plays the current record on the state record; the kind it played (0 for none).
    uint32_t ExecuteCurrentCommand();
    void BeginCell(const ActionCellCommand& cell);
    void SetPalette(int32_t palette);
    void SetText(const char* text);
    uint16_t ResolveReturnAction() const;
    void SetInitListActive(int32_t on);
    void SetFinalizeListActive(int32_t on);
    void AdvanceFrame();
    void AdvanceTimers();
    CharacterKeyEvent GetKeyEvent(int32_t index) const;
    void ClearKeyEvents();
    const float* GetItemPos() const { return block ? block->itemPos : nullptr; }
    const float* GetItemPos2() const { return block ? block->itemPos2 : nullptr; }

    // ---- Status values ---------------------------------------------------------------
    // `second` selects the player's second record for the growth level.
    int32_t GetEffectiveStatus(CharacterStatusKind kind, int32_t second) const;
    int32_t GetEffectiveSpeed(int32_t second) const { return GetEffectiveStatus(kStatusSpeed, second); }
    int32_t GetEffectiveStamina(int32_t second) const { return GetEffectiveStatus(kStatusStamina, second); }
    int32_t GetEffectivePower(int32_t second) const { return GetEffectiveStatus(kStatusPower, second); }
    int32_t GetEffectiveKonjo(int32_t second) const { return GetEffectiveStatus(kStatusKonjo, second); }
    int32_t GetEffectiveKashikosa(int32_t second) const { return GetEffectiveStatus(kStatusKashikosa, second); }
    int32_t GetMaxGuts() const;
    int32_t GetGuts() const;
    float GetWisdomRate() const;
    float GetBasketAttackRate() const;
    int32_t GetBasketAttackStamina() const;
    float GetSkillEffectRate() const;
    int32_t GetGaugeCapacity() const;
    // Level (0..6) and percentage of a survival equipment effect; false when it has none.
    bool GetSurvivalEffect(int32_t kind, int32_t* level, int32_t* percent) const;
    float GetSpeedFactor() const;

    // ---- Gauges and movement ---------------------------------------------------------
    int32_t AddSpecialGauge(int32_t amount);
    void SetSpecialGauge(int32_t value);
    void SetTopSpeed(float base);
    void SetAcceleration(float base);
    void SetBrakeRate(float base);
    void SetStaminaCooldown(int32_t frames, int32_t flag);
    void SetControlFlag(int32_t bit, int32_t on);
    void SetCoins(int32_t value);
    void SetCounter(int32_t value);
    void SetSkillFlag(int32_t flag);

    // ---- Buffs and debuffs -----------------------------------------------------------
    // Fill the first free entry; dropped when every entry is taken.
    void AddBuffEntry(int32_t kind, int32_t duration, int32_t value, int32_t extra, int32_t endless);
    void AddDebuffEntry(int32_t kind, int32_t duration, int32_t value, int32_t extra);
    void ClearBuffs();
    void ClearDebuffs();
    void RemoveBuffKind(int32_t kind);
    void RemoveDebuffKind(int32_t kind);
    void ClearPausableBuffs();
    CharacterBuffEntry* FindBuff(int32_t kind) const;
    CharacterDebuffEntry* FindDebuff(int32_t kind) const;
    CharacterBuffEntry* GetActiveBuff(int32_t i) const;
    CharacterDebuffEntry* GetActiveDebuff(int32_t i) const;
    int32_t CountBuffs() const;
    int32_t CountDebuffs() const;
    bool HasBuff(int32_t kind) const { return FindBuff(kind) != nullptr; }
    bool HasDebuff(int32_t kind) const { return FindDebuff(kind) != nullptr; }
    static bool IsShownBuffKind(int32_t kind);
    static bool IsShownDebuffKind(int32_t kind);
    static bool IsPausableBuffKind(int32_t kind);

    // ---- Fields ----------------------------------------------------------------------
    uint16_t GetActionNumber() const;
    // Also restarts the action timer.
    void SetActionNumber(uint16_t action);
    uint16_t GetActionTimer() const;
    void SetStatusBits(uint32_t mask);
    void ClearStatusBits(uint32_t mask);
    uint32_t TestStatusBits(uint32_t mask) const;
    CharacterVec3 GetPosition() const;
    void SetPosition(const CharacterVec3& position);
    CharacterFadeSlot* GetFadeSlot(int32_t index) const;
    uint8_t* GetRecord(int32_t index) const;

private:
    int32_t ListLength(int32_t list) const;
    int32_t RunningList() const;
    void BeginCellVariant(const ActionCellCommand& cell, bool small);

    CharacterDataBlock* block;
    uint8_t loaded = 0;
};
