#pragma once
// The in-game manager of the match characters: loads each taking-part player's character
// (and in the eating race each player's partner) from the match loader's file-buffer
// slots, updates them in a fixed order (main characters 0..3, then partners 0..3), draws
// them through the in-game sprite renderer (partners first) and releases them.
#include <cstdint>
#include <string>

#include "TZSrc/Common/gameManager.h"
#include "TZSrc/GameState/GameState.h"

class gameCharacter;
class TextureHandleList;
class game_MainCameraManager;
class game_3DObjectResourceManager;

class gameCharacterManager : public gameManager {
public:
    static constexpr int32_t kSlotBase = 22;         // player 0's first slot
    static constexpr int32_t kSlotStep = 31;
    static constexpr int32_t kPartnerSlotOffset = 15;
    static constexpr int32_t kSlotImages = 0;
    static constexpr int32_t kSlotActions = 2;
    static constexpr int32_t kSlotPalettes = 3;
    static constexpr int32_t kSlotVoices = 4;           // the voice banks
    static constexpr int32_t kSlotVoiceCues = 7;        // the voice cue table
    static constexpr int32_t kSlotParticleData = 11;
    static constexpr int32_t kSlotParticleImages = 12;
    static constexpr int32_t kSlotModelPack = 13;
    static constexpr int32_t kSlotModelImages = 14;
    static constexpr int32_t kParticleSlot = 1;         // + player; partners + 5
    static constexpr int32_t kPartnerParticleSlot = 5;
    static constexpr int32_t kVoiceSlot = 7;            // + player; partners + 15
    static constexpr int32_t kPartnerVoiceSlot = 15;
    static constexpr const char* kMatchResourceName = "MainGameRes";
    static constexpr int32_t kSlotSharedActions = 159;
    static constexpr int32_t kSlotSpecialShots = 161;
    static constexpr int32_t kSlotNormalSpecialShots = 162;
    static constexpr int32_t kSlotSharedImages = 146;
    static constexpr int32_t kSlotSharedPalettes = 149;
    static constexpr uint8_t kNoPlayer = 0xff;

    // The text of a special-shot document ("dodge_sp_shot_anim.json" from slot 161,
    // "dodge_normalsp_shot_anim.json" from 162): in Redorore the game type's mode-data pack
    // ("DodgeSpecialShoot.pac", slot 2798) carries it when it holds an entry of that name;
    // otherwise, and in every other game type, the "char/" file of its own slot. Empty when
    // neither has it.
    static std::string ReadSpecialShotDocument(int32_t slot, const char* name);

    explicit gameCharacterManager(bool hasPartners);
    ~gameCharacterManager() override;

    int Init() override;
    int Update() override;
    int Release() override;
    void Draw() override;

    void SetMainCamera(game_MainCameraManager* camera);
    void Set3DResourceManager(game_3DObjectResourceManager* resources);

    gameCharacter* GetCharacter(int32_t player) const;
    int32_t GetCharacterCount() const;
    int32_t GetMaxCharacters() const { return block != nullptr ? GameState::kPlayerCount : 0; }
    gameCharacter* GetPartnerCharacter(int32_t player) const;
    // A player's second character (the eating race's eater): the partner under the name the
    // effects and the HUD use; null outside the eating race.
    gameCharacter* GetSecondCharacter(int32_t player) const { return GetPartnerCharacter(player); }
    bool HasPartners() const;
    TextureHandleList* GetSharedTextureList() const;
    uint8_t FindByPlacing(int32_t placing) const;
    uint8_t FindByThirdOrdinal(int32_t value) const;
    bool IsLastPlacing(int32_t player) const;
    int32_t CountFirstEntrants() const;
    // Basketball: the first character's block rise frames; 30 in the other game types.
    int32_t GetFirstBlockRiseFrames() const;
    // Dodgeball: the first character with status bit 25, else null.
    gameCharacter* FindDodgeMarkedCharacter() const;
    // Basketball: the position of the first other character holding the ball, else the
    // ball's position as the sequence knows it; 1 when `out` was filled, else 0.
    int32_t GetBallHolderPosition(int32_t player, float out[3]) const;
    // The crash ball charges faster for a player whose character wears the power glove
    // (buff 17); false for an absent player.
    bool HasChargeBoost(int32_t player) const;
    // The game rule's result value (-1 in the survival run).
    int32_t GetSequenceValue() const;
    // With a sequence: whether its sub-phase is 4 or 5, and *known = 1.
    void GetSequenceFlag(int32_t* inPlay, int32_t* known) const;
    void ResetSkillGauges();
    // The round-start reset of every character (`gameCharacter::ResetToStart`); the match
    // sequence's stage step between sections and rounds.
    void ResetCharacters();
    // End of play: buffs, debuffs and marks cleared, every character shown; then, unless
    // code is 2, the result reported per game type.
    void FinishCharacters(int32_t code);
    void CreateShadows(gameCharacter* character, bool characterShadow, bool plainShadow, bool survivalShadow);
    // The dodgeball round reset: every present character's special-shot markers, the
    // court's shared ones with the first present character (docs/match.md).
    void CreateSpecialShotMarkers();
    void RefreshShadows();
    void CreatePlainShadows();
    bool IsInitialised() const { return initialised != 0; }

private:
    struct Block;
    void LoadCharacters();
    bool LoadOne(gameCharacter* character, TextureHandleList* list, int32_t player, int32_t characterId, int32_t base,
                 int32_t partner);
    // The particle bank, the 3D pack and the voices of a character, each when its slots
    // hold packages.
    void LoadMedia(int32_t player, int32_t base, int32_t partner);
    void DrawCharacter(gameCharacter* character, TextureHandleList* list);
    template <typename Visit> void ForEachCharacter(Visit visit) const;

    Block* block;
    uint8_t initialised = 0;
};
