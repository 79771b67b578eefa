// The HUD's display commands of the plates, boards and pop-ups on a fake match state: the
// rig's four characters, the rig's sequence (targets, the retire state), and images
// registered by name so that a test reads back which one an object shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "support/SurvivalTestSupport.h"
#include "support/CharacterRig.h"
#include "support/HudCommand.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Network/NetworkFlowStatus.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/HudDisplayShared.h"
#include "TZSrc/Scene/MainGame/Hud/HudDrawCallbacks.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// The texture handle shared by all registered names. Shown() compares against it, so an object
// that carries another handle, or none, reads as showing nothing.
constexpr int32_t kHandle = 4242;

// Every name the commands may pick, registered with its index as image number.
std::vector<std::string> CandidateNames()
{
    // A name's place in this list is its image number: SetUp registers it under that index and
    // Shown() uses the index to get the name back. A command that picks a name missing from the
    // list cannot be told apart from one that shows nothing, so a new image has to be added here
    // first.
    std::vector<std::string> names;
    char b[96];
    const auto add = [&](const char* format, int32_t value) {
        std::snprintf(b, sizeof b, format, value);
        names.emplace_back(b);
    };
    // The range runs from 0 to 4 because some names count players from 0 and others from 1. Player
    // 2, for example, has UI_NamePlate_3.hip from one command and UI_NamePlate_02.hip from
    // another.
    for (int32_t n = 0; n <= 4; ++n) {
        for (const char* f : {"UI_YOU%dIcon.hip", "UI_CPU%dIcon.hip", "UI_%dpIcon.hip", "UI_%dpIcon_Right.hip",
                              "UI_%dpGuideIcon.hip", "UI_NamePlate_%d.hip", "UI_NamePlate_0%d.hip",
                              "Local_TeamPlayerIcon_%02d.hip", "Local_TeamCpuIcon_%02d.hip", "Local_TeamYouIcon_%02d.hip",
                              "UI_Run_Board_Name%dP.hip", "UI_Run_Board_Player%dP.hip", "UI_Run_Board_Score_%dP.hip",
                              "UI_Didaz_PlayerColor%dP.hip", "UI_Dodgball_PlayerNumbre%dP.hip", "UI_Dodgball_Name%dP.hip",
                              "UI_Dodgeball_Score%dP.hip", "UI_Basketball_PlayerNumbre%dP.hip", "UI_Basketball_Name%dP.hip",
                              "UI_Basketball_Score_%dP.hip", "UI_Didaz_PlayerNumbre%dP.hip", "PlayerNumbre%dP.hip",
                              "UI_Run_%dPYouIcon.hip", "UI_Dodge_%dPYouIcon_00.hip", "UI_Basket_%dPYouIcon.hip",
                              "UI_Didaz_%dPYouIcon.hip", "UI_StarLight_Beam%02d.hip"})
            add(f, n);
    }
    for (int32_t d = 0; d <= 9; ++d)
        for (const char* f : {"UI_Run_Board_Score%d.hip", "UI_Dodgball_Score_%d.hip", "UI_Basketball_Score%d.hip", "%d.hip"})
            add(f, d);
    for (const char* o : {"1st", "2nd", "3rd", "4th"})
        for (const char* f : {"UI_Run_Board_%s.hip", "UI_Dodgball_Rank%s.hip", "UI_Didaz_Rank%s.hip", "UI_Basketball_%s.hip",
                              "UI_Basketball_%s_.hip"}) {
            std::snprintf(b, sizeof b, f, o);
            names.emplace_back(b);
        }
    for (const char* code : {"amber", "basil", "cobalt", "dune"})
        for (const char* f : {"cmn_icon_a_%s.hip", "char_name_%s.hip", "cmn_ch_a_%s.hip", "cmn_ch_b_%s.hip"}) {
            std::snprintf(b, sizeof b, f, code);
            names.emplace_back(b);
        }
    // The last two names have no word in front of the suffix. They are what MakeBuffFontName
    // builds for an id it has no word for, such as 99 or 12.
    for (const char* n :
         {"Local_TeamCpuIcon_Gray.hip", "UI_Run_Board_ScoreMinus.hip", "UI_Dodgball_Score_Minus.hip",
          "UI_Basketball_ScoreMinus.hip", "UI_PlayerPlate_Gra.hip", "UI_PlayerPlate_Detail.hip",
          "UI_PlayerPlate_DetailDodge.hip", "UI_PlayerPlate_DetailBasket.hip", "UI_PlayerPlate_DetailDidaz.hip",
          "UI_PlayerPlate_GraOugui.hip", "UI_Ougui_Invincible_Line.hip", "UI_Invincible_Line.hip", "UI_Invincible_Text.hip",
          "UI_PlayerPlate_Base.hip", "UI_PlayerPlate_Didaz.hip", "UI_StarLight_Base.hip", "UI_StarLight_Frame.hip",
          "UI_StarLight_Live.hip", "UI_IDBg.hip", "UI_TeamBg.hip", "UI_ScoreBase_PlayerBase.hip",
          "UI_ScoreBaseBak_PlayerBase.hip", "UI_GoalPointChanceIcon_x2.hip", "UI_GoalPointChanceIcon_x3.hip",
          "num_score.hip", "num_system.hip", "num_minus.hip", "num_plus_a.hip", "num_slash.hip", "num_goalpoint.hip",
          "num_announce.hip", "baknum_plus_p.hip", "font_bakpt_p.hip", "font_niceposition.hip", "font_courseout.hip",
          "font_pts_n.hip", "font_pt_n.hip", "font_pts_p.hip", "font_pt_p.hip", "font_pts_a.hip", "font_pt_a.hip",
          "font_wonderful.hip", "font_great.hip", "font_nice.hip", "font_buzzrbeat.hip", "UI_ballkeep.hip",
          "UI_catch.hip", "UI_nicecatch.hip", "UI_drive.hip", "UI_steal.hip", "UI_shoot.hip", "font_speed_buff.hip",
          "font_speed_debuff.hip", "font_invincible_buff.hip", "_debuff.hip", "_buff.hip"})
        names.emplace_back(n);
    return names;
}

// One object answers both network interfaces, with the flow in progress and a session that the
// tests edit directly. Joining a slot is refused with -1, and errors are dropped.
class OnlineFake : public INetworkFlowStatus, public INetworkControl {
public:
    bool IsInProgress() override { return true; }
    NetSession* GetSession() override { return &session; }
    int32_t SetData_JoinSlot(uint64_t, bool, const uint8_t[16]) override { return -1; }
    int32_t SetData_LeaveSlot(int32_t) override { return 0; }
    uint8_t GetOnlineVersion() override { return 1; }
    uint32_t GetRequestFlags() override { return 0; }
    void SetErrorWord(int32_t) override {}
    // The own slot record carries the own side (1..4).
    void SetOwnPlayer(int32_t player)
    {
        // Slot 0 is made the own slot, and its flags are overwritten with the side counted from 1,
        // so player 2 gives 3. Any other flag on that slot is lost, so set extra flags after this
        // call.
        session.memberBlock.myself = 0;
        session.memberBlock.slots[0].host.flags = static_cast<uint32_t>(player + 1);
    }
    NetSession session;
};

