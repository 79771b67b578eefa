/*
 * Runs a tabbed window of preset phrases and sends the chosen one as a chat code. Open fills the
 * per-tab entries from a fixed table and starts the slide-in; the cursor and tab methods then move
 * a scrolling view over them, and Send writes the phrase number into the outgoing chat text. Draw
 * paints the window and also advances the slide, so the animation runs at the rate of the draw
 * calls. The view rests on one relation: cursor equals top plus row.
 */
#include "TZSrc/Scene/Consumer/PresetPhraseWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "QXLib/Render/QX_CTexture.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/StaticWindows/DrawTextAt.h"

namespace {

// Every part of the window draws in this render layer and at this depth.
constexpr int32_t kLayer = 254;
constexpr float kDepth = 0.5f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int32_t kModeAlpha = 1, kModeAdd = 2;
constexpr float kRowPitch = 37.0f;
constexpr float kTrackLength = 307.0f;

struct PhraseRow {
    int32_t tab, phrase;
};

// The phrase table in its order: tab 0 holds phrase 101 after 6, tab 3 ends 99, 100, 89.
const PhraseRow* PhraseTable()
{
    static PhraseRow rows[PresetPhraseWindow::kPhraseCount];
    // The static's initialiser fills the rows once, on the first call. The ranges below add up to
    // 101 rows and must match kPhraseCount, which sizes the array.
    static const bool built = [] {
        int32_t n = 0;
        const auto add = [&n](int32_t tab, int32_t first, int32_t last) {
            for (int32_t p = first; p <= last; ++p)
                rows[n++] = {tab, p};
        };
        add(0, 1, 6);
        add(0, 101, 101);
        add(0, 7, 18);
        add(1, 19, 30);
        add(2, 31, 50);
        add(3, 51, 88);
        add(3, 99, 100);
        add(3, 89, 89);
        add(4, 90, 98);
        return n == PresetPhraseWindow::kPhraseCount;
    }();
    (void)built;
    return rows;
}

int32_t ResidentImage(const char* name)
{
    int32_t handle = 0, found = 0;
    GetResidentImageSet().FindResidentImage(&handle, name, &found);
    return handle;
}

// -1 when the scene's tables hold no image of that name.
int32_t SceneImage(const char* name)
{
    int32_t handle = -1;
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) ? handle : -1;
}

// The image's size in layout units (a high-resolution image at 2/3); 0 x 0 when unknown.
void ImageSize(int32_t handle, float* w, float* h)
{
    bool highResolution = false;
    const QX_CTexture* image = FindDrawTexture(handle, 0, &highResolution);
    // High-resolution images are scaled down so that both kinds take the same room in the layout.
    const float share = highResolution ? float(kHighResolutionScale) : 1.0f;
    *w = image ? float(image->GetWidth()) * share : 0.0f;
    *h = image ? float(image->GetHeight()) * share : 0.0f;
}

// A nine-slice frame of the window; `centre` puts its middle at (x, y). A zero width or
// height takes the image's own.
void Frame(int32_t handle, float x, float y, float w, float h, uint32_t colour, int32_t mode, int32_t centre)
{
    float iw = 0.0f, ih = 0.0f;
    ImageSize(handle, &iw, &ih);
    // Width and height fall back separately, so a caller can fix one and leave the other to the
    // image.
    DrawSprite2DCentered(handle, x, y, w > 0.0f ? w : iw, h > 0.0f ? h : ih, kDepth, kLayer, colour, mode, centre,
                         nullptr, 0, 0, 0, 1.0f, 1.0f);
}

void Sprite(int32_t handle, float x, float y, int32_t centre)
{
    if (handle < 0)
        return;   // not found: the request is not drawn
    ImageDrawRequest r;
    r.texture = handle;
    r.x = x;
    r.y = y;
    r.depth = kDepth;
    r.mode = kModeAlpha;
    r.renderLayer = kLayer;
    r.colour = kWhite;
    r.centre = centre;
    r.renderFlags = 0x100000u;
    DrawImageRequest(r);
}

} // namespace

PresetPhraseWindow& PresetPhraseWindow::GetInstance()
{
    static PresetPhraseWindow window;
    return window;
}

int32_t PresetPhraseWindow::CountOf(int32_t tabIndex) const
{
    if (tabIndex < 0 || tabIndex >= kTabs)
        return 0;
    int32_t n = 0;
    // Stops at the first entry that is not enabled. This works because Open clears the array and
    // then fills each tab from the front without gaps.
    while (n < kEntriesPerTab && entries[tabIndex][n].enabled)
        ++n;
    return n;
}

