#pragma once
// BattleInputRecord::GetInstance as the save worker sees it: the replay object of the
// battle key record, 65,536 bytes whose bytes 8 to 391 are the 384-byte replay header
// (used word at header offset 8, save time at header offset 80). A replay save writes the
// object and a replay load fills it. The legacy menu layer installs the implementation;
// until then there is no replay object and replay jobs are refused.
#include <cstddef>
#include <cstdint>

class IBattleInputRecordAccess {
public:
    static constexpr size_t kReplaySize = 65536;
    static constexpr size_t kHeaderOffset = 8;
    static constexpr size_t kHeaderSize = 384;

    virtual ~IBattleInputRecordAccess() = default;
    // The replay object (kReplaySize bytes); null when there is none.
    virtual uint8_t* GetReplayData() = 0;
};

IBattleInputRecordAccess& GetBattleInputRecordAccess();
// nullptr restores the inert access. The caller keeps ownership.
void SetBattleInputRecordAccess(IBattleInputRecordAccess* access);
