/*
 * Draws and updates the parts of popup windows that hang on scene objects, and paints the notice,
 * message and status text lines. An object refers to its window only by a pool index in its
 * parameter words, so the helpers look the window up again on each call and callers test whether
 * it is in use. DrawInfoWindowByKind picks a built-in drawing or a painter set through
 * SetInfoWindowPainter; a kind with neither draws nothing. The notice and message drawers read
 * their strings from the static window work and keep their scroll counters in the object's
 * parameter words.
 */
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/StaticWindows/ETCObjectStatic_CBase.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/game_LoadingUIManager.h"
#include "platform/Math.h"

using Obj = GAME_CETCObjParam;
using Scene::Common::UI::CCmnPopupInfo;
using Scene::Common::UI::CmnPopupWindow;
namespace pm = plat::math;

namespace {

// The table is indexed directly by window kind, so a kind above this bound needs the bound raised
// first; otherwise its registration is silently ignored.
constexpr int32_t kLastPainterKind = 1014;
InfoWindowPainter g_painters[kLastPainterKind + 1] = {};

constexpr float kScreenWidth = 1280.0f;
constexpr int32_t kNoticeMarqueeWidth = 1080;
constexpr int32_t kStatusLayer = 284;

bool IsHidden(const Obj& o) { return (o.flags & Obj::kFlagHiddenUnderParent) != 0; }

uint32_t WithAlpha(float alpha, uint32_t rgb)
{
    // Clamping keeps the alpha byte within 0 to 255 before the shift. An alpha of 0.5 gives 127,
    // so white becomes 0x7FFFFFFF.
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return (uint32_t(a * 255.0f) << 24) | (rgb & 0x00FFFFFFu);
}

pm::Matrix WorldOf(const Obj& o)
{
    pm::Matrix m;
    // The length comes from the object's array, so that array must share the matrix's element
    // layout and fit inside it.
    std::memcpy(m.data(), o.world, sizeof o.world);
    return m;
}

// The first 31 characters of a text id, terminated.
struct TextId32 {
    explicit TextId32(const char* text)
    {
        // The copy stops one byte short of the zero-filled array, which supplies the terminator; a
        // null text leaves an empty id.
        if (text)
            std::memcpy(chars, text, strnlen(text, sizeof chars - 1));
    }
    char chars[32] = {};
};

// A text drawn scaled about its own anchor (x, y).
void DrawScaledText(TextDrawParam& request, float scale)
{
    TextTransform transform;
    transform.matrix[0] = scale;
    transform.matrix[5] = scale;
    // The translation cancels the shift that scaling causes at the anchor. With posX 100 and scale
    // 0.9 it is 10, and 100 * 0.9 + 10 is 100 again.
    transform.matrix[12] = request.posX - request.posX * scale;
    transform.matrix[13] = request.posY - request.posY * scale;
    transform.words[0] = 1;
    transform.words[1] = 0;
    request.transform = &transform;
    cons_LocalizeText::DrawText(&request);
    // The transform is a local, so the caller's request must not keep a pointer to it after the
    // return.
    request.transform = nullptr;
}

} // namespace

void SetInfoWindowPainter(int32_t kind, InfoWindowPainter painter)
{
    // Kinds outside the table are ignored, and a null painter clears the entry.
    if (kind >= 0 && kind <= kLastPainterKind)
        g_painters[kind] = painter;
}

InfoWindowPainter GetInfoWindowPainter(int32_t kind)
{
    return kind >= 0 && kind <= kLastPainterKind ? g_painters[kind] : nullptr;
}

CmnPopupWindow* FindPoolWindow(int32_t index) { return GetStaticWindowWork().GetWindow(index); }

// Accepts null, so the result of a lookup can be passed in directly.
bool IsWindowInUse(const CmnPopupWindow* window)
{
    return window && !window->IsFree() && !window->IsOpening() && !window->IsDropped();
}

