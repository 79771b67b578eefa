// The older network-UI widgets and the club room's edit menus on the headless pads: the list
// window's cursor rules and sounds, the blink, the menus' animation, cursor, paging and
// decide rules, the top menu's question, the favourite slots, and what the draws submit
// (read back from the render commands).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/ClubRoom/CNetworkUIBase.h"
#include "TZSrc/ClubRoom/CNetworkUIMyRoomMenus.h"
#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Scene/Consumer/ConsumerDrawSupport.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Sound/MenuSoundBank.h"
#include "content/ClubRoomContent.h"

namespace {

namespace pi = plat::input;
using Played = std::vector<std::string>;

// Runs the list window and the club-room menus frame by frame on a headless pad and checks their
// state, the sounds they play and the sprites they submit. A test opens a widget, then calls Press
// or Hold, which set the pad bits, run an input frame and call the widget's update. Sounds and
// DrawnImages empty what they read, so a check sees what happened since the one before. Owned
// counts, favourites and the catalogue live in shared objects, which the fixture clears before and
// after a test. The masks here name pad bits by the role they play in the menus.
constexpr uint16_t kUp = pi::kPadDpadUp;
constexpr uint16_t kDown = pi::kPadDpadDown;
constexpr uint16_t kOk = pi::kPadA;
constexpr uint16_t kNg = pi::kPadB;
constexpr uint16_t kStart = pi::kPadStart;
constexpr uint16_t kPageDown = pi::kPadRightShoulder;
constexpr uint16_t kPageUp = pi::kPadLeftShoulder;

// Builds the services the menus lean on: input, render commands, texture lists, sound and the
// catalogue lookup. TearDown undoes them with the menu sounds removed before the sound engine
// stops, since they were installed on the running engine.
class NetworkUIMenus : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        GetGameState()->Init();
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        TextureListManager::GetInstance()->Init(64);
        GAME_CETCManager::GetInstance().Clear();
        ASSERT_TRUE(sound_.Start(64));
        ASSERT_TRUE(menuSounds_.Install());
        // Drops the calls made while the engine started and the bank was installed, so that the
        // first Sounds() of a test holds menu sounds alone.
        sound_.control->ClearCalls();
        ClubRoomMasterData::GetInstance().ResetForTests();
        SetClubRoomItemLookup(&GetClubRoomCatalogueLookup());
        ClearPossessions();
    }
    void TearDown() override
    {
        ClearPossessions();
        // The lookup is process-wide, so it is taken back here before the catalogue behind it is
        // reset.
        SetClubRoomItemLookup(nullptr);
        ClubRoomMasterData::GetInstance().ResetForTests();
        menuSounds_.Remove();
        sound_.Stop();
        GAME_CETCManager::GetInstance().Clear();
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
        GetGameState()->Init();
        KeyControlerTest::TearDown();
    }
    static void ClearPossessions()
    {
        SystemData* record = GetSystemData();
        std::fill(std::begin(record->collectionCounts), std::end(record->collectionCounts), uint16_t(0));
        // A default layout in each slot makes it count as not saved, which the favourite slot test
        // relies on for the slots it does not write.
        for (int32_t slot = 0; slot < kClubRoomFavouriteCount; ++slot)
            WriteFavouriteSlot(*record, slot, ClubRoomFavouriteLayout{});
    }

    // One frame with these pad buttons held, then `run` (the widget's update).
    template <typename Run>
    void Step(uint16_t buttons, Run run)
    {
        // The order matters: the pad state is set, Frame turns it into key state, and only then
        // does the widget read it. Updating before Frame would read the previous frame's keys.
        Pad(0, buttons);
        Frame();
        run();
    }
    // Frames with the buttons held; then one frame with nothing held.
    template <typename Run>
    void Hold(uint16_t buttons, int32_t frames, Run run)
    {
        for (int32_t i = 0; i < frames; ++i)
            Step(buttons, run);
        // The frame with nothing held releases the button, so the next Press of it counts as fresh
        // and not as a held repeat. Fresh presses and repeats follow different rules at the ends
        // of the lists.
        Step(0, run);
    }
    template <typename Run>
    void Press(uint16_t buttons, Run run)
    {
        // One held frame and one released frame: a Press therefore updates the widget twice.
        Hold(buttons, 1, run);
    }
    // Takes the sounds out of the record, so calling it without using the result discards those
    // played so far.
    std::vector<std::string> Sounds() { return sound_test::MenuSoundBank::TakePlayed(*sound_.control); }

    // A catalogue with `floor` floor pieces (ids 1..), two wall pieces and `backgrounds`
    // backgrounds; possession index = item order.
    static void LoadCatalogue(int32_t floor, int32_t backgrounds = 3)
    {
        std::vector<content_tools::CatalogueSourceItem> items;
        uint32_t possession = 0;
        auto add = [&](int32_t category, int32_t id) {
            content_tools::CatalogueSourceItem s;
            s.category = category;
            s.item.id = uint16_t(id);
            // The index runs on across categories. LoadCatalogue(5) gives the floor pieces 0 to 4,
            // the wall pieces 5 and 6 and the backgrounds 7 to 9.
            s.item.possessionIndex = possession++;
            s.name = "CR_Item_" + std::to_string(category) + "_" + std::to_string(id);
            items.push_back(s);
        };
        for (int32_t i = 1; i <= floor; ++i)
            add(0, i);
        add(2, 1);
        add(2, 2);
        for (int32_t i = 1; i <= backgrounds; ++i)
            add(5, i);
        // The items go through the binary form and the real loader, so the menus read a catalogue
        // built the way a file's bytes would be.
        const std::vector<uint8_t> bytes = content_tools::WriteMyRoomCatalogue(items);
        std::string error;
        ASSERT_TRUE(ClubRoomMasterData::GetInstance().LoadCatalogueBytes(bytes.data(), bytes.size(), &error)) << error;
    }
    static void Own(int32_t category, int32_t id, int32_t count)
    {
        // An id becomes a position within its category, and that becomes the index into the saved
        // counts. Both are checked for being negative before use, so an unknown piece fails here
        // and does not write outside the array.
        const int32_t local = GetClubRoomCatalogueLookup().GetLocalIndex(id, category);
        ASSERT_GE(local, 0);
        const int32_t index = GetClubRoomCatalogueLookup().GetCollectionIndex(category, local);
        ASSERT_GE(index, 0);
        GetSystemData()->collectionCounts[index] = uint16_t(count);
    }
    // Opens the menu and runs its opening animation to the end.
    template <typename Menu>
    void OpenFully(Menu& menu)
    {
        menu.Open();
        // Runs kAnimFrames + 1 updates, because the first update shows frame 0 of the animation.
        // One fewer would leave the menu still fading, and an animating menu reads no key.
        for (int32_t i = 0; i <= Menu::kAnimFrames; ++i)
            Step(0, [&] { menu.Update(); });
        ASSERT_EQ(menu.fadeState, Menu::kIdle);
        // Discards whatever opening played, so the test's first sound check starts empty.
        Sounds();
    }

    // Images under the names the draws ask for, and the sprites they submitted by name.
    void RegisterImages(std::initializer_list<const char*> imageNames)
    {
        for (const char* name : imageNames) {
            const int32_t handle = consdraw::AddImage(32, 32, false);
            GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
            // Render commands carry only the texture handle, so the name is kept by handle for
            // DrawnImages to translate back.
            names_[handle] = name;
        }
    }
    std::map<std::string, int32_t> DrawnImages()
    {
        std::map<std::string, int32_t> out;
        for (const consdraw::Command& c : consdraw::TakeCommands()) {
            if (c.id != uint32_t(QX_RC_SCREEN_SPRITE))
                continue;
            // A sprite whose handle was not registered by the test is left out. The result
            // therefore speaks only for the names given to RegisterImages.
            const auto it = names_.find(int32_t(c.As<RC_ScreenSprite>().head.texture));
            if (it != names_.end())
                ++out[it->second];
        }
        return out;
    }

    sound_test::HeadlessSoundEngine sound_;
    sound_test::MenuSoundBank menuSounds_;
    std::map<int32_t, std::string> names_;
};

