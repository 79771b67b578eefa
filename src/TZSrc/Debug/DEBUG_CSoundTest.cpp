/*
 * Runs the sound test as three phases, with Run dispatching on the phase once per frame. Choose
 * picks a character and a music archive, and StartLoads checks and requests the three files. The
 * loading phase polls until all three reads are done; FinishLoads then turns the buffers into
 * sound banks and prepares the rows that Play works on. The row cursor is shared by the choice and
 * playing phases, so FinishLoads resets it. No phase leads back to an earlier one.
 */
#include "TZSrc/Debug/DEBUG_CSoundTest.h"

#include <cstdio>
#include <string>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

constexpr int32_t kSoundRowLine = 4;
constexpr int32_t kFullVolume = 100;

// The playing rows: label, the sound slot whose cues or volume the row stands for, and for
// a cue row the kind and group it plays with.
struct PlayRow {
    const char* label;
    int32_t slot;
    bool cue;
    int32_t kind, group;
};
// The order matters: value and bound use the same index as this table, and kRows fixes its length.
// Slots 0 and 1 are only played and faded here; this menu loads no archive into them.
constexpr PlayRow kPlayRows[DEBUG_CSoundTest::kRows] = {
    {"CharaVoice", 7, true, 0, 3},     {"CharaVoiceVol", 7, false, 0, 0}, {"CharaSE", 11, true, 0, 2},
    {"CharaSEVol", 11, false, 0, 0},   {"CommonVoice", 1, true, 4, 6},    {"CommonVoiceVol", 1, false, 0, 0},
    {"CommonSE", 0, true, 4, 2},       {"CommonSEVol", 0, false, 0, 0},   {"BGMVol", 5, false, 0, 0},
};

// Counts the filled characters only. The menu's character field is a position in that filled list,
// not a character number.
int32_t SoundCharacterCount() { return GetCharaDataTable()->CountFilledCharas(); }

// Goes from list position to character number to record. The index must lie below
// SoundCharacterCount, so the callers test for an empty table first.
const CharaRecord* CharacterRecord(int32_t index)
{
    const CharaDataTable* table = GetCharaDataTable();
    return table->GetRecord(table->GetFilledChara(index));
}

// The path of one archive in a 256-byte buffer: "data/", the folder and the file name.
void BuildPath(char path[256], const char* folder, const char* file)
{
    CopyStringFixed256(path, "data/");
    AppendString256(path, folder);
    AppendString256(path, file);
}

} // namespace

DEBUG_CSoundTest::~DEBUG_CSoundTest()
{
    // The scene resources are released before the buffers go, because the sound slots were set up
    // from packages opened on this memory.
    ReleaseSceneResources();
    FileBufferTable& files = FileBufferTable::GetInstance();
    files.Free(kVoiceBuffer);
    files.Free(kSeBuffer);
    files.Free(kMusicBuffer);
}

void DEBUG_CSoundTest::Run()
{
    Print(kTitleLine, kColourItem, "-------- SoundTest Debug --------");
    switch (phase) {
    case kPhaseChoice:
        Choose();
        break;
    case kPhaseLoading: {
        QX_CFileRequestManager& reads = QX_CFileRequestManager::GetInstance();
        Print(kSoundRowLine, kColourItem, "Loading...");
        // Polled once per frame without blocking; a single unfinished read keeps the phase as it
        // is.
        if (reads.IsDone(requests[0]) && reads.IsDone(requests[1]) && reads.IsDone(requests[2]))
            FinishLoads();
        break;
    }
    default:
        Play();
        break;
    }
}

