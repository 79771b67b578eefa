/*
 * Draws a framed reward list and paces its reveal. Items are built complete, then moved through
 * clips: HideItems puts them in "prein", StartReveal opens the first, and Update starts another
 * whenever the item counter runs out, while a second counter drives the scroll. Elements added
 * before Setup wait in m_pending and enter the list there; m_items points at the same items
 * without owning them. Draw places frame and list by hand, as the background is not attached as a
 * child.
 */
#include "TZSrc/UI/Reward/game_RewardScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Math.h"
#include "QXLib/Core/QX_Util.h"
#include "TZSrc/UI/FormatNumberWithCommas.h"
#include "TZSrc/Scene/AdvMenu/RewardHeaderElement.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::Common::UI {

namespace {

namespace m = plat::math;

constexpr uint32_t kTextColour = 0xFF794016u;

// A pose with keys at frame 0 alone. The flash keeps alpha 1 but has scale 0, so it covers nothing
// until "in" enlarges it.
constexpr UIClipKey kPreIn[] = {
    UIValueKey("root/Effect", kPropColorA, 0, 1),   UIValueKey("root/Effect", kPropScaleX, 0, 0),
    UIValueKey("root/Effect", kPropScaleY, 0, 0),   UIValueKey("root/Icon", kPropColorA, 0, 0),
    UIValueKey("root/Icon", kPropScaleX, 0, 0),     UIValueKey("root/Icon", kPropScaleY, 0, 0),
    UIValueKey("root/GetIcon", kPropColorA, 0, 0),  UIValueKey("root/AmountBg", kPropColorA, 0, 0),
    UIValueKey("root/Name", kPropColorA, 0, 0),     UIEventKey("root", 0, "img:RewardEffect00.hip"),
};
// Three overlapping parts: the flash grows to 2.5 and fades out by frame 20, icon, name and amount
// come in between frames 6 and 28, and the stamp lands between 35 and 52 with its sound at 40.
// Items start 30 frames apart, so an item's stamp lands while the following item's flash is
// already playing.
constexpr UIClipKey kIn[] = {
    UIValueKey("root/Effect", kPropColorA, 0, 1),     UIValueKey("root/Effect", kPropColorA, 18, 1),
    UIValueKey("root/Effect", kPropColorA, 20, 0),    UIValueKey("root/Effect", kPropScaleX, 0, 0),
    UIValueKey("root/Effect", kPropScaleX, 11, 2),    UIValueKey("root/Effect", kPropScaleX, 20, 2.5f),
    UIValueKey("root/Effect", kPropScaleY, 0, 0),     UIValueKey("root/Effect", kPropScaleY, 11, 2),
    UIValueKey("root/Effect", kPropScaleY, 20, 2.5f), UIEventKey("root", 0, "img:RewardEffect00.hip"),
    UIEventKey("root", 6, "img:RewardEffect01.hip"),    UIEventKey("root", 9, "img:RewardEffect02.hip"),
    UIEventKey("root", 12, "img:RewardEffect03.hip"),   UIEventKey("root", 40, "se:se485.wav"),
    UIValueKey("root/Icon", kPropColorA, 0, 0),       UIValueKey("root/Icon", kPropColorA, 17, 0.5f),
    UIValueKey("root/Icon", kPropColorA, 26, 1),      UIValueKey("root/Icon", kPropScaleX, 0, 0),
    UIValueKey("root/Icon", kPropScaleX, 6, 0),       UIValueKey("root/Icon", kPropScaleX, 14, 0.95f),
    UIValueKey("root/Icon", kPropScaleX, 17, 0.95f),  UIValueKey("root/Icon", kPropScaleX, 26, 0.75f),
    UIValueKey("root/Icon", kPropScaleX, 28, 0.8f),   UIValueKey("root/Icon", kPropScaleY, 0, 0),
    UIValueKey("root/Icon", kPropScaleY, 6, 0),       UIValueKey("root/Icon", kPropScaleY, 14, 0.95f),
    UIValueKey("root/Icon", kPropScaleY, 17, 0.95f),  UIValueKey("root/Icon", kPropScaleY, 26, 0.75f),
    UIValueKey("root/Icon", kPropScaleY, 28, 0.8f),   UIValueKey("root/AmountBg", kPropColorA, 0, 0),
    UIValueKey("root/AmountBg", kPropColorA, 6, 0),   UIValueKey("root/AmountBg", kPropColorA, 14, 1),
    UIValueKey("root/Name", kPropColorA, 0, 0),       UIValueKey("root/Name", kPropColorA, 6, 0),
    UIValueKey("root/Name", kPropColorA, 16, 1),      UIValueKey("root/GetIcon", kPropColorA, 0, 0),
    UIValueKey("root/GetIcon", kPropColorA, 35, 0),   UIValueKey("root/GetIcon", kPropColorA, 37, 0.5f),
    UIValueKey("root/GetIcon", kPropColorA, 45, 1),   UIValueKey("root/GetIcon", kPropScaleX, 35, 1.5f),
    UIValueKey("root/GetIcon", kPropScaleX, 45, 0.9f), UIValueKey("root/GetIcon", kPropScaleX, 52, 1),
    UIValueKey("root/GetIcon", kPropScaleY, 35, 1.5f), UIValueKey("root/GetIcon", kPropScaleY, 45, 0.9f),
    UIValueKey("root/GetIcon", kPropScaleY, 52, 1),
};
constexpr UIClipKey kIdle[] = {UIValueKey("root/Effect", kPropColorA, 0, 0)};
constexpr UIClipDef kItemClips[3] = {
    MakeUIClip("prein", "", false, kPreIn),
    MakeUIClip("in", "idle", false, kIn),
    MakeUIClip("idle", "", true, kIdle),
};

} // namespace

