// Images read by the engine's readers uploaded into the device kinds of texture lists on
// the recording device: a HIP image's texels reach the texture, and a DDS volume file found
// by the model texture resolver becomes a volume texture.
#include "QXLib/Render/RenderTestSupport.h"

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/ModelTextureResolver.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Image/TextureListFactories.h"
#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"
#include "formats2d/HipWriter.h"

namespace {

using namespace rendertest;

// Builds image files in memory, passes them through the engine's readers and static texture lists,
// and inspects the gpu texture that comes out. One test drives a list by hand: add the image,
// create the list at its size, upload, then lock and read back. The other leaves those steps to
// the model texture resolver, which takes its list from the factory registered in SetUp.
// Registration therefore has to come after the device has started and before a name is resolved.
class ImageDevice : public RendererFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start(gpu::Backend::Recording));
        SetTextureListFactory(kTextureListStatic, &staticLists);
    }
    void TearDown() override
    {
        // The registry was given the address of a member of this fixture, so the entry is cleared
        // before that member is destroyed.
        SetTextureListFactory(kTextureListStatic, nullptr);
        RendererFixture::TearDown();
    }

    QXDX_CStaticTextureListFactory staticLists;
};

TEST_F(ImageDevice, RunLengthHipReachesAStaticTexture)
{
    formats2d_tools::HipImage image;
    image.width = 8;
    image.height = 4;
    // Runs of five equal texels in rows of eight make runs cross row ends: i = 5 to 9 is
    // 0xFF101010, covering the last three texels of row 0 and the first two of row 1. The largest
    // step is 31 / 5 = 6, so the grey never carries into alpha.
    for (uint32_t i = 0; i < 32; ++i)
        image.values.push_back(0xFF000000u | (i / 5) * 0x00101010u);
    std::vector<uint8_t> file;
    ASSERT_TRUE(formats2d_tools::WriteHip(image, formats2d_tools::HipEncoding::RunLength, file, nullptr));

    QXDX_CStaticTextureListFactory factory;
    int32_t handle = -1;
    ASSERT_EQ(TextureListManager::GetInstance()->AddItem(&factory, &handle), 1);
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    list->Alloc(1);
    QX_CTextureFactory_HIP hips;
    ASSERT_EQ(list->AddTexture(file.data(), &hips, nullptr, uint32_t(file.size())), 1);
    QX_CTexture* texture = list->GetTexture(0);
    ASSERT_EQ(list->Create(texture->GetWidth(), texture->GetHeight(), texture->GetFormat(), 1), 1);
    ASSERT_EQ(list->Upload(0, 0), 1);

    auto* gpuTexture = static_cast<gpu::Texture*>(list->GetD3DTexture());
    ASSERT_NE(gpuTexture, nullptr);
    EXPECT_EQ(gpuTexture->GetFormat(), gpu::Format::A8R8G8B8);
    gpu::LockedRect locked;
    ASSERT_TRUE(gpuTexture->LockRect(0, locked, nullptr, gpu::kLockReadOnly));
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            uint32_t texel;
            // Rows are stepped by the locked pitch, which may exceed the 32 bytes of eight texels.
            // Texel (2, 1) is read at pitch + 8 and compared with values[10], which is 0xFF202020.
            std::memcpy(&texel, static_cast<const uint8_t*>(locked.bits) + y * uint32_t(locked.pitch) + x * 4, 4);
            EXPECT_EQ(texel, image.values[y * 8 + x]) << x << ", " << y;
        }
    gpuTexture->UnlockRect(0);
}

TEST_F(ImageDevice, VolumeDdsFromAModelPackageBecomesAVolumeTexture)
{
    formats2d_tools::DdsImage volume;
    volume.width = 4;
    volume.height = 4;
    volume.depth = 3;
    volume.fourCC = formats2d_tools::FourCC('D', 'X', 'T', '1');
    volume.levels = {std::vector<uint8_t>(8 * 3, 0x5A)};   // one DXT1 block per slice
    std::vector<uint8_t> package;
    std::string error;
    ASSERT_TRUE(content_tools::BuildPackage({{"fog.dds", formats2d_tools::WriteDds(volume)}},
                                            content_tools::PackageOptions{}, package, &error))
        << error;
    QX_CPackage textures;
    ASSERT_TRUE(textures.Open(package.data(), package.size(), "textures", &error)) << error;

    ModelTextureContext context;
    context.texturePackage = &textures;
    int32_t handle = -1;
    // The case differs from the packaged name on purpose. A name that is not found leaves the
    // handle at -1, which the next check catches.
    ResolveModelTexture(context, &handle, "FOG.dds");
    ASSERT_GE(handle, 0);
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetTexture(0)->IsVolume(), 1);
    gpu::BaseTexture* texture = list->GetD3DTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Type(), gpu::TextureType::Volume);
    EXPECT_EQ(texture->Depth(), 3u);
    EXPECT_EQ(texture->GetFormat(), gpu::Format::DXT1);
}

} // namespace