// ---- The list window ----------------------------------------------------------------------------

NetworkUIListWindow ThreeItems(int32_t cursor)
{
    NetworkUIListWindow w;
    w.Init();
    w.Open(0, 960, 576, 380, 180, cursor, -216, 0, 210, 38);
    for (const char* id : {"A", "B", "C"}) {
        // The item is written at the current count before the count grows. The other way round
        // would leave slot 0 unset and put C into slot 3.
        w.SetItem(w.itemCount, id);
        w.AddItemCount();
    }
    return w;
}

TEST_F(NetworkUIMenus, ListWindowWrapsOnlyOnAFreshPress)
{
    NetworkUIListWindow w = ThreeItems(1);
    auto run = [&] { w.Update(); };
    Press(kUp, run);
    EXPECT_EQ(w.cursor, 0);
    EXPECT_EQ(Sounds(), Played{"se002"});
    // Up held from the top: the first frame is a fresh press, so start it at item 1.
    w.cursor = 1;
    // The first of the 30 frames is a fresh press and moves from 1 to 0. The later repeats find
    // the cursor at the top and neither wrap nor sound.
    Hold(kUp, 30, run);
    EXPECT_EQ(w.cursor, 0) << "a held repeat stops at the top";
    EXPECT_EQ(Sounds(), Played{"se002"}) << "only the move from 1 to 0 sounds";
    Press(kUp, run);
    EXPECT_EQ(w.cursor, 2) << "a fresh press wraps to the last item";
    EXPECT_EQ(Sounds(), Played{"se002"});
    Press(kDown, run);
    EXPECT_EQ(w.cursor, 0) << "and down from the last wraps to the first";
    // The press moves from 0 to 1, a repeat moves on to 2, and the repeats after that stop there.
    Hold(kDown, 30, run);
    EXPECT_EQ(w.cursor, 2) << "held down stops on the last item";
    // These sounds are thrown away so that the decide sound is checked alone.
    Sounds();
    Press(kOk, run);
    EXPECT_EQ(w.decided, 1);
    EXPECT_EQ(Sounds(), Played{"se000"});
    Press(kNg, run);
    EXPECT_EQ(w.cancelled, 1);
    EXPECT_EQ(Sounds(), Played{"se001"});
    w.Close();
    EXPECT_EQ(w.active, 0);
    // Closing also empties the list; a window opened again starts without the old choices.
    EXPECT_EQ(w.itemCount, 0);
}

