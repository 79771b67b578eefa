/*
 * Plays, stops and fades sounds by play slot, and fills those slots from sound packages. A type
 * and channel, or a fixed number, gives the slot; the slot table gives a bank handle, and the
 * manager gives the bank that does the work. A slot must be set up before it can play; until then
 * calls on it answer 0. The priority tables made by BuildSoundInfo are read back by PlaySound. The
 * save reader, the slot assignments and the held volumes are file-wide state shared by all
 * callers.
 */
#include "TZSrc/Sound/SoundFrontEnd.h"

#include "platform/AudioBankReader.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "QXLib/Core/CHashTable.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Sound/QX_CSoundBank.h"
#include "QXLib/Sound/QX_CSoundBankManager.h"
#include "QXLib/Sound/QX_CSoundEngine.h"
#include "QXLib/System/Win/QXWin_CApplication.h"
#include "TZSrc/Sound/CHashNodeSoundInfo.h"
#include "TZSrc/Sound/SoundSlotTable.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "platform/ByteReader.h"

namespace {

constexpr int32_t kPlayOnceFlag = 0x10000;  // PlaySound: a cue already playing does not start again
constexpr int32_t kDefaultPriority = 50;
constexpr uint32_t kNsPackageWord = 624;    // save record word naming the "sound/ns/" package
constexpr uint32_t kNsPackageBuffer = 11;

int32_t (*g_saveReader)(uint32_t) = nullptr;
const int32_t* g_assignments = nullptr;
int32_t g_assignmentCount = 0;

// Without a reader every word reads as 0, which makes LoadNsPackage choose ns000.pac.
int32_t SaveWord(uint32_t offset) { return g_saveReader ? g_saveReader(offset) : 0; }

// The bank object of a play slot, null when the slot is out of range or empty.
QX_CSoundBank* BankOfSlot(int32_t slot, int32_t* outHandle = nullptr)
{
    int32_t handle = 0;
    if (!GetSoundSlotTable().GetHandle(&handle, slot))
        return nullptr;
    if (outHandle)
        *outHandle = handle;
    return QX_CSoundBankManager::GetInstance().GetSoundBank(handle);
}

std::string WithoutExtension(const char* name)
{
    std::string s = name ? name : "";
    // Only the last dot counts: "a.b.wav" becomes "a.b". A name without a dot stays whole, and
    // null gives an empty string.
    const size_t dot = s.rfind('.');
    if (dot != std::string::npos)
        s.resize(dot);
    return s;
}

// A limit or slot of -1 means the caller asks for none in particular. The priority of 100 is the
// same for every play; the looked-up priority only decides in PlaySound whether a cue may start.
QX_SoundPlayParams Params(int32_t flags, int32_t instanceLimit = -1, int32_t startLimit = -1,
                          int32_t requestedSlot = -1)
{
    QX_SoundPlayParams p;
    p.flags = flags;
    p.instanceLimit = instanceLimit;
    p.startLimit = startLimit;
    p.requestedSlot = requestedSlot;
    p.priority = 100;
    return p;
}

// Plays by name or by number in a play slot and reports handle and cue slot.
int Play(int32_t slot, const char* name, int32_t number, const QX_SoundPlayParams& params, int32_t* outBank,
         int32_t* outCue)
{
    // Cleared before anything can fail, so a caller never acts on an old cue slot. outBank is
    // different: it stays untouched when the slot has no bank, and is written even if the cue then
    // does not start.
    if (outCue)
        *outCue = -1;
    int32_t handle = 0;
    QX_CSoundBank* bank = BankOfSlot(slot, &handle);
    if (bank == nullptr)
        return 0;
    if (outBank)
        *outBank = handle;
    int32_t cue = -1;
    // A null name selects play by number. That is why the by-name functions turn a null name into
    // "": passed on as null, it would play cue number 0.
    if (name)
        bank->PlayCueByName(&cue, WithoutExtension(name).c_str(), params);
    else
        bank->PlayCueByNumber(&cue, number, params);
    if (outCue)
        *outCue = cue;
    return cue >= 0 ? 1 : 0;
}

int PlayWithVolume(int32_t slot, const char* name, int32_t number, const QX_SoundPlayParams& params, int32_t* outBank,
                   int32_t* outCue, int32_t volume)
{
    // A local cue slot is needed because outCue may be null while the volume call still has to
    // know which cue started.
    int32_t cue = -1;
    const int started = Play(slot, name, number, params, outBank, &cue);
    if (outCue)
        *outCue = cue;
    // A start means Play has just found this slot's bank, so it is used without a null test. The
    // volume is a percentage, 80 giving 0.8, and applies at once with 0 frames.
    if (started)
        BankOfSlot(slot)->SetCueVolume(cue, float(volume) / 100.0f, 0);
    return started;
}

// Answers the priority stored for a cue name. A slot without a table and a name without an entry
// both give 50, so a cue that is not listed ranks in the middle instead of being refused.
int32_t LookUpPriority(int32_t slot, const std::string& name)
{
    CHashTable* table = GetSoundInfoTable(slot);
    if (table == nullptr)
        return kDefaultPriority;
    std::string upper = name;
    // Only a to z are raised, by arithmetic, so the key does not depend on the process's locale.
    for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    const CHashKeyC32BYTE key(upper.c_str());
    CHashNode* node = table->Find(&key);
    return node ? static_cast<CHashNodeSoundInfo*>(node)->priority : kDefaultPriority;
}

// The answer says whether the slot had a bank, not whether anything was playing in it.
int StopSlotAll(int32_t slot, int immediately)
{
    QX_CSoundBank* bank = BankOfSlot(slot);
    if (bank == nullptr)
        return 0;
    bank->StopAll(immediately);
    return 1;
}

int FadeSlot(int32_t slot, int32_t percent, int32_t frames)
{
    QX_CSoundBank* bank = BankOfSlot(slot);
    if (bank == nullptr)
        return 0;
    bank->SetBankVolume(float(percent) / 100.0f, frames);
    return 1;
}

int FadeSlots(std::initializer_list<int32_t> slots, int32_t percent, int32_t frames)
{
    int any = 0;
    // The |= calls FadeSlot for every slot in the list, whatever the earlier ones answered. The
    // result is 1 when at least one slot had a bank, and slots without one are passed over.
    for (int32_t slot : slots)
        any |= FadeSlot(slot, percent, frames);
    return any;
}

void SetCategory(const char* name, int32_t percent)
{
    QX_CSoundBankManager& manager = QX_CSoundBankManager::GetInstance();
    // The master volume is multiplied in at the time of the call, so set it before the categories.
    // With a master of 0.5, 80 percent sends 40; any fraction is cut off. Without an engine
    // nothing is sent.
    if (QX_CSoundEngine* engine = manager.GetEngine())
        engine->SetCategoryVolume(name, float(int32_t(manager.GetMasterVolume() * float(percent))));
}

// The package in a file buffer, checked before its entries are used. False (with the
// reason on stderr) when the buffer is empty or holds no valid package.
bool OpenBufferPackage(uint32_t buffer, QX_CPackage* out)
{
    FileBufferTable& files = FileBufferTable::GetInstance();
    if (files.GetBuffer(buffer) == nullptr)
        return false;
    std::string error;
    const std::string name = "file buffer " + std::to_string(buffer);
    if (!out->Open(files.GetBuffer(buffer), size_t(files.GetSize(buffer)), name.c_str(), &error)) {
        std::fprintf(stderr, "sound: %s\n", error.c_str());
        return false;
    }
    return true;
}

using plat::bytes::I32;

// One data table: int32 row count, int32 row stride, int32 data offset, then column
// descriptors of 72 bytes {char name[64], int32 type, int32 offset} up to the data offset,
// then the rows. A table that does not hold together adds nothing.
void AddSoundInfoRows(const uint8_t* data, uint32_t size, CHashTable* table, CHashNodeFactorySoundInfo* factory)
{
    constexpr uint32_t kHeader = 12, kColumn = 72;
    if (data == nullptr || size < kHeader)
        return;
    const int32_t rows = I32(data), stride = I32(data + 4), dataOffset = I32(data + 8);
    if (rows <= 0)
        return;
    // The order of the tests matters: dataOffset is known to be within size before it is
    // subtracted, and the product is taken in 64 bits so that large counts cannot wrap. With size
    // 1000 and dataOffset 156, 844 bytes remain: at stride 40, 21 rows (840) fit and 22 (880) are
    // refused.
    if (stride <= 0 || dataOffset < int32_t(kHeader) || uint32_t(dataOffset) > size ||
        uint64_t(rows) * uint64_t(stride) > size - uint32_t(dataOffset))
        return;
    // A negative offset marks a column not found yet.
    struct Column {
        int32_t type = -1;
        int32_t offset = -1;
    } filename, priority;
    // A dataOffset of 156 gives (156 - 12) / 72 = 2 columns. Bytes too few for a whole descriptor
    // are ignored.
    const uint32_t columns = (uint32_t(dataOffset) - kHeader) / kColumn;
    for (uint32_t c = 0; c < columns; ++c) {
        const uint8_t* d = data + kHeader + c * kColumn;
        const char* name = reinterpret_cast<const char*>(d);
        // The limit of 64 keeps the comparison inside the name field even when the name has no
        // terminator.
        Column* which = std::strncmp(name, "filename", 64) == 0   ? &filename
                        : std::strncmp(name, "priority", 64) == 0 ? &priority
                                                                  : nullptr;
        // The first column of a name with a usable offset wins; later duplicates are ignored.
        if (which && which->offset < 0) {
            which->type = I32(d + 64);
            which->offset = I32(d + 68);
        }
    }
    if (filename.offset < 0 || filename.offset >= stride || priority.offset < 0)
        return;
    // Bytes a priority cell takes by column type. An unknown type takes 0, because its cell is
    // never read and the priority becomes 0.
    const int32_t cellSize = priority.type == 0 || priority.type == 1 ? 4 : priority.type == 3 ? 1 : priority.type == 4 ? 2 : 0;
    // The size is subtracted from the stride, not added to the offset, so a huge offset cannot
    // overflow. A stride smaller than the cell gives a negative limit and is refused too.
    if (priority.offset > stride - cellSize)
        return;
    for (int32_t r = 0; r < rows; ++r) {
        const uint8_t* row = data + dataOffset + int64_t(r) * stride;
        const char* text = reinterpret_cast<const char*>(row + filename.offset);
        // The search stops at the end of the row, so the string built from the text below cannot
        // run into the next row or past the data.
        const void* end = std::memchr(text, 0, size_t(stride - filename.offset));
        if (end == nullptr)
            continue; // a name without its end is not a name
        int32_t value = 0;
        const uint8_t* cell = row + priority.offset;
        switch (priority.type) {
        case 0:
            value = I32(cell);
            break;
        case 1: {
            float f;
            const int32_t bits = I32(cell);
            std::memcpy(&f, &bits, sizeof f);
            // Converting NaN or a value outside int32 would be undefined, so those become 0. Other
            // values lose their fraction: 49.9 gives 49.
            value = (f > -2147483648.0f && f < 2147483648.0f) ? int32_t(f) : 0;
            break;
        }
        case 3:
            value = int8_t(cell[0]);
            break;
        case 4:
            value = plat::bytes::I16(cell);
            break;
        default:
            value = 0;
            break;
        }
        std::string key = WithoutExtension(text);
        // The key holds 31 characters, so longer names are cut, and names that differ only after
        // that share a key.
        if (key.size() > 31)
            key.resize(31);
        auto* node = static_cast<CHashNodeSoundInfo*>(table->CreateNode(factory));
        // A node that cannot be made ends this data table; the rows added before it stay.
        if (node == nullptr)
            return;
        node->key.Set(key.c_str());
        node->priority = value;
    }
}

} // namespace

