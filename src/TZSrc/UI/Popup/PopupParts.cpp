/*
 * Holds the steps popup builders share: adding buttons and text, measuring them, and asking the
 * host for a frame size. A builder creates its buttons, measures and places them, requests the
 * frame from the resulting rectangles, and saves the button placement last. Frame requests are
 * only written into the window's popup info as flags and sizes.
 */
#include "TZSrc/UI/Popup/PopupParts.h"

#include <algorithm>
#include <cmath>

#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

namespace Scene::Common::UI {

// The popup info must already have its buttons, so builders call CreateButtons first. Setup runs
// only once the window has accepted the row.
CCmnPopupButtonItem* AddPopupButton(CmnPopupWindow& window, const char* label, int32_t kind, int32_t icon)
{
    CCmnPopupButtonItem* button = window.PopupInfo().NextButton();
    if (!button)
        return nullptr;
    if (!window.AddItem(label, button))
        return nullptr;
    button->Setup(label, kind, icon, 0);
    return button;
}

float MeasuredButtonWidth(game_DesignButton& button)
{
    UIPoint size{};
    button.Measure(&size, nullptr, nullptr, nullptr, nullptr);
    return size.x;
}

// The layout is updated at once, so that rectangles read afterwards reflect the new width.
void SetButtonWidth(game_DesignButton& button, float width)
{
    button.SetFixedWidth(width);
    button.UpdateLayout();
}

int32_t AddPropertyText(CmnPopupWindow& window, const CCmnPopupTextProperty& property, uint32_t colour)
{
    const int32_t index = window.AddTextItem();
    CCmnPopupTextItem* item = window.GetTextItem(index);
    if (!item)
        return -1;
    item->ApplyProperty(property);
    // Zero means no override, so a colour value of 0 can't be requested through this parameter.
    if (colour)
        item->Text().SetColour(colour);
    item->Text().SetPivot(0.5f, 0.5f);
    item->FitToText();
    return index;
}

// Only the address is handed to the extra-UI root; the caller keeps the text and must keep it
// alive while it is attached.
void SetupMessageText(CmnPopupWindow& window, game_LocalizedText& text, const CCmnPopupTextProperty& property)
{
    text.Initialize(true);
    text.SetColour(kPopupTextColour);
    CCmnPopupTextItem::ApplyPropertyTo(text, property);
    text.SetPivot(0.5f, 0.0f);
    text.SetAnchor(0.5f, 0.0f);
    text.SetPosition(0.0f, kMessageTop);
    window.PopupInfo().ExtraUIRoot().AddChild(&text);
}

void RequestFrameWidth(CmnPopupWindow& window, float layoutWidth)
{
    // Adds to the flags already set. A layout width of 400 is requested as about 600.
    window.PopupInfo().flags |= CCmnPopupInfo::kFlagApplyWidth;
    window.PopupInfo().requestedWidth = layoutWidth * kFrameScale;
}

void RequestMessageFrame(CmnPopupWindow& window, const game_UIObject::Rect& message,
                         const game_UIObject::Rect* buttons, uint32_t extraFlags)
{
    float w = message.width, h = message.height, gaps = 0.0f;
    if (buttons) {
        w = std::max(buttons->width, message.width);
        h = buttons->height + message.height;
        // Sums the space above the message, the space below the buttons and the gap between them.
        // Message y 63.33 gives 26; buttons at y -113.33 with height 56 end at -57.33 and give 20;
        // with kFrameGap the total is about 84.67. The absolute values allow for offsets of either
        // sign.
        gaps = (std::fabs(message.y) - kFrameEdge) + (std::fabs(buttons->height + buttons->y) - kFrameEdge) + kFrameGap;
    } else {
        // Without buttons the space above the message is counted twice, once for each side: y
        // 63.33 gives 2 * 26 + 6.67, about 58.67.
        gaps = 2.0f * (std::fabs(message.y) - kFrameEdge) + 6.66667f;
    }
    CCmnPopupInfo& info = window.PopupInfo();
    info.flags |= CCmnPopupInfo::kFlagApplyWidth | CCmnPopupInfo::kFlagApplyHeight | CCmnPopupInfo::kFlagSizeExtraUI |
                  extraFlags;
    info.requestedWidth = (w + kFrameSideMargin) * kFrameScale;
    info.requestedHeight = (gaps + h) * kFrameScale;
}

float MeasureLegacyLine(const char* textId, int32_t value)
{
    TextDrawParam request;
    request.textId = textId ? textId : "";
    request.number = value;
    request.colour = 0xFF000000u;
    request.size = 36.0f;
    return float(cons_LocalizeText::MeasureText(&request));
}

// Rows whose selectable is null or of another type fail the cast and are skipped.
void SaveButtonPlacement(CmnPopupWindow& window)
{
    for (int32_t i = 0; i < window.GetItemCount(); ++i)
        if (auto* button = dynamic_cast<CCmnPopupButtonItem*>(window.GetItem(i).selectable))
            button->SaveState(true);
}

void ApplyPlayerSelectFrame(game_DesignButton& button, int32_t pad)
{
    static constexpr const char* kFrames[3] = {"Common_SelectFrame_02.hip", "Common_SelectFrame_03.hip",
                                               "Common_SelectFrame_04.hip"};
    // Pads start at 1 and the table at 0, so pad 2 takes "Common_SelectFrame_03.hip". The check
    // also keeps the index inside the table.
    if (pad < 1 || pad > 3)
        return;
    static constexpr UIPoint kOffset = {-52.0f, -16.0f};
    static constexpr float kMargins[4] = {42.0f, 46.0f, 44.0f, 36.0f};
    button.SetSelectFrame(kFrames[pad - 1], &kOffset, kMargins);
}

game_UIObject::Rect UnionOfRects(const UIObjectList& nodes)
{
    game_UIObject::Rect result{};
    bool first = true;
    for (const game_UIObject* node : nodes) {
        if (!node)
            continue;
        // The first node present supplies the starting rectangle; beginning with the zero
        // rectangle could pull the origin into the union. A list of only null nodes stays all
        // zero.
        result = first ? node->GetRect() : UnionRect(result, node->GetRect());
        first = false;
    }
    return result;
}

} // namespace Scene::Common::UI
