#pragma once
// Made-up list areas for the player-list manager: attached in place of the save record's,
// with writers of single entries laid out as the manager reads them.
#include <cstdint>
#include <vector>

#include "QXLib/Online/PlayerListManager.h"
#include "platform/ByteReader.h"

namespace list_window_test {

class PlayerListAreas {
public:
    // Attaches the areas, views back to their start.
    void Attach()
    {
        PlayerListManager::Areas areas;
        areas.favourites = favourites_.data();
        areas.blocked = blocked_.data();
        for (int32_t i = 0; i < 3; ++i)
            areas.met[i] = met_[i].data();
        PlayerListManager::GetInstance().AttachAreas(areas);
        PlayerListManager::GetInstance().ResetViews();
    }
    // No areas, views and tab back to their start.
    static void Detach()
    {
        PlayerListManager& lists = PlayerListManager::GetInstance();
        lists.AttachAreas(PlayerListManager::Areas{});
        lists.ResetViews();
        lists.SetTab(0);
    }
    // Favourite i: plays, wins, mark, used.
    void Favourite(int32_t i, int32_t plays, int32_t wins, int32_t mark, int32_t used = 1)
    {
        uint8_t* p = favourites_.data() + size_t(i) * PlayerListManager::kFavouriteSize;
        plat::bytes::Put32(p, uint32_t(100 + i));
        plat::bytes::Put32(p + 8, uint32_t(plays));
        plat::bytes::Put32(p + 12, uint32_t(wins));
        plat::bytes::Put32(p + 20, uint32_t(mark));
        plat::bytes::Put32(p + 24, uint32_t(used));
    }
    // Blocked entry i with a date stamp (0: an empty slot).
    void Blocked(int32_t i, uint64_t stamp)
    {
        uint8_t* p = blocked_.data() + size_t(i) * PlayerListManager::kBlockedSize;
        plat::bytes::Put32(p, uint32_t(200 + i));
        plat::bytes::Put64(p + 8, stamp);
    }
    // Entry i of met list `tab` (2 to 4): stamp, own and opponent character, result.
    void Met(int32_t tab, int32_t i, uint64_t stamp, int32_t own, int32_t opponent, int32_t result)
    {
        uint8_t* p = met_[tab - 2].data() + size_t(i) * PlayerListManager::kMetSize;
        plat::bytes::Put32(p, uint32_t(300 + i));
        plat::bytes::Put64(p + 8, stamp);
        plat::bytes::Put32(p + 16, uint32_t(own));
        plat::bytes::Put32(p + 20, uint32_t(opponent));
        plat::bytes::Put32(p + 24, uint32_t(result));
    }

private:
    std::vector<uint8_t> favourites_ = std::vector<uint8_t>(100 * PlayerListManager::kFavouriteSize);
    std::vector<uint8_t> blocked_ = std::vector<uint8_t>(100 * PlayerListManager::kBlockedSize);
    std::vector<uint8_t> met_[3] = {std::vector<uint8_t>(100 * PlayerListManager::kMetSize),
                                    std::vector<uint8_t>(100 * PlayerListManager::kMetSize),
                                    std::vector<uint8_t>(100 * PlayerListManager::kMetSize)};
};

} // namespace list_window_test