TEST_F(NetworkUIMenus, AListWindowWithoutItemsKeepsItsCursorAtZero)
{
    NetworkUIListWindow w;
    w.Init();
    w.Open(0, 960, 576, 380, 180, 0, 0, 0, 210, 38);
    auto run = [&] { w.Update(); };
    // The last item's index would be 0 - 1 = -1 here, so a wrap upwards must not happen in an
    // empty window.
    for (const uint16_t button : {kUp, kDown}) {
        Press(button, run);
        EXPECT_EQ(w.cursor, 0) << button;
    }
    EXPECT_EQ(Sounds(), Played{}) << "nothing moved";
    // Six calls on an empty window must stop at the limit and not count slots that do not exist.
    for (int32_t i = 0; i < 6; ++i)
        w.AddItemCount();
    EXPECT_EQ(w.itemCount, NetworkUIListWindow::kMaxItems) << "four choices at most";
    // Text ids of any length stay within their 32 bytes, terminated; an item past the
    // fourth is not stored.
    const std::string longId(40, 'T');
    w.SetTitle(longId.c_str());
    w.SetItem(3, longId.c_str());
    w.SetItem(4, "past");
    EXPECT_EQ(std::string(w.title), std::string(31, 'T'));
    EXPECT_EQ(std::string(w.itemTexts[3]), std::string(31, 'T'));
}

TEST_F(NetworkUIMenus, AListWindowWithoutTitleFontDrawsShadowAndFrameOnly)
{
    RegisterImages({"shadow.hip", "itm_frame.hip", "itm_frame_category.hip", "itm_frame_on.hip"});
    NetworkUIListWindow w = ThreeItems(0);
    // The item frames are registered and three items exist, so their absence from the result comes
    // from the missing title font and not from a failed image lookup.
    w.titleFont = -1;
    w.Draw();
    std::map<std::string, int32_t> drawn = DrawnImages();
    EXPECT_EQ(drawn, (std::map<std::string, int32_t>{{"shadow.hip", 1}}));
    w.titleFont = 0;
    w.Draw();
    drawn = DrawnImages();
    EXPECT_EQ(drawn, (std::map<std::string, int32_t>{{"shadow.hip", 1},
                                                     {"itm_frame.hip", 3},
                                                     {"itm_frame_category.hip", 3},
                                                     {"itm_frame_on.hip", 1}}))
        << "three items, the cursor's highlighted";
    w.Close();
    w.Draw();
    EXPECT_TRUE(DrawnImages().empty()) << "a closed window draws nothing";
}

TEST_F(NetworkUIMenus, AMissingImageIsSkippedAndNamedOnce)
{
    // The names already said stay said for the process: each run asks for a name of its own.
    static int run = 0;
    const std::string name = "menu_test_missing_" + std::to_string(++run) + ".hip";
    // Capturing starts before both lookups, so a second message for the same name would show up in
    // the comparison.
    testing::internal::CaptureStderr();
    EXPECT_EQ(FindNetworkUIImage(name.c_str()), -1);
    EXPECT_EQ(FindNetworkUIImage(name.c_str()), -1);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = "network menus: no image \"" + name + "\"\n";
    EXPECT_EQ(said, line) << "once";
    DrawSpriteStretched(-1, 10.0f, 10.0f, 20.0f, 20.0f, 0.5f, 189, 0xFFFFFFFFu, 1);
    EXPECT_TRUE(consdraw::TakeCommands().empty()) << "the draw of a missing image is skipped";
}

TEST_F(NetworkUIMenus, CursorBlinkRunsRoundSixtyTicks)
{
    CNetworkUICursor cursor;
    // Cleared beforehand so that the later check proves Init sets it.
    cursor.shown = 0;
    cursor.Init(960.0f, 560.0f);
    EXPECT_EQ(cursor.shown, 1);
    EXPECT_EQ(cursor.blinkTick, 1);
    EXPECT_FLOAT_EQ(cursor.x, 960.0f);
    // The tick runs from 0 to 59: starting at 58, one step gives 59 and the next returns to 0.
    cursor.blinkTick = 58;
    cursor.AdvanceBlink();
    EXPECT_EQ(cursor.blinkTick, 59);
    cursor.AdvanceBlink();
    EXPECT_EQ(cursor.blinkTick, 0);
}