void SetSoundSaveRecordReader(int32_t (*reader)(uint32_t offset)) { g_saveReader = reader; }

// Only the pointer is kept, so the array must outlive its use by PlayMappedSlotById. Null sets the
// count to 0, which makes every key there out of range.
void SetSoundSlotAssignments(const int32_t* slots, int32_t count)
{
    g_assignments = slots;
    g_assignmentCount = slots ? count : 0;
}

int PlaySound(int32_t type, int32_t channel, const char* name, int32_t* outBank, int32_t* outCue, int32_t flags,
              SoundPriorityRequest* priority)
{
    if (outCue)
        *outCue = -1;
    const int32_t slot = GetSoundSlotIndex(type, channel);
    // The bank is tested before the priority, so a sound that has nowhere to play leaves the
    // caller's priority untouched.
    if (slot < 0 || BankOfSlot(slot) == nullptr)
        return 0;
    if (priority) {
        const int32_t p = LookUpPriority(slot, WithoutExtension(name));
        // Only a lower priority is refused; an equal one may start. With 50 current, a cue of 49
        // is refused, and one without an entry (50) passes.
        if (priority->current && p < *priority->current)
            return 0;
        // Written once the test is passed, before the cue is started, so it may change even when
        // the play then answers 0.
        if (priority->out)
            *priority->out = p;
    }
    // Channels 3, 4 and 5 each ask for a cue slot of their own, 0, 1 and 2; other channels ask for
    // none.
    const int32_t requested = channel == 3 ? 0 : channel == 4 ? 1 : channel == 5 ? 2 : -1;
    return Play(slot, name ? name : "", 0, Params(flags, (flags & kPlayOnceFlag) ? 1 : -1, 1, requested), outBank, outCue);
}

