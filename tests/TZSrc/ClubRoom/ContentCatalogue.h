#pragma once
// The test content set's furniture catalogue in its file buffer, loaded as the room scenes
// load it, for the tests that draw the club room from the content set.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/UI/BuiltTestContent.h"

inline void LoadContentCatalogue()
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    const std::vector<uint8_t> database = menutest::Content().Read("data/clubroom/database.pac");
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    ASSERT_EQ(buffers.Alloc(kClubRoomDatabaseSlot, int32_t(database.size())), 1);
    std::memcpy(buffers.GetBuffer(kClubRoomDatabaseSlot), database.data(), database.size());
    ASSERT_TRUE(ClubRoomMasterData::GetInstance().LoadCatalogue(kClubRoomDatabaseSlot));
}
