/*
 * Builds, draws and drives a popup of scrolling paragraphs with one or two buttons.
 * BuildPolicyWindow fills the view and leaves it in its "invisible" animation, Open focuses the
 * scroll view and plays "in", and StepWindowOut plays "out". The input object turns pad keys into
 * moves over rows of parts and hands focus and decisions to the view, which passes them to one
 * controller per part. Attach must follow BuildPolicyWindow, because the rows depend on whether
 * the second button is active. The view's Update has to keep running for a button's finished
 * callback to arrive.
 */
#include "TZSrc/Title/PolicyWindow.h"

#include <algorithm>
#include <cmath>

#include <cstring>

#include "platform/Math.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::Title {

namespace {

using namespace Common::UI;
namespace m = plat::math;
namespace Notice = Scene::VantoMainMenu::Notice;
using Notice::kListMask;
using Notice::kUnit;

bool GameTrigger(int32_t pad, int32_t key) { return IsKeyTrigger(pad, key, ""); }
bool GameRepeat(int32_t pad, int32_t key) { return IsKeyRepeat(pad, key, ""); }
bool GamePress(int32_t pad, int32_t key) { return IsKeyPress(pad, key, ""); }
constexpr MenuKeys kGameKeys{&GameTrigger, &GameRepeat, &GamePress};
const MenuKeys* g_keys = &kGameKeys;

// Shared animations of the design buttons.
constexpr int32_t kButtonOut = 0, kButtonIn = 1, kButtonSelect = 4, kButtonValid = 7;
constexpr int32_t kGlyphChoice = 1, kGlyphScroll = 31;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr const char* kMissingAnimations =
    "PrivacyPolicyWindowの名前で読み込まれたアニメーションデータが見つかりませんでした。"
    "ウィンドウのアニメーションができません。\n";

// A clip that is still running to its end; a looping clip (the focused button's pulse)
// keeps no one waiting.
bool IsRunningOnce(const game_UIObject& node)
{
    const UIClipDef* clip = node.GetCurrentClip();
    // An object without a current clip counts as finished, so it holds nothing up.
    return node.IsAnimationPlaying() && clip && !clip->loop;
}

} // namespace

// Just the pointer is kept, so the installed keys must outlive their use; null brings back the
// game's own.
void SetMenuKeys(const MenuKeys* keys) { g_keys = keys ? keys : &kGameKeys; }
const MenuKeys& GetMenuKeys() { return *g_keys; }

std::string_view FileBufferText(int32_t slot)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const auto* text = reinterpret_cast<const char*>(buffers.GetBuffer(uint32_t(slot)));
    // The slot size bounds the search for the terminator, so a text without one ends with its
    // buffer. The view borrows the buffer and is valid only as long as its contents stay in place.
    return text ? std::string_view(text, strnlen(text, size_t(buffers.GetSize(uint32_t(slot))))) : std::string_view();
}

void LoadWindowAnimations(UIObjectAnimationManager& animations, const void* package, size_t size)
{
    QX_CPackage opened;
    // A null or unreadable package adds no clips; BuildPolicyWindow then logs the missing set and
    // builds the window without animations.
    if (package && opened.Open(package, size, "ui_keyframe_anim_privacypolicy.pac", nullptr))
        animations.LoadPackage(opened);
}

bool StepWindowOut(game_UIObject& window, int32_t& step)
{
    // The caller owns step and sets it to 0 for each closing. The first call starts the clip and
    // returns false; later calls return true once the clip has stopped.
    if (step == 0) {
        window.PlayAnimation("out");
        step = 1;
        return false;
    }
    return !window.IsAnimationPlaying();
}

void DrawCentred(game_UIObject& root, float depth, int32_t layer)
{
    root.SetDepth(depth, layer, true);
    // Half of the 1280.0006 by 720.0004 mask, the middle of the screen.
    const m::Vec2 centre{640.0003f, 360.0002f};
    root.DrawTreeAt(&centre, nullptr, 0.0f, 1.0f);
}

// ---- Part controllers -----------------------------------------------------------------------

void ActiveButtonController::Update()
{
    if (m_pending && !IsRunningOnce(*m_button)) {
        // Cleared before the callback, so that the callback may start a new decision and finished
        // is not called twice for one.
        m_pending = false;
        if (m_callbacks.finished)
            m_callbacks.finished();
    }
}

