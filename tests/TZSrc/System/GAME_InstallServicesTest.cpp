// The joined subsystems: saving writes configs.ini through the settings facade, configs.ini
// reads back into the record, the save record's key settings reach the key controllers,
// and the key queries and the game state use each other.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "QXLib/Input/ConfigSettingsRecord.h"
#include "QXLib/Online/AchievementManager.h"
#include "QXLib/Online/OnlineRecordServices.h"
#include "QXLib/Render/CameraAndTexturePoolAccess.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Save/SaveStatus.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "zel/configuration/GAME_KeyDefaults.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "TZSrc/Stage/StageGimmickKinds.h"
#include "TZSrc/Stage/StageObjectNames.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "WiringTestSupport.h"
#include "platform/Ini.h"

namespace {

using wiring_test::WiredGameTest;
namespace fs = std::filesystem;
namespace pi = plat::input;

class ConfigWiringTest : public WiredGameTest {
protected:
    std::string ConfigPath() const { return (SaveFolder() / "configs.ini").string(); }
    std::string Value(const char* section, const char* key) const
    {
        return plat::Ini::GetString(ConfigPath(), section, key, "<absent>");
    }
    void WriteConfig(const std::string& text) const
    {
        save_test::WriteAll(ConfigPath(), text.data(), text.size());
    }
};

TEST_F(ConfigWiringTest, ASaveWritesTheRecordsSettingsIntoConfigsIniBesideSaveDat)
{
    manager_->InitSystemData();
    SetRecordWord(Live(), SaveOption::kLanguage, 7);
    SetRecordWord(Live(), SaveOption::kDisplayMode, 2);
    SetRecordWord(Live(), SaveOption::kResolution, 2);
    SetRecordWord(Live(), SaveOption::kVerticalSync, 1);
    Live().actionKeySet[6] = 61;   // "sBlocking": left Alt
    Live().menuKeySet[22] = 77;    // "sRS_Up": Page Up
    Live().menuKeySet[21] = 50;    // "sStart": a key without a name

    ASSERT_EQ(manager_->BeginSave(SaveKind::kRecord, -1), 1);
    RunSave();
    EXPECT_EQ(manager_->GetSaveResult(), SaveStatus::kDone);
    EXPECT_TRUE(fs::exists(SaveFolder() / "save.dat"));

    EXPECT_EQ(Value("SystemOption", "sLanguage"), "german");
    EXPECT_EQ(Value("GraphicsOption", "iDisplayMode"), "2");
    EXPECT_EQ(Value("GraphicsOption", "iDisplayResolution"), "0");   // record 2 is file 0
    EXPECT_EQ(Value("GraphicsOption", "iVSyncMode"), "1");
    EXPECT_EQ(Value("GraphicsOption", "iAntiAlias"), "0");
    EXPECT_EQ(Value("KeyboardActionKeys", "sUp"), "w");
    EXPECT_EQ(Value("KeyboardActionKeys", "sBlocking"), "lalt");
    EXPECT_EQ(Value("KeyboardActionKeys", "sPause"), "backspace");
    EXPECT_EQ(Value("KeyboardMenuKeys", "sRS_Up"), "page up");
    EXPECT_EQ(Value("KeyboardMenuKeys", "sStart"), "");
}

TEST_F(ConfigWiringTest, ConfigsIniReadsBackIntoTheRecord)
{
    manager_->InitSystemData();
    const SystemData before = Live();
    WriteConfig("[SystemOption]\nsLanguage=french\n"
                "[GraphicsOption]\niDisplayMode=1\niDisplayResolution=0\niVSyncMode=1\n"
                "[KeyboardActionKeys]\nsUp=up\nsDown=s\nsLeft=a\nsRight=d\nsBlocking=j\nsJumping=k\nsItems=i\n"
                "sDashing=l\nsSkills=e\nsMuncherSkills=q\nsPause=backspace\n");

    bool keysChanged = false;
    EXPECT_TRUE(ReadConfigSettings(Live(), 1, &keysChanged));
    EXPECT_TRUE(keysChanged);
    EXPECT_EQ(GetRecordWord(Live(), SaveOption::kLanguage), 5);
    EXPECT_EQ(GetRecordWord(Live(), SaveOption::kDisplayMode), 1);
    EXPECT_EQ(GetRecordWord(Live(), SaveOption::kResolution), 2);   // file 0 is record 2
    EXPECT_EQ(GetRecordWord(Live(), SaveOption::kVerticalSync), 1);
    EXPECT_EQ(GetRecordWord(Live(), SaveOption::kAntiAlias), 0);
    EXPECT_EQ(Live().actionKeySet[0], 95);
    EXPECT_EQ(Live().actionKeySet[4], 11);   // "sDashing" (position 4) is "l"
    EXPECT_EQ(Live().menuKeySet[0], 255);    // the menu section is absent: unassigned

    // Nothing else of the record moved.
    SystemData expected = before;
    StoreConfigSettings(GetConfigSettings(Live()), expected);
    EXPECT_EQ(std::memcmp(&expected, &Live(), sizeof expected), 0);

    // A second read finds nothing new.
    EXPECT_FALSE(ReadConfigSettings(Live(), 1, &keysChanged));
    EXPECT_FALSE(keysChanged);

    // Only a display value differs: the key sets are reported unchanged.
    WriteConfig("[GraphicsOption]\niDisplayMode=2\n");
    SystemData record = Live();
    std::memset(record.actionKeySet, 255, sizeof record.actionKeySet);
    std::memset(record.menuKeySet, 255, sizeof record.menuKeySet);
    EXPECT_TRUE(ReadConfigSettings(record, 1, &keysChanged));
    EXPECT_FALSE(keysChanged);
    EXPECT_EQ(GetRecordWord(record, SaveOption::kDisplayMode), 2);
    EXPECT_EQ(GetRecordWord(record, SaveOption::kLanguage), 1);   // no name: the platform's

    // Without the configuration service nothing changes.
    zel::application::Config::SetServiceProvider(nullptr);
    SystemData untouched = Live();
    EXPECT_FALSE(ReadConfigSettings(untouched, 3, &keysChanged));
    EXPECT_EQ(std::memcmp(&untouched, &Live(), sizeof untouched), 0);
}

TEST_F(ConfigWiringTest, WhatASaveWritesReadsBackUnchanged)
{
    manager_->InitSystemData();
    for (int32_t resolution : {0, 1, 2}) {
        SetRecordWord(Live(), SaveOption::kResolution, resolution);
        SetRecordWord(Live(), SaveOption::kLanguage, 2 + resolution);
        Live().actionKeySet[8] = uint8_t(26 + resolution);   // "sSkills": a digit
        ASSERT_EQ(manager_->BeginSave(SaveKind::kRecord, -1), 1);
        RunSave();
        SystemData loaded = Live();
        bool keysChanged = true;
        EXPECT_FALSE(ReadConfigSettings(loaded, 0, &keysChanged)) << resolution;
        EXPECT_FALSE(keysChanged) << resolution;
    }
}

class InputWiringTest : public WiredGameTest {
protected:
    void SetUp() override
    {
        WiredGameTest::SetUp();
        manager_->InitSystemData();
    }
};

TEST_F(InputWiringTest, ASavedPadRowReplacesTheBuiltInButtons)
{
    Pad(1, pi::kPadX);
    Frame();
    EXPECT_TRUE(Battle(1)->GetButtonWord() & (1u << 12));   // built in: X plays bit 12

    Live().padKeyRows[1][0] = 12;    // bit 12 from A
    Live().padKeyRows[1][17] = 8;    // up from the pad's down
    Live().padKeyRows[1][6] = 31;    // above 30: bit 18 keeps its code
    const int32_t bit18 = Battle(1)->GetCode(18);
    const std::vector<int32_t> otherPad = Battle(2)->codes;
    manager_->ApplyPadKeyRow(1);
    EXPECT_EQ(Battle(1)->GetCode(12), GAME_GetPadCodeOfSetting(12));
    EXPECT_EQ(Battle(1)->GetCode(18), bit18);
    EXPECT_EQ(Battle(2)->codes, otherPad);

    Frame();
    EXPECT_FALSE(Battle(1)->GetButtonWord() & (1u << 12));
    Pad(1, pi::kPadA | pi::kPadDpadDown);
    Frame();
    EXPECT_TRUE(Battle(1)->GetButtonWord() & (1u << 12));
    EXPECT_TRUE(Battle(1)->IsPress(GAME_BUTTON_UP));
}

TEST_F(InputWiringTest, SavedKeySetsReachTheKeyboardControllers)
{
    Live().actionKeySet[0] = 8;   // up on the "i" key
    manager_->ApplyActionKeySet();
    pi::SetHeadlessKey('I', true);
    Frame();
    EXPECT_TRUE(System(1)->GetButtonWord() & GAME_KEYBIT_UP);
    EXPECT_TRUE(Battle(0)->IsPress(GAME_BUTTON_UP));   // pad 0 plays the keyboard too
    EXPECT_FALSE(Option(0)->IsPress(GAME_BUTTON_UP));  // the menu keys are not rebound
    pi::SetHeadlessKey('I', false);
    pi::SetHeadlessKey('W', true);
    Frame();
    EXPECT_FALSE(Battle(0)->IsPress(GAME_BUTTON_UP));

    Live().menuKeySet[12] = 255;
    manager_->ApplyMenuKeySet();   // position 12 is always Tab
    EXPECT_EQ(Live().menuKeySet[12], 57);
    EXPECT_EQ(System(0)->GetCode(20), 57);
}

TEST_F(InputWiringTest, TheGameStateReachesTheControllersAndTheirPads)
{
    GameState* state = GetGameState();
    const struct {
        int32_t pad;
        int option;
    } cases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 0}, {7, 0}, {-3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(state->GetKeyControler(c.pad), Option(c.option)) << c.pad;
    state->menuPad = 3;
    EXPECT_EQ(state->GetMenuPadKeyControler(), Option(3));
    state->pads[1] = 2;
    EXPECT_EQ(state->GetPlayerKeyControler(1), Option(2));

    Frame();
    EXPECT_TRUE(state->IsPadConnected(0));   // the keyboard counts for pad 0
    EXPECT_FALSE(state->IsPadConnected(2));
    Pad(2, 0);
    Frame();
    EXPECT_TRUE(state->IsPadConnected(2));
    EXPECT_FALSE(state->IsPadConnected(4));
    pi::RemoveHeadlessPad(2);
    Frame();
    EXPECT_FALSE(state->IsPadConnected(2));
}

TEST_F(InputWiringTest, KeyQueriesFollowTheMenuPadAndTheMatchMode)
{
    GameState* state = GetGameState();
    state->menuPad = 2;
    Pad(1, pi::kPadA);
    Frame();
    EXPECT_FALSE(IsKeyTrigger(GAME_MENU_PAD, GAME_BUTTON_A, ""));
    Pad(2, pi::kPadA);
    Frame();
    EXPECT_TRUE(IsKeyTrigger(GAME_MENU_PAD, GAME_BUTTON_A, ""));
    EXPECT_TRUE(IsKeyPress(2, GAME_BUTTON_A, ""));
    EXPECT_FALSE(IsKeyPress(-1, GAME_BUTTON_A, ""));   // no pad, no controller

    EXPECT_EQ(ResolveQueryPad(1), 1);
    state->matchMode = 11;   // a network game: no pad's settings are local
    EXPECT_EQ(ResolveQueryPad(1), -1);
    state->matchMode = 6;    // the legacy pad menu claims nothing yet
    EXPECT_EQ(ResolveQueryPad(1), 1);
}

// The engine's pads and text reach the game through the hooks it installs.
TEST_F(InputWiringTest, APadsDisconnectionBecomesTheGamesSystemMessage)
{
    SlideMessage& slide = SlideMessage::GetInstance();
    const SlideMessage saved = slide;
    slide = SlideMessage{};
    Pad(2, 0);
    Frame();
    EXPECT_EQ(slide.restart, 0);
    pi::RemoveHeadlessPad(2);
    Frame();
    EXPECT_STREQ(slide.textId, "Controller_Disconnect");
    EXPECT_EQ(slide.number, 3);   // slot 2 is pad number 3
    EXPECT_EQ(slide.restart, 1);  // its timer is measured on the layer's next step
    EXPECT_EQ(slide.step, 0);
    slide = saved;
}

TEST_F(ConfigWiringTest, TextLooksUpGlyphsForTheSavedLanguage)
{
    manager_->InitSystemData();
    const struct {
        int32_t language;
        bool chineseOrKorean;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, false}, {8, false}};
    for (const auto& c : cases) {
        SetRecordWord(Live(), SaveOption::kLanguage, c.language);
        EXPECT_EQ(QX_IsTextLanguageChineseOrKorean(), c.chineseOrKorean) << "language " << c.language;
    }
    GAME_UninstallServices();
    SetRecordWord(Live(), SaveOption::kLanguage, 2);
    EXPECT_FALSE(QX_IsTextLanguageChineseOrKorean()) << "without the game's query the answer is no";
    GAME_InstallServices();
}

