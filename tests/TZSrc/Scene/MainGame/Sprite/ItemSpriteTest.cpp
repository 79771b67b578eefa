// The item draws: owner rings, the centred thrown dodgeball, wobble copies, the trail, HUD
// icons and their depth codes.
#include "SpriteTestSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "support/CharacterFakes.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/ItemSprite.h"

namespace {

using namespace sprite_test;

// Items are made by a real item manager and put into the state under test through their setters,
// then drawn singly. The order of the pushed sprites matters throughout: ring, wobble and mirror
// copies come before the item's own sprite, and trail entries after it.
class ItemSpriteTest : public SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        for (const char* name : {"item_freeze_ball.hip", "item_ball.hip", "item_mud_ball.hip", "item_banana.hip"})
            drawtest::Register(names_, name, AddList(64, 64, {{64, 32}}));
        // Called after the last name is registered and before the manager gets the list, so every
        // lookup sees the full set.
        names_.Finalize();
        items_ = std::make_unique<game_ItemManager>();
        items_->Init();
        items_->SetTextureList(&names_);
        items_->SetCameraManager(&camera_manager_);
    }
    void TearDown() override
    {
        // The manager holds pointers to the camera manager and the names, so it is destroyed while
        // both still exist.
        items_.reset();
        SpriteTest::TearDown();
    }
    gameItemSlot* Make(int32_t kind, const float position[3])
    {
        // Creating returns an id, which is then looked up. The item stays with the manager, so a
        // test must not delete it.
        return static_cast<gameItemSlot*>(items_->FindItemById(items_->CreateItem(kind, position)));
    }
    std::vector<RC_Sprite3D> Sprites()
    {
        std::vector<RC_Sprite3D> out;
        for (const RecordedCommand& c : TakeCommands()) {
            // Checked for each command, because reading another kind of record as a 3D sprite
            // would give meaningless fields.
            EXPECT_EQ(c.id, uint32_t(QX_RC_SPRITE3D));
            out.push_back(c.As<RC_Sprite3D>());
        }
        return out;
    }

    TextureHandleList names_;
    std::unique_ptr<game_ItemManager> items_;
};

TEST_F(ItemSpriteTest, AHeldItemOfKindTwoHasNoRingAThrownOneHas)
{
    const float p[3] = {0, 0, 0.5f};
    gameItemSlot* item = Make(2, p);
    ASSERT_NE(item, nullptr);
    // Holding and throwing are separate states: the holder names the player, while the byte set
    // further down marks the throw.
    item->SetHolder(1);
    DrawItem(item, &camera_manager_);
    auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 1u) << "held: the item alone";
    EXPECT_EQ(sprites[0].head.layer, uint32_t(kSpriteLayerDefault));
    EXPECT_EQ(sprites[0].head.shader, kSpriteShaderCharacter);
    EXPECT_EQ(sprites[0].head.colour0, 0xFFFFFFFFu);

    // The byte is the player's number plus 4: 4 + 1 = 5 here.
    item->SetHolderByte(5);   // thrown by player 1
    DrawItem(item, &camera_manager_);
    sprites = Sprites();
    ASSERT_GE(sprites.size(), 2u);
    // The item's own sprite is pushed last and so stands behind all of its ring copies in the
    // list.
    const RC_Sprite3D& main = sprites.back();
    // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round on an empty
    // list.
    for (size_t i = 0; i + 1 < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i].head.colour0, 0xFF000000u) << i;
        // The image's tint is black and the owner's colour comes in through the added colour
        // instead.
        EXPECT_EQ(sprites[i].head.addColour, 0xFF0097FFu) << i;
        EXPECT_EQ(sprites[i].head.index2, main.head.index2 + 1) << "the ring's palette is the next one";
        EXPECT_NE(sprites[i].corners[0], main.corners[0]) << "each copy is shifted";
    }
}

TEST_F(ItemSpriteTest, RingsStayAwayDuringTheEndPhases)
{
    chara_test::FakeSequence sequence;
    hub_->SetSequenceManager(&sequence);
    const float p[3] = {0, 0, 0};
    gameItemSlot* item = Make(2, p);
    item->SetHolder(1);
    item->SetHolderByte(5);
    // The item is in the same thrown state that has a ring in the test above, so the sub-phase
    // alone removes it.
    sequence.subPhase = 8;
    DrawItem(item, &camera_manager_);
    EXPECT_EQ(Sprites().size(), 1u);
    // The sequence is a local, so the hub has to let go of it before the function ends.
    hub_->SetSequenceManager(nullptr);
}

