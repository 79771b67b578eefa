#include "TZSrc/Scene/StaticWindows/InfoWindowPainters.h"

#include <algorithm>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_BitmapFont.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

using Obj = GAME_CETCObjParam;
using Scene::Common::UI::CCmnWindowItemBox;
using Scene::Common::UI::CmnPopupWindow;

namespace {

constexpr float kRowPitch = 40.0f;
constexpr int32_t kLastRightChoice = 49;
constexpr int32_t kCursorShakeFrames = 10;
constexpr uint32_t kFixedScrollBar = 0x1;
constexpr uint32_t kCompactListHeight = 0x2;
constexpr int32_t kScreenTopAdjust = 44;
constexpr int32_t kScreenBottomAdjust = 48;
// The figures of the screen-adjust view, scene textures as the bars are.
constexpr const char* kAdjustFigureLeft = "screenadjust_left.hip";
constexpr const char* kAdjustFigureRight = "screenadjust_right.hip";

uint32_t Colour(float alpha, float r, float g, float b)
{
    const auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return (byte(alpha) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}
uint32_t White(float alpha) { return Colour(alpha, 1.0f, 1.0f, 1.0f); }

int32_t Resident(const char* name) { return GAME_CETCManager::FindResidentImage(name); }

int32_t SceneTexture(const char* name)
{
    int32_t handle = -1;
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) ? handle : -1;
}

bool InUse(const CCmnWindowItemBox& item) { return item.kind != 0; }
bool Disabled(const CCmnWindowItemBox& item) { return (item.flags & CCmnWindowItemBox::kFlagLocked) != 0; }
bool NonEmptyChoice(const CCmnWindowItemBox& item, int32_t n)
{
    const char* name = item.GetChoiceNameAt(n);
    return name && name[0] != '\0';
}

// What every painter reads of its window: the window, the origin (window centre plus the
// painter's own translation), depth, layer and alpha, and the rows shown.
struct Frame {
    CmnPopupWindow* window = nullptr;
    float cx = 0, cy = 0, depth = 0, alpha = 0;
    int32_t layer = 0;
    int32_t items = 0;   // N
    int32_t visible = 0; // V
    int32_t shown = 0;   // R = min(N, V)
    float halfExtent = 0;

    // Shadow and frame stand 20 higher for an even number of shown rows.
    float ParityY() const { return shown % 2 == 0 ? cy - 20.0f : cy; }
    int32_t ListHeightOr(int32_t fallback) const
    {
        const int32_t override = window->GetListHeightOverride();
        return override >= 1 ? override : fallback;
    }
};

bool FrameOf(Obj* object, Frame& f)
{
    f.window = GetPainterWindow(object);
    if (!f.window || f.window->IsFree())
        return false;
    f.cx = float(f.window->GetX()) + object->world[12];
    f.cy = float(f.window->GetY()) + object->world[13];
    f.depth = object->GetDepth();
    f.layer = object->renderLayer;
    f.alpha = object->GetDrawAlpha();
    f.items = f.window->GetItemCount();
    f.visible = f.window->GetVisibleRows();
    f.shown = std::min(f.items, f.visible);
    f.halfExtent = float(f.shown / 2) * kRowPitch;
    return true;
}

void Sprite(const char* image, float x, float y, float w, float h, const Frame& f, uint32_t colour, int32_t mode,
            int32_t centre)
{
    DrawSprite2DCentered(Resident(image), x, y, w, h, f.depth, f.layer, colour, mode, centre, nullptr, 0, 0, 0, 1.0f,
                         1.0f);
}

void Image(int32_t texture, float x, float y, float depth, int32_t layer, uint32_t colour, int32_t mode, float scaleX)
{
    DrawImageScaled(texture, x, y, depth, colour, mode, layer, 1, scaleX, 1.0f, nullptr, 0, 0, 0);
}

// One arrow: lit (the arrow and its glow over it) or grey.
void Arrow(float x, float y, const Frame& f, bool available, float glow, float mirror)
{
    if (!available) {
        Image(Resident("tz15yajirushi_g.hip"), x, y, f.depth, f.layer, White(f.alpha), 1, mirror);
        return;
    }
    Image(Resident("tz15yajirushi.hip"), x, y, f.depth, f.layer, White(f.alpha), 1, mirror);
    Image(Resident("tz15yajirushihikari.hip"), x, y, f.depth, f.layer, White(glow), 2, mirror);
}

} // namespace

