/*
 * Keeps the installed item lookup as a bare pointer and, while that is null, hands out a static
 * lookup that answers -1 to both questions.
 */
#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"

namespace {

class NoItems final : public IClubRoomItemLookup {
public:
    int32_t GetLocalIndex(int32_t, int32_t) override { return -1; }
    int32_t GetCollectionIndex(int32_t, int32_t) override { return -1; }
};

NoItems g_none;
IClubRoomItemLookup* g_lookup = nullptr;

} // namespace

IClubRoomItemLookup& GetClubRoomItemLookup() { return g_lookup != nullptr ? *g_lookup : g_none; }
void SetClubRoomItemLookup(IClubRoomItemLookup* lookup) { g_lookup = lookup; }