TEST_F(ItemSpriteTest, AThrownDodgeballIsCentredWithoutRingOtherItemsStand)
{
    hub_->SetGameType(kGameTypeRedorore);
    const float p[3] = {10, 20, 0};
    gameItemSlot* ball = Make(item_dodgeball, p);
    ball->SetHolder(2);
    // 4 + 2: thrown by player 2, the same player as the holder.
    ball->SetHolderByte(6);
    DrawItem(ball, &camera_manager_);
    auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 1u) << "no owner ring on a dodgeball";
    // The size factor (1), not the draw scale, sizes the sprite: half (32, -16).
    EXPECT_NEAR((sprites[0].corners[1] + sprites[0].corners[7]) / 2, ScreenY(20), 1e-3f) << "centred";
    // Half the height, 16 units, lies below the position. For a standing item the bottom edge
    // would be at 20 itself.
    EXPECT_NEAR(sprites[0].corners[7], ScreenY(20 - 16), 1e-3f);

    gameItemSlot* banana = Make(4, p);
    DrawItem(banana, &camera_manager_);
    sprites = Sprites();
    ASSERT_EQ(sprites.size(), 1u) << "nobody held it: no ring";
    EXPECT_NEAR(sprites[0].corners[7], ScreenY(20), 1e-3f) << "stands on its position";
    // Standing, the quad spans 20 to 52, its full 32 units above the position.
    EXPECT_NEAR(sprites[0].corners[1], ScreenY(20 + 32), 1e-3f);
}

TEST_F(ItemSpriteTest, SplitShotsPushTwoWobblingCopiesFirst)
{
    hub_->SetGameType(kGameTypeRedorore);
    const float p[3] = {0, 0, 0};
    gameItemSlot* ball = Make(item_dodgeball, p);
    ball->SetHolderByte(4);
    // Ball animations 3 and 4 are the two that push wobble copies here; they differ in how far the
    // copies swing.
    ball->SetBallAnim(3);
    ball->GetImpl()->data->stateFrames = 10;   // sin(90 degrees): the full 32 pixels
    DrawItem(ball, &camera_manager_);
    const auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 3u);
    // All four corners move by the same amount, so the copies are shifted and not scaled. One goes
    // down and one up by 32 pixels, and x stays the same.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(sprites[0].corners[i * 3 + 1] - sprites[2].corners[i * 3 + 1], 32.0f, 1e-3f) << i;
        EXPECT_NEAR(sprites[1].corners[i * 3 + 1] - sprites[2].corners[i * 3 + 1], -32.0f, 1e-3f) << i;
        EXPECT_FLOAT_EQ(sprites[0].corners[i * 3], sprites[2].corners[i * 3]) << i;
    }
    ball->SetBallAnim(4);
    DrawItem(ball, &camera_manager_);
    const auto narrow = Sprites();
    ASSERT_EQ(narrow.size(), 3u);
    // The frame count is unchanged and the sine still 1, so 24 is the full swing of the second
    // animation.
    EXPECT_NEAR(narrow[0].corners[1] - narrow[2].corners[1], 24.0f, 1e-3f);
}

