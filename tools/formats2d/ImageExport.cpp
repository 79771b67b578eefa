/*
 * Converts between HIP images, ARGB words, RGBA pictures and PNG files. RGBA bytes are the common
 * form: HIP decoding gathers ARGB words first and reorders them at the end, and the PNG functions
 * swap red and blue on the way out and in. No state is kept between calls. Failure is told by a
 * false result, with a text added where the caller passes an error string.
 */
#include "formats2d/ImageExport.h"

#include "QXLib/Image/QX_CPalette_HIP.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "platform/ByteReader.h"
#include "platform/gpu/Gpu.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace formats2d_tools {

namespace {

// Returns false in every case, so that a caller can set the message and leave in one statement; a
// null error just drops the text.
bool Fail(std::string* error, const char* text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// Moves alpha from the top byte to the last: 0x80FF4020 becomes the bytes FF 40 20 80. A short
// argb leaves the remaining pixels at zero, and surplus words are ignored.
RgbaImage ArgbToRgba(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb)
{
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < size_t(width) * height && i < argb.size(); ++i) {
        const uint32_t v = argb[i];
        image.rgba[i * 4 + 0] = uint8_t(v >> 16);
        image.rgba[i * 4 + 1] = uint8_t(v >> 8);
        image.rgba[i * 4 + 2] = uint8_t(v);
        image.rgba[i * 4 + 3] = uint8_t(v >> 24);
    }
    return image;
}

// Needs width x height x 4 bytes in rgba, since the loop is bounded by the size fields alone.
std::vector<uint32_t> RgbaToArgb(const RgbaImage& image)
{
    std::vector<uint32_t> argb(size_t(image.width) * image.height);
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = image.rgba.data() + i * 4;
        argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return argb;
}

bool HipToRgba(const std::vector<uint8_t>& file, const std::vector<uint8_t>* palette, RgbaImage& out,
               std::string* error)
{
    QX_CTexture_HIP hip;
    hip.m_dataSize = uint32_t(file.size());
    // Bind receives just a pointer, so the size has to be stored in the reader beforehand.
    if (file.empty() || !hip.Bind(file.data()))
        return Fail(error, "the image is not a readable HIP file");
    const int32_t w = hip.GetWidth(), h = hip.GetHeight();
    if (w <= 0 || h <= 0)
        return Fail(error, "the image is empty");
    const size_t n = size_t(w) * size_t(h);
    std::vector<uint32_t> argb(n, 0);

    if (hip.GetFormat() == 32) {
        hip.Decode(argb.data(), w, h, w * 4, 0);
    } else if (hip.GetFormat() == 16) {
        std::vector<uint8_t> la(n * 2, 0);
        hip.Decode(la.data(), w, h, w * 2, 0);
        for (size_t i = 0; i < n; ++i) {
            // Each value is a luminance byte followed by an alpha byte: 40 80 becomes 0x80404040.
            const uint32_t l = la[i * 2], a = la[i * 2 + 1];
            argb[i] = a << 24 | l << 16 | l << 8 | l;
        }
    } else {
        std::vector<uint8_t> indices(n, 0);
        hip.Decode(indices.data(), w, h, w, 0);
        uint8_t colours[1024] = {};
        bool coloured = false;
        // A given palette wins even if it turns out unreadable: the result is then grey, without
        // trying the image's own block. For that block the palette reader is handed the whole
        // image file.
        const std::vector<uint8_t>* source = palette ? palette : (hip.GetPaletteCount() ? &file : nullptr);
        if (source && !source->empty()) {
            QX_CPalette_HIP reader;
            reader.m_dataSize = uint32_t(source->size());
            if (reader.Bind(source->data()) && reader.Decode(colours, 256, 1, sizeof colours, 0))
                coloured = true;
        }
        for (size_t i = 0; i < n; ++i) {
            const uint32_t v = indices[i];
            // The table holds 256 x 4 bytes, so index 255 still reads inside it, at offset 1020.
            argb[i] = coloured ? plat::bytes::U32(colours + v * 4) : 0xFF000000u | v << 16 | v << 8 | v;
        }
    }
    out = ArgbToRgba(uint32_t(w), uint32_t(h), argb);
    return true;
}

bool WritePngFile(const std::string& path, const RgbaImage& image)
{
    if (image.width == 0 || image.height == 0)
        return false;
    plat::gpu::Image bgra;
    bgra.width = image.width;
    bgra.height = image.height;
    // Works on a copy, because the swap below would otherwise change the caller's picture.
    bgra.bgra = image.rgba;
    for (size_t i = 0; i + 3 < bgra.bgra.size(); i += 4)
        std::swap(bgra.bgra[i], bgra.bgra[i + 2]);
    return plat::gpu::WritePng(path, bgra);
}

bool ReadPngFile(const std::string& path, RgbaImage& out)
{
    plat::gpu::Image bgra;
    // Decodes into a local image, so out keeps its old content when reading fails.
    if (!plat::gpu::ReadPng(path, bgra))
        return false;
    out.width = bgra.width;
    out.height = bgra.height;
    out.rgba = std::move(bgra.bgra);
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4)
        std::swap(out.rgba[i], out.rgba[i + 2]);
    return true;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out)
{
    // Binary mode keeps line-end bytes unchanged on each platform; an empty file counts as
    // success.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream o(path, std::ios::binary);
    o.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(o);
}

} // namespace formats2d_tools