// For an object drawn inside a window: the pool index is read from its parent, looked up in group
// 1, whereas GetOwnWindow reads it from the object itself.
CmnPopupWindow* GetPainterWindow(const Obj* object)
{
    if (!object)
        return nullptr;
    const Obj* parent = GAME_CETCManager::GetInstance().FindObjectByID(object->parentId, 1);
    return parent ? FindPoolWindow(parent->paramWords[1]) : nullptr;
}

CmnPopupWindow* GetOwnWindow(const Obj* object) { return object ? FindPoolWindow(object->paramWords[1]) : nullptr; }

// ---- State 10 ----------------------------------------------------------------------------------

void DrawInfoWindowByKind(Obj* object)
{
    if (!object)
        return;
    const int32_t kind = object->paramWords[0];
    switch (kind) {
    case kWindowExtraUI: DrawWindowExtraUI(object); return;
    case kWindowTextItem: DrawWindowTextItem(object); return;
    case kWindowPlayerInfo: {
        const StaticWindowWork& work = GetStaticWindowWork();
        // Either own data or an open request is enough to go on to the registered painter; with
        // neither, the window stays blank.
        if (work.ownData == 0 && !work.playerInfo.IsOpen())
            return;
        break;
    }
    default: break;
    }
    // The extra UI and text item kinds have already returned, so a painter registered for them is
    // not reached from here.
    if (InfoWindowPainter painter = GetInfoWindowPainter(kind))
        painter(object);
}

void UpdateWindowExtraUI(Obj* object)
{
    CmnPopupWindow* window = GetOwnWindow(object);
    if (IsWindowInUse(window) && window->GetExtraUI())
        window->GetExtraUI()->Update();
}

void DrawWindowExtraUI(Obj* object)
{
    CmnPopupWindow* window = GetOwnWindow(object);
    if (!IsWindowInUse(window) || !window->GetExtraUI())
        return;
    window->GetExtraUI()->Draw(WorldOf(*object), object->GetDepth(), object->renderLayer, object->GetDrawAlpha());
}

void UpdateWindowTextItem(Obj* object)
{
    // The item is looked up when drawn; nothing moves here.
    (void)object;
}

void DrawWindowTextItem(Obj* object)
{
    CmnPopupWindow* window = GetOwnWindow(object);
    if (!IsWindowInUse(window))
        return;
    Scene::Common::UI::CCmnPopupTextItem* item = window->GetTextItem(object->paramWords[2]);
    if (!item)
        return;
    // The scale pair serves here as an x and y offset, not as a size: a factor of 1.5 with a pair
    // of 10 and 20 moves the item by 15 and 30.
    const float factor = object->positionScale;
    const pm::Matrix matrix =
        pm::Translation(factor * object->scale[0], factor * object->scale[1], 0.0f) * WorldOf(*object);
    item->Draw(matrix, 0.0f, object->renderLayer, object->GetDrawAlpha());
}

// Works once per request: the apply flags are cleared at the end, so later calls return early
// until a flag is set again.
void FitWindowFrameToImage(Obj* object)
{
    CmnPopupWindow* window = GetOwnWindow(object);
    if (!IsWindowInUse(window))
        return;
    CCmnPopupInfo& info = window->PopupInfo();
    if (!(info.flags & (CCmnPopupInfo::kFlagApplyWidth | CCmnPopupInfo::kFlagApplyHeight)))
        return;
    // The frame's own size is its image's at its scale; the popup asks for a size in the
    // image's pixels, which replaces the image's own (the base) and never shrinks the frame.
    const Obj::TextureSlot& image = object->textures[0];
    const float baseWidth = float(image.width), baseHeight = float(image.height);
    float width = baseWidth * object->scale[0], height = baseHeight * object->scale[1];
    // A 200 pixel image at scale 1.5 is 300 wide. A request for 450 sets the scale to 450 * (1.5 /
    // 300) = 2.25, and 200 * 2.25 is 450; a request for 100 leaves 1.5. The test for a positive
    // width also prevents a division by zero.
    if ((info.flags & CCmnPopupInfo::kFlagApplyWidth) && width > 0.0f) {
        const float fitted = std::max(info.requestedWidth, width);
        object->scale[0] = fitted * (object->scale[0] / width);
        width = fitted;
    }
    if ((info.flags & CCmnPopupInfo::kFlagApplyHeight) && height > 0.0f) {
        const float fitted = std::max(info.requestedHeight, height);
        object->scale[1] = fitted * (object->scale[1] / height);
        height = fitted;
    }
    // This overwrites the requested size, so it must follow both fits. An axis that was not fitted
    // contributes its image size at the current scale.
    if (info.flags & CCmnPopupInfo::kFlagSizeExtraUI) {
        info.requestedWidth = width * Obj::kTwoThirds;
        info.requestedHeight = height * Obj::kTwoThirds;
        info.ExtraUIRoot().SetSize(info.requestedWidth, info.requestedHeight);
    }
    info.flags &= ~(CCmnPopupInfo::kFlagApplyWidth | CCmnPopupInfo::kFlagApplyHeight);
}

