#pragma once
// A 32-bit texture painted from HIP parts. The owner binds the part files, queues paint
// commands and lets a texture list upload; the upload paints the queue, in order, onto
// what the surface already holds, and empties the queue. Only 32-bit parts (pixel format
// 16) are painted, raw or run-length coded; LZ-coded parts are passed over. A part that
// carries the HIP extension paints its stored block.
#include "QXLib/Image/QX_CCompTexture.h"
#include "QXLib/Image/QX_CTexture_HIP.h"

#include <cstdint>
#include <memory>

class QX_CTexture_CmpHIP : public QX_CCompTexture {
public:
    static constexpr uint32_t kBlendCopy = 0;
    static constexpr uint32_t kBlendCopySkipClear = 17;

    struct Command {
        int32_t part;
        int32_t x;
        int32_t y;
        uint32_t blend;
    };

    QX_CTexture_CmpHIP();
    ~QX_CTexture_CmpHIP() override;

    // Takes nothing; 1.
    int Bind(const void*) override { return 1; }
    // Paints the queued commands into `height` rows of `width` 32-bit texels (a positive
    // `pitch` shorter than a row leaves the surface untouched), then empties the queue
    // and clears the changed flag. Texels outside the surface are never written. 1 (0 for
    // a null destination or a surface too narrow).
    int Decode(void* dst, int32_t width, int32_t height, int32_t pitch, uint32_t flags) override;
    int StorePixels(const void*, int32_t, int32_t, int32_t, uint32_t) override { return 0; }
    uint32_t GetFormat() const override { return m_format; }
    int32_t GetWidth() const override { return m_width; }
    int32_t GetHeight() const override { return m_height; }
    int IsVolume() const override { return 0; }

    int Allocate(int32_t parts, int32_t commands) override;
    int AddPart(const void* data, int32_t* outIndex, uint32_t size) override;
    int AddCommand(int32_t part, int32_t x, int32_t y, uint32_t blend) override;
    void ClearCommands() override { m_commandCount = 0; }
    void SetFormat(uint32_t bits) override { m_format = bits; }
    void SetWidth(int32_t width) override { m_width = width; }
    void SetHeight(int32_t height) override { m_height = height; }

    int32_t GetPartCapacity() const { return m_partCapacity; }
    int32_t GetPartCount() const { return m_partCount; }
    int32_t GetCommandCapacity() const { return m_commandCapacity; }
    uint32_t GetCommandCount() const { return m_commandCount; }
    // Part i, or null when i is not below the number of bound parts.
    const QX_CTexture_HIP* GetPart(int32_t i) const;

private:
    void Paint(const Command& command, uint8_t* dst, int32_t W, int32_t H);

    int32_t m_partCapacity = 0;
    int32_t m_partCount = 0;
    std::unique_ptr<QX_CTexture_HIP[]> m_parts;
    int32_t m_commandCapacity = 0;
    uint32_t m_commandCount = 0;
    std::unique_ptr<Command[]> m_commands;
    uint32_t m_format = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

class QX_CTextureFactory_CmpHIP : public QX_CTextureFactory {
public:
    QX_CTexture* Create() override;
};
