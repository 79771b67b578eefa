/*
 * Owns the match's characters from loading to deletion. Init walks the players present in the
 * match and builds each one from its own range of file buffer slots: textures, action documents,
 * particles, models and voices; partners, when asked for, use a parallel range. The state hangs
 * off one private Block that Release deletes, so a manager cannot be initialised again after a
 * Release. The camera and the 3D resource manager are only borrowed, and the latter must be set
 * before Init for models to load. Update and the searches go through ForEachCharacter, which
 * visits nothing until Init has finished.
 */
#include "TZSrc/Character/gameCharacterManager.h"

#include <string>

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Sprite/game_CharacterSpriteRenderer.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

// The power glove's buff: the crash ball's special charge runs at the rule's boosted rate.

// A slot's text, NUL-terminated: the loader's buffers are the files' bytes alone.
std::string SlotText(int32_t slot)
{
    FileBufferTable& table = FileBufferTable::GetInstance();
    const uint8_t* data = table.GetBuffer(static_cast<uint32_t>(slot));
    const int32_t size = table.GetSize(static_cast<uint32_t>(slot));
    // An empty or missing slot gives an empty string, which LoadOne turns into a null document
    // pointer.
    if (data == nullptr || size <= 0)
        return std::string();
    return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
}

// Looks at the buffer pointer alone; unlike SlotText it does not ask for a size above zero.
bool SlotFilled(int32_t slot)
{
    return FileBufferTable::GetInstance().GetBuffer(static_cast<uint32_t>(slot)) != nullptr;
}

// The package in a slot, checked before use; a broken one is named in "assert.txt" and
// left out (false), as a missing one is skipped silently.
bool OpenSlotPackage(int32_t slot, QX_CPackage* out)
{
    FileBufferTable& table = FileBufferTable::GetInstance();
    const uint8_t* data = table.GetBuffer(static_cast<uint32_t>(slot));
    const int32_t size = table.GetSize(static_cast<uint32_t>(slot));
    if (data == nullptr || size <= 0)
        return false;
    const void* package = nullptr;
    std::string error;
    // The error text is filled for the log line, which names the slot so the bad data can be
    // traced.
    if (!OpenPackageInMemory(data, static_cast<uint32_t>(size), &package, &error)) {
        WriteAssertLog("file buffer %d: not a package (%s); the character goes without it\n", slot, error.c_str());
        return false;
    }
    *out = QX_CPackage(package);
    return true;
}

}  // namespace

// What the manager holds between Init and Release. The arrays are indexed by player number.
struct gameCharacterManager::Block {
    // Null for a player who is absent or whose character failed to load, so users must test each
    // entry.
    gameCharacter* characters[GameState::kPlayerCount] = {};
    // One list per player and one more at index kPlayerCount for the images shared by everyone.
    TextureHandleList lists[GameState::kPlayerCount + 1];
    // Allocated for every player at once, so a partner that was not loaded is an uninitialised
    // object and not a null.
    gameCharacter* partners = nullptr;
    TextureHandleList* partnerLists = nullptr;
    bool hasPartners = false;
    // Borrowed pointers: Release drops them with the block and does not delete what they point to.
    game_MainCameraManager* camera = nullptr;
    game_3DObjectResourceManager* resources = nullptr;
};

// Only notes that partners are wanted; LoadCharacters creates them.
gameCharacterManager::gameCharacterManager(bool hasPartners) : block(new Block)
{
    block->hasPartners = hasPartners;
}

// Release returns early if Init never ran and leaves the block, so it is deleted here. After a
// full Release the pointer is null and the delete does nothing.
gameCharacterManager::~gameCharacterManager()
{
    Release();
    delete block;
}

void gameCharacterManager::SetMainCamera(game_MainCameraManager* camera)
{
    if (block != nullptr)
        block->camera = camera;
}

// Read by LoadMedia during Init; set later, it comes too late for the characters' models.
void gameCharacterManager::Set3DResourceManager(game_3DObjectResourceManager* resources)
{
    if (block != nullptr)
        block->resources = resources;
}

// Visits loaded characters of present players in rising player number. The visitor cannot stop the
// walk, so searches for the first match guard themselves with a "nothing found yet" test.
template <typename Visit>
void gameCharacterManager::ForEachCharacter(Visit visit) const
{
    if (block == nullptr || !initialised)
        return;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (block->characters[i] != nullptr && GetGameState()->IsMatchPlayerPresent(i))
            visit(i, *block->characters[i]);
    }
}