// ---- The menus' animation ------------------------------------------------------------------------

TEST_F(NetworkUIMenus, MenusOpenAndCloseOverEightFrames)
{
    CNetworkUIMyRoomEdit menu;
    menu.Open();
    struct Row {
        int32_t frame;
        float alpha, offset;
    };
    // Frame, alpha and sideways offset. The slide is not linear: at frame 3 the opening has
    // covered 25.6 of its 32 units, leaving -6.4, while the closing has covered only 6.4.
    const Row opening[] = {{0, 0.0f, -32.0f}, {3, 0.7f, -6.4f}, {8, 1.0f, 0.0f}};
    const Row closing[] = {{0, 1.0f, 0.0f}, {3, 0.7f, -6.4f}, {8, 0.0f, -32.0f}};
    auto check = [&](const Row (&rows)[3], const char* what) {
        // The counter carries on from row to row. Frames 0, 3 and 8 take one, three and five
        // updates, nine in all, so the values are read after the update that shows the named
        // frame.
        int32_t frame = 0;
        for (const Row& r : rows) {
            while (frame <= r.frame) {
                Step(0, [&] { menu.Update(); });
                ++frame;
            }
            EXPECT_NEAR(menu.alpha, r.alpha, 1e-5) << what << " frame " << r.frame;
            EXPECT_NEAR(menu.offsetX, r.offset, 1e-4) << what << " frame " << r.frame;
        }
    };
    check(opening, "opening");
    EXPECT_EQ(menu.fadeState, CNetworkUIMyRoomEdit::kIdle);
    EXPECT_EQ(menu.active, 1);
    menu.StartClose();
    check(closing, "closing");
    // Both animations end in kIdle, so the fade state alone cannot tell an open menu from a closed
    // one; `active` does.
    EXPECT_EQ(menu.fadeState, CNetworkUIMyRoomEdit::kIdle);
    EXPECT_EQ(menu.active, 0) << "closing deactivates";
}

TEST_F(NetworkUIMenus, ResetPutsEveryMenuBackToItsTable)
{
    ClubRoomWork& work = ClubRoomWork::GetInstance();
    // Several menus are changed first, so the checks below fail if ResetMenus skips them. The slot
    // menu, for instance, must come back from priority 200 to 191.
    work.roomMenu.Open();
    work.roomMenu.cursor = 3;
    work.favouriteSlotMenu.SetPriority(200);
    work.topMenu.saveChoice = 1;
    work.ResetMenus();
    struct Row {
        const char* what;
        // A reference to the menu's shared base part, so one table can check menus of different
        // types.
        const CNetworkUIBase& head;
        int32_t x, y;
    };
    const Row rows[] = {{"room", work.roomMenu, 480, 576},
                        {"favourites", work.favouritesMenu, 480, 576},
                        {"favourite slots", work.favouriteSlotMenu, 480, 576},
                        {"top", work.topMenu, 480, 576},
                        {"background", work.backgroundMenus[2], 1362, 563},
                        {"floor", work.floorMenu, 1362, 536},
                        {"wall", work.wallMenu, 1362, 563}};
    for (const Row& r : rows) {
        EXPECT_EQ(r.head.active, 0) << r.what;
        EXPECT_EQ(r.head.cursor, 0) << r.what;
        EXPECT_EQ(r.head.x, r.x) << r.what;
        EXPECT_EQ(r.head.y, r.y) << r.what;
    }
    EXPECT_FLOAT_EQ(work.roomMenu.offsetX, 32.0f);
    EXPECT_EQ(work.favouriteSlotMenu.priority, 191);
    EXPECT_EQ(work.favouritesMenu.priority, 190);
    EXPECT_EQ(work.floorMenu.priority, 194);
    EXPECT_EQ(work.topMenu.GetSaveChoice(), 0);
    EXPECT_EQ(work.topMenu.listResult, -1);
    EXPECT_EQ(work.floorMenu.catalogue, &ClubRoomMasterData::GetInstance()) << "handed the catalogue";
}

// ---- The small menus' cursor and decide rules ---------------------------------------------------

TEST_F(NetworkUIMenus, RoomMenuStopsAtTheEndWithTheSoundAndWrapsSilently)
{
    CNetworkUIMyRoomEdit menu;
    OpenFully(menu);
    auto run = [&] { menu.Update(); };
    // Item 3 is one above the last, so the 21 held frames cover both the move and the repeats
    // against the end.
    menu.cursor = 3;
    Hold(kDown, 21, run);
    EXPECT_EQ(menu.cursor, 4) << "held down stays on the last item";
    // The move from 3 to 4, then each of the three repeats in the 21 frames at the end.
    EXPECT_EQ(Sounds(), (Played{"se002", "se002", "se002", "se002"}));
    Press(kDown, run);
    EXPECT_EQ(menu.cursor, 0) << "a fresh press wraps";
    EXPECT_EQ(Sounds(), Played{}) << "silently";
    // From item 0 a fresh press upwards wraps to item 4, the last of five, again without a sound.
    Press(kUp, run);
    EXPECT_EQ(menu.cursor, 4);
    EXPECT_EQ(Sounds(), Played{});
    EXPECT_EQ(menu.GetItemCount(), 5);
}

