/*
 * Animates and draws what a reward popup presents: a character or a pair of icons, each with a
 * burst of light as a child node. Constant key tables drive the nodes by path, and each "in" clip
 * names the clip that follows it. Text events in the clips arrive at OnAnimationEvent, where the
 * character display turns them into character actions and the light effect into sounds. Characters
 * are not nodes, so a controller adapter forwards to them and Draw hands over the placement each
 * time. Initialize builds the tree and picks the clip table; the set-up methods then supply
 * content and start the burst.
 */
#include "TZSrc/UI/Reward/game_RewardDisplays.h"

#include <cmath>

#include "platform/Math.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::Common::UI {

namespace {

// ---- Character display: A (a joining character) and B (a club-room unlock) ------------
constexpr UIClipKey kCharacterIn[] = {UIValueKey("root", kPropColorA, 0, 0), UIValueKey("root", kPropColorA, 11, 1)};
// The event texts are action names that OnAnimationEvent passes to the character. The last action
// comes at 930 and the clip runs to 1200, so 270 pass before it wraps and another 25 before "005A"
// plays again.
constexpr UIClipKey kCharacterLoop[] = {
    UIValueKey("root", kPropColorA, 0, 1), UIEventKey("root", 25, "005A"), UIEventKey("root", 300, "101"),
    UIEventKey("root", 600, "102"),          UIEventKey("root", 900, "120"), UIEventKey("root", 930, "100"),
    UIValueKey("root", kPropNoName, 1200, 0),   // only the clip's length
};
// Plays one action at the start and has no later events. Its clip neither loops nor names a
// follower, so the character gets no further action from the table.
constexpr UIClipKey kCharacterSurvival[] = {UIValueKey("root", kPropColorA, 0, 1), UIEventKey("root", 0, "102")};
constexpr UIClipDef kCharacterClips[2] = {
    MakeUIClip("in", "loop", false, kCharacterIn),
    MakeUIClip("loop", "", true, kCharacterLoop),
};
// Shares the fade-in with kCharacterClips but leads to "survival" instead of "loop". The follower
// is found by name, so the two strings must stay equal.
constexpr UIClipDef kClubRoomCharacterClips[2] = {
    MakeUIClip("in", "survival", false, kCharacterIn),
    MakeUIClip("survival", "", false, kCharacterSurvival),
};

// ---- Content display ----------------------------------------------------------------
constexpr const char* kIconRoot = "root/icon_root";
// These paths repeat the node names given in game_RewardContentPlayableDisplay::Initialize.
// Renaming a node there without changing its path here would leave its keys without a target.
constexpr const char* kIcon0 = "root/icon_root/icon0";
constexpr const char* kIcon1 = "root/icon_root/icon1";
// The root tilts to -12 and returns to 0 at 68 while the icons pop up in size and bounce, settling
// by 50 and 23. Ending at zero tilt and zero shift lets the loop clip take over without a jump.
constexpr UIClipKey kContentIn[] = {
    UIValueKey(kIconRoot, kPropColorA, 0, 0),       UIValueKey(kIconRoot, kPropColorA, 1, 1),
    UIValueKey(kIconRoot, kPropRotation, 0, 0),     UIValueKey(kIconRoot, kPropRotation, 34, -12),
    UIValueKey(kIconRoot, kPropRotation, 68, 0),    UIValueKey(kIconRoot, kPropPositionX, 0, 0),
    UIValueKey(kIconRoot, kPropPositionX, 34, -8),  UIValueKey(kIconRoot, kPropPositionX, 68, 0),
    UIValueKey(kIcon0, kPropPositionY, 0, 0),       UIValueKey(kIcon0, kPropPositionY, 1, -1.031f),
    UIValueKey(kIcon0, kPropPositionY, 3, -17.78f), UIValueKey(kIcon0, kPropPositionY, 7, 0),
    UIValueKey(kIcon0, kPropPositionY, 12, 0),      UIValueKey(kIcon0, kPropPositionY, 16, 3.333f),
    UIValueKey(kIcon0, kPropPositionY, 18, 3.333f), UIValueKey(kIcon0, kPropPositionY, 27, -1.333f),
    UIValueKey(kIcon0, kPropPositionY, 35, 1.333f), UIValueKey(kIcon0, kPropPositionY, 37, 1.333f),
    UIValueKey(kIcon0, kPropPositionY, 50, 0),      UIValueKey(kIcon0, kPropScaleX, 0, 0.658f),
    UIValueKey(kIcon0, kPropScaleX, 1, 0.658f),     UIValueKey(kIcon0, kPropScaleX, 3, 1),
    UIValueKey(kIcon0, kPropScaleY, 0, 0.658f),     UIValueKey(kIcon0, kPropScaleY, 1, 0.658f),
    UIValueKey(kIcon0, kPropScaleY, 3, 1),          UIValueKey(kIcon1, kPropPositionY, 0, 0),
    UIValueKey(kIcon1, kPropPositionY, 1, 0.606f),  UIValueKey(kIcon1, kPropPositionY, 2, -15.4f),
    UIValueKey(kIcon1, kPropPositionY, 7, -30.8f),  UIValueKey(kIcon1, kPropPositionY, 15, 3.333f),
    UIValueKey(kIcon1, kPropPositionY, 23, 0),      UIValueKey(kIcon1, kPropScaleX, 0, 1),
    UIValueKey(kIcon1, kPropScaleX, 1, 0.697f),     UIValueKey(kIcon1, kPropScaleX, 3, 1),
    UIValueKey(kIcon1, kPropScaleY, 0, 1),          UIValueKey(kIcon1, kPropScaleY, 1, 0.697f),
    UIValueKey(kIcon1, kPropScaleY, 3, 1),
};
// Starts towards +12, so the swing carries on through zero from the -12 side where "in" left it.
// The last keys, at 139, stop just short of zero, and the wrap to the zero at time 0 makes the
// final small step. Tilt and shift share their key times, which keeps them in phase.
constexpr UIClipKey kContentLoop[] = {
    UIValueKey(kIconRoot, kPropColorA, 0, 1),          UIValueKey(kIconRoot, kPropRotation, 0, 0),
    UIValueKey(kIconRoot, kPropRotation, 35, 12),      UIValueKey(kIconRoot, kPropRotation, 70, 0),
    UIValueKey(kIconRoot, kPropRotation, 105, -12),    UIValueKey(kIconRoot, kPropRotation, 139, -0.879f),
    UIValueKey(kIconRoot, kPropPositionX, 0, 0),       UIValueKey(kIconRoot, kPropPositionX, 35, 8),
    UIValueKey(kIconRoot, kPropPositionX, 70, 0),      UIValueKey(kIconRoot, kPropPositionX, 105, -8),
    UIValueKey(kIconRoot, kPropPositionX, 139, -0.587f),
};
constexpr UIClipDef kContentClips[2] = {
    MakeUIClip("in", "loop", false, kContentIn),
    MakeUIClip("loop", "", true, kContentLoop),
};

// ---- Light effect -------------------------------------------------------------------
constexpr UIClipKey kLightIn[] = {
    UIValueKey("root/Blur", kPropColorA, 0, 0),     UIValueKey("root/Blur", kPropColorA, 10, 0),
    UIValueKey("root/Blur", kPropColorA, 40, 1),    UIValueKey("root/Circle", kPropColorA, 0, 0),
    UIValueKey("root/Circle", kPropColorA, 15, 0),  UIValueKey("root/Circle", kPropColorA, 25, 1),
    UIValueKey("root/Circle", kPropColorA, 35, 0),  UIValueKey("root/Circle", kPropScaleX, 15, 0),
    UIValueKey("root/Circle", kPropScaleX, 30, 2.2f), UIValueKey("root/Circle", kPropScaleY, 15, 0),
    UIValueKey("root/Circle", kPropScaleY, 30, 2.2f), UIValueKey("root/Light", kPropColorA, 0, 0),
    UIValueKey("root/Light", kPropColorA, 15, 0),   UIValueKey("root/Light", kPropColorA, 30, 1),
    UIValueKey("root/Light", kPropScaleX, 15, 0),   UIValueKey("root/Light", kPropScaleX, 30, 4),
    UIValueKey("root/Light", kPropScaleY, 15, 0),   UIValueKey("root/Light", kPropScaleY, 30, 4),
    UIValueKey("root/Light", kPropRotation, 0, 0),  UIValueKey("root/Light", kPropRotation, 600, -720),
    UIValueKey("root/Light2", kPropColorA, 0, 0),   UIValueKey("root/Light2", kPropColorA, 15, 0),
    UIValueKey("root/Light2", kPropColorA, 30, 0.7f), UIValueKey("root/Light2", kPropScaleX, 15, 0),
    UIValueKey("root/Light2", kPropScaleX, 30, 4),  UIValueKey("root/Light2", kPropScaleY, 15, 0),
    UIValueKey("root/Light2", kPropScaleY, 30, 4),  UIValueKey("root/Light2", kPropRotation, 0, 0),
    UIValueKey("root/Light2", kPropRotation, 600, 360), UIValueKey("root/Star", kPropColorA, 0, 0),
    UIValueKey("root/Star", kPropColorA, 15, 0),    UIValueKey("root/Star", kPropColorA, 30, 1),
    UIValueKey("root/Star", kPropColorA, 40, 0),    UIValueKey("root/Star", kPropScaleX, 15, 1),
    UIValueKey("root/Star", kPropScaleX, 30, 2.5f), UIValueKey("root/Star", kPropScaleX, 45, 2.8f),
    UIValueKey("root/Star", kPropScaleY, 15, 1),    UIValueKey("root/Star", kPropScaleY, 30, 2.5f),
    UIValueKey("root/Star", kPropScaleY, 45, 2.8f), UIEventKey("root", 15, "se015"),
    // Keys of a node the burst does not have; they change nothing.
    UIValueKey("root/Contents", kPropColorA, 0, 0), UIValueKey("root/Contents", kPropColorA, 10, 1),
};
// The starting values match where the "in" clip ends: Circle and Star invisible, Light at alpha 1
// and Light2 at 0.7, both at scale 4. The rotations of -720 and 360 are whole turns, so the wrap
// back to 0 at 600 cannot be seen. Changing an end value in one clip means changing it in the
// other.
constexpr UIClipKey kLightLoop[] = {
    UIValueKey("root/Circle", kPropColorA, 0, 0),      UIValueKey("root/Star", kPropColorA, 0, 0),
    UIValueKey("root/Light", kPropColorA, 0, 1),       UIValueKey("root/Light", kPropScaleX, 0, 4),
    UIValueKey("root/Light", kPropScaleY, 0, 4),       UIValueKey("root/Light", kPropRotation, 0, 0),
    UIValueKey("root/Light", kPropRotation, 600, -720), UIValueKey("root/Light2", kPropColorA, 0, 0.7f),
    UIValueKey("root/Light2", kPropScaleX, 0, 4),      UIValueKey("root/Light2", kPropScaleY, 0, 4),
    UIValueKey("root/Light2", kPropRotation, 0, 0),    UIValueKey("root/Light2", kPropRotation, 600, 360),
};
constexpr UIClipDef kLightClips[2] = {
    MakeUIClip("in", "loop", false, kLightIn),
    MakeUIClip("loop", "", true, kLightLoop),
};

// One sprite of the burst. The name must match the last part of the paths in the light clips, and
// depthOffset is added to the effect's own depth in SetDepth.
struct LightSprite {
    const char* name;
    const char* image;
    uint32_t colour;
    float depthOffset;
};
// The order here is the index into m_sprites and also the order in which the children are added.
// The offsets lie on both sides of zero, which places Light2, Light and Blur on one side of the
// effect's own depth and Circle and Star on the other.
constexpr LightSprite kLightSprites[game_RewardLightEffect::kSprites] = {
    {"Light2", "ScoutEffect_Light.hip", 0xFFFFC42Au, 0.03f},
    {"Light", "ScoutEffect_Light.hip", 0xFFFFFCB8u, 0.02f},
    {"Blur", "ScoutEffect_Blur.hip", 0xFFFFFFFFu, 0.01f},
    {"Circle", "ScoutEffect_Circle.hip", 0xFFFFFFFFu, -0.01f},
    {"Star", "ScoutEffect_Star.hip", 0xFFFFFFFFu, -0.02f},
};

// The length of a matrix row taken over all four components.
float RowLength(const plat::math::Matrix& m, int row)
{
    // The length of an axis row is its scale whatever the rotation: a row of (0, 2, 0, 0) gives 2.
    // The sign is lost, so a mirrored axis comes out positive. The fourth component is 0 in a
    // plain affine matrix and then adds nothing.
    return std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1] + m.m[row][2] * m.m[row][2] +
                     m.m[row][3] * m.m[row][3]);
}

} // namespace