// Returns 1 even if some characters failed to load; their entries stay null. A repeated call does
// nothing and also returns 1, while a call after Release returns 0.
int gameCharacterManager::Init()
{
    if (initialised)
        return 1;
    if (block == nullptr)
        return 0;
    LoadCharacters();
    // Set only after loading, so ForEachCharacter visits nobody while characters are half built.
    initialised = 1;
    return 1;
}

// In the kGameTypeRedorore match the mode's own pack is searched first by file name. If the pack
// is absent, does not open or lacks the file, the text falls back to the given slot, which other
// match types use directly.
std::string gameCharacterManager::ReadSpecialShotDocument(int32_t slot, const char* name)
{
    if (game_MainGameCommon::GetInstance()->GetMatchGameType() == kGameTypeRedorore) {
        FileBufferTable& table = FileBufferTable::GetInstance();
        const uint8_t* data = table.GetBuffer(static_cast<uint32_t>(kSlotMatchModeData));
        const int32_t size = table.GetSize(static_cast<uint32_t>(kSlotMatchModeData));
        QX_CPackage pack;
        if (data != nullptr && size > 0 && pack.Open(data, static_cast<size_t>(size), "DodgeSpecialShoot.pac", nullptr)) {
            const QX_CPackage::SearchResult found = pack.SearchFile(name);
            if (found.found && pack.GetFileData(found.index) != nullptr)
                return std::string(reinterpret_cast<const char*>(pack.GetFileData(found.index)),
                                   pack.GetFileSize(found.index));
        }
    }
    return SlotText(slot);
}

// Fills one character, player or partner, from the slots starting at base. The character and list
// stay the caller's, also on failure, when the list may already hold textures.
bool gameCharacterManager::LoadOne(gameCharacter* character, TextureHandleList* list, int32_t player,
                                   int32_t characterId, int32_t base, int32_t partner)
{
    using namespace Scene::Common::ResourceManagement;
    const CharaDataTable* table = GetCharaDataTable();
    // The last record is excluded: with a count of 100, ids 0 to 98 would pass.
    if (characterId < 0 || characterId >= CharaDataTable::kRecordCount - 1 || !table->IsCharaFilled(characterId)) {
        WriteAssertLog("player %d: character %d is not in the character table; the slot stays empty\n", player,
                       characterId);
        return false;
    }
    if (SlotFilled(base + kSlotImages))
        CreateTextureListFromHeap(list, base + kSlotImages);
    if (SlotFilled(base + kSlotPalettes))
        CreatePaletteListFromHeap(list, base + kSlotPalettes);
    // These strings must stay alive until Initialise returns, because documents holds bare
    // pointers into them.
    const std::string own = SlotText(base + kSlotActions);
    const std::string shared = SlotText(kSlotSharedActions);
    const std::string shots = ReadSpecialShotDocument(kSlotSpecialShots, "dodge_sp_shot_anim.json");
    const std::string normalShots = ReadSpecialShotDocument(kSlotNormalSpecialShots, "dodge_normalsp_shot_anim.json");
    MatchCharacterDocuments documents;
    documents.character = own.empty() ? nullptr : own.c_str();
    documents.shared = shared.empty() ? nullptr : shared.c_str();
    documents.specialShot = shots.empty() ? nullptr : shots.c_str();
    documents.normalSpecialShot = normalShots.empty() ? nullptr : normalShots.c_str();
    // The flag is the reverse of localPerson: 0 there gives 1 here.
    const int32_t keysFromElsewhere = GetGameState()->matchPlayers[player].localPerson == 0 ? 1 : 0;
    if (!character->Initialise(table->GetRecord(characterId), static_cast<uint32_t>(player), documents, list,
                               keysFromElsewhere, partner))
        return false;   // reported: the run ends, and no part of the match meets a character without data
    // Comes after Initialise has succeeded, so a character that fails loads no particles, models
    // or voices.
    LoadMedia(player, base, partner);
    return true;
}

