/*
 * Drives the animated loading screen as a small node tree that the manager holds by value: a root,
 * a row of letter sprites and an optional backdrop with drifting images. A request flag reaches
 * the manager once a frame; it shows or hides the two children, each of which runs its own fade
 * state machine and deactivates itself when its "out" clip ends. The manager polls those active
 * flags to learn that hiding is over, then turns the root off and falls back to the letters mode.
 * Nodes must be created before the tree is set up, and the mode must be chosen after building and
 * before showing.
 */
#include "TZSrc/UI/game_LoadingUIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "platform/Math.h"

namespace Scene::Common::UI {

namespace {

// The jump lifts a letter by 16 full-HD pixels.
constexpr float kJump = -10.666672f;

constexpr UIClipKey kInKeys[] = {{"root", kPropColorA, 0, kValueNormal, 0.0f, nullptr},
                                 {"root", kPropColorA, 10, kValueNormal, 1.0f, nullptr}};
constexpr UIClipKey kOutKeys[] = {{"root", kPropColorA, 0, kValueNormal, 1.0f, nullptr},
                                  {"root", kPropColorA, 10, kValueNormal, 0.0f, nullptr}};
constexpr UIClipKey kCharacterJumpKeys[] = {{"root", kPropPositionY, 0, kValueRelative, 0.0f, nullptr},
                                            {"root", kPropPositionY, 4, kValueRelative, kJump, nullptr},
                                            {"root", kPropPositionY, 5, kValueRelative, kJump, nullptr},
                                            {"root", kPropPositionY, 8, kValueRelative, 0.0f, nullptr}};
// The last key, at frame 124, gives this clip its length, and that length is the period of the
// whole row's jump cycle. The fifteenth letter starts at frame 56, so a clip of 56 frames or fewer
// would cut letters out of the wave.
constexpr UIClipKey kIconJumpKeys[] = {{"root", kPropColorA, 0, kValueNormal, 1.0f, nullptr},
                                       {"root", kPropPositionY, 0, kValueRelative, 0.0f, nullptr},
                                       {"root", kPropPositionY, 4, kValueRelative, kJump, nullptr},
                                       {"root", kPropPositionY, 5, kValueRelative, kJump, nullptr},
                                       {"root", kPropPositionY, 8, kValueRelative, 0.0f, nullptr},
                                       {"root", kPropColorA, 64, kValueNormal, 0.47059f, nullptr},
                                       {"root", kPropColorA, 124, kValueNormal, 1.0f, nullptr}};

// N counts the terminating zero, so the copied name is always terminated. The keys are kept as a
// pointer, so they must have static storage, as the arrays above do. In these constexpr tables a
// name too long for the field fails to compile.
template <size_t N>
constexpr UIClipDef Clip(const char (&name)[N], const UIClipKey* keys, uint32_t count)
{
    UIClipDef clip{};
    for (size_t i = 0; i < N; ++i)
        clip.name[i] = name[i];
    clip.keys = keys;
    clip.keyCount = count;
    return clip;
}

constexpr UIClipDef kLetterClips[] = {
    Clip("character_jump", kCharacterJumpKeys, std::size(kCharacterJumpKeys)),
    Clip("icon_jump", kIconJumpKeys, std::size(kIconJumpKeys)),
    Clip("in", kInKeys, std::size(kInKeys)),
    Clip("out", kOutKeys, std::size(kOutKeys)),
};
// Refers to the table by position: "icon_jump" must stay the second entry, or the cycle length
// would come from another clip.
const UIClipDef& kIconJump = kLetterClips[1];

// The backdrop fades over 30 frames against 10 for the letters, so in the mode with a background
// it is the backdrop that decides when hiding ends.
constexpr UIClipKey kBgInKeys[] = {{"root", kPropColorA, 0, kValueNormal, 0.0f, nullptr},
                                   {"root", kPropColorA, 30, kValueNormal, 1.0f, nullptr}};
constexpr UIClipKey kBgOutKeys[] = {{"root", kPropColorA, 0, kValueNormal, 1.0f, nullptr},
                                    {"root", kPropColorA, 30, kValueNormal, 0.0f, nullptr}};
constexpr UIClipDef kBgClips[] = {Clip("in", kBgInKeys, std::size(kBgInKeys)),
                                  Clip("out", kBgOutKeys, std::size(kBgOutKeys))};

struct LetterImage {
    char16_t character;
    const char* image;
    float left, right, top, bottom;   // image pixels
};
constexpr LetterImage kLetterImages[] = {
    {u'@', "Common_Load_00.hip", 6, 6, 0, 0},   {u'N', "Common_Load_01.hip", 17, 17, 0, 0},
    {u'o', "Common_Load_02.hip", 18, 18, 0, 0}, {u'w', "Common_Load_03.hip", 13, 13, 0, 0},
    {u'L', "Common_Load_04.hip", 19, 19, 0, 0}, {u'a', "Common_Load_05.hip", 18, 18, 0, 0},
    {u'd', "Common_Load_06.hip", 19, 18, 0, 0}, {u'i', "Common_Load_07.hip", 24, 26, 0, 0},
    {u'n', "Common_Load_08.hip", 20, 19, 0, 0}, {u'g', "Common_Load_09.hip", 19, 18, 0, 0},
    {u'.', "Common_Load_10.hip", 24, 24, 0, 0},
};
// A character without an image (the space) keeps this room in the row.
constexpr float kBlankWidth = 8.000004f;
constexpr float kBlankHeight = 42.666687f;

// RespawnEffects draws the index with the bounds 0 and 2 written out, so adding or removing an
// image means changing that call too.
constexpr const char* kEffectImages[] = {"Loading_Effect_00.hip", "Loading_LoadEffect_01.hip",
                                         "Loading_LoadEffect_02.hip"};
// The effects drift along lines turned 24 degrees.
constexpr float kEffectAngle = -0.418879f;

// Repeated characters share one entry. Null is a normal result, not an error: the space in the
// text has no image and the caller turns it into a blank.
const LetterImage* FindLetterImage(char16_t c)
{
    for (const LetterImage& l : kLetterImages)
        if (l.character == c)
            return &l;
    return nullptr;
}

// A random fraction 0..1 in steps of 1/10000, from random stream 0.
float RandomFraction() { return float(GetRand(0) % 10001) / 10000.0f; }

// The clip's loop flag is read only after the playing test has passed. A looping clip counts as
// not running, so a fade-in waiting on this cannot wait forever.
bool ClipRunning(const game_UIObject& node)
{
    const UIClipDef* clip = node.GetCurrentClip();
    return node.IsAnimationPlaying() && !clip->loop;
}

// Takes radians. Both results are computed before either is stored, because the second still needs
// the old x. With -0.418879, the point (100, 0) becomes about (91.4, -40.7).
void Rotate(float angle, float& x, float& y)
{
    const float c = std::cos(angle), s = std::sin(angle);
    const float rx = x * c - y * s, ry = x * s + y * c;
    x = rx;
    y = ry;
}

} // namespace

// ---- game_LoadingEffectNode --------------------------------------------------------------

game_LoadingEffectNode::game_LoadingEffectNode() { game_LoadingEffectNode::Initialize(true); }

// Counter and lifetime both at 0 mark the effect as finished, so the next RespawnEffects gives it
// a path.
void game_LoadingEffectNode::Initialize(bool clearName)
{
    game_Sprite::Initialize(clearName);
    startX = startY = endX = endY = 0.0f;
    spin = 0.0f;
    counter = 0;
    lifetime = 0;
}

// Places the image first and counts afterwards, so a new path begins exactly at its counter's
// point. With lifetime 240 and counter 60, t is 0.25, a quarter of the way. The counter stops at
// the lifetime, which is the value RespawnEffects waits for; a lifetime of 0 keeps t at 0 instead
// of dividing by zero.
void game_LoadingEffectNode::Update()
{
    if (!IsActive())
        return;
    const float t = lifetime != 0 ? float(counter) / float(lifetime) : 0.0f;
    SetPosition(startX * (1.0f - t) + endX * t, startY * (1.0f - t) + endY * t);
    SetPropertyValue(kPropRotation, GetPropertyValue(kPropRotation) + spin);
    if (counter < lifetime)
        ++counter;
}

// ---- game_LoadingAnimationUI -------------------------------------------------------------

game_LoadingAnimationUI::game_LoadingAnimationUI() = default;
game_LoadingAnimationUI::~game_LoadingAnimationUI() = default;

// Sprites are made once; later calls find the count unchanged and only lay the row out again.
// kTextLength must match kText, since Initialize indexes the text with the letter number.
void game_LoadingAnimationUI::BuildLetters()
{
    if (m_letterCount != kTextLength) {
        m_letters = std::make_unique<game_Sprite[]>(kTextLength);
        m_letterCount = kTextLength;
        for (int32_t i = 0; i < m_letterCount; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "NowLoading%02d", int(i));
            m_letters[i].SetName(name, i);
        }
    }
    Initialize(false);
}