// ---- Controllers ---------------------------------------------------------------------

void UICharacterController::Update() { m_character->Update(); }
// The adapters use m_character without a null check. SetupCharacter and SetupCosplayable therefore
// create one only for a non-null character and otherwise pass on no controller at all.
void UICharacterController::Draw() { m_character->Draw(); }
void UICharacterController::SetPosition(const float p[3]) { m_character->SetPosition(p[0], p[1], p[2]); }
void UICharacterController::SetScale(const float scale[3]) { m_character->SetDrawScale(scale); }
void UICharacterController::SetColor(uint32_t argb) { m_character->SetDrawColour(argb); }
void UICharacterController::SetLayer(int32_t layer) { m_character->SetDrawLayer(layer); }
void UICharacterController::SetDepth(float depth) { m_character->SetDepth(depth); }
void UICharacterController::PlayAction(const char* name) { m_character->PlayAction(name); }

void UICharacterCosplayableController::Draw() { m_character->Draw(); }
void UICharacterCosplayableController::SetPosition(const float p[3]) { m_character->SetPosition(p[0], p[1], p[2]); }
void UICharacterCosplayableController::SetScale(const float scale[3]) { m_character->SetDrawScale(scale); }
void UICharacterCosplayableController::SetColor(uint32_t argb) { m_character->SetDrawColour(argb); }
void UICharacterCosplayableController::SetLayer(int32_t layer) { m_character->SetDrawLayer(layer); }
void UICharacterCosplayableController::SetDepth(float depth) { m_character->SetDepth(depth); }
void UICharacterCosplayableController::SetCostume(int32_t costume) { m_character->SetCostume(costume); }
void UICharacterCosplayableController::PlayAction(const char* name) { m_character->PlayAction(name); }