// Each kind of data is optional and skipped by itself. Particles and models need both of their
// packages, while voices load without their cue package.
void gameCharacterManager::LoadMedia(int32_t player, int32_t base, int32_t partner)
{
    // Both are reused from one kind of data to the next. OpenSlotPackage writes its output only on
    // success, and each use follows a successful open, so leftovers are not picked up.
    QX_CPackage first, second;
    if (OpenSlotPackage(base + kSlotParticleData, &first) && OpenSlotPackage(base + kSlotParticleImages, &second))
        LoadParticleBank(&first, &second, player + (partner ? kPartnerParticleSlot : kParticleSlot));
    if (block->resources != nullptr && OpenSlotPackage(base + kSlotModelPack, &first) &&
        OpenSlotPackage(base + kSlotModelImages, &second)) {
        // Lives to the end of this block and so covers the AddResource call.
        const QX_ReadingScope place(FileBufferTable::GetInstance().DescribeSource(uint32_t(base + kSlotModelPack)));
        block->resources->AddResource(kMatchResourceName, &first, &second, partner);
    }
    // Players and partners have separate ranges: player 2 uses kVoiceSlot + 2 and their partner
    // kPartnerVoiceSlot + 2.
    const int32_t voiceSlot = player + (partner ? kPartnerVoiceSlot : kVoiceSlot);
    if (OpenSlotPackage(base + kSlotVoices, &first)) {
        SetupSoundSlot(voiceSlot, &first, 1, 0);
        if (OpenSlotPackage(base + kSlotVoiceCues, &second))
            BuildSoundInfo(voiceSlot, &second, 1);
    }
}

// Loads the players first, then partners, then the shared images. The order matters for partners,
// who are loaded only where the player's own character was.
void gameCharacterManager::LoadCharacters()
{
    GameState* state = GetGameState();
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        if (!state->IsMatchPlayerPresent(player))
            continue;
        // Each player has a block of kSlotStep slots, so player 2 starts at kSlotBase + 2 *
        // kSlotStep; a partner's slots lie kPartnerSlotOffset further on.
        const int32_t base = kSlotBase + player * kSlotStep;
        auto* character = new gameCharacter;
        // A failed character is deleted and its entry stays null; the other players still load.
        if (!LoadOne(character, &block->lists[player], player, state->GetPlayerCharaId(player), base, 0)) {
            delete character;
            continue;
        }
        block->characters[player] = character;
    }
    if (block->hasPartners) {
        block->partners = new gameCharacter[GameState::kPlayerCount];
        block->partnerLists = new TextureHandleList[GameState::kPlayerCount];
        for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
            if (block->characters[player] == nullptr)
                continue;
            const int32_t base = kSlotBase + player * kSlotStep + kPartnerSlotOffset;
            // The result is not needed: a partner that failed stays uninitialised, and Update and
            // DrawCharacter pass over it.
            LoadOne(&block->partners[player], &block->partnerLists[player], player,
                    state->GetTeamMemberId(player), base, 1);
        }
    }
    using namespace Scene::Common::ResourceManagement;
    if (SlotFilled(kSlotSharedImages))
        CreateTextureListFromHeap(&block->lists[GameState::kPlayerCount], kSlotSharedImages);
    if (SlotFilled(kSlotSharedPalettes))
        CreatePaletteListFromHeap(&block->lists[GameState::kPlayerCount], kSlotSharedPalettes);
}

// Moves the players, then the partners, then the key record. The record must come last, or later
// characters would read a different frame's keys than earlier ones.
int gameCharacterManager::Update()
{
    if (!initialised)
        return 0;
    ForEachCharacter([](int32_t, gameCharacter& character) { character.Update(); });
    if (block->partners != nullptr) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            if (block->partners[i].IsInitialised())
                block->partners[i].Update();
        }
    }
    // Every character has read this frame's keys: the battle key record moves on.
    BattleInputRecord::GetInstance().AdvanceFrame();
    return 1;
}

// Draws one character if it is initialised, enabled and in the shown half of its blink. The
// altDraw flag takes precedence over the game type when the renderer's method is chosen.
void gameCharacterManager::DrawCharacter(gameCharacter* character, TextureHandleList* list)
{
    game_CharacterSpriteRenderer* renderer = game_MainGameCommon::GetInstance()->GetSpriteRenderer();
    const CharacterLogic* logic = character->GetLogic();
    if (renderer == nullptr || !character->IsInitialised() || logic->enabled == 0 || logic->blinkShown == 0)
        return;
    if (logic->altDraw != 0)
        renderer->DrawCharacterScreenSprite(character, list, block->camera);
    else if (GetGameType() == kGameTypeKivtan)
        renderer->DrawCharacterSpriteKivtan(character, list, block->camera);
    else
        renderer->DrawCharacterSprite(character, list, block->camera);
}