void DrawListWindowShadow(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    const float height = float(f.ListHeightOr(f.shown * 37) + f.window->GetHeight());
    Sprite("shadow.hip", f.cx, f.ParityY(), float(f.window->GetWidth() + 90), height, f, Colour(f.alpha, 0, 0, 0), 1,
           1);
}

void DrawListWindowFrame(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    const int32_t panel = object->paramWords[0] == kWindowFrameStyle5 ? 5 : 4;
    const float height = float(f.ListHeightOr(f.shown * 40) + f.window->GetHeight());
    DrawFramePanel(panel, f.cx, f.ParityY(), float(f.window->GetWidth()), height, f.depth, f.layer, White(f.alpha), -1,
                   1);
}

void DrawListWindowTitle(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    const char* title = f.window->GetTitle();
    if (!title || title[0] == '\0')
        return;
    DrawBitmapText(0, 1, title, 0, 0, title, 0, f.cx, f.cy - (f.halfExtent + 58.0f), f.depth, White(f.alpha), 1,
                   f.layer, 0, 0, 1.0f, 1.0f, 0, 1, 0);
}

void DrawListWindowChoiceArrows(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    int32_t& counter = object->paramWords[7];
    if (++counter > 360)
        counter = 0;
    const float glow = InterpolateThreePhase(counter % 60, 0.5f, 30, 1.0f, 60, 0.5f, -1, 0.0f, -1, 0.0f);
    const int32_t last = f.window->GetLastVisible();
    const float leftX = f.cx + 32.0f;
    const float rightX = leftX + float(f.window->GetWidth() / 2) - 32.0f;
    float row = 0.0f;
    for (int32_t i = std::max(f.window->GetScrollTop(), 0); i < CmnPopupWindow::kMaxItems && i <= last; ++i) {
        const CCmnWindowItemBox& item = f.window->GetItem(i);
        if (!InUse(item))
            continue;
        const float y = f.cy - f.halfExtent + row + 16.0f;
        row += kRowPitch;
        if (!NonEmptyChoice(item, item.choice))
            continue;
        const float rowGlow = i == f.window->GetCursor() ? glow : glow * 0.4f;
        bool below = false, above = false;
        for (int32_t n = 0; n < item.choice && !below; ++n)
            below = NonEmptyChoice(item, n);
        for (int32_t n = item.choice + 1; n <= kLastRightChoice && !above; ++n)
            above = NonEmptyChoice(item, n);
        Arrow(leftX, y, f, below && !Disabled(item), rowGlow, 1.0f);
        Arrow(rightX, y, f, above && !Disabled(item), rowGlow, -1.0f);
    }
}

void DrawListWindowCursor(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    int32_t& oldRow = object->paramWords[5];
    int32_t& shake = object->paramWords[6];
    int32_t& lastRow = object->paramWords[7];
    const int32_t row = f.window->GetCursor() - f.window->GetScrollTop();
    if (row != lastRow) {
        shake = kCursorShakeFrames;
        oldRow = lastRow;
    }
    const float width = float(f.window->GetWidth() + 32);
    const float top = f.cy - f.halfExtent;
    float offset = 0.0f;
    if (shake > 0) {
        const int32_t n = --shake;
        offset = n % 2 != 0 ? 1.0f : -1.0f;
        const float fade = InterpolateThreePhase(kCursorShakeFrames - n, 0.75f, kCursorShakeFrames, 0.0f, -1, 0.0f, -1,
                                                 0.0f, -1, 0.0f);
        Sprite("tz15optioncursorwaku.hip", f.cx, top + float(oldRow) * kRowPitch - 3.0f, width, 2.0f, f, White(fade),
               2, 1);
    }
    // The steady frame is opaque whatever the painter's alpha.
    Sprite("tz15optioncursorwaku.hip", f.cx, top + float(row) * kRowPitch - 3.0f + offset, width, 2.0f, f, White(1.0f),
           2, 1);
    Image(Resident("tz15hoshi.hip"), f.cx - float(f.window->GetWidth() / 2) - 16.0f,
          top + float(row) * kRowPitch + 16.0f, f.depth, f.layer, White(f.alpha), 1, 1.0f);
    lastRow = row;
}

