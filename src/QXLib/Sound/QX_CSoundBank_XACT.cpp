/*
 * Plays cues from up to sixteen sound banks in an array of cue slots. CreateCueSlots has to come
 * first, because AddSoundBank and AddWaveBank refuse to work without slots. PlayCueByName and
 * PlayCueByNumber turn their argument into a bank number and a cue index, and PlayCue then picks a
 * slot, prepares the cue and starts it. The slot number it answers is the handle for the stop,
 * volume, pan and query calls, and it refers to a later cue once the slot is reused. Update steps
 * the master fade and passes its value to the slots, which do the per-cue work.
 */
#include "QXLib/Sound/QX_CSoundBank_XACT.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "QXLib/Sound/QX_CSoundEngine_XACT.h"
#include "QXLib/Sound/QX_CWaveBankDataBase_XACT.h"
#include "QXLib/System/QX_Report.h"
#include "platform/Audio.h"

// 0 is a valid index into the shared wave bank table, so unused places have to hold -1.
QX_CSoundBank_XACT::QX_CSoundBank_XACT() { std::fill(std::begin(m_waveBankEntries), std::end(m_waveBankEntries), -1); }

QX_CSoundBank_XACT::~QX_CSoundBank_XACT() { Release(); }

// Answers null for a negative number, so the -1 of a failed play can be passed to the slot calls
// without effect. The sign is tested before the cast, which would turn -1 into a huge unsigned
// number.
QX_CSoundCue_XACT* QX_CSoundBank_XACT::Slot(int32_t slot)
{
    if (!m_cueSlots || slot < 0 || uint32_t(slot) >= m_cueSlotCount)
        return nullptr;
    return &m_cueSlots[slot];
}

const QX_CSoundCue_XACT* QX_CSoundBank_XACT::GetCueSlot(int32_t slot) const
{
    return const_cast<QX_CSoundBank_XACT*>(this)->Slot(slot);
}

// Calling it again also drops the sound banks and wave banks through Release, so they have to be
// added anew. An n of 0 or less leaves the object without slots and still answers 1.
int QX_CSoundBank_XACT::CreateCueSlots(int32_t n)
{
    if (m_cueSlots)
        Release();
    m_cueSlotCount = n > 0 ? uint32_t(n) : 0;
    m_cueSlots = m_cueSlotCount ? std::make_unique<QX_CSoundCue_XACT[]>(m_cueSlotCount) : nullptr;
    return 1;
}

void QX_CSoundBank_XACT::Release()
{
    // StopAll spares the cues flagged to keep playing; those end with the slot array on the next
    // line.
    StopAll(1);
    m_cueSlots.reset(); // each slot releases its cue
    m_cueSlotCount = 0;
    // The banks go after the slots, since the cues were prepared from them and each slot in use
    // holds a pointer to its bank.
    for (uint32_t i = 0; i < m_soundBankCount; ++i)
        if (m_soundBanks[i])
            m_soundBanks[i]->Destroy();
    std::fill(std::begin(m_soundBanks), std::end(m_soundBanks), nullptr);
    m_soundBankCount = 0;
    // Gives back one reference per recorded entry; a wave bank that another object also registered
    // lives on.
    for (uint32_t i = 0; i < m_waveBankCount; ++i)
        QX_CWaveBankDataBase_XACT::ReleaseBank(m_waveBankEntries[i]);
    std::fill(std::begin(m_waveBankEntries), std::end(m_waveBankEntries), -1);
    m_waveBankCount = 0;
    m_masterFade = {1.0f, 1.0f, 0.0f};
    m_muteFlag = 0;
}

