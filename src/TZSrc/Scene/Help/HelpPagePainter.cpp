/*
 * Keeps everything the page side shows in plain fields and turns them into canvas calls. Setters
 * fill the fields, UpdateArrows moves the arrow offsets by one frame, and Draw only reads, so
 * drawing twice gives the same picture. Texts and image names are held as bare pointers into the
 * help data's records, so that data must outlive their use here. Clear also zeroes the tab count,
 * which has to be set again afterwards.
 */
#include "TZSrc/Scene/Help/HelpPagePainter.h"

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Help/HelpCanvas.h"
#include "TZSrc/Scene/Help/HelpDataStore.h"

namespace Scene::Help {

namespace {

// Layout units (1920 x 1080) to the screen.
constexpr float k = 2.0f / 3.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kTextSize = 30.0f;

// Frames must rise strictly within a track: Sample divides by the distance between two neighbours.
struct Key {
    int32_t frame;
    float value;
};
struct Track {
    const Key* keys;
    int32_t count;
};

constexpr Key kIdleLeft[] = {{0, 0.0f}, {20, -6.0f}, {25, -6.0f}, {40, 0.0f}, {50, 0.0f}};
constexpr Key kIdleRight[] = {{0, 0.0f}, {20, 6.0f}, {25, 6.0f}, {40, 0.0f}, {50, 0.0f}};
constexpr Key kPressLeft[] = {{0, 0.0f}, {6, -12.0f}, {9, -12.0f}, {12, 0.0f}};
constexpr Key kPressRight[] = {{0, 0.0f}, {6, 12.0f}, {9, 12.0f}, {12, 0.0f}};
constexpr Key kStill[] = {{0, 0.0f}};
// These ends equal the last key frame of the matching tracks. An earlier end would cut the
// movement off before the arrow is back at 0.
constexpr int32_t kIdleEnd = 50;
constexpr int32_t kPressEnd = 12;

// The first index is the ArrowState value, the second is 0 for the left arrow and 1 for the right.
// The counts are written by hand and must follow the key arrays.
constexpr Track kTracks[3][2] = {
    {{kIdleLeft, 5}, {kIdleRight, 5}},
    {{kPressLeft, 4}, {kStill, 1}},
    {{kStill, 1}, {kPressRight, 4}},
};

// The offset at `frame`, moving the cursor on when the frame has reached its next key.
float Sample(const Track& track, int32_t frame, int32_t& cursor)
{
    // A cursor that does not fit this track starts over at key 0; the loop below then catches up
    // within the same call.
    if (cursor < 0 || cursor >= track.count)
        cursor = 0;
    while (cursor + 1 < track.count && frame >= track.keys[cursor + 1].frame)
        ++cursor;
    const Key& a = track.keys[cursor];
    // The last key has no successor to blend with, so its value holds from there on. A one-key
    // track such as kStill always ends here.
    if (cursor + 1 >= track.count)
        return a.value;
    const Key& b = track.keys[cursor + 1];
    // Idle left at frame 30 lies between keys 25 (-6) and 40 (0): t = 5 / 15, so the offset is -6
    // + 6 / 3 = -4.
    const float t = float(frame - a.frame) / float(b.frame - a.frame);
    return a.value + (b.value - a.value) * t;
}

// Nine-slice insets {corner, corner, stretch, stretch} in texels.
constexpr float kHeaderInsets[4] = {32.0f, 32.0f, 32.0f, 32.0f};
constexpr float kSubWindowInsets[4] = {56.0f, 56.0f, 16.0f, 16.0f};
constexpr float kInsideInsets[4] = {15.0f, 15.0f, 2.0f, 2.0f};

} // namespace

void HelpPagePainter::Clear() { *this = HelpPagePainter(); }

void HelpPagePainter::SetTab(const char* titleTextId, int32_t index)
{
    tabTitleTextId = titleTextId;
    currentTab = index;
}

void HelpPagePainter::SetPageCount(int32_t count)
{
    pageCount = count;
    arrowsShown = count > 1 ? 1 : 0;
}

void HelpPagePainter::SetPage(const game_HelpIPageData* page, int32_t index)
{
    currentPage = index;
    // The cast gives null for a null page and for a page of another class, so both end as kind -1,
    // which DrawPicturePage skips.
    const auto* picture = dynamic_cast<const game_HelpPageData*>(page);
    if (!picture) {
        pageTitleTextId = pictureName = detailTextId = nullptr;
        pageKind = -1;
        return;
    }
    pageTitleTextId = picture->titleTextId;
    pictureName = picture->imageName;
    detailTextId = picture->detailTextId;
    pageKind = picture->GetKind();
}

void HelpPagePainter::StartArrow(int32_t state)
{
    arrowState = state;
    animFrame = 0;
    animEndFrame = state == kArrowIdle ? kIdleEnd : kPressEnd;
    // The cursors index the keys of the track that was playing, so they go back to 0 with the
    // frame. The idle start values serve all states, since every track begins at 0.
    leftKey = rightKey = 0;
    leftArrowOffset = kIdleLeft[0].value;
    rightArrowOffset = kIdleRight[0].value;
}

void HelpPagePainter::UpdateArrows()
{
    if (!arrowsShown)
        return;
    if (arrowState < kArrowIdle || arrowState > kArrowRight)
        arrowState = kArrowIdle;
    // The frame moves on before sampling, so a press is sampled at frames 1 to 12. At 12 the
    // offset is already 0, and the restart in idle causes no jump.
    ++animFrame;
    leftArrowOffset = Sample(kTracks[arrowState][0], animFrame, leftKey);
    rightArrowOffset = Sample(kTracks[arrowState][1], animFrame, rightKey);
    if (animFrame >= animEndFrame)
        StartArrow(kArrowIdle);
}

float HelpPagePainter::TabTitleOffset(int32_t language)
{
    switch (language) {
    case 0:
    case 2:
        return -1.0f;
    case 1:
    case 5:
    case 6:
    case 7:
    case 8:
        return -3.0f;
    case 4:
        return -2.0f;
    default:
        return 0.0f;
    }
}

void HelpPagePainter::Draw(float depth, int32_t layer) const
{
    IHelpCanvas& c = GetHelpCanvas();
    c.Image("Common_MenuBg_LeftMask.hip", 0.0f, 0.0f, 482.67f, 720.0f, kWhite, false, depth, layer);
    c.NineSlice("Common_ListHeaderBg_01.hip", 0.0f, 98.33f, 412.67f, 100.67f, kHeaderInsets, kWhite, depth, layer);
    for (int32_t i = 0; i < tabCount; ++i)
        c.Image(i == currentTab ? "Common_PageIcon_01.hip" : "Common_PageIcon_00.hip", (225.0f + 34.0f * float(i)) * k,
                171.33f, 21.33f, 21.33f, kWhite, false, depth, layer);
    c.NineSlice("Common_ListHeaderBg_00.hip", 68.67f, 96.0f, 297.33f, 85.33f, kHeaderInsets, kWhite, depth, layer);
    c.Glyph("L1_S", 47.33f, 135.33f, depth, layer);
    c.Glyph("R1_S", 383.33f, 135.33f, depth, layer);
    c.NineSlice("Common_SubWindow.hip", 408.0f, 74.0f, 868.0f, 594.67f, kSubWindowInsets, kWhite, depth, layer);
    c.NineSlice("Help_SubwindowInside.hip", 436.0f, 102.67f, 812.0f, 514.67f, kInsideInsets, kWhite, depth, layer);
    // The row is centred on x = 1264 in layout units, 34 apart, with 16 as half an icon. Three
    // pages give left edges 1214, 1248 and 1282.
    if (arrowsShown)
        for (int32_t j = 0; j < pageCount; ++j)
            c.Image(j == currentPage ? "Common_PageIcon_01.hip" : "Common_PageIcon_00.hip",
                    (960.0f + 304.0f - 17.0f * float(pageCount - 1) + 34.0f * float(j) - 16.0f) * k, 618.0f, 21.33f,
                    21.33f, kWhite, false, depth, layer);
    const float drop = TabTitleOffset(CSaveDataManager::GetInstance()->GetLanguage());
    c.Text(tabTitleTextId, 217.33f, (208.0f + drop) * k, kTextSize, 1, true, 0, 1, kHelpTextColour, depth, layer);
    DrawPicturePage(depth, layer);
}

void HelpPagePainter::DrawPicturePage(float depth, int32_t layer) const
{
    // A tab without buttons shows no page.
    if (pageKind != game_HelpPageData::kKindPicture)
        return;
    IHelpCanvas& c = GetHelpCanvas();
    c.Image(pictureName, 501.33f, 81.33f, 682.67f, 341.33f, kWhite, false, depth, layer);
    // The arrows stand inside the picture's left and right edges: drawn after it, so that it
    // does not cover them.
    if (arrowsShown) {
        // The picture spans 752 to 1776 in layout units, and both arrow positions are 67 units in
        // from its edges: 819 and 1709. A negative left offset and a positive right one both move
        // outwards.
        c.Image("Common_Arrow_00.hip", (819.0f + leftArrowOffset) * k, 209.33f, 42.67f, 85.33f, kWhite, false, depth,
                layer);
        c.Image("Common_Arrow_00.hip", (1709.0f + rightArrowOffset) * k, 209.33f, 42.67f, 85.33f, kWhite, true, depth,
                layer);
    }
    c.NineSlice("Help_DetailText_Bg.hip", 436.0f, 388.67f, 812.0f, 229.33f, kInsideInsets, kWhite, depth, layer);
    c.Text(detailTextId, 460.0f, 412.67f, kTextSize, 0, false, 773, 4, kHelpTextColour, depth, layer);
}

} // namespace Scene::Help
