#include "TZSrc/UI/Toggle/game_ToggleButton.h"

#include <algorithm>

#include "TZSrc/UI/game_DesignButton.h"

namespace Scene::Common::UI {

namespace {

constexpr int32_t A = kPropColorA, W = kPropWidth, H = kPropHeight, SX = kPropScaleX, SY = kPropScaleY,
                  PX = kPropPositionX;
constexpr int32_t R = kValueRelative;
constexpr const char* kUnfocus = "root/unfocus";
constexpr const char* kFocus = "root/focus";
constexpr const char* kSelect = "root/select";
constexpr const char* kRoot = "root";

// The three alphas of a clip that holds one state node visible from frame 0.
#define TOGGLE_SHOW(u, f, s) UIValueKey(kUnfocus, A, 0, u), UIValueKey(kFocus, A, 0, f), UIValueKey(kSelect, A, 0, s)
#define TOGGLE_SQUASH                                                                                          \
    UIValueKey(kRoot, SX, 1, 1), UIValueKey(kRoot, SX, 5, 0.8f), UIValueKey(kRoot, SX, 7, 0.8f),               \
        UIValueKey(kRoot, SX, 10, 1), UIValueKey(kRoot, SX, 13, 1), UIValueKey(kRoot, SY, 1, 1),               \
        UIValueKey(kRoot, SY, 5, 0.8f), UIValueKey(kRoot, SY, 7, 0.8f), UIValueKey(kRoot, SY, 10, 1)
#define TOGGLE_SHAKE                                                                                           \
    UIValueKey(kRoot, PX, 0, 0, R), UIValueKey(kRoot, PX, 2, -8, R), UIValueKey(kRoot, PX, 4, 0, R),           \
        UIValueKey(kRoot, PX, 6, 8, R), UIValueKey(kRoot, PX, 8, -8, R), UIValueKey(kRoot, PX, 10, 0, R),      \
        UIValueKey(kRoot, PX, 15, 0, R)

constexpr UIClipKey kIn[] = {UIValueKey(kUnfocus, A, 0, 1), UIValueKey(kUnfocus, A, 1, 0),
                             UIValueKey(kUnfocus, A, 7, 0), UIValueKey(kFocus, A, 0, 0),
                             UIValueKey(kFocus, A, 1, 1),   UIValueKey(kSelect, A, 0, 0)};
constexpr UIClipKey kOut[] = {TOGGLE_SHOW(1, 0, 0)};
constexpr UIClipKey kPick[] = {UIValueKey(kUnfocus, A, 0, 0), UIValueKey(kUnfocus, A, 65, 0),
                               UIValueKey(kFocus, A, 0, 1), UIValueKey(kSelect, A, 0, 0)};
constexpr UIClipKey kIdle[] = {TOGGLE_SHOW(1, 0, 0)};
constexpr UIClipKey kSelectOff[] = {UIValueKey(kUnfocus, A, 0, 0), UIValueKey(kFocus, A, 0, 0),
                                    UIValueKey(kFocus, A, 6, 0),   UIValueKey(kFocus, A, 7, 1),
                                    UIValueKey(kSelect, A, 0, 1),  UIValueKey(kSelect, A, 6, 1),
                                    UIValueKey(kSelect, A, 7, 0),  TOGGLE_SQUASH};
constexpr UIClipKey kWrong[] = {TOGGLE_SHOW(0, 1, 0), TOGGLE_SHAKE};
constexpr UIClipKey kSelectIn[] = {UIValueKey(kUnfocus, A, 0, 0), UIValueKey(kUnfocus, A, 7, 0),
                                   UIValueKey(kFocus, A, 0, 0), UIValueKey(kSelect, A, 0, 1)};
constexpr UIClipKey kSelectOut[] = {TOGGLE_SHOW(0, 0, 1)};
constexpr UIClipKey kSelectPick[] = {UIValueKey(kUnfocus, A, 0, 0), UIValueKey(kUnfocus, A, 65, 0),
                                     UIValueKey(kFocus, A, 0, 0), UIValueKey(kSelect, A, 0, 1)};
constexpr UIClipKey kSelectIdle[] = {TOGGLE_SHOW(0, 0, 1)};
constexpr UIClipKey kSelectOn[] = {UIValueKey(kUnfocus, A, 0, 0), UIValueKey(kFocus, A, 0, 1),
                                   UIValueKey(kFocus, A, 6, 1),   UIValueKey(kFocus, A, 7, 0),
                                   UIValueKey(kSelect, A, 0, 0),  UIValueKey(kSelect, A, 6, 0),
                                   UIValueKey(kSelect, A, 7, 1),  TOGGLE_SQUASH};
constexpr UIClipKey kSelectWrong[] = {TOGGLE_SHOW(0, 0, 1), TOGGLE_SHAKE};

constexpr UIClipDef kRootClips[] = {
    MakeUIClip("in", "pick", false, kIn),
    MakeUIClip("out", "idle", false, kOut),
    MakeUIClip("pick", "", true, kPick),
    MakeUIClip("idle", "", true, kIdle),
    MakeUIClip("selectoff", "pick", false, kSelectOff),
    MakeUIClip("wrong", "pick", false, kWrong),
    MakeUIClip("selectin", "selectpick", false, kSelectIn),
    MakeUIClip("selectout", "selectidle", false, kSelectOut),
    MakeUIClip("selectpick", "", true, kSelectPick),
    MakeUIClip("selectidle", "", true, kSelectIdle),
    MakeUIClip("selecton", "selectpick", false, kSelectOn),
    MakeUIClip("selectwrong", "selectpick", false, kSelectWrong),
};

#define FRAME_PUSH_SIZE                                                                                        \
    UIValueKey(kRoot, W, 1, 16, R), UIValueKey(kRoot, W, 2, -4, R), UIValueKey(kRoot, W, 5, 0, R),             \
        UIValueKey(kRoot, H, 1, 8, R), UIValueKey(kRoot, H, 2, -4, R), UIValueKey(kRoot, H, 5, -4, R),         \
        UIValueKey(kRoot, H, 7, -4, R), UIValueKey(kRoot, H, 10, 0, R)

constexpr UIClipKey kFrameIn[] = {UIValueKey(kRoot, A, 0, 0),     UIValueKey(kRoot, A, 1, 1),
                                  UIValueKey(kRoot, W, 0, 16, R), UIValueKey(kRoot, W, 7, 0, R),
                                  UIValueKey(kRoot, H, 0, 16, R), UIValueKey(kRoot, H, 7, 0, R)};
constexpr UIClipKey kFrameHidden[] = {UIValueKey(kRoot, A, 0, 0)};
constexpr UIClipKey kFramePick[] = {
    UIValueKey(kRoot, A, 0, 1),       UIValueKey(kRoot, W, 0, 0, R),  UIValueKey(kRoot, W, 20, 8, R),
    UIValueKey(kRoot, W, 22, 8, R),   UIValueKey(kRoot, W, 40, 0, R), UIValueKey(kRoot, W, 65, 0, R),
    UIValueKey(kRoot, H, 0, 0, R),    UIValueKey(kRoot, H, 20, 8, R), UIValueKey(kRoot, H, 22, 8, R),
    UIValueKey(kRoot, H, 40, 0, R),   UIValueKey(kRoot, H, 65, 0, R)};
constexpr UIClipKey kFramePush[] = {UIValueKey(kRoot, A, 0, 1), UIValueKey(kRoot, A, 13, 0), FRAME_PUSH_SIZE};
constexpr UIClipKey kFramePushFadeout[] = {UIValueKey(kRoot, A, 0, 1), UIValueKey(kRoot, A, 7, 1),
                                           UIValueKey(kRoot, A, 10, 0), UIValueKey(kRoot, A, 13, 0),
                                           FRAME_PUSH_SIZE};
constexpr UIClipKey kFrameWrong[] = {UIValueKey(kRoot, A, 0, 1), UIValueKey(kRoot, A, 15, 1)};

constexpr UIClipDef kFrameClips[] = {
    MakeUIClip("in", "pick", false, kFrameIn),
    MakeUIClip("out", "idle", false, kFrameHidden),
    MakeUIClip("pick", "", true, kFramePick),
    MakeUIClip("idle", "", true, kFrameHidden),
    MakeUIClip("push", "pick", false, kFramePush),
    MakeUIClip("push_fadeout", "idle", false, kFramePushFadeout),
    MakeUIClip("wrong", "pick", false, kFrameWrong),
};

constexpr const char* kMarkOff = "root/iconOff";
constexpr const char* kMarkOn = "root/iconOn";
constexpr UIClipKey kMarkToOff[] = {UIValueKey(kMarkOff, A, 0, 0), UIValueKey(kMarkOff, A, 6, 0),
                                    UIValueKey(kMarkOff, A, 7, 1), UIValueKey(kMarkOn, A, 0, 1),
                                    UIValueKey(kMarkOn, A, 6, 1),  UIValueKey(kMarkOn, A, 7, 0),
                                    UIValueKey(kMarkOn, A, 13, 0)};
constexpr UIClipKey kMarkToOn[] = {UIValueKey(kMarkOff, A, 0, 1), UIValueKey(kMarkOff, A, 6, 1),
                                   UIValueKey(kMarkOff, A, 7, 0), UIValueKey(kMarkOn, A, 0, 0),
                                   UIValueKey(kMarkOn, A, 6, 0),  UIValueKey(kMarkOn, A, 7, 1),
                                   UIValueKey(kMarkOn, A, 13, 1)};
constexpr UIClipKey kMarkOffLoop[] = {UIValueKey(kMarkOff, A, 0, 1), UIValueKey(kMarkOn, A, 0, 0)};
constexpr UIClipKey kMarkOnLoop[] = {UIValueKey(kMarkOff, A, 0, 0), UIValueKey(kMarkOn, A, 0, 1)};

constexpr UIClipDef kMarkClips[] = {
    MakeUIClip("off", "off_loop", false, kMarkToOff),
    MakeUIClip("on", "on_loop", false, kMarkToOn),
    MakeUIClip("off_loop", "", true, kMarkOffLoop),
    MakeUIClip("on_loop", "", true, kMarkOnLoop),
};

#undef TOGGLE_SHOW
#undef TOGGLE_SQUASH
#undef TOGGLE_SHAKE
#undef FRAME_PUSH_SIZE

struct StateNames {
    const char* root;
    const char* frame;   // null: the root's name
};
constexpr StateNames kOffTable[6] = {{"in", nullptr},   {"out", nullptr},       {"pick", nullptr},
                                     {"idle", nullptr}, {"selectoff", "push"}, {"wrong", nullptr}};
constexpr StateNames kOnTable[6] = {{"selectin", "in"},    {"selectout", "out"}, {"selectpick", "pick"},
                                    {"selectidle", "idle"}, {"selecton", "push"}, {"selectwrong", "wrong"}};
constexpr StateNames kBgmOnTable[6] = {{"selectin", "in"},    {"selectout", "out"},
                                       {"selectpick", "pick"}, {"selectidle", "idle"},
                                       {"selecton", "push_fadeout"}, {"selectwrong", "wrong"}};

constexpr float k = kUIScale;
const char* const kPartNames[3] = {"unfocus", "focus", "select"};

// Per-language label shifts (text-language index 0..8), before the factor k.
constexpr float kRadioLabelShift[9] = {-1, -2, -1, -1, 0, -2, -2, -2, -2};

float LanguageShift(const float (&table)[9], int32_t language)
{
    return language >= 0 && language < 9 ? table[language] : 0.0f;
}

// The shared set-up of the three state nodes of check and radio buttons.
void InitStateParts(game_UIObject& root, ToggleStateParts (&parts)[3])
{
    for (int32_t i = 0; i < 3; ++i) {
        ToggleStateParts& p = parts[i];
        p.node.Initialize(true);
        p.node.SetName(kPartNames[i], 0);
        p.bg.Initialize(true);
        p.bg.SetName("bg", 0);
        p.text.Initialize(true);
        p.text.SetName("text", 0);
        p.node.AddChild(&p.bg);
        p.node.AddChild(&p.text);
        p.text.SetTextColour(i == 2 ? game_ToggleButton::kSelectLabelColour : game_ToggleButton::kLabelColour);
        root.AddChild(&p.node);
    }
}

void InitFrame(game_SliceSprite& frame)
{
    frame.Initialize(true);
    frame.SetName("frame", 0);
}

void SetupLabels(ToggleStateParts (&parts)[3], const char* textId, int32_t hAlign, int32_t fontMode)
{
    for (ToggleStateParts& p : parts) {
        p.text.SetLineHeight(30.0f);
        p.text.SetFontMode(fontMode);
        p.text.SetAlignment(hAlign, 1);
    }
    parts[0].text.SetTextID(textId, true);
    for (int32_t i = 1; i < 3; ++i) {
        parts[i].text.SetTextID(textId, false);
        parts[i].text.SetSize(parts[0].text.GetWidth(), parts[0].text.GetHeight());
    }
}

void SetupPlates(ToggleStateParts (&parts)[3], const char* const (&images)[3], const float (&stretch)[4])
{
    for (int32_t i = 0; i < 3; ++i) {
        parts[i].bg.SetImage(images[i]);
        parts[i].bg.SetStretchRegion(stretch[0], stretch[1], stretch[2], stretch[3]);
    }
}

// The plate's fixed part L = image width - stretch width x k and the image height.
void PlateMeasure(ToggleStateParts (&parts)[3], float* fixed, float* height)
{
    game_SliceSprite* plate = &parts[0].bg;
    float w = 0, h = 0;
    if (!GetUIImageSize(plate->GetImageHandle(), &w, &h)) {
        plate = &parts[1].bg;
        GetUIImageSize(plate->GetImageHandle(), &w, &h);
    }
    *fixed = w - plate->GetStretchRegion()[2] * k;
    *height = h;
}

void SizePlates(game_UIObject& root, ToggleStateParts (&parts)[3], float w, float h)
{
    root.SetSize(w, h);
    for (ToggleStateParts& p : parts) {
        p.node.SetSize(w, h);
        p.bg.SetSize(w, h);
    }
}

void SetupFrame(game_SliceSprite& frame, const char* image, const float (&stretch)[4])
{
    frame.SetImage(image);
    frame.SetStretchRegion(stretch[0], stretch[1], stretch[2], stretch[3]);
}

void SetPartsDrawMode(ToggleStateParts (&parts)[3], game_SliceSprite& frame, uint32_t word)
{
    for (ToggleStateParts& p : parts) {
        p.bg.SetDrawWord(word);
        p.text.SetDrawModeWord(word);
    }
    frame.SetDrawWord(word);
}

void StartAtRest(game_UIObject& root, ToggleStateParts (&parts)[3], game_SliceSprite& frame)
{
    parts[1].node.SetPropertyValue(kPropColorA, 0);
    parts[2].node.SetPropertyValue(kPropColorA, 0);
    frame.SetPropertyValue(kPropColorA, 0);
    root.SetAnimationList(game_ToggleButton::RootClips());
    frame.SetAnimationList(game_ToggleButton::FrameClips());
}

constexpr float kMiniFrameStretch[4] = {27, 27, 10, 10};

} // namespace

// ---- game_ToggleButton --------------------------------------------------------------------

game_ToggleButton::game_ToggleButton() : m_language(CurrentTextLanguageIndex()) {}

void game_ToggleButton::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    m_focused = false;
    m_enabled = true;
    m_on = false;
}

