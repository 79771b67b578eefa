// The announced club room as the other room members receive it: the room keys of the host's
// lobby data and the join reply's club room bytes, filled by the club room's work block.
#include "QXLib/Online/NetworkServerTestSupport.h"

#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace {

using namespace server_test;

// The room announced: slot 3 of the save record, the current room byte 3.
ClubRoomLayout AnnouncedRoom()
{
    ClubRoomLayout l;
    l.inUse = 1;
    l.backgroundId = 11;
    l.wallKind = 0x2F; // only the low 4 bits are told
    l.bgmId = 0x0107;  // the join reply carries the low byte
    for (int32_t i = 0; i < ClubRoomLayout::kWallCount; ++i)
        l.wall[i] = FurniturePlacement::Make(i + 1, 2, 2 * i + 1, 0, 1);
    for (int32_t i = 0; i < ClubRoomLayout::kFloorCount; ++i)
        l.floor[i] = FurniturePlacement::Make(i + 20, 0, i % 16 + 1, i / 16 + 1, 1);
    l.floorData.kinds = 0xF1;
    l.floorData.rows[0] = 0xFF;
    l.floorData.rows[7] = 0x81;
    return l;
}

class ClubRoomSummaryOnline : public HostingServer {
protected:
    void SetUp() override
    {
        CSaveDataManager* manager = CSaveDataManager::GetInstance();
        saved = std::make_unique<SystemData>(*manager->GetSystemData());
        manager->InitSystemData();
        WriteRoomSlot(*manager->GetSystemData(), 3, AnnouncedRoom());
        manager->GetSystemData()->selectedTeam = 3;
        InstallClubRoomSeams(true);
        HostingServer::SetUp();
    }
    void TearDown() override
    {
        HostingServer::TearDown();
        InstallClubRoomSeams(false);
        *CSaveDataManager::GetInstance()->GetSystemData() = *saved;
    }
    std::unique_ptr<SystemData> saved;
};

TEST_F(ClubRoomSummaryOnline, TheLobbyDataAndTheJoinReplyCarryTheAnnouncedRoom)
{
    const ClubRoomLayout l = AnnouncedRoom();
    EXPECT_EQ(online::GetLobbyData(lobby, "roombgsize"), "1");
    EXPECT_EQ(online::GetLobbyData(lobby, "roomwallid"), "15");
    EXPECT_EQ(online::GetLobbyData(lobby, "roomfloorid"), "15") << "the closed panels' kind";
    EXPECT_EQ(online::GetLobbyData(lobby, "roombgid"), "11");
    EXPECT_EQ(online::GetLobbyData(lobby, "roombgm"), "7") << "the BGM id's low byte";
    EXPECT_EQ(online::GetLobbyData(lobby, "roomfloordata"), "241 255 0 0 0 0 0 0 129");
    std::string objects;
    char word[16];
    for (int32_t i = 0; i < 48; ++i) {
        std::snprintf(word, sizeof word, "%x", i < 8 ? l.wall[i] : l.floor[i - 8]);
        objects += (i ? " " : "") + std::string(word);
    }
    EXPECT_EQ(online::GetLobbyData(lobby, "roomobjidarray"), objects);

    Enter(1);
    const std::vector<Received> replies = Request(1, JoinRequest(Id(1), 0, 1, Proof(1, u"pw")));
    ASSERT_EQ(replies.size(), 1u);
    const std::vector<uint8_t>& reply = replies[0].data;
    ASSERT_EQ(reply.size(), size_t(kJoinReplySize));
    EXPECT_EQ(reply[912], 1);
    EXPECT_EQ(reply[913], 15);
    EXPECT_EQ(reply[914], 15);
    EXPECT_EQ(reply[915], 11);
    for (int32_t i = 0; i < 48; ++i)
        EXPECT_EQ(Get32(reply, 916 + 4 * size_t(i)), i < 8 ? l.wall[i] : l.floor[i - 8]) << i;
    EXPECT_EQ(reply[1108], 0x07) << "the BGM id's low byte";
    EXPECT_EQ(reply[1109], 0xF1);
    EXPECT_EQ(reply[1110], 0xFF);
    EXPECT_EQ(reply[1117], 0x81);
}

} // namespace
