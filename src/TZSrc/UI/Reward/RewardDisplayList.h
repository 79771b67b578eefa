#pragma once
// What a reward popup lists: a header line per reward request and one line per resource
// gained, then the player's four resources as (amount before, amount gained) pairs. The
// reward sequence builds it while it applies a batch; the resource-get display shows it,
// and a screen may fill one itself to show prepared rewards.
#include <cstdint>
#include <vector>

namespace Scene::Common::UI {

struct RewardDisplayLine {
    static constexpr int32_t kHeader = 0;
    static constexpr int32_t kItem = 1;

    int32_t kind = kHeader;
    char textId[32] = {};   // 31 characters at most
    char image[32] = {};    // the icon image of an item, 31 characters at most
    int64_t amount = 0;
};

struct RewardAmountPair {
    int64_t before = 0;
    int64_t gained = 0;
};

struct RewardDisplayList {
    std::vector<RewardDisplayLine> lines;
    RewardAmountPair money;
    RewardAmountPair fans;
    RewardAmountPair scoutTickets;
    RewardAmountPair roomTickets;

    // No lines, every pair 0.
    void Clear();
    void AddHeader(const char* textId);
    void AddItem(const char* textId, const char* image, int64_t amount);
};

} // namespace Scene::Common::UI