void ActiveButtonController::OnCursorIn() { m_button->PlayCommonAnimation(kButtonIn, false); }
void ActiveButtonController::OnCursorOut() { m_button->PlayCommonAnimation(kButtonOut, false); }

bool ActiveButtonController::TryDecide()
{
    m_button->PlayCommonAnimation(kButtonSelect, false);
    return true;
}

void ActiveButtonController::OnDecide()
{
    // A second press is ignored until the select clip has ended and Update has cleared the flag.
    if (m_pending)
        return;
    if (TryDecide()) {
        // Set before the callback runs, so a decision made from inside it is ignored too.
        m_pending = true;
        if (m_callbacks.decided)
            m_callbacks.decided();
    } else if (m_callbacks.refused) {
        m_callbacks.refused();
    }
}

bool ActiveButtonController::IsBusy() const { return IsRunningOnce(*m_button); }

void ScrollViewController::OnCursorIn() { m_view->List().ReleaseHolds(); }

// Down leaves the view only when there is nothing to scroll or the bottom is reached. Until then
// the input object uses the key for scrolling.
bool ScrollViewController::CanMoveDown() const { return m_view->ScrollRange() <= 0.0f || m_view->ScrollRatio() >= 1.0f; }

// ---- Scroll view ----------------------------------------------------------------------------

game_PrivacyPolicyScrollView::game_PrivacyPolicyScrollView()
{
    m_list.Create();
    // Virtual calls in a constructor stop at this class; the qualified name makes that plain.
    game_PrivacyPolicyScrollView::Initialize(true);
}

game_PrivacyPolicyScrollView::~game_PrivacyPolicyScrollView()
{
    m_list.Clear();
    m_list.Destroy();
}

void game_PrivacyPolicyScrollView::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    // The frame is drawn by the view itself, under the paragraphs.
    m_bg.Initialize(true);
    m_bg.SetName("bg", 0);
    m_bg.SetAnchor(0.0f, 0.0f);
    m_bg.SetPivot(0.0f, 0.0f);
    SetImageOrBlank(m_bg, "Common_PopInsideBg_00.hip");
    m_bg.SetStretchRegion(30.0f, 30.0f, 4.0f, 4.0f);
}

void game_PrivacyPolicyScrollView::Setup(float width, float height, float spacing)
{
    SetSize(width, height);
    m_bg.SetSize(width, height);
    ScrollViewParam param;
    param.viewWidth = width - 66.6667f;
    param.viewHeight = height - 45.333355f;
    param.mode = kModeFree;
    param.barAllowed = 1;
    param.barStyle = 1;
    param.barOffsetX = 29.333347f;
    param.scrollStep = 10.0f;
    param.maskValue = kListMask;
    param.spacing = spacing;
    m_list.Setup(param);
    // Kept because the paragraphs take their width from it, so Setup has to come before they are
    // made.
    m_viewSize = {param.viewWidth, param.viewHeight};
}

void game_PrivacyPolicyScrollView::AddElement(game_ElementBase* element)
{
    m_elements.push_back(element);
    m_list.AddElement(element);
}

void game_PrivacyPolicyScrollView::ClearElements()
{
    // Both containers are emptied together; otherwise m_elements would keep pointers to paragraphs
    // that the list has dropped.
    m_list.Clear();
    m_elements.clear();
}

// Stops at the first step that reaches the ratio, so it can end slightly past it. The step limit
// ends the walk when the ratio cannot be reached.
void game_PrivacyPolicyScrollView::ScrollToRatio(float ratio)
{
    if (ratio <= 0.0f) {
        m_list.ResetScroll();
        return;
    }
    // The list scrolls by steps only; a bounded walk reaches the asked ratio.
    for (int i = 0; i < 100000 && ScrollRatio() < ratio && ScrollRatio() < 1.0f; ++i)
        m_list.Step(true);
}

void game_PrivacyPolicyScrollView::ScrollByInput(int32_t pad)
{
    // The press query, unlike trigger, scrolls one step per call for as long as the key is held.
    // Up wins over Down.
    if (GetMenuKeys().press(pad, kKeyUp))
        m_list.Step(false);
    else if (GetMenuKeys().press(pad, kKeyDown))
        m_list.Step(true);
}

