#pragma once
// The left column of the options screen: eight category buttons, one per option page. The
// screen moves its cursor, shows the page under it, and opens the page when a category is
// decided; while a page is open the other categories are greyed, and a category whose page
// has unsaved changes shows the update icon. The list remembers whether the decide came
// from a game pad (the action key configuration opens in that mode).
#include <cstdint>

#include "TZSrc/Profile/Options/OptionItems.h"
#include "TZSrc/UI/SelectFocusAnim.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Options {

class game_CategoryElement : public Common::UI::game_ElementBase {
public:
    static constexpr float kRowHeight = 85.333f;

    explicit game_CategoryElement(const char* label);
    void Initialize() override;
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;
    // Non-null: the row is owned (its input flag off).
    void SetOwner(const void* owner) { m_input = owner == nullptr ? 1 : 0; }
    void SetGreyed(bool greyed) { m_greyed = greyed ? 1 : 0; }
    void SetChanged(int32_t changed) { m_changed = changed; }

    bool IsSelected() const { return m_selected != 0; }
    bool IsGreyed() const { return m_greyed != 0; }
    bool HasInput() const { return m_input != 0; }
    int32_t GetChanged() const { return m_changed; }
    bool IsPressing() const { return m_focus.IsPressed(); }
    int32_t GetPadFlag() const { return m_padFlag; }
    const char* GetLabel() const { return m_label; }

private:
    const char* m_label;
    int32_t m_selected = 0;
    int32_t m_input = 1;
    int32_t m_greyed = 0;
    int32_t m_changed = 0;
    SelectFocusAnim m_focus;
    int32_t m_padFlag = 1;
};

class OptionCategoryList {
public:
    OptionCategoryList();
    ~OptionCategoryList();
    OptionCategoryList(const OptionCategoryList&) = delete;
    OptionCategoryList& operator=(const OptionCategoryList&) = delete;

    void Build();
    // One frame; answers the active flag (0 once a category was decided and its press ran).
    int32_t Update();
    bool IsPressing() const;
    void SetActive(bool active);
    void SetChangedMark(int32_t index, int32_t changed);
    void Draw(float depth, int32_t layer);
    void Release();

    int32_t GetCursor() const { return m_cursor; }
    int32_t IsActive() const { return m_active; }
    // 1 when the decided category was decided on a game pad, 0 on the keyboard.
    int32_t GetDecidedWithPad() const { return m_decidedWithPad; }
    game_CategoryElement* GetRow(int32_t index) const;

private:
    Common::UI::game_ElementList m_list;
    game_CategoryElement* m_rows[kOptionPageCount] = {};
    int32_t m_cursor = 0;
    int32_t m_active = 1;
    int32_t m_marks[kOptionPageCount] = {};
    int32_t m_decidedWithPad = 1;
};

} // namespace Scene::Options