void game_LoadingAnimationUI::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    SetAnimationTable(kLetterClips, std::size(kLetterClips));
    UIObjectList row;
    for (int32_t i = 0; i < m_letterCount; ++i) {
        game_Sprite& letter = m_letters[i];
        letter.Initialize(false);
        letter.SetAnimationTable(kLetterClips, std::size(kLetterClips));
        AddChild(&letter);
        row.push_back(&letter);
        const LetterImage* image = FindLetterImage(kText[i]);
        if (image) {
            letter.SetImage(image->image);
            letter.SetMargins(image->left, image->right, image->top, image->bottom);
            letter.ApplyMarginsToUV();
            letter.FitToImage(false);
            letter.SaveState(false);
        } else {
            letter.SetActive(false);
            letter.SetSize(kBlankWidth, kBlankHeight);
        }
    }
    LayoutUIObjectsInRow(row, 1.0f, {0.5f, 0.5f}, 0.5f, false);
    // The node takes the measured size of the row, so that the pivot (1, 1) set in SetUpTree means
    // the row's bottom-right corner.
    const UIPoint size = MeasureUIObjectsRow(row, 1.0f, false);
    SetSize(size.x, size.y);
    m_cycleLength = int32_t(GetUIAnimationLength(&kIconJump));
    m_frame = 0;
    m_state = kStateHidden;
    SetActive(false);
}

