/*
 * Turns the items picked for sale into priced rows, shows them in a scrolling list with a confirm
 * and a cancel button, and reports the player's answer through a callback.
 * SurvivalSellConfirmWindow owns the window's life: Open builds a SellConfirmListWindow and its
 * scene object, Update and Draw pass on to it, and Close plays an animation before dropping both.
 * The content is a two-state machine, list (0) and buttons (1), and it opens on the buttons. One
 * footer guide stays pushed from Open to Close, and state changes swap it.
 */
#include "TZSrc/SurvivalHub/SurvivalSellConfirmWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/EquipDataList.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/ResultScreenPanels.h"
#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalListRows.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace {

constexpr float kSellDesign = 0.666667f;
constexpr uint32_t kSellRowFlags = 0x10205;  // clipped to the list (its mask value 5)
constexpr uint32_t kSellYellow = 0xFFFF00u, kSellWhite = 0xFFFFFFu;
const SurvivalGuideSet kSellButtonGuides = {{1, "GB_Return"}, {0, "GB_Decide"}};
const SurvivalGuideSet kSellListGuides = {{1, "GB_Return"}};

// Cuts the text to 31 characters, so the zeroed buffer still ends in a null. A null pointer gives
// the empty string, which the row's Draw tests before it draws an icon or a name.
void CopySellText(char (&out)[32], const char* text)
{
    std::memset(out, 0, sizeof out);
    if (text != nullptr)
        std::memcpy(out, text, strnlen(text, sizeof out - 1));
}

// The mask drops whatever the top byte held before the alpha goes in: 0xFFFF00 with alpha 128
// gives 0x80FFFF00.
uint32_t WithAlpha(uint32_t rgb, uint32_t alpha) { return (rgb & 0x00FFFFFFu) | (alpha << 24); }

void SellText(const char* id, float x, float y, float depth, int32_t layer, float size, uint32_t colour, int32_t number,
              int32_t horizontal)
{
    HudTextParam p;
    p.x = x, p.y = y;
    p.depth = depth;
    p.layer = layer;
    p.textId = id;
    p.size = size;
    p.colour = colour;
    p.number = number;
    p.verticalAlign = 1;
    p.horizontalAlign = horizontal;
    GetSurvivalListPainter().Text(p);
}

} // namespace

// Works for an unknown equipment id too: icon and name stay empty, the price counts as 0 and the
// rarity passed in is shown. For example, a price of 100 with a selling_tp of 50 pays 150 points.
SellConfirmRow SellRowOf(const game_EquipmentData& tables, uint32_t serial, uint16_t equipmentId, uint16_t enhanceLevel,
                         uint8_t rarity)
{
    SellConfirmRow row;
    row.serial = serial;
    row.rarity = rarity;
    row.level = uint8_t(enhanceLevel & 0xFF);
    const EquipmentParam* kind = tables.FindEquipment(equipmentId);
    if (kind != nullptr) {
        CopySellText(row.icon, kind->icon_image_name);
        CopySellText(row.name, kind->name_text_id);
        row.rarity = kind->rarity;
    }
    // The power-up row is found with the rarity passed in, even when row.rarity now holds the
    // kind's own.
    const EnhanceParam* step = tables.FindEnhance(row.level, rarity);
    const int64_t price = kind != nullptr ? kind->price : 0;
    // The sum is made in signed 64 bits, so a negative total is clamped to 0 instead of wrapping
    // to a huge unsigned value.
    row.points = uint32_t(std::max<int64_t>(0, price + (step != nullptr ? step->selling_tp : 0)));
    row.miles = step != nullptr ? step->selling_mile : 0;
    return row;
}

// ---- EquipmentSellConfirmationScrollElement ---------------------------------------------------

EquipmentSellConfirmationScrollElement::EquipmentSellConfirmationScrollElement(int32_t index, float rowHeight,
                                                                               std::vector<SellConfirmRow> records)
    : rowIndex(index), rows(std::move(records))
{
    height = rowHeight;
    maskValue = 5;
    alpha = 255;
    scale = 1.0f;
}

