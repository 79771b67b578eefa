// The lobby avatars: the own avatar walked with the menu pad (its steps, glide, blocking by
// furniture, the floor's edges and the scrolled area), its draw, and the room test set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeObjectRoom.h"
#include "HeadlessMenuPad.h"
#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/ClubRoom/CLobbyAvt.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Consumer/ConsumerDrawSupport.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "ClubRoomCharacterFixture.h"

namespace {

// The random generator is seeded with fixed values so that each run sees the same sequence. Every
// test starts from an avatar at (800, 600) in area 0.
class LobbyAvatarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QX_CRandom::GetInstance()->Init(4);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 3);
        avatar.SetPosition(800, 600);
        avatar.SetArea0();
    }
    // n frames with these buttons held (none: released).
    void Walk(std::initializer_list<int32_t> buttons, int32_t n, std::vector<int32_t>* xs = nullptr)
    {
        pad.Hold(buttons);
        for (int32_t i = 0; i < n; ++i) {
            // The pad has to take its frame first, so that the update sees the buttons just held
            // or released.
            pad.Frame();
            avatar.Update(1);
            if (xs != nullptr)
                xs->push_back(avatar.x);
        }
    }

    HeadlessMenuPad pad;
    CLobbyAvtMyself avatar;
};

TEST_F(LobbyAvatarTest, TwentySixFramesRightThenAFifteenPixelGlide)
{
    std::vector<int32_t> xs;
    Walk({GAME_BUTTON_RIGHT}, 26, &xs);
    // 25 frames of 4 pixels reach 900; from the next frame on the avatar is running with a step of
    // 6, hence 906.
    for (size_t i = 0; i < 25; ++i)
        EXPECT_EQ(xs[i], 800 + 4 * int32_t(i + 1)) << "frame " << i;
    EXPECT_EQ(xs[25], 800 + 100 + 6) << "the 26th frame steps 6";
    EXPECT_EQ(avatar.facingLeft, 0);
    EXPECT_GE(avatar.pose, CLobbyAvt::kWalkFirst);

    std::vector<int32_t> glide;
    Walk({}, 12, &glide);
    // The steps add up to 15 and then stay 0, so the last four frames prove that the glide has
    // ended.
    const int32_t steps[] = {4, 3, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0};
    int32_t at = 906;
    for (size_t i = 0; i < glide.size(); ++i) {
        at += steps[i];
        EXPECT_EQ(glide[i], at) << "glide frame " << i;
    }
    EXPECT_EQ(avatar.x, 906 + 15);
    EXPECT_EQ(avatar.y, 600) << "the glide runs on the axis walked";
}

TEST_F(LobbyAvatarTest, AWalkOfTwentyFourFramesOrFewerStopsAtOnce)
{
    for (const int32_t frames : {1, 24}) {
        // A fresh avatar drops the walk count of the previous pass; otherwise the second walk
        // might not start from zero.
        avatar = CLobbyAvtMyself{};
        avatar.SetPosition(800, 600);
        Walk({GAME_BUTTON_LEFT}, frames);
        const int32_t x = avatar.x;
        // The longest walk without a glide: 24 frames give 800 - 96 = 704, and x must still be 704
        // after the release.
        EXPECT_EQ(x, 800 - 4 * frames) << frames;
        EXPECT_EQ(avatar.facingLeft, 1);
        Walk({}, 5);
        EXPECT_EQ(avatar.x, x) << frames;
        EXPECT_EQ(avatar.walkFrame, 0);
    }
}

// A piece whose hit box is x 580-620, y 630-670 (the foot point's units): the foot of an
// avatar at (578, 560) stands in its rows already, one step right puts it inside.
class LobbyAvatarBlockTest : public LobbyAvatarTest {
protected:
    void SetUp() override
    {
        LobbyAvatarTest::SetUp();
        objects.reserve(3);
        for (int32_t i = 0; i < 3; ++i) {
            objects.emplace_back(room);
            // Furniture is placed in layout units and the foot point is in two thirds of them: 900
            // becomes 600, 975 becomes 650, and the width of 60 becomes 40, which gives the box
            // 580-620 by 630-670. All three pieces share this place, so inUse alone decides which
            // one can block.
            objects.back().baseX = 900.0f;
            objects.back().baseY = 975.0f;
            objects.back().hitW = 60;
            objects.back().hitH = 60;
        }
        avatar.SetPosition(578, 560);
    }
    // Declared before the objects, which are built from it, so that it is destroyed after them.
    FakeObjectRoom room;
    std::vector<CLobbyObject> objects;
};

