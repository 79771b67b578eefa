#pragma once
// The interim result scene (id 24), between the second and third events of a four-event
// series: loads its archives, the face icons, the commentator's lines and voices and its
// music, runs the interim record's commentary flow and the scene objects until the flow
// has faded out, then requests the eyecatch of the next event (21).
//
// It queues its reads only once the file request ring is idle. A file of the load list
// that is missing or broken ends the scene through the load guard.
#include <cstdint>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_CInterimResult : public SCENE_CBase {
public:
    // File-buffer slots of the load list.
    static constexpr int32_t kObjectSlot = kSlotInterimObjects;
    static constexpr int32_t kImageSlot = kSlotInterimImages;
    static constexpr int32_t kLanguageImageSlot = kSlotResultLanguageImages;
    static constexpr int32_t kIconSlot = kSlotIcons;
    static constexpr int32_t kLiveSlot = kSlotResultLive;
    static constexpr int32_t kVoiceSlot = kSlotResultVoices;
    static constexpr int32_t kMusicSlot = 279;
    // Sound slots: the commentator's voices and the music.
    static constexpr int32_t kVoiceSoundSlot = 1;
    static constexpr int32_t kMusicSoundSlot = 5;

    SCENE_CInterimResult();
    ~SCENE_CInterimResult() override;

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

class SCENE_CInterimResultFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 24 with its task and body (the game's start-up; tests); false forgets it.
void InstallInterimResultScene(bool on = true);
