// The older menus' drawing: the classic painter (window frame, cursor frame, items with
// their labels, value lines, switches and widgets, and the opening, closing, row-entry and
// scrolling animations), the hand-over to the two guide lines, and the list painter's entry.
#include "TZSrc/Scene/Consumer/MenuPainterSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_Util.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"
#include "TZSrc/Scene/Consumer/MenuListLayout.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"

namespace pm = plat::math;
using namespace menu_paint;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kOffCursorGrey = 0xFFA0A0A0u;
constexpr float kZ = 0.5f;
constexpr int32_t kDebugShowBand = 443;

int32_t CountSelectable(const CMenuItemManager& menu)
{
    // Counts the rows the row-entry wave can have. MenuItem::Draw caps a row's place in the wave
    // with this number, so ids above it all start together.
    int32_t n = 0;
    for (int32_t i = 0; i < menu.itemCount; ++i)
        n += menu.items[i].IsSelectable() ? 1 : 0;
    return n;
}

// "STCL_Red", "STCL_Green" and "STCL_Blue" read "R", "G" and "B" on a value line.
const char* ColourLetterOf(const char* name, int32_t* which)
{
    // The order matters twice: names and letters pair up by index, and `which` (1 to 3, or 0 for
    // no match) later picks the bar tone in kBars, so these lists and that table must change
    // together.
    static const char* const names[] = {"STCL_Red", "STCL_Green", "STCL_Blue"};
    static const char* const letters[] = {"R", "G", "B"};
    for (int32_t i = 0; i < 3; ++i)
        if (std::strcmp(name, names[i]) == 0) {
            *which = i + 1;
            return letters[i];
        }
    *which = 0;
    return nullptr;
}

// A label with the drop shadow that grows with the item's highlight.
void DrawShadowedText(const char* text, bool literal, float x, float y, int32_t align, uint32_t colour,
                      uint32_t style, int32_t highlight, float rowAlpha, int32_t layer, const TextTransform& t)
{
    // The shadow moves out one unit per highlight step up to 4 and reaches its full 0.7 alpha at
    // step 5. A highlight of 3 on a fully shown row gives an offset of 3 and an alpha of 0.7 * 0.6
    // = 0.42. It is drawn first so that the label covers it.
    if (highlight > 0) {
        const float offset = float(std::min(highlight, 4));
        const float a = 0.7f * rowAlpha * Ramp(highlight, 5, 0.0f, 1.0f);
        DrawMenuText(text, literal, x + offset, y + offset, align, FloatToColor(a, 0.0f, 0.0f, 0.0f), style, layer,
                     &t);
    }
    DrawMenuText(text, literal, x, y, align, colour, style, layer, &t);
}

} // namespace

// ---- The draw of a menu --------------------------------------------------------------------

void CMenuItemManager::Draw()
{
    // A menu with a list layout draws only while it is active. The classic painter has no such
    // test here.
    if (listLayout) {
        if (active) {
            listLayout->Draw();
            DrawListOverlay();
        }
    } else {
        DrawClassic();
    }
    // Runs for both kinds of menu, and also when an inactive list has drawn nothing; the focus
    // test inside decides whether the guide lines change.
    HandGuideOver();
}

