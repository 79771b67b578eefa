#pragma once
// Shared pieces of the scene drawer tests: texture lists of a chosen texture size holding
// images of chosen sizes, a camera whose view-projection the test writes, and a fixture that
// empties the command buffer, the texture table and the cameras.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/DX/QXDX_CCamera.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "support/MemoryImage.h"
#include "support/RenderCommands.h"

namespace drawtest {

using fltest::RecordedCommand;
using fltest::TakeCommands;

// A list whose GPU texture is W x H while its images may be smaller.
class SizedList : public QX_CTextureList {
public:
    SizedList(int32_t w, int32_t h) : m_w(w), m_h(h) {}
    int32_t GetWidth() const override { return m_w; }
    int32_t GetHeight() const override { return m_h; }

private:
    int32_t m_w, m_h;
};

class SizedListFactory : public QX_CTextureListFactory {
public:
    SizedListFactory(int32_t w, int32_t h) : m_w(w), m_h(h) {}
    QX_CTextureList* Create() override { return new SizedList(m_w, m_h); }

private:
    int32_t m_w, m_h;
};

// A list of texture size w x h with one image per size given; its handle.
inline int32_t AddList(int32_t w, int32_t h, std::initializer_list<std::pair<int32_t, int32_t>> images)
{
    SizedListFactory lists(w, h);
    int32_t handle = -1;
    EXPECT_EQ(TextureListManager::GetInstance()->AddItem(&lists, &handle), 1);
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    list->Alloc(int32_t(images.size()));
    for (const auto& [iw, ih] : images) {
        test_support::OneImageFactory image(new test_support::MemoryImage(iw, ih, 32));
        list->AddTexture(nullptr, &image, nullptr);
    }
    return handle;
}

// Registers `name` (any case) in a texture registry as image 0 of list `handle`.
inline void Register(TextureHandleList& registry, const char* name, int32_t handle)
{
    char stored[32];
    TextureHandleList::StoredName(stored, name);
    registry.AddName(stored, {handle, 0});
}

// Screen projection the tests use: view-projection diag(kA, kB, 1, 1) (plus a shear of
// screen x by world y when asked), so a sprite's half size in world units is half its pixel
// size and the screen point of (X, Y, Z) is (640 + 0.55 X, 360 - 0.55 Y) at depth Z.
constexpr float kA = 0.55f / 640.0f;
constexpr float kB = 0.55f / 360.0f;

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        TextureListManager::GetInstance()->Init(64);
        // The engine's start-up takes list 0, which drawers read as "nothing to draw".
        AddList(1, 1, {});
        CameraManager::GetInstance()->Init(2);
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(CameraManager::GetInstance()->AddItem(&cameras_, &camera_[i]), 1);
        SetProjection(camera_[0], 0.0f);
    }
    void TearDown() override
    {
        CameraManager::GetInstance()->Init(2);
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
    }
    void SetProjection(int32_t handle, float shear)
    {
        QX_CCamera* c = CameraManager::GetInstance()->GetCamera(handle);
        const float m[16] = {kA, 0, 0, 0, shear, kB, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        std::copy(m, m + 16, c->viewProjection);
    }
    // The expected screen corner of a world point under the plain projection.
    static void Screen(float x, float y, float z, float out[3])
    {
        out[0] = (kA * x * 0.5f + 0.5f) * 1280.0f;
        out[1] = (0.5f - kB * y * 0.5f) * 720.0f;
        out[2] = z;
    }

    QXDX_CCameraFactory cameras_;
    int32_t camera_[2] = {-1, -1};
};

} // namespace drawtest
