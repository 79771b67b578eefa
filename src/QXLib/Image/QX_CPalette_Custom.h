#pragma once
// The palette the game draws with: a source copy and a working copy of up to 2048 bytes of
// colours (512 32-bit or 1024 16-bit entries), filled from another palette texture, read
// and changed entry by entry, and uploaded (working copy) into the palette texture. A
// 16-bit entry keeps its alpha in bit 15 (A1R5G5B5), a 32-bit entry in its high byte.
#include "QXLib/Render/QX_CTexture.h"

#include <cstdint>

class QX_CPalette_Custom : public QX_CTexture {
public:
    static constexpr uint32_t kCapacityBytes = 2048;
    static constexpr uint32_t kFlagClearFirst = 0x100;
    static constexpr uint32_t kFlagClearLast = 0x200;

    // Both copies zero, no entries, changed flag set.
    QX_CPalette_Custom();

    // The colours arrive through SetFromPalette; the argument is ignored. 1.
    int Bind(const void*) override { return 1; }
    // Writes `size` bytes (4th argument) of working colours, starting again from entry 0
    // when the palette is shorter, then applies the transparency flags to the destination
    // only and clears the changed flag. Nothing is written without entries. 1 (0 for a
    // null destination).
    int Decode(void* dst, int32_t width, int32_t height, int32_t size, uint32_t flags) override;
    int StorePixels(const void*, int32_t, int32_t, int32_t, uint32_t) override { return 0; }
    uint32_t GetFormat() const override { return m_bits; }
    int32_t GetWidth() const override { return m_count; }
    int32_t GetHeight() const override { return 1; }
    int IsVolume() const override { return 0; }
    // Entry count x bits per entry.
    uint32_t GetDataSize() const override { return uint32_t(m_count) * m_bits; }
    // The working colours. The caller may write through the pointer, so the changed flag
    // is set.
    const uint8_t* GetData() override;
    uint8_t* GetWorkingColours();

    // Takes the colours of a palette texture: its width x height entries of its format's
    // bits (16 or 32, at most 2048 bytes in all) are uploaded from it into both copies,
    // and the changed flag is set. A source of another bit depth or a larger one is
    // refused (reported through the continue-error path) and leaves the palette as it
    // was. 1 when taken.
    int SetFromPalette(QX_CTexture* source);
    // The working entry (its low 16 bits for a 16-bit palette); 0 for another bit depth or
    // an index outside the capacity.
    uint32_t GetEntry(int32_t index) const;
    // Stores the colour in the working copy and sets the changed flag when the entry
    // actually changes; ignored for another bit depth or an index outside the capacity.
    void SetEntry(int32_t index, uint32_t colour);

    int32_t GetEntryCount() const { return m_count; }
    uint32_t GetBits() const { return m_bits; }
    const uint8_t* GetSourceColours() const { return m_source; }

private:
    uint8_t m_source[kCapacityBytes];
    uint8_t m_working[kCapacityBytes];
    int32_t m_count = 0;
    uint32_t m_bits = 0;
};

class QX_CPaletteFactory_Custom : public QX_CTextureFactory {
public:
    QX_CTexture* Create() override;
};