void game_ToggleButton::SetOn(bool on, bool /*animate*/)
{
    m_on = m_enabled && on;
}

void game_ToggleButton::GetStateClips(int32_t state, bool on, bool bgmOn, const char** root, const char** frame)
{
    *root = *frame = nullptr;
    if (state < 0 || state > 5)
        return;
    const StateNames& names = !on ? kOffTable[state] : bgmOn ? kBgmOnTable[state] : kOnTable[state];
    *root = names.root;
    *frame = names.frame ? names.frame : names.root;
}

UIClipTable game_ToggleButton::RootClips() { return {kRootClips, uint32_t(std::size(kRootClips))}; }
UIClipTable game_ToggleButton::FrameClips() { return {kFrameClips, uint32_t(std::size(kFrameClips))}; }
UIClipTable game_ToggleButton::MarkClips() { return {kMarkClips, uint32_t(std::size(kMarkClips))}; }

void game_ToggleButton::PlayState(int32_t state, bool on)
{
    const char* root = nullptr;
    const char* frame = nullptr;
    GetStateClips(state, on, UsesBgmOnTable(), &root, &frame);
    if (!root)
        return;
    StateRoot().PlayAnimation(root);
    StateFrame().PlayAnimation(frame);
}

bool game_ToggleButton::AnyChild(const game_UIObject& node, bool (*test)(const game_UIObject&))
{
    for (uint32_t i = 0; i < node.GetChildCount(); ++i)
        if (const game_UIObject* child = node.GetChild(i); child && test(*child))
            return true;
    return false;
}