void gameCharacterManager::Draw()
{
    if (!initialised)
        return;
    // Partners are submitted before the players' own characters.
    if (block->partners != nullptr) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            DrawCharacter(&block->partners[i], &block->partnerLists[i]);
    }
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (block->characters[i] != nullptr)
            DrawCharacter(block->characters[i], &block->lists[i]);
    }
}

// Returns 0 and changes nothing if Init has not run or Release already has.
int gameCharacterManager::Release()
{
    if (!initialised || block == nullptr)
        return 0;
    // Characters go before the texture lists they were initialised with; the players' lists are
    // freed with the block.
    for (gameCharacter*& character : block->characters) {
        delete character;
        character = nullptr;
    }
    delete[] block->partners;
    block->partners = nullptr;
    delete[] block->partnerLists;
    block->partnerLists = nullptr;
    block->hasPartners = false;
    delete block;
    block = nullptr;
    initialised = 0;
    return 1;
}

// May be null even for a present player, when that character failed to load.
gameCharacter* gameCharacterManager::GetCharacter(int32_t player) const
{
    if (block == nullptr || player < 0 || player >= GameState::kPlayerCount || !GetGameState()->IsMatchPlayerPresent(player))
        return nullptr;
    return block->characters[player];
}

// Counts loaded characters, so a failed load lowers the number; it is 0 before Init.
int32_t gameCharacterManager::GetCharacterCount() const
{
    int32_t count = 0;
    ForEachCharacter([&count](int32_t, gameCharacter&) { ++count; });
    return count;
}

// Not null does not mean loaded: a partner whose data failed is still returned, and IsInitialised
// tells the difference.
gameCharacter* gameCharacterManager::GetPartnerCharacter(int32_t player) const
{
    if (block == nullptr || block->partners == nullptr || player < 0 || player >= GameState::kPlayerCount ||
        !GetGameState()->IsMatchPlayerPresent(player))
        return nullptr;
    return &block->partners[player];
}

// Reports what the constructor was asked for, not whether a partner loaded; false after Release.
bool gameCharacterManager::HasPartners() const { return block != nullptr && block->hasPartners; }

TextureHandleList* gameCharacterManager::GetSharedTextureList() const
{
    return block != nullptr ? &block->lists[GameState::kPlayerCount] : nullptr;
}

// Compares secondOrdinal. If several characters share the value the lowest player number wins; if
// none has it the result is kNoPlayer.
uint8_t gameCharacterManager::FindByPlacing(int32_t placing) const
{
    uint8_t found = kNoPlayer;
    ForEachCharacter([&](int32_t i, gameCharacter& c) {
        if (found == kNoPlayer && c.GetWork() != nullptr && c.GetWork()->secondOrdinal == placing)
            found = static_cast<uint8_t>(i);
    });
    return found;
}

// Works as FindByPlacing does, on thirdOrdinal.
uint8_t gameCharacterManager::FindByThirdOrdinal(int32_t value) const
{
    uint8_t found = kNoPlayer;
    ForEachCharacter([&](int32_t i, gameCharacter& c) {
        if (found == kNoPlayer && c.GetWork() != nullptr && c.GetWork()->thirdOrdinal == value)
            found = static_cast<uint8_t>(i);
    });
    return found;
}

// True if nobody has a higher secondOrdinal. A value of 0 counts as not placed and gives false.
// Ties share the last place: with 1, 2, 3 and 3, both players on 3 get true.
bool gameCharacterManager::IsLastPlacing(int32_t player) const
{
    const gameCharacter* own = GetCharacter(player);
    if (own == nullptr || own->GetWork() == nullptr || own->GetWork()->secondOrdinal == 0)
        return false;
    const uint8_t placing = own->GetWork()->secondOrdinal;
    bool last = true;
    ForEachCharacter([&](int32_t, gameCharacter& c) {
        if (c.GetWork() != nullptr && c.GetWork()->secondOrdinal > placing)
            last = false;
    });
    return last;
}