// Plays by number without a priority test. Unlike in PlaySound, the play-once flag sets no
// instance limit, and only channel 3 asks for a fixed cue slot.
int PlaySoundById(int32_t type, int32_t channel, int32_t number, int32_t* outBank, int32_t* outCue, int32_t flags)
{
    if (outCue)
        *outCue = -1;
    const int32_t slot = GetSoundSlotIndex(type, channel);
    if (slot < 0)
        return 0;
    return Play(slot, nullptr, number, Params(flags, -1, 1, channel == 3 ? 0 : -1), outBank, outCue);
}

int32_t GetCueCount(int32_t slot)
{
    QX_CSoundBank* bank = BankOfSlot(slot);
    return bank ? bank->GetTotalCueCount() : 0;
}

int PlayBgmByName(const char* name, int32_t* outBank, int32_t* outCue, int32_t flags, int32_t volume)
{
    // The running music stops first, so it is gone even when the new cue cannot be started.
    StopBgm();
    return PlayWithVolume(5, name ? name : "", 0, Params(flags), outBank, outCue, volume);
}

int PlayBgmById(int32_t number, int32_t* outBank, int32_t* outCue, int32_t flags, int32_t volume)
{
    StopBgm();
    return PlayWithVolume(5, nullptr, number, Params(flags), outBank, outCue, volume);
}