// The view rebinds a row by changing rowIndex alone, so the record is looked up again on each
// draw; an index outside the records draws nothing.
void EquipmentSellConfirmationScrollElement::Draw(float x, float y, float depth, int32_t layer)
{
    if (rowIndex < 0 || size_t(rowIndex) >= rows.size())
        return;
    const SellConfirmRow& r = rows[size_t(rowIndex)];
    const uint32_t a = alpha;
    SurvivalListPainter& painter = GetSurvivalListPainter();
    auto px = [&](float dx) { return x + dx * kSellDesign; };
    auto py = [&](float dy) { return y + dy * kSellDesign; };
    if (selected != 0)
        painter.Image("Survival_MoveIcon.hip", px(41.5f), py(60.0f), depth, layer, WithAlpha(kSellWhite, a), 1.0f, 1.0f,
                      kSellRowFlags, true);
    if (r.icon[0] != '\0') {
        char image[40];
        std::snprintf(image, sizeof image, "%s.hip", r.icon);
        painter.Image(image, px(131.5f), py(60.0f), depth, layer, WithAlpha(kSellWhite, a), 5.0f, 5.0f, kSellRowFlags, true);
    }
    if (r.name[0] != '\0') {
        // A rarity past the four-colour table falls back to the first colour, which keeps the
        // index in bounds.
        const uint32_t rgb = r.rarity < 4 ? kRarityColours[r.rarity] : kRarityColours[0];
        // The name takes no number, so the parameter's own default is passed to leave that field
        // as if it had not been set.
        SellText(r.name, px(209.5f), py(60.0f), depth, layer, 38.0f, WithAlpha(rgb, a), HudTextParam{}.number, 0);
        if (r.level != 0)
            painter.TextAfter(px(219.5f), py(60.0f), depth, layer, "DUNEX_Equipment_Level", r.name,
                              WithAlpha(kSellYellow, a), r.level, 38.0f);
    }
    SellText("Common_Numeric_Value", px(905.0f), py(60.0f), depth, layer, 38.0f,
             WithAlpha(r.points != 0 ? kSellYellow : kSellWhite, a), int32_t(r.points), 2);
    SellText("Common_Numeric_Value", px(1100.0f), py(60.0f), depth, layer, 38.0f,
             WithAlpha(r.miles != 0 ? kSellYellow : kSellWhite, a), int32_t(r.miles), 2);
    painter.Image("Survival_Money_02_01.hip", px(790.0f), py(34.0f), depth, layer, WithAlpha(kSellWhite, a), 1.5f, 1.5f,
                  kSellRowFlags, false);
    painter.Image("Survival_MileIcon.hip", px(950.0f), py(34.0f), depth, layer, WithAlpha(kSellWhite, a), 1.5f, 1.5f,
                  kSellRowFlags, false);
}

// ---- SellConfirmListWindow ---------------------------------------------------------------------