bool game_ToggleButton::IsAnimating() const
{
    return AnyChild(*this, [](const game_UIObject& n) { return n.IsAnimationPlaying(); });
}

bool game_ToggleButton::IsLooping() const
{
    return AnyChild(*this, [](const game_UIObject& n) { return n.GetCurrentClip() && n.GetCurrentClip()->loop; });
}

bool game_ToggleButton::IsPlayingOnce() const
{
    return AnyChild(*this,
                    [](const game_UIObject& n) { return n.IsAnimationPlaying() && !n.GetCurrentClip()->loop; });
}

// ---- game_CheckButton ---------------------------------------------------------------------

namespace {
constexpr float kCheckP = -40 * k;
constexpr float kCheckQ = 0;
} // namespace

game_CheckButton::game_CheckButton() = default;

void game_CheckButton::Initialize(bool clearName)
{
    game_ToggleButton::Initialize(clearName);
    m_animationRoot.Initialize(true);
    m_animationRoot.SetName("animationRoot", 0);
    AddChild(&m_animationRoot);
    InitStateParts(m_animationRoot, m_parts);
    InitFrame(m_frame);
    m_animationRoot.AddChild(&m_frame);
    StartAtRest(m_animationRoot, m_parts, m_frame);
}

void game_CheckButton::Setup(const char* textId, int32_t hAlign, int32_t fontMode)
{
    SetupLabels(m_parts, textId, hAlign, fontMode);
    SetupFrame(m_frame, "Common_SelectFrame_Mini.hip", kMiniFrameStretch);
    m_frameBase = {-46 * k, 0};
    static const char* const kPlates[3] = {"Common_CheckButton_02.hip", "Common_CheckButton_01.hip",
                                           "Common_CheckButton_00.hip"};
    SetupPlates(m_parts, kPlates, {56, 0, 16, 64});
}