// Leaves the music in slot 5 playing; the two run side by side in their own slots.
int PlaySubBgmById(int32_t number, int32_t* outBank, int32_t* outCue, int32_t flags, int32_t volume)
{
    return PlayWithVolume(6, nullptr, number, Params(flags), outBank, outCue, volume);
}

int PlaySlot4ByName(const char* name, int32_t* outBank, int32_t* outCue, int32_t flags, int32_t volume)
{
    return PlayWithVolume(4, name ? name : "", 0, Params(flags), outBank, outCue, volume);
}

int PlaySlot4ById(int32_t number, int32_t* outBank, int32_t* outCue, int32_t flags, int32_t volume)
{
    return PlayWithVolume(4, nullptr, number, Params(flags), outBank, outCue, volume);
}

int PlaySlot1ByName(const char* name, int32_t* outBank, int32_t* outCue, int32_t flags)
{
    return Play(1, name ? name : "", 0, Params(flags, -1, -1, 0), outBank, outCue);
}

int PlaySlot21ByName(int32_t cueSlot, const char* name, int32_t* outBank, int32_t* outCue, int32_t flags)
{
    // The caller picks the cue slot, the same number that StopSlot21Cue takes to stop that cue
    // alone.
    return Play(21, name ? name : "", 0, Params(flags, -1, -1, cueSlot), outBank, outCue);
}

int PlayMappedSlotById(int32_t number, int32_t* outBank, int32_t* outCue, int32_t key, int32_t volume)
{
    if (outCue)
        *outCue = -1;
    // The key indexes the array given to SetSoundSlotAssignments, whose entries are slot numbers.
    // They are range-tested as well, so a negative entry can stand for no slot.
    if (key < 0 || key >= g_assignmentCount)
        return 0;
    const int32_t slot = g_assignments[key];
    if (slot < 0 || slot >= SoundSlotTable::kSlotCount)
        return 0;
    return PlayWithVolume(slot, nullptr, number, Params(0), outBank, outCue, volume);
}

