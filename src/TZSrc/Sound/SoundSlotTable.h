#pragma once
// The sound front end's play slots. Game code names a sound by kind, a sound type (0-4)
// and a channel, or by one of a few fixed play slots; each of the 26 play slots holds one
// sound bank object of the sound-bank table.
//
// Fixed uses: slot 0 the sound effects ("se00.pac"), slots 2 and 3 the resident music
// ("bgm002.pac", "bgm003.pac"), all three loaded at start-up and kept; slot 1 the package
// of the folder "sound/ns/"; slot 5 the main music track and slot 6 a second one; slots
// 2, 3 and 5 are the music slots a new music track stops.
#include <cstdint>

class CHashTable;

struct SoundSlot {
    int32_t bankHandle = 0; // a handle of the sound-bank table
    int32_t loaded = 0;
};

class SoundSlotTable {
public:
    static constexpr int32_t kSlotCount = 26;

    // The slot's bank handle in *out (0 when the slot is not loaded); 1 when loaded.
    int GetHandle(int32_t* out, int32_t slot) const;
    // Marks the scene slots (1, 4-8, 11, 12, 19-24) empty; their bank objects go with the
    // scene's level release. The resident and other slots keep their state.
    void Clear();

    SoundSlot slots[kSlotCount];
    int32_t nsPackageNumber = 0; // the "sound/ns/" package last loaded into slot 1
};

// The table, all slots empty on first use.
SoundSlotTable& GetSoundSlotTable();

// The play slot of (sound type, channel); slot 0 for combinations without one of their
// own, -1 for a type outside 0-4.
int32_t GetSoundSlotIndex(int32_t type, int32_t channel);
// The bank handle of (sound type, channel) in *out (0 when not loaded); 1 when loaded.
int GetSoundSlotHandle(int32_t type, int32_t channel, int32_t* out);
// How many cue slots a play slot's bank object gets; 0 outside 0-25.
int32_t GetSoundSlotCueCount(int32_t slot);

// The slot's sound-information table (priorities by cue name), null when it has none.
CHashTable* GetSoundInfoTable(int32_t slot);
// Replaces (and deletes) the slot's table.
void SetSoundInfoTable(int32_t slot, CHashTable* table);