// The fixture runs HUD commands on one display object against the rig's characters. A test sets
// the game type and the match state, calls Run with an opcode and its operands, and then reads the
// object's fields. The object keeps its state from one Run to the next, which several tests rely
// on; Fresh() gives a clean one.
class HudDisplaysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can use the rig's
        // characters without checking them. TearDown still runs.
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        names = CandidateNames();
        for (size_t i = 0; i < names.size(); ++i)
            GAME_CETCManager::GetInstance().RegistTexture(names[i].c_str(), kHandle, static_cast<int32_t>(i), -1, 0);
        object.Reset();
        body.current = &object;
        // The commands read the hub's game type and crown switch: start from a plain race
        // whatever an earlier test of another suite left there.
        game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
        MainGameHud::GetInstance().crownSwitch = 0;
    }
    void TearDown() override
    {
        // Some tests point the body at objects on their own stack, which are gone by now. The
        // pointer is only dropped here, never followed.
        body.current = nullptr;
        GAME_CETCManager::GetInstance().Clear();
        game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
        MainGameHud::GetInstance().crownSwitch = 0;
        for (GAME_CETCObjParam*& g : MainGameHud::GetInstance().playerGroup)
            g = nullptr;
        MainGameHud::GetInstance().effectOwners.clear();
        SetPausePad(-1);
        // Both pointers may refer to the fixture's own fake, which dies with the fixture, so they
        // have to be cleared before the next test runs.
        SetNetworkFlowStatus(nullptr);
        SetNetworkControl(nullptr);
        for (int32_t p = 0; p < 4; ++p)
            GetGameState()->matchPlayers[p].computerGrade = -1;
    }
    void Type(int32_t type) { game_MainGameCommon::GetInstance()->SetGameType(type); }
    int32_t Run(int32_t opcode, std::initializer_list<int32_t> ops = {}) { return RunHudCommand(body, opcode, ops); }
    // The image the object shows ("" for none).
    std::string Shown() const
    {
        // The texture slot stores a handle and an image number, not a name. The range check keeps
        // an unset or foreign image number from indexing the list.
        const auto& t = object.textures[0];
        if (t.handle != kHandle || t.image < 0 || t.image >= static_cast<int32_t>(names.size()))
            return "";
        return names[static_cast<size_t>(t.image)];
    }
    void Fresh()
    {
        // Resets the object and makes it current again, so it also undoes a test's switch to
        // another object.
        object.Reset();
        body.current = &object;
    }
    void Computer(int32_t player)
    {
        // A computer player is marked in two places, the grade in the game state and bit 0 of the
        // character's control flags, and the helper keeps them in step. The grade belongs to the
        // shared game state, which is why TearDown sets it back to -1.
        GetGameState()->matchPlayers[player].computerGrade = 1;
        rig.Character(player)->GetWork()->controlFlags |= 1u;
    }
    void Score(int32_t player, int32_t points)
    {
        // Points are written to the character's 16-bit coins and to the body's standings, so a
        // command sees the same score whichever of the two it reads. The values have to fit in 16
        // bits, otherwise the two would differ.
        rig.Character(player)->GetWork()->coins = static_cast<uint16_t>(points);
        body.standings[player].points = points;
    }
    // Takes a player counted from 0. The session is prepared before the fake is installed, so both
    // interfaces already report the own side when a command first asks.
    void Online(int32_t ownPlayer)
    {
        online.SetOwnPlayer(ownPlayer);
        SetNetworkFlowStatus(&online);
        SetNetworkControl(&online);
    }
    // The alpha byte is masked off, so colour checks compare the tint alone.
    uint32_t Colour() const { return object.colorFrom & 0xFFFFFFu; }
    static uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }
    // Glyph cell 0's source corner and shown size.
    float CellX() const { return object.entries[0].source[0]; }
    float CellY() const { return object.entries[0].source[1]; }

    // Members are destroyed in reverse order, so the rig outlives the body and the object that
    // were used with it.
    chara_rig::CharacterRig rig;
    MainGame_CBase body;
    GAME_CETCObjParam object;
    std::vector<std::string> names;
    OnlineFake online;
};

// ---- Plates and icons ---------------------------------------------------------------------------

TEST_F(HudDisplaysTest, PlatesByGameTypeAndBuff)
{
    // The first operand is the player and the second the part: 1 is the gradient plate, tinted
    // with the player's colour, and 0 the detail plate. The detail plate's image depends on the
    // game type, the gradient's tint on the player.
    Run(10349, {0, 1});
    EXPECT_EQ(Shown(), "UI_PlayerPlate_Gra.hip");
    EXPECT_EQ(Colour(), Rgb(228, 254, 180));
    EXPECT_FLOAT_EQ(object.pivot[0], 256.0f);
    EXPECT_FLOAT_EQ(object.pivot[1], 128.0f);
    Run(10349, {0, 0});
    EXPECT_EQ(Shown(), "UI_PlayerPlate_Detail.hip");
    Type(kGameTypeRedorore);
    Run(10349, {1, 2});
    EXPECT_EQ(Shown(), "UI_PlayerPlate_DetailDodge.hip");
    Type(kGameTypeBasket);
    Run(10349, {1, 0});
    EXPECT_EQ(Shown(), "UI_PlayerPlate_DetailBasket.hip");
    // Invincible: the scrolling line on the gradient plate, the text on the detail plate.
    rig.Character(1)->AddBuff(kBuffMonster, 600, 0, 0, 0);
    // The checks below are about the buff's plates, so the test stops here if the character did
    // not take the buff.
    ASSERT_TRUE(rig.Character(1)->HasBuff(kBuffMonster));
    Fresh();
    object.frameCounter = 3;
    // The image's size (no texture list stands behind the test's names).
    object.textures[0].width = 256;
    object.textures[0].height = 69;
    Run(10349, {1, 1});
    EXPECT_EQ(Shown(), "UI_Invincible_Line.hip");
    EXPECT_FLOAT_EQ(object.scale[0], 0.832f);
    EXPECT_FLOAT_EQ(object.pivot[1], 69.0f);
    EXPECT_NE(object.flags & MainGame_CBase::kFlagScrollTexture, 0u);
    // The window (-6000, 0, -5000, 1000) in thousandths: both edges six widths to the left.
    EXPECT_FLOAT_EQ(object.sourceMargins[0], -6.0f * 256.0f);
    EXPECT_FLOAT_EQ(object.sourceMargins[1], -6.0f * 256.0f);
    EXPECT_FLOAT_EQ(object.sourceMargins[2], 0.0f);
    EXPECT_FLOAT_EQ(object.sourceMargins[3], 0.0f);
    // The gradient plate shows its whole image.
    Fresh();
    // The size is set again after the reset so that zero margins come from the full window and not
    // from an image without a size.
    object.textures[0].width = 256;
    object.textures[0].height = 128;
    Run(10349, {0, 1});
    for (const float m : object.sourceMargins)
        EXPECT_FLOAT_EQ(m, 0.0f);
    Run(10349, {1, 0});
    EXPECT_EQ(Shown(), "UI_Invincible_Text.hip");
    // The eating race has its own plates.
    Type(kGameTypeDidaz);
    Fresh();
    // The third player is used because the buff was given to the second: this plate is the eating
    // race's normal one, not the invincible one.
    Run(10349, {2, 1});
    EXPECT_EQ(Shown(), "UI_PlayerPlate_GraOugui.hip");
    EXPECT_EQ(Colour(), Rgb(254, 250, 202));
    Run(10349, {2, 0});
    EXPECT_EQ(Shown(), "UI_PlayerPlate_DetailDidaz.hip");
}

