#pragma once
// The options scene (id 18): loads the screen's archives, the team select's language images
// it shares, the guide character and its voices, the header image table, the options music,
// the two voice samples' packages and the privacy policy's and licence's files; sets up the
// three sound slots, builds the options screen (OptionScreen) and runs it and its scene
// objects every frame until the player has left. Exit leads to the title loop (5) after a
// language change, otherwise to the main menu (7).
//
// A file of the load list that is missing or broken ends the scene through the load guard.
#include <cstdint>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_COption : public SCENE_CBase {
public:
    // File-buffer slots of the load list.
    static constexpr int32_t kObjectSlot = kSlotOptionObjects;
    static constexpr int32_t kImageSlot = kSlotOptionImages;
    static constexpr int32_t kLanguageImageSlot = kSlotOptionLanguageImages;
    static constexpr int32_t kSharedLanguageImageSlot = kSlotTeamSelectLanguageImages;
    static constexpr int32_t kGuideCharacterSlot = kSlotGuideCharacter;
    static constexpr int32_t kHeaderDatabaseSlot = kSlotHeaderDatabase;
    static constexpr int32_t kMusicSlot = kSlotMenuMusic;
    static constexpr int32_t kGuideVoiceSlot = kSlotGuideVoice;
    static constexpr int32_t kCharacterVoiceSlot = kSlotOptionCharacterVoices;
    static constexpr int32_t kSystemVoiceSlot = kSlotOptionSystemVoices;
    static constexpr int32_t kPolicyAnimationSlot = kSlotPolicyAnimation;
    static constexpr int32_t kPolicyDocumentSlot = kSlotPolicyDocument;
    static constexpr int32_t kLicenceDocumentSlot = kSlotLicenseDocument;
    // Sound slots: the options music, the character voice sample, the system voice sample.
    static constexpr int32_t kMusicSoundSlot = 5;
    static constexpr int32_t kCharacterVoiceSoundSlot = 23;
    static constexpr int32_t kSystemVoiceSoundSlot = 24;

    SCENE_COption();
    ~SCENE_COption() override;

protected:
    void PrepareLoad() override;
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    SceneLoadList m_loads;
};

class SCENE_COptionFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 18 with its task and body (the game's start-up; tests).
void InstallOptionScene();
