#pragma once
// Scene 2: the caution notice (the language's "title_caution" images) for a fixed time,
// then the title at the maker's logo (scene 4). Japanese shows two notices: the first for
// 300 frames, dissolving between frames 299 and 330 into the second, which stays until
// frame 600; the other languages show the first notice for 300 frames, its dissolve
// coinciding with the 30-frame fade-out. Input is not read: the notice cannot be skipped.
// It runs no scene script; its id shares the title's body.
#include <cstdint>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"

class SCENE_CWarning : public SCENE_CBase {
public:
    static constexpr uint32_t kImageSlot = kSlotTitleImages;
    static constexpr int32_t kLimitJapanese = 600;
    static constexpr int32_t kLimitOther = 300;
    static constexpr int32_t kFadeFrames = 30;
    static constexpr int32_t kLayerFirst = 139;
    static constexpr int32_t kLayerSecond = 138;
    static constexpr const char* kFirstImage = "title_caution00.hip";
    static constexpr const char* kSecondImage = "title_caution01b.hip";

    SCENE_CWarning();
    ~SCENE_CWarning() override;

    int32_t GetFrame() const { return m_frame; }

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    int32_t m_request = -1;
    int32_t m_spare[2] = {};
    int32_t m_frame = 0;
};

// Registers scene 2 (with the title's body) / forgets it.
void RegisterWarningScene(bool on);