SellConfirmListWindow::SellConfirmListWindow(UIAnimationPlayer& animations, const game_EquipmentData& tables,
                                             Survival_KeyManager& keys, SurvivalFooterGuide& footer,
                                             std::function<void()> onConfirm, std::function<void()> onCancel,
                                             const EquipDataList& entries)
    : m_onConfirm(std::move(onConfirm)),
      m_onCancel(std::move(onCancel)),
      m_animations(animations),
      m_keys(keys),
      m_footer(footer),
      m_tables(tables)
{
    for (const EquipDataList::Entry& entry : entries) {
        const Survival_Equipment& item = entry.equipment;
        const SellConfirmRow row = SellRowOf(m_tables, item.serial, item.equipmentId, item.enhanceLevel, item.rarity);
        m_pointsTotal += int32_t(row.points);
        m_milesTotal += row.miles;
        m_rows.push_back(row);
    }
    m_itemCount = int32_t(m_rows.size());
    // Sorting must come before SetItems, because each row element receives its own copy of m_rows.
    // The sort is stable: items paying 300, 500 and 300 come out as 500 and then the two 300s in
    // their entry order.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const SellConfirmRow& a, const SellConfirmRow& b) { return a.points > b.points; });
    m_view.Setup(ElementListLayout::Make(223.3334f, 190.0001f, 766.6671f, 266.6668f, 1, 0.0f, 0, 5, 1), kVisibleRows,
                 [](SurvivalScrollView::Element* element, int32_t index) {
                     static_cast<EquipmentSellConfirmationScrollElement*>(element)->rowIndex = index;
                 },
                 SurvivalScrollView::kCursorMode);
    const float rowHeight = m_view.height / float(kVisibleRows);
    m_view.SetItems(
        [this, rowHeight](int32_t index) -> SurvivalScrollView::Element* {
            // The view owns the element from here and deletes it in Clear.
            return new EquipmentSellConfirmationScrollElement(index, rowHeight, m_rows);
        },
        int32_t(m_rows.size()));
    m_view.ResetScroll();
    // The window starts on the buttons (m_state 1), so the cursor row must not look selected.
    Deselect();
}

// Clear has to run first: it deletes the row elements, while Destroy drops the pool without
// touching them and would leak them.
SellConfirmListWindow::~SellConfirmListWindow()
{
    m_view.Clear();
    m_view.Destroy();
}

// Takes the mark off the cursor row but leaves the cursor where it is, so Select can bring the
// mark back later.
void SellConfirmListWindow::Deselect()
{
    if (SurvivalScrollView::Element* element = m_view.GetCurrentElement())
        element->SetSelect(false);
}

void SellConfirmListWindow::Select()
{
    if (SurvivalScrollView::Element* element = m_view.GetCurrentElement())
        element->SetSelect(true);
}

void SellConfirmListWindow::ShowButtons()
{
    m_animations.Start(m_cancelFocused ? kCancelButton : kConfirmButton, 3);
    m_animations.Start(m_cancelFocused ? kConfirmButton : kCancelButton, 2);
}

// The flag flips first, so the scripts below read the new focus: going from cancel to confirm
// plays script 1 on button 9 and script 0 on button 8.
void SellConfirmListWindow::Toggle()
{
    m_cancelFocused = m_cancelFocused ? 0 : 1;
    PlaySurvivalSe("se401.wav");
    m_animations.Start(m_cancelFocused ? kConfirmButton : kCancelButton, 1);
    m_animations.Start(m_cancelFocused ? kCancelButton : kConfirmButton, 0);
}

// Pop and Push go together so that the footer keeps one entry for this window, which Close pops at
// the end.
void SellConfirmListWindow::GoToButtons()
{
    PlaySurvivalSe("se401.wav");
    m_state = 1;
    Deselect();
    ShowButtons();
    m_footer.Pop();
    m_footer.Push(kSellButtonGuides);
}

// Does not mark a row itself: the caller selects one or moves the cursor through the view before
// calling.
void SellConfirmListWindow::GoToList()
{
    PlaySurvivalSe("se401.wav");
    m_state = 0;
    m_animations.Start(kConfirmButton, 2);
    m_animations.Start(kCancelButton, 2);
    m_footer.Pop();
    m_footer.Push(kSellListGuides);
}

