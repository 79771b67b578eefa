#pragma once
// The rule editor of one custom slot of the local match menu: a value selector for every
// rule of every game type (a wrapping horizontal ListCursor over the rule's keys) and, per
// game type 1-4, a cursor list of rows, one per rule, each showing the rule's name and
// value between two animated arrows. The focused row changes its value with left and right.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/UI/ListCursor.h"
#include "TZSrc/UI/game_CommonFrame.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_UIObject.h"

namespace Scene::Common::UI {
class game_MenuFooter;
}

namespace Scene::LocalMatchMenu::UI {

using Common::UI::ListCursor;

// The two arrows beside a rule's value ("Common_Arrow_00.hip", the right one mirrored),
// under a base node; they swing with the built-in clips "loop", "left" and "right".
class game_CustomRuleArrow : public Common::UI::game_UIObject {
public:
    static constexpr float kArrowX = 173.333f;

    game_CustomRuleArrow();
    void Initialize(bool clearName) override;
    void Layout();
    Common::UI::game_UIObject& Base() { return m_base; }
    Common::UI::game_Sprite& Left() { return m_left; }
    Common::UI::game_Sprite& Right() { return m_right; }

private:
    Common::UI::game_UIObject m_base;
    Common::UI::game_Sprite m_left;
    Common::UI::game_Sprite m_right;
};

enum ArrowClip : int32_t { kArrowLoop = 0, kArrowLeft = 1, kArrowRight = 2 };
// Plays clip 0-2 of the arrow table from its start, or with `jumpToEnd` sets the object to
// the clip's last frame; another index does nothing.
void PlayCustomRuleArrowClip(Common::UI::game_UIObject& object, int32_t clip, bool jumpToEnd);

// One rule's row of the list.
class game_CustomRuleElement : public Common::UI::game_ElementBase {
public:
    static constexpr float kHeight = 58.667f;
    static constexpr uint32_t kValueColour = 0xFF794016u;

    game_CustomRuleElement(ListCursor* selector, int32_t gameType, int32_t rule);
    void Initialize() override;
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;

    bool IsSelected() const { return m_selected != 0; }
    // The number shown for the current key (0 when the rule shows none).
    int32_t ShownNumber() const;
    game_CustomRuleArrow& Arrow() { return m_arrow; }
    Common::UI::game_CommonFrame& Frame() { return m_frame; }
    int32_t GetGameType() const { return m_gameType; }
    int32_t GetRule() const { return m_rule; }

private:
    ListCursor* m_selector;
    int32_t m_gameType;
    int32_t m_rule;
    std::span<const int32_t> m_numbers;
    int32_t m_selected = 0;
    Common::UI::game_CommonFrame m_frame;
    game_CustomRuleArrow m_arrow;
};

class CustomRuleSet {
public:
    static constexpr int32_t kTypes = 4;
    static constexpr int32_t kRules = GameState::kRuleCount;

    CustomRuleSet();
    ~CustomRuleSet();
    CustomRuleSet(const CustomRuleSet&) = delete;
    CustomRuleSet& operator=(const CustomRuleSet&) = delete;

    // The footer whose guide character says the rules' guide texts (may be null).
    void Create(Common::UI::game_MenuFooter* footer);
    // Lists, selectors and rows of every game type, on their defaults.
    void Build();
    void Release();

    // The list of game type 1-4; null for any other.
    Common::UI::game_ElementList* List(int32_t gameType);
    game_CustomRuleElement* Row(int32_t gameType, int32_t rule);
    ListCursor* Selector(int32_t gameType, int32_t rule);
    // The rule's current key; 0 for a type or rule that has none.
    int32_t CurrentKey(int32_t gameType, int32_t rule) const;
    // The selector moves to the key's position; a key not in the list changes nothing.
    void SetKey(int32_t gameType, int32_t rule, int32_t key);
    void ResetDefaults(int32_t gameType);
    // The list's cursor on its first row (deselected), every rule on a random key.
    void Randomise(int32_t gameType);
    void Save();
    void Restore();
    // The edit cursor inside the type's list: steps the rows and runs the focused one.
    void HandleInput(int32_t gameType);
    void SayGuide(int32_t gameType);

private:
    // The list owns its rows (it deletes them); `rows` only names them by rule.
    struct TypeRows {
        Common::UI::game_ElementList list;
        std::vector<game_CustomRuleElement*> rows;
    };
    TypeRows* Rows(int32_t gameType);

    Common::UI::game_MenuFooter* m_footer = nullptr;
    TypeRows m_types[kTypes];
    ListCursor m_selectors[kTypes][kRules];
    int32_t m_saved[kTypes][kRules] = {};
    bool m_built = false;
};

} // namespace Scene::LocalMatchMenu::UI