void game_PrivacyPolicyScrollView::Draw(const m::Matrix& world, uint32_t colour)
{
    // Only the top byte of the colour, its alpha, is used: 0x80FFFFFF gives 128 / 255, about 0.5.
    const float a = float(colour >> 24) / 255.0f;
    ClearMaskFullScreen();
    Notice::DrawPartOf(m_bg, world, {GetWidth(), GetHeight()}, a, GetDepth(), GetLayer());
    Notice::DrawListIn(m_list, world, {kInnerX, kInnerY}, a, GetDepth(), GetLayer());
}

// ---- Window ---------------------------------------------------------------------------------

game_PrivacyPolicyWindowView::game_PrivacyPolicyWindowView()
{
    m_language = CurrentTextLanguageIndex();
    game_PrivacyPolicyWindowView::Initialize(true);
}

game_PrivacyPolicyWindowView::~game_PrivacyPolicyWindowView() = default;

void game_PrivacyPolicyWindowView::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_mask, "mask");
    AttachNamed(*this, m_bg, "bg");
    AttachNamed(m_bg, m_title, "title");
    // Everything under content is placed relative to it, so it must be given the same size as the
    // background whenever that changes.
    AttachNamed(m_bg, m_content, "content");
    AttachNamed(m_content, m_scrollView, "scrollView");
    AttachNamed(m_content, m_guides[0], "guide0");
    AttachNamed(m_content, m_guides[1], "guide1");
    AttachNamed(m_content, m_buttons[0], "button0");
    AttachNamed(m_content, m_buttons[1], "button1");
    AttachNamed(m_bg, m_footer, "footerText");

    SetImageOrBlank(m_mask, "Common_BlackBg.hip");
    m_mask.SetSize(1280.0006f, 720.0004f);
    m_mask.SetStretchRegion(4.0f, 4.0f, 24.0f, 24.0f);
    SetImageOrBlank(m_bg, "Common_PopBg_01.hip");
    m_bg.SetStretchRegion(400.0f, 75.0f, 52.0f, 8.0f);
    m_bg.SetSize(kMinWidth, kHeight);
    m_title.SetAnchor(0.5f, 0.0f);
    m_title.SetColour(kWhite);
    m_title.SetTextColour(kWhite);
    m_footer.SetAnchor(0.5f, 1.0f);
    m_footer.SetColour(Notice::kNoticeBrown);
    m_footer.SetTextColour(Notice::kNoticeBrown);

    // Initialize can run again; the controllers are made once, so their callbacks and a pending
    // decision survive it.
    if (!m_scrollController) {
        m_scrollController = std::make_unique<ScrollViewController>(&m_scrollView);
        m_button0 = std::make_unique<ActiveButtonController>(&m_buttons[0]);
        m_button1 = std::make_unique<ActiveButtonController>(&m_buttons[1]);
        m_buttons[0].PlayCommonAnimation(kButtonValid, false);
        m_buttons[1].PlayCommonAnimation(kButtonValid, false);
    }
    // Borrowed pointers indexed by part. The loops over this array use each entry without a null
    // test, so every part needs a controller here.
    m_controllers[kPartScrollView] = m_scrollController.get();
    m_controllers[kPartButton0] = m_button0.get();
    m_controllers[kPartButton1] = m_button1.get();
}

void game_PrivacyPolicyWindowView::Update()
{
    for (IViewController* controller : m_controllers)
        controller->Update();
}