TEST_F(InputWiringTest, AssignmentQueriesReadTheSavedKeySettings)
{
    const std::array<int32_t, 2> keyPositions = {4, 5};
    Live().actionKeySet[5] = 255;
    EXPECT_EQ(GetKeyAssignedBits(0, keyPositions), 1u << 12);
    EXPECT_EQ(GetKeyAssignedBits(-1, keyPositions), (1u << 12) | (1u << 13));   // the built-in set

    const std::array<int32_t, 1> padPositions = {6};
    Live().padKeyRows[2][6] = 11;
    EXPECT_EQ(GetPadAssignedBits(2, padPositions), 1u << 18);
    EXPECT_EQ(GetPadAssignedBits(1, padPositions), 0u);
    EXPECT_EQ(GetPadAssignedBits(-1, padPositions), 0u);

    // A group's pad and key bits: pad 2's group 1 is unassigned on the keyboard (position
    // 5), assigned on the pad (position 1).
    Live().actionKeySet[5] = 255;
    EXPECT_EQ(GetAssignedBits(2, 2, 1), 0u);
    EXPECT_EQ(GetAssignedBits(2, 1, 1), 1u << 13);
}

} // namespace

namespace {

class OnlineRecordWiringTest : public wiring_test::WiredGameTest {};

TEST_F(OnlineRecordWiringTest, SaveRecordAchievementsReachTheOnlineQueueAndEnvironmentCount)
{
    AchievementManager::GetInstance().Clear();
    GetAchievementQueue().Push(17);
    const int32_t* numbers = nullptr;
    int32_t count = 0;
    AchievementManager::GetInstance().GetQueue(numbers, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(numbers[0], 17);
    AchievementManager::GetInstance().Clear();
    // The battle work answers instead of the inert stand-in (which answers 0).
    EXPECT_GT(GetNetworkBattleWorkInfo().GetDefaultCount(), 0);
}

} // namespace

namespace {

TEST(InstallServicesRenderer, TheGameStatesCamerasAreTheRenderersCameraTable)
{
    GAME_InstallServices();
    ICameraAndTexturePoolAccess& access = GetCameraAndTexturePoolAccess();
    EXPECT_EQ(access.GetCameraHandle(0), QXDX_CRenderer::GetInstance()->GetCamera(0));
    EXPECT_EQ(access.GetCameraHandle(1), QXDX_CRenderer::GetInstance()->GetCamera(1));
    // Without a camera behind the handle nothing is written.
    access.SetCameraView(0, CameraView{{0, 1, 2}, {3, 4, 5}, 1.0f, 100.0f, 1.5f});
    access.ForgetJointTextureOwners();
    GAME_UninstallServices();
}

} // namespace

namespace {

TEST(InstallServicesOnline, ANewSaveRecordBindsThePlayerListsOfTheOnlineLayer)
{
    GAME_InstallServices();
    // The installed binding is the list manager's, not the inert one that does nothing.
    IPlayerListBinding& installed = GetPlayerListBinding();
    GAME_UninstallServices();
    EXPECT_NE(&installed, &GetPlayerListBinding());
}

} // namespace

namespace {

// The type ids the factory makes an object of now.
std::vector<int32_t> MadeKinds()
{
    game_StageObjectManager objects;
    std::vector<int32_t> made;
    for (int32_t id = 0; id < kStageObjectKindCount; ++id) {
        if (game_StageObject* object = objects.CreateObject(id, nullptr)) {
            made.push_back(id);
            delete object;
        }
    }
    return made;
}

// The game registers every stage-object kind; taking the services back must leave the
// factory as it found it, or a later stage of the same process places kinds it never asked
// for (a race stage its title airship).
TEST(InstallServicesStage, UninstallTakesBackEveryStageObjectKind)
{
    const std::vector<int32_t> before = MadeKinds();
    GAME_InstallServices();
    const std::vector<int32_t> installed = MadeKinds();
    GAME_UninstallServices();
    EXPECT_NE(std::find(installed.begin(), installed.end(), kStageTitleAirship), installed.end());
    EXPECT_GT(installed.size(), before.size());
    EXPECT_EQ(MadeKinds(), before);
}

} // namespace

namespace {

class ClubRoomWiringTest : public wiring_test::WiredGameTest {};

// The online layer asks the club room for the announced room and the save record asks the
// catalogue for possession counters: both answered by the club room once installed, by the
// stand-ins (an empty room, no counters) after.
TEST_F(ClubRoomWiringTest, TheAnnouncedRoomAndTheItemLookupAreTheClubRooms)
{
    manager_->InitSystemData();
    ClubRoomLayout room;
    room.inUse = 1;
    room.backgroundId = 11;
    WriteRoomSlot(Live(), 0, room);
    EXPECT_EQ(&GetClubRoomWork(), static_cast<IClubRoomWork*>(&ClubRoomWork::GetInstance()));
    EXPECT_EQ(GetClubRoomWork().GetSummary().layout[3], 11);
    EXPECT_EQ(&GetClubRoomItemLookup(), &GetClubRoomCatalogueLookup());
    GAME_UninstallServices();
    EXPECT_EQ(GetClubRoomWork().GetSummary().layout[3], 0);
    EXPECT_NE(&GetClubRoomItemLookup(), &GetClubRoomCatalogueLookup());
    GAME_InstallServices();
}

} // namespace