// ---- Framed icon ------------------------------------------------------------------------

game_RewardItemIcon::game_RewardItemIcon() { game_RewardItemIcon::Initialize(true); }

void game_RewardItemIcon::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_background, "icon_bg");
    AttachNamed(m_background, m_icon, "icon");
    AttachNamed(m_background, m_labelBackground, "text_bg");
    AttachNamed(m_labelBackground, m_label, "text");
}

void game_RewardItemIcon::Setup(bool showLabel)
{
    SetImageOrBlank(m_background, "Common_ItemBg_00.hip");
    m_background.SetMargins(58.0f, 58.0f, 58.0f, 58.0f);
    m_background.ApplyMarginsToUV();
    m_background.FitToImage(false);
    m_icon.SetPosition(0.0f, -3.33f);
    SetImageOrBlank(m_labelBackground, "Common_TextBg_00.hip");
    m_labelBackground.SetStretchRegion(30.0f, 0.0f, 4.0f, 32.0f);
    m_labelBackground.SetAnchor(0.5f, 1.0f);
    m_labelBackground.SetPivot(0.5f, 1.0f);
    m_labelBackground.SetPosition(0.0f, -5.0f);
    m_labelBackground.SetActive(showLabel);
    m_label.SetLineHeight(17.0f);
    m_label.SetColour(kTextColour);
    m_label.SetTextColour(kTextColour);
    SetSize(m_background.GetWidth(), m_background.GetHeight());
    SaveState(true);
}

void game_RewardItemIcon::SetIcon(const char* image)
{
    SetImageOrBlank(m_icon, image);
    m_icon.FitToImage(true);
    // Setup saved the tree before the icon had its image, so the fitted size is saved here.
    m_icon.SaveState(false);
}

void game_RewardItemIcon::SetMaskWord(uint32_t word)
{
    m_background.SetDrawModeWord(word);
    m_icon.SetDrawModeWord(word);
    m_labelBackground.SetDrawModeWord(word);
    m_label.SetDrawModeWord(word);
}

// ---- Item view ---------------------------------------------------------------------------

game_RewardItemScrollElement::RewardItemView::RewardItemView() { RewardItemView::Initialize(true); }

void game_RewardItemScrollElement::RewardItemView::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    // The clip tables address the parts as root/Icon, root/Effect and so on; a name changed here
    // has to change there too.
    AttachNamed(*this, icon, "Icon");
    AttachNamed(*this, effect, "Effect");
    AttachNamed(*this, name, "Name");
    AttachNamed(*this, amountBackground, "AmountBg");
    AttachNamed(amountBackground, amount, "Amount");
    AttachNamed(*this, stamp, "GetIcon");
    AttachNamed(*this, dotLine, "DotLine");
    SetAnimationTable(kItemClips, 3);
}