void DEBUG_CSoundTest::Choose()
{
    const int32_t count = SoundCharacterCount();
    const CharaRecord* record = count > 0 ? CharacterRecord(character) : nullptr;
    Printf(kSoundRowLine, row == 0 ? kColourCursor : kColourItem, "%sChara[%s]", row == 0 ? "->" : "  ",
           record ? record->name : "");
    Printf(kSoundRowLine + 1, row == 1 ? kColourCursor : kColourItem, "%sBGM[%s]", row == 1 ? "->" : "  ",
           ArchiveNameTable[music]);
    // The else-if chain handles one input per frame, with up tested first and start last. With
    // only two rows, up and down both switch to the other one.
    if (DebugPadsRepeat(2, kMaskUp)) {
        row = row == 0 ? 1 : 0;
    } else if (DebugPadsRepeat(2, kMaskDown)) {
        row = row == 1 ? 0 : 1;
    } else if (DebugPadsRepeat(2, kMaskRight)) {
        // Both directions wrap: with 30 characters, right from 29 gives 0 and left from 0 gives
        // 29. With an empty table both give 0, so the index never turns negative.
        if (row == 0)
            character = character + 1 >= count ? 0 : character + 1;
        else
            music = music + 1 >= kArchiveNameCount ? 0 : music + 1;
    } else if (DebugPadsRepeat(2, kMaskLeft)) {
        if (row == 0)
            character = character <= 0 ? (count > 0 ? count - 1 : 0) : character - 1;
        else
            music = music <= 0 ? kArchiveNameCount - 1 : music - 1;
    } else if (DebugPadsTrigger(2, kMaskStart) != 0) {
        StartLoads();
    }
}

void DEBUG_CSoundTest::StartLoads()
{
    const CharaRecord* record = SoundCharacterCount() > 0 ? CharacterRecord(character) : nullptr;
    if (!record) {
        std::fprintf(stderr, "debug menu: sound test: the character table is empty; nothing to load\n");
        return;
    }
    // The precision of 31 bounds the code text, so the longest voice name is 5 + 31 + 6 = 42
    // characters and fits with its terminator.
    char voice[64], se[64];
    std::snprintf(voice, sizeof voice, "vbtl_%.31s_0.pac", record->code);
    std::snprintf(se, sizeof se, "se%.31s.pac", record->code);
    struct Load {
        const char* folder;
        const char* file;
        uint32_t buffer;
        int32_t slot;
        char path[256];
        int64_t size;
    } loads[3] = {{"sound/Voice/", voice, kVoiceBuffer, kVoiceSlot, {}, 0},
                  {"sound/SE/", se, kSeBuffer, kSeSlot, {}, 0},
                  {"sound/BGM/", ArchiveNameTable[music], kMusicBuffer, kMusicSlot, {}, 0}};
    // Every archive is looked at before any is read: a missing or empty one would leave
    // the menu waiting for a read that never comes, so it is named and the choice stays.
    bool missing = false;
    // The loop goes on after a bad archive so that one attempt names every missing file. The upper
    // size limit keeps the later cast to int32_t exact.
    for (Load& load : loads) {
        BuildPath(load.path, load.folder, load.file);
        load.size = GetFileSize(load.path, 0);
        if (load.size <= 0 || load.size > INT32_MAX) {
            std::fprintf(stderr, "debug menu: sound test: %s is missing or empty; sound slot %d is not loaded\n",
                         load.path, int(load.slot));
            missing = true;
        }
    }
    if (missing)
        return;
    FileBufferTable& files = FileBufferTable::GetInstance();
    QX_CFileRequestManager& reads = QX_CFileRequestManager::GetInstance();
    for (int32_t i = 0; i < 3; ++i) {
        Load& load = loads[i];
        if (!files.Alloc(load.buffer, int32_t(load.size)) ||
            !reads.RequestRead(files.GetBuffer(load.buffer), load.path, 0, 0, 0, &requests[i])) {
            std::fprintf(stderr, "debug menu: sound test: %s cannot be read into file buffer %u\n", load.path,
                         unsigned(load.buffer));
            // Undo a partial start: if the third archive fails, requests 0 and 1 are cancelled
            // before the buffers they read into are freed. The phase has not changed yet, so the
            // choice stays open.
            for (int32_t j = 0; j < i; ++j)
                reads.Cancel(requests[j]);
            for (const Load& taken : loads)
                files.Free(taken.buffer);
            return;
        }
    }
    phase = kPhaseLoading;
}