void PresetPhraseWindow::Open()
{
    // Clearing first gives the zero entry at which CountOf stops. Tab, cursor and scroll place are
    // not reset, so the window reopens where it was left.
    std::memset(entries, 0, sizeof entries);
    int32_t counts[kTabs] = {};
    const PhraseRow* table = PhraseTable();
    for (int32_t i = 0; i < kPhraseCount; ++i) {
        const PhraseRow& p = table[i];
        // Phrases beyond a tab's capacity are left out.
        if (counts[p.tab] < kEntriesPerTab)
            entries[p.tab][counts[p.tab]++] = {1, p.tab, p.phrase};
    }
    slide = kSlideFrames;
    active = 1;
    PlaySeWindowOpen();
}

void PresetPhraseWindow::CursorUp()
{
    const int32_t n = GetCount();
    // Moves both the cursor and its screen row, then repairs whichever left its range. From the
    // first of 9 entries the cursor goes to 8, with top set so that the last entry is in view.
    --cursor;
    --row;
    PlaySeCursor();
    if (cursor < 0) {
        // To the last entry, shown on the bottom row. A tab without entries keeps the
        // cursor on its first place: there is no entry -1 to stand on.
        cursor = std::max(n - 1, 0);
        top = std::max(n - kVisibleRows, 0);
        row = cursor - top;
    } else if (row < 0) {
        // The cursor is above the visible rows: the list scrolls by one and the row stays at 0,
        // which keeps cursor equal to top plus row.
        top = std::max(top - 1, 0);
        row = 0;
    }
}

void PresetPhraseWindow::CursorDown()
{
    const int32_t n = GetCount();
    ++cursor;
    ++row;
    PlaySeCursor();
    // Past the last entry everything returns to the first. A tab without entries also lands here
    // and stays at 0.
    if (cursor > kEntriesPerTab - 1 || cursor >= n) {
        cursor = row = top = 0;
    } else if (row > kVisibleRows - 1) {
        ++top;
        row = kVisibleRows - 1;
    }
}

bool PresetPhraseWindow::IsAtFirst() const { return cursor == 0; }

// With no entries the count minus one is -1, so an empty tab counts as being at its end.
bool PresetPhraseWindow::IsAtLast() const { return cursor == kEntriesPerTab - 1 || cursor >= GetCount() - 1; }

void PresetPhraseWindow::MoveCursor(bool down, bool newlyPressed)
{
    // A held key stops at either end of the list; only a new press wraps around.
    if (!newlyPressed && (down ? IsAtLast() : IsAtFirst()))
        return;
    down ? CursorDown() : CursorUp();
}

void PresetPhraseWindow::PreviousTab()
{
    tab = tab <= 0 ? kTabs - 1 : tab - 1;
    // The tabs differ in length, so an old cursor or scroll place could lie beyond the new tab's
    // entries.
    cursor = row = top = 0;
}

void PresetPhraseWindow::NextTab()
{
    tab = tab >= kTabs - 1 ? 0 : tab + 1;
    cursor = row = top = 0;
}

bool PresetPhraseWindow::Send()
{
    if (tab < 0 || tab >= kTabs || cursor < 0 || cursor >= GetCount())
        return false;   // no phrase under the cursor: nothing to send
    char* chat = NetworkFlow::GetOutgoingChatText();
    // The whole buffer is cleared so that nothing of an earlier, longer message remains behind the
    // code. Phrase 7 is written as "^t:007".
    std::memset(chat, 0, NetworkFlow::kChatTextSize);
    std::snprintf(chat, NetworkFlow::kChatTextSize, "^t:%03d", entries[tab][cursor].phrase);
    // A refused request leaves the window open, so the player can send again.
    if (!NetworkFlow::PushRequest(NetworkFlow::kRequestSendChat))
        return false;
    active = 0;
    slide = 0;
    return true;
}

void PresetPhraseWindow::Close()
{
    // Closing by the player plays a sound; Hide does the same without one.
    PlaySeDecide();
    Hide();
}

void PresetPhraseWindow::Hide()
{
    active = 0;
    slide = 0;
}

float PresetPhraseWindow::SlideOffset(int32_t frame)
{
    // Most of the way is covered in the first 4 frames, from -480 to -4.8, and the small rest by
    // kSlideFrames.
    return InterpolateThreePhase(frame, -480.0f, 4, -4.8f, kSlideFrames, 0.0f, -1, 0.0f, -1, 0.0f);
}

