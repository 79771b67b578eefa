/*
 * Supplies the common parts of the network menus: a list window worked with the menu pad, and the
 * functions that draw shadowed windows, item frames and text cells. A list is opened first and
 * then given its title and items, because opening resets the count. After that Update moves the
 * cursor and raises `decided` or `cancelled`, which stay set until the window is opened or
 * initialised again, and Draw shows the result. The drawing functions look their images up by name
 * on each call, first in the resident set and then in the scene's tables.
 */
#include "TZSrc/ClubRoom/CNetworkUIBase.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "QXLib/Core/QX_Util.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

namespace {

using namespace NetworkUIDraw;
// The category tab left of an item frame: 86 x 44, its top 22 above the frame's centre.
constexpr float kTabWidth = 86.0f;
constexpr float kTabHeight = 44.0f;
constexpr float kTabTop = 22.0f;

// Darkens or brightens the three colour channels and leaves the alpha byte alone. Each channel is
// rounded: 255 at 0.3 becomes 77. The clamp stops a share above 1 from carrying into the next
// channel.
uint32_t ScaleRgb(uint32_t colour, float share)
{
    auto channel = [&](int32_t shift) {
        const float v = float((colour >> shift) & 0xFF) * share;
        return uint32_t(std::clamp(v + 0.5f, 0.0f, 255.0f)) << shift;
    };
    return (colour & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

} // namespace

void CNetworkUICursor::Init(float px, float py)
{
    x = px;
    y = py;
    shown = 1;
    blinkTick = 1;
}

// ---- The list window -----------------------------------------------------------------------------

void NetworkUIListWindow::Init() { *this = NetworkUIListWindow{}; }

// Clears the count and both result flags but leaves the old title and item texts in place, so the
// caller has to set them anew. A negative font makes Draw stop after the empty window frame.
void NetworkUIListWindow::Open(int32_t font, int32_t px, int32_t py, int32_t w, int32_t h, int32_t startCursor,
                               int32_t dx, int32_t dy, int32_t frameW, int32_t frameH)
{
    active = 1;
    titleFont = font;
    x = px;
    y = py;
    width = w;
    height = h;
    cursor = startCursor;
    textDx = dx;
    textDy = dy;
    frameWidth = frameW;
    frameHeight = frameH;
    itemCount = 0;
    decided = 0;
    cancelled = 0;
}

void NetworkUIListWindow::SetTitle(const char* textId) { CopyString32(title, textId); }

// Stores the text only; the item does not show until AddItemCount has raised the count past its
// index. An index outside the array is ignored.
void NetworkUIListWindow::SetItem(int32_t index, const char* textId)
{
    if (index >= 0 && index < kMaxItems)
        CopyString32(itemTexts[index], textId);
}

// Stops at kMaxItems, which keeps the cursor within itemTexts.
void NetworkUIListWindow::AddItemCount() { itemCount = std::min(itemCount + 1, kMaxItems); }

// Leaves the result flags and the cursor as they are, so the choice can still be read after
// closing.
void NetworkUIListWindow::Close()
{
    active = 0;
    itemCount = 0;
}

void NetworkUIListWindow::Update()
{
    // With no items this is -1, which the branches below test before wrapping.
    const int32_t last = itemCount - 1;
    bool moved = false;
    // A fresh press at an end wraps round, while a held key stops there. With three items, a new
    // press of down at index 2 goes to 0, but a repeat stays at 2. Up is tested first and wins if
    // both are held.
    if (IsKeyRepeat(GAME_MENU_PAD, NetworkUIButton::kUp, "")) {
        if (cursor > 0) {
            --cursor;
            moved = true;
        } else if (!IsKeyTrigger(GAME_MENU_PAD, NetworkUIButton::kUp, "") || last < 0) {
            // A held repeat stops at the top; without items there is nothing to wrap to.
            cursor = 0;
            return;
        } else {
            cursor = last;
            moved = true;
        }
    } else if (IsKeyRepeat(GAME_MENU_PAD, NetworkUIButton::kDown, "")) {
        if (cursor < last) {
            ++cursor;
            moved = true;
        } else if (!IsKeyTrigger(GAME_MENU_PAD, NetworkUIButton::kDown, "") || last < 0) {
            // Also brings back a cursor that lies beyond the last item; for an empty list it
            // becomes 0.
            cursor = std::max(last, 0);
            return;
        } else {
            cursor = 0;
            moved = true;
        }
    }
    // A frame that moves the cursor takes no decision, so a confirm pressed at the same moment
    // cannot act on the item just reached.
    if (moved) {
        PlaySeCursor();
        return;
    }
    // The count is not consulted here, so a caller that allows empty lists must check it before
    // using the cursor as an index.
    if (IsKeyTrigger(GAME_MENU_PAD, NetworkUIButton::kOk, "")) {
        decided = 1;
        PlaySeConfirm();
    } else if (IsKeyTrigger(GAME_MENU_PAD, NetworkUIButton::kNg, "")) {
        cancelled = 1;
        PlaySeDecide();
    }
}

void NetworkUIListWindow::Draw() const
{
    if (!active)
        return;
    // Only the position is scaled by two thirds; the width and height are used as given.
    const float sx = kTwoThirds * float(x), sy = kTwoThirds * float(y);
    DrawSpriteStretched(FindNetworkUIImage("shadow.hip"), sx, sy, 1.1f * float(width), 1.04f * float(height), kDepth,
                        kPriority, ScaleAlpha(0xFF000000u, 0.8f), kBlendAlpha);
    for (const int32_t kind : {4, 5})
        DrawWindowFrame(kind, sx, sy, float(width), float(height), kDepth, kPriority, kWhite, -1, 1);
    if (titleFont < 0)
        return;
    DrawLegacyText(title, 0, sx - 220.0f, sy - 64.0f, kDepth, kWhite, 0, kPriority, 1.0f);
    const uint32_t grey = ScaleAlpha(ScaleRgb(kWhite, 0.3f), 0.75f);
    // The rows are 61 layout units apart, about 40.7 on the screen, so row 2 lies about 69.3 below
    // the centre once the 12 is taken off. The row under the cursor moves 12 to the left.
    for (int32_t i = 0; i < std::clamp(itemCount, 0, kMaxItems); ++i)
        DrawItemFrame(titleFont, itemTexts[i], sx - (i == cursor ? 13.33f : 1.33f),
                      sy + kTwoThirds * 61.0f * float(i) - 12.0f, i == cursor, kWhite, grey, kPriority,
                      float(frameWidth), float(frameHeight), 0, kTwoThirds * float(textDx),
                      kTwoThirds * float(textDy), 1);
}

// ---- The draws -----------------------------------------------------------------------------------

uint32_t ScaleAlpha(uint32_t colour, float alpha)
{
    // Multiplies the alpha the colour already has and does not replace it: 0xFF000000 at 0.8 gives
    // 0xCC000000.
    const float a = float(colour >> 24) * std::clamp(alpha, 0.0f, 1.0f);
    return (uint32_t(a + 0.5f) << 24) | (colour & 0xFFFFFFu);
}

float GetSelectionPulse()
{
    // One pulse lasts 60 frames, from 0.5 up to 1 and back. It runs on the engine's frame counter,
    // so the selected parts of different menus pulse in step.
    return InterpolateThreePhase(EngineFrameCounter() % 60, 0.5f, 30, 1.0f, 60, 0.5f, -1, 0.0f, -1, 0.0f);
}

// Returns -1 if neither source has the image, and reports each missing name once, since the menus
// ask again on each draw.
int32_t FindNetworkUIImage(const char* name)
{
    int32_t handle = -1, found = 0;
    GetResidentImageSet().FindResidentImage(&handle, name, &found);
    if (found)
        return handle;
    // The scene's own tables next (a scene that loads the images with its archives).
    int32_t frame = 0, palette = 0, value = 0;
    if (GAME_CETCManager::GetInstance().FindTexture(name, &handle, &frame, &palette, &value))
        return handle;
    static std::set<std::string> said;
    if (said.insert(name).second)
        std::fprintf(stderr, "network menus: no image \"%s\"\n", name);
    return -1;
}

void DrawShadowWindow(float x, float y, float depth, float width, float height, uint32_t colour, float alpha,
                      int32_t priority, const char* title, int32_t showTitle)
{
    // The shadow is 75 larger in both directions whatever the window's size, and its alpha follows
    // that of the window.
    DrawSpriteStretched(FindNetworkUIImage("shadow.hip"), x, y, width + 75.0f, height + 75.0f, depth, priority,
                        ScaleAlpha(0xFF000000u, alpha * 0.8f), kBlendAlpha);
    const uint32_t frame = ScaleAlpha(colour, alpha);
    for (const int32_t kind : {4, 5})
        DrawWindowFrame(kind, x, y, width, height, depth, priority, frame, -1, 1);
    // The title is placed from the top left corner, as x and y are the window's centre. A 400 x
    // 200 window at (640, 360) has it at (422, 264).
    if (showTitle && title != nullptr)
        DrawLegacyText(title, 0, x - width / 2.0f - 18.0f, y - height / 2.0f + 4.0f, depth, frame, 0, priority, 1.0f);
}

// The unnamed parameters are accepted but have no effect.
void DrawItemFrame(int32_t, const char* text, float x, float y, int32_t selected, uint32_t colour,
                   uint32_t categoryColour, int32_t priority, float width, float height, int32_t, float textDx,
                   float textDy, int32_t pulse)
{
    DrawSpriteStretched(FindNetworkUIImage("itm_frame.hip"), x, y, width, height, kDepth, priority,
                        ScaleAlpha(colour, 0.8f), kBlendAlpha);
    // The tab's right edge meets the frame's left edge. For a frame 300 wide at x = 640 the tab is
    // centred at 447 and reaches from 404 to 490.
    DrawSpriteStretched(FindNetworkUIImage("itm_frame_category.hip"), x - kTabWidth / 2.0f - width / 2.0f,
                        y - kTabTop + kTabHeight / 2.0f, kTabWidth, kTabHeight, kDepth, priority, categoryColour,
                        kBlendAlpha);
    // The lit frame is laid over the normal one; without `pulse` it stays at full strength.
    if (selected)
        DrawSpriteStretched(FindNetworkUIImage("itm_frame_on.hip"), x, y, width, height, kDepth, priority,
                            ScaleAlpha(colour, pulse ? GetSelectionPulse() : 1.0f), kBlendAlpha);
    if (text != nullptr && text[0] != '\0')
        DrawLegacyText(text, 0, x + textDx, y + textDy, kDepth, colour, 0, priority, 1.0f);
}

void DrawCell(const char* text, float x, float y, int32_t selected, uint32_t colour, int32_t priority, float width,
              float height, float depth, float textDx, float textDy)
{
    // The plain cell is drawn darker and partly transparent, so the pulsing image above it stands
    // out when selected.
    DrawSpriteStretched(FindNetworkUIImage("cmn_cell_A00.hip"), x, y, width, height, depth, priority,
                        ScaleAlpha(ScaleRgb(colour, 0.8f), 0.65f), kBlendAlpha);
    if (selected)
        DrawSpriteStretched(FindNetworkUIImage("cmn_cell_A01.hip"), x, y, width, height, depth, priority,
                            ScaleAlpha(colour, GetSelectionPulse()), kBlendAlpha);
    if (text == nullptr || text[0] == '\0')
        return;
    // One request is reused for all cells, so Init must run before the fields are filled, or
    // settings from the previous cell could remain.
    static TextDrawParam request;
    request.Init();
    request.textId = text;
    request.posX = x + textDx;
    request.posY = y + textDy;
    request.size = 36.0f;
    request.depth = kDepth;
    request.colour = colour;
    request.renderLayer = priority;
    cons_LocalizeText::DrawText(&request);
}
