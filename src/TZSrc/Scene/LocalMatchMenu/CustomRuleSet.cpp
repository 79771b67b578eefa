/*
 * Holds the custom rule choices of each game type and shows them as a scroll list with one row per
 * rule. Build fills a ListCursor for each rule with its value keys, points a row at it and adds
 * the row to the type's list; the row passes pad input to that cursor and reads it back when
 * drawn. The choices live in m_selectors, so defaults, random values and restored positions are
 * set on the cursors, and the rows show them at their next draw. Lists and rows can be fetched
 * only between Build and Release.
 */
#include "TZSrc/Scene/LocalMatchMenu/CustomRuleSet.h"

#include <algorithm>

#include "QXLib/Core/QX_CRandom.h"
#include "platform/Math.h"
#include "TZSrc/GameState/MatchRuleTable.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/MatchSetup/CustomRuleCatalogue.h"
#include "TZSrc/MatchSetup/SetupWidgetClips.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/UIWidgetParts.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"

namespace Scene::LocalMatchMenu::UI {

namespace {

using namespace Scene::Common::UI;

enum Key : int32_t { kKeyLeft = 9, kKeyRight = 10 };
constexpr int32_t kRandomStream = 0;
constexpr float kArrowScale = 0.6f;
constexpr float kArrowBaseWidth = 408.0f;
constexpr uint32_t kRowDrawFlags = 0x10205;
constexpr float kTextScale[2] = {0.4f, 0.4f};
constexpr float kTextLineHeight = 30.0f;

// The guide character stops its voice and says the text; a null text says nothing.
void Say(game_MenuFooter* footer, const char* textId)
{
    if (!footer || !textId)
        return;
    game_GuideCharacter& guide = footer->GetGuideCharacter();
    guide.StopVoice();
    guide.Speak(textId, 0);
}

// The rule name's baseline moves a little per game language.
float NameOffsetForLanguage()
{
    switch (CSaveDataManager::GetInstance()->GetLanguage()) {
    case 2:
        return -2.0f;
    case 3:
        return 0.667f;
    default:
        return -1.333f;
    }
}

void DrawRuleText(float x, float y, float depth, int32_t layer, const char* textId, uint32_t colour, int32_t number)
{
    // A rule without a text (a key the catalogue has none for) draws nothing.
    if (!textId)
        return;
    cons_LocalizeText::DrawTextEx(x, y, depth, layer, textId, 0, kTextLineHeight, colour, 1, 1, 0, int32_t(kRowDrawFlags),
                                  0, 0, nullptr, number, kTextScale);
}

// A part of an image stretched over a rectangle scaled by 0.8 about its corner.
void DrawSlice(const char* image, const float source[4], float x, float y, float width, float height, float depth,
               int32_t layer)
{
    int32_t handle = 0;
    if (!FindUIImage(image, &handle))
        return;
    const float destination[4] = {x, y, width * 0.8f, height * 0.8f};
    DrawImagePartStretched(handle, source, destination, depth, layer, 0xFFFFFFFFu);
}

} // namespace

// ---- Arrow ---------------------------------------------------------------------------------

game_CustomRuleArrow::game_CustomRuleArrow() { game_CustomRuleArrow::Initialize(true); }

void game_CustomRuleArrow::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_base, "base");
    AttachNamed(m_base, m_left, "left");
    AttachNamed(m_base, m_right, "right");
    SetAnimationList(Scene::MatchSetup::CustomRuleArrowClips());
}

void game_CustomRuleArrow::Layout()
{
    // Both arrows use the same image; the right one is mirrored by its negative x scale below.
    for (game_Sprite* arrow : {&m_left, &m_right}) {
        SetImageOrBlank(*arrow, "Common_Arrow_00.hip");
        arrow->FitToImage(false);
    }
    m_left.SetPosition(-kArrowX, 0.0f);
    m_left.SetScale(kArrowScale, kArrowScale);
    m_right.SetPosition(kArrowX, 0.0f);
    m_right.SetScale(-kArrowScale, kArrowScale);
    for (game_UIObject* node : {static_cast<game_UIObject*>(&m_base), static_cast<game_UIObject*>(this)}) {
        node->SetSize(kArrowBaseWidth, game_CustomRuleElement::kHeight);
        node->SetAnchor(0.0f, 0.0f);
        node->SetPivot(0.0f, 0.0f);
    }
    SaveState(true);
    SetActive(false);
}