void DEBUG_CSoundTest::FinishLoads()
{
    QX_CFileRequestManager::GetInstance().ClearAll();
    FileBufferTable& files = FileBufferTable::GetInstance();
    const struct {
        uint32_t buffer;
        int32_t slot;
    } banks[3] = {{kVoiceBuffer, kVoiceSlot}, {kSeBuffer, kSeSlot}, {kMusicBuffer, kMusicSlot}};
    // Each bank stands alone: one that does not open or fails the package check is named and
    // skipped, and the others are still set up.
    for (const auto& bank : banks) {
        QX_CPackage package;
        std::string error;
        const std::string name = "file buffer " + std::to_string(bank.buffer);
        const bool opened = files.GetBuffer(bank.buffer) &&
                            package.Open(files.GetBuffer(bank.buffer), size_t(files.GetSize(bank.buffer)),
                                         name.c_str(), &error) &&
                            CheckSoundPackage(package, &error);
        if (!opened) {
            std::fprintf(stderr, "debug menu: sound test: %s is no sound package (%s); sound slot %d stays empty\n",
                         name.c_str(), error.c_str(), int(bank.slot));
            continue;
        }
        SetupSoundSlot(bank.slot, &package, 1, 0);
    }
    row = 0;
    // This must follow the slot setup, since a cue row takes its bound from the cue count of its
    // slot. A volume row starts at 100 with bound 101, which gives the range 0 to 100.
    for (int32_t i = 0; i < kRows; ++i) {
        const PlayRow& r = kPlayRows[i];
        value[i] = r.cue ? 0 : kFullVolume;
        bound[i] = r.cue ? GetCueCount(r.slot) : kPercentBound;
    }
    PlayBgmById(0, nullptr, nullptr, 0, kFullVolume);
    phase = kPhasePlaying;
}

void DEBUG_CSoundTest::Play()
{
    for (int32_t i = 0; i < kRows; ++i)
        Printf(kSoundRowLine + i, i == row ? kColourCursor : kColourItem, "%s%s[%d]", i == row ? "->" : "  ",
               kPlayRows[i].label, int(value[i]));
    bool changed = false, play = false;
    // The reference is tied to the row as it was before the input. Up and down move the row but
    // set neither flag below, so the old value is never used with the new row.
    int32_t& v = value[row];
    if (DebugPadsRepeat(2, kMaskUp)) {
        row = row == 0 ? kRows - 1 : row - 1;
    } else if (DebugPadsRepeat(2, kMaskDown)) {
        row = row == kRows - 1 ? 0 : row + 1;
    } else if (DebugPadsRepeat(2, kMaskRight)) {
        // At the bound the value returns to 0: a volume goes from 100 to 0. A bound of 0 also
        // gives 0.
        v = v + 1 >= bound[row] ? 0 : v + 1;
        changed = true;
    } else if (DebugPadsRepeat(2, kMaskLeft)) {
        // Below 0 is bound - 1: -1 on a row without cues, which the front end refuses.
        v = v - 1 < 0 ? bound[row] - 1 : v - 1;
        changed = true;
    } else if (DebugPadsTrigger(2, kMaskStart) != 0) {
        play = true;
    }
    const PlayRow& r = kPlayRows[row];
    // A cue row sounds only on start, so stepping through its numbers is silent. A volume row
    // takes effect on each change and ignores start.
    if (r.cue && play) {
        std::fprintf(stderr, "debug menu: sound test: %s[%d]\n", r.label, int(v));
        PlaySoundById(r.kind, r.group, v, nullptr, nullptr, 0);
    } else if (!r.cue && changed) {
        std::fprintf(stderr, "debug menu: sound test: %s[%d]\n", r.label, int(v));
        FadeSoundSlotVolume(r.slot, v, 0);
    }
}