void CMenuItemManager::HandGuideOver()
{
    if (IsGuideHidden())
        return;
    // A menu without focus normally leaves the guide lines to the menu that has it. The exception
    // is message window 0 showing the shop's item-use text, during which the menu below still
    // writes them.
    const MessageWindow* window = MessageWindow::GetInstance(0);
    const bool shopWindow = window && std::strcmp(window->GetParam().textId, "ABY_SHOP_ItemUse") == 0;
    if (!HasFocus() && !shopWindow)
        return;
    const MenuItem* item = CursorItem();
    if (!item)
        return;
    char guide[64] = {};
    const char* own = name.c_str();
    if (std::strcmp(own, "CharacterOption") == 0) {
        std::snprintf(guide, sizeof guide, "%s",
                      (item->flags & kItemSwitch) ? "CTRL_StoryCharacter_Char" : "CTRL_StoryCharacter_Default");
    } else if (std::strcmp(own, "StoryLoadMenu") == 0) {
        std::snprintf(guide, sizeof guide, "CTRL_StorySelect_Load");
    } else if (std::strcmp(own, "StoryMainMenu") == 0 || std::strcmp(own, "StoryTipsMenu") == 0 ||
               std::strcmp(own, "TZWX_TipsMenu") == 0 || std::strcmp(own, "StoryDLCSMenu") == 0) {
        std::snprintf(guide, sizeof guide, "CTRL_StorySelect_Default");
    } else if (std::strcmp(own, "SHOP LIST") == 0) {
        std::snprintf(guide, sizeof guide, "CTRL_ABY_SHOP");
    } else {
        // Composes the guide's text id from the item's flags, with the parts in a fixed order. An
        // item with none of these flags gives "CTRL_UD_OK_Back". A value line gives
        // "CTRL_UD_LR_Back", because it loses OK unless kItemGuideOk asks for it. The "No" flags
        // win over the flags that would add a part.
        const uint32_t f = item->flags;
        const bool leftRight = (f & (kItemValueLine | kItemGuideLeftRight)) && !(f & kItemGuideNoLeftRight);
        const bool ok = !(f & kItemGuideNoOk) && (!(f & kItemValueLine) || (f & kItemGuideOk));
        const bool back = !(f & kItemGuideNoBack);
        std::snprintf(guide, sizeof guide, "CTRL_UD%s%s%s", leftRight ? "_LR" : "", ok ? "_OK" : "",
                      back ? "_Back" : "");
    }
    // Leaves before either SetText, so such a menu changes neither the key guide nor the help
    // line.
    if (flags & kMenuNoGuide)
        return;
    const Name32 caller = FocusName();
    GuideLine::GetB().SetText(0, guide, caller.text);
    // The help id is the cursor item's name with a "T" appended, or the menu's own name as it
    // stands when kMenuHelpShowsName is set.
    char help[72] = {};
    if (flags & kMenuHelpShowsName)
        std::snprintf(help, sizeof help, "%s", own);
    else
        std::snprintf(help, sizeof help, "%sT", item->name.c_str());
    GuideLine::GetA().SetText(0, help, caller.text);
}

// ---- The classic painter -------------------------------------------------------------------

