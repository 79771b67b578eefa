#pragma once
// The news window: the notices of the news package as pages, one notice per page. A page
// is a framed sub-window with a category bar and a scrolling column of elements (picture,
// header with title and date, then the notice's text and caption nodes). Arrows and a page
// indicator show that there are more pages; an empty view stands in while there is none.
//
// Tree: root > "mask", "bg" > "title", "view", "empty", "guide"; "view" > "arrowsRoot"
// ("arrowL", "arrowR", "guideL", "guideR"), "pageDisp", then the pages in order.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "TZSrc/Scene/VantoMainMenu/Notice/NoticeData.h"
#include "TZSrc/Scene/VantoMainMenu/Notice/NoticeElements.h"
#include "TZSrc/UI/UIObjectAnimationManager.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::VantoMainMenu::Notice {

struct PageParam {
    float width = 0.0f;
    float height = 0.0f;
    const char* categoryTextId = nullptr;
    uint32_t categoryColour = 0xFFFFFFFFu;
    float spacing = 0.0f;
};

class game_NoticeScrollView : public Common::UI::game_UIObject {
public:
    static constexpr float kInnerX = 26.66668f, kInnerY = 70.00003f;

    game_NoticeScrollView();
    ~game_NoticeScrollView() override;
    void Initialize(bool clearName) override;
    void Update() override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    void SetUpPage(const PageParam& param, int32_t language);
    void AddElement(Common::UI::game_ElementBase* element);   // the list takes ownership
    Common::UI::UIPoint GetViewSize() const { return m_viewSize; }
    Common::UI::game_ElementList& List() { return m_list; }
    const std::vector<Common::UI::game_ElementBase*>& Elements() const { return m_elements; }
    Common::UI::game_SliceSprite& HeaderBg() { return m_headerBg; }
    Common::UI::game_LocalizedText& HeaderText() { return m_headerText; }

private:
    Common::UI::game_SliceSprite m_bg;
    Common::UI::game_SliceSprite m_headerBg;
    Common::UI::game_LocalizedText m_headerText;
    Common::UI::game_ElementList m_list;
    std::vector<Common::UI::game_ElementBase*> m_elements;   // owned by the list
    Common::UI::UIPoint m_viewSize{};
};

class game_NoticeEmptyView : public Common::UI::game_UIObject {
public:
    game_NoticeEmptyView();
    void Initialize(bool clearName) override;
    Common::UI::game_LocalizedText& Text() { return m_text; }

private:
    Common::UI::game_SliceSprite m_bg;
    Common::UI::game_SliceSprite m_textBg;
    Common::UI::game_LocalizedText m_text;
};

class game_NoticeWindow : public Common::UI::game_UIObject {
public:
    // The picture of a notice: its texture-list handle when there is one.
    using PictureLookup = std::function<bool(const char* imageName, int32_t* imageHandle)>;
    static constexpr float kTextSpacing = 13.33334f;
    static constexpr float kCaptionTop = 16.000008f;

    game_NoticeWindow();
    ~game_NoticeWindow() override;
    void Initialize(bool clearName) override;

    void SetPageParams(float width, float height, float spacing);
    void SetPictureLookup(PictureLookup lookup) { m_lookup = std::move(lookup); }
    // Lays the frame out (the owner's sizes) and loads the window's animations.
    void SetUpFrame(const Common::UI::UIObjectAnimationManager* animations);

    void SetNotices(const std::vector<const NoticeEntry*>& notices);
    void AddPage(const NoticeEntry& notice);
    void SetPage(uint32_t index);
    bool ChangePage(int32_t delta, bool wrap);
    uint32_t CurrentPage() const { return m_currentPage; }
    uint32_t PageCount() const { return m_pageCount; }
    bool HasPages() const { return m_pageCount != 0; }
    void OpenNewsWindow();
    void PlayArrowsLeft() { m_arrowsRoot.PlayAnimation("left"); }
    void PlayArrowsRight() { m_arrowsRoot.PlayAnimation("right"); }
    void PlayArrowsLoop() { m_arrowsRoot.PlayAnimation("loop"); }
    void ScrollNewsPage(int32_t pad);

    game_NoticeScrollView* Page(uint32_t index) const
    {
        return index < m_pages.size() ? m_pages[index].get() : nullptr;
    }
    game_NoticeEmptyView& Empty() { return m_empty; }
    Common::UI::game_UIObject& View() { return m_view; }
    Common::UI::game_UIObject& PageDisplay() { return m_pageDisp; }
    Common::UI::game_UIObject& ArrowsRoot() { return m_arrowsRoot; }

private:
    void LayOutPageDisplay();

    int32_t m_language = 0;
    Common::UI::game_SliceSprite m_mask;
    Common::UI::game_SliceSprite m_bg;
    Common::UI::game_LocalizedText m_title;
    Common::UI::game_UIObject m_view;
    game_NoticeEmptyView m_empty;
    Common::UI::game_GuideButton m_guide;
    Common::UI::game_UIObject m_arrowsRoot;
    Common::UI::game_Sprite m_arrowL, m_arrowR;
    Common::UI::game_GuideButton m_guideL, m_guideR;
    Common::UI::game_UIObject m_pageDisp;
    std::vector<std::unique_ptr<Common::UI::game_Sprite>> m_pageIcons;
    uint32_t m_pageCount = 0;
    uint32_t m_currentPage = 0;
    std::vector<std::unique_ptr<game_NoticeScrollView>> m_pages;
    PageParam m_pageParam;
    PictureLookup m_lookup;
};

} // namespace Scene::VantoMainMenu::Notice
