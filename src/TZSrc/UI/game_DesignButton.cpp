/*
 * Assembles a button from a tree of sprites, labels and an icon, and animates it through constant
 * clips whose keys find the nodes by path. Construction builds the tree and its defaults, Setup or
 * the separate setters choose texts, images and stretch regions, and UpdateLayout turns the
 * measured sizes into node sizes and positions. UpdateLayout has to follow a change of text, icon,
 * plate or width, because the setters do not lay the button out themselves. It ends by saving the
 * layout, which is the base for the clips' relative keys.
 */
#include "TZSrc/UI/game_DesignButton.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::Common::UI {

namespace {

// These paths are made of the names Initialize gives the nodes; renaming a node there without
// changing its path here cuts its keys off from it.
constexpr const char* kOff = "root/animationRoot/off";
constexpr const char* kOn = "root/animationRoot/on";
constexpr const char* kFrame = "root/animationRoot/on/frame";
constexpr const char* kGrayout = "root/animationRoot/grayout";
constexpr const char* kRoot = "root/animationRoot";

constexpr const char* kOffImage = "Common_PopButton_00.hip";
constexpr const char* kOnImage = "Common_PopButton_01.hip";
constexpr const char* kWhiteLabelOffImage = "Common_PopButton_02.hip";
constexpr const char* kFrameImage = "Common_SelectFrame.hip";
constexpr const char* kGrayoutImage = "Common_SubWindowMask.hip";
constexpr UIPoint kFrameBase = {-52.0f, -16.0f};
constexpr float kFrameStretch[4] = {42.0f, 46.0f, 44.0f, 36.0f};
constexpr UIPoint kGrayoutBase = {-62.0f, -28.0f};
constexpr float kGrayoutStretch[4] = {22.0f, 22.0f, 20.0f, 20.0f};

constexpr int32_t A = kPropColorA, W = kPropWidth, H = kPropHeight, SX = kPropScaleX, SY = kPropScaleY,
                  PX = kPropPositionX;
constexpr int32_t R = kValueRelative;

constexpr UIClipKey kIdle[] = {UIValueKey(kOff, A, 0, 1), UIValueKey(kOn, A, 0, 0)};
constexpr UIClipKey kIn[] = {
    UIValueKey(kOff, A, 0, 1),        UIValueKey(kOff, A, 1, 0),        UIValueKey(kOn, A, 0, 0),
    UIValueKey(kOn, A, 1, 1),         UIValueKey(kFrame, A, 0, 0),      UIValueKey(kFrame, A, 1, 1),
    UIValueKey(kGrayout, A, 0, 0),    UIValueKey(kFrame, W, 0, 16, R),  UIValueKey(kFrame, W, 7, 0, R),
    UIValueKey(kFrame, H, 0, 16, R),  UIValueKey(kFrame, H, 7, 0, R),
};
constexpr UIClipKey kOut[] = {
    UIValueKey(kOff, A, 0, 0), UIValueKey(kOff, A, 1, 0), UIValueKey(kOff, A, 2, 1),
    UIValueKey(kOn, A, 0, 1),  UIValueKey(kOn, A, 1, 1),  UIValueKey(kOn, A, 2, 0),
};
constexpr UIClipKey kPick[] = {
    UIValueKey(kOff, A, 0, 0),        UIValueKey(kOn, A, 0, 1),
    UIValueKey(kFrame, W, 0, 0, R),   UIValueKey(kFrame, W, 20, 8, R), UIValueKey(kFrame, W, 22, 8, R),
    UIValueKey(kFrame, W, 40, 0, R),  UIValueKey(kFrame, W, 50, 0, R), UIValueKey(kFrame, H, 0, 0, R),
    UIValueKey(kFrame, H, 20, 8, R),  UIValueKey(kFrame, H, 22, 8, R), UIValueKey(kFrame, H, 40, 0, R),
    UIValueKey(kFrame, H, 50, 0, R),
};
// Leaves the select frame at alpha 0; among these clips, "in" is the one with a key that brings it
// back to 1.
constexpr UIClipKey kSelect[] = {
    UIValueKey(kOff, A, 0, 0),         UIValueKey(kOn, A, 0, 1),
    UIValueKey(kRoot, SX, 0, 1),       UIValueKey(kRoot, SX, 1, 1),       UIValueKey(kRoot, SX, 5, 0.8f),
    UIValueKey(kRoot, SX, 7, 0.8f),    UIValueKey(kRoot, SX, 10, 1),      UIValueKey(kRoot, SY, 0, 1),
    UIValueKey(kRoot, SY, 1, 1),       UIValueKey(kRoot, SY, 5, 0.8f),    UIValueKey(kRoot, SY, 7, 0.8f),
    UIValueKey(kRoot, SY, 10, 1),      UIValueKey(kFrame, W, 0, 0, R),    UIValueKey(kFrame, W, 1, 8, R),
    UIValueKey(kFrame, W, 2, -4, R),   UIValueKey(kFrame, W, 5, 0, R),    UIValueKey(kFrame, W, 7, 4, R),
    UIValueKey(kFrame, W, 10, 0, R),   UIValueKey(kFrame, H, 0, 0, R),    UIValueKey(kFrame, H, 1, 8, R),
    UIValueKey(kFrame, H, 2, -4, R),   UIValueKey(kFrame, H, 5, -4, R),   UIValueKey(kFrame, H, 7, -4, R),
    UIValueKey(kFrame, H, 10, 0, R),   UIValueKey(kFrame, A, 7, 1),       UIValueKey(kFrame, A, 10, 0),
    UIValueKey(kFrame, A, 13, 0),
};
// The shake sets the position outright: it never drifts from where the key puts it.
constexpr UIClipKey kWrong[] = {
    UIValueKey(kOff, A, 0, 0),   UIValueKey(kOn, A, 0, 1),   UIValueKey(kRoot, PX, 0, 0),
    UIValueKey(kRoot, PX, 2, -8), UIValueKey(kRoot, PX, 4, 0), UIValueKey(kRoot, PX, 6, 8),
    UIValueKey(kRoot, PX, 8, 0), UIValueKey(kRoot, PX, 10, 0), UIValueKey(kRoot, PX, 15, 0),
};
// This clip and "valid" differ in the mask's alpha alone. Besides these two, only "in" has a key
// for the mask, and it hides it.
constexpr UIClipKey kInvalid[] = {UIValueKey(kOff, A, 0, 1), UIValueKey(kOn, A, 0, 0), UIValueKey(kGrayout, A, 0, 1)};
constexpr UIClipKey kValid[] = {UIValueKey(kOff, A, 0, 1), UIValueKey(kOn, A, 0, 0), UIValueKey(kGrayout, A, 0, 0)};


// Eight clips and the empty slot after them, which the table does not count.
constexpr UIClipDef kClips[9] = {
    MakeUIClip("idle", "", false, kIdle),
    MakeUIClip("in", "pick", false, kIn),
    MakeUIClip("out", "idle", false, kOut),
    MakeUIClip("pick", "", true, kPick),
    MakeUIClip("select", "", false, kSelect),
    MakeUIClip("wrong", "", false, kWrong),
    MakeUIClip("invalid", "", false, kInvalid),
    MakeUIClip("valid", "", false, kValid),
    UIClipDef{},
};

const UserResourceInfo kUserResources[4] = {
    {"Common_FanIcon_02.hip", 0, 999999999},
    {"Common_CoinIcon_02.hip", 0, 999999999},
    {"Common_Ticket_Scout_02.hip", 0, 99},
    {"Common_Ticket_Room_02.hip", 0, 99},
};

} // namespace

