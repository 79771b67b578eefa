#pragma once
// The page side of the help screen: the fixed frame (left mask, tab header with one icon per
// tab, the tab switch glyphs, the sub-window), the tab's title and the shown page (picture,
// detail text, page arrows and dots). The help screen feeds it the tab, the page and the
// arrow animation; it draws through the help canvas (HelpCanvas.h).
//
// Arrow animation, offsets in layout units by frame (linear between keyframes):
//   idle (loops, 50 frames)   left 0: 0, 20: -6, 25: -6, 40: 0, 50: 0; right the same, +6
//   previous page (12 frames) left 0: 0, 6: -12, 9: -12, 12: 0; right 0
//   next page (12 frames)     left 0; right 0: 0, 6: 12, 9: 12, 12: 0
// then back to idle from frame 0.
#include <cstdint>

namespace Scene::Help {

class game_HelpIPageData;

// The text colour of every help text.
constexpr uint32_t kHelpTextColour = 0xFF794016u;

class HelpPagePainter {
public:
    enum ArrowState : int32_t { kArrowIdle = 0, kArrowLeft = 1, kArrowRight = 2 };

    // Everything empty: no tab title, no page, idle arrows.
    void Clear();
    void SetTabCount(int32_t count) { tabCount = count; }
    void SetTab(const char* titleTextId, int32_t index);
    void SetPageCount(int32_t count);
    // The page and its index; null shows no page.
    void SetPage(const game_HelpIPageData* page, int32_t index);
    void StartLeftArrow() { StartArrow(kArrowLeft); }
    void StartRightArrow() { StartArrow(kArrowRight); }
    // One frame of the arrow animation, only while the arrows show.
    void UpdateArrows();
    void Draw(float depth, int32_t layer) const;

    // The tab title's drop by language (layout units): 0 and 2 -1, 1 and 5..8 -3, 4 -2,
    // 3 and any other 0.
    static float TabTitleOffset(int32_t language);

    const char* tabTitleTextId = nullptr;
    const char* pageTitleTextId = nullptr;
    const char* pictureName = nullptr;
    const char* detailTextId = nullptr;
    int32_t currentTab = 0;
    int32_t tabCount = 0;
    int32_t currentPage = 0;
    int32_t pageCount = 0;
    float leftArrowOffset = 0.0f;
    float rightArrowOffset = 0.0f;
    int32_t arrowsShown = 0;
    int32_t arrowState = kArrowIdle;
    int32_t animFrame = 0;
    int32_t animEndFrame = 50;
    int32_t leftKey = 0;
    int32_t rightKey = 0;
    int32_t pageKind = -1;   // -1: no page

private:
    void StartArrow(int32_t state);
    void DrawPicturePage(float depth, int32_t layer) const;
};

} // namespace Scene::Help