// Counts characters whose secondOrdinal is still 0, except in menu state 1, where the answer is
// fixed at 1.
int32_t gameCharacterManager::CountFirstEntrants() const
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    if (sequence != nullptr && sequence->GetMenuState() == 1)
        return 1;
    int32_t count = 0;
    ForEachCharacter([&count](int32_t, gameCharacter& c) {
        if (c.GetWork() != nullptr && c.GetWork()->secondOrdinal == 0)
            ++count;
    });
    return count;
}

// In the basket game the first loaded character's value stands for everyone, and 0 is returned if
// there is none; other games use a fixed 30.
int32_t gameCharacterManager::GetFirstBlockRiseFrames() const
{
    if (GetGameType() != kGameTypeBasket)
        return 30;
    int32_t frames = 0;
    bool found = false;
    ForEachCharacter([&](int32_t, gameCharacter& c) {
        if (!found && c.GetWork() != nullptr) {
            frames = c.GetBlockRiseFrames();
            found = true;
        }
    });
    return frames;
}

// Null outside kGameTypeRedorore; within it, the lowest-numbered character with the mark.
gameCharacter* gameCharacterManager::FindDodgeMarkedCharacter() const
{
    gameCharacter* found = nullptr;
    if (GetGameType() != kGameTypeRedorore)
        return nullptr;
    ForEachCharacter([&](int32_t, gameCharacter& c) {
        if (found == nullptr && c.IsStatus(kStatusModeMark))
            found = &c;
    });
    return found;
}

void gameCharacterManager::CreateSpecialShotMarkers()
{
    // True only for the first character found, whichever player that is: if player 0 is empty,
    // player 1 gets it.
    bool shared = true;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        gameCharacter* character = GetCharacter(player);
        if (character == nullptr)
            continue;
        character->CreateSpecialShotMarkers(shared);
        shared = false;
    }
}

bool gameCharacterManager::HasChargeBoost(int32_t player) const
{
    const gameCharacter* character = GetCharacter(player);
    return character != nullptr && character->HasBuff(kBuffPowerGlove);
}

// Looks for a holder other than the given player, then falls back to the ball's own position. The
// result is 1 only if out was filled.
int32_t gameCharacterManager::GetBallHolderPosition(int32_t player, float out[3]) const
{
    if (GetGameType() != kGameTypeBasket || out == nullptr || GetCharacter(player) == nullptr)
        return 0;
    const CharacterWork* holder = nullptr;
    ForEachCharacter([&](int32_t i, gameCharacter& c) {
        // The player asking is skipped, so while they hold the ball themselves the sequence
        // manager's position is used.
        if (holder == nullptr && i != player && c.IsStatus(kStatusHolding))
            holder = c.GetWork();
    });
    if (holder != nullptr) {
        out[0] = holder->position.x;
        out[1] = holder->position.y;
        out[2] = holder->position.z;
        return 1;
    }
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    return sequence != nullptr && sequence->GetBallPosition(out) ? 1 : 0;
}

// Two values stand for "no result": -1 in kGameTypeKivtan and 0 without a sequence manager.
int32_t gameCharacterManager::GetSequenceValue() const
{
    if (GetGameType() == kGameTypeKivtan)
        return -1;
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    return sequence != nullptr ? sequence->GetResultValue() : 0;
}

// Either pointer may be null. Without a sequence manager both outputs are left untouched, so the
// caller should set known to 0 beforehand to notice it.
void gameCharacterManager::GetSequenceFlag(int32_t* inPlay, int32_t* known) const
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    if (sequence == nullptr)
        return;
    const int32_t sub = sequence->GetSubPhase();
    if (inPlay != nullptr)
        *inPlay = sub == kSubCountdown || sub == kSubPlay ? 1 : 0;
    if (known != nullptr)
        *known = 1;
}

void gameCharacterManager::ResetSkillGauges()
{
    ForEachCharacter([](int32_t, gameCharacter& c) {
        // The warm-up is set to the character's own gauge capacity, not to zero.
        if (c.GetWork() != nullptr)
            c.GetWork()->gaugeWarmup = c.GetData()->GetGaugeCapacity();
    });
}

void gameCharacterManager::ResetCharacters()
{
    ForEachCharacter([](int32_t, gameCharacter& c) { c.ResetToStart(); });
}

