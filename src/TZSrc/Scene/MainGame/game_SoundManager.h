#pragma once
// The match's sound manager: plays the match's sound effects and the players' voices
// through the sound front end and keeps what the front end does not: how long a cue lasts,
// loops kept alive by requests every frame, timed loops and counted repeats, fade-outs, and
// the per-player voice channels. It also names the music of each game type.
//
// Sound numbers index the 188-entry sound-effect name table (0..187); 159 also marks a slot
// whose cue was started by name or is a voice, and 188 a free reserved entry. Fixed storage:
// 64 slots, 8 voice records and 4 reserved entries; nothing allocates.
#include <array>
#include <cstddef>
#include <cstdint>

#include "TZSrc/Common/gameManager.h"

class game_SoundManager : public gameManager {
public:
    static constexpr int32_t kSlotCount = 64;
    static constexpr int32_t kSoundCount = 188;
    static constexpr int32_t kNoSound = 159;
    static constexpr int32_t kFreeReserve = 188;
    static constexpr int32_t kReserveCount = 4;
    static constexpr int32_t kSeType = 4;
    static constexpr int32_t kSeChannel = 2;
    static constexpr int32_t kVoiceChannel = 3;
    static constexpr int32_t kSecondVoiceChannel = 4;
    static constexpr int32_t kPriorityHigh = 49;
    static constexpr int32_t kPriorityNormal = 57;

    struct Slot {
        int32_t sound = kNoSound;
        int32_t playing = 0;
        int32_t bank = -1;
        int32_t cue = -1;
        int32_t length = 0;
        int32_t frames = 0;
        int32_t repeatSound = 0;
        int32_t looping = 0;
        int32_t stopAfter = 0;
        int32_t repeatsLeft = 0;
        int32_t owner = -1;     // the player of a voice; -1 for every other slot
        int32_t requested = 0;
        int32_t kind = 0;       // 1: started by sound number
        int32_t priorityFlag = 0;
        int32_t fadeLeft = -1;
    };

    struct Voice {
        int32_t cue = 0;
        int32_t framesLeft = 0;
        int32_t priority = 0;   // the front end's priority of the playing line
    };

    game_SoundManager();

    int Init() override;
    int Update() override;
    int Release() override { return 1; }

    // The music name of the game type's kind 0..3 ("" outside the table); kind 0 of the
    // survival run is its current course's music when the run names one.
    static const char* GetMusicName(int32_t gameType, int32_t kind);
    // The sound-effect file name of a number; null outside 0..187.
    static const char* GetSoundName(int32_t number);

    // Play operations take the first free slot and do nothing (0) when all are busy, for
    // a number outside 0..187 or a player outside 0..3. Virtual so that tests can listen.
    virtual int32_t PlaySe(int32_t number, int32_t priorityFlag);
    virtual int32_t PlaySeByName(const char* cue, int32_t priorityFlag);
    virtual int32_t PlaySeTimed(int32_t number, int32_t stopAfter, int32_t repeats, int32_t priorityFlag);
    // Keeps `number` looping while it is asked for every frame.
    virtual void RequestLoop(int32_t number);
    virtual void FadeOutSe(int32_t number, int32_t frames);
    // Stops every playing slot of that number (compared as 8 bits).
    virtual void StopSe(int32_t number);
    virtual int32_t PlayVoice(int32_t player, const char* suffix, int32_t volume);
    virtual int32_t PlayVoiceSecond(int32_t player, const char* suffix, int32_t volume);
    // Stops the player's voices on (player, channel); the last stop's result.
    virtual int32_t StopPlayerVoices(int32_t player, int32_t channel);
    // Music: kind 0..3 plays cue `kind` of the music slot (the loader's four packages in
    // kind order); kind 5 (the survival run) plays the boss music with `boss`, else the
    // course music.
    virtual int32_t RequestMusic(int32_t gameType, int32_t kind, int32_t boss);

    // The music slots' volumes as the buffs change them: a sound slot's volume (percent)
    // over frames (0 = at once), the sub-music cue started at a volume, the sub-music's fade.
    virtual void FadeSoundSlot(int32_t slot, int32_t percent, int32_t frames);
    virtual int32_t PlaySubBgm(int32_t cue, int32_t volume);
    virtual void FadeSubBgm(int32_t percent, int32_t frames);

    const Slot& GetSlot(int32_t index) const { return slots[static_cast<size_t>(index)]; }
    const Voice& GetVoice(int32_t player, bool second) const
    {
        return (second ? voicesB : voicesA)[static_cast<size_t>(player)];
    }
    int32_t GetReserved(int32_t index) const { return reserved[static_cast<size_t>(index)]; }

private:
    int32_t FindFreeSlot() const;
    // Starts sound `number` in slot `index`; false when the front end refused.
    bool StartNumber(int32_t index, int32_t number, int32_t priorityFlag);
    // Slot `index` now plays the cue: its sound, handles, length, playing from frame 0.
    Slot& Occupy(int32_t index, int32_t sound, int32_t bank, int32_t cue);
    void FreeSlot(Slot& slot) { slot = Slot{}; }
    void StopSlot(Slot& slot);
    int32_t PlayVoiceOn(int32_t player, const char* suffix, int32_t volume, bool second);

    std::array<Slot, kSlotCount> slots{};
    std::array<Voice, 4> voicesA{};
    std::array<Voice, 4> voicesB{};
    std::array<int32_t, kReserveCount> reserved{};
};
