#pragma once
// The text leaves: a localized text (a text id or a literal, in the current language,
// through the localized-text layer), a player text (a wide string such as a player name,
// through the engine's font drawer), and a display text that lays out up to three
// localized texts and one player text in lines (the common popups' message lines).
#include <cstdint>
#include <vector>

#include "TZSrc/UI/game_UIObject.h"

struct TextDrawParam;

namespace Scene::Common::UI {

class game_LocalizedText : public game_UIObject {
public:
    // flags: bit 0 fit the text into (fitOffset + width); bit 1 scroll with the cycling
    // counter over (scrollOffset + width); bit 2 wrap at the node width.
    static constexpr uint32_t kFlagFit = 1, kFlagScroll = 2, kFlagWrap = 4;
    // The text layer's style bits for wrapping (word wrap, hanging punctuation).
    static constexpr uint32_t kWrapStyle = 0x24;

    game_LocalizedText();
    void Initialize(bool clearName) override;
    void Update() override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    // Copies the id (63 characters at most); with `measure` the node takes the size of the
    // text's lines.
    void SetTextID(const char* id, bool measure);
    // 0 -> 0.0, 1 -> 0.5, 2 -> 1.0, others 0.0; the codes go to the text layer as well.
    void SetAlignment(int32_t h, int32_t v);
    // The size of the text's lines as the text layer measures them.
    UIPoint Measure() const;

    const char* GetTextID() const { return m_textId; }
    void SetIsTextId(bool isId) { m_isTextId = isId; }
    void SetFontMode(int32_t mode) { m_fontMode = mode; }
    void SetLineHeight(float height) { m_lineHeight = height; }
    float GetLineHeight() const { return m_lineHeight; }
    void SetFormatArgs(const int32_t args[5]);
    // The texts the markup inserts ("^s0;" .. "^s4;"): ids, shown as themselves when no
    // text has that id. Not owned; null clears a slot. A slot outside 0..4 is ignored.
    void SetFormatText(int32_t slot, const char* text);
    const char* GetFormatText(int32_t slot) const { return slot >= 0 && slot < 5 ? m_formatTexts[slot] : nullptr; }
    void SetStyle(int32_t style) { m_style = style; }
    void SetTextColour(uint32_t argb) { m_textColour = argb; }
    uint32_t GetTextColour() const { return m_textColour; }
    void SetDrawModeWord(uint32_t word) { m_drawModeWord = word; }
    void SetTextFlags(uint32_t flags) { m_flags = flags; }
    void SetCounterLimit(int32_t limit) { m_counterLimit = limit; }
    int32_t GetCounter() const { return m_counter; }
    void RestartCounter() { m_counter = 0; }
    uint32_t GetTextFlags() const { return m_flags; }
    uint32_t GetDrawModeWord() const { return m_drawModeWord; }
    void SetFitOffset(float offset) { m_fitOffset = offset; }
    void SetScrollOffset(float offset) { m_scrollOffset = offset; }
    float GetHAlign() const { return m_hAlign; }
    float GetVAlign() const { return m_vAlign; }

private:
    // A request of the text layer for the text as it stands (not yet placed).
    void FillRequest(TextDrawParam& request) const;

    char m_textId[64] = {};
    int32_t m_fontMode = 0;
    float m_lineHeight = 31.0f;
    bool m_isTextId = true;
    int32_t m_formatArgs[5] = {};
    const char* m_formatTexts[5] = {};
    int32_t m_style = 0;
    uint32_t m_textColour = 0xFFFFFFFFu;
    int32_t m_hAlignCode = 0, m_vAlignCode = 1;
    float m_hAlign = 0.0f, m_vAlign = 0.5f;
    uint32_t m_drawModeWord = 0;
    uint32_t m_flags = 0;
    int32_t m_counter = 0, m_counterLimit = 0;
    float m_fitOffset = 0.0f, m_scrollOffset = 0.0f;
};

class game_PlayerText : public game_UIObject {
public:
    static constexpr int32_t kModeLoose = 1, kModeRecord = 2;

    game_PlayerText();
    void Initialize(bool clearName) override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    // The owner sets these directly; the text is not owned.
    int32_t mode = 0;
    const char16_t* text = nullptr;
    float scale = 1.0f;
    int32_t argA = 0, argB = 0;
    uint32_t flagsA = 0, flagsB = 0;
    int32_t useFlags = 0;
    int32_t argC = 0, argD = 0;
};

class game_DisplayText : public game_UIObject {
public:
    static constexpr int32_t kTexts = 3;
    static constexpr uint32_t kDefaultColour = 0xFF794016u;
    static constexpr uint32_t kDefaultSize = 40;

    game_DisplayText();
    void Initialize(bool clearName) override;

    // Every text inactive at (0, 0); one empty line; no items. The player text stays.
    void Clear();
    // Takes the next of the three texts (a fourth call adds nothing) and appends it to the
    // last line.
    void AddText(const char* id, uint32_t colour, uint32_t size, bool measure);
    void AddText(const char* id, uint32_t colour) { AddText(id, colour, kDefaultSize, true); }
    void AddText(const char* id) { AddText(id, kDefaultColour, kDefaultSize, true); }
    // A highlighted segment (a name the player gains) and its plain twin.
    static constexpr uint32_t kHighlightColour = 0xFFFF6D26u;
    void AddHighlightText(const char* id, bool measure) { AddText(id, kHighlightColour, kDefaultSize, measure); }
    void AddPlainText(const char* id, bool measure) { AddText(id, kDefaultColour, kDefaultSize, measure); }
    // Starts a new line: the texts added next go on it.
    void AddLine();
    void AddPlayerText(const char16_t* text, uint32_t colour, UIPoint size, UIPoint pivot, UIPoint anchor);
    // Lays the lines out (positions the items had count as offsets) and takes their size.
    void Layout();

    void SetTextAlignment(int32_t i, int32_t h, int32_t v);
    void SetTextColour(int32_t i, uint32_t argb);
    void SetTextSize(int32_t i, uint32_t size);
    void SetTextStyle(int32_t i, int32_t style);
    void SetTextAnchor(int32_t i, float x, float y);
    void SetTextPivot(int32_t i, float x, float y);
    void SetTextIsId(int32_t i, bool isId);
    void UpdateTextSize(int32_t i);

    game_LocalizedText* GetText(int32_t i) { return i >= 0 && i < kTexts ? &m_texts[i] : nullptr; }
    game_PlayerText& GetPlayerText() { return m_playerText; }
    int32_t GetTextCount() const { return m_textCount; }
    int32_t GetItemCount() const { return m_itemCount; }
    void SetItemSpacing(float spacing) { m_itemSpacing = spacing; }
    void SetLineGap(float gap) { m_lineGap = gap; }

private:
    game_LocalizedText m_texts[kTexts];
    int32_t m_textCount = 0;
    game_PlayerText m_playerText;
    std::vector<UIObjectList> m_lines;
    int32_t m_itemCount = 0;
    float m_itemSpacing = 2.0f;
    float m_lineGap = 0.0f;
};

} // namespace Scene::Common::UI
