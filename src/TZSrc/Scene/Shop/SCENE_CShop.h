#pragma once
// The shop scene (id 20): loads the shop's eleven archives (its objects and images, its
// language images, the header image table, the guide character and its voices, the shop
// item table, the furniture catalogue, the furniture pictures, the club room's parameters
// and the music "bgm005"), registers their images, palettes, layouts and script, starts the
// music, builds the shop controller and runs it and the scene objects every frame. Leaving
// writes the controller's result (7 the main menu, its shop entry remembered, or 27 the club
// room) into the next-scene word.
//
// Every archive of the list is waited for (the language images and the header table too).
// A missing or broken archive ends the scene through the load guard (the file error names
// it), except the header image table, without which the header shows its images without
// paddings (said once). A refused catalogue ends the scene the same way.
#include <cstdint>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_CShop : public SCENE_CBase {
public:
    static constexpr int32_t kObjectSlot = kSlotShopObjects;
    static constexpr int32_t kImageSlot = kSlotShopImages;
    static constexpr int32_t kLanguageImageSlot = kSlotShopLanguageImages;
    static constexpr int32_t kHeaderDatabaseSlot = kSlotHeaderDatabase;
    static constexpr int32_t kGuideCharacterSlot = kSlotGuideCharacter;
    static constexpr int32_t kGuideVoiceSlot = kSlotGuideVoice;
    static constexpr int32_t kItemDatabaseSlot = kSlotShopItemDatabase;
    static constexpr int32_t kCatalogueSlot = kSlotClubRoomDatabase;
    static constexpr int32_t kFurnitureImageSlot = kSlotClubRoomPalettes;
    static constexpr int32_t kParamSlot = kSlotClubRoomParam;
    static constexpr int32_t kMusicSlot = kSlotMenuMusic;
    static constexpr int32_t kMusicSoundSlot = 5;

    SCENE_CShop();
    ~SCENE_CShop() override;

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    SceneLoadList m_loads;
    int32_t m_finished = 0;
};

class SCENE_CShopFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 20 with its task and body (the game's start-up; tests).
void InstallShopScene();
