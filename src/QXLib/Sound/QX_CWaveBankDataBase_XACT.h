#pragma once
// The wave banks shared between sound bank objects: 64 entries keyed by the in-memory
// image, each with its engine wave bank and a reference count.
#include <cstdint>

namespace plat::audio {
class WaveBank;
}

class QX_CWaveBankDataBase_XACT {
public:
    static constexpr int32_t kEntryCount = 64;

    struct Entry {
        const void* data = nullptr; // the image, also the key; null = free
        plat::audio::WaveBank* waveBank = nullptr;
        int32_t refCount = 0;
    };

    // The entry of the image: an entry that holds it gains a reference; otherwise the first
    // free entry gets a new wave bank (a failure is reported; the entry is still taken).
    // Without an engine, entry 0 is answered and nothing is made. -1 when all 64 entries
    // hold other images.
    static int32_t RegistBank(const void* data, uint32_t size);
    // Drops one reference; at 0 the wave bank is destroyed and the entry is free.
    static void ReleaseBank(int32_t entry);

    static const Entry& GetEntry(int32_t entry);

private:
    static Entry s_entries[kEntryCount];
};