void PresetPhraseWindow::Draw(float x, float y)
{
    float dx = 0.0f;
    if (slide >= 1) {
        // Counted down before use, so the first draw after Open already shows frame 1 of the
        // slide, and the last one, with slide at 0, has an offset of 0.
        --slide;
        dx = SlideOffset(kSlideFrames - slide);
    }
    if (!active)
        return;
    // bx is the middle of the window, and every part below is placed from it, so the slide carries
    // them all.
    const float bx = x + 503.0f + dx, by = y + 310.0f;

    Frame(ResidentImage("shadow.hip"), bx, by - 36.0f, 952.0f, 410.0f, 0xFF000000u, kModeAlpha, 1);
    DrawFramePanel(4, bx, by - 36.0f, 852.0f, 410.0f, kDepth, kLayer, kWhite, -1, 1);
    DrawFramePanel(5, bx, by - 36.0f, 852.0f, 410.0f, kDepth, kLayer, kWhite, -1, 1);

    char id[32];
    for (int32_t i = 0; i < kTabs; ++i) {
        // Tabs stand 160 units apart, each label centred 144 to the right of its image's x: tab 2
        // has its image at bx and its label at bx + 144.
        Sprite(SceneImage(i == tab ? "preset_phrase_tab02.hip" : "preset_phrase_tab01.hip"),
               bx - 320.0f + 160.0f * float(i), by - 220.0f, 0);
        std::snprintf(id, sizeof id, "NM_EasyTextTab_%02d", i);
        DrawTextIdAt(bx - 176.0f + 160.0f * float(i), by - 188.0f, kDepth, kLayer, id, kWhite, 1, 0, 1.0f, 1.0f, 0);
    }
    const int32_t strip = SceneImage("preset_phrase_tab00.hip");
    // Unlike Sprite, Frame does not test for a missing image, so the test is made here.
    if (strip >= 0)
        Frame(strip, bx + 2.0f, by - 190.0f, 620.0f, 0.0f, kWhite, kModeAlpha, 1);
    DrawIconGlyph(nullptr, GetIconIndexByName(MakeName32("L1")), bx - 462.0f, by - 226.0f, kDepth, kLayer, kWhite, 1,
                  nullptr, kModeAlpha, 0, 0);
    DrawIconGlyph(nullptr, GetIconIndexByName(MakeName32("R1")), bx + 434.0f, by - 226.0f, kDepth, kLayer, kWhite, 1,
                  nullptr, kModeAlpha, 0, 0);

    const int32_t n = GetCount();
    // Ends at the window's last row or the tab's last entry, whichever comes first.
    for (int32_t k = 0; k < kVisibleRows && top + k < n; ++k) {
        const float rowY = float(k) * kRowPitch;
        const bool current = top + k == cursor;
        // The highlight is drawn before the text so that the text stays on top of it.
        if (current)
            Frame(ResidentImage("tz15optioncursorwaku.hip"), bx - 398.0f, by - 185.0f + rowY, 836.0f, 0.0f, kWhite,
                  kModeAdd, 0);
        std::snprintf(id, sizeof id, "PMML_Message%03d", entries[tab][top + k].phrase);
        DrawTextIdAt(bx - 400.0f, by - 181.0f + rowY, kDepth, kLayer, id, kWhite, 0, 0, 1.0f, 1.0f, 0);
        if (current)
            DrawImageScaled(ResidentImage("tz15hoshi.hip"), bx - 436.0f, by - 165.0f + rowY, kDepth, kWhite, kModeAlpha,
                            kLayer, 1, 1.0f, 1.0f, nullptr, 0, 0, 0);
    }

    // A tab without entries has nothing to scroll: no thumb.
    if (n > 0) {
        // Each entry takes an equal share of the track. With 20 entries a step is 307 / 20 =
        // 15.35, so a top of 5 puts the thumb 76.75 below the track's start.
        const float step = kTrackLength / float(n);
        Frame(ResidentImage("tz15scrollbarfill.hip"), bx + 473.0f, by - 182.0f + float(top) * step, 0.0f,
              std::round(step * float(kVisibleRows)), kWhite, kModeAlpha, 0);
    }
    // Drawn after the thumb, so the track's frame lies over it; it is drawn for an empty tab too.
    Frame(ResidentImage("tz15scrollbar.hip"), bx + 473.0f, by - 182.0f, 0.0f, kTrackLength, kWhite, kModeAlpha, 0);
}