// ---- Light effect --------------------------------------------------------------------

game_RewardLightEffect::game_RewardLightEffect() { game_RewardLightEffect::Initialize(true); }

// An index outside the table gives 0, which means the effect's own depth.
float game_RewardLightEffect::DepthOffset(int32_t i)
{
    return i >= 0 && i < kSprites ? kLightSprites[i].depthOffset : 0.0f;
}

// Clearing the children first makes this repeatable: both Initialize and Setup call it, and a
// sprite is not added on top of an earlier add.
void game_RewardLightEffect::AttachSprites()
{
    RemoveAllChildren();
    for (game_Sprite& sprite : m_sprites)
        AddChild(&sprite);
}

void game_RewardLightEffect::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    for (int32_t i = 0; i < kSprites; ++i) {
        m_sprites[i].Initialize(true);
        // The name is set after the sprite's Initialize(true), which is asked to clear it. The
        // clip paths need these names to find the sprites.
        m_sprites[i].SetName(kLightSprites[i].name, 0);
    }
    AttachSprites();
    SetDepth(GetDepth(), GetLayer(), true);
    SetAnimationTable(kLightClips, 2);
}

void game_RewardLightEffect::Setup()
{
    for (int32_t i = 0; i < kSprites; ++i) {
        SetImageOrBlank(m_sprites[i], kLightSprites[i].image);
        m_sprites[i].FitToImage(true);
        m_sprites[i].SetColour(kLightSprites[i].colour);
    }
    SetSize(kSize, kSize);
    // The owner's own initialize may have taken the children off.
    AttachSprites();
    // Repeats the depth pass after the sprites are attached again, so each has its own offset
    // before the state is saved.
    SetDepth(GetDepth(), GetLayer(), true);
    SaveState(true);
    // Comes after SaveState so that the saved state is the full layout, not the first frame of the
    // clip, where the sprites are transparent.
    PlayAnimation("in");
}