void game_CheckButton::SetFocus(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    PlayState(focused ? kStateFocusIn : kStateFocusOut, m_on);
}

void game_CheckButton::SetOn(bool on, bool animate)
{
    if (on == m_on)
        return;
    m_on = m_enabled && on;
    if (animate)
        PlayState(kStatePress, m_on);
    else
        PlayState(m_focused ? kStateFocusIn : kStateFocusOut, m_on);
}

void game_CheckButton::PlayWrong() { PlayState(kStateWrong, m_on); }

void game_CheckButton::SetDrawMode(uint32_t word) { SetPartsDrawMode(m_parts, m_frame, word); }

void game_CheckButton::UpdateLayout()
{
    float fixed = 0, h = 0;
    PlateMeasure(m_parts, &fixed, &h);
    float labelWidth = m_parts[0].text.GetWidth();
    float w = labelWidth + fixed;
    if (m_fixedWidth > 0) {
        w = m_fixedWidth - kCheckP;
        labelWidth = w - fixed;
    }
    SizePlates(m_animationRoot, m_parts, w, h);
    for (ToggleStateParts& p : m_parts) {
        p.text.SetPosition(0, 0);
        p.text.SetSize(labelWidth, m_parts[0].text.GetHeight());
    }
    SetSize(w + kCheckP, h + kCheckQ);
    m_frame.SetSize(m_frameBase.x + w, m_frameBase.y + h);
    SaveState(true);
}