TEST_F(NetworkUIMenus, TopMenuSoundsItsWrapsAndNotItsStops)
{
    CNetworkUIMyRoomEditTopMenu menu;
    OpenFully(menu);
    auto run = [&] { menu.Update(); };
    menu.cursor = 1;
    // The same 21 held frames as in the room menu, with the opposite sound rule: the move from 1
    // to 2 is heard, the repeats at the end are not, and the later wrap is.
    Hold(kDown, 21, run);
    EXPECT_EQ(menu.cursor, 2);
    EXPECT_EQ(Sounds(), Played{"se002"}) << "only the move";
    Press(kDown, run);
    EXPECT_EQ(menu.cursor, 0);
    EXPECT_EQ(Sounds(), Played{"se002"}) << "the wrap sounds";
}

TEST_F(NetworkUIMenus, DecidingClosesOnlyOnTheMenusLastItem)
{
    struct Case {
        const char* what;
        int32_t item;
        bool closes;
    };
    // The room menu has five items, so 4 is its last. The other items report a decision and leave
    // the menu open.
    const Case room[] = {{"room 0", 0, false}, {"room 3", 3, false}, {"room 4", 4, true}};
    for (const Case& c : room) {
        // A new menu for each case, because `decided` and the fade state would carry over from the
        // one before.
        CNetworkUIMyRoomEdit menu;
        OpenFully(menu);
        menu.cursor = c.item;
        Press(kOk, [&] { menu.Update(); });
        EXPECT_EQ(menu.decided, 1) << c.what;
        EXPECT_EQ(menu.cancelled, 0) << c.what;
        EXPECT_EQ(menu.fadeState == CNetworkUIMyRoomEdit::kClosing, c.closes) << c.what;
        EXPECT_EQ(Sounds(), Played{"se000"}) << c.what;
    }
    // This menu has its last item at 2; the rule follows the menu's end and not a fixed index.
    const Case favourites[] = {{"favourites 1", 1, false}, {"favourites 2", 2, true}};
    for (const Case& c : favourites) {
        CNetworkUIMyRoomEditFavMenu menu;
        OpenFully(menu);
        menu.cursor = c.item;
        Press(kOk, [&] { menu.Update(); });
        EXPECT_EQ(menu.fadeState == CNetworkUIMyRoomEdit::kClosing, c.closes) << c.what;
    }
}

TEST_F(NetworkUIMenus, CancelAndStartCloseWithTheirResultWords)
{
    CNetworkUIMyRoomEdit menu;
    OpenFully(menu);
    // Set by hand so that the test can see the cancel clear it; otherwise a 0 would prove nothing.
    menu.decided = 1;
    Press(kNg, [&] { menu.Update(); });
    EXPECT_EQ(menu.cancelled, 1);
    EXPECT_EQ(menu.decided, 0);
    EXPECT_EQ(menu.fadeState, CNetworkUIMyRoomEdit::kClosing);
    EXPECT_EQ(Sounds(), Played{"se001"});

    CNetworkUIMyRoomEditFavMenu favourites;
    OpenFully(favourites);
    Press(kStart, [&] { favourites.Update(); });
    // Start closes with a result word of its own and leaves `cancelled` at 0, so the two ways out
    // stay distinguishable although they share a sound.
    EXPECT_EQ(favourites.closedByButton5, 1);
    EXPECT_EQ(favourites.cancelled, 0);
    EXPECT_EQ(favourites.decided, 0);
    EXPECT_EQ(favourites.fadeState, CNetworkUIMyRoomEdit::kClosing);
    EXPECT_EQ(Sounds(), Played{"se001"});

    // While animating the menu reads no key.
    CNetworkUIMyRoomEdit opening;
    opening.Open();
    // A Press is two updates, fewer than the opening needs, so the key arrives while the menu is
    // still animating.
    Press(kOk, [&] { opening.Update(); });
    EXPECT_EQ(opening.decided, 0);
}