// Strips buffs, debuffs and colour effects from each character and then reports a result for it.
// Code 2 cleans up without reporting, and kGameTypeKivtan is left alone entirely.
void gameCharacterManager::FinishCharacters(int32_t code)
{
    if (GetGameType() == kGameTypeKivtan)
        return;
    MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    ForEachCharacter([&](int32_t i, gameCharacter& c) {
        gameCharacterData* data = c.GetData();
        // A return inside the visitor skips only this character; the walk goes on.
        if (data == nullptr)
            return;
        data->ClearBuffs();
        data->ClearDebuffs();
        // Nothing added and an all-ones tint: the neutral colours.
        c.GetWork()->addColour = 0;
        c.GetWork()->tintColour = 0xffffffffu;
        c.GetLogic()->flashState = 0;
        // Shows a character again that a launcher had hidden through this flag.
        c.GetLogic()->enabled = 1;
        if (code == 2 || sequence == nullptr)
            return;
        switch (GetGameType()) {
        case kGameTypeRun: sequence->SetResult(i, 2); break;
        case kGameTypeRedorore: sequence->SetResult(i, 0); break;
        case kGameTypeBasket:
            // The ball is let go before the result is set, so GetBallHolderPosition no longer
            // finds this character.
            data->ClearStatusBits(kStatusHolding);
            sequence->SetResult(i, 0);
            break;
        default: break;
        }
    });
}

// Replaces a character's shadows with the requested set. The survival shadow excludes the other
// two; those may be combined.
void gameCharacterManager::CreateShadows(gameCharacter* character, bool characterShadow, bool plainShadow,
                                         bool survivalShadow)
{
    game_EventManager* events = game_MainGameCommon::GetInstance()->GetEventManager();
    if (events == nullptr || character == nullptr)
        return;
    const int32_t owner = static_cast<int32_t>(character->GetPlayerIndex());
    // All three kinds are removed first, so a repeated call or a change of kind does not pile
    // shadows up.
    events->DeleteEventItem(owner, kEventItemShadow);
    events->DeleteEventItem(owner, kEventItemCharacterShadow);
    events->DeleteEventItem(owner, kEventItemKivtanShadow);
    // The shadows follow the character's position (its work record lives as long as the
    // character, which deletes them first), in the any-slot range, owner kind 1.
    const CharacterVec3* position = character->GetPosition();
    // A pointer to the live x, y, z and not a copy, so the shadow keeps up without further calls.
    const float* follow = position != nullptr ? &position->x : nullptr;
    constexpr int32_t kOwnerCharacter = 1;
    if (survivalShadow) {
        if (game_EventBase* item =
                events->CreateFollowingEventItem(kEventItemKivtanShadow, owner, follow, kOwnerCharacter))
            item->SetAreaParam0(-0.1f);
        return;
    }
    if (characterShadow) {
        if (game_EventBase* item =
                events->CreateFollowingEventItem(kEventItemCharacterShadow, owner, follow, kOwnerCharacter))
            item->SetDrawScale(1.5f, 1.0f);
    }
    if (plainShadow)
        events->CreateFollowingEventItem(kEventItemShadow, owner, follow, kOwnerCharacter);
}

// Rebuilds the shadows to suit the game type and sub-phase, so it has to be called again when the
// phase changes. The character shadow appears only in the countdown and in play.
void gameCharacterManager::RefreshShadows()
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    const bool survival = GetGameType() == kGameTypeKivtan;
    const int32_t sub = sequence != nullptr ? sequence->GetSubPhase() : 0;
    ForEachCharacter([&](int32_t, gameCharacter& c) {
        if (survival)
            CreateShadows(&c, false, false, true);
        else
            CreateShadows(&c, sub == kSubCountdown || sub == kSubPlay, true, false);
    });
}

// Gives each character the plain shadow alone. Unlike CreateShadows, it deletes no earlier shadow
// first.
void gameCharacterManager::CreatePlainShadows()
{
    game_EventManager* events = game_MainGameCommon::GetInstance()->GetEventManager();
    if (events == nullptr)
        return;
    ForEachCharacter([&](int32_t i, gameCharacter& c) {
        const CharacterVec3* position = c.GetPosition();
        events->CreateFollowingEventItem(kEventItemShadow, i, position != nullptr ? &position->x : nullptr, 1);
    });
}
