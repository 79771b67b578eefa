// Idle frames on the recording device: a frame that would draw what the last two drawn
// frames drew is not drawn and presents nothing; anything it reads that changed (a node's
// words or vertices, a texture's contents, a camera, an image changed since its upload, the
// settings) draws it again, and so does a frame the digest cannot follow.
#include "RenderTestSupport.h"

#include "QXLib/Render/RenderDraw.h"

#include <functional>

namespace {

using namespace rendertest;

class IdleFrameTest : public RendererFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Start(gpu::Backend::Recording)); }
    void TearDown() override
    {
        renderer->SetIdleFramesRest(true);
        RendererFixture::TearDown();
    }

    static void Quad(int32_t texture, float x, uint32_t colour = 0xFFFFFFFFu)
    {
        const float corners[8] = {x, 10, x + 40, 10, x, 50, x + 40, 50};
        const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
        DrawScreenSprite(&texture, 0, nullptr, 0, nullptr, 1.0f, colour, 0, 1, 0, 2, corners, uv, nullptr, nullptr,
                         nullptr, 0, nullptr, 0);
    }

    // A dynamic list of `n` images of 16 x 16.
    int32_t AddDynamicList(std::vector<MemoryImage*>& images, int n)
    {
        QXDX_CDynamicTextureListFactory f;
        int32_t handle = -1;
        EXPECT_EQ(TextureListManager::GetInstance()->AddItem(&f, &handle), 1);
        QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
        list->Alloc(n);
        for (int i = 0; i < n; ++i) {
            images.push_back(new MemoryImage(16, 16, 32));
            OneImageFactory one(images.back());
            list->AddTexture(nullptr, &one, nullptr);
        }
        list->Create(16, 16, 32, 1);
        return handle;
    }
};

TEST_F(IdleFrameTest, AFrameLikeTheLastTwoDrawnRestsAndPresentsNothing)
{
    const int32_t tex = AddStaticList(new MemoryImage(16, 16, 32));
    auto same = [&] {
        ClearScreen(0, 0.0f, 0xFF102030u, 0);
        Quad(tex, 100.0f);
    };
    const uint64_t rested = renderer->GetRestedFrameCount();
    for (int i = 0; i < 2; ++i) {
        const FrameCalls c = Frame(same);
        EXPECT_GT(c.draws, 0u) << "frame " << i << " is drawn";
        EXPECT_EQ(c.presents, 1u) << "frame " << i;
    }
    for (int i = 0; i < 3; ++i) {
        const FrameCalls c = Frame(same);
        EXPECT_EQ(c.draws, 0u) << "frame " << i + 2 << " rests";
        EXPECT_EQ(c.presents, 0u) << "frame " << i + 2;
    }
    EXPECT_EQ(renderer->GetRestedFrameCount() - rested, 3u);
    // A frame that differs draws, and the new picture rests after two frames again.
    EXPECT_GT(Frame([&] { Quad(tex, 101.0f); }).draws, 0u);
    EXPECT_EQ(DrawnUntilRest([&] { Quad(tex, 101.0f); }), 1);
}

TEST_F(IdleFrameTest, WhatAFrameReadsThatChangedDrawsItAgain)
{
    std::vector<MemoryImage*> images;
    const int32_t tex = AddStaticList(new MemoryImage(16, 16, 32));
    const int32_t dynamic = AddDynamicList(images, 2);
    struct Case {
        const char* what;
        std::function<void()> push;     // the frame before and after
        std::function<void()> change;   // between them
        // Frames drawn after the changed one before the frame rests again: one, or two when
        // the changed frame could not be digested (it starts no count).
        int drawnAfter = 1;
    };
    uint32_t colour = 0xFFFFFFFFu;
    const Case cases[] = {
        {"a sprite's colour", [&] { Quad(tex, 0, colour); }, [&] { colour = 0xFF00FF00u; }},
        {"the static texture's contents", [&] { Quad(tex, 0); },
         [&] {
             auto* t = static_cast<gpu::Texture*>(TextureListManager::GetInstance()->GetTextureList(tex)->GetD3DTexture());
             gpu::LockedRect r;
             ASSERT_TRUE(t->LockRect(0, r, nullptr, 0));
             ASSERT_TRUE(t->UnlockRect(0));
         }},
        {"the camera", [&] { Quad(tex, 0); },
         [&] {
             QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(renderer->GetCamera(0));
             ASSERT_NE(camera, nullptr);
             camera->view[12] += 1.0f;
         }},
        {"the fog switch", [&] { Quad(tex, 0); }, [&] { renderer->SetFogSwitch(!renderer->GetFogSwitch()); }},
        {"the image a dynamic list draws", [&] { Quad(dynamic, 0); }, [&] { images[0]->m_changed = 1; }, 2},
        {"the drawn frame forgotten", [&] { Quad(tex, 0); }, [&] { renderer->ForgetDrawnFrame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(DrawnUntilRest(c.push), -1) << "the same frame rests";
        c.change();
        EXPECT_GT(Frame(c.push).draws, 0u) << "drawn after the change";
        EXPECT_EQ(DrawnUntilRest(c.push), c.drawnAfter) << "and drawn again before it rests again";
    }
    // A colour that changes every frame never rests.
    EXPECT_EQ(DrawnUntilRest([&] { Quad(tex, 0, ++colour); }), -1);
}

TEST_F(IdleFrameTest, AnImageChangedSinceItsUploadDrawsUntilItIsUploaded)
{
    std::vector<MemoryImage*> images;
    const int32_t dynamic = AddDynamicList(images, 2);
    // The drawn image is flagged changed every frame: the digest cannot know its pixels, so
    // every frame is drawn (and uploads it).
    for (int i = 0; i < 4; ++i) {
        images[0]->m_changed = 1;
        EXPECT_GT(Frame([&] { Quad(dynamic, 0); }).draws, 0u) << i;
        EXPECT_EQ(images[0]->m_changed, 0) << "uploaded by the draw";
    }
    // Flagged no more: two frames, then rest. The other image's flag is nothing to this frame.
    images[1]->m_changed = 1;
    EXPECT_EQ(DrawnUntilRest([&] { Quad(dynamic, 0); }), 2);
}

TEST_F(IdleFrameTest, SwitchedOffEveryFrameIsDrawn)
{
    const int32_t tex = AddStaticList(new MemoryImage(16, 16, 32));
    renderer->SetIdleFramesRest(false);
    EXPECT_EQ(DrawnUntilRest([&] { Quad(tex, 0); }), -1);
    renderer->SetIdleFramesRest(true);
    EXPECT_EQ(DrawnUntilRest([&] { Quad(tex, 0); }), 2);
}

} // namespace