int32_t TextLanguageIndexOf(int32_t languageSetting)
{
    if (languageSetting == 3)
        return 4;
    if (languageSetting == 4)
        return 3;
    return languageSetting >= 0 && languageSetting <= 8 ? languageSetting : 0;
}

int32_t CurrentTextLanguageIndex() { return TextLanguageIndexOf(cons_LocalizeText::GetInstance().GetLanguage()); }

game_DesignButton::game_DesignButton()
{
    game_DesignButton::Initialize(true);
    // Read once here: Initialize does not refresh it, so a button built before a language change
    // keeps the old label height offset in UpdateLayout.
    m_language = CurrentTextLanguageIndex();
}

// Also returns type, icon gap, fixed width and icon layout to their defaults, so SetFixedWidth,
// SetIconGap and SetIconLayout have to come after it.
void game_DesignButton::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_animationRoot, "animationRoot");
    AttachNamed(m_animationRoot, m_off, "off");
    AttachNamed(m_off, m_offPlate, "bg");
    AttachNamed(m_off, m_offLabel, "text");
    AttachNamed(m_animationRoot, m_on, "on");
    AttachNamed(m_on, m_onPlate, "bg");
    AttachNamed(m_on, m_onLabel, "text");
    AttachNamed(m_on, m_frame, "frame");
    AttachNamed(m_animationRoot, m_icon, "buttonIcon");
    AttachNamed(m_animationRoot, m_grayout, "grayout");
    // White with alpha 0 hides the "on" half and the mask, so a new button shows its "off" half
    // before any clip has played.
    m_on.SetColour(0x00FFFFFFu);
    m_grayout.SetColour(0x00FFFFFFu);
    m_type = kTypeNormal;
    m_frameBase = m_grayoutBase = {};
    m_iconGap = kIconGap;
    m_fixedWidth = 0.0f;
    m_iconLayout = kIconBeforeLabel;
    SetAnimationTable(kClips, 8);
}

