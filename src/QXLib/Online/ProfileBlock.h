#pragma once
// A view of one player's public profile block as peers exchange it: the own block of the
// session record's lobby information or a peer connection's record. The block comes from
// another machine, so it is read field by field at fixed offsets, each read checked against
// the bytes there are; a block too short to hold every field counts as not available.
#include <cstddef>
#include <cstdint>
#include <cstring>

struct ProfileBlock {
    // Every field below lies inside this many bytes.
    static constexpr size_t kBytes = 0x6920;

    static constexpr size_t kWinCount = 0x74;
    static constexpr size_t kWinChain = 0x7C;
    static constexpr size_t kRankLobbyBattles = 0x80;
    static constexpr size_t kCasualLobbyMatches = 0x84;
    static constexpr size_t kPlayerMatches = 0x88;
    static constexpr size_t kCharaBattles = 0xA8;
    static constexpr size_t kCharaSecondCount = 0xB4;
    static constexpr size_t kCharaRecordBytes = 64;
    static constexpr size_t kReplayKey = 0x528C;
    static constexpr size_t kReplayTime = 0x5294;
    static constexpr size_t kReplayMembers = 0x52AC;
    static constexpr size_t kReplayPlayMode = 0x52B2;
    static constexpr size_t kCardColour = 0x52CC;
    static constexpr size_t kIconId = 0x5318;
    static constexpr size_t kName = 0x532A;
    static constexpr size_t kNameBytes = 128;
    static constexpr size_t kSurvivalCharas = 0x5514;
    static constexpr size_t kSurvivalBestScore = 0x5518;
    static constexpr size_t kFavouriteCharas = 0x6918;

    const uint8_t* data = nullptr;
    size_t size = 0;

    bool IsAvailable() const { return data != nullptr && size >= kBytes; }

    // Little-endian reads; 0 for a field past the block's end or of a block not available.
    uint8_t U8(size_t offset) const { return Fits(offset, 1) ? data[offset] : 0; }
    uint16_t U16(size_t offset) const
    {
        return Fits(offset, 2) ? uint16_t(data[offset] | (data[offset + 1] << 8)) : 0;
    }
    uint32_t U32(size_t offset) const
    {
        if (!Fits(offset, 4))
            return 0;
        return uint32_t(data[offset]) | (uint32_t(data[offset + 1]) << 8) | (uint32_t(data[offset + 2]) << 16) |
               (uint32_t(data[offset + 3]) << 24);
    }
    int32_t I32(size_t offset) const { return int32_t(U32(offset)); }
    uint64_t U64(size_t offset) const { return uint64_t(U32(offset)) | (uint64_t(U32(offset + 4)) << 32); }

    // The rank-lobby battle count as the online battle history lists it (and pages it):
    // taken as unsigned, at most 100.
    static constexpr uint32_t kMostListedBattles = 100;
    uint32_t ListedBattleCount() const
    {
        const uint32_t count = U32(kRankLobbyBattles);
        return count < kMostListedBattles ? count : kMostListedBattles;
    }

    // The player name: at most its 64 UTF-16 units, cut at the first 0 (the block does not
    // promise a terminator); `out` holds 65 units.
    static constexpr size_t kNameUnits = kNameBytes / 2;
    void CopyName(char16_t (&out)[kNameUnits + 1]) const
    {
        size_t n = 0;
        for (; n < kNameUnits; ++n) {
            const char16_t unit = char16_t(U16(kName + 2 * n));
            if (unit == 0)
                break;
            out[n] = unit;
        }
        out[n] = 0;
    }

private:
    bool Fits(size_t offset, size_t bytes) const { return IsAvailable() && offset <= size && bytes <= size - offset; }
};