// Returns the nearest ancestor in the window root state, or else the topmost object reached: one
// that is its own parent or whose parent cannot be found. Null gives null.
GAME_CETCObjParam* FindWindowRootObject(Obj* object)
{
    GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
    Obj* at = object;
    // A chain of parents is never longer than the pool; a broken chain stops there.
    for (int32_t step = 0; at && step < GAME_CETCManager::kPoolSize; ++step) {
        if (at->parentId == at->id)
            return at;
        Obj* parent = manager.FindObjectByID(at->parentId, at->group);
        if (!parent)
            return at;
        // Only parents are tested, never the starting object, so a caller that may already hold
        // the root must check that first.
        if (parent->stateWord == ETCObjectStatic_CBase::kStateWindowRoot)
            return parent;
        at = parent;
    }
    return at;
}

void SyncWindowFrameScript(Obj* object)
{
    if (!object)
        return;
    // An object that is its own parent, or whose parent is not found, supplies the window index
    // itself.
    Obj* target = object;
    if (object->parentId != object->id) {
        Obj* parent = GAME_CETCManager::GetInstance().FindObjectByID(object->parentId, object->group);
        // The parent's state is tested before the search, because FindWindowRootObject would climb
        // past a root it was given.
        if (parent)
            target = parent->stateWord == ETCObjectStatic_CBase::kStateWindowRoot ? parent
                                                                                   : FindWindowRootObject(parent);
    }
    if (!target)
        return;
    CmnPopupWindow* window = FindPoolWindow(target->paramWords[1]);
    if (!IsWindowInUse(window))
        return;
    // When several flags are set only one script is started, in the order third, open, close. The
    // flags are left set here, so a repeated call asks for the script again.
    const uint32_t flags = window->PopupInfo().flags;
    if (flags & CCmnPopupInfo::kFlagThirdScript)
        object->StartScript(2, 0);
    else if (flags & CCmnPopupInfo::kFlagOpenScript)
        object->StartScript(0, 0);
    else if (flags & CCmnPopupInfo::kFlagCloseScript)
        object->StartScript(1, 0);
}

// ---- States 2, 4, 5 and 7 -----------------------------------------------------------------------

void DrawLoadingScreenOverlay(Obj* object)
{
    (void)object;
    Scene::Common::UI::DrawLoadingScreenOverlay(GetStaticWindowWork().GetLoadingUI());
}