TEST_F(HudDisplaysTest, APlateForAPlayerWithoutACharacterIsLeftUntouched)
{
    // A player outside 0..3 has no character.
    const uint32_t colour = object.colorFrom;
    // The old pivot and colour are kept because an empty image alone would not show that the
    // command left the rest of the object untouched.
    const float pivot = object.pivot[0];
    Run(10349, {7, 1});
    EXPECT_EQ(Shown(), "");
    EXPECT_FLOAT_EQ(object.pivot[0], pivot);
    EXPECT_EQ(object.colorFrom, colour);
}

TEST_F(HudDisplaysTest, RunStarLightLiftsThePlate)
{
    // With this buff the plate moves from priority 999 to 1001, and the decoration commands 10466
    // to 10469 find something to show. Each of them reads the buff itself, so they can be run on
    // their own.
    rig.Character(0)->AddBuff(kBuffAudience, 600, 0, 0, 0);
    Run(10349, {0, 1});
    EXPECT_FLOAT_EQ(object.priority1, 1001.0f);
    Run(10467, {0});
    EXPECT_EQ(Shown(), "UI_StarLight_Base.hip");
    Run(10468, {0});
    EXPECT_EQ(Shown(), "UI_StarLight_Frame.hip");
    // The bob comes from the object's own frame counter: frame 6 gives the -11.5 that
    // StarLightSway returns for 6.
    object.frameCounter = 6;
    Run(10469, {0});
    EXPECT_EQ(Shown(), "UI_StarLight_Live.hip");
    EXPECT_FLOAT_EQ(object.offset[1], -11.5f);
    object.frameCounter = 40;
    Run(10466, {0, 1});
    EXPECT_EQ(Shown(), "UI_StarLight_Beam02.hip");
    EXPECT_EQ(object.blend, 2);
    // The buff is gone: the plate goes back to 999 and the decorations empty.
    Fresh();
    // The lifted priority is set by hand on a reset object, so that the 999 below proves the
    // command writes it for a player without the buff.
    object.priority1 = 1001.0f;
    Run(10349, {1, 1});
    EXPECT_FLOAT_EQ(object.priority1, 999.0f);
    // Without the buff the base falls back to the plain plate base, while the live mark shows no
    // image at all.
    Run(10467, {1});
    EXPECT_EQ(Shown(), "UI_PlayerPlate_Base.hip");
    Run(10469, {1});
    EXPECT_EQ(Shown(), "");
}