void SellConfirmListWindow::Update()
{
    if (m_animations.IsPlaying())
        return;
    // Back answers as cancel whatever has the focus: the cancel button is shown focused, then
    // chosen, and m_onCancel runs after the second script. The early return on IsPlaying keeps a
    // second press from starting the chain again.
    if (m_keys.IsTrigger(SurvivalKey::kBack, SurvivalKey::kLockFrames)) {
        PlaySurvivalSe("se400.wav");
        Deselect();
        m_animations.Start(kConfirmButton, 2);
        m_animations.Play(kCancelButton, 3, [this] {
            m_animations.Play(kCancelButton, 4, [this] {
                if (m_onCancel)
                    m_onCancel();
            });
        });
        return;
    }
    const bool atTop = m_view.IsAtTop(), atEnd = m_view.IsAtEnd();
    if (m_state == 0) {
        // A held down key runs off the end of the list to the buttons, but leaving from the top
        // needs a fresh press of up.
        if ((atEnd && m_keys.IsRepeat(SurvivalKey::kDown)) || (atTop && IsSurvivalKeyTrigger(SurvivalKey::kUp) &&
                                                               m_keys.IsRepeat(SurvivalKey::kUp)))
            GoToButtons();
        else
            m_view.UpdateInput(SurvivalScrollView::kMainPad);
        return;
    }
    // Left goes from confirm to cancel even on a key repeat, but from cancel it wraps to confirm
    // only on a fresh press; right mirrors this. Without that test a held key would flip the focus
    // back and forth.
    if (m_keys.IsRepeat(SurvivalKey::kLeft)) {
        if (m_cancelFocused == 0 || IsSurvivalKeyTrigger(SurvivalKey::kLeft))
            Toggle();
    } else if (m_keys.IsRepeat(SurvivalKey::kRight)) {
        if (m_cancelFocused != 0 || IsSurvivalKeyTrigger(SurvivalKey::kRight))
            Toggle();
    } else if (m_keys.IsRepeat(SurvivalKey::kUp)) {
        // Going up from the buttons enters the list from below: with the cursor still on the first
        // of several items, it jumps to the last. A single item is both top and end, so it is just
        // selected.
        if (atTop && !atEnd)
            m_view.RestorePosition({m_view.count - 1, m_view.count - 1});
        else
            Select();
        GoToList();
    } else if (m_keys.IsRepeat(SurvivalKey::kDown) && IsSurvivalKeyTrigger(SurvivalKey::kDown)) {
        // The fresh press required above keeps a held down key, which has just left the list, from
        // running straight back into it. With several items and the cursor on the last, the press
        // is handed to the view to move the cursor; otherwise the cursor's row is marked again.
        if (!atEnd || atTop) {
            Select();
            PlaySurvivalSe("se401.wav");
        } else {
            m_view.UpdateInput(SurvivalScrollView::kMainPad);
        }
        GoToList();
    } else if (m_keys.IsTrigger(SurvivalKey::kDecide, SurvivalKey::kLockFrames)) {
        PlaySurvivalSe("se400.wav");
        const bool cancel = m_cancelFocused != 0;
        m_animations.Play(cancel ? kCancelButton : kConfirmButton, 4, [this, cancel] {
            // A local copy is called, so the function object stays alive even if the answer
            // destroys this window.
            const std::function<void()> answer = cancel ? m_onCancel : m_onConfirm;
            if (answer)
                answer();
        });
    }
}