TEST_F(ItemSpriteTest, TheShotRecordTurnsTheWobble)
{
    DodgeNormalShotParams split{};
    split.changeType = 3;
    split.changeParamCount = 4;
    // The level is an index into these values, and the value selects the direction: 0 sideways, 1
    // up and down, 2 by the sign of the swing, 3 turning with the frames. Here the level and the
    // value are the same number.
    const uint16_t values[4] = {0, 1, 2, 3};
    std::copy(values, values + 4, split.changeParams);
    const struct {
        const char* name;
        const DodgeNormalShotParams* record;
        int32_t level;
        float amplitude;
        int32_t frames;
        float degrees;
    } cases[] = {
        {"no thrower", nullptr, 0, 10.0f, 5, 0.0f},
        {"sideways", &split, 0, 10.0f, 5, 0.0f},
        {"up and down", &split, 1, 10.0f, 5, 90.0f},
        {"the swing's positive half goes sideways", &split, 2, 10.0f, 5, 0.0f},
        {"its negative half up and down", &split, 2, -10.0f, 5, 90.0f},
        {"its middle counts as negative", &split, 2, 0.0f, 5, 90.0f},
        {"turning", &split, 3, 10.0f, 5, 30.0f},
        {"a level past the record's values", &split, 4, 10.0f, 5, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ItemWobbleDegrees(c.record, c.level, c.amplitude, c.frames), c.degrees) << c.name;
    DodgeNormalShotParams speed = split;
    // Level 1 gave 90 degrees with the split record, so the change type alone brings it back to 0.
    speed.changeType = 1;
    EXPECT_FLOAT_EQ(ItemWobbleDegrees(&speed, 1, 10.0f, 5), 0.0f) << "only split shots turn";
}

TEST_F(ItemSpriteTest, AnItemTheMirrorSeesGetsItsCopyInTheMirrorLayerFirst)
{
    MirrorSequence sequence;
    hub_->SetSequenceManager(&sequence);
    const float p[3] = {30, 0, 0.5f};
    gameItemSlot* item = Make(4, p);
    DrawItem(item, &camera_manager_);
    auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].head.layer, uint32_t(kSpriteLayerMirror));
    EXPECT_EQ(sprites[1].head.layer, uint32_t(kSpriteLayerDefault));
    EXPECT_FLOAT_EQ(sprites[0].head.depth, -0.5f) << "drawn at the reflected point";
    EXPECT_FLOAT_EQ(sprites[1].head.depth, 0.5f);
    // The recorded number is the sum of the three sides: 1 + 1 + 1.
    EXPECT_FLOAT_EQ(sequence.mirror.boxes.at(0), 3.0f) << "a unit box at the item";
    // Moved along z through the item's own position, far enough for the mirror to report that it
    // does not see the item.
    item->GetPositionPtr()[2] = 6.0f;
    DrawItem(item, &camera_manager_);
    sprites = Sprites();
    ASSERT_EQ(sprites.size(), 1u) << "out of the mirror's sight";
    EXPECT_EQ(sprites[0].head.layer, uint32_t(kSpriteLayerDefault));
    hub_->SetSequenceManager(nullptr);
}

TEST_F(ItemSpriteTest, MovingRightMirrorsTheImage)
{
    const float p[3] = {0, 0, 0};
    // A new item has no sideways speed and is drawn unmirrored.
    gameItemSlot* item = Make(4, p);
    DrawItem(item, &camera_manager_);
    const RC_Sprite3D left = Sprites().at(0);
    // Only the x speed is changed; the image handle and the position stay, so the exchanged u
    // values come from the direction.
    item->GetVelocity()[0] = 1.0f;
    DrawItem(item, &camera_manager_);
    const RC_Sprite3D right = Sprites().at(0);
    EXPECT_FLOAT_EQ(right.uv[0], left.uv[2]);
    EXPECT_FLOAT_EQ(right.uv[2], left.uv[0]);
}

TEST_F(ItemSpriteTest, TheTrailTakesTheOwnersColourAndEachEntrysAlpha)
{
    hub_->SetGameType(kGameTypeBasket);
    const float p[3] = {0, 0, 0};
    gameItemSlot* item = Make(4, p);
    item->SetHolder(2);
    // One entry of the item's trail is filled by hand, and the others are left as created, so
    // exactly one trail sprite is expected.
    ItemAfterimage* a = item->GetAfterimage(3);
    a->age = 1;
    a->alpha = 0x40;
    // A trail entry carries its own image handle; it is given the item's current one so that the
    // size is known: 64 units wide.
    a->image = static_cast<uint32_t>(item->GetImage()[0]);
    a->position[0] = 100;
    DrawItem(item, &camera_manager_);
    const auto sprites = Sprites();
    // The owner's ring and the sprite in Basket's layer 45, then the one trail entry.
    ASSERT_GE(sprites.size(), 3u);
    const RC_Sprite3D& main = sprites[sprites.size() - 2];
    const RC_Sprite3D& trail = sprites.back();
    EXPECT_EQ(main.head.layer, uint32_t(kSpriteLayerBasketItem));
    EXPECT_EQ(trail.head.layer, uint32_t(kSpriteLayerDefault));
    // The entry's alpha goes into the top byte, and the lower three bytes come from player 2's
    // table colour.
    EXPECT_EQ(trail.head.colour0, 0x40000000u | (PlayerColorTable[2] & 0xFFFFFFu));
    EXPECT_EQ(trail.head.addColour, 0u);
    // The entry's own x counts, not the item's: 100 - 32 = 68 units, or 677.4 pixels.
    EXPECT_NEAR(trail.corners[0], ScreenX(100 - 32), 1e-3f);
}

