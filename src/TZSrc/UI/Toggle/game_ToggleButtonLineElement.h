#pragma once
// The items of a toggle page's element list: a line of toggle buttons with a horizontal
// cursor, and a group's title header. Lines hold their buttons without owning them.
#include <cstdint>
#include <functional>
#include <vector>

#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::Common::UI {

class game_ToggleButton;
class game_ToggleButtonGroup;

// How a popup moves across one line: positions 0..n-1 and a callback told every change.
struct LineCursorRecord {
    int32_t kind = 5;
    int32_t wrap = 1;
    int32_t word0 = 1;
    int32_t word1 = 1;
    std::vector<int32_t> positions;
    int32_t current = 0;
    std::function<void(int32_t, int32_t)> onChange;
};

class game_ToggleButtonLineElement : public game_ElementBase {
public:
    static constexpr float kXOffset = 8.0f;

    game_ToggleButtonLineElement();
    void Initialize() override {}
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;
    // True while the focused button plays a one-shot clip; GetValue the opposite.
    int32_t IsDecidable() override;
    int32_t GetValue() override;

    // Buttons first .. min(first + count, group size) - 1, laid out in a row.
    void Setup(game_ToggleButtonGroup* group, uint32_t first, uint32_t count, float topOffset);
    // A line without buttons ignores moves.
    void MoveCursor(int32_t oldIndex, int32_t newIndex);

    // Queries and actions on the focused button; a line without buttons answers "no
    // button": off, silent, disabled, no description, index -1, presses refused.
    bool IsFocusedOn() const;
    bool IsFocusedPlaying() const;
    bool IsFocusedEnabled() const;
    const char* GetFocusedDescription() const;
    int32_t GetFocusedIndex() const;
    bool PressFocused();
    void TogglePlayingFocused();
    void SetAllPlaying(bool playing);

    game_ToggleButton* GetFocusedButton() const;
    const std::vector<game_ToggleButton*>& GetButtons() const { return m_buttons; }
    game_ToggleButtonGroup* GetGroup() const { return m_group; }
    uint32_t GetCursor() const { return m_cursor; }
    uint32_t GetFirst() const { return m_first; }
    bool IsSelected() const { return m_selected; }
    float GetTopOffset() const { return m_topOffset; }
    UIPoint GetRowSize() const { return {m_rowWidth, m_rowHeight}; }
    void SetAnimate(bool animate) { m_animate = animate; }
    uint32_t elementIndex = 0;
    uint32_t groupIndex = 0;   // the group's position in its page

private:
    std::vector<game_ToggleButton*> m_buttons;
    game_ToggleButtonGroup* m_group = nullptr;
    float m_xOffset = kXOffset;
    float m_topOffset = 0.0f;
    bool m_selected = false;
    uint32_t m_cursor = 0;
    bool m_animate = true;
    uint32_t m_first = 0;
    float m_rowWidth = 0.0f, m_rowHeight = 0.0f;
};

// A group's title: a check icon, the title text and an underline, all in the header green.
class game_GroupHeader : public game_UIObject {
public:
    static constexpr uint32_t kColour = 0xFF66BF17u;

    game_GroupHeader();
    void Initialize(bool clearName) override;
    void SetWidth(float width);
    void SetText(const char* textId);
    void SetDrawMode(uint32_t word);

    game_Sprite& Icon() { return m_icon; }
    game_LocalizedText& Text() { return m_text; }
    game_Sprite& Line() { return m_line; }

private:
    game_Sprite m_icon;
    game_LocalizedText m_text;
    game_Sprite m_line;
    int32_t m_language = 0;
};

class game_GroupHeaderElement : public game_ElementBase {
public:
    game_GroupHeaderElement();
    void Initialize() override {}
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool) override {}

    void Setup(float width, const char* titleTextId, float topMargin, float bottomMargin);
    game_GroupHeader& Header() { return m_header; }
    float GetTopMargin() const { return m_topMargin; }

private:
    game_GroupHeader m_header;
    float m_topMargin = 0.0f;
    float m_bottomMargin = 0.0f;
};

} // namespace Scene::Common::UI
