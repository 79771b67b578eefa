#pragma once
// Pieces the older menus' tests share: a menu that records its hooks, item columns laid
// out and linked as the game's menus link them, and a guard that puts the registry's
// first-frame sort back.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Scene/Consumer/MenuItemManager.h"
#include "support/RenderCommands.h"

namespace menu_test {

// A menu that writes each hook it receives into `calls`.
class RecordingMenu : public CMenuItemManager {
public:
    std::vector<std::string> calls;

    // The hooks since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    int32_t OnOpen() override { return Note("open"); }
    int32_t OnClose() override { return Note("close"); }
    int32_t OnDecide() override { return Note("decide"); }
    int32_t OnCancel() override { return Note("cancel"); }
    int32_t OnButton11() override { return Note("button 11"); }
    int32_t OnButton5() override { return Note("button 5"); }
    int32_t OnButton6() override { return Note("button 6"); }
    int32_t OnPageButton(int32_t side) override { return Note("page " + std::to_string(side)); }
    int32_t OnValueChanged(int32_t item) override { return Note("changed " + std::to_string(item)); }
    int32_t OnCursorMoved(int32_t direction) override { return Note("moved " + std::to_string(direction)); }
    int32_t OnValueDecreased(int32_t value) override { return Note("decreased " + std::to_string(value)); }
    int32_t OnValueIncreased(int32_t value) override { return Note("increased " + std::to_string(value)); }
    int32_t OnLeft() override { return Note("left"); }
    int32_t OnRight() override { return Note("right"); }
    int32_t IsInputSuspended() override { return suspended; }

    int32_t suspended = 0;

private:
    int32_t Note(const std::string& what)
    {
        calls.push_back(what);
        return 0;
    }
};

// Items 0..n-1 in a column, 50 pixels apart from (100, 100), 400 x 40, the up and down
// links wrapping round, no left or right link; every item selectable with values 0..0.
inline void SetUpColumn(MenuItem* items, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        items[i].Setup(("ITEM_" + std::to_string(i)).c_str(), 0, 0, 0, i, kMenuLinkNone, kMenuLinkNone,
                       (i + n - 1) % n, (i + 1) % n, 100, 100 + 50 * i, 400, 40, nullptr, MenuItem::kValueInitial, 0, 0,
                       0, 0, 0);
}

// The registry's sort-pending word as it was, put back when the test ends.
class SortPendingGuard {
public:
    SortPendingGuard() : saved_(MenuRegistry::Get().sortPending) {}
    ~SortPendingGuard() { MenuRegistry::Get().sortPending = saved_; }
    SortPendingGuard(const SortPendingGuard&) = delete;
    SortPendingGuard& operator=(const SortPendingGuard&) = delete;

private:
    int32_t saved_;
};

// One textured draw (a sprite list or a screen sprite) or rectangle read back from the
// command buffer: its texture (-1 for a rectangle), colour word, blend mode, render layer
// and the bounds of its corners.
struct Drawn {
    uint32_t id = 0;
    int32_t texture = -1;
    uint32_t colour = 0;
    uint32_t blend = 0;
    uint32_t layer = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
    size_t vertices = 0;
    std::vector<RC_SpriteListVertex> list;
    // Screen sprites: the stencil word and the four (u, v).
    uint32_t stencil = 0;
    float uv[8] = {};

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    uint32_t Alpha() const { return colour >> 24; }
};

// Everything pushed since the last call, in push order; the buffer is emptied.
inline std::vector<Drawn> TakeDrawn()
{
    std::vector<Drawn> out;
    for (const fltest::RecordedCommand& c : fltest::TakeCommands()) {
        Drawn d;
        d.id = c.id;
        auto bound = [&d](float x, float y, bool first) {
            d.left = first ? x : std::min(d.left, x);
            d.right = first ? x : std::max(d.right, x);
            d.top = first ? y : std::min(d.top, y);
            d.bottom = first ? y : std::max(d.bottom, y);
        };
        if (c.id == uint32_t(QX_RC_SPRITE_LIST) || c.id == uint32_t(QX_RC_SPRITE_LIST3D)) {
            const RC_SpriteListHead h = c.Head();
            d.texture = int32_t(h.texture);
            d.colour = h.word;
            d.blend = h.blend;
            d.layer = h.layer;
            d.list = c.Vertices();
            d.vertices = d.list.size();
            for (size_t i = 0; i < d.list.size(); ++i)
                bound(d.list[i].x, d.list[i].y, i == 0);
        } else if (c.id == uint32_t(QX_RC_SCREEN_SPRITE)) {
            const RC_ScreenSprite s = c.As<RC_ScreenSprite>();
            d.texture = int32_t(s.head.texture);
            d.colour = s.head.colour0;
            d.blend = s.head.blend;
            d.layer = s.head.layer;
            d.stencil = s.stencil;
            std::copy(std::begin(s.uv), std::end(s.uv), d.uv);
            for (int i = 0; i < 4; ++i)
                bound(s.corners[2 * i], s.corners[2 * i + 1], i == 0);
        } else if (c.id == uint32_t(QX_RC_RECT)) {
            const RC_Rect r = c.As<RC_Rect>();
            d.colour = r.colour;
            d.blend = r.blend;
            d.layer = r.layer;
            bound(r.xy[0], r.xy[1], true);
            bound(r.xy[0] + r.size[0], r.xy[1] + r.size[1], false);
        } else {
            continue;
        }
        out.push_back(std::move(d));
    }
    return out;
}

// The draws of one texture.
inline std::vector<Drawn> DrawsOf(const std::vector<Drawn>& drawn, int32_t texture)
{
    std::vector<Drawn> out;
    for (const Drawn& d : drawn)
        if (d.texture == texture)
            out.push_back(d);
    return out;
}

} // namespace menu_test