void game_RewardItemScrollElement::RewardItemView::Setup()
{
    icon.Setup(false);
    icon.SetPosition(-297.33f, 0.0f);
    icon.SetScale(0.8f, 0.8f);

    SetImageOrBlank(effect, "RewardEffect00.hip");
    effect.FitToImage(true);
    effect.SetPosition(-297.33f, 0.0f);
    // Starts at scale 0, which the saved state also records, so the flash stays unseen until a
    // clip scales it.
    effect.SetScale(0.0f, 0.0f);
    effect.SetColour(0xFFFFF988u);

    name.SetPivot(0.0f, 0.5f);
    name.SetPosition(-249.33f, -11.33f);
    name.SetSize(672.0f, 90.67f);
    name.SetAlignment(0, 1);
    name.SetTextColour(kTextColour);

    SetImageOrBlank(amountBackground, "Common_TextBg_00.hip");
    amountBackground.SetStretchRegion(30.0f, 0.0f, 4.0f, 64.0f);
    // With the pivot at the left, the strip keeps its left edge in line with the name and widens
    // to the right when SetData resizes it.
    amountBackground.SetPivot(0.0f, 0.5f);
    amountBackground.SetPosition(-249.33f, 24.0f);
    amountBackground.SetSize(93.33f, 42.67f);

    amount.SetAnchor(0.0f, 0.5f);
    amount.SetPivot(0.0f, 0.5f);
    amount.SetPosition(8.0f, 0.0f);
    amount.SetSize(75.33f, 33.33f);
    amount.SetAlignment(2, 1);
    amount.SetColour(kTextColour);
    amount.SetSpacing(0.667f);

    SetImageOrBlank(stamp, "Common_Stamp.hip");
    stamp.FitToImage(true);
    stamp.SetPosition(240.0f, 0.0f);

    SetImageOrBlank(dotLine, "Common_DotLine_00.hip");
    dotLine.SetSize(666.67f, 21.33f);
    dotLine.SetTiling();
    dotLine.SetPosition(0.0f, 44.0f);
    dotLine.SetColour(0xFFCACACAu);

    SetSize(kWidth, kHeight);
    SaveState(true);
}

void game_RewardItemScrollElement::RewardItemView::SetMaskWord(uint32_t word)
{
    icon.SetMaskWord(word);
    effect.SetDrawModeWord(word);
    name.SetDrawModeWord(word);
    amountBackground.SetDrawModeWord(word);
    amount.SetDrawModeWord(word);
    stamp.SetDrawModeWord(word);
    dotLine.SetDrawModeWord(word);
}

void game_RewardItemScrollElement::RewardItemView::OnAnimationEvent(float, const char* text)
{
    if (!text)
        return;
    const char* colon = std::strchr(text, ':');
    if (!colon)
        return;
    // Room for seven characters and the terminator, which the zero fill supplies because memcpy
    // copies none. For "img:RewardEffect01.hip" the length is 3, kind becomes "img" and the image
    // name starts after the colon; a prefix of eight or more characters is dropped.
    char kind[8] = {};
    const size_t length = size_t(colon - text);
    if (length >= sizeof kind)
        return;
    std::memcpy(kind, text, length);
    if (EqualAsciiNoCase(kind, "img"))
        effect.SetImage(colon + 1);   // no refit: the flash keeps its size
    else if (EqualAsciiNoCase(kind, "se"))
        PlaySeByName(MakeName32(colon + 1));
}

// ---- Item element -----------------------------------------------------------------------

game_RewardItemScrollElement::game_RewardItemScrollElement()
{
    height = kHeight;
    maskValue = kMaskValue;
    selectable = 1;
    alpha = 0xFF;
    scale = 1.0f;
}

void game_RewardItemScrollElement::Initialize()
{
    // Has to run before SetData: Setup puts the amount strip back to 93.33 wide and saves the
    // state, which would undo the size fitted to the text.
    m_view.Setup();
    // Our nodes are placed by their pivot: the view's top-left corner goes to the item's.
    m_view.SetAnchor(0.0f, 0.0f);
    m_view.SetPivot(0.0f, 0.0f);
    m_view.SetPosition(0.0f, -5.33f);
    m_view.SaveState(false);
}

void game_RewardItemScrollElement::Update() { m_view.UpdateTree(); }