// A node that is still fading out counts as active, so a call during that fade is ignored and not
// remembered.
void game_LoadingAnimationUI::Show()
{
    if (IsActive())
        return;
    m_cycleLength = int32_t(GetUIAnimationLength(&kIconJump));
    m_frame = 0;
    for (int32_t i = 0; i < m_letterCount; ++i)
        m_letters[i].RestoreState(false);
    SetActive(true);
    m_state = kStateFadingIn;
    PlayAnimation("in");
}

// No further letter starts to jump after this, because m_frame advances in the running state
// alone.
void game_LoadingAnimationUI::Hide()
{
    if (!IsActive())
        return;
    m_state = kStateFadingOut;
    PlayAnimation("out");
}

void game_LoadingAnimationUI::StopLetters()
{
    for (int32_t i = 0; i < m_letterCount; ++i)
        m_letters[i].StopAnimation();
}

void game_LoadingAnimationUI::Update()
{
    switch (m_state) {
    case kStateFadingIn:
        if (!ClipRunning(*this))
            m_state = kStateRunning;
        break;
    case kStateRunning:
        // The wrap and the restart of the '@' happen in the same update, so with a length of 124
        // the cycle repeats every 124 updates, without an idle frame.
        if (m_frame == m_cycleLength)
            m_frame = 0;
        if (m_frame == 0) {
            if (m_letterCount > 0)
                m_letters[0].PlayAnimation("icon_jump");
        } else if (m_frame % 4 == 0 && m_frame / 4 < m_letterCount) {
            // Letter n starts at frame 4n: 'N' at 4, the last dot at 56. A jump lasts 8 frames, so
            // each letter leaves the row while its predecessor is at the top. From frame 60 on the
            // index is past the row and nothing starts.
            m_letters[m_frame / 4].PlayAnimation("character_jump");
        }
        if (m_frame < m_cycleLength)
            ++m_frame;
        break;
    case kStateFadingOut:
        if (!IsAnimationPlaying()) {
            // The saved state was taken in SetUpTree while the node was inactive, so restoring it
            // here undoes the fade without bringing the node back.
            SetActive(false);
            m_state = kStateHidden;
            RestoreState(false);
        }
        break;
    default:
        break;
    }
}

