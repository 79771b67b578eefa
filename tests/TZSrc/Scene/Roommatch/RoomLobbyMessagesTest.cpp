// The room lobby's stock messages, balloons and log: the list's table and what it sends, the
// received text taken only in its own form (anything else ignored), the balloon's queue with
// its pinned line, and the log's bounded lines, text and collapsing view.
#include <gtest/gtest.h>

#include <string>

#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Roommatch/RoomStockMessages.h"
#include "TZSrc/Scene/Roommatch/game_RoomMatchLog.h"
#include "TZSrc/Scene/Roommatch/game_RoomMatchPlayerMessage.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "support/MemoryImage.h"
#include "TZSrc/Scene/Roommatch/game_RoomMatchPlayerInfo.h"
#include "TZSrc/UI/UIClip.h"
#include "support/RenderCommands.h"

// A namespace of its own: the folder's tests are compiled as one unit.
namespace room_lobby_messages_test {
namespace {

using namespace Scene::RoomMatch::UI;
using Scene::Common::UI::kPropHeight;
using Scene::Common::UI::kPropPositionY;
using Scene::Common::UI::kUIScale;
namespace pi = plat::input;

// ---- The stock messages --------------------------------------------------------------------

TEST(RoomStockMessages, TheListShowsTheTablesNumbersInOrderAndSendsTheNumber)
{
    // Resets the flow on every way out of the test, also when an ASSERT returns early, so that
    // request 59 and the text are not left for the next test.
    struct FlowReset {
        ~FlowReset() { NetworkFlow::ResetForTests(); }
    } reset;
    NetworkFlow::ResetForTests();
    game_RoomMatchMessageListBg list;
    list.Build();
    ASSERT_EQ(list.List().GetElements()->size(), 27u);
    // The list follows its table and not the numbers: element 0 is message 04 and element 2 is
    // message 01. An element's index must therefore not be sent as its message number.
    EXPECT_STREQ(list.Element(0).Button().GetTextId(), "Online_Msg_04");
    EXPECT_STREQ(list.Element(2).Button().GetTextId(), "Online_Msg_01");
    EXPECT_STREQ(list.Element(26).Button().GetTextId(), "Online_Msg_67");

    // Element 8 carries number 20, and it is the 20 that travels, written with three digits as
    // "^t:020".
    list.List().SetCursor(8, false);
    EXPECT_EQ(list.GetSelectedMessageNumber(), 20);
    EXPECT_EQ(SendStockMessage(list.GetSelectedMessageNumber()), 1);
    EXPECT_EQ(std::u16string(NetworkFlow::GetInstance().m_PresetChatText), u"^t:020");
    EXPECT_EQ(NetworkFlow::PopRequest(), 59);
}

// The cursor is tried in four situations, and the count moves from 0 to 1 to 2 only in the two
// where the panel is visible and at rest.
TEST(RoomStockMessages, NoCursorMovesWhileThePanelAnimatesOrIsHidden)
{
    input_test::HeadlessPads pads;
    game_RoomMatchMessageListBg list;
    list.Build();
    // One press and one release with an update after each, so every step brings a new press and
    // not a held button.
    const auto step = [&](uint16_t buttons) {
        pads.Frame(buttons);
        list.UpdateTree();
        pads.Frame(0);
        list.UpdateTree();
    };
    // After Build the panel is still hidden, and the key must not move a cursor that the player
    // cannot see.
    step(pi::kPadDpadDown);
    EXPECT_EQ(list.List().GetCursorIndex(), 0u) << "hidden";
    list.SetActive(true);
    step(pi::kPadDpadDown);
    EXPECT_EQ(list.List().GetCursorIndex(), 1u);
    // A clip of the panel's own running.
    static const Scene::Common::UI::UIClipKey keys[] = {
        Scene::Common::UI::UIValueKey("root/MessageListBg", Scene::Common::UI::kPropColorA, 30, 1.0f)};
    // The panel is handed a pointer to the clip, so the clip and its keys are static. The key is
    // at frame 30, far beyond the two updates of a step, so the clip is still running during the
    // next one.
    static const Scene::Common::UI::UIClipDef clip = Scene::Common::UI::MakeUIClip("fade", "", false, keys);
    list.PlayAnimationEntry(&clip);
    step(pi::kPadDpadDown);
    EXPECT_EQ(list.List().GetCursorIndex(), 1u);
    // The key pressed during the clip was dropped and not kept for later: after the stop, one step
    // moves the cursor by one, to 2.
    list.StopAnimation();
    step(pi::kPadDpadDown);
    EXPECT_EQ(list.List().GetCursorIndex(), 2u);
}

// The accepted form is exact: "^t:" in lower case and three digits, with nothing before or after.
// The number must also be one the list has, so the well-formed "^t:009" and "^t:999" are refused
// with -1.
TEST(RoomStockMessages, OnlyTheListsOwnFormIsTakenFromAPeer)
{
    const struct {
        std::u16string text;
        int32_t number;
    } cases[] = {
        {u"^t:020", 20},       {u"^t:001", 1},      {u"^t:067", 67},    {u"^t:009", -1},
        {u"^t:20", -1},        {u"^t:0200", -1},    {u"^t:02a", -1},    {u"^T:020", -1},
        {u"Online_Msg_04", -1}, {u"^s0;^t:004", -1}, {u"", -1},          {u"^t:999", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        // Zeroed first, so the text is followed by a terminator; the blocks without one are tried
        // after the loop.
        char16_t block[32] = {};
        std::copy(c.text.begin(), c.text.end(), block);
        EXPECT_EQ(ParseStockMessage(block, 32), c.number);
        // TakeStockMessage agrees with the parser and writes the text id. On a refusal the id
        // becomes an empty string, so the caller never reads an unset buffer.
        char id[16];
        EXPECT_EQ(TakeStockMessage(block, 32, id), c.number >= 0);
        if (c.number >= 0) {
            char expected[16];
            // Three digits are sent but the text ids have at least two: "^t:001" becomes
            // "Online_Msg_01" and "^t:067" becomes "Online_Msg_67".
            std::snprintf(expected, sizeof expected, "Online_Msg_%02d", int(c.number));
            EXPECT_STREQ(id, expected);
        } else {
            EXPECT_EQ(id[0], '\0');
        }
    }
    // A block of 32 units with no terminator, and one cut before the digits end.
    char16_t full[32];
    std::fill(std::begin(full), std::end(full), u'7');
    EXPECT_EQ(ParseStockMessage(full, 32), -1);
    // The length bounds the reading: five units end before the third digit and are refused, while
    // the six units below are enough without a terminator and give 44.
    const char16_t cut[] = {u'^', u't', u':', u'0', u'2'};
    EXPECT_EQ(ParseStockMessage(cut, 5), -1);
    const char16_t exact[] = {u'^', u't', u':', u'0', u'4', u'4'};
    EXPECT_EQ(ParseStockMessage(exact, 6), 44);
    EXPECT_EQ(ParseStockMessage(nullptr, 32), -1);

    char16_t sent[32];
    // What is formatted for sending must be accepted by the parser on the other side, here for 67
    // in both directions.
    FormatStockMessage(67, sent);
    EXPECT_EQ(std::u16string(sent), u"^t:067");
    EXPECT_EQ(ParseStockMessage(sent, 32), 67);
}

// ---- The balloon -------------------------------------------------------------------------

TEST(RoomLobbyBalloon, ASixthMessagePushesOutTheOldestAndThePinnedLineStaysInFront)
{
    // Entry 0 is the newest. Five messages fill the balloon, and the sixth drops "Online_Msg_01",
    // leaving 06 to 02.
    game_RoomMatchPlayerMessage balloon;
    balloon.Build(1, u"Ann");
    for (const char* id : {"Online_Msg_01", "Online_Msg_02", "Online_Msg_03", "Online_Msg_04", "Online_Msg_05"})
        balloon.Push(id, nullptr, false);
    balloon.Push("Online_Msg_06", nullptr, false);
    ASSERT_EQ(balloon.GetEntryCount(), 5);
    EXPECT_STREQ(balloon.GetEntry(0).textId, "Online_Msg_06");
    EXPECT_STREQ(balloon.GetEntry(4).textId, "Online_Msg_02");

    // Pinned, then a message: the message goes above (after) the pinned line. The pinned
    // line takes a place of the five as it comes (the oldest leaves), and keeps none after.
    balloon.Push("Online_Room_PreOK", nullptr, true);
    // The pinned line came into a full balloon and pushed out 02, which leaves PreOK, 06, 05, 04,
    // 03. The next message finds four unpinned lines, so 07 goes in at index 1 without a loss and
    // the count becomes six.
    EXPECT_TRUE(balloon.HasPinned());
    ASSERT_EQ(balloon.GetEntryCount(), 5);
    EXPECT_STREQ(balloon.GetEntry(4).textId, "Online_Msg_03");
    balloon.Push("Online_Msg_07", nullptr, false);
    ASSERT_EQ(balloon.GetEntryCount(), 6);
    EXPECT_STREQ(balloon.GetEntry(0).textId, "Online_Room_PreOK");
    EXPECT_STREQ(balloon.GetEntry(1).textId, "Online_Msg_07");
    EXPECT_STREQ(balloon.GetEntry(5).textId, "Online_Msg_03");
}

TEST(RoomLobbyBalloon, ThePinnedLineNeverExpiresAndLeavesTheOthersAlone)
{
    // The pinned line goes through more than a thousand updates while the message pushed after it
    // runs out. An update must therefore skip the pinned line when it counts the others down.
    game_RoomMatchPlayerMessage balloon;
    balloon.Build(0, u"Bo");
    balloon.Push("Online_Room_PreOK", nullptr, true);
    for (int32_t f = 0; f < 60; ++f)
        balloon.Update();
    balloon.Push("Online_Msg_20", nullptr, false);
    for (int32_t f = 0; f < 1000; ++f)
        balloon.Update();
    ASSERT_EQ(balloon.GetEntryCount(), 1);
    EXPECT_STREQ(balloon.GetEntry(0).textId, "Online_Room_PreOK");

    balloon.Push("Online_Msg_21", nullptr, false);
    for (int32_t f = 0; f < 50; ++f)
        balloon.Update();
    balloon.RemovePinned();
    ASSERT_EQ(balloon.GetEntryCount(), 1);
    EXPECT_STREQ(balloon.GetEntry(0).textId, "Online_Msg_21");
    // A message lives for 120 updates: 50 have passed, so 70 are left, and taking the pinned line
    // away does not change that. It is still there after 69 more and gone with the next.
    EXPECT_EQ(balloon.GetEntry(0).framesLeft, 70);
    for (int32_t f = 0; f < 69; ++f)
        balloon.Update();
    EXPECT_EQ(balloon.GetEntryCount(), 1);
    balloon.Update();
    EXPECT_EQ(balloon.GetEntryCount(), 0);
    balloon.RemovePinned(); // nothing pinned: nothing happens
    EXPECT_EQ(balloon.GetEntryCount(), 0);
}

TEST(RoomLobbyBalloon, TheBackgroundFollowsTheEntriesAndANamelessPushKeepsTheName)
{
    // The background is sized in Update from the number of entries, and a push with a null name
    // leaves the name as it was.
    game_RoomMatchPlayerMessage balloon;
    const char16_t* first = u"First";
    balloon.Build(2, first);
    balloon.Update();
    EXPECT_FLOAT_EQ(balloon.Background().GetPropertyValue(kPropHeight), 82.0f * kUIScale);
    EXPECT_FLOAT_EQ(balloon.Background().GetPropertyValue(kPropPositionY), -39.0f * kUIScale);
    balloon.Push("Online_Msg_40", nullptr, false);
    // The pointers themselves are compared: the balloon returns the very pointer given to Build,
    // so the caller's text has to live as long as the balloon may show it.
    EXPECT_EQ(balloon.GetName(), first);
    balloon.Push("Online_Msg_41", u"Second", false);
    EXPECT_EQ(std::u16string(balloon.GetName()), u"Second");
    balloon.Push("Online_Msg_42", nullptr, false);
    EXPECT_EQ(std::u16string(balloon.GetName()), u"Second");
    balloon.Update();
    // Each entry adds 36 units to the height and moves the place by half of that, -18. Three
    // entries give a height of 190 and a place of -93 before scaling.
    EXPECT_FLOAT_EQ(balloon.Background().GetPropertyValue(kPropHeight), (36.0f * 3 + 82.0f) * kUIScale);
    EXPECT_FLOAT_EQ(balloon.Background().GetPropertyValue(kPropPositionY), (-18.0f * 3 - 39.0f) * kUIScale);
    // A text id longer than an entry holds is cut.
    balloon.Push("Online_Msg_ThisIdIsLongerThanThirtyOneCharacters", nullptr, false);
    // 31 characters are kept; the terminator needs the remaining place.
    EXPECT_EQ(std::string(balloon.GetEntry(0).textId).size(), 31u);
}

// An empty balloon and an unfilled panel push no draw at all.
TEST(RoomLobbyBalloon, AnEmptyBalloonAndAnUnfilledPanelDrawNothing)
{
    // The two plates as memory images, known before the widgets are built.
    struct Images {
        // A draw can be recorded only with a command buffer and textures present. Without them the
        // later "not empty" checks would fail, and the "empty" ones would pass for the wrong
        // reason.
        Images()
        {
            RenderCommandBuffer::GetInstance()->Init(0x40000);
            TextureListManager::GetInstance()->Init(8);
            GAME_CETCManager::GetInstance().Clear();
            for (const char* name : {"OnlineRoom_MessageBg.hip", "OnlineRoom_PlayerBg_00.hip"})
                GAME_CETCManager::GetInstance().RegistTexture(name, test_support::AddMemoryImageList(64, 64, false), 0,
                                                              -1, 0);
        }
        // The managers are global, so they are emptied again. The widgets are declared after
        // images and so are destroyed before this runs.
        ~Images()
        {
            GAME_CETCManager::GetInstance().Clear();
            TextureListManager::GetInstance()->Clear();
            RenderCommandBuffer::GetInstance()->Init(0);
        }
    } images;
    game_RoomMatchPlayerMessage balloon;
    balloon.Build(3, u"Dee");
    balloon.Push("Online_Msg_60", nullptr, false);
    // 120 updates are the whole life of a message, so the balloon is empty again though it has
    // been used.
    for (int32_t f = 0; f < 120; ++f)
        balloon.Update();
    ASSERT_EQ(balloon.GetEntryCount(), 0);
    // Takes out whatever was recorded so far, so that the next call returns the commands of the
    // one draw in between.
    fltest::TakeCommands();
    balloon.Draw(400.0f, 300.0f, 0.0f, 140);
    EXPECT_TRUE(fltest::TakeCommands().empty());
    // The background keeps its base height when empty. Nothing is drawn because there are no
    // entries, not because the plate has shrunk to nothing.
    EXPECT_FLOAT_EQ(balloon.Background().GetPropertyValue(kPropHeight), 82.0f * kUIScale);
    balloon.Push("Online_Msg_61", nullptr, false);
    balloon.Draw(400.0f, 300.0f, 0.0f, 140);
    EXPECT_FALSE(fltest::TakeCommands().empty());

    game_RoomMatchPlayerInfo panel;
    PlayerInfoRecord record;
    // Any negative slot leaves the panel unfilled, not just -1. Both values of Draw's last
    // argument are tried on it.
    record.slot = -3;
    panel.Setup(record);
    panel.Draw(0.0f, 143, false);
    panel.Draw(0.0f, 143, true);
    EXPECT_TRUE(fltest::TakeCommands().empty());
    record.slot = 1;
    panel.Setup(record);
    panel.Draw(0.0f, 143, false);
    EXPECT_FALSE(fltest::TakeCommands().empty());
}

// ---- The log -----------------------------------------------------------------------------

TEST(RoomLobbyLog, TheHundredAndFirstLineRemovesTheFirst)
{
    // The loop index is put into each line's colour to tell the lines apart: after 101 lines the
    // one with 0 is gone, the first holds 1 and the last holds 0x64, which is 100.
    game_RoomMatchLog log;
    log.Build();
    for (int32_t i = 0; i < 101; ++i) {
        const std::u16string name = u"m" + std::u16string(1, char16_t(u'0' + i % 10));
        log.AddLine(i == 0 ? "First" : "Next", name.c_str(), 0xFF000000u | uint32_t(i));
    }
    ASSERT_EQ(log.GetLineCount(), 100);
    EXPECT_EQ(log.GetLine(0)->GetColour(), 0xFF000001u);
    EXPECT_EQ(log.GetLine(99)->GetColour(), 0xFF000064u);
}

TEST(RoomLobbyLog, ALineIsTheNameAndItsTextWithinSixtyFourUnits)
{
    // A line is the name cut to 32 units, a ":" and the text, and the whole is cut to 64. A null
    // name leaves out the ":" too.
    game_RoomMatchLog log;
    log.Build();
    log.AddLine("Online_Room_RuleChange", nullptr, 0xFFFFFFFFu);
    // Without a name there is no ":" (a text the tables lack shows its id).
    EXPECT_EQ(std::u16string(log.GetLine(0)->GetText()), u"Online_Room_RuleChange");
    log.AddLine("Online_Msg_04", u"Cai", 0xFF00FF00u);
    EXPECT_EQ(std::u16string(log.GetLine(1)->GetText()), u"Cai:Online_Msg_04");
    const std::u16string longName(40, u'n');
    log.AddLine("Online_Msg_05", longName.c_str(), 0xFF00FF00u);
    const std::u16string shown = log.GetLine(2)->GetText();
    // 32 units of the name, one for ":" and 13 for "Online_Msg_05" make 46. With the 80-character
    // id below it would be 113, so that line is cut to 64.
    EXPECT_EQ(shown.size(), 46u);
    EXPECT_EQ(shown.substr(0, 33), std::u16string(32, u'n') + u":");
    const std::string longId(80, 'x');
    log.AddLine(longId.c_str(), longName.c_str(), 0xFF00FF00u);
    EXPECT_EQ(std::u16string(log.GetLine(3)->GetText()).size(), 64u);
}

TEST(RoomLobbyLog, TheViewGrowsUpwardsFromItsFixedBottomWithTheLines)
{
    game_RoomMatchLog log;
    log.Build();
    // Read before any line is added, so that the later sums of top and height are held against the
    // empty log's bottom.
    const float bottom = log.GetViewBottom();
    for (int32_t i = 0; i < 3; ++i)
        log.AddLine("Online_Msg_01", nullptr, 0xFFFFFFFFu);
    // Three lines of 32 make 96. Eight would make 256, which is above the collapsed view's limit
    // of 142.67, so the height stops there and the top no longer moves up.
    EXPECT_FLOAT_EQ(log.GetViewHeight(), 96.0f);
    EXPECT_FLOAT_EQ(log.GetViewTop() + log.GetViewHeight(), bottom);
    for (int32_t i = 0; i < 5; ++i)
        log.AddLine("Online_Msg_01", nullptr, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(log.GetViewHeight(), 142.67f);
    EXPECT_FLOAT_EQ(log.GetViewTop() + log.GetViewHeight(), bottom);
}

// Thirty lines fill the view in both states, so the heights checked are the limits 142.67 and
// 526.67 and not the height of the text.
TEST(RoomLobbyLog, ExpandingAndCollapsingTakeSixFramesAndRepeatedCallsDoNothing)
{
    game_RoomMatchLog log;
    log.Build();
    for (int32_t i = 0; i < 30; ++i)
        log.AddLine("Online_Msg_01", nullptr, 0xFFFFFFFFu);
    log.Collapse();
    EXPECT_EQ(log.GetState(), game_RoomMatchLog::kCollapsed);
    log.Expand();
    EXPECT_EQ(log.GetState(), game_RoomMatchLog::kExpanding);
    log.Update();
    log.Update();
    // Both calls come after two of the six frames and must be ignored. Had one of them restarted
    // or reversed the change, the next update would not be the half-way point.
    log.Expand(); // while expanding
    log.Collapse();
    EXPECT_EQ(log.GetState(), game_RoomMatchLog::kExpanding);
    log.Update(); // the third frame: half way
    // Half of the way from 142.67 to 526.67 is 334.67. The value is interpolated, hence the
    // tolerance.
    EXPECT_NEAR(log.GetViewHeight(), (142.67f + 526.67f) / 2.0f, 1e-3f);
    // A line added during the change is laid out with the animated height.
    log.AddLine("Online_Msg_02", nullptr, 0xFFFFFFFFu);
    EXPECT_NEAR(log.GetViewHeight(), (142.67f + 526.67f) / 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(log.GetViewTop() + log.GetViewHeight(), log.GetViewBottom());
    // Three more updates make six in all. The height, the background and the icon's half turn are
    // then at their end values, and the added line has cost no time.
    for (int32_t f = 0; f < 3; ++f)
        log.Update();
    EXPECT_EQ(log.GetState(), game_RoomMatchLog::kExpanded);
    EXPECT_FLOAT_EQ(log.GetViewHeight(), 526.67f);
    EXPECT_FLOAT_EQ(log.Background().GetPropertyValue(kPropHeight), 864.0f * kUIScale);
    EXPECT_FLOAT_EQ(log.LogIcon().GetPropertyValue(Scene::Common::UI::kPropRotation), 180.0f);
    log.Expand();
    EXPECT_EQ(log.GetState(), game_RoomMatchLog::kExpanded);

    // The way back also takes six updates and must return the height, the background's place and
    // the icon's rotation to their collapsed values.
    log.Collapse();
    for (int32_t f = 0; f < 6; ++f)
        log.Update();
    EXPECT_EQ(log.GetState(), game_RoomMatchLog::kCollapsed);
    EXPECT_FLOAT_EQ(log.GetViewHeight(), 142.67f);
    EXPECT_FLOAT_EQ(log.Background().GetPropertyValue(kPropPositionY), 328.0f * kUIScale);
    EXPECT_FLOAT_EQ(log.LogIcon().GetPropertyValue(Scene::Common::UI::kPropRotation), 0.0f);
}

} // namespace
} // namespace room_lobby_messages_test
