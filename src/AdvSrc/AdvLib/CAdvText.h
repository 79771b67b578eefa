#pragma once
// The story engine's message window: it takes the texts the script's message command hands
// in, types them out, waits for the player or goes on by itself (auto mode, fast-forward
// held), plays each message's voice, records every message in the backlog, keeps the read
// marks and draws the window with its name plate, arrows, guide buttons and skip hint. It
// owns the story font and text table of the scene's text package.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "AdvSrc/AdvLib/AdvStoryFont.h"
#include "AdvSrc/AdvLib/AdvWindowPresenter.h"
#include "AdvSrc/AdvLib/script/adv_script.h"
#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/RenderCommand.h"

class QX_CPackage;

namespace advlib {

// One message: the window's page and an entry of the backlog ring.
struct AdvMessageEntry {
    char textId[32];
    char nameId[32];
    char charaCode[32];
    int32_t lineCount;
    int32_t glyphCount;
    int32_t widestLine;
    int32_t missing;
    int32_t hasVoice;
};
static_assert(sizeof(AdvMessageEntry) == 116, "a message entry is 116 bytes");

// A text of the story text table to lay out and draw, or to measure.
struct TextDrawRequest {
    const char* textId = nullptr;
    float x = 0.0f, y = 0.0f;
    float width = 0.0f;          // 0 or less: 1280
    int32_t glyphs = -1;         // negative: all
    float lineHeight = 0.0f;     // 0 or less: size factor x 26
    uint32_t colour = 0xFFFFFFFFu;
    int32_t layer = -1;          // -1: 111
    float* height = nullptr;     // raised to the lowest line's bottom
    float* widest = nullptr;     // raised to the widest line
    bool draw = true;
    float* lines = nullptr;      // the line count, written when the list flag is clear
    float size = 1.0f;
    bool list = false;
    bool typing = false;
};

class CAdvText;

// The message log: a ring of 512 entries holding the last 511 messages, opened over the
// scene with a cursor on one of three visible entries.
class CAdvBacklog {
public:
    static constexpr int32_t kRingSize = 512;
    static constexpr int32_t kVisible = 3;

    void Clear();
    void Append(const AdvMessageEntry& entry);
    // False (nothing changes) when the ring is empty.
    bool Open();
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }
    // One entry at a time, |n| times; stops at the oldest and the newest entry.
    void MoveCursor(int32_t n);
    void PageUp();
    void PageDown();

    int32_t GetStoredCount() const;
    // Order numbers: 0 the oldest stored entry.
    int32_t GetCursor() const { return cursor_; }
    int32_t GetViewTop() const { return view_; }
    float GetScrollPosition() const { return scrollPosition_; }
    float GetScrollRange() const { return scrollRange_; }
    bool IsScrolling() const { return scrolling_; }
    // The entry of an order number.
    const AdvMessageEntry& GetEntry(int32_t order) const { return entries_[Slot(order)]; }
    AdvMessageEntry& GetNewest() { return entries_[(write_ + kRingSize - 1) % kRingSize]; }
    int32_t GetWritePosition() const { return write_; }
    int32_t GetOldestPosition() const { return oldest_; }

    // The replayed voice: which entry plays, whether it still does.
    int32_t playingEntry = -1;
    bool voicePlaying = false;
    int32_t voiceBank = -1;
    int32_t voiceCue = -1;
    // Select-frame pulse and voice-icon press animations.
    int32_t pulseFrame = 0;
    int32_t pressFrame = 0;
    bool pressStarted = false;
    bool pressRunning = false;

    void Draw(CAdvText& text);
    // The width and height of the select frame at the pulse frame (design units), and the
    // voice icon's press scale at the press frame.
    static void PulseSize(int32_t frame, float* width, float* height);
    static float PressScale(int32_t frame);

    // The ring's bytes for the suspend record.
    void Save(uint8_t* destination) const;
    static constexpr std::size_t kSavedSize = sizeof(AdvMessageEntry) * kRingSize + 4 * 8;

private:
    int32_t Slot(int32_t order) const { return (oldest_ + order) % kRingSize; }
    void StepCursor(int32_t step);

    AdvMessageEntry entries_[kRingSize] = {};
    int32_t write_ = 0;
    int32_t oldest_ = 0;
    bool wrapped_ = false;
    bool open_ = false;
    int32_t view_ = 0;
    int32_t cursor_ = 0;
    float scrollPosition_ = 0.0f;
    float scrollRange_ = 0.0f;
    bool scrolling_ = false;
};

class CAdvText {
public:
    static constexpr int32_t kVoiceType = 0;
    static constexpr int32_t kVoiceChannel = 12;
    static constexpr int32_t kAutoWaitFrames = 30;
    static constexpr int32_t kFastForwardFrames = 10;
    static constexpr int32_t kFadeSteps = 5;
    static constexpr int32_t kScenarioCount = 20;
    // Text speeds: the typing step of each, and 3 the whole message at once.
    static constexpr int32_t kSpeedWhole = 3;

    CAdvText();
    virtual ~CAdvText();
    CAdvText(const CAdvText&) = delete;
    CAdvText& operator=(const CAdvText&) = delete;

    void Init(const AdvScriptLoadRecord& record);
    // keep: whether the engine keeps the scene's pictures (a reload inside one scene).
    void Reset(const int32_t* keep);
    void Release();
    virtual int32_t Update();
    virtual void Draw();

