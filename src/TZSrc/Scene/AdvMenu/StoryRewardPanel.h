#pragma once
// The window on the right of the story menu's chapter page: for the chapter under the
// cursor, what it pays for every win, for the first clear of the story and for the first
// clear of the competition, each amount with its icon, and a stamp on what the player has
// obtained already. A scrolling list of header lines and reward items inside a framed
// sub-window that slides with the page.
#include <cstdint>
#include <memory>

#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Common::UI {
class game_UserResourceNumber;
}

namespace Scene::AdvMenu {

struct StoryChapterRecord;

class RewardItemElement : public Common::UI::game_ElementBase {
public:
    static constexpr float kHeight = 86.667f;   // 130 design pixels
    static constexpr uint32_t kDrawFlags = 0x10200;

    RewardItemElement();
    ~RewardItemElement() override;
    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override;
    // Deletes the amount display.
    void Release() override;
    void SetSelect(bool) override {}

    // The amount shows as the number font's "*" and the amount with thousands separators.
    void Set(const char* title, const char* icon, int32_t amount, bool stamped);
    const char* GetTitle() const { return m_title; }
    const char* GetIcon() const { return m_icon; }
    bool IsStamped() const { return m_stamped != 0; }
    // The amount display's text; empty once released.
    const char* GetAmountText() const;
    // The title's vertical offset in design pixels for a language setting.
    static int32_t TitleOffsetFor(int32_t language);

private:
    uint32_t m_drawFlags = kDrawFlags;
    int32_t m_stamped = 0;
    char m_title[32] = {};
    char m_icon[32] = {};
    std::unique_ptr<Common::UI::game_UserResourceNumber> m_amount;
};

class StoryRewardPanel {
public:
    StoryRewardPanel();
    ~StoryRewardPanel();
    StoryRewardPanel(const StoryRewardPanel&) = delete;
    StoryRewardPanel& operator=(const StoryRewardPanel&) = delete;

    // Rebuilds the list for a chapter: the three groups of rewards, stamped by its clear
    // level.
    void ShowChapter(const StoryChapterRecord& record);
    // The header lines' tint (RGB), taken by the next ShowChapter.
    void SetTint(uint32_t rgb) { m_tint = rgb & 0x00FFFFFFu; }
    // The player scrolls the rewards with the menu keys of the main pad.
    void Update();
    // Places the list at design (750 + x, 226), also as its home.
    void SetOffset(float x);
    void Draw(float alpha, float x);

    int32_t GetClearLevel() const { return m_clearLevel; }
    uint32_t GetTint() const { return m_tint; }
    Common::UI::game_ElementList& List() { return m_list; }
    // The title's vertical offset in design pixels for a language setting.
    static int32_t TitleOffsetFor(int32_t language);
    // The list's view as the panel sets it up.
    static Common::UI::ScrollViewParam ListLayout();

private:
    void DeleteElements();

    int32_t m_clearLevel = 0;
    uint32_t m_tint = 0;
    Common::UI::game_ElementList m_list;
};

} // namespace Scene::AdvMenu