// Leaves the parts unplaced until UpdateLayout runs. It also restores the default plates, select
// frame and mask, so custom images have to be set after it.
void game_DesignButton::Setup(const char* textId, int32_t type, int32_t iconId, int32_t fontMode)
{
    for (game_LocalizedText* label : {&m_offLabel, &m_onLabel}) {
        // Mode and line height come before the text because SetTextID measures the "off" label,
        // and that size is copied to "on" below.
        label->SetFontMode(fontMode);
        label->SetLineHeight(kLabelLineHeight);
    }
    m_offLabel.SetTextID(textId, true);
    m_onLabel.SetTextID(textId, false);
    m_onLabel.SetSize(m_offLabel.GetWidth(), m_offLabel.GetHeight());
    SetType(type);
    m_icon.SetIcon(iconId);
    SetSelectFrame(nullptr, nullptr, nullptr);
    SetGrayout(nullptr, nullptr, nullptr);
}

// Type 2 takes the same images and colours as type 0 and differs only in the stored value. An
// unknown type, say 7, looks normal and is stored as 0.
void game_DesignButton::SetType(int32_t type, const char* offImage, const char* onImage)
{
    const float* s = kPlateStretch;
    m_offPlate.SetStretchRegion(s[0], s[1], s[2], s[3]);
    m_onPlate.SetStretchRegion(s[0], s[1], s[2], s[3]);
    SetImageOrBlank(m_offPlate, offImage ? offImage : type == kTypeWhiteLabel ? kWhiteLabelOffImage : kOffImage);
    SetImageOrBlank(m_onPlate, onImage ? onImage : kOnImage);
    m_offLabel.SetTextColour(type == kTypeWhiteLabel ? kWhite : kOffLabelColour);
    m_onLabel.SetTextColour(kWhite);
    m_type = (type == kTypeWhiteLabel || type == kTypeNormalAlt) ? type : kTypeNormal;
}

// Leaves the stored type and the label colours alone. A null stretch means four zeros, not the
// region kPlateStretch that SetType applies.
void game_DesignButton::SetImages(const char* offImage, const char* onImage, const float stretch[4])
{
    SetImageOrBlank(m_offPlate, offImage);
    SetImageOrBlank(m_onPlate, onImage);
    const float none[4] = {};
    const float* s = stretch ? stretch : none;
    m_offPlate.SetStretchRegion(s[0], s[1], s[2], s[3]);
    m_onPlate.SetStretchRegion(s[0], s[1], s[2], s[3]);
}

namespace {

// Without an image the caller's size and stretch are ignored and all three defaults apply
// together. The base size is copied into the member here and takes effect at the next
// UpdateLayout.
void SetPlate(game_SliceSprite& sprite, UIPoint& base, const char* image, const UIPoint* baseSize,
              const float* stretch, const char* defaultImage, UIPoint defaultBase, const float* defaultStretch)
{
    const float none[4] = {};
    if (!image) {
        image = defaultImage;
        baseSize = &defaultBase;
        stretch = defaultStretch;
    }
    SetImageOrBlank(sprite, image);
    base = baseSize ? *baseSize : UIPoint{};
    const float* s = stretch ? stretch : none;
    sprite.SetStretchRegion(s[0], s[1], s[2], s[3]);
}

} // namespace

void game_DesignButton::SetSelectFrame(const char* image, const UIPoint* baseSize, const float* stretch)
{
    SetPlate(m_frame, m_frameBase, image, baseSize, stretch, kFrameImage, kFrameBase, kFrameStretch);
}

void game_DesignButton::SetGrayout(const char* image, const UIPoint* baseSize, const float* stretch)
{
    SetPlate(m_grayout, m_grayoutBase, image, baseSize, stretch, kGrayoutImage, kGrayoutBase, kGrayoutStretch);
}

void game_DesignButton::ShowOn(bool on)
{
    m_on.SetColour(on ? 0xFFFFFFFFu : 0x00FFFFFFu);
    m_off.SetColour(on ? 0x00FFFFFFu : 0xFFFFFFFFu);
}

