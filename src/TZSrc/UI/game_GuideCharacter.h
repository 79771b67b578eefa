#pragma once
// The guide character of the menu footer: a small animated face beside a speech balloon in
// which a hint types itself out one character a frame while its voice line plays. Screens
// make it speak by text id; the face talks until both the typing and the voice have ended.
//
// Its data come from two file buffers the screen's load list fills:
//   2410  "ui_guidecharacter.pac": "ui_guidecharacter_anim.json" (a "UIAnimationList" of
//         "normal_idle", "normal_talk", "smile_idle", "smile_talk") and
//         "ui_guidecharacter_voice.json" ({"VoiceCouplingList": [{"TextID", "WavFileName"}]})
//   2411  the voice bank package, which the voice manager loads into sound slot 21.
// A missing package or a malformed document is reported (non-fatal, naming the file) and
// leaves what was loaded before: without animations the placeholder "TestGuide.hip" shows,
// without couplings the hints type out silently.
#include <cstdint>
#include <memory>
#include <vector>

class QX_CPackage;

namespace Scene::Common::UI {

struct VoiceCoupling {
    char textId[64] = {};       // at most 63 characters
    char wavFileName[32] = {};  // at most 31 characters
};

class game_UIAnimationManager;

class game_GuideCharacter {
public:
    static constexpr uint32_t kDataBuffer = 2410;
    static constexpr uint32_t kVoiceBuffer = 2411;
    static constexpr const char* kAnimationEntry = "ui_guidecharacter_anim.json";
    static constexpr const char* kVoiceEntry = "ui_guidecharacter_voice.json";
    static constexpr const char* kPlaceholderFace = "TestGuide.hip";
    static constexpr const char* kBalloonImage = "Common_GuideDialogue.hip";
    static constexpr uint32_t kTextColour = 0x794016u;

    // Plays the voice lines; replaceable so that tests can record them.
    class IVoiceManager {
    public:
        virtual ~IVoiceManager() = default;
        // False for a null package.
        virtual bool LoadVoiceBank(const QX_CPackage* package) = 0;
        // Starts the cue of that file name (its extension cut); `frames` receives its length
        // (0 when nothing started). False when nothing started.
        virtual bool PlayVoice(const char* wavFileName, int32_t* frames) = 0;
        virtual void StopVoice() = 0;
    };

    game_GuideCharacter();
    ~game_GuideCharacter();
    game_GuideCharacter(const game_GuideCharacter&) = delete;
    game_GuideCharacter& operator=(const game_GuideCharacter&) = delete;

    // Must run before the first update or draw. Takes `voiceManager` over (a VoiceManager
    // is made when null; the previous one is deleted), reads the face animations and the
    // couplings from file buffer 2410 and has the voice manager load buffer 2411's bank.
    void Setup(IVoiceManager* voiceManager);
    // Faces are 0 (normal) and 1 (smile); any other index speaks with face 0.
    void Speak(const char* textId, int32_t face);
    // The argument text id goes to the text as its inserted text.
    void SpeakWithArgument(const char* textId, int32_t face, const char* argumentTextId);
    void Update();
    // Face at (x + 14.67, y + 7.33) scaled 3, balloon at (x + 98.67, y + 2.67), the text in it.
    void Draw(float alpha, float x, float y, float depth, int32_t layer);
    void StopVoice();
    // Nothing to reset: the speech runs to its end.
    void Reset();

    int32_t GetCounter() const;
    int32_t GetLimit() const;
    const char* GetTextId() const;
    const char* GetArgumentTextId() const;
    // The face in use (0 or 1).
    int32_t GetFace() const;
    const std::vector<VoiceCoupling>& GetCouplings() const;
    // The image of the face's current cell; null when no animation plays.
    const char* GetFaceImage() const;
    int32_t GetLayoutVariant() const;
    game_UIAnimationManager& GetAnimation();

private:
    struct Block;
    std::unique_ptr<Block> m_block;
    void LoadData();
};

// The voice lines on sound slot 21, the voice slot.
class VoiceManager final : public game_GuideCharacter::IVoiceManager {
public:
    bool LoadVoiceBank(const QX_CPackage* package) override;
    bool PlayVoice(const char* wavFileName, int32_t* frames) override;
    // Stops the line this manager started last.
    void StopVoice() override;

private:
    int32_t m_lastCue = -1;
};

} // namespace Scene::Common::UI