TEST_F(ItemSpriteTest, HiddenItemsDrawNothing)
{
    const float p[3] = {0, 0, 0};
    gameItemSlot* item = Make(4, p);
    item->SetMotionEffect(1);
    DrawItem(item, &camera_manager_);
    EXPECT_TRUE(TakeCommands().empty()) << "a motion effect shows it";
    // The first cause is taken away before the second is set, so that each is tested by itself.
    item->SetMotionEffect(0);
    item->StartVanishing();
    // Set after the vanishing has started, so that the draw sees this timer value, one at which
    // the blink hides the item.
    item->GetImpl()->data->stateTimer = 1;
    DrawItem(item, &camera_manager_);
    EXPECT_TRUE(TakeCommands().empty()) << "a blinking vanish";
    gameItemSlot* plain = Make(9, p);   // no image registered
    DrawItem(plain, &camera_manager_);
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(ItemSpriteTest, IconsAreFortyEightPixelsWideAndKindThreeIsHalfAndLower)
{
    const float p[3] = {0, 0, 0};
    gameItemSlot* banana = Make(4, p);
    ItemIconRequest r;
    r.screen[0] = 300, r.screen[1] = 600;
    r.layer = 60;
    DrawItemIcon(banana, r);
    auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_EQ(cmds[0].id, uint32_t(QX_RC_SCREEN_SPRITE));
    RC_ScreenSprite s = cmds[0].As<RC_ScreenSprite>();
    EXPECT_NEAR(s.corners[2] - s.corners[0], 48.0f, 1e-4f);
    EXPECT_NEAR(s.corners[5], 600 * kHudToSprite, 1e-3f) << "bottom-anchored";
    // The icon is centred on the point: HUD x 300 is 200 on the sprite screen, less half of 48,
    // which gives 176.
    EXPECT_NEAR(s.corners[0], 200.0f - 24.0f, 1e-3f);
    EXPECT_EQ(s.head.flags, 0x20007u);
    EXPECT_EQ(s.head.shader, kSpriteShaderPlain);

    gameItemSlot* mud = Make(3, p);
    DrawItemIcon(mud, r);
    cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    s = cmds[0].As<RC_ScreenSprite>();
    EXPECT_NEAR(s.corners[2] - s.corners[0], 24.0f, 1e-4f);
    // The bottom edge of this kind is 2 pixels lower: 400 + 2 = 402.
    EXPECT_NEAR(s.corners[5], 600 * kHudToSprite + 2, 1e-3f);
}

TEST_F(ItemSpriteTest, IconRingsSitAboutTwoAndAHalfPixelsOut)
{
    const float p[3] = {0, 0, 0};
    gameItemSlot* banana = Make(4, p);
    banana->SetHolder(3);
    const float at[2] = {300, 600};
    // The last argument is the icon's colour. Its alpha, 0x80, has to reach both colours of the
    // ring, or the ring would stay solid around a faded icon.
    DrawItemIconAtDepth(banana, at, 1, 60, 970, 1.0f, 0x80FFFFFFu);
    const auto cmds = TakeCommands();
    ASSERT_GE(cmds.size(), 2u);
    const RC_ScreenSprite main = cmds.back().As<RC_ScreenSprite>();
    const RC_ScreenSprite ring = cmds[0].As<RC_ScreenSprite>();
    EXPECT_EQ(ring.head.colour0, 0x80000000u);
    EXPECT_EQ(ring.head.addColour, 0x80000000u | (PlayerColorTable[3] & 0xFFFFFFu));
    // Only the distance is checked, not the direction, so the test does not depend on the angle of
    // the first copy.
    const float dx = ring.corners[0] - main.corners[0], dy = ring.corners[1] - main.corners[1];
    // 48 / trunc(48 / 2.5) = 48 / 19.
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 48.0f / 19.0f, 1e-3f);
}

TEST_F(ItemSpriteTest, DepthCodes)
{
    const float p[3] = {0, 0, 0};
    gameItemSlot* banana = Make(4, p);
    // 970 / 485 = 2 exactly.
    EXPECT_FLOAT_EQ(ItemIconDepth(banana, 970, true), 2.0f) << "not held: x / 485";
    const float at[2] = {0, 0};
    // The draw has to arrive at the same depth as the direct call above, from the same x and flag.
    DrawHeldItemIcon(banana, at, 1, 60, true, 970);
    const auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_FLOAT_EQ(cmds[0].As<RC_ScreenSprite>().head.depth, 2.0f);
    // Held, but without a character for the holder: still x / 485.
    banana->SetHolder(0);
    // Player 0 has no character in this fixture, so the flag makes no difference: both calls give
    // 1010 / 485, about 2.082.
    EXPECT_FLOAT_EQ(ItemIconDepth(banana, 1010, true), 1010.0f / 485.0f);
    EXPECT_FLOAT_EQ(ItemIconDepth(banana, 1010, false), 1010.0f / 485.0f);
}

} // namespace