// ---- game_RadioButton ---------------------------------------------------------------------

namespace {
constexpr float kRadioS = -42 * k;
} // namespace

game_RadioButton::game_RadioButton() = default;

void game_RadioButton::Initialize(bool clearName)
{
    game_ToggleButton::Initialize(clearName);
    m_animationRoot.Initialize(true);
    m_animationRoot.SetName("animationRoot", 0);
    AddChild(&m_animationRoot);
    InitStateParts(m_animationRoot, m_parts);
    m_icon.Initialize(true);
    m_icon.SetName("icon", 0);
    m_iconOff.Initialize(true);
    m_iconOff.SetName("iconOff", 0);
    m_iconOn.Initialize(true);
    m_iconOn.SetName("iconOn", 0);
    m_icon.AddChild(&m_iconOff);
    m_icon.AddChild(&m_iconOn);
    m_animationRoot.AddChild(&m_icon);
    m_icon.SetFlags(kFlagNoPath, false);
    InitFrame(m_frame);
    m_animationRoot.AddChild(&m_frame);
    StartAtRest(m_animationRoot, m_parts, m_frame);
    m_iconOn.SetPropertyValue(kPropColorA, 0);
    m_icon.SetAnimationList(MarkClips());
}

void game_RadioButton::Setup(const char* textId, int32_t hAlign, int32_t fontMode)
{
    SetupLabels(m_parts, textId, hAlign, fontMode);
    SetupFrame(m_frame, "Common_SelectFrame_Mini.hip", kMiniFrameStretch);
    m_frameBase = {10 * k, -28 * k};
    static const char* const kPlates[3] = {"Common_RadioButton_02.hip", "Common_RadioButton_01.hip",
                                           "Common_RadioButton_00.hip"};
    SetupPlates(m_parts, kPlates, {56, 0, 16, 128});
    game_Sprite* marks[2] = {&m_iconOff, &m_iconOn};
    const char* images[2] = {"Common_Radio_Off.hip", "Common_Radio_On.hip"};
    for (int32_t i = 0; i < 2; ++i) {
        marks[i]->SetImage(images[i]);
        marks[i]->SetMargins(40, 40, 40, 40);
        marks[i]->ApplyMarginsToUV();
        marks[i]->FitToImage(false);
    }
}