// 0 means that there are no slots or no place left. A bank that could not be made still answers 1
// and leaves a null place, which is why the other methods test each pointer.
int QX_CSoundBank_XACT::AddSoundBank(const void* data, uint32_t size)
{
    if (!m_cueSlots || m_soundBankCount >= kMaxSoundBanks)
        return 0;
    plat::audio::SoundBank* bank = nullptr;
    plat::audio::Engine* engine = QX_CSoundEngine_XACT::GetInstance().GetEngine();
    if (engine) {
        const plat::audio::Result hr = engine->CreateSoundBank(data, size, 0, 0, &bank);
        if (!plat::audio::Succeeded(hr))
            std::fprintf(stderr, "sound: %s\n", engine->GetLastError().c_str());
        QX_ASSERT_SITE(plat::audio::Succeeded(hr), "SUCCEEDED( hr )", "QX_CSoundBank_XACT::AddSoundBank",
                       "SoundBank 作成失敗");
    }
    // The place is taken even when the bank could not be made, so the numbering of the
    // object's cues stays that of its content.
    m_soundBanks[m_soundBankCount++] = bank;
    return 1;
}

int QX_CSoundBank_XACT::AddWaveBank(const void* data, uint32_t size)
{
    if (!m_cueSlots || m_waveBankCount >= kMaxSoundBanks)
        return 0;
    const int32_t entry = QX_CWaveBankDataBase_XACT::RegistBank(data, size);
    // The shared table is full: no place is used here, and the call still counts as done.
    if (entry < 0)
        return 1;
    m_waveBankEntries[m_waveBankCount++] = entry;
    return 1;
}

int32_t QX_CSoundBank_XACT::PlayCue(int32_t* outSlot, int32_t bankNumber, int32_t cueIndex,
                                    const QX_SoundPlayParams& params)
{
    // Set first, so that every early return below leaves -1 in it.
    if (outSlot)
        *outSlot = -1;
    if (bankNumber < 0 || uint32_t(bankNumber) >= m_soundBankCount || !m_cueSlots)
        return -1;

    int32_t chosen = -1;
    // A requested slot is taken even when it is busy, and its cue is cut off further down whatever
    // its flags. Without a request the first free slot wins.
    if (params.requestedSlot >= 0) {
        if (uint32_t(params.requestedSlot) >= m_cueSlotCount)
            return -1;
        chosen = params.requestedSlot;
    } else {
        for (uint32_t i = 0; i < m_cueSlotCount; ++i) {
            if (!m_cueSlots[i].InUse()) {
                chosen = int32_t(i);
                break;
            }
        }
    }

    // Counted before anything is cut off, so a refused request leaves the playing cues alone. With
    // instanceLimit 2 and two slots holding this cue, the call answers -1, even if the requested
    // slot is one of those two. The indices are compared in their low 16 bits because Prepare is
    // given only those.
    if (params.instanceLimit > 0 || params.startLimit > 0) {
        int32_t playing = 0, startedNow = 0;
        for (uint32_t i = 0; i < m_cueSlotCount; ++i) {
            const QX_CSoundCue_XACT& s = m_cueSlots[i];
            if (!s.InUse() || s.bankNumber != bankNumber || (s.cueIndex & 0xFFFF) != (cueIndex & 0xFFFF))
                continue;
            ++playing;
            if (s.age == 0)
                ++startedNow;
        }
        if (params.instanceLimit > 0 && playing >= params.instanceLimit)
            return -1;
        if (params.startLimit > 0 && startedNow >= params.startLimit)
            return -1;
    }

    if (chosen < 0) {
        // Every slot is busy: the longest-playing cue that may be cut off gives way.
        int32_t oldestAge = -1;
        for (uint32_t i = 0; i < m_cueSlotCount; ++i) {
            const QX_CSoundCue_XACT& s = m_cueSlots[i];
            // The strict comparison keeps the lowest slot among equals: unprotected ages 40, 90
            // and 90 choose slot 1.
            if (s.InUse() && !(s.params.flags & QX_SOUNDFLAG_PROTECTED) && s.age > oldestAge) {
                oldestAge = s.age;
                chosen = int32_t(i);
            }
        }
        if (chosen < 0)
            return -1;
    }

    QX_CSoundCue_XACT& slot = m_cueSlots[chosen];
    // The old cue is gone from here on, even if Prepare fails below. Release also puts both fades
    // back to their defaults, so volume and pan have to be set after the play call.
    slot.Release();
    plat::audio::SoundBank* bank = m_soundBanks[bankNumber];
    plat::audio::Cue* cue = nullptr;
    if (bank && plat::audio::Succeeded(bank->Prepare(uint16_t(cueIndex), 0, 0, &cue)) && cue) {
        slot.cue = cue;
        slot.volumeVariable = cue->GetVariableIndex("Volume");
        plat::audio::CueInstanceProperties props;
        slot.name[0] = '\0';
        slot.length = 0;
        if (plat::audio::Succeeded(cue->GetProperties(&props))) {
            if (props.numTracks >= 1)
                slot.length = int32_t(uint64_t(props.firstTrackDurationMs) * 60 / 1000);
            // The cue's name may be longer than the slot's; keep what fits, always terminated.
            const size_t n = strnlen(props.friendlyName, sizeof slot.name - 1);
            std::memcpy(slot.name, props.friendlyName, n);
            slot.name[n] = '\0';
        }
        slot.bankNumber = bankNumber;
        slot.cueIndex = cueIndex;
        slot.age = 0;
        slot.soundBank = bank;
        // Has to be stored before the Update below, which reads the flags to work out the volume.
        slot.params = params;
        cue->Play();
        // Applies the master volume at once instead of a frame later. At a master fade of 0.5 the
        // cue is sent 0.5; at 1.0, unmuted, nothing is sent, as that equals the slot's default.
        slot.Update(m_masterFade.current);
    }
    if (outSlot)
        *outSlot = chosen;
    return chosen;
}

