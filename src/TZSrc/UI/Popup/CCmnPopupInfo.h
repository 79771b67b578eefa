#pragma once
// What a common popup window shows besides its rows: up to four text lines, the answer
// buttons and a root node under which a popup attaches any extra UI. The window host draws
// the text lines and the root; the popup controllers fill them and use the info's flags
// word and two size words to ask the host for a frame size and for the open and close
// scripts (CmnPopupInfo flags below).
#include <cstdint>
#include <memory>

#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_TextWidgets.h"

class CCmnPopupTextProperty;

namespace Scene::Common::UI {

// Extra UI updated and drawn with its popup.
class ICmnExtraUI {
public:
    virtual ~ICmnExtraUI() = default;
    virtual void Update() = 0;
    virtual void Draw(const plat::math::Matrix& matrix, float depth, int32_t layer, float alpha) = 0;
};

// Something the popup cursor can rest on. `subIndex` is the row's choice index.
class ICmnSelectableUI {
public:
    virtual ~ICmnSelectableUI() = default;
    virtual void OnCursorIn(int32_t subIndex) = 0;
    virtual void OnCursorOut(int32_t subIndex) = 0;
    virtual void OnDecide(int32_t subIndex) = 0;
    virtual bool IsAnimating() = 0;
    // 1 for a positive button, 2 for a negative one, 0 otherwise.
    virtual int32_t GetAnswer() = 0;
    // Two user words and a locked state. Kept neutral: no popup item of the game carries
    // user words or locks (the popup buttons answer only with their kind).
    virtual int32_t GetUserData() { return 0; }
    virtual int32_t GetUserData2() { return 0; }
    virtual bool IsLocked() { return false; }
};

// The interface's Update under another name, so that a UI node implementing it keeps its
// own per-frame Update (the tree update calls that one on every node).
class CCmnExtraUIUpdate : public ICmnExtraUI {
public:
    void Update() final { UpdateExtraUI(); }
    virtual void UpdateExtraUI() = 0;
};

class CCmnExtraUIRoot : public game_UIObject, public CCmnExtraUIUpdate {
public:
    void UpdateExtraUI() override { UpdateTree(); }
    void Draw(const plat::math::Matrix& matrix, float depth, int32_t layer, float alpha) override;
    using game_UIObject::Draw;
    using game_UIObject::Update;
};

class CCmnPopupButtonItem : public game_DesignButton, public ICmnSelectableUI {
public:
    void OnCursorIn(int32_t) override { PlayCommonAnimation(kClipIn, false); }
    void OnCursorOut(int32_t) override { PlayCommonAnimation(kClipOut, false); }
    void OnDecide(int32_t) override { PlayCommonAnimation(kClipSelect, false); }
    bool IsAnimating() override;
    int32_t GetAnswer() override;
};

class CCmnPopupTextItem {
public:
    static constexpr uint32_t kDefaultColour = 0xFF794016u;
    static constexpr float kDefaultLineHeight = 30.0f;

    CCmnPopupTextItem() { Reset(); }
    virtual ~CCmnPopupTextItem() = default;

    // Initialized text, colour 0xFF794016, line height 30.
    void Reset();
    void ApplyProperty(const CCmnPopupTextProperty& property) { ApplyPropertyTo(m_text, property); }
    // The property's flag (text id or literal), its five format words with the value word
    // as the number shown (a non-zero value replaces word 0), then its text, measured.
    static void ApplyPropertyTo(game_LocalizedText& text, const CCmnPopupTextProperty& property);
    void SetText(const char* text, int32_t style, int32_t isId);
    // The text node takes the measured size of its text.
    void FitToText();
    void Draw(const plat::math::Matrix& matrix, float depth, int32_t layer, float alpha);

    game_LocalizedText& Text() { return m_text; }
    const game_LocalizedText& Text() const { return m_text; }

private:
    game_LocalizedText m_text;
};

class CCmnPopupInfo {
public:
    static constexpr int32_t kMaxTexts = 4;
    // Flags word: requests between the popup controllers and the window host.
    enum Flag : uint32_t {
        kFlagCursorHidden = 0x01,
        kFlagApplyWidth = 0x02,
        kFlagApplyHeight = 0x04,
        kFlagSizeExtraUI = 0x08,
        kFlagOpenScript = 0x10,
        kFlagCloseScript = 0x20,
        kFlagThirdScript = 0x40,
        kFlagDrawAbove = 0x80,
    };

    CCmnPopupInfo();
    virtual ~CCmnPopupInfo();
    CCmnPopupInfo(const CCmnPopupInfo&) = delete;
    CCmnPopupInfo& operator=(const CCmnPopupInfo&) = delete;

    void Reset();
    void ResetTexts();
    // Replaces the buttons by `count` fresh ones, none handed out yet.
    void CreateButtons(int32_t count);
    // The next button not handed out; null once all `count` are.
    CCmnPopupButtonItem* NextButton();
    void ClearButtons();
    // Index of a fresh text line, or -1 when four are in use.
    int32_t AddTextItem();
    CCmnPopupTextItem* GetTextItem(int32_t index);
    int32_t GetTextCount() const { return m_textCount; }
    int32_t GetButtonCapacity() const { return m_buttonCapacity; }
    int32_t GetButtonCount() const { return m_buttonCount; }
    CCmnPopupButtonItem* GetButton(int32_t index)
    {
        return index >= 0 && index < m_buttonCapacity ? &m_buttons[index] : nullptr;
    }

    CCmnExtraUIRoot& ExtraUIRoot() { return m_root; }
    // A fresh root that lists nothing, without touching what it listed: the popup that
    // attached those objects may already be gone.
    void ForgetExtraUI() { ResetRoot(); }

    uint32_t flags = 0;
    float requestedWidth = 0.0f;
    float requestedHeight = 0.0f;

private:
    void ResetRoot();

    CCmnExtraUIRoot m_root;
    std::unique_ptr<CCmnPopupButtonItem[]> m_buttons;
    int32_t m_buttonCapacity = 0;
    int32_t m_buttonCount = 0;
    CCmnPopupTextItem m_texts[kMaxTexts];
    int32_t m_textCount = 0;
};

} // namespace Scene::Common::UI