// The base call gets false even for a recursive request, since passing the depth down unchanged
// would flatten the sprites onto one depth. The loop then gives each its own: at depth 0.5, Light2
// gets 0.53 and Star 0.48. Without recursive the sprites keep their old depth and layer.
void game_RewardLightEffect::SetDepth(float depth, int32_t layer, bool recursive)
{
    game_UIObject::SetDepth(depth, layer, false);
    if (recursive)
        for (int32_t i = 0; i < kSprites; ++i)
            m_sprites[i].SetDepth(depth + kLightSprites[i].depthOffset, layer, false);
}

void game_RewardLightEffect::OnAnimationEvent(float, const char* text)
{
    // The light clips hold one event, "se015" at 15, the moment the circle, rays and star begin to
    // grow. Null or empty text plays nothing.
    if (text && text[0])
        PlaySeByName(MakeName32(text));
}

// ---- Character display -----------------------------------------------------------------

game_RewardCharacterDisplay::game_RewardCharacterDisplay() { game_RewardCharacterDisplay::Initialize(true); }
game_RewardCharacterDisplay::~game_RewardCharacterDisplay() = default;

void game_RewardCharacterDisplay::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    // Dropping the controller makes Update, Draw and the clip events do nothing until the next
    // set-up. The table set below also brings back kCharacterClips after a club-room set-up.
    m_controller.reset();
    m_effect.Initialize(true);
    m_effect.SetName("effect", 0);
    AddChild(&m_effect);
    SetAnimationTable(kCharacterClips, 2);
}