void SellConfirmListWindow::Draw(GAME_CETCObjParam* object)
{
    if (object == nullptr)
        return;
    GAME_CETCObjParam& o = *object;
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    const float alpha = o.GetDrawAlpha();
    if (word == kCountWord) {
        HudTextParam p;
        p.textId = "DUNEX_EQUIPOBT_006";
        p.number = m_itemCount;
        SetObjectTextFromHudText(&o, p, 0);
    } else if (word == kListWord) {
        m_view.SetAlpha(o.alpha * 255.0f);
        m_view.Draw(-1.0f, o.renderLayer);
    } else if (word == kQuestionWord) {
        HudTextParam p;
        p.textId = o.paramWords[kSurvivalUserValueWord] != 0 ? "DUNEX_GAMEOVER_015" : "DUNEX_GAMEOVER_004";
        SetObjectTextFromHudText(&o, p, 0);
    } else if (word == kTotalsWord) {
        // Clamping comes before the cast, because converting a float outside the range of the
        // unsigned type is undefined, and the alpha must fit one byte.
        const uint32_t a = uint32_t(std::clamp(alpha * 255.0f, 0.0f, 255.0f));
        const float depth = o.GetDepth();
        SurvivalListPainter& painter = GetSurvivalListPainter();
        painter.Image("Survival_Money_02_01.hip", 541.0f * kSellDesign, 735.0f * kSellDesign, depth, o.renderLayer,
                      WithAlpha(kSellWhite, a), 2.0f, 2.0f, 0, false);
        SellText("DUNEX_GAMEOVER_013", 1335.0f * kSellDesign, 770.0f * kSellDesign, depth, o.renderLayer, 40.0f,
                 WithAlpha(m_pointsTotal != 0 ? kSellYellow : kSellWhite, a), m_pointsTotal, 2);
        painter.Image("Survival_MileIcon.hip", 541.0f * kSellDesign, 802.0f * kSellDesign, depth, o.renderLayer,
                      WithAlpha(kSellWhite, a), 2.0f, 2.0f, 0, false);
        SellText("DUNEX_GAMEOVER_014", 1335.0f * kSellDesign, 837.0f * kSellDesign, depth, o.renderLayer, 40.0f,
                 WithAlpha(m_milesTotal != 0 ? kSellYellow : kSellWhite, a), int32_t(m_milesTotal), 2);
    }
}

// ---- SurvivalSellConfirmWindow -----------------------------------------------------------------

SurvivalSellConfirmWindow::SurvivalSellConfirmWindow(std::function<void()> onShown, std::function<void()> onClosed,
                                                     UIAnimationPlayer& animations, Survival_KeyManager& keys,
                                                     const game_EquipmentData& tables, SurvivalFooterGuide& footer)
    : m_onShown(std::move(onShown)),
      m_onClosed(std::move(onClosed)),
      m_animations(animations),
      m_footer(footer),
      m_tables(tables),
      m_keys(keys)
{
}

SurvivalSellConfirmWindow::~SurvivalSellConfirmWindow()
{
    m_content.reset();
    for (const auto& [name, id] : m_created)
        GAME_CETCManager::GetInstance().DeleteObjectByID(id);
}

// Draw tests both m_open and m_content, so they are set before the scene object is created.
// ShowButtons and the button guides match the state a new content starts in.
void SurvivalSellConfirmWindow::Open(const EquipDataList& entries, std::function<void()> onConfirm,
                                     std::function<void()> onCancel)
{
    if (m_open)
        return;
    PlaySurvivalSe("se402.wav");
    m_content = std::make_unique<SellConfirmListWindow>(m_animations, m_tables, m_keys, m_footer, std::move(onConfirm),
                                                        std::move(onCancel), entries);
    m_content->ShowButtons();
    m_open = true;
    m_footer.Push(kSellButtonGuides);
    if (GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(kWindowName, 0, 0))
        m_created.emplace_back(kWindowName, object->id);
    m_animations.Start(kWindowObject, 0);
    if (m_onShown)
        m_onShown();
}

// m_open and the content stay until the animation ends, so the window keeps drawing while it
// closes and Open is ignored, also when it is called from m_onClosed.
void SurvivalSellConfirmWindow::Close()
{
    m_footer.Pop();
    m_animations.Play(kWindowObject, 1, [this] {
        if (m_onClosed)
            m_onClosed();
        m_content.reset();
        m_open = false;
        DeleteRecordedObjects(m_created, kWindowName);
    });
}

void SurvivalSellConfirmWindow::Update()
{
    if (m_open && m_content && !m_animations.IsPlaying() && !IsSurvivalSaveBusy())
        m_content->Update();
}

void SurvivalSellConfirmWindow::Draw(GAME_CETCObjParam* object)
{
    if (m_open && m_content)
        m_content->Draw(object);
}
