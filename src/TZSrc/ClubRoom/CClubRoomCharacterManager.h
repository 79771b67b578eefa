#pragma once
// The club room's five character slots with their textures and actions, and the actions
// every character shares. One manager at a time: the first made is the instance the room
// code reaches (GetInstance) until its Release.
//
// A character's files: its images ("char_<code>_img_clubroom.pac"), its palettes
// ("char_<code>_pal.pac") and its actions ("char_<code>_anim_clubroom.json"); the shared
// actions are "default_anim_clubroom.json". The action files come from outside: a file the
// action reader refuses is reported and gives no actions (the character then plays none).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/ClubRoom/CClubRoomCharacter.h"
#include "TZSrc/Common/gameManager.h"
#include "TZSrc/Scene/Chara2D/TitleCharacterActionProvider.h"

class gameCharacterActionManager;
class game_3DObjectResourceManager;

// A character's images and palettes from its packages.
class ClubRoomCharaTextureHandleProvider {
public:
    void Load(const uint8_t* images, size_t imageSize, const uint8_t* palettes, size_t paletteSize);
    // Frees the tables: a fresh empty list.
    void Clear() { m_list = std::make_unique<TextureHandleList>(); }
    const TextureHandleList* GetList() const { return m_list.get(); }

private:
    std::unique_ptr<TextureHandleList> m_list = std::make_unique<TextureHandleList>();
};

// A character's own actions first, the shared ones second.
class ClubRoomCharaActionProvider : public Scene::Common::Object::Character::TitleCharacterActionProvider {
public:
    ClubRoomCharaActionProvider();
    ~ClubRoomCharaActionProvider() override;
    // Reads the character's action file; a refused file leaves no own actions.
    void Load(const char* text, size_t size, const gameCharacterActionManager* common, const char* what);
    const gameCharacterActionManager* GetOwn() const { return m_own.get(); }

private:
    std::unique_ptr<gameCharacterActionManager> m_own;
};

class CClubRoomCharacterManager : public gameManager {
public:
    static constexpr int32_t kSlots = 5;
    static constexpr int32_t kNoCharacter = 127;

    // The manager the room code reaches; null when none is made.
    static CClubRoomCharacterManager* GetInstance();

    CClubRoomCharacterManager();
    ~CClubRoomCharacterManager() override;
    CClubRoomCharacterManager(const CClubRoomCharacterManager&) = delete;
    CClubRoomCharacterManager& operator=(const CClubRoomCharacterManager&) = delete;

    int Init() override;
    // Each character below id 127 steps its action and its behaviour (not before the fade
    // has finished).
    int Update() override;
    void Draw() override;
    int Release() override;

    // The shared actions from "default_anim_clubroom.json"'s text; a refused file is
    // reported and leaves none.
    void LoadCommonActions(const char* text, size_t size);
    // The same from the file-buffer slot the scene loaded the file into.
    void LoadCommonActions(int32_t package);
    // The packages are file-buffer slots. Slot 0-4 fills that slot (the count unchanged);
    // any other value appends at the count. The character is given the room and set up.
    // Null when nothing could be made (the slot is out of range or full).
    CClubRoomCharacter* AddCharacter(int32_t charaId, int32_t texturePackage, int32_t palettePackage,
                                     int32_t actionPackage, int32_t slot, ClubRoomCharacterRoom* room);
    void RemoveCharacter(int32_t slot);
    void RemoveAllCharacters();
    CClubRoomCharacter* GetCharacter(int32_t slot) const;
    void SetControlledCharacter(int32_t slot);
    void SetPadControlEnabled(bool enabled);

    bool AreAllReady() const;
    CClubRoomCharacter* FindHighlighted(int32_t* out = nullptr) const;
    bool IsAnyoneSpeaking() const;
    bool IsCellTaken(int32_t x, int32_t y, const CClubRoomCharacter* except) const;
    bool IsAnyoneInExternalWalk() const;
    bool IsFurnitureTaken(int32_t charaId, int32_t kind, int32_t index) const;
    void CloseAllSpeech();
    int32_t GetCount() const { return count; }
    const gameCharacterActionManager* GetCommonActions() const { return commonActions.get(); }

private:
    struct SlotResources {
        int32_t charaId = kNoCharacter;
        std::unique_ptr<ClubRoomCharaTextureHandleProvider> textures;
        std::unique_ptr<ClubRoomCharaActionProvider> actions;
    };

    std::unique_ptr<SlotResources> slotResources[kSlots];
    std::unique_ptr<CClubRoomCharacter> characters[kSlots];
    uint8_t count = 0;
    std::unique_ptr<gameCharacterActionManager> commonActions;
    std::unique_ptr<game_3DObjectResourceManager> resourceManager;
};
