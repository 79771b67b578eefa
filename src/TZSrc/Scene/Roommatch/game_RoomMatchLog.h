#pragma once
// The room lobby's log at the bottom right: a column of the last 100 lines, each a member's
// name and a stock message's text in the member's colour, or a line of the lobby's own
// without a name; its tab row tells which buttons open the log and the stock message list.
// Collapsed at first; expanding and collapsing take 6 frames each, and the view grows
// upwards from its fixed bottom edge with the lines it holds.
#include <cstdint>

#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::RoomMatch::UI {

class game_RoomMatchLogText : public Common::UI::game_ElementBase {
public:
    static constexpr int32_t kTextUnits = 64;
    static constexpr float kItemHeight = 32.0f;

    game_RoomMatchLogText(const char16_t* text, uint32_t colour);
    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool) override {}
    const char16_t* GetText() const { return m_text; }
    uint32_t GetColour() const { return m_colour; }

private:
    char16_t m_text[kTextUnits + 1] = {};
    uint32_t m_colour = 0;
    Common::UI::game_PlayerText m_line;
};

class game_RoomMatchLog : public Common::UI::game_UIObject {
public:
    enum State : int32_t { kExpanding = 0, kExpanded = 1, kCollapsing = 2, kCollapsed = 3 };
    static constexpr int32_t kChangeFrames = 6;
    static constexpr uint32_t kCapacity = 100;
    static constexpr int32_t kNameUnits = 32;

    game_RoomMatchLog();
    ~game_RoomMatchLog() override;
    void Initialize(bool clearName) override;
    void Update() override;

    void Build();
    // A line: the name and ":" when a name is given, then the text of the text id.
    void AddLine(const char* textId, const char16_t* name, uint32_t colour);
    void Expand();
    void Collapse();
    // The view of the current state again (after the owner moved the panel's root).
    void ApplyLayout();
    void Draw(float depth, int32_t layer);

    int32_t GetState() const { return m_state; }
    int32_t GetLineCount() const { return m_list.GetCount(); }
    const game_RoomMatchLogText* GetLine(int32_t i) const
    {
        return static_cast<const game_RoomMatchLogText*>(m_list.GetElement(uint32_t(i)));
    }
    // The list view's top and height (UI units) and its fixed bottom edge.
    float GetViewTop() const { return m_param.originY; }
    float GetViewHeight() const { return m_param.viewHeight; }
    float GetViewBottom() const;
    Common::UI::game_SliceSprite& Background() { return m_bg; }
    Common::UI::game_Sprite& LogIcon() { return m_logIcon; }

private:
    void Link();
    // The state's view height, the tabs and the background at t of the way expanded.
    void Place(float t);
    void Relayout();

    int32_t m_state = kCollapsed;
    int32_t m_counter = 0;
    float m_targetHeight = 0.0f;
    Common::UI::game_SliceSprite m_bg;
    Common::UI::game_UIObject m_logTab;
    Common::UI::game_Sprite m_logIcon;
    Common::UI::game_CommonIcon m_logGuide;
    Common::UI::game_LocalizedText m_logTabText;
    Common::UI::game_UIObject m_messageTab;
    Common::UI::game_Sprite m_messageIcon;
    Common::UI::game_CommonIcon m_messageGuide;
    Common::UI::game_LocalizedText m_messageTabText;
    Common::UI::game_BoundedElementList m_list;
    Common::UI::ScrollViewParam m_param;
};

} // namespace Scene::RoomMatch::UI
