/*
 * Converts between the packed session flag word and the separate fields of lobby records and
 * search parameters. A host's room goes through BuildLobbyRecord, a searcher's request through
 * BuildSearchParams, and a found record goes back to a flag word through RebuildSessionFlags. The
 * three must agree on the bit layout, so a change to one encoding has to be made in the others
 * too.
 */
#include "zel/application/LobbyRecords.h"

#include "zel/arithmetic/StringEncoder.h"

namespace zel::application {

namespace {

// The first bytes of a password that fit in 8 bytes of UTF-8, whole characters only.
std::u16string CutPassword(const std::u16string& password)
{
    std::u16string out;
    size_t bytes = 0;
    for (size_t i = 0; i < password.size();) {
        const char16_t c = password[i];
        // A high surrogate and the unit after it are taken together as four bytes, so a pair is
        // never split. A high surrogate at the very end counts as three.
        const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < password.size();
        const size_t units = pair ? 2 : 1;
        const size_t size = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        // Three characters of three bytes each would need 9 bytes, so two are kept. Stopping here,
        // not skipping, keeps the result a true prefix.
        if (bytes + size > 8)
            break;
        out.append(password, i, units);
        bytes += size;
        i += units;
    }
    return out;
}

} // namespace

domain::entity::LobbyDataRecord BuildLobbyRecord(const RoomDescription& room)
{
    domain::entity::LobbyDataRecord r;
    const uint32_t f = room.sessionFlags;
    const bool roomMatch = (f & 0xF) == 1;
    r.ownerId = room.ownerId;
    arithmetic::MakeFixedName(r.ownerName, room.ownerName);
    r.version = room.version;
    r.matchType = roomMatch ? 1 : 0;
    r.memberLimit = room.memberLimit;
    r.privateMemberCount = 0;
    r.privateSlots = room.privateSlots;
    arithmetic::MakeFixedName(r.lobbyName, room.lobbyName);
    arithmetic::MakeFixedName(r.hostPlayerName, room.hostPlayerName);
    // The record's type is one less than the flag nibble: 0x30 gives 2. Both 0x10 and unknown
    // values give 0, which RebuildSessionFlags turns into 0x10.
    switch (f & 0xF0) {
    case 0x20:
        r.battleType = 1;
        break;
    case 0x30:
        r.battleType = 2;
        break;
    case 0x40:
        r.battleType = 3;
        break;
    case 0x50:
        r.battleType = 4;
        break;
    default:
        r.battleType = 0;
        break;
    }
    // Room matches ignore the description's rank fields and carry the window 0 to 99; quick
    // matches leave the password at its default.
    if (roomMatch) {
        r.rankMin = 0;
        r.rankMax = 99;
        r.ownerRank = 0;
        r.ownerColor = 0;
        r.password = CutPassword(room.password);
        r.roomState = (f & 0xF00) == 0x100 ? 0 : 1;
    } else {
        r.rankMin = room.rankMin;
        r.rankMax = room.rankMax;
        r.ownerRank = room.ownRank;
        r.ownerColor = room.ownerColor;
        r.roomState = 0;
    }
    r.dnfFilter = room.dnfFilter;
    r.highDnf = room.highDnf;
    r.area = room.area;
    r.areaFilter = room.areaFilter;
    const uint32_t purpose = f & 0xF000;
    // 0x3000 becomes 3; values outside 0x1000 to 0x4000, such as 0x5000, become 0.
    r.purpose = purpose >= 0x1000 && purpose <= 0x4000 ? int32_t(purpose >> 12) : 0;
    // Inverted: a set bit 25 means customTeam 0.
    r.customTeam = (f & (1u << 25)) == 0 ? 1 : 0;
    r.ownerFanCount = room.fanCount;
    r.ownerFavoriteChara = room.favouriteChara;
    r.roomBgSize = room.roomBgSize;
    r.roomWallId = room.roomWallId;
    r.roomFloorId = room.roomFloorId;
    for (int i = 0; i < 9; ++i)
        r.roomFloorData[i] = room.roomFloor[i];
    r.roomBgm = room.roomBgm;
    r.roomBgId = room.roomBgId;
    for (int i = 0; i < 48; ++i)
        r.roomObjIds[i] = room.roomObjects[i];
    r.battleVersion = room.battleVersion;
    r.sessionFlags = f;
    r.sessionValue = room.sessionValue;
    r.roomStatus = room.roomStatus;
    r.roomMode = room.roomMode;
    r.modeWord = room.modeWord;
    r.modeWord2 = room.modeWord2;
    return r;
}

domain::entity::LobbySearchParams BuildSearchParams(const SearchDescription& s)
{
    domain::entity::LobbySearchParams p;
    p.version = s.version;
    p.searcherId = s.searcherId;
    p.area = s.area;
    if (s.roomSearch) {
        p.matchType = 1;
        p.password = s.password;
        p.sameAreaOnly = s.sameAreaOnly;
        p.purposeFilter = s.purposeFilter;
        p.customTeamFilter = s.customTeamFilter;
        p.privateSlotFilter = s.privateSlotFilter;
    } else {
        p.matchType = 0;
        p.minOwnerRank = s.minOwnerRank;
        p.maxOwnerRank = s.maxOwnerRank;
        p.searcherRank = s.searcherRank;
        p.searcherHighDnf = s.searcherHighDnf;
        p.sameAreaOnly = 0;
        const uint32_t battle = s.sessionFlags & 0xF0;
        // Here the nibble is kept as it is, one above the record's battleType: 0x30 gives 3, where
        // the record holds 2.
        p.battleTypeFilter = battle >= 0x10 && battle <= 0x50 ? int32_t(battle >> 4) : 0;
    }
    return p;
}

// Works from the separate fields and doesn't read the record's own sessionFlags. For example,
// matchType 1, battleType 2, roomState 0, purpose 3, customTeam 1 and no private slots give 0x1 +
// 0x30 + 0x100 + 0x3000 = 0x3131.
uint32_t RebuildSessionFlags(const domain::entity::LobbyDataRecord& r)
{
    uint32_t f = 0;
    if (r.matchType == 1)
        f |= 0x1;
    if (r.battleType >= 0 && r.battleType <= 4)
        f |= uint32_t(r.battleType + 1) << 4;
    if (r.roomState == 0)
        f |= 0x100;
    else if (r.roomState == 1)
        f |= 0x200;
    if (r.purpose >= 1 && r.purpose <= 4)
        f |= uint32_t(r.purpose) << 12;
    if (r.customTeam == 0)
        f |= 0x2000000;
    if (r.matchType == 1 && r.privateSlots > 0)
        f |= 0x4000000;
    return f;
}

} // namespace zel::application