void PlayCustomRuleArrowClip(game_UIObject& object, int32_t clip, bool jumpToEnd)
{
    const UIClipTable table = Scene::MatchSetup::CustomRuleArrowClips();
    if (clip < 0 || uint32_t(clip) >= table.count)
        return;
    PlayUIClip(object, &table.clips[clip], jumpToEnd);
}

// ---- Row -----------------------------------------------------------------------------------

game_CustomRuleElement::game_CustomRuleElement(ListCursor* selector, int32_t gameType, int32_t rule)
    : m_selector(selector), m_gameType(gameType), m_rule(rule), m_numbers(GetMatchRuleValues(gameType, rule).numbers)
{
    height = kHeight;
    maskValue = 5;
    selectable = 1;
    alpha = 255;
    scale = 1.0f;
}

void game_CustomRuleElement::Initialize()
{
    m_frame.Setup(686.667f, 61.333f);
    m_frame.SetAnchor(0.0f, 0.0f);
    m_frame.SetPivot(0.0f, 0.0f);
    m_frame.SaveState(true);
    // A row shows its frame and arrows only while selected.
    m_frame.SetActive(false);
    m_arrow.Layout();
}

// The numbers run parallel to the selector's items: with numbers 3, 5 and 7 and the cursor at 1,
// the row shows 5. A rule without numbers, a missing selector or a position outside the numbers
// gives 0.
int32_t game_CustomRuleElement::ShownNumber() const
{
    if (m_numbers.empty() || !m_selector)
        return 0;
    const int32_t position = m_selector->current;
    return position >= 0 && size_t(position) < m_numbers.size() ? m_numbers[size_t(position)] : 0;
}

void game_CustomRuleElement::SetSelect(bool selected)
{
    m_selected = selected ? 1 : 0;
    if (selected) {
        m_frame.PlayClip(0, false);
        m_frame.SetActive(true);
        // The loop clip is started anew, so a left or right clip from an earlier selection does
        // not carry on.
        PlayCustomRuleArrowClip(m_arrow, kArrowLoop, false);
        m_arrow.SetActive(true);
    } else {
        m_frame.PlayClip(1, false);
        m_frame.SetActive(false);
        m_arrow.SetActive(false);
    }
}

void game_CustomRuleElement::Update()
{
    // Only the selected row reads the pad, so a left or right press does not change the values of
    // the other rows.
    if (!m_selected)
        return;
    if (m_selector)
        m_selector->Update(GAME_MENU_PAD, "");
    // The selector has already handled the pad in its own Update; these key tests only add the
    // arrow clip and the sound. With both keys triggered in one frame, right wins.
    if (IsKeyTrigger(GAME_MENU_PAD, kKeyRight, "")) {
        PlayCustomRuleArrowClip(m_arrow, kArrowRight, false);
        PlaySeConfirm();
    } else if (IsKeyTrigger(GAME_MENU_PAD, kKeyLeft, "")) {
        PlayCustomRuleArrowClip(m_arrow, kArrowLeft, false);
        PlaySeConfirm();
    }
    m_frame.UpdateTree();
    m_arrow.UpdateTree();
}