// Shared end of both set-ups. A null controller is allowed: the burst and the clip still run, but
// no character is drawn. When clubRoom is false the clip table is left alone, so kCharacterClips
// comes from Initialize.
void game_RewardCharacterDisplay::SetupController(std::unique_ptr<ICharacterController> controller, bool clubRoom,
                                                  int32_t costume)
{
    m_controller = std::move(controller);
    if (clubRoom)
        SetAnimationTable(kClubRoomCharacterClips, 2);
    // A negative costume means leave the costume as it is; SetupCharacter passes -1 for this.
    // Costume 0 is a real value and is applied.
    if (m_controller && costume >= 0)
        m_controller->SetCostume(costume);
    if (m_controller)
        m_controller->PlayAction("100");
    m_effect.Setup();
    SetSize(kSize, kSize);
    SaveState(false);
    // Started last, once the table is chosen and the state saved, because the clip is looked up by
    // name in the current table.
    PlayAnimation("in");
}

void game_RewardCharacterDisplay::SetupCharacter(Object::Character::UICharacter* character)
{
    SetupController(character ? std::make_unique<UICharacterController>(character) : nullptr, true, -1);
}

void game_RewardCharacterDisplay::SetupCosplayable(Object::Character::UICharacterCosplayable* character,
                                                   int32_t costume)
{
    SetupController(character ? std::make_unique<UICharacterCosplayableController>(character) : nullptr, false,
                    costume);
}

void game_RewardCharacterDisplay::Update()
{
    // Before a set-up (or without a character) there is nothing to step.
    if (m_controller)
        m_controller->Update();
}

// Receives the action names from the character clips, such as "102" at 600. Events that arrive
// while there is no controller are dropped.
void game_RewardCharacterDisplay::OnAnimationEvent(float, const char* text)
{
    if (m_controller && text)
        m_controller->PlayAction(text);
}

void game_RewardCharacterDisplay::Draw(const plat::math::Matrix& world, uint32_t colour)
{
    if (!m_controller)
        return;
    // The character takes no part in the node tree, so layer, depth, position, scale and colour
    // are all pushed before its Draw. A change to this node therefore shows on the character at
    // the next draw, with no other call needed.
    m_controller->SetLayer(GetLayer());
    m_controller->SetDepth(GetDepth());
    const float origin[3] = {world.m[3][0], world.m[3][1], world.m[3][2]};
    m_controller->SetPosition(origin);
    // Only x and y take kCharacterScale; z keeps the plain length of its row. Using row lengths
    // drops any rotation in the world matrix, so a turned parent moves and resizes the character
    // but does not tilt it.
    const float scale[3] = {kCharacterScale * RowLength(world, 0), kCharacterScale * RowLength(world, 1),
                            RowLength(world, 2)};
    m_controller->SetScale(scale);
    m_controller->SetColor(colour);
    m_controller->Draw();
}

// ---- Content display -------------------------------------------------------------------

game_RewardContentPlayableDisplay::game_RewardContentPlayableDisplay()
{
    game_RewardContentPlayableDisplay::Initialize(true);
}

void game_RewardContentPlayableDisplay::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_iconRoot, "icon_root");
    // The content clips key this node's x, rotation and alpha but not its y, so the offset of 10
    // is not animated away.
    m_iconRoot.SetPosition(0.0f, 10.0f);
    AttachNamed(m_iconRoot, m_icons[0], "icon0");
    AttachNamed(m_iconRoot, m_icons[1], "icon1");
    AttachNamed(*this, m_effect, "effect");
    SetAnimationTable(kContentClips, 2);
}

// Kept apart from Setup, which does not touch the icon images. The image has to be set before
// FitToImage, which takes the sprite's size from it.
void game_RewardContentPlayableDisplay::SetupClubRoomIcons()
{
    static constexpr const char* kImages[2] = {"Common_Clubroom00.hip", "Common_Clubroom01.hip"};
    for (int32_t i = 0; i < 2; ++i) {
        SetImageOrBlank(m_icons[i], kImages[i]);
        m_icons[i].FitToImage(true);
        m_icons[i].SaveState(false);
    }
}

// Starts the burst through m_effect.Setup. Unlike the character set-up, nothing here plays the
// display's own "in" clip.
void game_RewardContentPlayableDisplay::Setup()
{
    m_effect.Setup();
    SetSize(kSize, kSize);
    SaveState(true);
}

} // namespace Scene::Common::UI
