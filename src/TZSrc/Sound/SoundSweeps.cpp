/*
 * Sweeps over the sound-bank table by index, and questions about single slots or cues. Slot
 * questions go through BankOfSlot, which turns a slot into its bank object, while cue questions
 * take a bank handle directly and skip the slot table.
 */
#include "TZSrc/Sound/SoundSweeps.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Sound/QX_CSoundBank.h"
#include "QXLib/Sound/QX_CSoundBankManager.h"
#include "TZSrc/Sound/SoundSlotTable.h"

namespace {

// Null means either that the slot is empty or out of range, or that the table has no object for
// its handle; callers need not tell these apart.
QX_CSoundBank* BankOfSlot(int32_t slot)
{
    int32_t handle = 0;
    if (!GetSoundSlotTable().GetHandle(&handle, slot))
        return nullptr;
    return QX_CSoundBankManager::GetInstance().GetSoundBank(handle);
}

} // namespace

int SetAllSoundBanksFlag(int32_t value)
{
    QX_CSoundBankManager& manager = QX_CSoundBankManager::GetInstance();
    for (int32_t i = 0; i < manager.GetCount(); ++i)
        manager.GetSoundBank(i)->SetMuteFlag(value);
    return 1;
}

int StopAllSound()
{
    QX_CSoundBankManager& manager = QX_CSoundBankManager::GetInstance();
    for (int32_t i = 0; i < manager.GetCount(); ++i)
        manager.GetSoundBank(i)->StopAll(1);
    return 1;
}

bool IsBgmPlaying()
{
    for (int32_t slot : {5, 2, 3}) {
        QX_CSoundBank* bank = BankOfSlot(slot);
        if (bank && bank->IsAnyPlaying())
            return true;
    }
    return false;
}

bool IsSubBgmPlaying()
{
    QX_CSoundBank* bank = BankOfSlot(6);
    return bank && bank->IsAnyPlaying();
}

// Because of the fallback, a value above 0 does not prove that the requested slot is loaded.
int64_t GetSlotCueValue(int32_t slot)
{
    QX_CSoundBank* bank = BankOfSlot(slot);
    if (bank == nullptr)
        bank = QX_CSoundBankManager::GetInstance().GetSoundBank(0);
    return bank ? int64_t(bank->GetCueAge(0)) : 0;
}

int32_t GetSoundCueLength(int32_t bankHandle, int32_t cue)
{
    QX_CSoundBank* bank = QX_CSoundBankManager::GetInstance().GetSoundBank(bankHandle);
    return bank ? bank->GetCueLength(cue) : 0;
}

// A play that started nothing reports cue slot -1, so that value can be passed here and answers
// false.
bool IsSoundCuePlaying(int32_t bankHandle, int32_t cue)
{
    QX_CSoundBank* bank = QX_CSoundBankManager::GetInstance().GetSoundBank(bankHandle);
    return bank != nullptr && cue >= 0 && bank->IsCuePlaying(cue, nullptr);
}

// The bank is released before its buffer is freed, because the package it was set up from lives in
// that buffer.
int ReleaseSlot1Bank()
{
    if (QX_CSoundBank* bank = BankOfSlot(1))
        bank->Release();
    FileBufferTable::GetInstance().Free(11);
    return 1;
}
