/*
 * Builds four kinds of toggle button (check, radio, music and carrot) from the same parts: three
 * stacked state nodes, each with a plate and a label, and a focus frame. Clips show one state node
 * by setting the alphas of the three, and PlayState picks a matching pair of clips for the root
 * and the frame from the state and the on value. A button goes through Initialize, Setup, an
 * optional fixed width and then UpdateLayout, which needs the images and labels in place and ends
 * by saving the resting state. Focus and value changes store the new value first, then choose
 * clips from it.
 */
#include "TZSrc/UI/Toggle/game_ToggleButton.h"

#include <algorithm>

#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "platform/Math.h"

#include "TZSrc/UI/game_DesignButton.h"

namespace Scene::Common::UI {

namespace {

constexpr int32_t A = kPropColorA, W = kPropWidth, H = kPropHeight, SX = kPropScaleX, SY = kPropScaleY,
                  PX = kPropPositionX;
// Marks a key's value as an offset from rest, not an absolute one, so that one table serves
// buttons of different sizes and positions.
constexpr int32_t R = kValueRelative;
// The first path element, "root", stands for the object that plays the clip, whatever its own
// name; the rest must match the child names in kPartNames. A renamed child would no longer be
// reached by its keys.
constexpr const char* kUnfocus = "root/unfocus";
constexpr const char* kFocus = "root/focus";
constexpr const char* kSelect = "root/select";
constexpr const char* kRoot = "root";

// The three alphas of a clip that holds one state node visible from frame 0.
#define TOGGLE_SHOW(u, f, s) UIValueKey(kUnfocus, A, 0, u), UIValueKey(kFocus, A, 0, f), UIValueKey(kSelect, A, 0, s)
// Shrinks the root to 0.8 by frame 5, holds that to frame 7 and is back at full size by frame 10.
// The last X key sits at 13, where the frame's push clips and the mark's change clips have their
// last key too.
#define TOGGLE_SQUASH                                                                                          \
    UIValueKey(kRoot, SX, 1, 1), UIValueKey(kRoot, SX, 5, 0.8f), UIValueKey(kRoot, SX, 7, 0.8f),               \
        UIValueKey(kRoot, SX, 10, 1), UIValueKey(kRoot, SX, 13, 1), UIValueKey(kRoot, SY, 1, 1),               \
        UIValueKey(kRoot, SY, 5, 0.8f), UIValueKey(kRoot, SY, 7, 0.8f), UIValueKey(kRoot, SY, 10, 1)
// Swings the root 8 to one side, 8 to the other and 8 back again, at rest by frame 10. The key at
// 15 matches the last one of the frame's wrong clip.
#define TOGGLE_SHAKE                                                                                           \
    UIValueKey(kRoot, PX, 0, 0, R), UIValueKey(kRoot, PX, 2, -8, R), UIValueKey(kRoot, PX, 4, 0, R),           \
        UIValueKey(kRoot, PX, 6, 8, R), UIValueKey(kRoot, PX, 8, -8, R), UIValueKey(kRoot, PX, 10, 0, R),      \
        UIValueKey(kRoot, PX, 15, 0, R)

// The plates change over between frames 0 and 1. The key at 7 changes no value; it matches the
// last keys of the frame's own "in" clip, which shrinks onto the button until then.
constexpr UIClipKey kIn[] = {UIValueKey(kUnfocus, A, 0, 1), UIValueKey(kUnfocus, A, 1, 0),
                             UIValueKey(kUnfocus, A, 7, 0), UIValueKey(kFocus, A, 0, 0),
                             UIValueKey(kFocus, A, 1, 1),   UIValueKey(kSelect, A, 0, 0)};
constexpr UIClipKey kOut[] = {TOGGLE_SHOW(1, 0, 0)};
// Nothing moves on the root here. The key at 65 matches the end of the frame's pulse, so both
// loops have their last key at the same frame.
constexpr UIClipKey kPick[] = {UIValueKey(kUnfocus, A, 0, 0), UIValueKey(kUnfocus, A, 65, 0),
                               UIValueKey(kFocus, A, 0, 1), UIValueKey(kSelect, A, 0, 0)};
constexpr UIClipKey kIdle[] = {TOGGLE_SHOW(1, 0, 0)};
// The select plate gives way to the focus plate between frames 6 and 7, while the squash still
// holds the root at 0.8. The repeated values at 6 keep the change from starting earlier.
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
// The mirror image of kSelectOff: the same frames with the focus and select plates exchanged. A
// change to the timing of one belongs in the other and in the mark's clips as well.
constexpr UIClipKey kSelectOn[] = {UIValueKey(kUnfocus, A, 0, 0), UIValueKey(kFocus, A, 0, 1),
                                   UIValueKey(kFocus, A, 6, 1),   UIValueKey(kFocus, A, 7, 0),
                                   UIValueKey(kSelect, A, 0, 0),  UIValueKey(kSelect, A, 6, 0),
                                   UIValueKey(kSelect, A, 7, 1),  TOGGLE_SQUASH};
constexpr UIClipKey kSelectWrong[] = {TOGGLE_SHOW(0, 0, 1), TOGGLE_SHAKE};

// Each entry gives a name, the clip that follows, whether it loops, and the keys. Clips that do
// not loop lead to a looping one here. The names are looked up as text from the state tables
// below, so both have to change together.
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

// The frame jumps out by 16 in width and 8 in height at frame 1, then snaps to 4 below rest at
// frame 2. Width is back at frame 5, height only at frame 10.
#define FRAME_PUSH_SIZE                                                                                        \
    UIValueKey(kRoot, W, 1, 16, R), UIValueKey(kRoot, W, 2, -4, R), UIValueKey(kRoot, W, 5, 0, R),             \
        UIValueKey(kRoot, H, 1, 8, R), UIValueKey(kRoot, H, 2, -4, R), UIValueKey(kRoot, H, 5, -4, R),         \
        UIValueKey(kRoot, H, 7, -4, R), UIValueKey(kRoot, H, 10, 0, R)

constexpr UIClipKey kFrameIn[] = {UIValueKey(kRoot, A, 0, 0),     UIValueKey(kRoot, A, 1, 1),
                                  UIValueKey(kRoot, W, 0, 16, R), UIValueKey(kRoot, W, 7, 0, R),
                                  UIValueKey(kRoot, H, 0, 16, R), UIValueKey(kRoot, H, 7, 0, R)};
constexpr UIClipKey kFrameHidden[] = {UIValueKey(kRoot, A, 0, 0)};
// The focus pulse: 8 larger on both axes by frame 20, held to 22, back at 40 and then still until
// 65.
constexpr UIClipKey kFramePick[] = {
    UIValueKey(kRoot, A, 0, 1),       UIValueKey(kRoot, W, 0, 0, R),  UIValueKey(kRoot, W, 20, 8, R),
    UIValueKey(kRoot, W, 22, 8, R),   UIValueKey(kRoot, W, 40, 0, R), UIValueKey(kRoot, W, 65, 0, R),
    UIValueKey(kRoot, H, 0, 0, R),    UIValueKey(kRoot, H, 20, 8, R), UIValueKey(kRoot, H, 22, 8, R),
    UIValueKey(kRoot, H, 40, 0, R),   UIValueKey(kRoot, H, 65, 0, R)};
// Fades out over the 13 frames, but the "pick" clip that follows sets the alpha to 1 again, so the
// frame returns.
constexpr UIClipKey kFramePush[] = {UIValueKey(kRoot, A, 0, 1), UIValueKey(kRoot, A, 13, 0), FRAME_PUSH_SIZE};
// Stays fully visible to frame 7 and is gone by frame 10. It leads to "idle", which hides the
// frame, so unlike after "push" the frame does not come back.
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
// The two icons change over between frames 6 and 7, together with the plates in kSelectOff, so the
// mark and the plate show the new value at the same moment.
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

// The pair of clip names played for one state, one on the animation root and one on the frame.
struct StateNames {
    const char* root;
    const char* frame;   // null: the root's name
};
// Rows are indexed by the state number, 0 to 5, so their order must follow the kState constants.
// The press row is chosen by the value after the press, so here it is the change to off.
constexpr StateNames kOffTable[6] = {{"in", nullptr},   {"out", nullptr},       {"pick", nullptr},
                                     {"idle", nullptr}, {"selectoff", "push"}, {"wrong", nullptr}};
// The frame has no clips of its own for the on value, so each row names the plain one explicitly.
constexpr StateNames kOnTable[6] = {{"selectin", "in"},    {"selectout", "out"}, {"selectpick", "pick"},
                                    {"selectidle", "idle"}, {"selecton", "push"}, {"selectwrong", "wrong"}};
// Differs from kOnTable in the press row only: the frame fades out and stays hidden once the
// button has been turned on.
constexpr StateNames kBgmOnTable[6] = {{"selectin", "in"},    {"selectout", "out"},
                                       {"selectpick", "pick"}, {"selectidle", "idle"},
                                       {"selecton", "push_fadeout"}, {"selectwrong", "wrong"}};

constexpr float k = kUIScale;
const char* const kPartNames[3] = {"unfocus", "focus", "select"};

// Per-language label shifts (text-language index 0..8), before the factor k.
constexpr float kRadioLabelShift[9] = {-1, -2, -1, -1, 0, -2, -2, -2, -2};

// An index outside 0 to 8 gets no shift, so an unknown language still lays out.
float LanguageShift(const float (&table)[9], int32_t language)
{
    return language >= 0 && language < 9 ? table[language] : 0.0f;
}

// The shared set-up of the three state nodes of every kind.
template <class Label>
void InitStateParts(game_UIObject& root, ToggleStatePartsOf<Label> (&parts)[3])
{
    for (int32_t i = 0; i < 3; ++i) {
        auto& p = parts[i];
        p.node.Initialize(true);
        // The names complete the paths used in the clip keys, so this has to agree with kUnfocus,
        // kFocus and kSelect. Index 2 is the select node, the one with its own label colour.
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

// Only the first label is given its text with `true`; the other two take over its width and
// height. The three states thus share one label size, and a change of state does not shift the
// text. UpdateLayout relies on this when it reads the size from part 0 alone.
template <class Label>
void SetupLabels(ToggleStatePartsOf<Label> (&parts)[3], const char* textId, int32_t hAlign, int32_t fontMode)
{
    for (auto& p : parts) {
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

template <class Label>
void SetupPlates(ToggleStatePartsOf<Label> (&parts)[3], const char* const (&images)[3], const float (&stretch)[4])
{
    for (int32_t i = 0; i < 3; ++i) {
        parts[i].bg.SetImage(images[i]);
        parts[i].bg.SetStretchRegion(stretch[0], stretch[1], stretch[2], stretch[3]);
    }
}

// The plate's fixed part L = image width - stretch width x k and the image height.
template <class Label>
void PlateMeasure(ToggleStatePartsOf<Label> (&parts)[3], float* fixed, float* height)
{
    game_SliceSprite* plate = &parts[0].bg;
    float w = 0, h = 0;
    // If the size of the unfocus plate's image cannot be had, the focus plate stands in for it,
    // and its stretch region is then used as well.
    if (!GetUIImageSize(plate->GetImageHandle(), &w, &h)) {
        plate = &parts[1].bg;
        GetUIImageSize(plate->GetImageHandle(), &w, &h);
    }
    *fixed = w - plate->GetStretchRegion()[2] * k;
    *height = h;
}

// The root, the state nodes and the plates share one size, so the three states cover each other
// exactly.
template <class Label>
void SizePlates(game_UIObject& root, ToggleStatePartsOf<Label> (&parts)[3], float w, float h)
{
    root.SetSize(w, h);
    for (auto& p : parts) {
        p.node.SetSize(w, h);
        p.bg.SetSize(w, h);
    }
}

void SetupFrame(game_SliceSprite& frame, const char* image, const float (&stretch)[4])
{
    frame.SetImage(image);
    frame.SetStretchRegion(stretch[0], stretch[1], stretch[2], stretch[3]);
}

template <class Label>
void SetPartsDrawMode(ToggleStatePartsOf<Label> (&parts)[3], game_SliceSprite& frame, uint32_t word)
{
    // The plate's draw-mode word is its stencil test (its other word is an added colour), so
    // the list's mask fences the plates and the frame as it does the labels.
    for (auto& p : parts) {
        p.bg.SetDrawModeWord(word);
        p.text.SetDrawModeWord(word);
    }
    frame.SetDrawModeWord(word);
}

// Hides the focus and select nodes, the frame and the "on" mark directly, so a new button looks
// unfocused and off before a clip has played. The animation lists are attached here too, and
// PlayState finds its clips by name in them, so this has to run before the first state change.
template <class Label>
void StartAtRest(game_UIObject& root, ToggleStatePartsOf<Label> (&parts)[3], game_SliceSprite& frame,
                 ToggleMarkParts* mark = nullptr)
{
    parts[1].node.SetPropertyValue(kPropColorA, 0);
    parts[2].node.SetPropertyValue(kPropColorA, 0);
    frame.SetPropertyValue(kPropColorA, 0);
    root.SetAnimationList(game_ToggleButton::RootClips());
    frame.SetAnimationList(game_ToggleButton::FrameClips());
    if (mark) {
        mark->on.SetPropertyValue(kPropColorA, 0);
        mark->node.SetAnimationList(game_ToggleButton::MarkClips());
    }
}

// The marks' images, sized to them; radio marks carry margins the image size leaves out.
void SetupMarks(ToggleMarkParts& mark, const char* offImage, const char* onImage, float margin)
{
    game_Sprite* marks[2] = {&mark.off, &mark.on};
    const char* images[2] = {offImage, onImage};
    for (int32_t i = 0; i < 2; ++i) {
        marks[i]->SetImage(images[i]);
        // The margins have to be set before they are applied to the texture coordinates, and
        // FitToImage comes after both so that it works with the final values.
        if (margin > 0) {
            marks[i]->SetMargins(margin, margin, margin, margin);
            marks[i]->ApplyMarginsToUV();
        }
        marks[i]->FitToImage(false);
    }
}

constexpr float kMiniFrameStretch[4] = {27, 27, 10, 10};

} // namespace

// ---- the shared nodes ----------------------------------------------------------------------

template <class Label>
void game_ToggleButtonOf<Label>::InitNodes(bool clearName, ToggleMarkParts* mark)
{
    game_ToggleButton::Initialize(clearName);
    m_animationRoot.Initialize(true);
    m_animationRoot.SetName("animationRoot", 0);
    AddChild(&m_animationRoot);
    InitStateParts(m_animationRoot, m_parts);
    if (mark) {
        mark->node.Initialize(true);
        mark->node.SetName("icon", 0);
        mark->off.Initialize(true);
        mark->off.SetName("iconOff", 0);
        mark->on.Initialize(true);
        mark->on.SetName("iconOn", 0);
        mark->node.AddChild(&mark->off);
        mark->node.AddChild(&mark->on);
        m_animationRoot.AddChild(&mark->node);
        // Path lookups and restores of the root skip the mark: its own clips drive it.
        mark->node.SetFlags(kFlagNoPath, false);
    }
    // The frame is prepared but not attached. Each kind adds it to the animation root itself,
    // because its place among the children differs: the carrot button puts its overlay before it,
    // the music button its icons after it.
    m_frame.Initialize(true);
    m_frame.SetName("frame", 0);
}

// The member template is defined in this source, so a label type used from elsewhere needs its own
// instantiation here or the program does not link.
template class game_ToggleButtonOf<game_LocalizedText>;
template class game_ToggleButtonOf<game_BgmButtonText>;

// ---- game_ToggleButton --------------------------------------------------------------------

game_ToggleButton::game_ToggleButton() : m_language(CurrentTextLanguageIndex()) {}

void game_ToggleButton::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    m_focused = false;
    m_enabled = true;
    m_on = false;
}

// The base only stores the value, and a disabled button cannot be turned on; the kinds below
// override this to play clips too.
void game_ToggleButton::SetOn(bool on, bool /*animate*/)
{
    m_on = m_enabled && on;
}

// A state outside 0 to 5 leaves both names null, and PlayState then plays nothing. Otherwise both
// are set: a row without a frame name uses the root's, so state 0 gives "in" for both when off,
// and "selectin" with "in" when on.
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

// Looks at direct children only, not at their children. InitNodes gives the button one child, the
// animation root, so the base queries answer for that node; the music button overrides them to
// include its frame and icon node.
bool game_ToggleButton::AnyChild(const game_UIObject& node, bool (*test)(const game_UIObject&))
{
    for (uint32_t i = 0; i < node.GetChildCount(); ++i)
        if (const game_UIObject* child = node.GetChild(i); child && test(*child))
            return true;
    return false;
}

// Repeating the current focus does nothing, so the clips do not restart. The mark goes straight to
// a loop clip, since a change of focus does not change the value it shows.
void game_ToggleButton::SetFocusWithMark(bool focused, game_UIObject& mark)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    PlayState(focused ? kStateFocusIn : kStateFocusOut, m_on);
    mark.PlayAnimation(m_on ? "on_loop" : "off_loop");
}

void game_ToggleButton::SetOnWithMark(bool on, bool animate, game_UIObject& mark)
{
    if (on == m_on)
        return;
    // Stored before the clips are chosen, because PlayState and the mark both select by the new
    // value. A disabled button stays off whatever was asked, and its clips follow the stored
    // value, not the argument.
    m_on = m_enabled && on;
    if (animate && m_focused) {
        PlayState(kStatePress, m_on);
        mark.PlayAnimation(m_on ? "on" : "off");
        return;
    }
    // A value the group changes away from the cursor switches at once.
    PlayState(m_focused ? kStateFocusIn : kStateFocusOut, m_on);
    mark.PlayAnimation(m_on ? "on_loop" : "off_loop");
}

void game_ToggleButton::PlayWrongWithMark(game_UIObject& mark)
{
    PlayState(kStateWrong, m_on);
    mark.PlayAnimation(m_on ? "on_loop" : "off_loop");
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
    // The loop flag is read only from a node that is playing, which relies on such a node having a
    // current clip.
    return AnyChild(*this,
                    [](const game_UIObject& n) { return n.IsAnimationPlaying() && !n.GetCurrentClip()->loop; });
}

// ---- game_CheckButton ---------------------------------------------------------------------

namespace {
// The button's own size is its plate plus this, so it is 40 x k narrower than the plate.
// UpdateLayout subtracts the same value from a fixed width, and the two cancel out: a fixed width
// of 200 gives a plate of 200 + 40 x k and a button of 200.
constexpr float kCheckP = -40 * k;
constexpr float kCheckQ = 0;
} // namespace

void game_CheckButton::Initialize(bool clearName)
{
    InitNodes(clearName);
    m_animationRoot.AddChild(&m_frame);
    StartAtRest(m_animationRoot, m_parts, m_frame);
}

void game_CheckButton::Setup(const char* textId, int32_t hAlign, int32_t fontMode)
{
    SetupLabels(m_parts, textId, hAlign, fontMode);
    SetupFrame(m_frame, "Common_SelectFrame_Mini.hip", kMiniFrameStretch);
    // Added to the plate's size in UpdateLayout, so a negative value makes the frame smaller than
    // the plate.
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
    // The press clips play here with or without the focus, unlike in SetOnWithMark, which needs
    // both `animate` and the focus.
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
    // A fixed width turns the sum around: the plate is sized from it, and the label gets what the
    // plate's fixed part leaves, however wide its text is.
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
    // Saved last, once the sizes and positions are final, so that the saved resting state is the
    // finished layout. A new layout step belongs above this line.
    SaveState(true);
}

// ---- game_RadioButton ---------------------------------------------------------------------

namespace {
// Negative, so it draws the mark and the label closer together. Since the natural width includes
// it, the plate becomes 42 x k narrower as well.
constexpr float kRadioS = -42 * k;
} // namespace

void game_RadioButton::Initialize(bool clearName)
{
    InitNodes(clearName, &m_mark);
    m_animationRoot.AddChild(&m_frame);
    StartAtRest(m_animationRoot, m_parts, m_frame, &m_mark);
}

void game_RadioButton::Setup(const char* textId, int32_t hAlign, int32_t fontMode)
{
    SetupLabels(m_parts, textId, hAlign, fontMode);
    SetupFrame(m_frame, "Common_SelectFrame_Mini.hip", kMiniFrameStretch);
    m_frameBase = {10 * k, -28 * k};
    static const char* const kPlates[3] = {"Common_RadioButton_02.hip", "Common_RadioButton_01.hip",
                                           "Common_RadioButton_00.hip"};
    SetupPlates(m_parts, kPlates, {56, 0, 16, 128});
    SetupMarks(m_mark, "Common_Radio_Off.hip", "Common_Radio_On.hip", 40);
}

void game_RadioButton::SetFocus(bool focused) { SetFocusWithMark(focused, m_mark.node); }

void game_RadioButton::SetOn(bool on, bool animate) { SetOnWithMark(on, animate, m_mark.node); }

void game_RadioButton::PlayWrong() { PlayWrongWithMark(m_mark.node); }

void game_RadioButton::SetDrawMode(uint32_t word)
{
    SetPartsDrawMode(m_parts, m_frame, word);
    m_mark.off.SetDrawModeWord(word);
    m_mark.on.SetDrawModeWord(word);
}

void game_RadioButton::UpdateLayout()
{
    float fixed = 0, h = 0;
    PlateMeasure(m_parts, &fixed, &h);
    UIPoint iconSize{};
    m_mark.off.GetImageSize(&iconSize, false);
    float labelWidth = m_parts[0].text.GetWidth();
    float w = fixed + iconSize.x + labelWidth + kRadioS;
    if (m_fixedWidth > 0) {
        // The 15 x k taken off here is added again in SetSize below, so the button comes out at
        // exactly the fixed width: 300 gives a plate of 300 - 15 x k and a button of 300. AddGroup
        // counts on this when it fills a line.
        w = m_fixedWidth - 15 * k;
        labelWidth = w - iconSize.x - fixed;
    }
    SizePlates(m_animationRoot, m_parts, w, h);
    m_mark.node.SetSize(iconSize.x, iconSize.y);
    SetSize(w + 15 * k, h - 24 * k);
    m_frame.SetSize(m_frameBase.x + w, m_frameBase.y + h);
    game_LocalizedText& label = m_parts[0].text;
    label.SetSize(labelWidth, label.GetHeight());
    // The row places the mark and the first label side by side, and the shifts after it are
    // relative to that, so they read the positions back. The label must have its width by now, and
    // the mark its size, or the row would be laid out from old values.
    LayoutUIObjectsInRow({&m_mark.node, &label}, 0, {0.5f, 0.5f}, 0.5f, false);
    m_mark.node.SetPosition(m_mark.node.GetPropertyValue(kPropPositionX) + kRadioS, m_mark.node.GetPropertyValue(kPropPositionY));
    label.SetPosition(label.GetPropertyValue(kPropPositionX) + kRadioS * label.GetPropertyValue(kPropPivotX) + 16 * k,
                      label.GetPropertyValue(kPropPositionY) + LanguageShift(kRadioLabelShift, m_language) * k);
    // kRadioS is negative, so subtracting it widens the label by 42 x k. This waits until after
    // the row layout, which has to see the narrower width.
    label.SetSize(label.GetWidth() - kRadioS, label.GetHeight());
    // Only the first label went through the row; the other two copy its final position and size so
    // that the text keeps its place between states.
    for (int32_t i = 1; i < 3; ++i) {
        m_parts[i].text.SetPosition(label.GetPropertyValue(kPropPositionX), label.GetPropertyValue(kPropPositionY));
        m_parts[i].text.SetSize(label.GetWidth(), label.GetHeight());
    }
    SaveState(true);
}

// ---- game_BgmButtonText -------------------------------------------------------------------

void game_BgmButtonText::Initialize(bool clearName)
{
    game_LocalizedText::Initialize(clearName);
    m_clipReference = 0;
}

// The text is drawn against the reference plus one, the level Draw uses between its two quads:
// reference 5 gives 6. The sum is cut to one byte so that a carry cannot reach the mode bits above
// it.
void game_BgmButtonText::SetClipReference(uint8_t reference)
{
    m_clipReference = reference;
    SetDrawModeWord(kMaskInside | ((uint32_t(reference) + 1) & 0xFFu));
}

namespace {

constexpr uint32_t kStencilOnlyBlend = 14;

// An untextured quad over the node's own rectangle into the stencil only.
void DrawStencilQuad(const game_UIObject& node, const plat::math::Matrix& world, uint32_t stencil)
{
    const float w = node.GetWidth(), h = node.GetHeight();
    const float local[8] = {0, 0, 0, h, w, h, w, 0};
    float corners[8];
    // The corners go round the rectangle from (0, 0) over (0, h) and (w, h) to (w, 0). Each is
    // transformed on its own, so the quad follows the rotation and scale of the node.
    for (int i = 0; i < 4; ++i) {
        const plat::math::Vec2 p = plat::math::TransformCoord(plat::math::Vec2{local[2 * i], local[2 * i + 1]}, world);
        corners[2 * i] = p.x;
        corners[2 * i + 1] = p.y;
    }
    RC_Rect r{};
    r.layer = uint32_t(node.GetLayer());
    r.stencil = stencil;
    // With QX_RECT_CORNERS the record holds four points: `size` carries the second corner here,
    // not a width and height, and corners23 the last two.
    r.xy[0] = corners[0];
    r.xy[1] = corners[1];
    r.size[0] = corners[2];
    r.size[1] = corners[3];
    for (int i = 0; i < 4; ++i)
        r.corners23[i] = corners[4 + i];
    r.z = node.GetDepth();
    r.colour = 0xFF000000u;
    for (uint32_t& c : r.cornerColours)
        c = 0xFF000000u;
    // Blend 14 keeps the target's colour (source x 0 + target x source alpha 1): the quad
    // only counts in the stencil. It is sorted as the sprites are (QX_RECT_LESS: deeper
    // first, equal depths in the order drawn), at the text's depth, so the opening quad,
    // the text and the closing quad draw in that order after the plate. Put at the front
    // of the layer, the quads ran before the list's own mask, which wrote over them, and
    // no label showed.
    r.blend = kStencilOnlyBlend;
    r.flags = QX_RECT_FILLED | QX_RECT_CORNERS | QX_RECT_NO_DEPTH_WRITE | QX_RECT_NO_DEPTH_TEST | QX_RECT_LESS;
    DrawRect(r);
}

} // namespace

void game_BgmButtonText::Draw(const plat::math::Matrix& world, uint32_t colour)
{
    // An inactive or fully transparent label has to leave before the opening quad, so that neither
    // quad reaches the stencil.
    if (!IsActive() || (colour >> 24) == 0)
        return;
    // Reference 0 means no clipping: the label is drawn plainly, without quads.
    if (m_clipReference == 0) {
        game_LocalizedText::Draw(world, colour);
        return;
    }
    // The two quads bracket the text and cover the label's own rectangle, so the size UpdateLayout
    // gives the label is also its clipping window. With reference 5 the opening quad carries 5,
    // while the text and the closing quad carry 6. The closing quad has to match the text's level
    // for the area to be given back.
    DrawStencilQuad(*this, world, kMaskWrite + m_clipReference);
    game_LocalizedText::Draw(world, colour);
    DrawStencilQuad(*this, world, kMaskRelease | ((uint32_t(m_clipReference) + 1) & 0xFFu));
}

// ---- game_ClippedToggleButton -------------------------------------------------------------

namespace {
constexpr float kLabelFitOffset = -14.9f;
constexpr float kFocusScrollOffset = -32.0f;
constexpr int32_t kLabelCounterLimit = 300;
} // namespace

// Anchors and pivots the labels at the left edge, halfway down, so the X given in UpdateLayout is
// where the text's rectangle begins. The scroll offset goes to the focus label alone.
void game_ClippedToggleButton::InitClippedParts(bool clearName, ToggleMarkParts* mark)
{
    InitNodes(clearName, mark);
    for (ClippedStateParts& p : m_parts) {
        p.text.SetAnchor(0, 0.5f);
        p.text.SetPivot(0, 0.5f);
        p.text.SetCounterLimit(kLabelCounterLimit);
        p.text.SetFitOffset(kLabelFitOffset);
    }
    m_parts[1].text.SetScrollOffset(kFocusScrollOffset);
}

// With the focus, a label too long for its window scrolls, and its counter restarts so that it
// begins from the start; without the focus it is fitted instead. The three labels are switched
// together because the select node may be the visible one in either case.
void game_ClippedToggleButton::UpdateLabelScroll()
{
    for (ClippedStateParts& p : m_parts) {
        p.text.SetTextFlags(m_focused ? game_LocalizedText::kFlagScroll : game_LocalizedText::kFlagFit);
        if (m_focused)
            p.text.RestartCounter();
    }
}

void game_ClippedToggleButton::SetClippedDrawMode(uint32_t word)
{
    SetPartsDrawMode(m_parts, m_frame, word);
    // Has to follow SetPartsDrawMode, which gives the labels the plain word; SetClipReference then
    // replaces it with the clipped one. Only the low byte of the word is the reference.
    for (ClippedStateParts& p : m_parts)
        p.text.SetClipReference(uint8_t(word & 0xFFu));
}

// The base call leaves the children out so that each part can get its own depth. At depth 5 the
// plate lies at 5 and its label at 4.999. SetIconDepth lets each kind place its extra nodes.
void game_ClippedToggleButton::SetDepth(float depth, int32_t layer, bool recursive)
{
    game_UIObject::SetDepth(depth, layer, false);
    for (ClippedStateParts& p : m_parts) {
        p.bg.SetDepth(depth, layer, recursive);
        // In front of its plate.
        p.text.SetDepth(depth - 0.001f, layer, recursive);
    }
    m_frame.SetDepth(depth, layer, recursive);
    SetIconDepth(depth, layer, recursive);
}

// ---- game_BgmButton -----------------------------------------------------------------------

namespace {

constexpr const char* kSelf = "root";
// The squash of TOGGLE_SQUASH without a change of plate: the select node is visible throughout. It
// is kept outside kRootClips and played by entry, but the clip that follows, "selectpick", is one
// of the root's.
constexpr UIClipKey kSelectKeepKeys[] = {
    UIValueKey(kUnfocus, A, 0, 0),  UIValueKey(kFocus, A, 0, 0),     UIValueKey(kSelect, A, 0, 1),
    UIValueKey(kRoot, SX, 1, 1),    UIValueKey(kRoot, SX, 5, 0.8f),  UIValueKey(kRoot, SX, 7, 0.8f),
    UIValueKey(kRoot, SX, 10, 1),   UIValueKey(kRoot, SX, 13, 1),    UIValueKey(kRoot, SY, 1, 1),
    UIValueKey(kRoot, SY, 5, 0.8f), UIValueKey(kRoot, SY, 7, 0.8f),  UIValueKey(kRoot, SY, 10, 1)};
// The icon is hidden at frame 0, appears at half size by frame 1 and grows to full size by frame
// 10. Meanwhile it moves by -10 in Y, held from frame 5 to 6, and is back at rest by frame 12. No
// clip follows, so it stays as it ends.
constexpr UIClipKey kSelectIconStartKeys[] = {
    UIValueKey(kSelf, A, 0, 0),           UIValueKey(kSelf, A, 1, 1),           UIValueKey(kSelf, kPropPositionY, 0, 0, R),
    UIValueKey(kSelf, kPropPositionY, 5, -10, R), UIValueKey(kSelf, kPropPositionY, 6, -10, R),
    UIValueKey(kSelf, kPropPositionY, 12, 0, R),  UIValueKey(kSelf, SX, 0, 0.8f), UIValueKey(kSelf, SX, 1, 0.5f),
    UIValueKey(kSelf, SX, 6, 0.9828f),    UIValueKey(kSelf, SX, 10, 1),         UIValueKey(kSelf, SY, 0, 0.8f),
    UIValueKey(kSelf, SY, 1, 0.5f),       UIValueKey(kSelf, SY, 6, 0.9828f),    UIValueKey(kSelf, SY, 10, 1)};
constexpr UIClipDef kSelectKeep = MakeUIClip("selectkeep", "selectpick", false, kSelectKeepKeys);
constexpr UIClipDef kSelectIconStart = MakeUIClip("selecticonstart", "", false, kSelectIconStartKeys);

constexpr float kBgmLabelShift[9] = {-1, -2, -1, -2, 0, -2, -2, -2, -2};
constexpr float kBgmFrameStretch[4] = {42, 46, 44, 36};

} // namespace

const UIClipDef& game_BgmButton::SelectKeepClip() { return kSelectKeep; }
const UIClipDef& game_BgmButton::SelectIconStartClip() { return kSelectIconStart; }

void game_BgmButton::Initialize(bool clearName)
{
    InitClippedParts(clearName);
    m_playing = false;
    m_animationRoot.AddChild(&m_frame);
    m_iconNode.Initialize(true);
    // Anchored to the middle of the right edge and moved in from there, so the icons keep their
    // distance from that edge when UpdateLayout changes the width.
    m_iconNode.SetAnchor(1.0f, 0.5f);
    m_iconNode.SetPosition(-60 * k, 0);
    m_selectIcon.Initialize(true);
    m_selectIcon.SetName("selectIcon", 0);
    m_soundIcon.Initialize(true);
    m_soundIcon.SetName("soundIcon", 0);
    m_iconNode.AddChild(&m_selectIcon);
    m_iconNode.AddChild(&m_soundIcon);
    // As children of the animation root, the icons take part in its squash and shake.
    m_animationRoot.AddChild(&m_iconNode);
    StartAtRest(m_animationRoot, m_parts, m_frame);
    m_selectIcon.SetActive(false);
    m_soundIcon.PlayClip(game_SoundPlayIcon::kClipIdle, true);
}

void game_BgmButton::Setup(const char* textId, int32_t hAlign, int32_t fontMode)
{
    SetupLabels(m_parts, textId, hAlign, fontMode);
    SetupFrame(m_frame, "Common_SelectFrame.hip", kBgmFrameStretch);
    m_frameBase = {-56 * k, -26 * k};
    static const char* const kPlates[3] = {"Common_BgmButton_02.hip", "Common_BgmButton_01.hip",
                                           "Common_BgmButton_00.hip"};
    SetupPlates(m_parts, kPlates, {56, 0, 16, 128});
    m_soundIcon.Setup();
    m_selectIcon.SetImage("Common_BgmIcon_01.hip");
    m_selectIcon.SetMargins(34, 34, 32, 32);
    m_selectIcon.ApplyMarginsToUV();
    m_selectIcon.FitToImage(false);
    // Gives the labels their fitted mode at once; otherwise they would have no text flags from
    // here until the first change of focus.
    UpdateLabelScroll();
}

void game_BgmButton::SetFocus(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    PlayState(focused ? kStateFocusIn : kStateFocusOut, m_on);
    UpdateLabelScroll();
}

void game_BgmButton::SetOn(bool on, bool animate)
{
    if (on == m_on)
        return;
    // Refresh needs the value from before the change to tell a new choice from a repeated one, so
    // it is kept before m_on is overwritten.
    const bool previous = m_on;
    m_on = m_enabled && on;
    Refresh(previous, m_playing, animate);
}

void game_BgmButton::SetPlaying(bool playing, bool animate)
{
    if (playing == m_playing)
        return;
    const bool previous = m_playing;
    m_playing = playing;
    Refresh(m_on, previous, animate);
}

void game_BgmButton::ReplayState() { Refresh(m_on, m_playing, true); }

// Shows the stored values; the arguments are the ones from before the change. Without animation
// the button goes to its focus-in or focus-out clips. With it, a button that was neither on nor
// playing gets the press clips, so turning one on plays "selecton" with "push_fadeout". SetOn and
// SetPlaying each pass the old value of what they change and the current value of the other.
void game_BgmButton::Refresh(bool previousOn, bool previousPlaying, bool animate)
{
    if (!animate) {
        PlayState(m_focused ? kStateFocusIn : kStateFocusOut, m_on);
    } else if (previousOn || previousPlaying) {
        // Pressing what is already chosen (or playing) keeps it chosen with a squash.
        m_animationRoot.PlayAnimationEntry(&kSelectKeep);
        m_frame.PlayAnimation("push_fadeout");
    } else {
        PlayState(kStatePress, m_on);
    }
    // The select icon and the running sound icon exclude each other: a button that is on shows the
    // select icon only until it starts playing. Its start clip runs anew on each refresh that
    // leaves it marked.
    const bool marked = m_on && !m_playing;
    m_selectIcon.SetActive(marked);
    if (marked)
        m_selectIcon.PlayAnimationEntry(&kSelectIconStart);
    m_soundIcon.PlayClip(m_playing ? game_SoundPlayIcon::kClipStart : game_SoundPlayIcon::kClipIdle, false);
}

void game_BgmButton::PlayWrong() { PlayState(kStateWrong, m_on); }

void game_BgmButton::SetDrawMode(uint32_t word)
{
    SetClippedDrawMode(word);
    m_selectIcon.SetDrawModeWord(word);
    m_soundIcon.SetDrawMode(word);
}

void game_BgmButton::SetIconDepth(float depth, int32_t layer, bool recursive)
{
    m_iconNode.SetDepth(depth, layer, recursive);
}

// Tests the three nodes the button animates itself. The base version would see the animation root
// alone and miss a clip still running on the frame.
template <class Test>
bool game_BgmButton::AnyOfParts(Test test) const
{
    return test(m_animationRoot) || test(m_iconNode) || test(m_frame);
}

bool game_BgmButton::IsAnimating() const
{
    return AnyOfParts([](const game_UIObject& n) { return n.IsAnimationPlaying(); });
}

bool game_BgmButton::IsLooping() const
{
    return AnyOfParts([](const game_UIObject& n) { return n.GetCurrentClip() && n.GetCurrentClip()->loop; });
}

bool game_BgmButton::IsPlayingOnce() const
{
    return AnyOfParts([](const game_UIObject& n) { return n.IsAnimationPlaying() && !n.GetCurrentClip()->loop; });
}

void game_BgmButton::UpdateLayout()
{
    float fixed = 0, h = 0;
    PlateMeasure(m_parts, &fixed, &h);
    UIPoint markSize{};
    m_selectIcon.GetImageSize(&markSize, false);
    // The icon area holds either icon, so it takes the larger of the two sizes; a negative sound
    // icon size counts as 0.
    const float iconW = std::max(std::max(m_soundIcon.GetWidth(), 0.0f), markSize.x);
    const float iconH = std::max(std::max(m_soundIcon.GetHeight(), 0.0f), markSize.y);
    float labelWidth = m_parts[0].text.GetWidth();
    float w = fixed + iconW + labelWidth;
    if (m_fixedWidth > 0) {
        // The plate is 56 x k wider than the button, and SetSize below takes the same amount off
        // again: a fixed width of 300 gives a plate of 300 + 56 x k and a button of 300. The
        // frame, with -56 x k in m_frameBase, then rests at the button's width.
        w = m_fixedWidth + 56 * k;
        labelWidth = w - (fixed + iconW + 15);
    }
    for (ClippedStateParts& p : m_parts) {
        p.bg.SetSize(w, h);
        p.node.SetSize(w - 56 * k, h - 20 * k);
    }
    m_animationRoot.SetSize(w - 56 * k, h - 20 * k);
    SetSize(w - 56 * k, h - 20 * k);
    m_iconNode.SetSize(iconW, iconH);
    m_frame.SetSize(m_frameBase.x + w, m_frameBase.y + h);
    const float labelHeight = m_parts[0].text.GetHeight();
    for (ClippedStateParts& p : m_parts) {
        // This rectangle is also the clipping window in game_BgmButtonText::Draw, so a change here
        // moves the point where a long title is cut off.
        p.text.SetSize(labelWidth + 13.2f, labelHeight);
        p.text.SetPosition(32 * k, LanguageShift(kBgmLabelShift, m_language) * k);
    }
    SaveState(true);
}

// ---- game_CarrotRadioButton ---------------------------------------------------------------

namespace {
constexpr float kCarrotLabelShift[9] = {0, -1, 0, 0, 1, -1, -1, -1, -1};
constexpr float kCarrotPlateStretch[4] = {56, 0, 16, 128};
constexpr uint32_t kGreenLabel = 0xFF66BF17u;
} // namespace

void game_CarrotRadioButton::Initialize(bool clearName)
{
    InitClippedParts(clearName, &m_mark);
    m_mask.Initialize(true);
    m_mask.SetName("disable_overlay", 0);
    // The overlay is added after the plates and the mark but before the frame, which therefore
    // follows it among the children.
    m_animationRoot.AddChild(&m_mask);
    m_animationRoot.AddChild(&m_frame);
    StartAtRest(m_animationRoot, m_parts, m_frame, &m_mark);
    m_mask.SetActive(false);
    m_style = 0;
    m_hasMask = false;
}

void game_CarrotRadioButton::Setup(const char* textId)
{
    SetupLabels(m_parts, textId, 0, 0);
    SetupFrame(m_frame, "Common_SelectFrame_Mini.hip", kMiniFrameStretch);
    m_frameBase = {10 * k, -28 * k};
    // Sets the plates, label colours and overlay for the default style. It resets an earlier
    // choice, so another style has to be set after Setup.
    SetStyle(0);
    SetupMarks(m_mark, "Common_SelectIcon_00.hip", "Common_SelectIcon_01.hip", 0);
    m_mark.node.SetAnchor(1.0f, 0.5f);
    m_mark.node.SetPosition(-32 * k, -8 * k);
    m_mark.node.SetScale(0.9f, 0.9f);
    UpdateLabelScroll();
}

// A value other than 1 counts as style 0. The style decides the plate images and whether there is
// an overlay, and UpdateLayout measures both, so a change of style needs a new layout afterwards.
// Style 1 has no overlay: a disabled button of that style looks like an enabled one.
void game_CarrotRadioButton::SetStyle(int32_t style)
{
    m_style = style == 1 ? 1 : 0;
    static const char* const kPlates[2][3] = {
        {"Common_RadioButton_02.hip", "Common_RadioButton_01.hip", "Common_RadioButton_00.hip"},
        {"Common_RadioButton_05.hip", "Common_RadioButton_04.hip", "Common_RadioButton_03.hip"}};
    SetupPlates(m_parts, kPlates[m_style], kCarrotPlateStretch);
    const uint32_t labelColour = m_style == 1 ? kGreenLabel : kLabelColour;
    m_parts[0].text.SetTextColour(labelColour);
    m_parts[1].text.SetTextColour(labelColour);
    m_parts[2].text.SetTextColour(kSelectLabelColour);
    m_hasMask = m_style == 0;
    if (m_hasMask) {
        m_mask.SetImage("Common_SubWindowMask.hip");
        m_mask.SetStretchRegion(22, 22, 20, 20);
        m_maskAdjust = {-4 * k, -42 * k};
    }
    // Evaluated again here because the button may already be disabled when its style changes.
    m_mask.SetActive(m_hasMask && !m_enabled);
}

void game_CarrotRadioButton::SetFocus(bool focused)
{
    // SetFocusWithMark makes the same test but does not report it. Without this one, a repeated
    // call would restart the scrolling of the label.
    if (focused == m_focused)
        return;
    SetFocusWithMark(focused, m_mark.node);
    UpdateLabelScroll();
}

// Changes the overlay but not the stored value: a button that is on when it is disabled stays on
// until the next SetOn, which reads m_enabled.
void game_CarrotRadioButton::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_mask.SetActive(m_hasMask && !m_enabled);
}

void game_CarrotRadioButton::SetOn(bool on, bool animate) { SetOnWithMark(on, animate, m_mark.node); }

void game_CarrotRadioButton::PlayWrong() { PlayWrongWithMark(m_mark.node); }

void game_CarrotRadioButton::SetDrawMode(uint32_t word)
{
    SetClippedDrawMode(word);
    m_mark.off.SetDrawModeWord(word);
    m_mark.on.SetDrawModeWord(word);
    m_mask.SetDrawModeWord(word);
}

// The mark and the overlay share the plate's depth, so the labels, 0.001 nearer, are in front of
// them.
void game_CarrotRadioButton::SetIconDepth(float depth, int32_t layer, bool recursive)
{
    m_mark.node.SetDepth(depth, layer, recursive);
    m_mask.SetDepth(depth, layer, recursive);
}

void game_CarrotRadioButton::UpdateLayout()
{
    float fixed = 0, h = 0;
    PlateMeasure(m_parts, &fixed, &h);
    UIPoint markSize{};
    m_mark.off.GetImageSize(&markSize, false);
    float labelWidth = m_parts[0].text.GetWidth();
    float labelHeight = m_parts[0].text.GetHeight();
    float w = fixed + labelWidth + markSize.x;
    if (m_fixedWidth > 0) {
        // As with the radio button, the 15 x k returns in SetSize, so 300 stays 300. The label
        // gets the plate less 84 x k, here 300 - 99 x k, and a height taken from the plate instead
        // of the text. That rectangle is its clipping window, so it bounds what shows of a long
        // label.
        w = m_fixedWidth - 15 * k;
        labelWidth = w - 84 * k;
        labelHeight = h - 48 * k;
    }
    SizePlates(m_animationRoot, m_parts, w, h);
    m_mark.node.SetSize(markSize.x, markSize.y);
    // m_maskAdjust is set by SetStyle for style 0, which Setup applies, so Setup has to come
    // before the first layout.
    m_mask.SetSize(w + m_maskAdjust.x, h + m_maskAdjust.y);
    m_frame.SetSize(m_frameBase.x + w, m_frameBase.y + h);
    SetSize(w + 15 * k, h - 24 * k);
    for (ClippedStateParts& p : m_parts) {
        p.text.SetSize(labelWidth, labelHeight);
        // The base shift of -2 and the language's own are added before scaling: language 0 gives
        // -2 x k, language 4 gives -1 x k.
        p.text.SetPosition(24 * k, (-2 + LanguageShift(kCarrotLabelShift, m_language)) * k);
    }
    SaveState(true);
}

} // namespace Scene::Common::UI