void CMenuItemManager::DrawClassic()
{
    // Stays 0 up to frame 14 and reaches 1 at frame 21. The screen dimming and the back image
    // share it, so both appear after the window has slid in.
    const float fadeIn = Ramp(frameCounter - 14, 7, 0.0f, 1.0f);
    pm::Matrix m;
    float alpha = 1.0f;
    if (transition == 1 || transition == 2) {
        // The window starts 200 units off, is 5 units away at frame 5 and rests at frame 10.
        // Transition 2 uses the negated offset and so enters from the opposite side.
        float offset = InterpolateThreePhase(frameCounter, 200.0f, 5, 5.0f, 10, 0.0f, -1, 0.0f, -1, 0.0f);
        if (transition == 2)
            offset = -offset;
        m = pm::Translation(offset, 0.0f, 0.0f);
        alpha *= Ramp(frameCounter, 5, 0.0f, 1.0f);
        if (closing) {
            // The window shrinks towards the screen's centre.
            const float s = Ramp(closeTimer, closeDelay, 1.0f, 0.01f);
            // Matrices apply from left to right here: the screen's middle (640, 384) moves to the
            // origin, the scale acts there, and the last translation moves it back. Another order
            // would shrink the window towards a corner.
            m = m * pm::Translation(-640.0f, -384.0f, 0.0f) * pm::Scaling(s, s, 1.0f) *
                pm::Translation(640.0f, 384.0f, 0.0f);
            alpha *= Ramp(closeTimer, closeDelay, 1.0f, 0.0f);
        }
    }
    if (transition == 11) {
        // The window drops while it closes.
        m = m * pm::Translation(0.0f, 5.0f * float(closeTimer), 0.0f);
        // Needs no test of `closing`: at a closeTimer of 0 the drop is 0 and the alpha factor 1.
        // At a closeTimer of 10 the window stands 50 units lower.
        alpha *= Ramp(closeTimer, closeDelay, 1.0f, 0.0f);
    }
    TextTransform t;
    // The scroll stands on the left and therefore applies first, in the menu's own coordinates, so
    // a shrinking window shrinks the scrolled content along with it.
    SetMatrix(t, pm::Translation(0.0f, float(scrollY), 0.0f) * m);
    t.multiplier[0] = alpha;
    // Null in every transition but 11. Parts drawn with this pointer then keep their place and
    // alpha while the rest slides, scrolls or shrinks; in transition 11 they take the whole
    // transform.
    const TextTransform* dropOnly = transition == 11 ? &t : nullptr;

    // Drawn without a transform and larger than the layout, so no edge shows while the window
    // slides or shrinks.
    if (flags & kMenuDimsScreen)
        DrawRectangle(-1.0f, -1.0f, 1300.0f, 780.0f, kZ, FloatToColor(0.65f * fadeIn, 0.0f, 0.0f, 0.0f), 1, 1, 0,
                      depth, nullptr);

    // The window frame.
    if (frameStyle >= 1) {
        // One beat lasts 100 frames: 0.8 at the start, 1.0 at frame 50 and 0.8 again at the end,
        // so the wrap of the modulo shows no jump.
        const float pulse = InterpolateThreePhase(frameCounter % 100, 0.8f, 50, 1.0f, 100, 0.8f, -1, 0.0f, -1, 0.0f);
        DrawImageScaled(ImageOf(imageSet, "black.hip"), frameX, frameY, kZ, kWhite, kBlendAlpha, depth, 0, 1.0f,
                        1.0f, &t, 0, 0, 0);
        DrawImageScaled(ImageOf(imageSet, frameImage.c_str()), frameX, frameY, kZ, FloatToColor(pulse, 1, 1, 1),
                        kBlendAdd, depth, 0, 1.0f, 1.0f, &t, 0, 0, 0);
        DrawImageScaled(ImageOf(imageSet, frameStyle == 1 ? "white_1.hip" : "white_2.hip"), frameX, frameY, kZ,
                        kWhite, kBlendAdd, depth, 0, 1.0f, 1.0f, &t, 0, 0, 0);
    } else if (!frameImage.empty()) {
        // The frame opens about its middle line over the first 20 frames.
        const float h = Ramp(openFrames, 20, 0.0f, frameH);
        const uint32_t colour = FloatToColor(Ramp(openFrames, 20, 0.0f, 1.0f), 1, 1, 1);
        // A frameDepth of -1 means the menu's own layer.
        const int32_t layer = frameDepth == -1 ? depth : frameDepth;
        // Keeps the middle fixed while h grows. With frameH 400 at open frame 10, h is 200 and y
        // is frameY + 200 - 100, which is 100 below the final top edge.
        const float y = frameY + frameH / 2.0f - h / 2.0f;
        if (std::strcmp(frameImage.c_str(), "pose_1.hip") == 0) {
            // The panel takes no transform: the drop is its translation, and its alpha.
            float px = frameX, py = y;
            uint32_t c = colour;
            if (dropOnly) {
                px += t.matrix[12];
                py += t.matrix[13];
                c = ScaleColor(c, t.multiplier[0], 1.0f, 1.0f, 1.0f);
            }
            DrawFramePanel(6, px, py, frameW, h, kZ, layer, c, -1, 0);
        } else {
            DrawFrameQuarter(ImageOf(imageSet, frameImage.c_str()), frameX, y, frameW, h, kZ, layer, colour,
                             kBlendAlpha, 0, dropOnly);
        }
    }

    // With cursorOnTop at 0 the cursor lies under the items and gets a second additive pass, whose
    // strength goes from 0 to 0.7 and back every 100 frames. On top of the items it is drawn once,
    // without that glow.
    if (cursorOnTop == 0) {
        DrawCursor(cursorImage.c_str(), kZ, depth, kBlendAdd, t);
        TextTransform glow = t;
        glow.multiplier[0] *= InterpolateThreePhase(frameCounter % 100, 0.0f, 50, 0.7f, 100, 0.0f, -1, 0.0f, -1, 0.0f);
        DrawCursor(cursorImage.c_str(), kZ, depth, kBlendAdd, glow);
    }

    // Items fade out as their middle leaves the visible band by up to half their height.
    for (int32_t i = 0; i < itemCount; ++i) {
        // Must run before the items draw, since MenuItem::Draw reads the visibility stored here.
        // With a height of 40 and visibleTop at 100, a middle at 90 gives 1 - 10/20 = 0.5, and one
        // at 80 or less gives 0. An item without height has no range to fade over, so it is either
        // fully in or out, which also avoids a division by zero.
        MenuItem& item = items[i];
        const int32_t half = item.height / 2;
        const int32_t c = item.y + half + scrollY;
        float visibility = 1.0f;
        if (half > 0 && c < visibleTop)
            visibility = 1.0f - float(std::min(half, visibleTop - c)) / float(half);
        else if (half > 0 && c > visibleBottom)
            visibility = 1.0f - float(std::min(half, c - visibleBottom)) / float(half);
        else if (half <= 0 && (c < visibleTop || c > visibleBottom))
            visibility = 0.0f;
        item.visibility = std::clamp(visibility, 0.0f, 1.0f);
    }

    // Debug view of the scroll band. It uses no transform, so the band appears in screen
    // coordinates, independent of the window's slide.
    if (GetDebugParam(kDebugShowBand) != 0) {
        DrawRectangle(0.0f, float(visibleTop), 1280.0f, float(visibleBottom - visibleTop), kZ, 0x80008000u,
                      kBlendAlpha, 1, 0, depth, nullptr);
        DrawRectangle(0.0f, float(-scrollY), 1280.0f, 4.0f, kZ, 0xFF8000F0u, kBlendAlpha, 1, 0, depth, nullptr);
        DrawRectangle(0.0f, 0.0f, 1280.0f, 4.0f, kZ, 0xFF80F0F0u, kBlendAlpha, 1, 0, depth, nullptr);
    }

    // The items come after the frame and the lower cursor and before the upper cursor; this order
    // decides what covers what. DrawCursor tests itemsHidden too, so the cursor disappears
    // together with the items.
    if (!itemsHidden)
        for (int32_t i = 0; i < itemCount; ++i)
            items[i].Draw(t, i == cursor ? 1 : 0, 0, *this);

    if (cursorOnTop != 0)
        DrawCursor(cursorImage.c_str(), kZ, depth, kBlendAdd, t);

    // The cursor frame eases towards the cursor's item; inside a band it jumps when far off.
    if (const MenuItem* item = CursorItem()) {
        const float target[4] = {float(item->x), float(item->y), float(item->width), float(item->height)};
        // A visibleBottom above 9998 counts as having no band, and the frame then glides over any
        // distance. Within a band, a difference of more than 300 in position or size makes it
        // jump, so the scroll that follows the frame jumps too.
        if (visibleBottom <= 9998) {
            bool far = false;
            for (int32_t k = 0; k < 4; ++k)
                far = far || std::abs(cursorFrame[k] - target[k]) > 300.0f;
            if (far)
                std::copy(std::begin(target), std::end(target), cursorFrame);
        }
        for (int32_t k = 0; k < 4; ++k) {
            // Each draw closes 35% of the gap: 100 units become 65, then about 42. Easing alone
            // would never quite arrive, so a gap below 1 snaps to the target.
            cursorFrame[k] = target[k] * 0.35f + cursorFrame[k] * 0.65f;
            if (std::abs(cursorFrame[k] - target[k]) < 1.0f)
                cursorFrame[k] = target[k];
        }
        // The band follows the eased frame.
        const float y = cursorFrame[1], h = cursorFrame[3];
        // Scrolls just far enough to bring the frame inside the band. A frame at y 500 with height
        // 40 and a visibleBottom of 400 gives a scrollY of -140, which puts its lower edge on 400.
        // The transform and the visibilities above used the old value, so the new one shows from
        // the next draw.
        if (y + h + float(scrollY) > float(visibleBottom))
            scrollY = int32_t(float(visibleBottom) - (y + h));
        else if (float(visibleTop) > y + float(scrollY))
            scrollY = int32_t(float(visibleTop) - y);
    }

    if (!backImage.empty())
        DrawImageScaled(ImageOf(imageSet, backImage.c_str()), float(backX), float(backY), kZ,
                        FloatToColor(fadeIn, 1, 1, 1), kBlendAlpha, depth, 1, 1.0f, 1.0f, dropOnly, 0, 0, 0);

    if (frameStyle >= 1) {
        TextTransform flash = t;
        // Fully transparent while decideTimer is 0, brightest at 3 and gone again at 15, so the
        // extra frame shows only as a flash.
        flash.multiplier[0] *= InterpolateThreePhase(decideTimer, 0.0f, 3, 1.0f, 15, 0.0f, -1, 0.0f, -1, 0.0f);
        DrawCursor("frame_4.hip", kZ, depth, kBlendAdd, flash);
    }
    DrawOverlay(t);
}