TEST_F(LobbyAvatarBlockTest, AMoveIntoAFootprintIsUndoneOnBothAxesAndObjectZeroNeverBlocks)
{
    objects[1].inUse = 1;
    avatar.SetObjects(objects.data(), 3);
    // The step would lead to (582, 564). Only the change in x enters the box, but the move is
    // taken back as a whole.
    Walk({GAME_BUTTON_RIGHT, GAME_BUTTON_DOWN}, 1);
    EXPECT_EQ(avatar.x, 578);
    EXPECT_EQ(avatar.y, 560) << "the step down alone would not have hit: it is undone too";
    EXPECT_EQ(avatar.hitObject, 1);

    // Only the piece in slot 0 stands there: nothing blocks.
    objects[1].inUse = 0;
    objects[0].inUse = 1;
    Walk({GAME_BUTTON_RIGHT, GAME_BUTTON_DOWN}, 1);
    // Slot 0 is left out of the hit test, so the same step now goes through, with the full 4
    // pixels on each axis.
    EXPECT_EQ(avatar.x, 582);
    EXPECT_EQ(avatar.y, 564);
    EXPECT_EQ(avatar.hitObject, -1);
}

TEST_F(LobbyAvatarTest, TheUpperLeftEdgeSlidesALeftWalkDownAndPushesAnUpWalkDownAndRight)
{
    // On the edge of area 0: y + trunc(0.37 x) = 680.
    avatar.SetPosition(800, 384);
    Walk({GAME_BUTTON_LEFT}, 1);
    EXPECT_EQ(avatar.x, 796) << "x does not grow";
    // At x 796 the slope term is trunc(294.52) = 294, so y must be 386 to bring the sum back to
    // 680.
    EXPECT_EQ(avatar.y, 386);
    for (int32_t i = 0; i < 10; ++i) {
        const int32_t x = avatar.x, y = avatar.y;
        Walk({GAME_BUTTON_LEFT}, 1);
        EXPECT_LT(avatar.x, x);
        EXPECT_GT(avatar.y, y) << "down the edge";
    }

    avatar = CLobbyAvtMyself{};
    avatar.SetPosition(800, 384);
    Walk({GAME_BUTTON_UP}, 1);
    // A plain step up would give 380 + 296 = 676, outside the edge. The avatar ends on it instead:
    // 383 + trunc(297.11) = 680.
    EXPECT_EQ(avatar.x, 803);
    EXPECT_EQ(avatar.y, 383);
}

TEST_F(LobbyAvatarTest, TheTallAreaShowsTheAvatarAt576WhileTheRoomScrolls)
{
    struct Case {
        int32_t y, drawY, scrollY;
    };
    // Up to y 576 nothing scrolls. Beyond it the room moves instead of the avatar: 1000 is drawn
    // at 576 with a scroll of 576 - 1000 = -424. The scroll stops at -1478, so at 2060 the avatar
    // itself moves on, to 2060 - 1478 = 582.
    const Case cases[] = {{400, 400, 0}, {576, 576, 0}, {1000, 576, -424}, {2054, 576, -1478}, {2060, 582, -1478}};
    LobbyRoomSet& set = LobbyRoomSet::GetInstance();
    for (const Case& c : cases) {
        set.myself = CLobbyAvtMyself{};
        set.myself.SetPosition(700, c.y);
        set.myself.Activate();
        set.Update(0);
        EXPECT_EQ(set.myself.area, 3);
        EXPECT_EQ(set.myself.GetDrawX(), 960) << c.y;
        EXPECT_EQ(set.myself.GetDrawY(), c.drawY) << c.y;
        EXPECT_EQ(set.GetScrollX(), 960 - 700) << c.y;
        EXPECT_EQ(set.GetScrollY(), c.scrollY) << c.y;
        // The update hands the set's own furniture to the avatar, so blocking works on the same 16
        // objects.
        EXPECT_EQ(set.myself.objects, set.objects.data());
        EXPECT_EQ(set.myself.objectCount, 16);
    }
    EXPECT_STREQ(set.GetLayerPrefix(), "l0");
    // The set is a singleton: the avatar and the scroll values are put back for the tests that
    // follow.
    set.myself = CLobbyAvtMyself{};
    set.scrollX = set.scrollY = set.savedX = set.savedY = 0;
}

TEST_F(LobbyAvatarTest, OtherAreasKeepTheAvatarOnTheScreensWidth)
{
    avatar.SetArea1();
    avatar.SetPosition(-40, 700);
    avatar.Update(0);
    // The start at -40 is pulled back onto the screen even with no button held. There is no
    // scrolling here, so the drawn place equals the position.
    EXPECT_GE(avatar.x, 0);
    EXPECT_EQ(avatar.GetDrawX(), avatar.x);
    EXPECT_EQ(avatar.GetDrawY(), avatar.y);
}

