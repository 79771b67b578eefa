#pragma once
// The twenty characters of the final result stage: every player's team of five stands in
// four groups across the stage, falls onto the stage floor, plays the motions and tints the
// result show gives. Their images come from the result packages ("char/char_result_img.pac"
// and "_pal.pac", one inner "<code>_img.pac" / "<code>_pal.pac" per character), their
// motions from "char/char_result_anim.json" before "char/default_anim.json".
//
// A member whose code names no entry of the result packages stands without images (nothing
// is drawn for it) and is reported once per code, rather than wearing another character's
// images.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Common/gameManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Chara2D/Character2DBase.h"
#include "TZSrc/Scene/Chara2D/TitleCharacterActionProvider.h"
#include "TZSrc/Scene/Draw/SpriteDrawer.h"

class game_EventManager;
class gameCharacterActionManager;
struct CollisionMesh;

// The motions that character 55 plays with "_ZOLT" appended.
inline constexpr const char* ResultMotionSuffixNames[2] = {"100", "012A"};

// One character's images and palettes, looked up by name and by index.
class ResultCharacterTextureList : public Scene::Common::ObjectDraw::RegistryProvider {
public:
    ResultCharacterTextureList() : RegistryProvider(&m_list) {}
    TextureHandleList& List() { return m_list; }

private:
    TextureHandleList m_list;
};

// A result character's actions: the result motions first, the shared ones second.
class ResultCharacterActionDataManager : public Scene::Common::Object::Character::TitleCharacterActionProvider {
public:
    ResultCharacterActionDataManager(const gameCharacterActionManager* result, const gameCharacterActionManager* shared)
    {
        SetManagers(result, shared);
    }
    void Clear() { SetManagers(nullptr, nullptr); }
};

class ResultCharacter : public Scene::Common::Object::Character::Character2DBase {
public:
    // The resting tint, the dimmed one and the lit winners'.
    static constexpr uint32_t kColourRest = 0xFFE0E0E0u;
    static constexpr uint32_t kColourDim = 0xFFA0A0A0u;
    static constexpr uint32_t kColourLit = 0xFFFFFFFFu;

    void SetColour(uint32_t argb) { SetDrawColour(argb); }

protected:
    // Palette 0, motion "100", drawn through cameras 0 and 1.
    void OnSetup() override;
    void OnUpdate() override {}
    void OnDraw() override {}
    void OnRelease() override {}
};

class game_ResultCharacterManager : public gameManager {
public:
    static constexpr int32_t kMembers = 5;
    // File-buffer slots the result scene loads the character files into.
    static constexpr uint32_t kImageSlot = kSlotResultCharacterImages;
    static constexpr uint32_t kPaletteSlot = kSlotResultCharacterPalettes;
    static constexpr uint32_t kSharedActionSlot = kSlotResultSharedActions;
    static constexpr uint32_t kResultActionSlot = kSlotResultActions;
    // Character 55 plays these motions with "_ZOLT" appended.
    static constexpr int32_t kSuffixCharacter = 55;

    game_ResultCharacterManager();
    ~game_ResultCharacterManager() override;

    int Init() override { return 1; }
    // Every character's motion, then the floor and walls of the stage mesh.
    int Update() override;
    // Characters, images and actions freed (nothing when they were never made).
    int Release() override;
    void Draw() override {}
    void DrawCharacters();

    void SetEventManager(game_EventManager* events) { m_events = events; }
    // The stage's collision mesh the characters land on (null: they keep falling).
    void SetStageMesh(CollisionMesh* mesh) { m_mesh = mesh; }
    // Builds the twenty characters from the game state's team members.
    void CreateCharacters();
    ResultCharacter* GetCharacter(int32_t player, int32_t slot) const;
    // Plays the motion (character 55 plays "100" and "012A" as their "_ZOLT" twins).
    void SetMotion(int32_t player, int32_t slot, const char* name);

    // Where a member stands on the stage and whether it is drawn flipped.
    static void GetStandPosition(int32_t player, int32_t slot, float out[3]);
    static bool IsFlipped(int32_t player) { return player == 0 || player == 1; }

private:
    struct Member {
        std::unique_ptr<ResultCharacterTextureList> textures;
        std::unique_ptr<ResultCharacterActionDataManager> actions;
        std::unique_ptr<ResultCharacter> character;
    };
    void CreateMember(int32_t player, int32_t slot);

    Member m_members[GameState::kPlayerCount * kMembers];
    game_EventManager* m_events = nullptr;
    CollisionMesh* m_mesh = nullptr;
    std::unique_ptr<gameCharacterActionManager> m_shared;
    std::unique_ptr<gameCharacterActionManager> m_result;
    // Codes (or "#id" without a code) already reported as missing from the packages.
    std::vector<std::string> m_reported;
};