void DrawListWindowStripes(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    // Counted over every item in use, not the rows shown.
    const float top = f.cy - float(f.items / 2) * kRowPitch;
    int32_t rows = 0;
    for (int32_t i = 0; i < CmnPopupWindow::kMaxItems; ++i) {
        if (!InUse(f.window->GetItem(i)))
            continue;
        if (rows % 2 == 0)
            Sprite("tz15shimashima.hip", f.cx, top + float(rows) * kRowPitch + 16.0f,
                   float(f.window->GetWidth() + 140), 28.0f, f, White(f.alpha), 1, 1);
        ++rows;
    }
}

namespace {

struct ScrollBar {
    float x = 0, top = 0, unit = 0, length = 0;
};

bool ScrollBarOf(Obj* object, Frame& f, ScrollBar& bar)
{
    if (!FrameOf(object, f) || f.items == 0)
        return false;
    bar.x = f.cx + float(f.window->GetWidth() / 2) + 56.0f;
    bar.top = f.cy - 188.0f;
    const float n = float(f.items);
    if (f.window->GetSecondFlags() & kFixedScrollBar) {
        bar.x -= 8.0f;
        bar.unit = 300.0f / n;
    } else {
        float list = float(f.shown) * kRowPitch;
        if (f.window->GetSecondFlags() & kCompactListHeight)
            list = f.visible < f.items ? float(f.visible) * 36.0f / 0.75f - float(f.window->GetHeight()) : 0.0f;
        if (f.window->GetListHeightOverride() >= 1)
            list = float(f.window->GetListHeightOverride());
        bar.unit = (list + float(f.window->GetHeight())) * 0.75f / n;
    }
    bar.length = n * bar.unit;
    return true;
}

} // namespace

void DrawListWindowScrollTrack(Obj* object)
{
    Frame f;
    ScrollBar bar;
    if (ScrollBarOf(object, f, bar))
        Sprite("tz15scrollbar.hip", bar.x, bar.top, 0.0f, bar.length, f, White(f.alpha), 1, 0);
}

void DrawListWindowScrollThumb(Obj* object)
{
    Frame f;
    ScrollBar bar;
    if (ScrollBarOf(object, f, bar))
        Sprite("tz15scrollbarfill.hip", bar.x, bar.top + float(f.window->GetScrollTop()) * bar.unit, 0.0f,
               float(f.visible) * bar.unit, f, White(f.alpha), 1, 0);
}

void DrawScreenAdjustBars(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    int32_t& counter = object->paramWords[7];
    if (++counter > 120)
        counter = 0;
    const uint32_t colour =
        White(InterpolateThreePhase(counter % 120, 0.5f, 60, 0.9f, 120, 0.5f, -1, 0.0f, -1, 0.0f));
    const SystemData* saved = GetSystemData();
    const float topAdjust = saved ? float(GetRecordWord(*saved, kScreenTopAdjust)) : 0.0f;
    const float bottomAdjust = saved ? float(GetRecordWord(*saved, kScreenBottomAdjust)) : 0.0f;
    constexpr float kTwoThirds = 2.0f / 3.0f;
    Image(SceneTexture("bar_1.hip"), 640.0f, (topAdjust + 130.0f) * kTwoThirds, f.depth, f.layer, colour, 1, 1.0f);
    Image(SceneTexture(kAdjustFigureLeft), 343.0f, 430.0f, f.depth, f.layer, colour, 1, 1.0f);
    Image(SceneTexture(kAdjustFigureRight), 906.0f, 430.0f, f.depth, f.layer, colour, 1, 1.0f);
    Image(SceneTexture("bar_2.hip"), 641.3333f, (bottomAdjust + 666.0f + 344.0f) * kTwoThirds, f.depth, f.layer + 16,
          colour, 1, 1.0f);
}

void InstallListWindowPainters(bool install)
{
    const struct {
        int32_t kind;
        InfoWindowPainter painter;
    } painters[] = {
        {kWindowShadow, &DrawListWindowShadow},
        {kWindowFrameStyle4, &DrawListWindowFrame},
        {kWindowFrameStyle5, &DrawListWindowFrame},
        {kWindowTitle, &DrawListWindowTitle},
        {kWindowChoiceArrows, &DrawListWindowChoiceArrows},
        {kWindowOptionCursor, &DrawListWindowCursor},
        {kWindowRowStripes, &DrawListWindowStripes},
        {kWindowScrollTrack, &DrawListWindowScrollTrack},
        {kWindowScrollThumb, &DrawListWindowScrollThumb},
        {kWindowScreenAdjustBars, &DrawScreenAdjustBars},
    };
    for (const auto& p : painters)
        SetInfoWindowPainter(p.kind, install ? p.painter : nullptr);
}
