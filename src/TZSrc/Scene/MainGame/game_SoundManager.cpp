/*
 * Runs the match's sounds as records in a fixed slot table, while the front end does the actual
 * playing. A play call takes the first free slot, starts the cue and then fills the slot with its
 * handles and length. Update is meant to run once per frame: it first turns loop requests into
 * marked or new slots, then ages each playing slot and restarts, stops or frees it, and last
 * counts down the voice records. Loop requests made between two updates are used up by the next
 * one. Voices share the slot table with the effects but also keep a record per player, which
 * supplies the priority of the line still running.
 */
#include "TZSrc/Scene/MainGame/game_SoundManager.h"

#include <cstdio>
#include <cstring>

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"

namespace {

// The position is the sound number, so inserting or reordering names renumbers the sounds behind
// them; the character jingles, for one, count on from 84, se90001.wav. Number 159 is a real name
// too, although the same value marks slots without a number.
constexpr const char* kSoundNames[game_SoundManager::kSoundCount] = {
    "se1010.wav", "se1020.wav", "se1030.wav", "se1040.wav", "se1050.wav", "se1060.wav", "se1061.wav", "se1065.wav",
    "se1070.wav", "se1080.wav", "se2010.wav", "se2011.wav", "se2020.wav", "se2022.wav", "se2030.wav", "se2031.wav",
    "se2032.wav", "se2033.wav", "se2040.wav", "se2050.wav", "se2055.wav", "se2060.wav", "se2070.wav", "se2090.wav",
    "se2100.wav", "se2110.wav", "se2120.wav", "se2130.wav", "se2140.wav", "se2141.wav", "se2142.wav", "se2150.wav",
    "se2160.wav", "se2161.wav", "se2162.wav", "se2170.wav", "se2180.wav", "se2190.wav", "se2200.wav", "se2210.wav",
    "se2220.wav", "se3010.wav", "se3012.wav", "se3016.wav", "se3020.wav", "se3030.wav", "se3031.wav", "se3032.wav",
    "se3033.wav", "se3034.wav", "se3040.wav", "se3050.wav", "se3060.wav", "se3070.wav", "se3090.wav", "se3100.wav",
    "se3110.wav", "se3120.wav", "se3130.wav", "se3131.wav", "se3140.wav", "se3150.wav", "se3160.wav", "se3170.wav",
    "se4000.wav", "se4010.wav", "se4020.wav", "se4030.wav", "se4040.wav", "se4050.wav", "se4060.wav", "se4061.wav",
    "se4070.wav", "se4080.wav", "se5470.wav", "se90114.wav", "se5400.wav", "se5425.wav", "se5440.wav", "se5450.wav",
    "se5455.wav", "se024.wav", "se5460.wav", "se5465.wav", "se90001.wav", "se90002.wav", "se90003.wav", "se90004.wav",
    "se90005.wav", "se90006.wav", "se90007.wav", "se90008.wav", "se90009.wav", "se90010.wav", "se90011.wav", "se90012.wav",
    "se90013.wav", "se90014.wav", "se90015.wav", "se90016.wav", "se90017.wav", "se90018.wav", "se90019.wav", "se90020.wav",
    "se90021.wav", "se90022.wav", "se90023.wav", "se90024.wav", "se90025.wav", "se90026.wav", "se90027.wav", "se90028.wav",
    "se90029.wav", "se90030.wav", "se90031.wav", "se90032.wav", "se90033.wav", "se90034.wav", "se90035.wav", "se90036.wav",
    "se90037.wav", "se90038.wav", "se90039.wav", "se90040.wav", "se90050.wav", "se90100.wav", "se90101.wav", "se90102.wav",
    "se90103.wav", "se90104.wav", "se90105.wav", "se90106.wav", "se90107.wav", "se90108.wav", "se90109.wav", "se90110.wav",
    "se90111.wav", "se90112.wav", "se90113.wav", "se90114.wav", "se90115.wav", "se90116.wav", "se90117.wav", "se90118.wav",
    "se90120.wav", "se90121.wav", "se90122.wav", "se90123.wav", "se90124.wav", "se90125.wav", "se90126.wav", "se90127.wav",
    "se90128.wav", "se90129.wav", "se399.wav", "se400.wav", "se401.wav", "se402.wav", "se403.wav", "se404.wav",
    "se406.wav", "se407.wav", "se408.wav", "se410.wav", "se411.wav", "se412.wav", "se413.wav", "se415.wav",
    "se416.wav", "se417.wav", "se419.wav", "se420.wav", "se422.wav", "se423.wav", "se424.wav", "se425.wav",
    "se428.wav", "se429.wav", "se430.wav", "se431.wav", "se432.wav", "se433.wav", "se434.wav", "se435.wav",
    "se481.wav", "se482.wav", "se483.wav", "se484.wav",
};

constexpr const char* kMusicNames[] = {
    "bgm000", "bgm036", "0000_select_menu", "bgm009", "bgm011", "bgm012", "bgm013", "bgm020", "bgm014", "bgm015",
    "bgm016", "bgm017", "bgm018", "bgm019", "bgm038", "bgm039", "bgm052", "bgm045", "bgm053",
};

// Per game type: music indices of kinds 0, 2, 1, 3 (the order the table is kept in).
struct MusicRow {
    // Kind 2 is stored ahead of kind 1. For game type 1 the row 4, 6, 5, 3 therefore means bgm011
    // for kind 0, bgm012 for kind 1, bgm013 for kind 2 and bgm009 for kind 3.
    uint32_t gameType;
    uint8_t kind0, kind2, kind1, kind3;
};
constexpr MusicRow kMusicTable[] = {
    {1, 4, 6, 5, 3}, {2, 8, 5, 9, 3}, {3, 10, 5, 11, 3}, {4, 12, 4, 13, 3}, {5, 14, 16, 15, 18},
};

constexpr int32_t kCueNameMax = 31;

// The name cut to 31 characters, as the front end's name slots take it.
void CopyCueName(char (&out)[32], const char* name)
{
    std::snprintf(out, sizeof out, "%.*s", kCueNameMax, name != nullptr ? name : "");
}

} // namespace