void game_RewardItemScrollElement::SetData(const char* textId, const char* image, int64_t amount, bool stamped)
{
    m_view.icon.SetIcon(image);
    m_view.name.SetTextID(textId, true);
    char digits[32] = {};
    FormatNumberWithCommas(digits, amount);
    // One more than the digits for the "*": the widest amount (26 characters with its sign
    // and separators) always fits whole.
    char text[sizeof digits + 1] = {};
    std::snprintf(text, sizeof text, "*%s", digits);
    m_view.amount.SetText(text);
    m_view.amount.UpdateSize(true);
    // The strip keeps the 18 units of side space it has in Setup (93.33 - 75.33, 8 of them on the
    // left), so a text 120 wide gets a strip of 138. The amount must be measured first.
    m_view.amountBackground.SetSize(m_view.amount.GetWidth() + (93.33f - 75.33f), m_view.amountBackground.GetHeight());
    // Saves the new sizes property by property, so the other saved values stay as Setup recorded
    // them.
    for (int32_t property : {kPropWidth, kPropHeight}) {
        m_view.name.SaveProperty(property);
        m_view.amount.SaveProperty(property);
        m_view.amountBackground.SaveProperty(property);
    }
    m_view.stamp.SetActive(stamped);
}

void game_RewardItemScrollElement::Draw(float x, float y, float depth, int32_t layer)
{
    m_view.SetDepth(depth, layer, true);
    m_view.SetMaskWord(kMaskDrawWord | maskValue);
    const m::Vec2 position{x, y};
    const m::Vec2 size{scale, scale};
    m_view.DrawTreeAt(&position, &size, 0.0f, float(alpha) / 255.0f);
}

// ---- Scroll view -------------------------------------------------------------------------

game_RewardScrollView::game_RewardScrollView()
{
    // The list has to exist first, because Initialize clears it through DeleteElements.
    m_list.Create();
    game_RewardScrollView::Initialize(true);
}

game_RewardScrollView::~game_RewardScrollView()
{
    DeleteElements();
    m_list.Destroy();
}

void game_RewardScrollView::DeleteElements()
{
    m_list.Clear();   // the list releases and deletes its elements
    for (game_ElementBase* element : m_pending) {
        element->Release();
        delete element;
    }
    m_pending.clear();
    // These pointed at elements deleted above, by the list or from m_pending, so they must not
    // outlive this call.
    m_items.clear();
}

void game_RewardScrollView::Append(game_ElementBase* element)
{
    // Either container owns the element from here on, and Setup moves the waiting ones over in
    // order, so headers stay above the items added after them.
    if (m_listReady)
        m_list.AddElement(element);
    else
        m_pending.push_back(element);
}

void game_RewardScrollView::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    m_background.Initialize(true);
    m_background.SetName("bg", 0);
    DeleteElements();
    m_listReady = false;
    m_items.reserve(8);
    m_state = kIdle;
    m_next = 0;
}

void game_RewardScrollView::Setup(UIPoint size, uint8_t maskValue)
{
    m_background.SetSize(size.x, size.y);
    SetImageOrBlank(m_background, "Common_PopInsideBg_00.hip");
    m_background.SetStretchRegion(30.0f, 30.0f, 4.0f, 4.0f);
    ScrollViewParam p;
    p.viewWidth = size.x - kScrollBarWidth;
    // Leaves 10 above and 10 below the list, matching the offset in Draw: a frame 400 high gives a
    // view of 380.
    p.viewHeight = size.y - 20.0f;
    p.mode = kModeFree;
    p.barAllowed = 1;
    p.barStyle = 1;
    p.barOffsetX = 14.67f;
    p.rightStick = 1;
    p.scrollStep = 10.0f;
    p.maskValue = maskValue;
    m_list.Setup(p);
    m_listReady = true;
    for (game_ElementBase* element : m_pending)
        m_list.AddElement(element);
    // Emptied without deleting: the list now owns these elements, and a pointer left here would be
    // deleted twice.
    m_pending.clear();
    SetSize(size.x, size.y);
    SaveState(false);
}

void game_RewardScrollView::AddHeader(const char* textId)
{
    auto* header = new Scene::AdvMenu::RewardHeaderElement();
    header->SetTint(kHeaderColour);
    header->SetTitle(textId);
    // Not recorded in m_items, so a header plays no clip and adds no time to the reveal.
    Append(header);
}

void game_RewardScrollView::AddItem(const char* textId, const char* image, int64_t amount, bool stamped)
{
    auto* item = new game_RewardItemScrollElement();
    item->Initialize();
    item->SetData(textId, image, amount, stamped);
    Append(item);
    m_items.push_back(item);
}

void game_RewardScrollView::HideItems()
{
    m_state = kHidden;
    m_next = 0;
    for (game_RewardItemScrollElement* item : m_items)
        item->PlayPreIn();
}

void game_RewardScrollView::StartReveal()
{
    // With no items RevealNext starts nothing, and the state remains kRevealing until Update sees
    // both counters at their end.
    m_state = kRevealing;
    m_next = 0;
    RevealNext();
}