void CMenuItemManager::DrawCursor(const char* image, float z, int32_t layer, int32_t blend,
                                  const TextTransform& transform)
{
    // Expects cursorFrame to hold the eased rectangle that DrawClassic maintains. An empty image
    // name is the way to have no cursor.
    if (itemsHidden || !image || !*image)
        return;
    // The cursor opens from frame 16 on: a quarter of its size one frame later, 0.3 at frame 23
    // and full size at frame 31. Its alpha is already full at frame 23.
    const int32_t f = frameCounter - 16;
    const float k = InterpolateThreePhase(f, 0.0f, 1, 0.25f, 7, 0.3f, 15, 1.0f, -1, 0.0f);
    const float a = Ramp(f, 7, 0.0f, 1.0f);
    // The clamp keeps a negative padding larger than the item from turning the size negative.
    const float w = std::max(0.0f, k * (cursorFrame[2] + cursorPadW));
    const float h = std::max(0.0f, k * (cursorFrame[3] + cursorPadH));
    // The centre comes from the unpadded frame, so the padding spreads evenly to both sides.
    const float cx = cursorFrame[0] + cursorFrame[2] / 2.0f;
    const float cy = cursorFrame[1] + cursorFrame[3] / 2.0f;
    const int32_t handle = ImageOf(imageSet, image);
    // Such a cursor uses neither the size nor the fade worked out above. Only its height changes,
    // to 1.4 times at a decideTimer of 4 and back to normal at 14.
    if (cursorStyle != 0) {
        // At its own size, popping taller on a decide.
        const float s = InterpolateThreePhase(decideTimer, 1.0f, 4, 1.4f, 14, 1.0f, -1, 0.0f, -1, 0.0f);
        DrawImageScaled(handle, cx, cy, z, kWhite, blend, layer, 1, 1.0f, s, &transform, 0, 0, 0);
        return;
    }
    DrawFrameQuarter(handle, cx, cy, w, h, z, layer, FloatToColor(a, 1, 1, 1), blend, 1, &transform);
}