void game_PrivacyPolicyWindowView::BuildPolicyWindow(const PolicyWindowParam& param,
                                                     const UIObjectAnimationManager& animations)
{
    const int32_t lang = m_language;
    const bool jpnOrChi = lang == Notice::kLangJapanese || lang == Notice::kLangTraditional;
    // 1. Title.
    const float titleK = lang >= 9 ? 0.0f : jpnOrChi ? 2.0f : lang == Notice::kLangKorean ? 3.0f : 1.0f;
    // Without an id the title keeps the text it had, and the footer below does the same.
    if (param.headerTextId)
        m_title.SetTextID(param.headerTextId, true);
    // The offset depends on the language: titleK is 3 for Korean, so the title sits 3 * kUnit
    // below 25.3333; from language index 9 on nothing is added.
    m_title.SetPosition(0.0f, 25.3333f + titleK * kUnit);
    // 2. Footer.
    const float footerK = jpnOrChi                          ? 3.0f
                          : lang == Notice::kLangSimplified ? 2.0f
                          : lang == Notice::kLangKorean     ? 4.0f
                                                            : 0.0f;
    if (param.footerTextId)
        m_footer.SetTextID(param.footerTextId, true);
    m_footer.SetPosition(0.0f, -36.000015f + footerK * kUnit);
    // 3. Guides, laid out from the right.
    m_guides[1].SetGuide("TS_Choice", kGlyphChoice, 0, 0.0f);
    m_guides[0].SetGuide("TS_Scroll", kGlyphScroll, 0, 0.0f);
    // x is the right edge of the next guide, measured from the right side of the content. If the
    // first guide is 100 wide, the second goes to -70.6667 - 107.3333, about -178.
    float x = -70.6667f;
    float guideRow = 0.0f;
    for (game_GuideButton* guide : {&m_guides[1], &m_guides[0]}) {
        guide->SetAnchor(1.0f, 0.5f);
        guide->SetPivot(1.0f, 0.5f);
        guide->SetPosition(x, 140.00006f);
        // The drawn width, including the horizontal scale, so that a scaled guide leaves no gap or
        // overlap.
        const float w = guide->GetWidth() * guide->GetPropertyValue(kPropScaleX);
        x -= w + 7.333337f;
        guideRow += w + 7.333337f;
    }
    // Adds the right margin, which makes guideRow the full space the guides need when the window
    // width is chosen.
    guideRow += 70.6667f;
    // 4. Buttons.
    game_DesignButton& left = m_buttons[0];
    game_DesignButton& right = m_buttons[1];
    float buttonRow = 0.0f;
    if (param.twoButtons) {
        left.Setup(param.leftTextId, 2, game_CommonIcon::kNoIcon, 0);
        left.SetPivot(1.0f, 0.5f);
        left.SetPosition(12.000006f, 206.66676f);
        right.Setup(param.rightTextId, 1, 4, 0);
        right.SetIconLayout(game_DesignButton::kIconLeftOfCentredLabel);
        right.SetPivot(0.0f, 0.5f);
        right.SetPosition(-12.000006f, 206.66676f);
        UIPoint a{}, b{};
        left.Measure(&a, nullptr, nullptr, nullptr, nullptr);
        right.Measure(&b, nullptr, nullptr, nullptr, nullptr);
        // Both buttons share the larger measured width, but no less than the minimum. If they
        // measure 300 and 340 and the minimum is smaller, both become 340 and buttonRow is 680.
        const float width = std::max({a.x, b.x, kButtonMinWidth});
        left.SetFixedWidth(width);
        right.SetFixedWidth(width);
        left.UpdateLayout();
        right.UpdateLayout();
        // Set in both branches because the same view can be rebuilt with another number of
        // buttons; BuildRows reads this flag.
        right.SetActive(true);
        buttonRow = width * 2.0f;
    } else {
        left.Setup(param.leftTextId, 2, 2, 0);
        left.SetIconLayout(game_DesignButton::kIconLeftOfCentredLabel);
        left.SetPivot(0.5f, 0.5f);
        left.SetPosition(0.0f, 206.66676f);
        UIPoint a{};
        left.Measure(&a, nullptr, nullptr, nullptr, nullptr);
        left.SetFixedWidth(std::max(a.x, kButtonMinWidth));
        left.UpdateLayout();
        right.SetActive(false);
        buttonRow = left.GetWidth();
    }
    // 5. The paragraphs.
    m_scrollView.ClearElements();
    m_scrollView.Setup(kViewWidth, kViewHeight, 10.0f);
    m_scrollView.SetPosition(0.0f, -69.333366f);
    const UIPoint view = m_scrollView.GetViewSize();
    for (const TextId64& id : param.paragraphs) {
        // Handed over to the scroll view; no pointer to it is kept here.
        auto* element = new Notice::game_NoticeTextElement();
        element->Initialize();
        element->Setup({view.x, 0.0f, 0.0f}, {id.data(), 10.000005f, 0.0f, -33.33335f});
        m_scrollView.AddElement(element);
    }
    // 6. Background size.
    const float widest = std::max({m_title.GetWidth(), guideRow, buttonRow, m_scrollView.GetWidth()}) + 48.000023f;
    const float width = std::clamp(widest, kMinWidth, kMaxWidth);
    m_bg.SetSize(width, kHeight);
    // The guides are anchored to the right edge of content, so this resize is what moves them to
    // their final place.
    m_content.SetSize(width, kHeight);
    SetSize(width, kHeight);
    // 7. Animations.
    UIClipTable table{};
    if (animations.FindClipSet("PrivacyPolicyWindow", &table)) {
        m_animations = table;
        SetAnimationList(table);
    } else {
        WriteAssertLog("%s", kMissingAnimations);
        // Clears the clips of an earlier build too, so a missing set does not leave the window
        // playing old ones.
        m_animations = {};
        SetAnimationTable(nullptr, 0);
    }
    // 8. Callbacks, then the hidden start.
    m_button0->SetCallbacks(param.buttons[0]);
    m_button1->SetCallbacks(param.buttons[1]);
    SaveState(true);
    PlayAnimation("invisible");
}