bool game_RewardScrollView::RevealNext()
{
    if (m_next >= m_items.size())
        return false;
    // The scroll is timed once, with the first item, to span the whole reveal: four items give 120
    // frames.
    if (m_next == 0) {
        m_scrollTotal = std::max(kItemFrames * int32_t(m_items.size()), 0);
        m_scrollFrame = 0;
    }
    m_items[m_next]->PlayIn();
    m_itemLength = kItemFrames;
    m_itemFrame = 0;
    ++m_next;
    return true;
}

void game_RewardScrollView::SkipReveal()
{
    if (m_state != kRevealing)
        return;
    for (game_RewardItemScrollElement* item : m_items)
        item->PlayIdle();
    // Both counters go to their end and no item is left to start, but the state stays kRevealing.
    // The next Update performs the last scroll step, finds nothing to reveal and returns to kIdle,
    // so IsRevealing is still true until then.
    m_itemLength = m_itemFrame = kItemFrames;
    m_scrollTotal = std::max(m_scrollTotal, 0);
    m_scrollFrame = m_scrollTotal;
    m_next = uint32_t(m_items.size());
}

bool game_RewardScrollView::UpdateScrollInput(int32_t pad)
{
    const float before = m_list.GetScrollY();
    m_list.UpdateInput(pad);
    return m_list.GetScrollY() != before;
}

void game_RewardScrollView::Update()
{
    // The reveal ends 30 frames into the last item's clip, before its stamp lands, so the elements
    // must be stepped in the other states too.
    if (m_state != kRevealing) {
        m_list.UpdateElements();
        return;
    }
    if (m_itemFrame < m_itemLength)
        ++m_itemFrame;
    if (m_scrollFrame < m_scrollTotal)
        ++m_scrollFrame;
    if (m_scrollTotal > 0) {
        const float t = SigmoidLerp(0.0f, 1.0f, float(m_scrollFrame) / float(m_scrollTotal), 3.0f);
        // The step is the distance from the list's present ratio to the curve's, so it makes up
        // for any earlier difference: with the list at 0.25, a target of 0.5 and a range of 200 it
        // is 50.
        m_list.SetScrollStep((t - m_list.GetScrollRatio()) * m_list.GetScrollRange());
        m_list.Step(true);
    } else {
        m_list.UpdateElements();
    }
    // The order of the tests matters, since RevealNext starts a clip: it is called once the
    // current item's 30 frames are up, and the scroll is checked when no item remains. With four
    // items the later ones start at updates 30, 60 and 90, and the state turns idle at 120.
    if (m_itemFrame >= m_itemLength && !RevealNext() && m_scrollFrame == m_scrollTotal) {
        m_state = kIdle;
        m_next = 0;
        // Puts back the step given in Setup, which the reveal replaced with its own distances.
        m_list.SetScrollStep(10.0f);
    }
}

void game_RewardScrollView::Draw(const plat::math::Matrix& world, uint32_t colour)
{
    const float a = float(colour >> 24) / 255.0f;
    const uint8_t alphaByte = uint8_t(std::clamp(a * 255.0f, 0.0f, 255.0f));
    ClearMaskFullScreen();
    const float width = GetWidth(), height = GetHeight();
    // The frame is placed about the view's anchor point; our world origin is its top-left
    // corner, where the list starts (10 below it, the frame's inner margin).
    const m::Matrix frame = m::Translation(width * GetPropertyValue(kPropAnchorX),
                                           height * GetPropertyValue(kPropAnchorY), 0.0f) *
                            world;
    m_background.SetDepth(GetDepth(), GetLayer(), false);
    m_background.DrawTree(&frame, a);
    // Goes through world, not frame, so the anchor shift does not move the list and the 10 scales
    // with the view.
    const m::Vec2 origin = m::TransformCoord(m::Vec2{0.0f, 10.0f}, world);
    // The length of the first matrix row is the scale along x, which holds under rotation too. The
    // list takes this single factor, so a different scale along y does not reach it.
    const float s = std::sqrt(frame.m[0][0] * frame.m[0][0] + frame.m[0][1] * frame.m[0][1] +
                              frame.m[0][2] * frame.m[0][2] + frame.m[0][3] * frame.m[0][3]);
    m_list.SetScale(s);
    m_list.SetAlpha(alphaByte);
    m_list.DrawOffset(std::floor(origin.x), std::floor(origin.y), GetDepth(), GetLayer());
}

} // namespace Scene::Common::UI