// Each bank is asked for the name as given and then in lower case before the next bank is tried,
// so a lower-case match in bank 0 wins over an exact one in bank 1. Only A to Z are converted.
int32_t QX_CSoundBank_XACT::PlayCueByName(int32_t* outSlot, const char* name, const QX_SoundPlayParams& params)
{
    if (outSlot)
        *outSlot = -1;
    if (name == nullptr)
        return -1;
    std::string lower(name);
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    for (uint32_t i = 0; i < m_soundBankCount; ++i) {
        plat::audio::SoundBank* bank = m_soundBanks[i];
        if (!bank)
            continue;
        uint16_t index = bank->GetCueIndex(name);
        if (index == plat::audio::kInvalidIndex)
            index = bank->GetCueIndex(lower.c_str());
        // The first bank that knows the name decides: if PlayCue refuses, later banks are not
        // tried.
        if (index != plat::audio::kInvalidIndex)
            return PlayCue(outSlot, int32_t(i), index, params);
    }
    return -1;
}

// Numbers run through the banks in the order they were added. With banks of 10 and 5 cues, number
// 12 becomes cue 2 of bank 1, and 15 answers -1.
int32_t QX_CSoundBank_XACT::PlayCueByNumber(int32_t* outSlot, int32_t number, const QX_SoundPlayParams& params)
{
    if (outSlot)
        *outSlot = -1;
    if (number < 0)
        return -1;
    for (uint32_t i = 0; i < m_soundBankCount; ++i) {
        uint16_t cues = 0;
        if (m_soundBanks[i])
            m_soundBanks[i]->GetNumCues(&cues);
        if (number < int32_t(cues))
            return PlayCue(outSlot, int32_t(i), number, params);
        number -= cues;
    }
    return -1;
}

void QX_CSoundBank_XACT::StopCue(int32_t slot)
{
    QX_CSoundCue_XACT* s = Slot(slot);
    if (s && s->cue)
        s->cue->Stop(0);
}

// An immediate stop frees the slot on the spot. Otherwise the cue stays in its slot, which counts
// as in use until a later Update finds the cue stopped.
void QX_CSoundBank_XACT::StopSlots(int immediately, bool force)
{
    for (uint32_t i = 0; i < m_cueSlotCount; ++i) {
        QX_CSoundCue_XACT& s = m_cueSlots[i];
        if (!s.cue || (!force && (s.params.flags & QX_SOUNDFLAG_KEEP_ON_STOPALL)))
            continue;
        if (immediately)
            s.Release();
        else
            s.cue->Stop(0);
    }
}

void QX_CSoundBank_XACT::StopAll(int immediately) { StopSlots(immediately, false); }

