// A scene object's model on OpenGL, from the test scene's script: the floor of the test
// content's model pack, posed by the motion its event chooses at the object's frame
// counter, drawn by the start-up's camera in the object's colour. The expected frame is the
// floor's corners, moved by that pose, projected on the CPU.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Model/Model3DFileTable.h"
#include "QXLib/Model/ModelPackLoader.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"
#include "formats3d/BackgroundWriter.h"
#include "formats3d/MmotWriter.h"
#include "formats3d/MuaWriter.h"
#include "scene/ScriptCompiler.h"
#include "support/ScreenshotSuite.h"
#include "support/SourcePaths.h"
#include "TestSceneScript.h"

namespace {

namespace gpu = plat::gpu;
using test_support::SolidImage;

constexpr uint32_t kBackground = 0xFF102030u;
// Only the low 24 bits of this and of the background are compared.
constexpr uint32_t kFloorColour = 0xFF40C080u;   // the object's colour (the script's SetColorFrom)
// Equal to the number of the motion's last frame, so the floor moves one unit per frame.
constexpr float kDrift = 39.0f;                  // how far the motion carries the floor along x
// Also the number of object updates the test runs. It has to stay within the motion's keys, 0 to
// 39, for the linear position the test expects to hold.
constexpr int32_t kFrames = 20;                  // the frame the floor is drawn at

std::vector<uint8_t> Package(const std::vector<content_tools::PackageEntry>& entries)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, bytes, &error)) << error;
    return bytes;
}