game_SoundManager::game_SoundManager() { reserved.fill(kFreeReserve); }

const char* game_SoundManager::GetSoundName(int32_t number)
{
    return number >= 0 && number < kSoundCount ? kSoundNames[number] : nullptr;
}

// An unnamed course falls through to the table row like any other game type. Unknown types and
// kinds give an empty string, never null.
const char* game_SoundManager::GetMusicName(int32_t gameType, int32_t kind)
{
    // A survival run plays the music of the course the hub selected.
    if (gameType == kGameTypeKivtan && kind == 0)
        if (const char* course = GetSurvivalContext()->GetSelectedCourseBgm(); course != nullptr && course[0] != '\0')
            return course;
    for (const MusicRow& row : kMusicTable) {
        if (static_cast<int32_t>(row.gameType) != gameType)
            continue;
        switch (kind) {
        case 0: return kMusicNames[row.kind0];
        case 1: return kMusicNames[row.kind1];
        case 2: return kMusicNames[row.kind2];
        case 3: return kMusicNames[row.kind3];
        default: return "";
        }
    }
    return "";
}

// Resets the records only; no cue is stopped in the front end here.
int game_SoundManager::Init()
{
    for (Slot& slot : slots)
        FreeSlot(slot);
    voicesA.fill(Voice{});
    voicesB.fill(Voice{});
    reserved.fill(kFreeReserve);
    return 1;
}

// Returns the lowest free index, or -1 when all are busy. PlaySeTimed relies on this fixed order
// to know which slot PlaySe will take.
int32_t game_SoundManager::FindFreeSlot() const
{
    for (int32_t i = 0; i < kSlotCount; ++i) {
        if (slots[static_cast<size_t>(i)].playing == 0)
            return i;
    }
    return -1;
}

