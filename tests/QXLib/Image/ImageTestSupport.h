#pragma once
// Shared pieces of the image-format tests: a private working folder for the report log,
// little-endian byte assembly for hand-made files, and texture lists that record what the
// registries ask of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QXLib/File/FileTestSupport.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/System/QX_Report.h"
#include "platform/ByteReader.h"

namespace image_test {

// Runs the test in a folder of its own, so that reports ("assert.txt") stay private, and
// reads back what was reported.
class ReportLog {
public:
    ReportLog() : cwd_(dir_.Path()) { QX_ResetReportLogForTests(); }
    ~ReportLog() { QX_ResetReportLogForTests(); }
    std::string Text() const
    {
        const std::vector<uint8_t> bytes = file_test::ReadBytes(dir_.Path() / "assert.txt");
        return std::string(bytes.begin(), bytes.end());
    }

private:
    file_test::TempDir dir_;
    file_test::ScopedCwd cwd_;
};

inline void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b.push_back(uint8_t(v >> (8 * k)));
}

inline void Set32(std::vector<uint8_t>& b, size_t offset, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[offset + size_t(k)] = uint8_t(v >> (8 * k));
}

using plat::bytes::U32;

// A 32-byte HIP header (plus an extension when `ext` is given: w, h, x, y, fill).
inline std::vector<uint8_t> HipHeader(uint32_t width, uint32_t height, uint8_t format, uint8_t encoding,
                                      const std::vector<uint32_t>& ext = {}, uint32_t paletteCount = 0)
{
    std::vector<uint8_t> b{'H', 'I', 'P', 0};
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, paletteCount);
    Put32(b, width);
    Put32(b, height);
    b.push_back(format);
    b.push_back(encoding);
    b.push_back(0);
    b.push_back(ext.empty() ? 0 : 0x20);
    Put32(b, ext.empty() ? 0 : 32);
    if (!ext.empty()) {
        for (uint32_t v : ext)
            Put32(b, v);
        b.resize(b.size() + 32 - ext.size() * 4, 0);
    }
    return b;
}

// Binds a texture to bytes that outlive it.
template <class T>
int BindTo(T& texture, const std::vector<uint8_t>& bytes)
{
    texture.m_dataSize = uint32_t(bytes.size());
    return texture.Bind(bytes.empty() ? nullptr : bytes.data());
}

// A texture list kind without a device: it remembers how it was created and uploaded and
// decodes the image into memory of the created size (4 bytes per texel at most).
class RecordingList : public QX_CTextureList {
public:
    int Create(int32_t w, int32_t h, uint32_t bitsPerTexel, int32_t levelCount) override
    {
        created = true;
        width = w;
        height = h;
        bits = bitsPerTexel;
        levels = levelCount;
        return 1;
    }
    int Upload(int32_t index, uint32_t flags) override
    {
        uploads.push_back({index, flags});
        QX_CTexture* t = GetTexture(index);
        if (!t || width <= 0 || height <= 0)
            return 0;
        const int32_t pitch = width * (bits == 8 ? 1 : bits == 16 ? 2 : 4);
        pixels.assign(size_t(pitch) * size_t(height), 0);
        t->Decode(pixels.data(), width, height, pitch, flags);
        return 1;
    }
    int32_t GetWidth() const override { return width; }
    int32_t GetHeight() const override { return height; }

    struct UploadCall {
        int32_t index;
        uint32_t flags;
    };
    bool created = false;
    int32_t width = 0, height = 0, levels = 0;
    uint32_t bits = 0;
    std::vector<UploadCall> uploads;
    std::vector<uint8_t> pixels;
};

class RecordingListFactory : public QX_CTextureListFactory {
public:
    explicit RecordingListFactory(int32_t listKind) : kind(listKind) {}
    QX_CTextureList* Create() override
    {
        ++made;
        auto* list = new RecordingList;
        list->SetTag(uint32_t(kind));
        return list;
    }
    int32_t kind;
    int made = 0;
};

} // namespace image_test
