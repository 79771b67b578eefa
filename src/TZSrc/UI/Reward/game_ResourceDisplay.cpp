/*
 * Builds and fills rows made of an icon, a number, an arrow and a second number, plus a panel that
 * hangs four such rows on three backgrounds. Constructors create the node trees through
 * Initialize, and the panel's Setup then places the rows and calls SetupKind on each. SetupKind
 * measures a row at its largest amount and saves that layout. SetAmounts later changes only the
 * digits and what is visible, so nothing moves. SetupKind has to come first, because it loads the
 * maximum used for clamping and ends by resetting both numbers to 0.
 */
#include "TZSrc/UI/Reward/game_ResourceDisplay.h"

#include <algorithm>
#include <limits>

#include "TZSrc/UI/UIWidgetParts.h"
#include "TZSrc/UI/game_DesignButton.h"

namespace Scene::Common::UI {

namespace {

struct KindLayout {
    float iconScale;
    float gap;   // after the icon
};
// Indexed directly by resource kind in SetupKind, where a non-null info is the only check. A kind
// that gains an info entry therefore needs a row here too.
constexpr KindLayout kKinds[4] = {{0.7f, 2.67f}, {0.6f, 4.67f}, {0.6f, 9.33f}, {0.6f, 9.33f}};

// Puts the anchor and pivot on the left edge at mid height, so a node's x is its left edge. The
// running x in SetupKind depends on this.
void LeftMiddle(game_UIObject& node)
{
    node.SetAnchor(0.0f, 0.5f);
    node.SetPivot(0.0f, 0.5f);
}

void SetupNumber(game_UserResourceNumber& number, uint32_t colour)
{
    LeftMiddle(number);
    number.SetColour(colour);
    number.SetAlignment(2, 1);
    number.SetSpacing(game_ResourceDisplay::kGlyphSpacing);
}

// before + gained, held at the ends of the 64-bit range.
int64_t SaturatedSum(int64_t a, int64_t b)
{
    int64_t sum = 0;
    // Two numbers can overflow only when they share a sign, so the sign of b alone tells which end
    // was passed: the largest value plus 1 stays at the largest value.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

void SetupSlice(game_SliceSprite& slice, const char* image, float sx, float sy, float sw, float sh, float w, float h)
{
    SetImageOrBlank(slice, image);
    slice.SetStretchRegion(sx, sy, sw, sh);
    slice.SetSize(w, h);
}

} // namespace

// ---- One resource ---------------------------------------------------------------------

game_ResourceDisplay::game_ResourceDisplay() { game_ResourceDisplay::Initialize(true); }

void game_ResourceDisplay::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_icon, "icon");
    LeftMiddle(m_icon);
    AttachNamed(*this, m_before, "before");
    SetupNumber(m_before, kBeforeColour);
    AttachNamed(*this, m_arrow, "arrow");
    LeftMiddle(m_arrow);
    AttachNamed(*this, m_after, "after");
    SetupNumber(m_after, kAfterColour);
}

// Works left to right, each node starting where the scaled width of the one before ends. An icon
// 50 wide of kind 1 puts the before number at 50 * 0.6 + 4.67 = 34.67.
void game_ResourceDisplay::SetupKind(int32_t kind)
{
    const UserResourceInfo* info = GetUserResourceInfo(kind);
    float iconScale = 1.0f, gap = 0.0f;
    if (info) {
        m_maximum = info->maximum;
        iconScale = kKinds[kind].iconScale;
        gap = kKinds[kind].gap;
        SetImageOrBlank(m_icon, info->iconImage);
        m_icon.FitToImage(true);
    }
    m_icon.SetScale(iconScale, iconScale);

    SetImageOrBlank(m_arrow, "Common_TriangleIcon_02.hip");
    m_arrow.SetMargins(4.0f, 8.0f, 0.0f, 0.0f);
    m_arrow.ApplyMarginsToUV();
    m_arrow.FitToImage(false);
    m_arrow.SetScale(0.8f, 0.8f);

    // Both numbers hold the maximum while their widths are read below, which reserves room for the
    // widest amount. Measuring a smaller number would let longer ones run into the arrow.
    for (game_UserResourceNumber* number : {&m_before, &m_after}) {
        number->SetNumber(m_maximum);
        number->UpdateSize(true);
    }

    m_icon.SetPosition(0.0f, 0.0f);
    float x = m_icon.GetWidth() * iconScale + gap;
    float height = m_icon.GetHeight() * m_icon.GetPropertyValue(kPropScaleY);
    for (game_UIObject* node : {static_cast<game_UIObject*>(&m_before), static_cast<game_UIObject*>(&m_arrow),
                                static_cast<game_UIObject*>(&m_after)}) {
        node->SetPosition(x, 0.0f);
        x += node->GetWidth() * node->GetPropertyValue(kPropScaleX);
        height = std::max(height, node->GetHeight() * node->GetPropertyValue(kPropScaleY));
    }
    SetSize(x, height);
    for (game_UIObject* node : {static_cast<game_UIObject*>(&m_icon), static_cast<game_UIObject*>(&m_before),
                                static_cast<game_UIObject*>(&m_arrow), static_cast<game_UIObject*>(&m_after)})
        node->SaveState(false);
    SaveState(false);

    // Must follow the measuring and saving above. The row then waits as a plain 0, without arrow
    // or after amount, until SetAmounts is called.
    for (game_UserResourceNumber* number : {&m_before, &m_after}) {
        number->SetNumber(0);
        number->UpdateSize(false);
    }
    m_arrow.SetActive(false);
    m_after.SetActive(false);
}