// ---- game_LoadingBg ----------------------------------------------------------------------

game_LoadingBg::game_LoadingBg() = default;
game_LoadingBg::~game_LoadingBg() = default;

// The effects must exist before Initialize, which is what hangs them into the tree.
void game_LoadingBg::Setup()
{
    m_background.SetName("bg", 0);
    CreateEffects(kEffectCount);
    Initialize(false);
}

// Twenty-four effects give (24 + 15) / 16 = 2 parents, holding 16 and 8. The count is 0 while the
// arrays are being replaced, so it never promises nodes that are not there. New nodes belong to no
// tree until Initialize runs.
void game_LoadingBg::CreateEffects(int32_t n)
{
    if (n == m_effectCount)
        return;
    m_parents.reset();
    m_effects.reset();
    m_effectCount = 0;
    if (n <= 0)
        return;
    const int32_t parents = (n + kEffectsPerParent - 1) / kEffectsPerParent;
    m_parents = std::make_unique<game_UIObject[]>(size_t(parents));
    m_effects = std::make_unique<game_LoadingEffectNode[]>(size_t(n));
    m_effectCount = n;
    char name[32];
    for (int32_t i = 0; i < parents; ++i) {
        std::snprintf(name, sizeof name, "LoadingEffectParent%02d", int(i));
        m_parents[i].SetName(name, i);
    }
    for (int32_t i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, "LoadingEffect%02d", int(i));
        m_effects[i].SetName(name, i);
    }
}

// Runs twice during a Build, from Setup and again from SetUpTree, and so has to be repeatable. It
// also resets the effects, so the next Show with effects gives all of them new paths.
void game_LoadingBg::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    SetAnimationTable(kBgClips, std::size(kBgClips));
    m_background.Initialize(false);
    m_background.SetImage("cmn_white.hip");
    m_background.SetColour(kBackgroundColour);
    m_background.SaveState(false);
    AddChild(&m_background);
    const int32_t parents = GetParentCount();
    for (int32_t i = 0; i < parents; ++i) {
        m_parents[i].Initialize(false);
        AddChild(&m_parents[i]);
    }
    for (int32_t i = 0; i < m_effectCount; ++i) {
        m_effects[i].Initialize(false);
        m_parents[i / kEffectsPerParent].AddChild(&m_effects[i]);
    }
    m_state = kStateHidden;
    SetActive(false);
}

void game_LoadingBg::SetSize(float width, float height)
{
    game_UIObject::SetSize(width, height);
    m_background.SetSize(width, height);
}

// The base class always gets false, which keeps the effects out. The background sprite is saved
// even when `recursive` is false; SetUpTree relies on this to record the size it has just set.
void game_LoadingBg::SaveState(bool recursive)
{
    game_UIObject::SaveState(false);
    m_background.SaveState(recursive);
}

void game_LoadingBg::RestoreState(bool recursive)
{
    game_UIObject::RestoreState(false);
    m_background.RestoreState(recursive);
}

// The size must be set beforehand, since the paths are computed from it. Effects still on their
// way from an earlier showing keep their path; finished ones get a new one.
void game_LoadingBg::Show(bool spawnEffects)
{
    if (IsActive())
        return;
    m_spawnEffects = spawnEffects;
    for (int32_t i = 0; i < m_effectCount; ++i)
        m_effects[i].SetActive(spawnEffects);
    if (spawnEffects)
        RespawnEffects(true);
    SetActive(true);
    m_state = kStateFadingIn;
    PlayAnimation("in");
}