TEST_F(NetworkUIMenus, TopMenuQuestionLeavesTheSaveChoice)
{
    struct Case {
        int32_t answer;
        int32_t saveChoice;
        bool closes;
    };
    // Answer 0 closes with save choice 1, answer 1 closes with 0, and answer 2 closes the question
    // but keeps the menu.
    const Case cases[] = {{0, 1, true}, {1, 0, true}, {2, 0, false}};
    for (const Case& c : cases) {
        CNetworkUIMyRoomEditTopMenu menu;
        OpenFully(menu);
        menu.saveChoice = 7;   // neither answer's value
        auto run = [&] { menu.Update(); };
        Press(kNg, run);
        ASSERT_EQ(menu.listWindows[0].active, 1) << "cancel asks the question";
        EXPECT_STREQ(menu.listWindows[0].title, "MyRoom5_0015");
        EXPECT_EQ(menu.listWindows[0].itemCount, 3);
        EXPECT_EQ(menu.listWindows[0].cursor, 2) << "on the third answer";
        // Placed directly, since the question opens on the third answer and the way there is not
        // what this test checks.
        menu.listWindows[0].cursor = c.answer;
        Press(kOk, run);
        EXPECT_EQ(menu.listWindows[0].active, 0) << c.answer;
        EXPECT_EQ(menu.fadeState == CNetworkUIMyRoomEdit::kClosing, c.closes) << c.answer;
        // Even a closing answer leaves the menu active here, because the closing animation has
        // only begun; `active` drops at its end.
        EXPECT_EQ(menu.active, 1) << c.answer;
        if (c.closes) {
            EXPECT_EQ(menu.GetSaveChoice(), c.saveChoice) << c.answer;
            EXPECT_EQ(menu.cancelled, 1);
            EXPECT_EQ(menu.closedByQuestion, 1);
            EXPECT_EQ(menu.decided, 0);
        } else {
            EXPECT_EQ(menu.GetSaveChoice(), 7) << "the third answer only goes back";
            EXPECT_EQ(menu.closedByQuestion, 0);
            // Moving the cursor shows that the closed question no longer takes the input ahead of
            // the menu.
            Press(kDown, run);
            EXPECT_EQ(menu.cursor, 1) << "the menu takes the keys again";
        }
    }
}

TEST_F(NetworkUIMenus, TopMenuDecideAndItsSecondWindow)
{
    CNetworkUIMyRoomEditTopMenu menu;
    OpenFully(menu);
    auto run = [&] { menu.Update(); };
    menu.cursor = 1;
    Press(kOk, run);
    EXPECT_EQ(menu.decided, 1);
    EXPECT_EQ(menu.listResult, 0) << "item 1 clears the list result";
    // Set back to -1 so that the 0 written by the second window's cancel can be told from the 0
    // that item 1 just wrote.
    menu.listResult = -1;
    NetworkUIListWindow& second = menu.listWindows[1];
    second.Open(0, 960, 576, 380, 180, 0, 0, 0, 210, 38);
    second.AddItemCount();
    // While the second window is open it receives the cancel. The menu does not react to the same
    // press, so it stays idle.
    Press(kNg, run);
    EXPECT_EQ(second.active, 0) << "a cancel closes the second window";
    EXPECT_EQ(menu.listResult, 0);
    EXPECT_EQ(menu.fadeState, CNetworkUIMyRoomEdit::kIdle) << "the menu itself stays";
}

TEST_F(NetworkUIMenus, SaveTimesInBothForms)
{
    char text[48];
    // With 1 as the form, the date is month, day and year with two digits for month and day. With
    // 0 it is year first without padding. Hours and minutes have two digits in both.
    FormatFavouriteTime(text, int32_t(sizeof text), 1, 2026, 3, 7, 9, 5);
    EXPECT_STREQ(text, "03/07/2026 09:05");
    FormatFavouriteTime(text, int32_t(sizeof text), 0, 2026, 3, 7, 9, 5);
    EXPECT_STREQ(text, "2026/3/7 09:05");
    char small[6];
    // Six bytes hold five characters and the terminator, so "2026/3/7 09:05" is cut after the
    // first slash.
    FormatFavouriteTime(small, int32_t(sizeof small), 0, 2026, 3, 7, 9, 5);
    EXPECT_STREQ(small, "2026/") << "cut to the buffer";
}

// ---- The scrolling lists --------------------------------------------------------------------------