// The number must already be checked, because it indexes the name table directly. The slot is
// written only after the front end accepts the cue, so a refusal leaves it as it was.
bool game_SoundManager::StartNumber(int32_t index, int32_t number, int32_t priorityFlag)
{
    char name[32];
    CopyCueName(name, kSoundNames[number]);
    int32_t bank = -1, cue = -1;
    if (!PlaySound(kSeType, kSeChannel, name, &bank, &cue, priorityFlag ? kPriorityHigh : kPriorityNormal))
        return false;
    Slot& slot = Occupy(index, number, bank, cue);
    // Kind 1 is what lets StopSe and FadeOutSe find the slot by number.
    slot.kind = 1;
    slot.priorityFlag = priorityFlag;
    return true;
}

// Sets only the playback fields. Loop, fade and owner fields keep their values, which are the
// defaults in a slot that was freed before.
game_SoundManager::Slot& game_SoundManager::Occupy(int32_t index, int32_t sound, int32_t bank, int32_t cue)
{
    Slot& slot = slots[static_cast<size_t>(index)];
    slot.sound = sound;
    slot.bank = bank;
    slot.cue = cue;
    slot.playing = 1;
    // The length is compared with the frame count in Update, so it decides when the slot is
    // restarted or freed.
    slot.length = GetSoundCueLength(bank, cue);
    slot.frames = 0;
    return slot;
}

// Stops on the effects' type and channel, so it suits effect slots only; voices end through
// StopPlayerVoices. The stop comes first because freeing wipes the cue handle.
void game_SoundManager::StopSlot(Slot& slot)
{
    StopSoundCue(kSeType, kSeChannel, slot.cue);
    FreeSlot(slot);
}

int32_t game_SoundManager::PlaySe(int32_t number, int32_t priorityFlag)
{
    const int32_t index = FindFreeSlot();
    if (index < 0 || GetSoundName(number) == nullptr || !StartNumber(index, number, priorityFlag))
        return 0;
    const Slot& slot = slots[static_cast<size_t>(index)];
    // With the priority flag the result is that of the volume call, not the cue's length.
    if (priorityFlag)
        return SetCueVolumeByHandle(slot.bank, slot.cue, 100, 0);
    return slot.length;
}

int32_t game_SoundManager::PlaySeByName(const char* cue, int32_t priorityFlag)
{
    const int32_t index = FindFreeSlot();
    if (index < 0 || cue == nullptr)
        return 0;
    char name[32];
    CopyCueName(name, cue);
    int32_t bank = -1, handle = -1;
    if (!PlaySound(kSeType, kSeChannel, name, &bank, &handle, priorityFlag ? kPriorityHigh : kPriorityNormal))
        return 0;
    // The slot gets no number and its kind stays 0, so StopSe and FadeOutSe pass it by.
    Slot& slot = Occupy(index, kNoSound, bank, handle);
    slot.priorityFlag = priorityFlag;
    if (priorityFlag)
        return SetCueVolumeByHandle(bank, handle, 100, 0);
    return slot.length;
}

// Loops a sound for stopAfter updates or for a number of plays. If both are given, stopAfter
// decides, since Update looks at it first.
int32_t game_SoundManager::PlaySeTimed(int32_t number, int32_t stopAfter, int32_t repeats, int32_t priorityFlag)
{
    // With neither limit the slot would live on loop requests alone, so nothing is started.
    if (stopAfter == 0 && repeats == 0)
        return 0;
    // Looked up before PlaySe, which takes the same first free slot; afterwards the search would
    // give a different one.
    const int32_t index = FindFreeSlot();
    const int32_t result = PlaySe(number, priorityFlag);
    // Success is read from the slot because the result of PlaySe may be a volume call's value
    // instead of a length.
    if (index < 0 || slots[static_cast<size_t>(index)].playing == 0)
        return 0;
    Slot& slot = slots[static_cast<size_t>(index)];
    slot.looping = 1;
    slot.repeatSound = number;
    slot.stopAfter = stopAfter;
    slot.repeatsLeft = repeats;
    return result;
}

// Only notes the number for the next Update. When all four entries are taken the request is
// dropped, and asking twice for one number uses two entries.
void game_SoundManager::RequestLoop(int32_t number)
{
    if (GetSoundName(number) == nullptr)
        return;
    for (int32_t& entry : reserved) {
        if (entry == kFreeReserve) {
            entry = number;
            return;
        }
    }
}

