// libFuzzer target: a room's words as the save record or a room host gives them, checked
// and applied to the club room's work block as a room scene does, and a member's avatar
// bytes as a peer sends them. Input: a 624-byte room layout, then a member's four room
// words (16 bytes); shorter inputs are zero-filled.
#include <cstring>

#include "FuzzHarness.h"

#include "QXLib/Online/NetMemberBlock.h"
#include "TZSrc/ClubRoom/ClubRoomLayoutCheck.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint8_t bytes[ClubRoomLayout::kSize + 16] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    ClubRoomLayout layout = ClubRoomLayout::Read(bytes);
    ClubRoomWork& work = ClubRoomWork::GetInstance();
    uint64_t sum = uint32_t(CheckClubRoomLayout(layout, ClubRoomMasterData::GetInstance()));
    work.ApplyLayout(ClubRoomLayout::Read(bytes), -1);
    for (int32_t x = 0; x <= ClubRoomWork::kGridSize; ++x)
        for (int32_t y = 0; y <= ClubRoomWork::kGridSize; ++y)
            sum += uint32_t(work.GetCell(x, y));
    sum += uint32_t(work.CountFloorCost()) + uint32_t(work.CountWallCost());
    MemberParamPear pear;
    for (int32_t i = 0; i < 4; ++i)
        std::memcpy(&pear.roomWords[i], bytes + ClubRoomLayout::kSize + 4 * i, 4);
    const ClubRoomWork::MemberLook look = ClubRoomWork::ReadMemberLook(pear);
    sum += uint32_t(look.x + look.y + look.character + look.pose + look.accessory + look.facing);
    work.Release();
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
