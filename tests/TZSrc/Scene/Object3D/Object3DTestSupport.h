#pragma once
// 3D object tests: the renderer's resource tables sized and emptied again, a recording
// texture-list factory, and model packs built with the format writers.
#include <gtest/gtest.h>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Render/ResourceTable.h"
#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace object3d_test {

inline std::vector<uint8_t> Package(const std::vector<content_tools::PackageEntry>& entries)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, bytes, &error)) << error;
    return bytes;
}

inline std::vector<uint8_t> WhiteDds()
{
    const std::vector<uint32_t> pixels(4 * 4, 0xFFFFFFFFu);
    return formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(4, 4, pixels, false));
}

// Package bytes kept alive with the accessor opened on them.
struct OpenPackage {
    std::vector<uint8_t> bytes;
    QX_CPackage package;
    explicit OpenPackage(std::vector<uint8_t> b) : bytes(std::move(b))
    {
        EXPECT_TRUE(package.Open(bytes.data(), bytes.size(), "test pack", nullptr));
    }
};

class ResourceTables {
public:
    // `recordTextures`: texture lists record their images instead of reaching a device (the
    // renderer's own factory is left alone otherwise).
    explicit ResourceTables(bool recordTextures = true) : record_(recordTextures)
    {
        for (ResourceTable* t : Tables())
            if (record_ || t != TextureListManager::GetInstance())
                t->Init(64);
        BoneMatrixPool::GetInstance()->Init(BoneMatrixPool::kDefaultCapacity);
        if (record_)
            SetTextureListFactory(kTextureListStatic, &lists_);
    }
    ~ResourceTables()
    {
        if (record_)
            SetTextureListFactory(kTextureListStatic, nullptr);
        BoneMatrixPool::GetInstance()->Rewind();
        for (ResourceTable* t : Tables())
            if (record_ || t != TextureListManager::GetInstance())
                t->Init(0);
    }
    ResourceTables(const ResourceTables&) = delete;
    ResourceTables& operator=(const ResourceTables&) = delete;

private:
    static std::array<ResourceTable*, 6> Tables()
    {
        return {ModelInstanceManager::GetInstance(), ModelManager::GetInstance(), MotionManager::GetInstance(),
                MotionFileManager::GetInstance(),    EventDataManager::GetInstance(), TextureListManager::GetInstance()};
    }
    bool record_;
    image_test::RecordingListFactory lists_{kTextureListStatic};
};

} // namespace object3d_test