// The sum starts from the unclamped amount, and only the results are clamped. With a maximum of
// 99, 95 and 10 show 95 and 99, 120 and -30 show 99 and 90, and 5 and -8 show 5 and 0.
bool game_ResourceDisplay::SetAmounts(int64_t before, int64_t gained)
{
    const int64_t shownBefore = std::clamp<int64_t>(before, 0, m_maximum);
    const int64_t after = SaturatedSum(before, gained);
    const int64_t shownAfter = after >= 0 ? std::min(after, m_maximum) : 0;
    m_before.SetNumber(shownBefore);
    m_before.UpdateSize(false);
    m_after.SetNumber(shownAfter);
    m_after.UpdateSize(false);
    // Tests the gain, not the shown numbers, so a player already at 99 who gains 5 still sees an
    // arrow between 99 and 99.
    m_arrow.SetActive(gained != 0);
    m_after.SetActive(gained != 0);
    return gained != 0;
}

// ---- The panel --------------------------------------------------------------------------

game_RewardUserResource::game_RewardUserResource() { game_RewardUserResource::Initialize(true); }

void game_RewardUserResource::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_moneyBg, "money_bg");
    AttachNamed(*this, m_fanBg, "fan_bg");
    AttachNamed(*this, m_ticketBg, "ticket_bg");
    // The rows are children of their backgrounds, so moving a background carries its rows along.
    // The ticket background carries two rows and the separator between them.
    AttachNamed(m_moneyBg, m_money, "money");
    AttachNamed(m_fanBg, m_fan, "fan");
    AttachNamed(m_ticketBg, m_scoutTicket, "scountticket");
    AttachNamed(m_ticketBg, m_separator, "separator");
    AttachNamed(m_ticketBg, m_roomTicket, "clubroomticket");
    for (game_UIObject* node : {static_cast<game_UIObject*>(&m_money), static_cast<game_UIObject*>(&m_fan),
                                static_cast<game_UIObject*>(&m_scoutTicket), static_cast<game_UIObject*>(&m_separator),
                                static_cast<game_UIObject*>(&m_roomTicket)})
        LeftMiddle(*node);
}

void game_RewardUserResource::Setup()
{
    SetupSlice(m_moneyBg, "Common_UserResource_Bg_01.hip", 200, 0, 6, 64, 413.33f, 50.67f);
    m_moneyBg.SetPosition(186.67f, -23.33f);
    m_money.SetPosition(20.0f, 0.0f);
    SetupSlice(m_fanBg, "Common_UserResource_Bg_01.hip", 200, 0, 6, 64, 413.33f, 50.67f);
    m_fanBg.SetPosition(-186.67f, -23.33f);
    m_fan.SetPosition(13.33f, 0.0f);
    SetupSlice(m_ticketBg, "Common_TicketBg_00.hip", 20, 0, 24, 64, 373.33f, 50.67f);
    m_ticketBg.SetPosition(0.0f, 23.33f);
    m_scoutTicket.SetPosition(16.67f, 0.0f);
    SetupSlice(m_separator, "Common_White_00.hip", 2, 0, 28, 32, 2.67f, 33.33f);
    m_separator.SetColour(0xFFDDDDDDu);
    // This centres the separator on the ticket background: 185.33 plus half of 2.67 is half of
    // 373.33. The room ticket row starts 8.67 after its right edge.
    m_separator.SetPosition(185.33f, 0.0f);
    m_roomTicket.SetPosition(196.67f, 0.0f);
    m_money.SetupKind(1);
    m_fan.SetupKind(0);
    m_scoutTicket.SetupKind(2);
    m_roomTicket.SetupKind(3);
    SetSize(kWidth, kHeight);
    SaveState(true);
}

} // namespace Scene::Common::UI