int StopSound(int32_t type, int32_t channel)
{
    const int32_t slot = GetSoundSlotIndex(type, channel);
    if (slot < 0)
        return 0;
    // Channel 0 also silences the music slots 5, 2 and 3. The answer speaks for the channel's own
    // slot only, so it can be 0 although music was stopped.
    if (channel == 0)
        StopBgm();
    return StopSlotAll(slot, 1);
}

int StopSoundForce(int32_t type, int32_t channel)
{
    const int32_t slot = GetSoundSlotIndex(type, channel);
    if (slot < 0)
        return 0;
    if (channel == 0)
        StopBgm();
    QX_CSoundBank* bank = BankOfSlot(slot);
    if (bank == nullptr)
        return 0;
    bank->StopAllForce(1);
    return 1;
}

int StopSoundCue(int32_t type, int32_t channel, int32_t cueSlot)
{
    const int32_t slot = GetSoundSlotIndex(type, channel);
    if (slot < 0)
        return 0;
    if (channel == 0)
        StopBgm();
    QX_CSoundBank* bank = BankOfSlot(slot);
    if (bank == nullptr)
        return 0;
    bank->StopCue(cueSlot);
    return 1;
}

int FadeSound(int32_t type, int32_t channel, int32_t percent, int32_t frames)
{
    const int32_t slot = GetSoundSlotIndex(type, channel);
    if (slot < 0)
        return 0;
    if (channel == 0)
        StopBgm();
    return FadeSlot(slot, percent, frames);
}

int StopBgm()
{
    int any = 0;
    for (int32_t slot : {5, 2, 3})
        any |= StopSlotAll(slot, 1);
    return any;
}

int StopSubBgm() { return StopSlotAll(6, 1); }

int StopSlot4() { return StopSlotAll(4, 1); }

// The one whole-slot stop here that does not ask for an immediate end.
int StopSlot1() { return StopSlotAll(1, 0); }

int StopSlot21Cue(int32_t cueSlot)
{
    QX_CSoundBank* bank = BankOfSlot(21);
    if (bank == nullptr)
        return 0;
    bank->StopCue(cueSlot);
    return 1;
}

int FadeSoundSlotVolume(int32_t slot, int32_t percent, int32_t frames) { return FadeSlot(slot, percent, frames); }

int FadeSubBgmVolume(int32_t percent, int32_t frames) { return FadeSlot(6, percent, frames); }

// Slot 6 is in none of the three groups, so the sub BGM keeps its volume; FadeSubBgmVolume is for
// that. Slot 24 is in two groups and simply receives the same fade twice.
int FadeAllBgmVolume(int32_t percent, int32_t frames)
{
    int any = FadeBgmVolume(percent, frames);
    any |= FadeSlotGroup2(percent, frames);
    any |= FadeSlotGroup3(percent, frames);
    return any;
}

int FadeBgmVolume(int32_t percent, int32_t frames) { return FadeSlots({2, 3, 4, 5}, percent, frames); }

int FadeSlotGroup2(int32_t percent, int32_t frames) { return FadeSlots({7, 8, 21, 23, 24, 1}, percent, frames); }

int FadeSlotGroup3(int32_t percent, int32_t frames) { return FadeSlots({0, 24, 11, 12, 19, 20, 22}, percent, frames); }

int FadeSeVolume(int32_t percent, int32_t frames)
{
    return FadeSlots({GetSoundSlotIndex(4, 2), GetSoundSlotIndex(4, 11)}, percent, frames);
}

int FadeOtherSoundVolumes(int32_t percent, int32_t frames)
{
    // Both groups are faded before the answers are joined; a || between the calls would skip group
    // 3 whenever group 2 had a bank.
    const int group2 = FadeSlotGroup2(percent, frames);
    const int group3 = FadeSlotGroup3(percent, frames);
    return group2 | group3;
}