void DrawNoticeTicker(Obj* object)
{
    const StaticWindowWork& work = GetStaticWindowWork();
    if (!object || IsHidden(*object) || GAME_CETCManager::GetInstance().overlaySuppress != 0 || !work.noticeSlot.text)
        return;
    const TextId32 text(work.noticeSlot.text);
    TextDrawParam request;
    request.textId = text.chars;
    request.posX = object->position[0] + object->offset[0];
    request.posY = object->position[1] + object->offset[1];
    request.depth = object->GetDepth();
    request.renderLayer = object->renderLayer;
    request.colour = WithAlpha(object->GetDrawAlpha(), 0xFFFFFF);
    request.align = 1;
    request.isLiteral = 0;
    request.altBlend = 1;
    request.styleFlags = kTextStyleShadow;
    // Measuring works on a copy, so the request that is drawn later keeps its own values.
    TextDrawParam measure = request;
    const int32_t width = cons_LocalizeText::MeasureText(&measure);
    // Text wider than the screen starts at the left edge instead of at the object's position.
    if (float(width) > kScreenWidth) {
        request.align = 0;
        request.posX = 0.0f;
    }
    int32_t& marquee = object->paramWords[7];
    // The counter moves one step per draw, not by elapsed time. For a 1600 wide text it climbs to
    // 1599, then jumps to 1280 - 1600 = -320 and climbs again.
    if (++marquee >= width)
        marquee = int32_t(kScreenWidth) - width;
    request.scrollTimer = marquee;
    request.scrollWidth = kNoticeMarqueeWidth;
    // The strip takes its width from the measured text and shares its colour, so both fade
    // together.
    DrawSprite2DCentered(object->textures[1].handle, request.posX, request.posY + 16.0f, float(width) * 0.96f, 15.0f,
                         0.475f, object->renderLayer, request.colour, 1, 1, nullptr, 0, 0, 0, 1.0f, 1.0f);
    cons_LocalizeText::DrawText(&request);
}

void DrawScrollingMessage(Obj* object)
{
    StaticWindowWork& work = GetStaticWindowWork();
    if (!object || IsHidden(*object) || GAME_CETCManager::GetInstance().overlaySuppress != 0 || !work.messageSlot.text)
        return;
    int32_t& marquee = object->paramWords[1];
    // The request is consumed by the first draw that gets this far; while the object is hidden or
    // suppressed, the early return leaves it pending.
    if (work.messageRestartRequest != 0) {
        marquee = 0;
        work.messageRestartRequest = 0;
    }
    // The first parameter word is the scroll period: with 600 the counter runs from 0 to 599. A
    // period of zero or less holds it at 0.
    if (++marquee >= object->paramWords[0])
        marquee = 0;
    const TextId32 text(work.messageSlot.text);
    TextDrawParam request;
    request.textId = text.chars;
    request.posX = work.messagePosition[0];
    request.posY = work.messagePosition[1] + 1.0f;
    request.depth = 0.0f;
    request.renderLayer = object->renderLayer;
    request.colour = WithAlpha(object->GetDrawAlpha(), 0xFFFFFF);
    request.align = 0;
    request.isLiteral = 0;
    request.altBlend = 1;
    request.styleFlags = kTextStyleShadow;
    request.scrollTimer = marquee;
    request.scrollWidth = int32_t(kScreenWidth);
    // Scaling about the request's own position shrinks the text without moving its anchor.
    DrawScaledText(request, 0.9f);
}

void DrawStatusTextLine(Obj* object)
{
    if (!object || IsHidden(*object))
        return;
    // The layer is set before the empty text test, so a visible object moves to the status layer
    // even when it has nothing to print.
    object->renderLayer = kStatusLayer;
    if (object->textBuffer[0] == '\0')
        return;
    const StaticWindowWork& work = GetStaticWindowWork();
    const TextId32 text(object->textBuffer);
    TextDrawParam request;
    request.textId = text.chars;
    // Each unit of the first parameter word shifts the line left by 1.25, so a value of 40 moves
    // it by 50.
    request.posX = work.statusOrigin[0] - 1.25f * float(object->paramWords[0]) + object->position[0] + object->offset[0];
    request.posY = object->position[1] + object->offset[1] + work.statusOrigin[1] - 28.0f;
    request.depth = 0.0f;
    request.renderLayer = kStatusLayer;
    // Dimmed while the online flow is in its second phase.
    request.colour = WithAlpha(object->GetDrawAlpha(), GetNetworkFlowPhase() == 2 ? 0x4C4C4C : 0xFFFFFF);
    request.align = 0;
    request.isLiteral = 0;
    request.altBlend = 0;
    request.styleFlags = kTextStyleShadow;
    cons_LocalizeText::DrawText(&request);
}