// ---- Drawing -----------------------------------------------------------------------------------

class LobbyAvatarDrawTest : public consdraw::DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        GAME_CETCManager::GetInstance().Clear();
        FillTestCharacterRows();
        // The body of "amber" and accessory 5.
        GAME_CETCManager::GetInstance().RegistTexture("amber100_00.hip", consdraw::AddImage(96, 160, false), 0, -1, 0);
        GAME_CETCManager::GetInstance().RegistTexture("1005_avtacc.hip", consdraw::AddImage(32, 32, false), 0, -1, 0);
        avatar.SetDrawPosition(900, 600);
        avatar.SetAccessory1(5);
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        // The rows filled in SetUp belong to the global character table, so the built-in ones are
        // restored.
        GetCharaDataTable()->ResetToBuiltIn();
        GetCharaDataTable()->Init();
        DrawTest::TearDown();
    }
    // Taking the commands uses them up, so each call counts only what was drawn since the last
    // one.
    int32_t Sprites()
    {
        int32_t n = 0;
        for (const consdraw::Command& c : consdraw::TakeCommands())
            n += c.id == uint32_t(QX_RC_SCREEN_SPRITE) ? 1 : 0;
        return n;
    }
    CLobbyAvtMyself avatar;
};

TEST_F(LobbyAvatarDrawTest, OnlyAValidRowBelow126DrawsAndNothingElseDrawsEvenTheLabel)
{
    // 255 is none; the others are bytes a peer may send.
    for (const int32_t character : {255, 126, 200, 60, -1}) {
        avatar.SetCharacter(character);
        avatar.Draw();
        // Checks for no command of any kind, which is stricter than counting sprites and covers
        // the label too.
        EXPECT_TRUE(consdraw::TakeCommands().empty()) << character;
    }
    avatar.SetCharacter(3);
    avatar.Draw();
    EXPECT_GE(Sprites(), 2) << "the body and the accessory";
}

TEST_F(LobbyAvatarDrawTest, AMissingAccessoryPictureEndsTheDraw)
{
    avatar.SetCharacter(3);
    // Takes away the accessory 5 from SetUp. The second one, 9, has no registered picture, and the
    // draw stops when it gets there.
    avatar.SetAccessory1(0);
    avatar.SetAccessory2(9);
    avatar.Draw();
    EXPECT_EQ(Sprites(), 1) << "the body only: no accessory and no label";
}

} // namespace

namespace {

// What the online control copies into the local member's record every frame.
TEST(ClubRoomAvatarLook, TheOwnAvatarsValuesAndTheMembersRoomWords)
{
    ClubRoomWork& work = ClubRoomWork::GetInstance();
    // The work object is a singleton, so the own avatar and the one status changed here are kept
    // and written back at the end.
    const CLobbyAvtMyself keep = work.ownAvatar;
    const int32_t keepStatus = work.memberAvatars[2].GetStatusA();
    work.ownAvatar.SetPosition(1234, 567);
    work.ownAvatar.SetCharacter(5);
    work.ownAvatar.SetPose(8);
    work.ownAvatar.SetAccessory1(3);
    work.ownAvatar.SetAccessory2(4);
    work.ownAvatar.SetFacing(1);
    // Read through the interface, as the online control does.
    IClubRoomWork& online = work;
    EXPECT_EQ(online.GetAvatarNumber(), 5u);
    const IClubRoomWork::AvatarLook look = online.GetAvatarLook();
    EXPECT_EQ(look.values[0], 1234);
    EXPECT_EQ(look.values[1], 567);
    // The order is not that of the setters: the second accessory comes before the facing, and the
    // first accessory is last.
    const uint8_t bytes[5] = {5, 8, 4, 1, 3}; // character, pose, second accessory, facing, first accessory
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(look.bytes[i], bytes[i]) << "byte " << i + 3;
    work.ownAvatar.SetCharacter(CLobbyAvt::kNoCharacter);
    EXPECT_EQ(online.GetAvatarNumber(), 255u);

    work.memberAvatars[2].SetStatusA(7);
    EXPECT_EQ(online.GetMemberRoomWord(2), 7u);
    EXPECT_EQ(online.GetMemberRoomWord(4), 0u);
    // A negative member number gives 0 instead of reading in front of the array.
    EXPECT_EQ(online.GetMemberRoomWord(-1), 0u);
    work.ownAvatar = keep;
    work.memberAvatars[2].SetStatusA(keepStatus);
}

} // namespace
