#pragma once
// The sound front end: play, stop and fade sounds by kind or by fixed play slot, set the
// category volumes under the master factor, and load the play slots' bank objects from
// packages. Game code never handles sound banks itself.
//
// Every play operation cuts the file name at its last "." (when it has one), plays through
// the slot's bank object and answers 1 when a cue started, 0 otherwise. The bank handle and
// the cue slot go to the optional out-arguments; the cue slot is -1 when nothing started.
// A play or stop on an empty slot, an unknown type or a slot number of 26 or more does
// nothing and answers 0. Volumes and fades are percents (0-100) and frame counts.
#include <cstdint>
#include <string>

class QX_CPackage;

// A play request that competes by priority: the cue's priority comes from the slot's
// sound-information table (50 without a table or an entry).
struct SoundPriorityRequest {
    const int32_t* current = nullptr; // when given, a lower priority does not play
    int32_t* out = nullptr;           // receives the priority of a cue that plays
};

// By (sound type, channel).
int PlaySound(int32_t type, int32_t channel, const char* name, int32_t* outBank, int32_t* outCue, int32_t flags,
              SoundPriorityRequest* priority = nullptr);
// The play by number is also the play of a cue chosen by kind and group (type and channel).
int PlaySoundById(int32_t type, int32_t channel, int32_t number, int32_t* outBank, int32_t* outCue, int32_t flags);
// The number of cues of the slot's bank; 0 for an empty slot or one out of range.
int32_t GetCueCount(int32_t slot);
// Music in slot 5, after stopping the music slots; then the cue's volume.
int PlayBgmByName(const char* name, int32_t* outBank, int32_t* outCue, int32_t flags, int32_t volume);
int PlayBgmById(int32_t number, int32_t* outBank, int32_t* outCue, int32_t flags, int32_t volume);
// The second music track, slot 6.
int PlaySubBgmById(int32_t number, int32_t* outBank, int32_t* outCue, int32_t flags, int32_t volume);
int PlaySlot4ByName(const char* name, int32_t* outBank, int32_t* outCue, int32_t flags, int32_t volume);
int PlaySlot4ById(int32_t number, int32_t* outBank, int32_t* outCue, int32_t flags, int32_t volume);
int PlaySlot1ByName(const char* name, int32_t* outBank, int32_t* outCue, int32_t flags);
int PlaySlot21ByName(int32_t cueSlot, const char* name, int32_t* outBank, int32_t* outCue, int32_t flags);
// Plays in the slot the game's key-to-slot table assigns to `key`.
int PlayMappedSlotById(int32_t number, int32_t* outBank, int32_t* outCue, int32_t key, int32_t volume);
// The game's key-to-slot table (one slot number per key), kept by the caller.
void SetSoundSlotAssignments(const int32_t* slots, int32_t count);

// Channel 0 also stops the music slots first.
int StopSound(int32_t type, int32_t channel);
int StopSoundForce(int32_t type, int32_t channel);
int StopSoundCue(int32_t type, int32_t channel, int32_t cueSlot);
int FadeSound(int32_t type, int32_t channel, int32_t percent, int32_t frames);

// Stops slots 5, 2 and 3 at once; 1 when one of them was loaded.
int StopBgm();
int StopSubBgm();
int StopSlot4();
int StopSlot1();
int StopSlot21Cue(int32_t cueSlot);

int FadeSoundSlotVolume(int32_t slot, int32_t percent, int32_t frames);
int FadeSubBgmVolume(int32_t percent, int32_t frames);
// FadeBgmVolume, FadeSlotGroup2 and FadeSlotGroup3 together.
int FadeAllBgmVolume(int32_t percent, int32_t frames);
// Slots 2, 3, 4, 5.
int FadeBgmVolume(int32_t percent, int32_t frames);
// Slots 7, 8, 21, 23, 24, 1.
int FadeSlotGroup2(int32_t percent, int32_t frames);
// Slots 0, 24, 11, 12, 19, 20, 22.
int FadeSlotGroup3(int32_t percent, int32_t frames);
// The story's sound effects: slots 0 and 22, where its sound type 4 channels 2 and 11 play.
int FadeSeVolume(int32_t percent, int32_t frames);
// Every slot outside the music slots: FadeSlotGroup2 and FadeSlotGroup3.
int FadeOtherSoundVolumes(int32_t percent, int32_t frames);
int SetCueVolumeByHandle(int32_t bankHandle, int32_t cueSlot, int32_t percent, int32_t frames);

// Category volumes: "Music", "BgSe", "Se", "SVoice", "Voice" get int(master factor x p)
// percent. The master factor (percent / 100) is 0 until SetMasterVolume is first called.
void SetMasterVolume(int32_t percent);
void SetMusicVolume(int32_t percent);
void SetBgSeVolume(int32_t percent);
void SetSeVolume(int32_t percent);
void SetSVoiceVolume(int32_t percent);
void SetVoiceVolume(int32_t percent);
// The six percents last handed to the setters above (-1 for one never set), in that order:
// master, music, BgSe, Se, SVoice, Voice.
struct HeldVolumes {
    int32_t master = -1, music = -1, bgSe = -1, se = -1, sVoice = -1, voice = -1;
};
HeldVolumes GetHeldVolumes();

// Loading. A package holds its sound banks in the first half of its entries and the
// matching wave banks in the second. With `recreate`, a loaded slot's bank object is
// replaced by a fresh one; otherwise (and for an empty slot) a new object is made and the
// slot records it. 0 when the slot number is out of range or no object can be made. A
// bank the engine refuses keeps its place (the cue numbering stays) and goes silent.
int SetupSoundSlot(int32_t slot, const QX_CPackage* packages, int32_t count, int recreate);
// Whether every bank of a sound package is well formed; else `error` names the first
// entry that is not ("entry 2 is not a sound bank: ...").
bool CheckSoundPackage(const QX_CPackage& package, std::string* error);
// The start-up step: slot 0 from file buffer 4, slot 2 from 7, slot 3 from 8, then level
// mark 0 of the sound-bank table. Installs StopAllSound into the application. 0 when the
// sound-bank table cannot make the objects, or when one of the three packages is not a
// well-formed sound package: `brokenBuffer` and `error` (when given) then say which file
// buffer and what is wrong, and nothing of it is loaded.
int LoadSystemSounds(uint32_t* brokenBuffer = nullptr, std::string* error = nullptr);
// Queues the read of the "sound/ns/" package named by the save record into file buffer 11.
// 0 when the file cannot be found or the read cannot be queued.
int LoadNsPackage(int32_t* outRequest);
// Sets slot 1 up from file buffer 11 and remembers which package that was.
int LoadNsSounds();
// Builds the slot's sound-information table from data-table entries (see the .cpp).
int BuildSoundInfo(int32_t slot, const QX_CPackage* packages, int32_t count);

// Where the front end reads save record words (offset in bytes -> int32). The save record
// is wired in here; until it is, every word reads 0.
void SetSoundSaveRecordReader(int32_t (*reader)(uint32_t offset));