void game_SoundManager::FadeOutSe(int32_t number, int32_t frames)
{
    // Only the low 8 bits count, so 340 addresses sound 84.
    const int32_t sound = number & 0xff;
    for (Slot& slot : slots) {
        // A slot already fading is left alone, so repeated calls do not start its countdown again.
        if (slot.playing && slot.kind == 1 && slot.sound == sound && slot.fadeLeft < 0) {
            SetCueVolumeByHandle(slot.bank, slot.cue, 0, frames);
            slot.fadeLeft = frames;
        }
    }
}

void game_SoundManager::StopSe(int32_t number)
{
    const int32_t sound = number & 0xff;
    for (Slot& slot : slots) {
        if (slot.playing && slot.kind == 1 && slot.sound == sound)
            StopSlot(slot);
    }
}

int game_SoundManager::Update()
{
    for (int32_t& entry : reserved) {
        if (entry == kFreeReserve)
            continue;
        const int32_t number = entry;
        // Cleared whether or not a start succeeds, which is why a loop has to be asked for again
        // every frame.
        entry = kFreeReserve;
        bool found = false;
        for (Slot& slot : slots) {
            if (slot.playing && slot.sound == number) {
                slot.requested = 1;
                found = true;
            }
        }
        if (found)
            continue;
        const int32_t index = FindFreeSlot();
        if (index >= 0 && StartNumber(index, number, 0)) {
            Slot& slot = slots[static_cast<size_t>(index)];
            slot.looping = 1;
            slot.repeatSound = number;
            // Without this mark the slot pass below would stop the new loop within the same
            // update.
            slot.requested = 1;
        }
    }

    for (int32_t i = 0; i < kSlotCount; ++i) {
        Slot& slot = slots[static_cast<size_t>(i)];
        if (!slot.playing)
            continue;
        ++slot.frames;
        if (slot.looping) {
            const int32_t sound = slot.repeatSound;
            const int32_t flag = slot.priorityFlag;
            bool restart = false;
            if (slot.stopAfter > 0) {
                // A value of 3 stops the sound on the third update that sees it, even in the
                // middle of the cue.
                if (slot.stopAfter-- == 1) {
                    StopSlot(slot);
                    continue;
                }
                restart = slot.frames >= slot.length;
            } else if (slot.repeatsLeft > 0) {
                if (slot.frames >= slot.length) {
                    // Counts plays, not extra repeats: a value of 2 restarts once and frees the
                    // slot at the end of the second play.
                    if (slot.repeatsLeft-- == 1) {
                        FreeSlot(slot);
                        continue;
                    }
                    restart = true;
                }
            } else if (!slot.requested) {
                // A loop without a time or play limit ends on the first update for which nobody
                // asked for it.
                StopSlot(slot);
                continue;
            } else {
                restart = slot.frames >= slot.length;
            }
            // Uses up the mark, so the next update needs a fresh request.
            slot.requested = 0;
            if (restart) {
                // The same slot starts the cue again; its loop words stay.
                const Slot kept = slot;
                StopSoundCue(kSeType, kSeChannel, slot.cue);
                if (!StartNumber(i, sound, flag)) {
                    // If the front end refuses the restart, the loop ends here instead of trying
                    // again.
                    FreeSlot(slot);
                    continue;
                }
                slot.looping = kept.looping;
                slot.repeatSound = kept.repeatSound;
                slot.stopAfter = kept.stopAfter;
                slot.repeatsLeft = kept.repeatsLeft;
                slot.fadeLeft = kept.fadeLeft;
            }
        }
        // Frees a finished slot without a stop call: a cue of 30 frames gives its slot back on
        // update 31. Loops restart at 30 and so do not get this far.
        if (slot.length < slot.frames) {
            FreeSlot(slot);
            continue;
        }
        if (slot.fadeLeft >= 0) {
            // A fade of 30 frames stops the sound on the thirtieth update after it was set.
            if (slot.fadeLeft-- == 1) {
                StopSlot(slot);
                continue;
            }
        }
    }

    // At 0 the player's line counts as over, and the next one no longer has a priority to compete
    // with.
    for (Voice& voice : voicesA) {
        if (voice.framesLeft > 0)
            --voice.framesLeft;
    }
    for (Voice& voice : voicesB) {
        if (voice.framesLeft > 0)
            --voice.framesLeft;
    }
    return 1;
}