TEST_F(NetworkUIMenus, FloorListPagesByTenAndScrolls)
{
    LoadCatalogue(25);
    CNetworkUIMyRoomFloorEdit list;
    list.SetCatalogue(&ClubRoomMasterData::GetInstance());
    ASSERT_EQ(list.GetItemCount(), 25);
    OpenFully(list);
    auto run = [&] { list.Update(); };
    // Ten further would be item 30, which is held to 24. Row 3 + 10 is held to 10, the lowest
    // visible row, and the scroll follows as 58 * (24 - 10) = 812.
    list.cursor = 20;
    list.row = 3;
    Press(kPageDown, run);
    EXPECT_EQ(list.cursor, 24) << "not past the last item";
    EXPECT_EQ(list.row, 10);
    EXPECT_EQ(list.scroll, 58 * 14);
    // Cursor and row both go back by ten, to 14 and 0. Their difference is unchanged, so the
    // scroll stays at 812.
    Press(kPageUp, run);
    EXPECT_EQ(list.cursor, 14);
    EXPECT_EQ(list.row, 0);
    EXPECT_EQ(list.scroll, 58 * 14);
    Press(kUp, run);
    EXPECT_EQ(list.cursor, 13);
    EXPECT_EQ(list.row, 0) << "the row stays in 0..10";
    // At row 0 the list moves instead of the row. The scroll is 58 units for each item above the
    // first visible one: 58 * (13 - 0) = 754.
    EXPECT_EQ(list.scroll, 58 * 13);
    // Held up from item 1: the fresh press moves to 0, the repeats stop there.
    list.cursor = 1;
    list.row = 1;
    Sounds();
    Hold(kUp, 21, run);
    EXPECT_EQ(list.cursor, 0) << "a held repeat stops";
    EXPECT_EQ(Sounds(), Played{"se002"}) << "silently after the move";
    Press(kUp, run);
    // The wrap has to move the row as well: item 24 sits on row 10, and wrapping down again
    // returns both to 0.
    EXPECT_EQ(list.cursor, 24) << "a fresh press wraps to the last";
    EXPECT_EQ(list.row, 10);
    EXPECT_EQ(Sounds(), Played{"se002"});
    Press(kDown, run);
    EXPECT_EQ(list.cursor, 0);
    EXPECT_EQ(list.row, 0);
    // The thumb takes the visible share of the bar: 11 rows of 25 items on a length of 366 give
    // about 161.
    EXPECT_NEAR(list.GetThumbLength(), 366.0f * 11.0f / 25.0f, 1e-3);
}

TEST_F(NetworkUIMenus, ListsDecideOnlyOnAPieceOwnedOnce)
{
    LoadCatalogue(5);
    struct Case {
        int32_t count;
        bool decides;
    };
    // An owned count of exactly 1 allows the decision. Both 0 and 2 are refused without a sound
    // and leave the list open.
    const Case cases[] = {{0, false}, {1, true}, {2, false}};
    for (const Case& c : cases) {
        Own(0, 3, c.count);
        CNetworkUIMyRoomFloorEdit list;
        list.SetCatalogue(&ClubRoomMasterData::GetInstance());
        OpenFully(list);
        // Ids start at 1 and the cursor at 0, so the piece with id 3 is at cursor 2.
        list.cursor = 2;   // floor piece 3
        Press(kOk, [&] { list.Update(); });
        EXPECT_EQ(list.decided, c.decides ? 1 : 0) << c.count;
        EXPECT_EQ(list.fadeState == CNetworkUIMyRoomEdit::kClosing, c.decides) << c.count;
        EXPECT_EQ(Sounds(), c.decides ? Played{"se000"} : Played{}) << c.count;
    }
    // The background list asks the background's own count.
    Own(5, 2, 1);
    CNetworkUIMyRoomBgEdit backgrounds;
    backgrounds.SetCatalogue(&ClubRoomMasterData::GetInstance());
    OpenFully(backgrounds);
    backgrounds.cursor = 1;
    EXPECT_TRUE(backgrounds.IsCurrentOwned());
    backgrounds.cursor = 0;
    EXPECT_FALSE(backgrounds.IsCurrentOwned());
    // The background list shows ten rows. With fewer entries than that the share is held to the
    // full 383.
    EXPECT_NEAR(backgrounds.GetThumbLength(), 383.0f, 1e-3) << "three entries: the whole bar";
}

TEST_F(NetworkUIMenus, ACategoryWithoutEntriesShowsNothingAndDecidesNothing)
{
    LoadCatalogue(4, 0);
    CNetworkUIMyRoomBgEdit list;
    list.SetCatalogue(&ClubRoomMasterData::GetInstance());
    EXPECT_EQ(list.GetItemCount(), 0);
    // The share is divided by the number of entries, so an empty list needs an answer of its own,
    // which is 0.
    EXPECT_EQ(list.GetThumbLength(), 0.0f) << "no thumb";
    OpenFully(list);
    auto run = [&] { list.Update(); };
    // Up and down have no item to wrap to, and a decide must not look up a piece at cursor 0.
    for (const uint16_t button : {kUp, kDown, kOk}) {
        Press(button, run);
        EXPECT_EQ(list.cursor, 0) << button;
        EXPECT_EQ(list.decided, 0) << button;
    }
    EXPECT_EQ(Sounds(), Played{});
    // The row and thumb images are registered too, so a count of 0 below means the list did not
    // draw them.
    RegisterImages({"shadow.hip", "itm_frame.hip", "tz15scrollbarfill.hip", "tz15scrollbar.hip"});
    list.Draw();
    const std::map<std::string, int32_t> drawn = DrawnImages();
    EXPECT_EQ(drawn.count("itm_frame.hip"), 0u) << "no rows";
    EXPECT_EQ(drawn.count("tz15scrollbar.hip"), 0u) << "no thumb";
    EXPECT_EQ(drawn.count("tz15scrollbarfill.hip"), 1u) << "the track stays";
}