// m_spawnEffects stays as it is, so effects go on being replaced while the backdrop fades.
void game_LoadingBg::Hide()
{
    if (!IsActive())
        return;
    m_state = kStateFadingOut;
    PlayAnimation("out");
}

void game_LoadingBg::RespawnEffects(bool initial)
{
    // The area is relative to the node's pivot: 1280 x 720 with a pivot of 0.5 on both axes starts
    // at (-640, -360).
    const Rect area{-GetPropertyValue(kPropPivotX) * GetWidth(), -GetPropertyValue(kPropPivotY) * GetHeight(),
                    GetWidth(), GetHeight()};
    for (int32_t i = 0; i < m_effectCount; ++i) {
        game_LoadingEffectNode& e = m_effects[i];
        if (e.counter < e.lifetime)
            continue;
        e.SetImage(kEffectImages[GetRandRange(0, 2, 0)]);
        e.FitToImage(false);
        // Each draw advances the shared random stream, so reordering or adding draws changes every
        // value that follows.
        const float r1 = RandomFraction(), r2 = RandomFraction(), r3 = RandomFraction();
        // Blends from 0.5 to 1.5: r1 = 0.25 gives 0.75. The next two use the same form, for an
        // angle from -90 to 90 degrees (r2 = 0.75 gives 45) and a spin of at most 0.75 degrees a
        // frame either way.
        const float scale = 0.5f * (1.0f - r1) + 1.5f * r1;
        e.SetScale(scale, scale);
        e.SetPropertyValue(kPropRotation, 90.0f * r2 - 90.0f * (1.0f - r2));
        e.spin = (45.0f * r3 - 45.0f * (1.0f - r3)) / 60.0f;
        const float r4 = RandomFraction();
        // The factor stretches a range of -360..360 to -540..540. The lines are turned afterwards,
        // and without the extra room more of the corners would stay empty.
        const float y = (area.y * (1.0f - r4) + (area.y + area.height) * r4) * 1.5f;
        // Starts and ends a full scaled image width outside the area, so images do not pop in or
        // out at the edge. This needs the size FitToImage has just set. A 100-wide image at scale
        // 1.5 runs from -790 to 790.
        e.startX = area.x - e.GetWidth() * scale;
        e.startY = y;
        e.endX = area.x + area.width + e.GetWidth() * scale;
        e.endY = y;
        // Turning both ends by the same angle keeps the path straight and its length unchanged:
        // (-790, 0) to (790, 0) becomes about (-722, 321) to (722, -321).
        Rotate(kEffectAngle, e.startX, e.startY);
        Rotate(kEffectAngle, e.endX, e.endY);
        e.lifetime = 60 * GetRandRange(4, 6, 0);
        // Starting part-way fills the screen at once on the first frame; later replacements enter
        // from the edge.
        e.counter = initial ? std::min(GetRandRange(0, e.lifetime, 0), e.lifetime) : 0;
    }
}

void game_LoadingBg::Update()
{
    if (m_spawnEffects)
        RespawnEffects(false);
    if (m_state == kStateFadingIn && !ClipRunning(*this)) {
        m_state = kStateShown;
    } else if (m_state == kStateFadingOut && !IsAnimationPlaying()) {
        SetActive(false);
        m_state = kStateHidden;
        RestoreState(false);
    }
}

// ---- game_LoadingUIManager ---------------------------------------------------------------

game_LoadingUIManager::game_LoadingUIManager() { m_root.SetActive(false); }
game_LoadingUIManager::~game_LoadingUIManager() = default;

// Both children are initialized again by SetUpTree, so anything set on them before that call is
// lost.
void game_LoadingUIManager::Build()
{
    m_nowLoading.BuildLetters();
    m_background.Setup();
    SetUpTree();
    m_built = true;
}

