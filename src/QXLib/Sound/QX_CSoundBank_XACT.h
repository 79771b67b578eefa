/*
 * Implements the sound bank interface with an owned array of cue slots, owned sound banks and
 * counted references into the shared wave bank table. CreateCueSlots comes before the banks, the
 * banks before the play calls, and Update runs each frame. Release returns the object to its empty
 * state, after which it can be set up again.
 */
#pragma once
// The sound bank object on the platform audio engine, and its factory.
#include <cstdint>
#include <memory>

#include "QXLib/Sound/QX_CSoundBank.h"

namespace plat::audio {
class SoundBank;
}

class QX_CSoundBank_XACT : public QX_CSoundBank {
public:
    // Limits the sound banks and the wave banks separately, sixteen of each.
    static constexpr uint32_t kMaxSoundBanks = 16;

    QX_CSoundBank_XACT();
    ~QX_CSoundBank_XACT() override; // releases everything
    // A copy would destroy the same sound banks and drop the same wave bank references a second
    // time.
    QX_CSoundBank_XACT(const QX_CSoundBank_XACT&) = delete;
    QX_CSoundBank_XACT& operator=(const QX_CSoundBank_XACT&) = delete;

    int CreateCueSlots(int32_t n) override;
    void Release() override;
    int AddSoundBank(const void* data, uint32_t size) override;
    int AddWaveBank(const void* data, uint32_t size) override;
    int32_t PlayCueByName(int32_t* outSlot, const char* name, const QX_SoundPlayParams& params) override;
    int32_t PlayCueByNumber(int32_t* outSlot, int32_t number, const QX_SoundPlayParams& params) override;
    void StopCue(int32_t slot) override;
    void StopAll(int immediately) override;
    void StopAllForce(int immediately) override;
    bool IsAnyPlaying() override;
    bool IsCuePlaying(int32_t slot, char* outName) override;
    int32_t GetCueLength(int32_t slot) override;
    int32_t GetCueAge(int32_t slot) override;
    void SetBankVolume(float volume, int32_t frames) override;
    void SetCueVolume(int32_t slot, float volume, int32_t frames) override;
    void SetCuePan(int32_t slot, float pan, int32_t frames) override;
    void SetMuteFlag(int32_t flag) override;
    float GetCueVolume(int32_t slot) override;
    uint32_t GetCueSlotCount() override;
    int32_t GetTotalCueCount() override;
    bool HasCue(const char* name) override;
    void Update() override;

    // The core of both play operations. -1 when nothing can play; when the cue cannot be
    // prepared the slot stays free but its number is still answered.
    int32_t PlayCue(int32_t* outSlot, int32_t bankNumber, int32_t cueIndex, const QX_SoundPlayParams& params);

    // For tests and the sweeps.
    const QX_CSoundCue_XACT* GetCueSlot(int32_t slot) const;
    // Includes places whose bank could not be made.
    uint32_t GetSoundBankCount() const { return m_soundBankCount; }
    uint32_t GetWaveBankCount() const { return m_waveBankCount; }
    // Places past the count but below 16 hold -1, so they answer the same as an index out of
    // range.
    int32_t GetWaveBankEntry(uint32_t i) const { return i < kMaxSoundBanks ? m_waveBankEntries[i] : -1; }
    const QX_SoundFade& GetMasterFade() const { return m_masterFade; }

private:
    QX_CSoundCue_XACT* Slot(int32_t slot);
    void StopSlots(int immediately, bool force);

    uint32_t m_cueSlotCount = 0;
    // Places below the count may be null; test them before use.
    plat::audio::SoundBank* m_soundBanks[kMaxSoundBanks] = {};
    uint32_t m_soundBankCount = 0;
    // Indices into the wave bank table, one reference held for each below the count. There is no
    // initializer here: the constructor fills in -1.
    int32_t m_waveBankEntries[kMaxSoundBanks];
    uint32_t m_waveBankCount = 0;
    std::unique_ptr<QX_CSoundCue_XACT[]> m_cueSlots;
    // Full volume with no fade running.
    QX_SoundFade m_masterFade{1.0f, 1.0f, 0.0f};
    int32_t m_muteFlag = 0;
};

class QX_CSoundBankFactory_XACT : public QX_CSoundBankFactory {
public:
    // The caller owns the new object and can delete it through the base pointer, as the destructor
    // is virtual.
    QX_CSoundBank* Create() override { return new QX_CSoundBank_XACT(); }
};
