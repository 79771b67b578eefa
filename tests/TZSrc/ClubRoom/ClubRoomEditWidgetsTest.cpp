// The editor's floor-kind tab (selection, disabled items), shortcut icons (their kinds) and
// header (the team name of the room), and the set the room's start builds.
#include <gtest/gtest.h>

#include <memory>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/ClubRoom/CClubRoomEditWidgets.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace {

using namespace Scene::ClubRoom;
using Tab = CClubRoomFloorTypeTab;

TEST(ClubRoomFloorTypeTab, SelectingMovesTheSelectedLookButADisabledItemKeepsItsOwn)
{
    Tab tab;
    tab.Build();
    // Tabs count from 1 and items from 0: Select(2) means items[1]. Build starts with the first
    // tab selected; the image ending in 02 is the selected look, the one ending in 00 the
    // unselected.
    EXPECT_EQ(tab.items[0].selected, 1);
    EXPECT_STREQ(tab.items[0].baseImage, "ClubRoom_FloorTab_02.hip");
    EXPECT_STREQ(tab.items[1].baseImage, "ClubRoom_FloorTab_00.hip");
    tab.Select(2);
    EXPECT_EQ(tab.items[0].selected, 0);
    EXPECT_EQ(tab.items[1].selected, 1);
    EXPECT_STREQ(tab.items[1].baseImage, "ClubRoom_FloorTab_02.hip");
    tab.Select(1);

    // Item 1 disabled: selecting tab 2 changes item 0 only.
    tab.OnEvent(10);
    // Code 10 disables the second item, 11 the first, and 9 enables both.
    EXPECT_EQ(tab.items[1].enabled, 0);
    tab.Select(2);
    EXPECT_EQ(tab.items[0].selected, 0);
    EXPECT_STREQ(tab.items[0].baseImage, "ClubRoom_FloorTab_00.hip");
    // The disabled item refuses the selection while the first one still gives its own up, so for
    // now neither is selected.
    EXPECT_EQ(tab.items[1].selected, 0);
    EXPECT_STREQ(tab.items[1].baseImage, "ClubRoom_FloorTab_00.hip");
    EXPECT_EQ(tab.items[1].text.GetTextColour(), Tab::kDisabledText);

    // Both enabled again: each shows the look of its selection.
    tab.Select(1);
    // Enabling also sets the text colours again from each item's selection, which replaces the
    // disabled colour.
    tab.OnEvent(9);
    EXPECT_EQ(tab.items[1].enabled, 1);
    EXPECT_EQ(tab.items[0].text.GetTextColour(), Tab::kSelectedText);
    EXPECT_EQ(tab.items[1].text.GetTextColour(), Tab::kUnselectedText);
    tab.OnEvent(11);
    EXPECT_EQ(tab.items[0].enabled, 0);
    EXPECT_EQ(tab.items[1].enabled, 1);
    // Other codes and tabs change nothing.
    tab.OnEvent(4);
    tab.Select(3);
    EXPECT_EQ(tab.items[0].enabled, 0);
    // Disabling the first item did not take its selection away, and tab 3 does not exist, so it
    // stays selected.
    EXPECT_EQ(tab.items[0].selected, 1);
}

TEST(ClubRoomShortcutIcon, OnlyTheShopAndCharacterMenuKindsHavePictures)
{
    for (const int32_t kind : {20, 28, 0, 27}) {
        CClubRoomShortcutIcon icon;
        icon.Build(kind, 25);
        Scene::Common::UI::UIObjectList children;
        icon.GetChildren(children);
        // Kinds 20 and 28 have two children each; 0 and 27 stand for the kinds without a picture.
        EXPECT_EQ(children.size(), kind == 20 || kind == 28 ? 2u : 0u) << kind;
        EXPECT_EQ(icon.side, 1);
        EXPECT_FLOAT_EQ(icon.distance, 20.0f);
        // An empty icon draws nothing (and does not fail).
        icon.DrawAt(0.0f, 142);
    }
}

TEST(ClubRoomHeader, ARoomWhoseUserTeamIsDeletedShowsNoName)
{
    SystemData& live = *CSaveDataManager::GetInstance()->GetSystemData();
    const auto saved = std::make_unique<SystemData>(live);
    CClubRoomHeader header;
    header.Build();
    header.roomIndex = 0;
    TeamNameTable::GetInstance()->Build();
    // Whether the first user team exists depends on the save data at hand, so the test compares
    // the header with the table and expects no fixed name.
    const bool present = TeamNameTable::GetInstance()->GetUserTeam(0) != nullptr;
    EXPECT_EQ(header.GetTeamName() != nullptr, present);
    // No sixth user team: no name.
    header.roomIndex = TeamNameTable::kUserTeamCount;
    EXPECT_EQ(header.GetTeamName(), nullptr);
    header.roomIndex = -1;
    EXPECT_EQ(header.GetTeamName(), nullptr);
    live = *saved;
    // Built again after the save data is back, so that the table matches it.
    TeamNameTable::GetInstance()->Build();
}

TEST(ClubRoomEditWidgets, AnEditableRoomBuildsThemAndAMembersRoomNone)
{
    BuildClubRoomEditWidgets(2, true);
    ClubRoomEditWidgets& w = GetClubRoomEditWidgets();
    ASSERT_NE(w.header, nullptr);
    EXPECT_EQ(w.header->roomIndex, 2);
    EXPECT_FLOAT_EQ(w.header->distance, 20.0f);
    ASSERT_NE(w.shortcuts[0], nullptr);
    EXPECT_EQ(w.shortcuts[0]->kind, 28);
    EXPECT_EQ(w.shortcuts[1]->kind, 20);
    EXPECT_FLOAT_EQ(w.shortcuts[1]->x, 198.00009f);
    ASSERT_NE(w.floorTab, nullptr);
    // Changes the room of the existing header without building the widgets again.
    ShowClubRoomHeaderRoom(4);
    EXPECT_EQ(w.header->roomIndex, 4);
    // Building for a room that cannot be edited also removes the widgets of the room before; the
    // reference w still names the same set.
    BuildClubRoomEditWidgets(0, false);
    EXPECT_EQ(w.header, nullptr);
    EXPECT_EQ(w.floorTab, nullptr);
    ReleaseClubRoomEditWidgets();
}

} // namespace