void game_PrivacyPolicyWindowView::Open()
{
    m_scrollController->OnCursorIn();
    m_button0->OnCursorOut();
    m_button1->OnCursorOut();
    // Back to the top, since the player may have scrolled before the window was last closed.
    m_scrollView.ScrollToRatio(0.0f);
    PlayAnimation("in");
}

void game_PrivacyPolicyWindowView::UnfocusAll()
{
    for (IViewController* controller : m_controllers)
        controller->OnCursorOut();
}

IViewController* game_PrivacyPolicyWindowView::Controller(int32_t part) const
{
    // Null for a part outside the range; the CanMove queries turn that into false.
    return part >= 0 && part < kPartCount ? m_controllers[part] : nullptr;
}

void game_PrivacyPolicyWindowView::Focus(int32_t part)
{
    // Every other part gets OnCursorOut, so at most one is focused. A part outside the range, such
    // as -1, leaves none focused.
    for (int32_t i = 0; i < kPartCount; ++i)
        i == part ? m_controllers[i]->OnCursorIn() : m_controllers[i]->OnCursorOut();
}

void game_PrivacyPolicyWindowView::Decide(int32_t part)
{
    // The decided part gets no cursor call, because the focus clip would replace its select clip.
    for (int32_t i = 0; i < kPartCount; ++i)
        i == part ? m_controllers[i]->OnDecide() : m_controllers[i]->OnCursorOut();
}

bool game_PrivacyPolicyWindowView::IsBusy() const
{
    return std::any_of(std::begin(m_controllers), std::end(m_controllers),
                       [](const IViewController* c) { return c->IsBusy(); });
}

bool game_PrivacyPolicyWindowView::CanMoveUp(int32_t part) const
{
    const IViewController* c = Controller(part);
    return c && c->CanMoveUp();
}

bool game_PrivacyPolicyWindowView::CanMoveDown(int32_t part) const
{
    const IViewController* c = Controller(part);
    return c && c->CanMoveDown();
}

void game_PrivacyPolicyWindowView::BuildRows(std::vector<std::vector<int32_t>>& rows) const
{
    rows.assign(2, {});
    // Row 0 is the scroll view alone; row 1 has one or two buttons. The moves in the input object
    // rely on these widths.
    rows[0] = {kPartScrollView};
    rows[1] = {kPartButton0};
    if (m_buttons[1].IsActive())
        rows[1].push_back(kPartButton1);
}

// ---- Input ----------------------------------------------------------------------------------

void game_PrivacyPolicyInput::Attach(game_PrivacyPolicyWindowView* window)
{
    // Not owned. After a rebuild that changes the number of buttons the window must be attached
    // again, because the rows are copied here. Null detaches it and makes Update return false.
    m_window = window;
    if (window)
        window->BuildRows(m_rows);
    else
        m_rows.clear();
    // The row is kept if it still exists. With no rows the upper bound is max(0, -1) = 0, so the
    // clamp stays valid.
    m_row = std::clamp(m_row, 0, std::max(0, int32_t(m_rows.size()) - 1));
    m_column = 0;
}

int32_t game_PrivacyPolicyInput::CurrentPart() const
{
    // Without a usable row the scroll view stands in, so callers get a valid part in every case.
    if (m_row < 0 || m_row >= int32_t(m_rows.size()) || m_rows[size_t(m_row)].empty())
        return kPartScrollView;
    const auto& row = m_rows[size_t(m_row)];
    return row[size_t(std::clamp(m_column, 0, int32_t(row.size()) - 1))];
}

void game_PrivacyPolicyInput::SetCallback(int32_t index, Callback callback)
{
    // Slot 0 is decide, 1 is start and 2 is cancel; another index is ignored.
    if (index >= 0 && index < 3)
        m_callbacks[index] = std::move(callback);
}

