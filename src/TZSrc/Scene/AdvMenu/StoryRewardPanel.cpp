/*
 * Builds and draws the scrolling list of a chapter's rewards inside a titled window. ShowChapter
 * turns a chapter record into header and item rows, with stamps decided by the record's clear
 * level, and Draw paints the window, the title band and then the list. Art positions are written
 * in design units and multiplied by sd::kToScreen at the draw call, while ListLayout's numbers are
 * passed on unscaled. The window and the list are placed separately, so SetOffset and Draw need
 * the same x within a frame. Rows are allocated here, handed to the list, and released before the
 * list deletes them.
 */
#include "TZSrc/Scene/AdvMenu/StoryRewardPanel.h"

#include <cstdio>
#include <cstring>

#include "platform/Math.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/AdvMenu/RewardHeaderElement.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuButtons.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuDraw.h"
#include "TZSrc/Scene/AdvMenu/StoryScenarioEntry.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/UI/FormatNumberWithCommas.h"
#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_Sprite.h"

namespace Scene::AdvMenu {

namespace {

namespace sd = story_draw;
namespace m = plat::math;

constexpr int32_t kWindowLayer = 138;
constexpr int32_t kListLayer = 139;
constexpr const char* kFanIcon = "Common_FanIcon_02.hip";
constexpr const char* kCoinIcon = "Common_CoinIcon_02.hip";

// A named image at the design top-left (dx, dy) under the element's matrix.
void DrawRewardPart(const char* image, float dx, float dy, float w, float h, const float insets[4], float insetScale,
                    uint32_t colour, float depth, int32_t layer, int32_t flags, const TextTransform* transform)
{
    const float rect[4] = {dx * sd::kToScreen, dy * sd::kToScreen, w * sd::kToScreen, h * sd::kToScreen};
    sd::DrawNamedImage(image, rect, insets, insetScale, insetScale, colour, depth, layer, flags, transform);
}

// Scales about the element's own origin and then moves it, so x and y are not scaled themselves:
// with s 0.5 and x 100, a point at 30 lands on 115. Swapping the two factors would scale the row's
// position too.
TextTransform ElementMatrix(float s, float x, float y)
{
    TextTransform t;
    const m::Matrix matrix = m::Scaling(s, s, 1.0f) * m::Translation(x, y, 0.0f);
    std::memcpy(t.matrix, matrix.data(), sizeof t.matrix);
    return t;
}

} // namespace

// ---- Item -----------------------------------------------------------------------------------

RewardItemElement::RewardItemElement() : m_amount(std::make_unique<Common::UI::game_UserResourceNumber>())
{
    height = kHeight;
    maskValue = 5;
    selectable = 1;
    alpha = 0xFF;
    scale = 1.0f;
    m_amount->SetActive(true);
    m_amount->SetAlignment(0, 0);
}

RewardItemElement::~RewardItemElement() = default;

// Frees the number widget ahead of the destructor. Set, Draw and GetAmountText test for the null
// this leaves, so they may still be called afterwards.
void RewardItemElement::Release() { m_amount.reset(); }

// Gives an empty string once the number is released. Otherwise the pointer comes from the number
// widget, so do not keep it across Set or Release.
const char* RewardItemElement::GetAmountText() const { return m_amount ? m_amount->GetText() : ""; }

// Vertical nudge of the row title in design units, added to 40 before scaling: language 3 draws at
// 43, language 1 at 39, an unlisted one at 40.
int32_t RewardItemElement::TitleOffsetFor(int32_t language)
{
    switch (language) {
    case 1:
    case 5:
    case 6:
    case 7:
    case 8:
        return -1;
    case 3:
        return 3;
    default:
        return 0;
    }
}

// Stores the names, the stamp and the amount text; an amount of 1500 becomes "*1,500". After
// Release the names and stamp still change, but the number is skipped.
void RewardItemElement::Set(const char* title, const char* icon, int32_t amount, bool stamped)
{
    CopyName32(m_title, title);
    CopyName32(m_icon, icon);
    m_stamped = stamped ? 1 : 0;
    if (!m_amount)
        return;
    char digits[32] = {};
    FormatNumberWithCommas(digits, amount);
    char text[sizeof digits + 1] = {};   // the star and every digit
    std::snprintf(text, sizeof text, "*%s", digits);
    m_amount->SetText(text);
    m_amount->UpdateSize(true);
}

void RewardItemElement::Draw(float x, float y, float depth, int32_t layer)
{
    const TextTransform transform = ElementMatrix(scale, x, y);
    // Images, title and number are all given this one flag word, so the whole row shares a single
    // mask setting. maskValue starts at 5, the same value ListLayout gives the list; change the
    // two together.
    const int32_t flags = int32_t(uint32_t(maskValue) | m_drawFlags);
    // The cast comes before the shift because a promoted int would push the top alpha bit into its
    // sign. Alpha 0x80 gives 0x80FFFFFF for white.
    const uint32_t a = uint32_t(alpha) << 24;
    const uint32_t white = a | 0x00FFFFFFu;

    const float full256[4] = {0.0f, 0.0f, 256.0f, 256.0f};
    DrawRewardPart("Common_ItemBg_00.hip", -13.0f, -43.0f, 256.0f, 256.0f, full256, 0.85f, white, depth, layer, flags,
           &transform);
    const float full128[4] = {0.0f, 0.0f, 128.0f, 128.0f};
    DrawRewardPart(m_icon, 39.0f, 6.0f, 128.0f, 128.0f, full128, 0.85f, white, depth, layer, flags, &transform);
    // A failed lookup only leaves out the dotted line; the rest of the row is still drawn.
    int32_t dots = -1;
    if (Common::UI::FindUIImage("Common_DotLine_00.hip", &dots))
        DrawImageRotated(dots, 41.0f * sd::kToScreen, 118.0f * sd::kToScreen, 992.0f * sd::kToScreen, 32.0f * sd::kToScreen, depth, layer,
                         a | 0xCACACAu, 1, 32.0f * sd::kToScreen, 32.0f * sd::kToScreen, 1.0f, 1.0f, &transform, flags);
    if (m_stamped)
        DrawRewardPart("Common_Stamp.hip", 821.0f, -4.0f, 128.0f, 128.0f, full128, 1.0f, white, depth, layer, flags,
               &transform);

    TextDrawParam title;
    title.posX = 165.0f * sd::kToScreen;
    title.posY = float(40 + TitleOffsetFor(sd::LanguageSetting())) * sd::kToScreen;
    title.depth = depth;
    title.renderLayer = layer;
    title.textId = m_title;
    title.colour = a | sd::kTextBrown;
    title.renderParam = flags;
    title.transform = &transform;
    cons_LocalizeText::DrawTextInLine(&title, 30.0f, 1, 0);

    // Only the number and its band may follow this return, since a released row still has to show
    // its icon, title and stamp.
    if (!m_amount)
        return;
    const float band[4] = {30.0f, 0.0f, 4.0f, 64.0f};
    int32_t bandImage = -1;
    if (Common::UI::FindUIImage("Common_TextBg_00.hip", &bandImage)) {
        // The band's width follows the number's measured width plus a fixed margin, so longer
        // amounts get a longer band.
        const float rect[4] = {161.0f * sd::kToScreen, 62.0f * sd::kToScreen, m_amount->GetTextWidth() + 21.333f, 64.0f * sd::kToScreen};
        DrawSprite2D(bandImage, rect, band, depth, layer, white, 1, 0, &transform, 0, flags, 0, 1.0f, 1.0f);
    }
    m_amount->SetDepth(depth, layer, false);
    m_amount->SetDrawModeWord(uint32_t(flags));
    const m::Matrix world = m::Scaling(scale, scale, 1.0f) * m::Translation(x + 118.0f, y + 52.0f, depth);
    m_amount->Draw(world, a | sd::kTextBrown);
}

// ---- Panel ----------------------------------------------------------------------------------

Common::UI::ScrollViewParam StoryRewardPanel::ListLayout()
{
    Common::UI::ScrollViewParam p;
    p.originX = 500.0f;
    p.originY = 150.667f;
    p.viewWidth = 726.667f;
    p.viewHeight = 420.0f;
    p.mode = Common::UI::kModeFree;
    p.barAllowed = 1;
    p.barStyle = 1;
    p.barOffsetX = -9.333f;
    p.barOffsetY = 13.333f;
    p.rightStick = 1;
    p.unused = 1;
    p.scrollStep = 10.0f;
    p.cursorSound = 0;
    p.maskValue = 5;
    p.bottomMargin = -66.667f;
    p.trackExtra = -20.0f;
    return p;
}

StoryRewardPanel::StoryRewardPanel()
{
    m_list.Create();
    m_list.Setup(ListLayout());
}

StoryRewardPanel::~StoryRewardPanel()
{
    DeleteElements();
    m_list.Destroy();
}

// Each row's Release runs while the list still holds it; after m_list.DeleteElements the pointers
// are dead. GetElements may return null, in which case there is nothing to release.
void StoryRewardPanel::DeleteElements()
{
    if (const std::vector<Common::UI::game_ElementBase*>* elements = m_list.GetElements()) {
        for (Common::UI::game_ElementBase* e : *elements)
            e->Release();
    }
    m_list.DeleteElements();
}

// Same idea as the item's nudge but with its own table, where unlisted languages get -2: the
// window title then sits at 169 instead of 171.
int32_t StoryRewardPanel::TitleOffsetFor(int32_t language)
{
    switch (language) {
    case 0:
        return 0;
    case 2:
        return -1;
    case 3:
        return 1;
    default:
        return -2;
    }
}

// Rebuilds the list from nothing, so it can be called again for another chapter. Holds and cursor
// are reset before the old rows go, so that neither still refers to a deleted row.
void StoryRewardPanel::ShowChapter(const StoryChapterRecord& record)
{
    m_clearLevel = record.clearLevel;
    m_list.ReleaseHolds();
    m_list.ResetCursor();
    DeleteElements();

    const auto header = [this](const char* title) {
        auto* e = new RewardHeaderElement();
        e->SetTitle(title);
        // The tint is read as the rows are built, whereas Draw reads m_tint every frame for the
        // title band; set the tint before calling this.
        e->SetTint(m_tint);
        m_list.AddElement(e);
    };
    const auto item = [this](const char* title, const char* icon, int32_t amount, bool stamped) {
        auto* e = new RewardItemElement();
        e->Set(title, icon, amount, stamped);
        m_list.AddElement(e);
    };
    // Every win pays the first group, so it is never stamped.
    header("Common_CompetitionClear");
    item("Common_Number_Of_Fans", kFanIcon, record.constantFollower, m_clearLevel >= 3);
    item("Common_TP", kCoinIcon, record.constantTp, m_clearLevel >= 3);
    header("Story_ScenarioClear");
    // Level 1 is enough to stamp this group, while the competition group below needs 2. A record
    // at level 1 therefore shows these rows stamped and those last two open.
    item("Common_Number_Of_Fans", kFanIcon, record.storyFirstFollower, m_clearLevel >= 1);
    item("Common_TP", kCoinIcon, record.storyFirstTp, m_clearLevel >= 1);
    // Despite its name the field selects the kind of one extra row: 1 a ticket, 2 fans, 3 TP.
    // Other values, 0 included, add no row. The amount comes from rewordItemAmount in all three
    // cases, and the stamp follows the scenario group the row belongs to.
    switch (record.scoutTicketReward) {
    case 1:
        item("Shop_Item_ticket_02", "Common_Ticket_Scout_02.hip", record.rewordItemAmount, m_clearLevel >= 1);
        break;
    case 2:
        item("Common_Number_Of_Fans", kFanIcon, record.rewordItemAmount, m_clearLevel >= 1);
        break;
    case 3:
        item("Common_TP", kCoinIcon, record.rewordItemAmount, m_clearLevel >= 1);
        break;
    default:
        break;
    }
    header("Story_CompetitionClear");
    item("Common_Number_Of_Fans", kFanIcon, record.sportsFirstFollower, m_clearLevel >= 2);
    item("Common_TP", kCoinIcon, record.sportsFirstTp, m_clearLevel >= 2);
}

void StoryRewardPanel::Update() { m_list.Update(sd::kMenuPad); }

// x is the slide offset in design units, added before scaling: -30 puts the list at 720 times
// kToScreen. Draw does not move the list, so without this call the rows would stay behind while
// the window slides.
void StoryRewardPanel::SetOffset(float x) { m_list.SetPosition((750.0f + x) * sd::kToScreen, 226.0f * sd::kToScreen); }

void StoryRewardPanel::Draw(float alpha, float x)
{
    // alpha must lie between 0 and 1; 0.5 becomes 127, or 0x7F000000. The colours are OR-ed onto
    // this, so m_tint has to keep its top byte zero or the band would not fade with the window.
    const uint32_t a = uint32_t(alpha * 255.0f) << 24;
    const uint32_t white = a | 0x00FFFFFFu;
    TextTransform block;
    block.words[0] = 1;

    const float windowInsets[4] = {56.0f, 56.0f, 16.0f, 16.0f};
    DrawRewardPart("Common_SubWindow.hip", 707.0f + x, 110.0f, 1176.0f, 810.0f, windowInsets, 1.0f, white, 0.0f,
           kWindowLayer, 0, nullptr);
    const float bandInsets[4] = {30.0f, 30.0f, 4.0f, 4.0f};
    DrawRewardPart("Common_TitleBg_00.hip", 738.0f + x, 139.0f, 1114.0f, 64.0f, bandInsets, 1.0f, a | m_tint, 0.0f,
           kWindowLayer, 0, &block);
    DrawRewardPart("Common_PopInsideBg_00.hip", 755.0f + x, 211.0f, 1080.0f, 660.0f, bandInsets, 1.0f, white, 0.0f,
           kWindowLayer, 0, &block);

    TextDrawParam title;
    title.posX = (1295.0f + x) * sd::kToScreen;
    title.posY = float(171 + TitleOffsetFor(sd::LanguageSetting())) * sd::kToScreen;
    title.depth = 0.0f;
    title.renderLayer = kWindowLayer;
    title.textId = "Story_Reword";
    title.colour = white;
    title.transform = &block;
    cons_LocalizeText::DrawTextInLine(&title, 30.0f, 1, 1);

    // The list receives the same fade as a byte, converted the same way as above, so the rows and
    // the window fade in step.
    m_list.SetAlpha(uint8_t(alpha * 255.0f));
    m_list.DrawAt(0.0f, kListLayer);
}

} // namespace Scene::AdvMenu