// A file that cannot be opened gives an empty string and no failure here, so the caller has to
// check what it makes of the text.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds a one-floor model pack in memory and loads it into the global tables, then loads the test
// scene's script. The tables, matrix pool, texture list factory and model drawer are set up before
// the pack is loaded, and TearDown empties or removes them, because they are singletons that
// outlive the fixture.
class SceneObjectModelScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        GetGameState()->Init();
        for (ResourceTable* t : Tables())
            t->Init(64);
        BoneMatrixPool::GetInstance()->Init(BoneMatrixPool::kDefaultCapacity);
        SetTextureListFactory(kTextureListStatic, &m_lists);
        QXDX_CModelDrawer::Install();
        Model3DFileTable::GetInstance()->Init(1);

        // The test content's floor ("bgtest"), its motion replaced by one that carries the
        // floor kDrift along x over its 40 frames (the event still chooses it).
        formats3d_tools::BackgroundSource source;
        std::string why;
        ASSERT_TRUE(formats3d_tools::ReadBackgroundSource(
            ReadText(test_support::SourceDir() + "/content/test/src/bg/bgtest.json"), &source, &why))
            << why;
        // The model, event and all file names are taken from this result. Its motion data is not
        // used: the drift goes into the pack under the same motion file name.
        const formats3d_tools::BackgroundFiles files = formats3d_tools::WriteBackground(source);
        formats3d_tools::MmotMotion drift;
        drift.firstName = source.name + "_000";
        formats3d_tools::MmotTrack track;
        track.frameCount = 40;
        // Channel 0 runs from 0 to kDrift between frames 0 and 39. Channels 2 and 3 hold the same
        // values at both keys, so only the position along x changes: at frame 20 it is 39 x 20 /
        // 39 = 20.
        track.channels[0] = {formats3d_tools::KeyAt(0, 0, 0, 0, 0), formats3d_tools::KeyAt(39, kDrift, 0, 0, 0)};
        track.channels[2] = {formats3d_tools::KeyAt(0, 0, 0, 0, 1), formats3d_tools::KeyAt(39, 0, 0, 0, 1)};
        track.channels[3] = {formats3d_tools::KeyAt(0, 1, 1, 1, 0), formats3d_tools::KeyAt(39, 1, 1, 1, 0)};
        drift.tracks.push_back(track);
        // Coverage works from these two, so the expected outline follows the content's source if
        // the floor is resized there.
        m_halfSize = source.halfSize;
        m_height = source.height;
        m_models = Package({{"mdl.pac", Package({{files.modelFile, files.model}})},
                            {"mot.pac", Package({{files.motionFile, formats3d_tools::WriteMmot(drift)}})},
                            {"scr.pac", Package({{files.eventFile, files.event}})}});
        // A plain white image leaves the object's colour as the only colour on the floor, which
        // the pixel comparison relies on.
        const std::vector<uint32_t> white(8 * 8, 0xFFFFFFFFu);
        m_images = Package(
            {{files.textureFile, formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(8, 8, white, false))}});
        ASSERT_TRUE(m_modelPackage.Open(m_models.data(), m_models.size(), "models", nullptr));
        ASSERT_TRUE(m_imagePackage.Open(m_images.data(), m_images.size(), "images", nullptr));
        ASSERT_EQ(LoadModelObjectPack(&m_modelPackage, &m_imagePackage, 1, 0), 1);
        VertexBufferManager::GetInstance()->KeepAllocations();
        VertexBufferManager::GetInstance()->CommitAll();

        GAME_CETCManager::GetInstance().Clear();
        scene_test::LoadTestSceneScript(m_script);
    }
    void TearDown() override
    {
        // The scene's objects go first, while the model tables they draw from are still filled.
        GAME_CETCManager::GetInstance().Clear();
        Model3DFileTable::GetInstance()->ClearNames();
        Model3DFileTable::GetInstance()->Init(0);
        QXDX_CModelDrawer::Uninstall();
        // The factory is a member of this fixture, so the global pointer to it must be gone before
        // the fixture is destroyed.
        SetTextureListFactory(kTextureListStatic, nullptr);
        BoneMatrixPool::GetInstance()->Rewind();
        for (ResourceTable* t : Tables())
            t->Init(0);
        GetGameState()->Init();
        ScreenshotSuite::TearDown();
    }
    // SetUp and TearDown both walk this list, so a table added here is sized and emptied again
    // without further changes.
    static std::vector<ResourceTable*> Tables()
    {
        return {ModelInstanceManager::GetInstance(), ModelManager::GetInstance(), MotionManager::GetInstance(),
                MotionFileManager::GetInstance(), EventDataManager::GetInstance()};
    }

    // Which target pixels the floor moved by `dx` covers: 1 inside, 0 outside, 2 within 1.5
    // pixels of an edge (either way).
    std::vector<uint8_t> Coverage(const QX_CCamera& camera, float dx) const
    {
        const float h = m_halfSize, y = m_height;
        // The corners go round the square, so that each one and the next share an edge. The inside
        // test below depends on that order.
        const float corners[4][3] = {{-h + dx, y, -h}, {h + dx, y, -h}, {h + dx, y, h}, {-h + dx, y, h}};
        float sx[4], sy[4];
        for (int i = 0; i < 4; ++i) {
            float v[4], c[4];
            // Row vector times matrix. The point's w is 1, so the translation row is added as it
            // stands.
            for (int j = 0; j < 4; ++j)
                v[j] = corners[i][0] * camera.view[j] + corners[i][1] * camera.view[4 + j] +
                       corners[i][2] * camera.view[8 + j] + camera.view[12 + j];
            for (int j = 0; j < 4; ++j)
                c[j] = v[0] * camera.projection[j] + v[1] * camera.projection[4 + j] +
                       v[2] * camera.projection[8 + j] + v[3] * camera.projection[12 + j];
            // Maps -1..1 to 0..kWidth, and y the other way up because rows count downwards: y = 1
            // lands on row 0. Nothing is clipped here, so all four corners must lie in front of
            // the camera.
            sx[i] = (c[0] / c[3] * 0.5f + 0.5f) * float(kWidth);
            sy[i] = (0.5f - c[1] / c[3] * 0.5f) * float(kHeight);
        }
        std::vector<uint8_t> out(size_t(kWidth) * kHeight, 0);
        for (uint32_t py = 0; py < kHeight; ++py)
            for (uint32_t px = 0; px < kWidth; ++px) {
                const float fx = float(px) + 0.5f, fy = float(py) + 0.5f;
                bool pos = true, neg = true, near = false;
                for (int e = 0; e < 4; ++e) {
                    const int a = e, b = (e + 1) % 4;
                    const float ex = sx[b] - sx[a], ey = sy[b] - sy[a];
                    // Signed distance in pixels from the pixel's centre to the line through the
                    // edge. A pixel is inside when all four have the same sign; either sign will
                    // do, since the winding on screen depends on the view.
                    const float d = (ex * (fy - sy[a]) - ey * (fx - sx[a])) / std::sqrt(ex * ex + ey * ey);
                    pos = pos && d >= 0;
                    neg = neg && d <= 0;
                    // The distance is to the endless line, not just the edge, so thin strips
                    // running on past the corners are marked 2 as well.
                    near = near || std::fabs(d) < 1.5f;
                }
                out[size_t(py) * kWidth + px] = near ? 2 : ((pos || neg) ? 1 : 0);
            }
        return out;
    }

    // The byte vectors are declared before the packages opened on them, so they are destroyed
    // after them.
    float m_halfSize = 0.0f, m_height = 0.0f;
    std::vector<uint8_t> m_models, m_images, m_script;
    QX_CPackage m_modelPackage, m_imagePackage;
    QXDX_CStaticTextureListFactory m_lists;
};