int32_t game_SoundManager::PlayVoice(int32_t player, const char* suffix, int32_t volume)
{
    return PlayVoiceOn(player, suffix, volume, false);
}

int32_t game_SoundManager::PlayVoiceSecond(int32_t player, const char* suffix, int32_t volume)
{
    return PlayVoiceOn(player, suffix, volume, true);
}

int32_t game_SoundManager::PlayVoiceOn(int32_t player, const char* suffix, int32_t volume, bool second)
{
    // The player indexes the four voice records, so the range is checked before anything else.
    if (player < 0 || player >= GameState::kPlayerCount)
        return 0;
    const int32_t index = FindFreeSlot();
    if (index < 0)
        return 0;
    GameState* state = GetGameState();
    const GameCharaEntry* entry = second ? state->GetPlayerSecondChara(player) : state->GetPlayerChara(player);
    const CharaRecord* record = entry != nullptr ? GetCharaDataTable()->GetRecord(entry->chara) : nullptr;
    if (record == nullptr)
        return 0;
    char name[32];
    // The cue name is the character's code followed by the suffix, cut to 31 characters in all.
    std::snprintf(name, sizeof name, "%.*s%s", kCueNameMax, record->code, suffix != nullptr ? suffix : "");
    Voice& voice = (second ? voicesB : voicesA)[static_cast<size_t>(player)];
    SoundPriorityRequest priority;
    int32_t started = 0;
    // The running line's priority is handed over only while its frames last; null tells the front
    // end that there is nothing to compare with.
    priority.current = voice.framesLeft > 0 ? &voice.priority : nullptr;
    priority.out = &started;
    int32_t bank = -1, cue = -1;
    if (!PlaySound(player, second ? kSecondVoiceChannel : kVoiceChannel, name, &bank, &cue, kPriorityNormal, &priority))
        return 0;
    // A negative volume stands for full volume, 100.
    SetCueVolumeByHandle(bank, cue, volume < 0 ? 100 : volume, 0);
    Slot& slot = Occupy(index, kNoSound, bank, cue);
    // The owner is how StopPlayerVoices finds this slot, since a voice has no sound number.
    slot.owner = player;
    voice.cue = cue;
    voice.framesLeft = slot.length;
    voice.priority = started;
    return slot.length;
}

int32_t game_SoundManager::StopPlayerVoices(int32_t player, int32_t channel)
{
    int32_t result = 0;
    for (Slot& slot : slots) {
        // Effect slots have owner -1, so the check on player keeps a call with -1 from matching
        // them all.
        if (slot.playing && slot.owner == player && player >= 0) {
            result = StopSoundCue(player, channel, slot.cue);
            FreeSlot(slot);
        }
    }
    return result;
}

// Kinds 0 to 3 ignore the game type. Kind 5 is answered in the survival run only, where the boss
// cue goes to a different music slot than the course cue; every other kind returns 0.
int32_t game_SoundManager::RequestMusic(int32_t gameType, int32_t kind, int32_t boss)
{
    if (kind >= 0 && kind <= 3)
        return PlayBgmById(kind, nullptr, nullptr, 0, 100);
    if (kind == 5 && gameType == kGameTypeKivtan) {
        if (boss)
            return PlaySlot4ById(0, nullptr, nullptr, 0, 100);
        return PlayBgmById(0, nullptr, nullptr, 0, 100);
    }
    return 0;
}

// The slot here belongs to the front end and is not an index into the 64 records above.
void game_SoundManager::FadeSoundSlot(int32_t slot, int32_t percent, int32_t frames)
{
    FadeSoundSlotVolume(slot, percent, frames);
}

int32_t game_SoundManager::PlaySubBgm(int32_t cue, int32_t volume)
{
    return PlaySubBgmById(cue, nullptr, nullptr, 0, volume);
}

void game_SoundManager::FadeSubBgm(int32_t percent, int32_t frames) { FadeSubBgmVolume(percent, frames); }