// ---- Items ---------------------------------------------------------------------------------

void MenuItem::Draw(const TextTransform& transform, int32_t isCursorItem, int32_t reserved, CMenuItemManager& menu)
{
    // Items that cannot be selected are not drawn at all, and their DrawCustomItem call is skipped
    // as well.
    if (!IsSelectable() || visibility <= 0.0f)
        return;
    // Works on a copy, so this row's fade and entry motion do not reach the next row.
    TextTransform t = transform;
    t.multiplier[0] *= visibility;
    const int32_t c = y + height / 2;

    // The row's entry: a wave sliding in from the left, or a pop.
    float entry = 1.0f;
    if (menu.rowAnimation == 0) {
        // Rows start one after another, waveStep frames apart, and the count begins again after
        // wavePeriod rows; a period of 0 or less means one long wave and avoids the modulo by
        // zero. At frame 30 with a wave place of 2, a step of 3 and a delay of 14, f is 10.
        const int32_t r = std::min(id, CountSelectable(menu));
        const int32_t wave = menu.wavePeriod > 0 ? r % menu.wavePeriod : r;
        const int32_t f = int32_t(float(menu.frameCounter) - float(wave) * menu.waveStep - float(menu.waveDelay));
        // The row comes from 80 units to the left, overshoots to 14 on the right at f 8 and
        // settles at 12.
        const float dx = InterpolateThreePhase(f, -80.0f, 8, 14.0f, 12, 0.0f, -1, 0.0f, -1, 0.0f);
        SetMatrix(t, pm::Translation(dx, 0.0f, 0.0f) * MatrixOf(t));
        entry = Ramp(f, 5, 0.0f, 1.0f);
    } else if (menu.rowAnimation == 1) {
        // Each id starts two frames after the one before: id 3 begins at frame 20. The row swells
        // to 1.05 and returns to its size about x 640 and a point 3 above its middle. Any
        // rowAnimation other than 0 and 1 leaves the row still and fully shown.
        const int32_t f = menu.frameCounter - 2 * id - 14;
        const float s = InterpolateThreePhase(f, 1.0f, 5, 1.05f, 20, 1.0f, -1, 0.0f, -1, 0.0f);
        const float cy = float(c - 3);
        SetMatrix(t, pm::Translation(-640.0f, -cy, 0.0f) * pm::Scaling(s, s, 1.0f) * pm::Translation(640.0f, cy, 0.0f) *
                         MatrixOf(t));
        entry = Ramp(f, 5, 0.0f, 1.0f);
    }
    // The entry fade goes into the colour's alpha, while the band's fade is already in the
    // transform's multiplier, so the two combine. The style is applied last and therefore tints
    // the off-cursor grey too.
    const uint32_t colour =
        ApplyColourStyle(ScaleColor(isCursorItem ? kWhite : kOffCursorGrey, entry, 1, 1, 1), colourStyle);

    // The custom drawing replaces everything below. Other items get the same call at the end, on
    // top of their finished row.
    if (flags & kItemCustomOnly) {
        menu.DrawCustomItem(t, colour, isCursorItem, reserved, id);
        return;
    }
    const cons_Base* set = imageSet ? imageSet : menu.imageSet;
    const int32_t layer = menu.depth;
    // Uses the same padding as the cursor frame, so an item's image and the resting cursor have
    // the same outline. Its colour carries only the entry fade, not the off-cursor grey or the
    // colour style.
    auto drawFrameImage = [&](const String64& image) {
        if (image.empty())
            return;
        const float w = std::max(0.0f, float(width) + menu.cursorPadW);
        const float h = std::max(0.0f, float(height) + menu.cursorPadH);
        DrawFrameQuarter(ImageOf(set, image.c_str()), float(x) + float(width) / 2.0f, float(y) + float(height) / 2.0f,
                         w, h, kZ, layer, FloatToColor(entry, 1, 1, 1), kBlendAlpha, 1, &t);
    };
    drawFrameImage(backImage);
    DrawWidgets(t, MenuItemWidget::kUnderLabel, kZ, entry, layer, isCursorItem, menu);

    const float labelY = float(c - 18);
    if (flags & kItemSwitch) {
        const bool on = value != 0;
        // The four images are two pairs: 0 and 1 for the row under the cursor, 2 and 3 for the
        // others. An empty name leaves that image out, while the on/off image is drawn in either
        // case.
        const String64* images = isCursorItem ? &switchImages[0] : &switchImages[2];
        const char* onOff = isCursorItem ? (on ? "on_1.hip" : "off_1.hip") : (on ? "on_2.hip" : "off_2.hip");
        const float cx = float(x) + float(width) / 2.0f;
        if (!images[0].empty())
            DrawImageScaled(ImageOf(set, images[0].c_str()), cx - 22.0f, float(c + 10), kZ, colour, kBlendAlpha, layer,
                            1, 1.0f, 1.0f, &t, 0, 0, 0);
        if (!images[1].empty())
            DrawImageScaled(ImageOf(set, images[1].c_str()), float(x - 2), float(c - 43), kZ, colour, kBlendAlpha,
                            layer, 1, 1.0f, 1.0f, &t, 0, 0, 0);
        DrawImageScaled(ImageOf(set, onOff), cx + 13.0f, float(c - 22), kZ, colour, kBlendAlpha, layer, 1, 1.0f, 1.0f,
                        &t, 0, 0, 0);
    } else if (flags & kItemValueLine) {
        int32_t letter = 0;
        // A colour letter is passed as literal text; any other name is passed as a text id.
        const char* shown = ColourLetterOf(name.c_str(), &letter);
        DrawShadowedText(shown ? shown : name.c_str(), shown != nullptr, float(x) + labelOffsetX, labelY, 0, colour, 0,
                         highlight, entry, layer, t);
        const float half = float(width) / 2.0f;
        // The middle between the two arrows. With x 100, width 600, labelOffsetX 20 and no
        // gaugeExtent, the arrows stand at 420 and 660 and vx is 540. A gaugeExtent moves the left
        // arrow out by its full amount and hence the middle by half, which is why it is halved
        // wherever vx is used.
        const float vx = float(x) + half + (half - labelOffsetX) / 2.0f;
        if (flags & kItemGauge) {
            const float g = half - labelOffsetX - 120.0f + gaugeExtent;
            // The subtraction is done in 64 bits because the span between two 32-bit limits can
            // overflow 32. An empty or reversed range shows an empty bar instead of dividing by
            // zero.
            const float range = float(int64_t(maxValue) - minValue);
            const float share = range > 0.0f ? float(int64_t(value) - minValue) / range : 0.0f;
            // Grey, or the dark tone of the label's colour.
            static const float kBars[4][3] = {
                {0.3f, 0.3f, 0.3f}, {0.6f, 0.1f, 0.1f}, {0.0f, 0.4f, 0.0f}, {0.0f, 0.0f, 0.6f}};
            const float* bar = kBars[letter];
            // The bar grows from a fixed left edge, and the gauge frame is drawn afterwards to
            // cover its border. With g at 160 and a value of 25 in 0 to 100, the bar is 180 * 0.25
            // = 45 wide.
            DrawRectangle(vx - gaugeExtent / 2.0f - (g + 20.0f) / 2.0f, float(c - 11), (g + 20.0f) * share, 22.0f, kZ,
                          FloatToColor(entry, bar[0], bar[1], bar[2]), kBlendAlpha, 1, 0, layer, &t);
            const int32_t gauge = ImageOf(set, "gage.hip");
            DrawFrameQuarter(gauge, vx - gaugeExtent / 2.0f, float(c), g, ImageHeight(gauge), kZ, layer,
                             ScaleColor(colour, 1.0f, 0.7f, 0.7f, 0.7f), kBlendAlpha, 1, &t);
        }
        // Three sources for the value: a gauge shows the number, kItemValueText shows the item's
        // own buffer, and the rest build an id from name and value, such as "NameV2" for 2. The
        // precision in "%.*s" stops the read at the buffer's end even without a terminator.
        char text[128] = {};
        if (flags & kItemGauge)
            std::snprintf(text, sizeof text, "%d", value);
        else if (flags & kItemValueText)
            std::snprintf(text, sizeof text, "%.*s", int(sizeof valueText), valueText);
        else
            std::snprintf(text, sizeof text, "%sV%d", name.c_str(), value);
        // A value that differs from initialValue is shown in the green style, which marks it as
        // changed.
        DrawShadowedText(text, false, vx - gaugeExtent / 2.0f, labelY, 1, colour,
                         value != initialValue ? kTextStyleGreen : 0u, highlight, entry, layer, t);
        // Lines with their own value text have no arrows. The arrows come from the resident set,
        // whatever set the item uses, and stay white on rows off the cursor.
        if (!(flags & kItemValueText)) {
            const uint32_t white = FloatToColor(entry, 1, 1, 1);
            DrawImageScaled(ImageOf(nullptr, "carsol.hip"), float(x) + half + 20.0f - gaugeExtent, float(c), kZ, white,
                            kBlendAlpha, layer, 1, 1.0f, 1.0f, &t, 0, 0, 0);
            DrawImageScaled(ImageOf(nullptr, "carsol_.hip"), float(x + width) - 20.0f - labelOffsetX, float(c), kZ,
                            white, kBlendAlpha, layer, 1, 1.0f, 1.0f, &t, 0, 0, 0);
        }
    } else if (!(flags & kItemNoLabel)) {
        const bool centred = labelAlign == 1;
        DrawShadowedText(name.c_str(), false, centred ? float(x) + float(width) / 2.0f : float(x), labelY,
                         centred ? 1 : 0, colour, 0, highlight, entry, layer, t);
    }

    drawFrameImage(frontImage);
    DrawWidgets(t, MenuItemWidget::kOverLabel, kZ, entry, layer, isCursorItem, menu);
    menu.DrawCustomItem(t, colour, isCursorItem, reserved, id);
}