TEST_F(HudDisplaysTest, StarLightSwayAndBeam)
{
    EXPECT_FLOAT_EQ(hud_display::StarLightSway(0), 0.0f);
    EXPECT_FLOAT_EQ(hud_display::StarLightSway(6), -11.5f);
    EXPECT_FLOAT_EQ(hud_display::StarLightSway(18), -9.0f);
    EXPECT_NEAR(hud_display::StarLightSway(33), -9.0f / 16.0f, 1e-5f);
    EXPECT_FLOAT_EQ(hud_display::StarLightBeamAlpha(0), 0.0f);
    // The fade is computed as a byte and then divided: half of 255 is 127.5, cut to 127, so the
    // middle is 127/255 and not exactly one half. Frames before 0 and at 70 give 0.
    EXPECT_FLOAT_EQ(hud_display::StarLightBeamAlpha(17), 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(hud_display::StarLightBeamAlpha(34), 1.0f);
    EXPECT_FLOAT_EQ(hud_display::StarLightBeamAlpha(70), 0.0f);
    EXPECT_FLOAT_EQ(hud_display::StarLightBeamAlpha(-1), 0.0f);
}

TEST_F(HudDisplaysTest, PlayerCpuAndYouIcons)
{
    // The icon is chosen by who controls the player: a computer gets the CPU image, the own online
    // player the YOU image and the others the plain number, all counted from 1. The YOU image has
    // a pivot of 64 by 32, where the plain icon has 32 across.
    Computer(2);
    Run(10297, {0});
    EXPECT_EQ(Shown(), "UI_1pIcon.hip");
    EXPECT_FLOAT_EQ(object.offset[0], -80.0f);
    EXPECT_FLOAT_EQ(object.pivot[0], 32.0f);
    Run(10297, {2});
    EXPECT_EQ(Shown(), "UI_CPU3Icon.hip");
    Online(1);
    Run(10297, {1});
    EXPECT_EQ(Shown(), "UI_YOU2Icon.hip");
    EXPECT_FLOAT_EQ(object.pivot[0], 64.0f);
    EXPECT_FLOAT_EQ(object.pivot[1], 32.0f);
    // A player outside 0..3 shows nothing.
    Run(10297, {9});
    EXPECT_EQ(Shown(), "");
}

TEST_F(HudDisplaysTest, MarkersOverheadAndBeside)
{
    Type(kGameTypeRedorore);
    Online(3);
    object.offset[1] = 40.0f;
    // The operands are the player, whether the icon is on, and whether it is the overhead form.
    // Overhead, the own player gets the YOU icon and another player the right-hand variant, and
    // switching it off empties the image.
    Run(10296, {3, 1, 1});
    EXPECT_EQ(Shown(), "UI_YOU4Icon.hip");
    EXPECT_FLOAT_EQ(object.pivot[0], 64.0f);
    EXPECT_FLOAT_EQ(object.scale[0], 0.6f);
    EXPECT_FLOAT_EQ(object.offset[1], 0.0f);
    Run(10296, {0, 1, 1});
    EXPECT_EQ(Shown(), "UI_1pIcon_Right.hip");
    Run(10296, {0, 0, 1});
    EXPECT_EQ(Shown(), "");
    // Not overhead: the icon rises by 8 at 0.6, or the guide icon at full scale.
    Fresh();
    object.offset[0] = 5.0f;
    // The starting offset shows what the command does to it: x is set to 0, while y is moved by
    // -8, so 20 becomes 12.
    object.offset[1] = 20.0f;
    Run(10296, {1, 1, 0});
    EXPECT_EQ(Shown(), "UI_2pIcon.hip");
    EXPECT_FLOAT_EQ(object.offset[0], 0.0f);
    EXPECT_FLOAT_EQ(object.offset[1], 12.0f);
    EXPECT_FLOAT_EQ(object.scale[0], 0.6f);
    // Run on the same object without a reset: the guide icon leaves y at 12, so the rise of 8 is
    // not applied a second time.
    Run(10296, {1, 0, 0});
    EXPECT_EQ(Shown(), "UI_2pGuideIcon.hip");
    EXPECT_FLOAT_EQ(object.scale[0], 1.0f);
    EXPECT_FLOAT_EQ(object.offset[1], 12.0f);
    Fresh();
    object.offset[0] = 5.0f;
    // This command keeps x at 5 where 10296 clears it; y starts at 0 after the reset and goes to
    // -8.
    Run(10341, {2, 1});
    EXPECT_EQ(Shown(), "UI_3pIcon.hip");
    EXPECT_FLOAT_EQ(object.offset[0], 5.0f);
    EXPECT_FLOAT_EQ(object.offset[1], -8.0f);
    Run(10341, {2, 0});
    EXPECT_EQ(Shown(), "UI_3pGuideIcon.hip");
}

TEST_F(HudDisplaysTest, TeamIcons)
{
    // Word 1 selects the player. Two computers are needed because the first player's computer icon
    // is the grey one, while the second's carries a number counted from 1 in two digits.
    Computer(0);
    Computer(1);
    object.paramWords[1] = 0;
    Run(10472);
    EXPECT_EQ(Shown(), "Local_TeamCpuIcon_Gray.hip");
    object.paramWords[1] = 1;
    Run(10472);
    EXPECT_EQ(Shown(), "Local_TeamCpuIcon_02.hip");
    object.paramWords[1] = 3;
    Run(10472);
    EXPECT_EQ(Shown(), "Local_TeamPlayerIcon_04.hip");
    Online(2);
    // The own player online takes the YOU icon instead of the plain player icon; the word 7 below
    // is outside the four players and empties the image.
    object.paramWords[1] = 2;
    Run(10472);
    EXPECT_EQ(Shown(), "Local_TeamYouIcon_03.hip");
    object.paramWords[1] = 7;
    Run(10472);
    EXPECT_EQ(Shown(), "");
}

TEST_F(HudDisplaysTest, OnlineYouIconRowsAndIdBackground)
{
    // Offline: nothing changes.
    object.position[1] = 77.0f;
    Run(10456);
    EXPECT_EQ(Shown(), "");
    Online(2);
    // The row comes from the display order, not from the player number: player 2 stands at
    // position 1, which is the race board's second row at y 515. The image name still carries the
    // player's own number, 3P.
    body.displayOrder[0] = 1;
    body.displayOrder[1] = 2;
    Run(10456);
    EXPECT_EQ(Shown(), "UI_Run_3PYouIcon.hip");
    EXPECT_FLOAT_EQ(object.position[1], 515.0f);
    EXPECT_FLOAT_EQ(object.scale[0], 1.02f);
    Type(kGameTypeRedorore);
    Run(10456);
    EXPECT_EQ(Shown(), "UI_Dodge_3PYouIcon_00.hip");
    EXPECT_FLOAT_EQ(object.position[1], 2.0f);
    EXPECT_FLOAT_EQ(object.rotationZ, 10.0f);
    // Not in the display order: y stays.
    body.displayOrder[1] = -1;
    object.position[1] = 33.0f;
    Type(kGameTypeBasket);
    Run(10456);
    EXPECT_EQ(Shown(), "UI_Basket_3PYouIcon.hip");
    EXPECT_FLOAT_EQ(object.position[1], 33.0f);
    // The ID background hides for an absent member.
    object.paramWords[0] = 1;
    Run(10401);
    EXPECT_EQ(Shown(), "UI_IDBg.hip");
    // The flag is added with an OR so that the rest of the slot's flags stay as they were. Word 0
    // is the member whose slot is read, here slot 1.
    online.session.memberBlock.slots[1].host.flags |= kMemberComputer;
    Run(10401);
    EXPECT_EQ(Shown(), "");
}

TEST_F(HudDisplaysTest, FacesNamesAndNamePlates)
{
    Run(10298, {1});
    EXPECT_EQ(Shown(), "cmn_icon_a_basil.hip");
    Run(10459, {2, 0, 0});
    EXPECT_EQ(Shown(), "char_name_cobalt.hip");
    Run(10340, {3});
    EXPECT_EQ(Shown(), "cmn_ch_a_dune.hip");
    Type(kGameTypeKivtan);
    Run(10340, {3});
    EXPECT_EQ(Shown(), "");
    // The two name plate commands count differently for the same player 2: this one uses the
    // number from 1, the next one the number from 0 with a leading zero.
    Run(10325, {2});
    EXPECT_EQ(Shown(), "UI_NamePlate_3.hip");
    Run(10435, {2});
    EXPECT_EQ(Shown(), "UI_NamePlate_02.hip");
    EXPECT_FLOAT_EQ(object.pivot[0], 256.0f);
    // A character without a code (id 127, or an empty row) shows nothing.
    const int32_t saved = GetGameState()->GetPlayerCharaId(0);
    GetGameState()->SetPlayerCharaId(0, 127);
    Run(10298, {0});
    EXPECT_EQ(Shown(), "");
    GetGameState()->SetPlayerCharaId(0, 120);
    Run(10298, {0});
    EXPECT_EQ(Shown(), "");
    GetGameState()->SetPlayerCharaId(0, saved);
}

TEST_F(HudDisplaysTest, PlayerColoursAndFaceFlip)
{
    Run(10414, {1});
    EXPECT_EQ(Colour(), Rgb(0, 151, 255));
    Run(10432, {3});
    EXPECT_EQ(Colour(), Rgb(241, 89, 130));
    Run(10433, {0});
    EXPECT_EQ(Colour(), Rgb(228, 254, 180));
    // Player 4 is outside the table, so the colour of the previous command stays.
    Run(10414, {4});
    EXPECT_EQ(Colour(), Rgb(228, 254, 180));
    object.paramWords[0] = 2;
    Run(10368);
    EXPECT_EQ(Colour(), Rgb(255, 208, 0));
    EXPECT_EQ(object.renderLayer, 140);
    // Facing: mirrored at once when facing -x, then on every change.
    gameCharacter* c = rig.Character(0);
    // Status bit 0x40 stands for facing +x here. The first run turns the scale to -1, and the
    // second, with the facing unchanged, must leave it there; a command that negated the scale on
    // every call would bring it back to 1. Setting the bit then mirrors it again.
    c->ClearStatus(0x40);
    object.scale[0] = 1.0f;
    Run(10411, {0});
    EXPECT_FLOAT_EQ(object.scale[0], -1.0f);
    Run(10411, {0});
    EXPECT_FLOAT_EQ(object.scale[0], -1.0f);
    c->SetStatus(0x40);
    Run(10411, {0});
    EXPECT_FLOAT_EQ(object.scale[0], 1.0f);
}

TEST_F(HudDisplaysTest, PlatesSpreadByStanding)
{
    // The command takes its base position from the anchor recorded under the object's id, so the
    // anchor must be in the list before the run.
    body.GetAnchors().push_back(HudAnchor{object.id, 100.0f, 50.0f});
    Run(10320, {2, 0});
    EXPECT_FLOAT_EQ(object.priority1, 600.0f);
    // Four players: the third sits half a spacing right of the centre.
    EXPECT_FLOAT_EQ(object.position[0], 100.0f + 216.0f + 98.0f);
}

// ---- Boards and counters --------------------------------------------------------------------------

TEST_F(HudDisplaysTest, ScoreCounterOfSevenAndZero)
{
    // In a race the counter shows the score only with the crowns on. Word 1 is the place counted
    // from the left, so 3 is the units place and a score of 7 leaves places 0 to 2 empty as
    // leading zeros. Those places still set byte 6.
    MainGameHud::GetInstance().crownSwitch = 1;
    Score(0, 7);
    for (int32_t place = 0; place < 3; ++place) {
        Fresh();
        object.paramWords[1] = place;
        Run(10312, {0});
        EXPECT_EQ(Shown(), "") << "place " << place;
        EXPECT_EQ(object.paramBytes[6], 1) << place;
    }
    Fresh();
    object.paramWords[1] = 3;
    Run(10312, {0});
    EXPECT_EQ(Shown(), "num_score.hip");
    ASSERT_EQ(object.entryCount, 1);
    // The number sheet has four cells of 64 to a row, so digit 7 is column 3, row 1, with its
    // corner at (192, 64).
    EXPECT_FLOAT_EQ(CellX(), 64.0f * 3);
    EXPECT_FLOAT_EQ(CellY(), 64.0f);
    EXPECT_NEAR(object.entries[0].geometry[2], 64.0f * 0.666667f, 1e-4f);
    EXPECT_NE(object.flags & 0x400u, 0u);
    // Zero: a single 0 in the units place.
    Score(0, 0);
    // No reset in between: the object that showed 7 moves to cell 0. In the units place a zero is
    // drawn, although the tens place stays empty.
    Run(10312, {0});
    EXPECT_FLOAT_EQ(CellX(), 0.0f);
    EXPECT_FLOAT_EQ(CellY(), 0.0f);
    Fresh();
    object.paramWords[1] = 2;
    Run(10312, {0});
    EXPECT_EQ(Shown(), "");
}

TEST_F(HudDisplaysTest, ARaceWithoutCrownsShowsBlanks)
{
    // A score of four digits would fill all four places, so the blanks come from the crown switch
    // and not from leading zeros. Cell 11 is column 3, row 2 of the sheet, at (192, 128).
    Score(1, 4321);
    for (int32_t place = 0; place < 4; ++place) {
        Fresh();
        object.paramWords[1] = place;
        Run(10312, {1});
        if (place == 0) {
            EXPECT_EQ(Shown(), "");
            continue;
        }
        EXPECT_EQ(Shown(), "num_score.hip") << place;
        EXPECT_FLOAT_EQ(CellX(), 64.0f * 3) << "cell 11";
        EXPECT_FLOAT_EQ(CellY(), 64.0f * 2);
    }
}

TEST_F(HudDisplaysTest, ScoreCounterOfTheTargetMovesItsCell)
{
    Type(kGameTypeBasket);
    rig.sequence.targetScore = 80;
    // Places from 10 up read the target instead of the player's score: 12 is place 2, the tens.
    object.paramWords[1] = 12;  // tens place of the target
    Run(10312, {0});
    EXPECT_EQ(Shown(), "num_score.hip");
    EXPECT_FLOAT_EQ(CellX(), 0.0f);
    EXPECT_FLOAT_EQ(CellY(), 128.0f);  // 8
    rig.sequence.targetScore = 60;
    Run(10312, {0});
    // The second run moves the existing glyph rather than adding one, so the entry count stays at
    // 1 when the target changes from 80 to 60.
    EXPECT_EQ(object.entryCount, 1);
    EXPECT_FLOAT_EQ(CellX(), 128.0f);
    EXPECT_FLOAT_EQ(CellY(), 64.0f);  // 6
}

TEST_F(HudDisplaysTest, ScoreColoursAgainstTheBasketTarget)
{
    Type(kGameTypeBasket);
    rig.sequence.targetScore = 80;
    const struct {
        int32_t points;
        uint32_t colour;
    } cases[] = {{60, Rgb(255, 57, 75)}, {40, Rgb(255, 157, 0)}, {39, Rgb(255, 255, 255)}, {80, Rgb(255, 255, 255)}};
    // The colour depends on how near the score is to the target of 80: 60 is three quarters and
    // turns red, 40 is half and turns orange, 39 stays white. At 80 the target is reached and the
    // warning colour is gone again.
    for (const auto& c : cases) {
        Score(0, c.points);
        Run(10394, {0});
        EXPECT_EQ(Colour(), c.colour) << c.points;
        // The command also leaves the points in word 7 and installs the draw callback, so the text
        // is drawn later from the stored value.
        EXPECT_EQ(object.paramWords[7], c.points);
        EXPECT_EQ(object.drawCallback, &DrawScoreCallback);
    }
    // No target outside the ball game and the eating race: white.
    Type(kGameTypeRun);
    Score(0, 60);
    Run(10394, {0});
    EXPECT_EQ(Colour(), Rgb(255, 255, 255));
    Run(10397, {0});
    EXPECT_EQ(object.paramWords[1], 60);
    EXPECT_EQ(object.paramWords[2], 4);
    // The 5 is a marker: in a race the target command must leave word 1 alone, while in the ball
    // game it replaces it with the target.
    object.paramWords[1] = 5;
    Run(10398);
    EXPECT_EQ(object.paramWords[1], 5);
    Type(kGameTypeBasket);
    Run(10398);
    EXPECT_EQ(object.paramWords[1], 80);
    Run(10326, {2});
    EXPECT_EQ(Shown(), "UI_ScoreBase_PlayerBase.hip");
    EXPECT_EQ(Colour(), Rgb(255, 208, 0));
    Run(10395, {3});
    EXPECT_EQ(Shown(), "UI_ScoreBaseBak_PlayerBase.hip");
    EXPECT_EQ(Colour(), Rgb(255, 61, 82));
}

TEST_F(HudDisplaysTest, BoardDigitsAndTheRetireRow)
{
    // The commands take a board position and look the player up here, so position 0 shows the
    // score of player 2.
    body.displayOrder[0] = 2;
    body.displayOrder[1] = 0;
    Score(2, 305);
    // The place counts from the units here, the other way round from the score counter above: 305
    // gives 5, 0, 3 and an empty fourth place. The zero in the middle is kept, since only leading
    // places are dropped.
    const char* const expected[4] = {"UI_Run_Board_Score5.hip", "UI_Run_Board_Score0.hip", "UI_Run_Board_Score3.hip", ""};
    for (int32_t place = 0; place < 4; ++place) {
        Fresh();
        Run(10406, {0, place});
        EXPECT_EQ(Shown(), expected[place]) << place;
    }
    // Position -1 takes word 0.
    Fresh();
    Score(0, 9);
    // Word 0 is a board position too, not a player: position 1 leads to player 0 and its score of
    // 9.
    object.paramWords[0] = 1;
    Run(10406, {-1, 0});
    EXPECT_EQ(Shown(), "UI_Run_Board_Score9.hip");
    // The retiring player's row shows the minus in every place.
    rig.sequence.menuState = 1;
    SetPausePad(0);
    Type(kGameTypeBasket);
    for (int32_t place = 0; place < 4; ++place) {
        Fresh();
        Run(10406, {1, place});
        EXPECT_EQ(Shown(), "UI_Basketball_ScoreMinus.hip") << place;
    }
    // The menu state is cleared so that the empty results below come from the empty position and
    // the game type.
    rig.sequence.menuState = 0;
    // An empty position and the eating race show nothing.
    Fresh();
    Run(10406, {3, 0});
    EXPECT_EQ(Shown(), "");
    Type(kGameTypeDidaz);
    Run(10406, {0, 0});
    EXPECT_EQ(Shown(), "");
}

TEST_F(HudDisplaysTest, BoardPartsAndRankMarks)
{
    // Player 3 leads the board, so the names picked through position 0 carry 4P.
    body.displayOrder[0] = 3;
    Type(kGameTypeRedorore);
    Run(10419, {0, 0});
    EXPECT_EQ(Shown(), "UI_Dodgball_PlayerNumbre4P.hip");
    Run(10419, {0, 2});
    EXPECT_EQ(Shown(), "UI_Dodgeball_Score4P.hip");
    Type(kGameTypeBasket);
    Run(10419, {0, 2});
    EXPECT_EQ(Shown(), "UI_Basketball_Score_4P.hip");
    Type(kGameTypeRun);
    Run(10419, {0, 0});
    EXPECT_EQ(Shown(), "PlayerNumbre4P.hip");
    // This mark takes its number straight from the operand: position 2 shows 3rd, whoever stands
    // there.
    Run(10324, {2});
    EXPECT_EQ(Shown(), "UI_Run_Board_3rd.hip");
    Run(10454, {0});
    EXPECT_EQ(Shown(), "UI_Run_Board_Name4P.hip");
    Run(10453, {0});
    EXPECT_EQ(Shown(), "UI_Run_Board_Player4P.hip");
    Run(10455, {0});
    EXPECT_EQ(Shown(), "UI_Run_Board_Score_4P.hip");
    // Rank and position are set apart on purpose. The player at position 0 has rank 1, so the
    // commands below that show 2nd take it from the character's rank and not from the position.
    rig.Character(3)->SetRank(1);
    Type(kGameTypeRedorore);
    Run(10465, {0});
    EXPECT_EQ(Shown(), "UI_Dodgball_Rank2nd.hip");
    Type(kGameTypeDidaz);
    Run(10458, {0});
    EXPECT_EQ(Shown(), "UI_Didaz_Rank2nd.hip");
    Run(10457, {0});
    EXPECT_EQ(Shown(), "UI_Didaz_PlayerColor4P.hip");
    Type(kGameTypeBasket);
    Run(10409, {0, 1});
    EXPECT_EQ(Shown(), "UI_Basketball_2nd_.hip");
    Run(10409, {0, 0});
    EXPECT_EQ(Shown(), "UI_Basketball_2nd.hip");
    // Empty positions and positions outside 0..3 change nothing.
    Fresh();
    // Position 1 is inside the order but holds no player, while 4 and -7 are outside the array and
    // must be refused before it is read.
    for (const int32_t pos : {1, 4, -7})
        for (const int32_t op : {10419, 10465, 10458, 10409, 10454, 10457})
            Run(op, {pos, 0});
    EXPECT_EQ(Shown(), "");
    // Byte 2 is the point multiplier: 3 shows its icon, and 1 takes the icon away again.
    object.paramBytes[2] = 3;
    Run(10423);
    EXPECT_EQ(Shown(), "UI_GoalPointChanceIcon_x3.hip");
    object.paramBytes[2] = 1;
    Run(10423);
    EXPECT_EQ(Shown(), "");
}

// ---- Pop-ups and strips -----------------------------------------------------------------------------

struct Piece {
    int32_t value, kind, piece, mode, extra;
};

void SetPiece(GAME_CETCObjParam& o, const Piece& p)
{
    // The pop-up commands read words 1 to 5 of the object. Word 0 is left alone, because the tests
    // that need a player set it themselves.
    o.paramWords[1] = p.value;
    o.paramWords[2] = p.kind;
    o.paramWords[3] = p.piece;
    o.paramWords[4] = p.mode;
    o.paramWords[5] = p.extra;
}

TEST_F(HudDisplaysTest, PopupOfZeroIsAMinusWithoutDigits)
{
    // The pieces are the heading word, the sign, three digits and the unit word. With a value of 0
    // the digit pieces stay empty and the unit is the singular of the negative set.
    const char* const expected[6] = {"font_courseout.hip", "num_minus.hip", "", "", "", "font_pt_n.hip"};
    for (int32_t p = 0; p < 6; ++p) {
        Fresh();
        SetPiece(object, {0, 2, p, 0, 0});
        Run(10318);
        EXPECT_EQ(Shown(), expected[p]) << p;
        // The render bit is set for the empty pieces too, so it marks a piece as handled and not
        // as visible.
        EXPECT_NE(object.renderBits & 0x2000000u, 0u) << p;
    }
}

TEST_F(HudDisplaysTest, PopupOf150InBasket)
{
    Type(kGameTypeBasket);
    const char* const expected[6] = {"UI_drive.hip", "num_plus_a.hip", "num_plus_a.hip", "num_plus_a.hip",
                                      "num_plus_a.hip", "font_pts_a.hip"};
    // The sign shares the digits' sheet. It is cell 10, column 2 and row 2 at (128, 128); the
    // digits of 150 follow as cell 1 at (64, 0), cell 5 at (64, 64) and cell 0 at (0, 0).
    const float digits[6][2] = {{0, 0}, {128, 128}, {64, 0}, {64, 64}, {0, 0}, {0, 0}};
    for (int32_t p = 0; p < 6; ++p) {
        Fresh();
        SetPiece(object, {150, 1, p, 0, 4});
        Run(10318);
        EXPECT_EQ(Shown(), expected[p]) << p;
        if (p >= 1 && p <= 4) {
            EXPECT_FLOAT_EQ(CellX(), digits[p][0]) << p;
            EXPECT_FLOAT_EQ(CellY(), digits[p][1]) << p;
            EXPECT_FLOAT_EQ(object.offset[1], -88.0f);
        }
    }
    // A negative kind in Basket: the sign piece does nothing, not even the render bit.
    Fresh();
    // Going by the missing render bit, this piece is left before any of the setup is done, unlike
    // the empty digits of a zero, which do get the bit.
    SetPiece(object, {-3, 1, 1, 0, 0});
    Run(10318);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(object.renderBits & 0x2000000u, 0u);
    // The eating race shows no number pop-up.
    Type(kGameTypeDidaz);
    SetPiece(object, {5, 1, 1, 0, 0});
    Run(10318);
    EXPECT_EQ(object.renderBits & 0x2000000u, 0u);
}

TEST_F(HudDisplaysTest, PopupLayoutCentresTheNumber)
{
    SetPiece(object, {150, 1, 1, 0, 0});
    object.scale[0] = 1.0f;
    Run(10322);
    // c 38, w 76, three digits: T = 38 x 4 + 76 = 228.
    EXPECT_FLOAT_EQ(object.offset[0], 19.0f - 114.0f);
    SetPiece(object, {150, 1, 4, 0, 0});
    Run(10322);
    // The last digit stands three cells after the sign: 3 x 38 - 114 + 19 = 19. Digits are placed
    // by their centre, hence the half cell of 19, while the unit word starts at its left edge, 4 x
    // 38 - 114 = 38.
    EXPECT_FLOAT_EQ(object.offset[0], 3 * 38 - 114 + 19);
    SetPiece(object, {150, 1, 5, 0, 0});
    Run(10322);
    EXPECT_FLOAT_EQ(object.offset[0], 4 * 38 - 114);
    EXPECT_FLOAT_EQ(object.pivot[1], 27.0f);
    // Mode 1 shows a buff's name instead of a number, so the value 3 is a buff id here.
    SetPiece(object, {3, 1, 0, 1, 0});
    Run(10322);
    EXPECT_FLOAT_EQ(object.pivot[0], 256.0f);
    Run(10318);
    char buff[64];
    hud_display::MakeBuffFontName(buff, 3);
    EXPECT_STREQ(buff, "font_stamina_debuff.hip");
    // An id without a word still gets one of the two suffixes, 99 the debuff and 12 the buff, so
    // the result is never an empty string in these cases.
    hud_display::MakeBuffFontName(buff, 99);
    EXPECT_STREQ(buff, "_debuff.hip");
    hud_display::MakeBuffFontName(buff, 12);
    EXPECT_STREQ(buff, "_buff.hip");
}

TEST_F(HudDisplaysTest, StripOfSevenInSlashMode)
{
    const int32_t finish = 1;
    for (int32_t p = 0; p < 4; ++p) {
        Fresh();
        SetPiece(object, {7, 2, p, 2, 0});
        // The second operand decides about the render bit: with 1 it is set even for the empty
        // pieces, and with 0, as further down, it stays clear.
        Run(10319, {0, finish});
        if (p <= 1) {
            EXPECT_EQ(Shown(), "num_score.hip") << p;
            EXPECT_EQ(object.paramBytes[1], 2) << p;
            EXPECT_FLOAT_EQ(object.entries[0].source[2], 16.0f);
        } else {
            EXPECT_EQ(Shown(), "") << p;
        }
        EXPECT_NE(object.renderBits & 0x2000000u, 0u);
    }
    // Piece 2 showed a digit of 47 and clears it for 7.
    Fresh();
    // Piece 2 is the tens place. It shows the 4 of 47, and when the value falls to 7 on the same
    // object it has to remove the old digit and clear byte 0, or the 4 would stay on screen.
    SetPiece(object, {47, 2, 2, 2, 0});
    Run(10319, {0, 0});
    EXPECT_EQ(Shown(), "num_score.hip");
    EXPECT_EQ(object.renderBits & 0x2000000u, 0u);
    SetPiece(object, {7, 2, 2, 2, 0});
    Run(10319, {0, 0});
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(object.paramBytes[0], 0);
    // A strip digit moves its cell once shown.
    Fresh();
    // Kind 4 uses the goal point sheet, whose cells are 32 wide. The units of 47 are at column 3,
    // row 1, and those of 45 at column 1, row 1; the one entry is moved, not doubled.
    SetPiece(object, {47, 4, 1, 2, 0});
    Run(10319, {0, 0});
    EXPECT_EQ(Shown(), "num_goalpoint.hip");
    EXPECT_FLOAT_EQ(CellX(), 32.0f * 3);
    EXPECT_FLOAT_EQ(CellY(), 32.0f);
    SetPiece(object, {45, 4, 1, 2, 0});
    Run(10319, {0, 0});
    EXPECT_EQ(object.entryCount, 1);
    EXPECT_FLOAT_EQ(CellX(), 32.0f);
    EXPECT_FLOAT_EQ(CellY(), 32.0f);
}

TEST_F(HudDisplaysTest, StripNumberModeAndLayout)
{
    // In number mode the digits run from right to left: piece 2 holds the 5 of 25 and piece 3 the
    // 2, with the sign in piece 1. Pieces 4 and 5 are leading places and stay empty.
    const char* const expected[7] = {"font_niceposition.hip", "num_score.hip", "num_score.hip", "num_score.hip", "",
                                     "", "font_pts_p.hip"};
    for (int32_t p = 0; p < 7; ++p) {
        Fresh();
        SetPiece(object, {25, 0, p, 0, 0});
        Run(10319, {0, 0});
        EXPECT_EQ(Shown(), expected[p]) << p;
    }
    Fresh();
    // A value of -1 takes the negative set and, being a single point, the singular word.
    SetPiece(object, {-1, 0, 6, 0, 0});
    Run(10319, {0, 0});
    EXPECT_EQ(Shown(), "font_pt_n.hip");
    // Layout: c 38, w 28, two digits: T = 142; the units (piece 2) right of the tens.
    object.scale[0] = 1.0f;
    // The total of 142 is the sign and two digits at 38 each plus 28, and its half, 71, is taken
    // off. The units end at 38 - 71 + 19 = -14 and the tens at -52.
    SetPiece(object, {25, 0, 2, 0, 0});
    Run(10323, {0, 0});
    EXPECT_FLOAT_EQ(object.offset[0], 38 - 71 + 19);
    SetPiece(object, {25, 0, 3, 0, 0});
    Run(10323, {0, 0});
    EXPECT_FLOAT_EQ(object.offset[0], 0 - 71 + 19);
    SetPiece(object, {25, 0, 6, 0, 0});
    Run(10323, {0, 0});
    EXPECT_FLOAT_EQ(object.offset[0], 71.0f);
    // Slash mode, right aligned on a width of 200.
    SetPiece(object, {25, 2, 1, 2, 1});
    Run(10323, {0, 200});
    EXPECT_FLOAT_EQ(object.offset[0], 100.0f);
    SetPiece(object, {25, 2, 0, 2, 1});
    Run(10323, {0, 200});
    // The right edge is half the width, 100. Three cells of 64 reach 192 to the left of it, and
    // half a cell back to the centre gives -60.
    EXPECT_FLOAT_EQ(object.offset[0], 32.0f - 192.0f + 100.0f);
}

TEST_F(HudDisplaysTest, BasketPlusPointsCountThenFlyAndCommit)
{
    Type(kGameTypeBasket);
    gameCharacter* c = rig.Character(1);
    // The character starts with 20 shown points and 15 waiting in its score word, so the commit at
    // the end must give 20 + 15 = 35, the value the digits count to.
    c->GetWork()->coins = 20;
    c->GetWork()->score = 15;
    GAME_CETCObjParam digits[4];
    // The plus-points are four objects, one for each digit place from the left, that share the
    // blend values in body.basketPlus. Each is made current in turn, because the commands act on
    // the current object alone.
    for (int32_t i = 0; i < 4; ++i) {
        digits[i].Reset();
        digits[i].paramWords[0] = 1;
        SetPiece(digits[i], {35, 0, i + 1, 20, 0});
        digits[i].position[0] = 500.0f;
        digits[i].position[1] = 600.0f;
        body.current = &digits[i];
        Run(10386);
    }
    EXPECT_FLOAT_EQ(digits[0].offset[1], -8.0f);
    const auto frame = [&]() {
        for (GAME_CETCObjParam& d : digits) {
            body.current = &d;
            Run(10387);
        }
    };
    frame();
    // The first frame moves word 2, the state of the animation, from 0 to 1; the count then needs
    // 15 frames in all to reach a blend of 1.
    EXPECT_EQ(digits[0].paramWords[2], 1);
    for (int32_t f = 1; f < 15; ++f)
        frame();
    EXPECT_FLOAT_EQ(body.basketPlus.countBlend, 1.0f);
    // The units and tens show 35.
    EXPECT_EQ(digits[3].textures[0].handle, kHandle);
    // This sheet has cells of 256, four to a row: 5 is column 1, row 1 at (256, 256) and 3 is
    // column 3, row 0 at x 768. The leading place has no glyph.
    EXPECT_FLOAT_EQ(digits[3].entries[0].source[0], 256.0f);
    EXPECT_FLOAT_EQ(digits[3].entries[0].source[1], 256.0f);
    EXPECT_FLOAT_EQ(digits[2].entries[0].source[0], 768.0f);
    EXPECT_EQ(digits[0].entryCount, 0);
    // Flying: four players, player 1 lands at int((1 - 1.5) x 432) + 1058.
    for (GAME_CETCObjParam& d : digits)
        d.paramWords[2] = 4;
    for (int32_t f = 0; f < 14; ++f)
        frame();
    EXPECT_LT(body.basketPlus.flyBlend, 0.999f);
    // The score must not change while the digits are still in the air; the 15th frame both lands
    // them and adds the pending points.
    EXPECT_EQ(c->GetScore(), 20);
    frame();
    EXPECT_GE(body.basketPlus.flyBlend, 0.999f);
    // The landing x is -0.5 x 432 = -216 added to 1058, the place of this player's score counter.
    EXPECT_FLOAT_EQ(digits[0].position[0], 842.0f);
    EXPECT_EQ(c->GetScore(), 35);
    frame();
    EXPECT_EQ(c->GetScore(), 35) << "nothing pending a second time";
    // Layout of the plus-points.
    body.current = &digits[3];
    digits[3].scale[0] = 1.0f;
    Run(10390);
    // The last of the two digits: 138 is the digit's width, 69 its half, and 276 + 256 the two
    // digits with the part beside them, so the offset is 138 + 69 - 266 = -59.
    EXPECT_FLOAT_EQ(digits[3].offset[0], (4 - 5 + 2) * 138 + 69 - (276 + 256) / 2);
}

TEST_F(HudDisplaysTest, PraiseAndSmallCounters)
{
    const struct {
        int32_t v;
        const char* name;
    } praise[] = {{500, "font_wonderful.hip"}, {100, "font_great.hip"}, {50, "font_nice.hip"}, {49, ""},
                  {65536 + 60, "font_nice.hip"}};
    // The limits are tested at the value where a word begins and, with 49, just below the lowest.
    // The last case shows that the low 16 bits alone count: 65596 is read as 60, while the full
    // value would be above 500.
    for (const auto& p : praise) {
        object.paramWords[1] = p.v;
        Run(10388);
        EXPECT_EQ(Shown(), p.name) << p.v;
    }
    // The command also writes word 6, which goes from -1 to 0 as the digit appears.
    object.paramWords[6] = -1;
    Run(10413, {0});
    EXPECT_EQ(Shown(), "num_system.hip");
    EXPECT_FLOAT_EQ(CellX(), 64.0f);
    EXPECT_EQ(object.paramWords[6], 0);
    Run(10434, {1});
    EXPECT_EQ(object.entryCount, 1);
    EXPECT_FLOAT_EQ(CellX(), 64.0f);
    // The column is the same as after the run before it, and the entry count above shows that the
    // digit was moved and not added.
    Run(10434, {0});
    EXPECT_FLOAT_EQ(CellX(), 64.0f);
    Run(10434, {5});
    EXPECT_FLOAT_EQ(CellX(), 0.0f);
}

// The recorder is a plain function pointer and cannot capture a local, so the ids are collected in
// a global. Tests clear it before they record.
std::vector<std::string> g_textIds;
void RecordTextId(const GAME_CETCObjectBase::TextByIdRequest& r) { g_textIds.emplace_back(r.textId); }

TEST_F(HudDisplaysTest, SkillNamesOfEveryKind)
{
    g_textIds.clear();
    GAME_CETCObjectBase::SetTextByIdRecorder(RecordTextId);
    object.paramWords[0] = 1;
    // The last two kinds are outside the valid range on both sides. All kinds go through the same
    // callback, so the ids are recorded in the order of this loop.
    for (const int32_t kind : {0, 1, 2, 3, 4, 5, -1}) {
        object.paramWords[1] = kind;
        DrawSkillNameCallback(body);
    }
    // The recorder is removed before the assertions, because a failed ASSERT leaves the test at
    // once and would keep it installed for later tests.
    GAME_CETCObjectBase::SetTextByIdRecorder(nullptr);
    // Four kinds of the player's character; the eating kind needs a second character (none
    // outside the eating race) and kinds outside 0..4 draw nothing.
    ASSERT_EQ(g_textIds.size(), 4u);
    const char* const prefixes[4] = {"RunSkill_", "BasketSkill_", "ULTShoot_", "ServerSkill_"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(g_textIds[i].rfind(prefixes[i], 0), 0u) << g_textIds[i];
    g_textIds.clear();
    GAME_CETCObjectBase::SetTextByIdRecorder(RecordTextId);
    DrawUltimateShotNameCallback(body);
    // Player 7 has no character, so this second call must add nothing to the one id already
    // recorded.
    object.paramWords[0] = 7;
    DrawUltimateShotNameCallback(body);
    GAME_CETCObjectBase::SetTextByIdRecorder(nullptr);
    ASSERT_EQ(g_textIds.size(), 1u) << "a player without a character has no name";
    EXPECT_EQ(g_textIds[0].rfind("ULTShoot_", 0), 0u) << g_textIds[0];
    object.paramWords[0] = 1;
    // The installing command stores the value in word 7.
    Run(10338, {9});
    EXPECT_EQ(object.paramWords[7], 9);
    EXPECT_EQ(object.drawCallback, &DrawSkillNameCallback);
}

} // namespace

namespace {

// The stage enemy follower in the survival run: the first registered enemy of the object's
// kind code (word 4), 60 pixels above its projected position; nothing moves without one.
TEST_F(HudDisplaysTest, TheEnemyFollowerFollowsTheFirstSurvivalEnemyOfItsKind)
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const game_MainCameraManager* camera = hub->GetMainCameraManager();
    ASSERT_NE(camera, nullptr);
    // The manager lives on this test's stack while the hub keeps a pointer to it, so the hub has
    // to be given null again before the test ends.
    game_KivtanInherentManager run;
    survival_test::PlacedEnemy zako(53, 2.0f), first(55, 4.0f, 0.63f), second(55, 9.0f);
    // The order of adding matters: both enemies of kind 55 match, and the one registered first is
    // the one to follow, although the other is just as valid.
    for (survival_test::PlacedEnemy* e : {&zako, &first, &second})
        run.GetEnemyRegistry()->Add(e);
    hub->SetKivtanManager(&run);
    Type(kGameTypeKivtan);
    const struct {
        int32_t kind;
        // The expected enemies include two edge cases. No enemy has kind 60, so nothing is
        // followed, and 55 + 256 = 311 still finds kind 55, because only the low byte of the word
        // is compared.
        const survival_test::PlacedEnemy* followed;
    } cases[] = {{55, &first}, {53, &zako}, {60, nullptr}, {55 + 256, &first}};
    for (const auto& c : cases) {
        Fresh();
        object.position[0] = object.position[1] = -1.0f;
        object.paramWords[4] = c.kind;
        Run(10391);
        float screen[3] = {};
        // The projection gives fractions of the screen, which are scaled to 1920 by 1080. If it
        // reports failure the object is expected to stay at the -1 set above, just as without an
        // enemy.
        if (c.followed != nullptr && camera->WorldToScreen(c.followed->GetPositionConst(), screen)) {
            EXPECT_FLOAT_EQ(object.position[0], screen[0] * 1920.0f) << c.kind;
            EXPECT_FLOAT_EQ(object.position[1], screen[1] * 1080.0f - 60.0f) << c.kind;
        } else {
            EXPECT_FLOAT_EQ(object.position[0], -1.0f) << c.kind;
        }
    }
    // Outside the survival run the object stays put.
    Type(kGameTypeRun);
    Fresh();
    object.position[0] = -1.0f;
    object.paramWords[4] = 55;
    Run(10391);
    EXPECT_FLOAT_EQ(object.position[0], -1.0f);
    hub->SetKivtanManager(nullptr);
}

}  // namespace