TEST_F(SceneObjectModelScreenshot, TheFloorStandsWhereTheMotionItsEventChoseCarriesIt)
{
    GAME_CETCManager& m = GAME_CETCManager::GetInstance();
    GAME_CETCObjParam* o = m.CreateObjectByName("ShowModel", 0, 0);
    ASSERT_NE(o, nullptr);
    for (int32_t i = 0; i < kFrames; ++i)
        m.UpdateObjects(0);
    ASSERT_NE(o->flags & GAME_CETCObjParam::kFlagModel, 0u) << "the script loads the content's model";
    ASSERT_EQ(o->frameCounter, uint32_t(kFrames));
    RenderCommandBuffer::GetInstance()->Reset();
    // The clear has to be queued before the objects, or it would wipe the floor.
    ClearScreen(0, 0, kBackground, 0x1000000);
    m.DrawObjects(0);
    const gpu::Image shot = DrawFrame();

    const QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(Renderer()->GetCamera(0));
    ASSERT_NE(camera, nullptr);
    // The floor at frame kFrames of its motion: kDrift x kFrames / 39 along x.
    const std::vector<uint8_t> want = Coverage(*camera, kDrift * float(kFrames) / 39.0f);
    uint32_t covered = 0, wrong = 0, firstX = 0, firstY = 0;
    for (uint32_t y = 0; y < shot.height; ++y)
        for (uint32_t x = 0; x < shot.width; ++x) {
            // The map is kWidth wide, so this index is right only for a shot of the same size.
            const uint8_t e = want[size_t(y) * shot.width + x];
            if (e == 2)
                continue;
            const uint32_t p = shot.Pixel(x, y) & 0xFFFFFFu;
            const uint32_t expected = (e == 1 ? kFloorColour : kBackground) & 0xFFFFFFu;
            bool same = true;
            // Each colour channel may be off by 3: for 0x40, anything from 0x3D to 0x43 passes.
            // Alpha is masked off above.
            for (int shift = 0; shift < 24; shift += 8)
                same = same && std::abs(int((p >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) <= 3;
            // Counts the pixels where the floor is expected, not those drawn. Without a minimum, a
            // camera that misses the floor would compare background with background and pass.
            covered += e == 1 ? 1u : 0u;
            // The counter rises only on a mismatch, and the position is kept for the first one
            // alone.
            if (!same && wrong++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    EXPECT_GT(covered, 2000u) << "the floor is in view";
    EXPECT_EQ(wrong, 0u) << "first at (" << firstX << ", " << firstY << "): 0x" << std::hex
                         << shot.Pixel(firstX, firstY);
    if (wrong) {
        // Pixels marked 2 keep the background colour in this picture, so differences along the
        // floor's edges are not what failed the test.
        gpu::Image expected = SolidImage(kWidth, kHeight, kBackground);
        for (uint32_t y = 0; y < shot.height; ++y)
            for (uint32_t x = 0; x < shot.width; ++x)
                if (want[size_t(y) * shot.width + x] == 1)
                    expected.SetPixel(x, y, kFloorColour);
        EXPECT_TRUE(test_support::ImagesMatch(shot, expected, 3)) << "(the images are kept for a look)";
    }
}

} // namespace