    // The story font of a text package ("font.hip", "font.abc", "string.atf"); a package
    // without one of them is reported by name and leaves every message missing. Slot 0 only.
    bool LoadStoryFont(int32_t slot, const QX_CPackage& package, const char* packageName);
    // The same from the three files' bytes (kept by the caller while the window uses them);
    // the texture is the font image's texture list and its size.
    bool BindStoryFont(const void* table, std::size_t tableSize, const void* strings, std::size_t stringsSize,
                       int32_t texture, float textureWidth, float textureHeight, const char* packageName);

    int32_t AddMessage(const char* textId, int32_t playVoice);
    bool IsPageWaiting() const { return inputEnabled && pageComplete_; }
    bool IsPageComplete() const { return pageComplete_; }
    bool IsEventReached(int32_t n) const;
    bool PlayVoice(const char* voiceId);
    void Advance(bool playSound);
    void StopVoice();
    bool IsVoicePlaying() const;
    std::string LookUpCharacterCode(const char* textId) const;
    // The message state and backlog for the suspend record; a message on the page is saved
    // complete.
    void SaveState(uint8_t* destination) const;
    static constexpr std::size_t kSavedStateSize = 96 + sizeof(AdvMessageEntry) + CAdvBacklog::kSavedSize;

    // The read-mark index of text `index` of the table in `scenario`: -1 when the text is at or
    // beyond its scenario's count, or the scenario is not one of the 20.
    static int32_t ReadMarkIndex(int32_t scenario, int32_t index);
    static int32_t ReadMarkBase(int32_t scenario);
    // The variant of the window's chapter title: the queue record's scenario + 1 for the four
    // scenarios, else 0 (the prologue's: not shown over the backlog).
    static int32_t WindowTitleVariant();

    // Lays out or draws a text of the story text table.
    void DrawText(const TextDrawRequest& request);

    void HideWindow() { windowKind_ = 0; }
    const AdvMessageEntry& GetMessage() const { return message_; }
    const CAdvFontData& GetFont() const { return font_; }
    CAdvBacklog& GetBacklog() { return *backlog_; }
    WindowPresenter& GetPresenter() { return *presenter_; }
    GuideBar& GetGuideBar() { return guideBar_; }
    StoryLayoutOptions LayoutOptions() const;
    bool HasStoryFont() const { return fontBound_; }

    int32_t GetWindowKind() const { return windowKind_; }
    int32_t GetTypedCount() const { return typed_; }
    int32_t GetFadeStep() const { return fadeStep_; }
    int32_t GetMessageFrame() const { return messageFrame_; }
    int32_t GetVoiceEndFrame() const { return voiceEnd_; }
    int32_t GetCompletion() const { return completion_; }
    int32_t GetFastForwardCountdown() const { return fastForward_; }
    bool IsAlreadyRead() const { return alreadyRead_; }
    bool IsAutoMode() const { return autoMode_; }
    bool IsTypingEnded() const { return typed_ + kFadeSteps == fadeStep_; }
    int32_t GetEventCount() const { return eventCount_; }

    // The window's input-enabled flag and whether its backlog is open.
    bool inputEnabled = false;
    bool backlogOpen = false;
    // Set after a skip popup or the backlog closes: input waits until the button is released.
    bool keyReleaseWait = false;

private:
    // The text of an id into `out` (terminated); false when the table has no such id.
    bool Lookup(const char* textId, std::u16string& out, int32_t* index) const;
    void UpdateInputs();
    void UpdateBacklogInputs();
    void UpdateTyping();
    void FeedPresenter();
    void DrawMessage();
    void DrawSkipHint() const;
    void ReplayBacklogVoice();
    void SetAutoMode(bool on);

    int32_t windowKind_ = 0;
    int32_t messageCount_ = 0;
    AdvMessageEntry message_{};
    int32_t typed_ = 0;
    int32_t fadeStep_ = 0;
    bool pageComplete_ = true;
    bool completedByPlayer_ = false;
    int32_t messageFrame_ = 0;
    int32_t typingFrame_ = 0;
    int32_t voiceEnd_ = 0;
    bool voiceStarted_ = false;
    int32_t voiceBank_ = -1;
    int32_t voiceCue_ = -1;
    bool autoMode_ = false;
    bool alreadyRead_ = false;
    int32_t eventMarks_[kStoryEventMarks] = {};
    int32_t eventCount_ = 0;
    int32_t fastForward_ = 0;
    int32_t completion_ = 0;

    CAdvFontData font_;
    std::unique_ptr<QX_CText_ATF> table_;
    mutable std::u16string text_;
    mutable std::u16string name_;
    bool fontBound_ = false;
    int32_t fontTexture_ = -1;
    float fontTextureWidth_ = 0.0f;
    float fontTextureHeight_ = 0.0f;
    std::string packageName_;
    std::unique_ptr<uint8_t[]> fontFiles_;   // the package's two files, copied
    std::unique_ptr<StoryGlyphRecord[]> records_;
    std::unique_ptr<RC_SpriteListVertex[]> vertices_;
    std::unique_ptr<CAdvBacklog> backlog_;
    std::unique_ptr<WindowPresenter> presenter_;
    GuideBar guideBar_;
};

}  // namespace advlib
