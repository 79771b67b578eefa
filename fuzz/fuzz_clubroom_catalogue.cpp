// libFuzzer target: the club room's furniture catalogue ("myroom.mrd") as the master data
// loads it, then every lookup of an accepted catalogue: each category's items by index and
// by id, the names, the size types of the same id, the shop counts and the possession
// lookup of the save record.
#include "FuzzHarness.h"

#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz_harness::Copy(data, size);
    ClubRoomMasterData& master = ClubRoomMasterData::GetInstance();
    master.ResetForTests();
    std::string error;
    uint64_t sum = master.LoadCatalogueBytes(bytes.get(), size, &error) ? 1 : error.size();
    IClubRoomItemLookup& lookup = GetClubRoomCatalogueLookup();
    for (int32_t c = -1; c <= kClubRoomCategoryCount; ++c) {
        sum += uint32_t(master.CountShopItemsInCategory(c));
        for (int32_t i = -1; i <= master.GetItemCount(c); ++i) {
            const ClubRoomCatalogueItem* item = master.GetItem(c, i);
            sum += uint8_t(master.GetItemName(c, i)[0]) + uint32_t(master.GetSizeTypeOfSameId(c, i));
            if (item == nullptr)
                continue;
            sum += uint32_t(master.FindItem(item->id, c)) + uint32_t(lookup.GetCollectionIndex(c, lookup.GetLocalIndex(item->id, c)));
            sum += uint32_t(master.IsReactionFurniture(item->id, c));
        }
    }
    for (int32_t i = -1; master.GetItemAt(i) != nullptr || i < 0; ++i)
        sum += master.GetItemAt(i) ? master.GetItemAt(i)->price : 0;
    master.ResetForTests();
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