void QX_CSoundBank_XACT::StopAllForce(int immediately) { StopSlots(immediately, true); }

// Asks the engine for the state instead of using InUse, since a slot can still hold a cue that has
// already stopped.
bool QX_CSoundBank_XACT::IsAnyPlaying()
{
    for (uint32_t i = 0; i < m_cueSlotCount; ++i) {
        uint32_t state = 0;
        if (m_cueSlots[i].cue && plat::audio::Succeeded(m_cueSlots[i].cue->GetState(&state)) &&
            (state & plat::audio::kStatePlaying))
            return true;
    }
    return false;
}

bool QX_CSoundBank_XACT::IsCuePlaying(int32_t slot, char* outName)
{
    QX_CSoundCue_XACT* s = Slot(slot);
    if (!s)
        return false;
    // Copies the whole array, so outName needs room for 64 bytes. The name outlives Release, so a
    // free slot gives that of its last named cue.
    if (outName)
        std::memcpy(outName, s->name, sizeof s->name);
    uint32_t state = 0;
    return s->cue && plat::audio::Succeeded(s->cue->GetState(&state)) && (state & plat::audio::kStatePlaying);
}

int32_t QX_CSoundBank_XACT::GetCueLength(int32_t slot)
{
    QX_CSoundCue_XACT* s = Slot(slot);
    return s ? s->GetLength() : 0;
}

int32_t QX_CSoundBank_XACT::GetCueAge(int32_t slot)
{
    QX_CSoundCue_XACT* s = Slot(slot);
    return s ? s->age : 0;
}

// Only the fade changes here; the cues hear of it at the next Update.
void QX_CSoundBank_XACT::SetBankVolume(float volume, int32_t frames) { m_masterFade.Start(volume, frames); }

void QX_CSoundBank_XACT::SetCueVolume(int32_t slot, float volume, int32_t frames)
{
    if (QX_CSoundCue_XACT* s = Slot(slot))
        s->volumeFade.Start(volume, frames);
}

void QX_CSoundBank_XACT::SetCuePan(int32_t slot, float pan, int32_t frames)
{
    // The limits keep both gains in SendPan, 1 - pan and 1 + pan, from going negative.
    if (QX_CSoundCue_XACT* s = Slot(slot))
        s->panFade.Start(std::clamp(pan, -1.0f, 1.0f), frames);
}

void QX_CSoundBank_XACT::SetMuteFlag(int32_t flag)
{
    m_muteFlag = flag;
    // A slot keeps this flag through Release, so cues started in it later are muted too.
    for (uint32_t i = 0; i < m_cueSlotCount; ++i)
        m_cueSlots[i].muted = flag;
}

// The volume last applied, with master fade and mute included, not the fade's target. A free slot
// answers 1.0, an invalid number 0.0.
float QX_CSoundBank_XACT::GetCueVolume(int32_t slot)
{
    QX_CSoundCue_XACT* s = Slot(slot);
    return s ? s->appliedVolume : 0.0f;
}

uint32_t QX_CSoundBank_XACT::GetCueSlotCount() { return m_cueSlotCount; }

int32_t QX_CSoundBank_XACT::GetTotalCueCount()
{
    int32_t total = 0;
    for (uint32_t i = 0; i < m_soundBankCount; ++i) {
        uint16_t cues = 0;
        if (m_soundBanks[i])
            m_soundBanks[i]->GetNumCues(&cues);
        total += cues;
    }
    return total;
}

bool QX_CSoundBank_XACT::HasCue(const char* name)
{
    for (uint32_t i = 0; i < m_soundBankCount; ++i)
        if (m_soundBanks[i] && m_soundBanks[i]->GetCueIndex(name) != plat::audio::kInvalidIndex)
            return true;
    return false;
}

void QX_CSoundBank_XACT::Update()
{
    // Stepped before the slots so that they use this frame's value. Fades and ages count calls, so
    // this should run once per frame.
    m_masterFade.Step();
    for (uint32_t i = 0; i < m_cueSlotCount; ++i)
        m_cueSlots[i].Update(m_masterFade.current);
}