void game_CustomRuleElement::Draw(float x, float y, float depth, int32_t layer)
{
    static constexpr float kBackgroundSource[4] = {26.0f, 48.0f, 12.0f, 32.0f};
    static constexpr float kPatternSource[4] = {28.0f, 0.0f, 10.0f, 128.0f};
    const float left = x + 10.4f, top = y - 4.8f;
    // DrawSlice shrinks these sizes by 0.8: the background comes out about 682.7 by 68.3 and the
    // pattern 275.2 wide.
    DrawSlice(m_selected ? "Common_ListButtonBg_01.hip" : "Common_ListButtonBg_00.hip", kBackgroundSource, left, top,
              853.333f, 85.333f, depth, layer);
    DrawSlice(m_selected ? "Common_ListButtonPattern_01.hip" : "Common_ListButtonPattern_00.hip", kPatternSource,
              left, top, 344.0f, 85.333f, depth, layer);

    const plat::math::Vec2 scaleOne{1.0f, 1.0f};
    m_frame.SetDepth(depth, layer, true);
    const plat::math::Vec2 framePoint{x + 9.333f, y};
    m_frame.DrawTreeAt(&framePoint, &scaleOne, 0.0f, 1.0f);
    m_arrow.SetDepth(depth, layer, true);
    const plat::math::Vec2 arrowPoint{x + 278.667f, y + 1.333f};
    m_arrow.DrawTreeAt(&arrowPoint, &scaleOne, 0.0f, 1.0f);

    // With the language offset the text lies at y + 28 by default, at y + 27.333 for language 2
    // and at y + 30 for language 3.
    const float textY = y + 29.333f + NameOffsetForLanguage();
    DrawRuleText(x + 150.667f, textY, depth, layer, Scene::MatchSetup::GetCustomRuleName(m_gameType, m_rule),
                 0xFFFFFFFFu, 0);
    const int32_t key = m_selector ? m_selector->CurrentItem() : 0;
    const int32_t number = ShownNumber();
    DrawRuleText(x + 477.333f, textY, depth, layer,
                 Scene::MatchSetup::GetCustomRuleValueText(m_gameType, m_rule, key, number), kValueColour, number);
}

// ---- Rule set --------------------------------------------------------------------------------

CustomRuleSet::CustomRuleSet() = default;
CustomRuleSet::~CustomRuleSet() { Release(); }

// The footer is borrowed, not owned, so it has to stay alive as long as SayGuide may use it; with
// null the guide stays silent.
void CustomRuleSet::Create(game_MenuFooter* footer) { m_footer = footer; }

CustomRuleSet::TypeRows* CustomRuleSet::Rows(int32_t gameType)
{
    // Game types count from 1 and the array from 0: type 1 is m_types[0], while 0 or anything
    // above kTypes gives null.
    return gameType >= 1 && gameType <= kTypes ? &m_types[gameType - 1] : nullptr;
}

void CustomRuleSet::Build()
{
    Release();
    ScrollViewParam layout;
    layout.originX = 5.333f;
    layout.originY = 10.667f;
    layout.viewWidth = 717.333f;
    layout.viewHeight = 293.333f;
    layout.mode = kModeCursor;
    layout.barAllowed = 1;
    layout.barStyle = 1;
    layout.spacing = 5.333f;
    layout.scrollStep = 10.0f;
    layout.cursorSound = 1;
    layout.maskValue = 5;
    for (int32_t type = 1; type <= kTypes; ++type) {
        TypeRows& t = m_types[type - 1];
        t.list.Create();
        t.list.Setup(layout);
        for (int32_t rule = 0; rule < GameState::GetRuleCount(type); ++rule) {
            ListCursor& selector = m_selectors[type - 1][rule];
            const MatchRuleValues values = GetMatchRuleValues(type, rule);
            selector.SetItems(std::vector<int32_t>(values.keys.begin(), values.keys.end()));
            selector.mode = ListCursor::kHorizontal;
            selector.wrap = 1;
            selector.onChanged = nullptr;
            // The row is deleted through the list, by DeleteElements in Release; t.rows keeps a
            // plain pointer beside it for lookup by rule number.
            auto* row = new game_CustomRuleElement(&selector, type, rule);
            row->Initialize();
            t.rows.push_back(row);
            t.list.AddElement(row);
        }
        // The defaults come after the items are in, because SetKey looks the default key up among
        // them.
        ResetDefaults(type);
        t.list.SetCurrentSelected(false);
    }
    m_built = true;
}

// HasBlock skips lists that do not exist, so this can run before the first Build and more than
// once; Build and the destructor both rely on that.
void CustomRuleSet::Release()
{
    for (TypeRows& t : m_types) {
        if (t.list.HasBlock()) {
            t.list.DeleteElements();
            t.list.Destroy();
        }
        t.rows.clear();
    }
    for (auto& type : m_selectors)
        for (ListCursor& selector : type)
            selector.SetItems({});
    m_built = false;
}

