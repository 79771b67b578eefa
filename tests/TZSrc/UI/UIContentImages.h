#pragma once
// The UI widgets' images of the test content set, made by the content tool into a private
// folder and decoded from its archives, for tests that check or draw them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "content/ContentFolderWriter.h"

namespace uitest {

struct DecodedImage {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> argb;
    uint32_t At(int32_t x, int32_t y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

// The entry `name` of the package file, decoded as a 32-bit HIP image (empty, with a
// failure, when it is missing or does not decode).
inline DecodedImage DecodePackageImage(const std::string& packagePath, const char* name)
{
    DecodedImage out;
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(content_tools::ReadWholeFile(packagePath, bytes, &error)) << error;
    QX_CPackage package;
    if (!package.Open(bytes.data(), bytes.size(), packagePath.c_str(), &error)) {
        ADD_FAILURE() << error;
        return out;
    }
    const QX_CPackage::SearchResult found = package.SearchFile(name);
    EXPECT_TRUE(found.found) << name;
    if (!found.found)
        return out;
    QX_CTexture_HIP image;
    image.m_dataSize = package.GetFileSize(found.index);
    EXPECT_EQ(image.Bind(package.GetFileData(found.index)), 1) << name;
    out.width = image.GetWidth();
    out.height = image.GetHeight();
    out.argb.resize(size_t(out.width) * size_t(out.height));
    EXPECT_EQ(image.Decode(out.argb.data(), out.width, out.height, out.width * 4, 0), 1) << name;
    return out;
}

} // namespace uitest
