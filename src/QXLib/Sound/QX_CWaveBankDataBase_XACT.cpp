/*
 * Shares wave banks between sound bank objects through a static table keyed by the address of the
 * image. The contents are not compared, so an address must go on standing for the same image while
 * its entry has references. Each RegistBank that answers an entry from the table needs one
 * ReleaseBank.
 */
#include "QXLib/Sound/QX_CWaveBankDataBase_XACT.h"

#include <cstdio>

#include "QXLib/Sound/QX_CSoundEngine_XACT.h"
#include "QXLib/System/QX_Report.h"
#include "platform/Audio.h"

QX_CWaveBankDataBase_XACT::Entry QX_CWaveBankDataBase_XACT::s_entries[kEntryCount];

int32_t QX_CWaveBankDataBase_XACT::RegistBank(const void* data, uint32_t size)
{
    plat::audio::Engine* engine = QX_CSoundEngine_XACT::GetInstance().GetEngine();
    if (engine == nullptr)
        return 0;
    // The whole table is searched before a free entry is taken. With entry 0 free and the image in
    // entry 3, a single pass would make a second bank.
    for (int32_t i = 0; i < kEntryCount; ++i) {
        if (s_entries[i].data != nullptr && s_entries[i].data == data) {
            ++s_entries[i].refCount;
            return i;
        }
    }
    for (int32_t i = 0; i < kEntryCount; ++i) {
        Entry& entry = s_entries[i];
        if (entry.data != nullptr)
            continue;
        plat::audio::WaveBank* bank = nullptr;
        const plat::audio::Result hr = engine->CreateInMemoryWaveBank(data, size, 0, 0, &bank);
        if (!plat::audio::Succeeded(hr))
            std::fprintf(stderr, "sound: %s\n", engine->GetLastError().c_str());
        QX_ASSERT_SITE(plat::audio::Succeeded(hr), "SUCCEEDED( hr )", "QX_CWaveBankDataBase_XACT::RegistBank",
                       "WaveBank 作成失敗");
        entry.data = data;
        // May be null after a failure; later calls with the same image then share this entry
        // without another attempt.
        entry.waveBank = bank;
        entry.refCount = 1;
        return i;
    }
    // More distinct wave banks than the table holds: the bank goes without.
    QX_ASSERT_SITE(false, "entry < 64", "QX_CWaveBankDataBase_XACT::RegistBank", "WaveBank 作成失敗");
    return -1;
}

void QX_CWaveBankDataBase_XACT::ReleaseBank(int32_t index)
{
    if (index < 0 || index >= kEntryCount)
        return;
    Entry& entry = s_entries[index];
    if (entry.refCount <= 0)
        return;
    if (--entry.refCount > 0)
        return;
    if (entry.waveBank)
        entry.waveBank->Destroy();
    // Clearing the data pointer is what marks the entry free.
    entry = Entry{};
}

const QX_CWaveBankDataBase_XACT::Entry& QX_CWaveBankDataBase_XACT::GetEntry(int32_t index)
{
    static const Entry none;
    return index >= 0 && index < kEntryCount ? s_entries[index] : none;
}