// Null for a wrong game type and also before Build or after Release, which HandleInput and
// SayGuide take as the signal to do nothing.
game_ElementList* CustomRuleSet::List(int32_t gameType)
{
    TypeRows* t = Rows(gameType);
    return t && t->list.HasBlock() ? &t->list : nullptr;
}

game_CustomRuleElement* CustomRuleSet::Row(int32_t gameType, int32_t rule)
{
    TypeRows* t = Rows(gameType);
    return t && rule >= 0 && size_t(rule) < t->rows.size() ? t->rows[size_t(rule)] : nullptr;
}

ListCursor* CustomRuleSet::Selector(int32_t gameType, int32_t rule)
{
    // The limit is the type's own rule count, not kRules, so places that a type does not use
    // cannot be reached.
    if (gameType < 1 || gameType > kTypes || rule < 0 || rule >= GameState::GetRuleCount(gameType))
        return nullptr;
    return &m_selectors[gameType - 1][rule];
}

int32_t CustomRuleSet::CurrentKey(int32_t gameType, int32_t rule) const
{
    // These are the same limits as in Selector, written out because that method is not const;
    // outside them the answer is 0.
    if (gameType < 1 || gameType > kTypes || rule < 0 || rule >= GameState::GetRuleCount(gameType))
        return 0;
    return m_selectors[gameType - 1][rule].CurrentItem();
}

void CustomRuleSet::SetKey(int32_t gameType, int32_t rule, int32_t key)
{
    ListCursor* selector = Selector(gameType, rule);
    if (!selector)
        return;
    // A key that the rule does not offer leaves the choice as it was: with items 0, 2 and 5, key 5
    // moves to position 2 and key 3 changes nothing.
    const int32_t position = selector->Find(key);
    if (position >= 0)
        selector->SetPosition(position);
}

void CustomRuleSet::ResetDefaults(int32_t gameType)
{
    for (int32_t rule = 0; rule < GameState::GetRuleCount(gameType); ++rule)
        SetKey(gameType, rule, GameState::GetDefaultMatchRule(gameType, rule));
}

void CustomRuleSet::Randomise(int32_t gameType)
{
    if (game_ElementList* list = List(gameType)) {
        list->ResetCursor();
        list->SetCurrentSelected(false);
    }
    for (int32_t rule = 0; rule < GameState::GetRuleCount(gameType); ++rule) {
        ListCursor& selector = *Selector(gameType, rule);
        // Count() - 1 is the last position, so a rule with four values draws from 0 to 3.
        selector.SetPosition(GetRandRange(0, selector.Count() - 1, kRandomStream));
    }
}

void CustomRuleSet::Save()
{
    // Positions are kept, not keys, so Restore brings the same values back only while the
    // selectors hold the same items. Each Save replaces the one before, and places without a rule
    // are copied along.
    for (int32_t t = 0; t < kTypes; ++t)
        for (int32_t r = 0; r < kRules; ++r)
            m_saved[t][r] = m_selectors[t][r].current;
}

void CustomRuleSet::Restore()
{
    for (int32_t t = 0; t < kTypes; ++t)
        for (int32_t r = 0; r < kRules; ++r)
            m_selectors[t][r].SetPosition(m_saved[t][r]);
}

void CustomRuleSet::HandleInput(int32_t gameType)
{
    game_ElementList* list = List(gameType);
    if (!list)
        return;
    // The cursor row is compared before and after the update, so the guide speaks when another row
    // is reached and not when a value changes.
    const uint32_t before = list->GetCursorIndex();
    list->Update(GAME_MENU_PAD);
    if (list->GetCursorIndex() != before)
        SayGuide(gameType);
}

void CustomRuleSet::SayGuide(int32_t gameType)
{
    game_ElementList* list = List(gameType);
    if (!list)
        return;
    // The cursor index serves as the rule number, which holds because Build adds one row per rule
    // in rule order.
    Say(m_footer, Scene::MatchSetup::GetCustomRuleGuideText(gameType, int32_t(list->GetCursorIndex())));
}

} // namespace Scene::LocalMatchMenu::UI