// Reuses the existing sprites and leaves m_built alone, but ends a running showing at once and
// resets the mode.
void game_LoadingUIManager::Rebuild() { SetUpTree(); }

void game_LoadingUIManager::SetUpTree()
{
    m_root.Initialize(false);
    m_root.SetName("LoadingUIRoot", 0);
    m_root.SetPosition(640.0003f, 360.00018f);
    m_root.SetSize(1280.0006f, 720.00037f);
    m_root.SaveState(false);

    // Initialize comes first because it resets the node, and SaveState last so that the placement
    // is what a later RestoreState brings back.
    m_nowLoading.Initialize(false);
    m_nowLoading.SetName("NowLoading", 0);
    m_nowLoading.SetPosition(-52.0f, -56.0f);
    m_nowLoading.SetAnchor(1.0f, 1.0f);
    m_nowLoading.SetPivot(1.0f, 1.0f);
    m_nowLoading.SaveState(false);

    m_background.Initialize(false);
    m_background.SetName("LoadingBg", 0);
    m_background.SetSize(m_root.GetWidth(), m_root.GetHeight());
    m_background.SaveState(false);

    m_root.AddChild(&m_background);
    m_root.AddChild(&m_nowLoading);
    m_root.SetDepth(0.0f, 282, true);
    m_mode = kModeLetters;
    m_state = kStateIdle;
    m_root.SetActive(false);
}

// The value is not checked: with an unknown mode the root becomes active but neither child shows.
// Since the mode falls back to letters after each hiding, the background has to be requested anew
// for every showing.
void game_LoadingUIManager::SetMode(int32_t mode)
{
    if (!m_root.IsActive())
        m_mode = mode;
}

void game_LoadingUIManager::Show()
{
    if (m_root.IsActive())
        return;
    // Building leaves the root inactive and the state idle, so it has to come before the two
    // assignments below.
    if (!m_built)
        Build();
    m_root.SetActive(true);
    m_state = kStateShown;
    if (m_mode == kModeLetters || m_mode == kModeWithBackground)
        m_nowLoading.Show();
    if (m_mode == kModeWithBackground)
        m_background.Show(true);
}

// Both children can be told unconditionally, as an inactive background ignores the call.
void game_LoadingUIManager::Hide()
{
    if (!m_root.IsActive() || m_state != kStateShown)
        return;
    m_state = kStateHiding;
    m_nowLoading.Hide();
    m_background.Hide();
}

// The test precedes the tree update in which the children deactivate themselves, so the root goes
// inactive one call after the last child.
void game_LoadingUIManager::Update()
{
    if (m_root.IsActive() && m_state == kStateHiding && !m_nowLoading.IsActive() && !m_background.IsActive()) {
        m_root.SetActive(false);
        m_state = kStateIdle;
        m_mode = kModeLetters;
    }
    m_root.UpdateTree();
}

void game_LoadingUIManager::Draw()
{
    if (!m_root.IsActive())
        return;
    const plat::math::Vec2 position{0.0f, 0.0f}, scale{1.0f, 1.0f};
    m_root.DrawTreeAt(&position, &scale, 0.0f, 1.0f);
}

// ---- The static loading indicator --------------------------------------------------------

game_LoadingUIManager& GetStaticLoadingUI() { return GetStaticWindowWork().GetLoadingUI(); }

// A request that returns during hiding waits: the UI is still active, so Show is called on the
// first requested frame after the root has gone inactive, by then in letters mode. Update runs in
// either case, since the fades depend on it.
void UpdateLoadingIndicator(game_LoadingUIManager& ui, bool requested)
{
    if (requested) {
        if (!ui.IsActive())
            ui.Show();
    } else if (ui.IsActive() && ui.GetState() == game_LoadingUIManager::kStateShown) {
        ui.Hide();
    }
    ui.Update();
}

void DrawLoadingScreenOverlay(game_LoadingUIManager& ui) { ui.Draw(); }

} // namespace Scene::Common::UI

void Scene::Common::UI::SetLinkUnlessLocked(int32_t style) { GetStaticLoadingUI().SetMode(style); }