void MenuItem::DrawWidgets(const TextTransform& transform, int32_t layer, float z, float alpha, int32_t depth,
                           int32_t isCursorItem, CMenuItemManager& menu)
{
    // Runs twice per item, once for the widgets under the label and once for those over it.
    // `layer` selects that pass, while `depth` is the render layer, which a widget can replace
    // with its own.
    for (const MenuItemWidget& w : widgets) {
        if (w.layer != layer || w.kind == MenuItemWidget::kNone)
            continue;
        const int32_t widgetLayer = w.depth == -1 ? depth : w.depth;
        const bool offRow = !isCursorItem && !w.nameOff.empty();
        // Off the cursor's row a widget is dimmed to half only when it has no off-row name and
        // does not pulse; a widget with an off-row name shows the difference by its image instead.
        const float strength = (w.nameOff.empty() && !isCursorItem && w.pulse == 0) ? 0.5f : 1.0f;
        const uint32_t colour = ScaleColor(w.colour, alpha * strength, 1, 1, 1);
        const float px = float(x) + w.offsetX, py = float(y) + w.offsetY;
        switch (w.kind) {
        case MenuItemWidget::kImage: {
            // The choice goes from the widget's set to the item's, and ImageOf turns null into the
            // resident set. The menu's set is not consulted here, unlike for the item's own
            // images.
            const cons_Base* set = w.imageSet ? w.imageSet : imageSet;
            // A pulsing image keeps its main name on every row.
            const int32_t image = ImageOf(set, (offRow && w.pulse == 0 ? w.nameOff : w.name).c_str());
            const int32_t centre = w.centred == 1 ? 1 : 0;
            DrawImageScaled(image, px, py, z, colour, kBlendAlpha, widgetLayer, centre, 1.0f, 1.0f, &transform, 0, 0,
                            0);
            if (w.pulse != 0) {
                // Adds a second, additive copy on a 61-frame cycle: half strength at the start,
                // full at frame 30 and nothing at frame 60.
                const float glow =
                    InterpolateThreePhase(menu.frameCounter % 61, 0.5f, 30, 1.0f, 60, 0.0f, -1, 0.0f, -1, 0.0f);
                DrawImageScaled(image, px, py, z, ScaleColor(colour, glow, 1, 1, 1), kBlendAdd, widgetLayer, centre,
                                1.0f, 1.0f, &transform, 0, 0, 0);
            }
            break;
        }
        case MenuItemWidget::kText:
            DrawMenuText(w.name.c_str(), false, px, py, w.centred, colour, w.textStyle, widgetLayer, &transform);
            break;
        case MenuItemWidget::kIcon:
            DrawIconGlyph(nullptr, GetIconIndexByName(MakeName32((offRow ? w.nameOff : w.name).c_str())), px, py, z,
                          widgetLayer, colour, 1, &transform, kBlendAlpha, 0, 0);
            break;
        default:
            break;
        }
    }
}