TEST_F(NetworkUIMenus, TheWallListShowsItsPieceAndTheBackgroundThumbItsShare)
{
    LoadCatalogue(3, 20);
    RegisterImages({"myroom_item_wall_0002_000.dds", "myroom_item_wall_0001_000.dds", "tz15scrollbar.hip"});
    CNetworkUIMyRoomWallEdit walls;
    walls.SetCatalogue(&ClubRoomMasterData::GetInstance());
    OpenFully(walls);
    // The cursor goes from wall piece 1 to piece 2, and the preview must follow it. Both previews
    // are registered, so drawing the wrong one would be noticed.
    Press(kDown, [&] { walls.Update(); });
    walls.Draw();
    const std::map<std::string, int32_t> drawn = DrawnImages();
    EXPECT_EQ(drawn.count("myroom_item_wall_0002_000.dds"), 1u) << "the current piece's preview";
    EXPECT_EQ(drawn.count("myroom_item_wall_0001_000.dds"), 0u);
    CNetworkUIMyRoomBgEdit backgrounds;
    backgrounds.SetCatalogue(&ClubRoomMasterData::GetInstance());
    // Ten visible rows of 20 entries give half the bar, 191.5.
    EXPECT_NEAR(backgrounds.GetThumbLength(), 383.0f * 10.0f / 20.0f, 1e-3);
}

TEST_F(NetworkUIMenus, AListLongerThanItsStoreShowsWhatTheStoreHolds)
{
    // Forty backgrounds are more than the list can store. The reported count must be the capacity
    // and not 40, since the cursor moves within that count.
    LoadCatalogue(2, 40);
    CNetworkUIMyRoomBgEdit list;
    list.SetCatalogue(&ClubRoomMasterData::GetInstance());
    EXPECT_EQ(list.GetItemCount(), CNetworkUIMyRoomBgEdit::kCapacity);
}

// ---- The favourite slots ---------------------------------------------------------------------------

TEST_F(NetworkUIMenus, FavouriteSlotsDimWhatIsNotSavedAndTheNinth)
{
    RegisterImages({"shadow.hip", "itm_frame.hip", "itm_frame_category.hip", "itm_frame_on.hip"});
    ClubRoomFavouriteLayout saved;
    // Marks the layout as saved. It goes into slot 1, so both the slot before it and those after
    // it must look unsaved.
    saved.layout.inUse = 1;
    saved.time.year = 2026;
    WriteFavouriteSlot(*GetSystemData(), 1, saved);
    CNetworkUIMyRoomEditFavSlotSelect menu;
    OpenFully(menu);
    EXPECT_EQ(menu.GetItemCount(), 9);
    // A menu that was not updated since its last draw is drawn dim throughout, which would hide
    // the difference between the slots. The commands so far are then dropped, leaving those of
    // this one draw.
    Step(0, [&] { menu.Update(); });
    consdraw::TakeCommands();
    menu.Draw();
    // The item frames' colours, in item order.
    std::vector<uint32_t> frames;
    for (const consdraw::Command& c : consdraw::TakeCommands())
        if (c.id == uint32_t(QX_RC_SCREEN_SPRITE) && names_[int32_t(c.As<RC_ScreenSprite>().head.texture)] ==
                                                         "itm_frame.hip")
            frames.push_back(c.As<RC_ScreenSprite>().head.colour0 & 0xFFFFFFu);
    ASSERT_EQ(frames.size(), 9u);
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i] == 0xFFFFFFu, i == 1) << "slot " << i << " colour " << std::hex << frames[i];
}

TEST_F(NetworkUIMenus, AMenuNotUpdatedSinceItsLastDrawLooksInactive)
{
    RegisterImages({"shadow.hip", "itm_frame.hip", "itm_frame_category.hip", "itm_frame_on.hip"});
    CNetworkUIMyRoomEdit menu;
    OpenFully(menu);
    // Takes the waiting commands and returns the tint of the last item frame among them, without
    // alpha. A result of 0 means that no item frame was drawn.
    auto frameColour = [&] {
        uint32_t colour = 0;
        for (const consdraw::Command& c : consdraw::TakeCommands())
            if (c.id == uint32_t(QX_RC_SCREEN_SPRITE) && names_[int32_t(c.As<RC_ScreenSprite>().head.texture)] ==
                                                             "itm_frame.hip")
                colour = c.As<RC_ScreenSprite>().head.colour0 & 0xFFFFFFu;
        return colour;
    };
    Step(0, [&] { menu.Update(); });
    consdraw::TakeCommands();
    menu.Draw();
    EXPECT_EQ(frameColour(), 0xFFFFFFu) << "in control";
    // One update is good for one draw. The second draw gets the inactive tint, where 0.4 * 255 =
    // 102 = 0x66 in each channel.
    menu.Draw();
    EXPECT_EQ(frameColour(), 0x666666u) << "drawn again without an update: 0.4 grey";
}

} // namespace