void game_DesignButton::Measure(UIPoint* size, UIPoint* iconSize, UIPoint* labelSize, UIPoint* contentSize,
                                UIPoint* plateLeft) const
{
    const UIPoint label{m_offLabel.GetWidth(), m_offLabel.GetHeight()};
    const bool hasIcon = m_icon.HasIcon();
    const UIPoint icon = hasIcon ? UIPoint{m_icon.GetWidth(), m_icon.GetHeight()} : UIPoint{};
    float content = label.x;
    // The centred layout counts the icon twice to balance the space on both sides of the label:
    // label 100, icon 40 and gap 5 give 185, against 145 with the icon before the label.
    if (hasIcon)
        content += (m_iconLayout == kIconLeftOfCentredLabel ? icon.x * 2.0f : icon.x) + m_iconGap;
    // The "off" plate measures the button; the "on" plate only when "off" has no image.
    const game_SliceSprite& plate = m_offPlate.GetImageHandle() >= 0 ? m_offPlate : m_onPlate;
    float plateW = 0.0f, plateH = 0.0f;
    GetUIImageSize(plate.GetImageHandle(), &plateW, &plateH);
    // The third stretch value is in authored pixels, so it is scaled first: a plate 120 wide with
    // a value of 16 leaves about 109.33, and content of 145 makes the button about 254.33 wide.
    const float left = plateW - plate.GetStretchRegion()[2] * kUIScale;
    if (size)
        *size = {left + content, plateH};
    if (iconSize)
        *iconSize = icon;
    if (labelSize)
        *labelSize = label;
    if (contentSize)
        *contentSize = {content, std::max(label.y, icon.y)};
    if (plateLeft)
        *plateLeft = {left, plateH};
}

void game_DesignButton::UpdateLayout()
{
    UIPoint size{}, icon{}, label{}, content{}, plate{};
    Measure(&size, &icon, &label, &content, &plate);
    // A fixed width of 0 or less means the measured one; the height comes from the plate either
    // way.
    const float w = m_fixedWidth > 0.0f ? m_fixedWidth : size.x, h = plate.y;
    for (game_UIObject* node : {static_cast<game_UIObject*>(this), &m_animationRoot, &m_off, &m_on,
                                static_cast<game_UIObject*>(&m_offPlate), static_cast<game_UIObject*>(&m_onPlate)})
        node->SetSize(w, h);
    m_frame.SetSize(m_frameBase.x + w, m_frameBase.y + h);
    m_grayout.SetSize(m_grayoutBase.x + w, m_grayoutBase.y + h);

    const bool hasIcon = m_icon.HasIcon();
    const float c = content.x;
    float iconX = 0.0f, labelX = 0.0f;
    if (m_iconLayout == kIconBeforeLabel) {
        // Positions are centres measured from the button's middle. Label 100, icon 40 and gap 5
        // put the icon at -52.5 and the label at 22.5, so the pair spans -72.5 to 72.5.
        iconX = icon.x / 2.0f - c / 2.0f;
        if (hasIcon)
            labelX = label.x / 2.0f - c / 2.0f + icon.x + m_iconGap;
    } else if (m_iconLayout == kIconLeftOfCentredLabel && hasIcon) {
        // The label stays at 0 and the icon goes beside it: with the same sizes, at -(50 + 20 + 5)
        // = -75.
        iconX = -(label.x / 2.0f + icon.x / 2.0f + m_iconGap);
    }
    m_icon.SetPosition(iconX, kIconY);
    // The label's baseline sits a little lower in the scripts whose glyphs ride high.
    const float t = (m_language == 0 || m_language == 3) ? 1.0f : m_language == 4 ? 3.0f : 0.0f;
    // t is in authored pixels: 3 gives about 0, 1 about -1.33 and 0 about -2.
    const float labelY = t * kUIScale - kIconY;
    m_offLabel.SetPosition(labelX, labelY);
    m_onLabel.SetPosition(labelX, labelY);
    // Comes last so that the saved state holds the finished layout; saved earlier, the relative
    // keys would start from the old sizes.
    SaveState(true);
}

void game_DesignButton::DrawWithDepth(const plat::math::Matrix& matrix, float depth, int32_t layer, float alpha)
{
    SetDepth(depth, layer, true);
    DrawTree(&matrix, alpha);
}

void game_DesignButton::PlayCommonAnimation(int32_t index, bool immediate)
{
    // Index 8 is let through and reads the ninth, empty entry of kClips, so the array must keep
    // that slot although the table counts eight.
    if (uint32_t(index) > uint32_t(kClipEmpty))
        return;
    PlayUIClip(*this, &kClips[index], immediate);
}

const UserResourceInfo* GetUserResourceInfo(int32_t index)
{
    return index >= 0 && index < 4 ? &kUserResources[index] : nullptr;
}

} // namespace Scene::Common::UI