bool game_PrivacyPolicyInput::Update(int32_t pad)
{
    if (!m_window)
        return false;
    game_PrivacyPolicyWindowView& window = *m_window;
    const MenuKeys& keys = GetMenuKeys();
    // Counted down before the keys are read. A counter set to 10 in this call is still above 0 in
    // the next nine and has run out in the tenth.
    for (Countdown& c : m_countdowns)
        if (c.counter > 0)
            --c.counter;

    // An installed callback replaces the default, so it has to call Decide itself if the button
    // should react. Returning at once also keeps the code below away from rows that the callback
    // may have changed through Attach.
    if (keys.trigger(pad, kKeyDecide)) {
        if (m_callbacks[0])
            m_callbacks[0](window, CurrentPart());
        else
            window.Decide(CurrentPart());
        return true;
    }
    // Start and cancel end the call even without a callback, so no move or scroll happens in the
    // same frame.
    if (keys.trigger(pad, kKeyStart)) {
        if (m_callbacks[1])
            m_callbacks[1](window, CurrentPart());
        return true;
    }
    if (keys.trigger(pad, kKeyCancel)) {
        if (m_callbacks[2])
            m_callbacks[2](window, CurrentPart());
        return true;
    }

    bool moved = false;
    // Horizontal: wraps on a fresh press, stops at the ends while held.
    const auto& row = m_rows[size_t(m_row)];
    const int32_t width = int32_t(row.size());
    int32_t dx = 0, hkey = 0;
    // Left wins when both directions are held.
    if (keys.repeat(pad, kKeyLeft))
        dx = -1, hkey = kKeyLeft;
    else if (keys.repeat(pad, kKeyRight))
        dx = 1, hkey = kKeyRight;
    if (dx != 0 && width >= 2) {
        int32_t target = m_column + dx;
        // With two buttons and column 1, a fresh Right gives (2 + 2) % 2 = 0, while a held one
        // stays at 1. Adding width first keeps a step left from 0 positive: (-1 + 2) % 2 = 1.
        if (target < 0 || target >= width)
            target = keys.trigger(pad, hkey) ? (target + width) % width : m_column;
        if (target != m_column) {
            m_column = target;
            moved = true;
            PlaySeCursor();
            window.Focus(CurrentPart());
        }
    }
    // Right that could not move, as in the one-part scroll row, is remembered for a while so that
    // a following Down can land on the right button.
    if (dx == 1 && !moved)
        m_countdowns[2].counter = m_countdowns[2].length;

    // Vertical.
    if (!moved) {
        const int32_t rows = int32_t(m_rows.size());
        int32_t dy = 0, vkey = 0;
        // The focused part decides whether focus may leave it. If it refuses, dy stays 0 and the
        // key is left for scrolling below.
        if (keys.repeat(pad, kKeyUp) && window.CanMoveUp(CurrentPart()))
            dy = -1, vkey = kKeyUp;
        else if (keys.repeat(pad, kKeyDown) && window.CanMoveDown(CurrentPart()))
            dy = 1, vkey = kKeyDown;
        if (dy != 0 && rows >= 2) {
            int32_t target = m_row + dy;
            // The same rule as for columns: with two rows, a fresh Up from row 0 goes to (-1 + 2)
            // % 2 = 1, and a held one stays.
            if (target < 0 || target >= rows)
                target = keys.trigger(pad, vkey) ? (target + rows) % rows : m_row;
            if (target != m_row) {
                const int32_t fromWidth = width;
                const int32_t toWidth = int32_t(m_rows[size_t(target)].size());
                // Entering the pair of buttons from a single part picks the left one, or the right
                // one while the remembered Right is still counting.
                if (fromWidth < 2 && toWidth == 2)
                    m_column = m_countdowns[2].counter > 0 ? 1 : 0;
                else if (fromWidth == 2 && toWidth < 2)
                    m_column = 0;
                else
                    m_column = std::clamp(m_column, 0, std::max(0, toWidth - 1));
                m_row = target;
                // A used or outdated Right must not steer a later change of row.
                for (Countdown& c : m_countdowns)
                    c.counter = 0;
                moved = true;
                PlaySeCursor();
                window.Focus(CurrentPart());
            }
        }
    }
    // Runs only when focus stayed, so one key press does not both move and scroll. It does not
    // depend on which part is focused, and scrolling alone returns false.
    if (!moved)
        window.ScrollByInput(pad);
    return moved;
}

} // namespace Scene::Title