void game_RadioButton::PlayMarkLoop() { m_icon.PlayAnimation(m_on ? "on_loop" : "off_loop"); }

void game_RadioButton::SetFocus(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    PlayState(focused ? kStateFocusIn : kStateFocusOut, m_on);
    PlayMarkLoop();
}

void game_RadioButton::SetOn(bool on, bool animate)
{
    if (on == m_on)
        return;
    m_on = m_enabled && on;
    if (animate && m_focused) {
        PlayState(kStatePress, m_on);
        m_icon.PlayAnimation(m_on ? "on" : "off");
        return;
    }
    PlayState(m_focused ? kStateFocusIn : kStateFocusOut, m_on);
    PlayMarkLoop();
}

void game_RadioButton::PlayWrong()
{
    PlayState(kStateWrong, m_on);
    PlayMarkLoop();
}

void game_RadioButton::SetDrawMode(uint32_t word)
{
    SetPartsDrawMode(m_parts, m_frame, word);
    m_iconOff.SetDrawModeWord(word);
    m_iconOn.SetDrawModeWord(word);
}

void game_RadioButton::UpdateLayout()
{
    float fixed = 0, h = 0;
    PlateMeasure(m_parts, &fixed, &h);
    UIPoint iconSize{};
    m_iconOff.GetImageSize(&iconSize, false);
    float labelWidth = m_parts[0].text.GetWidth();
    float w = fixed + iconSize.x + labelWidth + kRadioS;
    if (m_fixedWidth > 0) {
        w = m_fixedWidth - 15 * k;
        labelWidth = w - iconSize.x - fixed;
    }
    SizePlates(m_animationRoot, m_parts, w, h);
    m_icon.SetSize(iconSize.x, iconSize.y);
    SetSize(w + 15 * k, h - 24 * k);
    m_frame.SetSize(m_frameBase.x + w, m_frameBase.y + h);
    game_LocalizedText& label = m_parts[0].text;
    label.SetSize(labelWidth, label.GetHeight());
    LayoutUIObjectsInRow({&m_icon, &label}, 0, {0.5f, 0.5f}, 0.5f, false);
    m_icon.SetPosition(m_icon.GetPropertyValue(kPropPositionX) + kRadioS, m_icon.GetPropertyValue(kPropPositionY));
    label.SetPosition(label.GetPropertyValue(kPropPositionX) + kRadioS * label.GetPropertyValue(kPropPivotX) + 16 * k,
                      label.GetPropertyValue(kPropPositionY) + LanguageShift(kRadioLabelShift, m_language) * k);
    label.SetSize(label.GetWidth() - kRadioS, label.GetHeight());
    for (int32_t i = 1; i < 3; ++i) {
        m_parts[i].text.SetPosition(label.GetPropertyValue(kPropPositionX), label.GetPropertyValue(kPropPositionY));
        m_parts[i].text.SetSize(label.GetWidth(), label.GetHeight());
    }
    SaveState(true);
}

} // namespace Scene::Common::UI