int SetCueVolumeByHandle(int32_t bankHandle, int32_t cueSlot, int32_t percent, int32_t frames)
{
    // Takes the bank handle and cue slot that a play function reported, so the slot table is not
    // consulted.
    QX_CSoundBank* bank = QX_CSoundBankManager::GetInstance().GetSoundBank(bankHandle);
    if (bank == nullptr)
        return 0;
    bank->SetCueVolume(cueSlot, float(percent) / 100.0f, frames);
    return 1;
}

namespace {
// The percentages as last asked for, before the master volume is multiplied in. They are recorded
// even when there is no engine to receive them.
HeldVolumes g_heldVolumes;
} // namespace

void SetMasterVolume(int32_t percent)
{
    g_heldVolumes.master = percent;
    QX_CSoundBankManager::GetInstance().SetMasterVolume(float(percent) / 100.0f);
}
void SetMusicVolume(int32_t percent) { SetCategory("Music", g_heldVolumes.music = percent); }
void SetBgSeVolume(int32_t percent) { SetCategory("BgSe", g_heldVolumes.bgSe = percent); }
void SetSeVolume(int32_t percent) { SetCategory("Se", g_heldVolumes.se = percent); }
void SetSVoiceVolume(int32_t percent) { SetCategory("SVoice", g_heldVolumes.sVoice = percent); }
void SetVoiceVolume(int32_t percent) { SetCategory("Voice", g_heldVolumes.voice = percent); }
HeldVolumes GetHeldVolumes() { return g_heldVolumes; }

int SetupSoundSlot(int32_t slot, const QX_CPackage* packages, int32_t count, int recreate)
{
    if (slot < 0 || slot >= SoundSlotTable::kSlotCount)
        return 0;
    QX_CSoundBankManager& manager = QX_CSoundBankManager::GetInstance();
    SoundSlot& entry = GetSoundSlotTable().slots[slot];
    // Recreating keeps the slot's handle and replaces only what is behind it.
    if (recreate && entry.loaded) {
        if (!manager.RecreateBank(entry.bankHandle))
            return 0;
    } else {
        // An empty slot gets a new object even when asked to recreate: handle 0 is the
        // sound effects' object, which must not be replaced.
        int32_t handle = -1;
        if (!manager.CreateBank(&handle))
            return 0;
        entry.bankHandle = handle;
        entry.loaded = 1;
    }
    QX_CSoundBank* bank = manager.GetSoundBank(entry.bankHandle);
    if (bank == nullptr)
        return 0;
    bank->CreateCueSlots(GetSoundSlotCueCount(slot));
    // With null packages the loop does not run: the slot is ready, with cue slots but no cues, and
    // the answer is still 1.
    for (int32_t i = 0; packages && i < count; ++i) {
        const QX_CPackage& package = packages[i];
        if (!package.IsOpen())
            continue;
        // The first half of a package holds sound banks, the second half their wave banks in the
        // same order. With 6 files n is 3, so sound bank 0 goes with wave bank 3. The last file of
        // an odd number is left out. The wave bank is added before the sound bank that goes with
        // it.
        const uint32_t n = package.GetFileNum() / 2;
        for (uint32_t j = 0; j < n; ++j) {
            bank->AddWaveBank(package.GetFileData(j + n), package.GetFileSize(j + n));
            bank->AddSoundBank(package.GetFileData(j), package.GetFileSize(j));
        }
    }
    return 1;
}

bool CheckSoundPackage(const QX_CPackage& package, std::string* error)
{
    // Pairs the entries as SetupSoundSlot does, but reads them into models that are thrown away,
    // so no bank changes. The first bad entry ends the check, and a package with fewer than two
    // files passes.
    const uint32_t n = package.GetFileNum() / 2;
    std::string why;
    for (uint32_t j = 0; j < n; ++j) {
        plat::audio::WaveBankModel waves;
        if (!plat::audio::ReadWaveBank(package.GetFileData(j + n), package.GetFileSize(j + n), &waves, &why)) {
            if (error)
                *error = "entry " + std::to_string(j + n) + " is not a wave bank: " + why;
            return false;
        }
        plat::audio::SoundBankModel sounds;
        if (!plat::audio::ReadSoundBank(package.GetFileData(j), package.GetFileSize(j), &sounds, &why)) {
            if (error)
                *error = "entry " + std::to_string(j) + " is not a sound bank: " + why;
            return false;
        }
    }
    return true;
}

int LoadSystemSounds(uint32_t* brokenBuffer, std::string* error)
{
    // Every sound stops before the window goes.
    QXWin_CApplication::SetStopAllSound(&StopAllSound);
    const struct {
        int32_t slot;
        uint32_t buffer;
    } system[] = {{0, 4}, {2, 7}, {3, 8}};
    // The start-up's own packages are checked before any is used: a damaged one ends the
    // start-up as a damaged archive does.
    QX_CPackage packages[3];
    bool opened[3] = {};
    // All three are opened and checked before the second loop sets up any slot. A buffer that
    // cannot be opened is no failure: its slot is set up without cues.
    for (size_t i = 0; i < 3; ++i) {
        opened[i] = OpenBufferPackage(system[i].buffer, &packages[i]);
        std::string why;
        if (opened[i] && !CheckSoundPackage(packages[i], &why)) {
            if (brokenBuffer)
                *brokenBuffer = system[i].buffer;
            if (error)
                *error = why;
            return 0;
        }
    }
    // A failure here writes neither brokenBuffer nor error, so the caller can tell a bank that
    // could not be made from a damaged package.
    for (size_t i = 0; i < 3; ++i)
        if (!SetupSoundSlot(system[i].slot, opened[i] ? &packages[i] : nullptr, opened[i] ? 1 : 0, 0))
            return 0;
    QX_CSoundBankManager::GetInstance().SetLevel(0);
    return 1;
}

int LoadNsPackage(int32_t* outRequest)
{
    const std::string path =
        std::string("data/") + "sound/ns/" + (SaveWord(kNsPackageWord) == 0 ? "ns000.pac" : "ABCD.pac");
    const int64_t size = QXWin_CFileReader_Thread::GetInstance().GetFileSize(path.c_str(), 0);
    // A negative size means the file cannot be read, and the buffer takes its size as int32.
    if (size < 0 || size > INT32_MAX)
        return 0;
    FileBufferTable& files = FileBufferTable::GetInstance();
    // The buffer must exist before the read is requested, because the read writes into it.
    // LoadNsSounds may use it only once the request in outRequest has finished.
    if (!files.Alloc(kNsPackageBuffer, int32_t(size)))
        return 0;
    return QX_CFileRequestManager::GetInstance().RequestRead(files.GetBuffer(kNsPackageBuffer), path.c_str(), 0, 0, 0,
                                                             outRequest);
}

int LoadNsSounds()
{
    QX_CPackage package;
    const bool ok = OpenBufferPackage(kNsPackageBuffer, &package);
    // Recreates slot 1 when it is already loaded, so its handle stays the same. Without a valid
    // package the slot ends up without cues.
    const int r = SetupSoundSlot(1, ok ? &package : nullptr, ok ? 1 : 0, 1);
    GetSoundSlotTable().nsPackageNumber = SaveWord(kNsPackageWord);
    return r;
}

int BuildSoundInfo(int32_t slot, const QX_CPackage* packages, int32_t count)
{
    if (slot < 0 || slot >= SoundSlotTable::kSlotCount)
        return 0;
    // The old table goes first, so a call without packages leaves the slot with none and every cue
    // at the default priority.
    SetSoundInfoTable(slot, nullptr);
    if (packages == nullptr || count <= 0)
        return 0;
    uint32_t entries = 0;
    for (int32_t i = 0; i < count; ++i)
        if (packages[i].IsOpen())
            entries += packages[i].GetFileNum();
    auto* table = new CHashTable(entries);
    CHashNodeFactorySoundInfo factory;
    for (int32_t i = 0; i < count; ++i) {
        const QX_CPackage& package = packages[i];
        if (!package.IsOpen())
            continue;
        // Every file in a package is tried as a data table; one that does not fit the layout adds
        // no rows.
        for (uint32_t e = 0; e < package.GetFileNum(); ++e)
            AddSoundInfoRows(package.GetFileData(e), package.GetFileSize(e), table, &factory);
    }
    // Built after the last row and before the slot receives it, so a look-up never meets an
    // unfinished table.
    table->Build();
    SetSoundInfoTable(slot, table);
    return 1;
}
