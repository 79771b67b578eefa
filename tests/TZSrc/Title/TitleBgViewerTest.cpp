// The title's background viewer: the stage is ready in the frame its build completes, never
// earlier; the visual task sees it loaded from then on; the geometry built while loading is
// kept across frames; each running frame draws the world layer into texture 3 and advances
// the global animation time; its destruction frees the particle bank's slots (and, through
// the scene resources' release, every slot the scene filled).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/GlobalTime.h"
#include "TZSrc/Title/TitleBgViewer.h"
#include "TZSrc/Title/TitleFakes.h"
#include "TZSrc/Title/TitleSequenceController.h"
#include "support/RenderCommands.h"

namespace {

class TitleBgViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTitleSequenceServices(&fake);
        GetTitleSequenceController().ResetState();
    }
    void TearDown() override
    {
        GetTitleSequenceController().ResetState();
        for (uint32_t slot : {168u, 261u, 172u, 173u})
            FileBufferTable::GetInstance().Free(slot);
        SetTitleSequenceServices(nullptr);
    }
    static void Fill(uint32_t slot)
    {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        ASSERT_EQ(buffers.Alloc(slot, 16), 1);
        std::memset(buffers.GetBuffer(slot), 0x5A, 16);
    }

    titletest::FakeTitleServices fake;
};

TEST_F(TitleBgViewerTest, StageIsReadyInTheFrameTheBuildCompletes)
{
    TitleBgViewerFactory factory(nullptr);
    QX_TaskNode* viewer = factory.Create();
    auto* view = static_cast<TitleBgViewer*>(viewer);
    EXPECT_FALSE(GetTitleSequenceController().IsBackgroundReady());
    EXPECT_FALSE(GetTitleBackgroundEvents()->IsBackgroundLoaded());
    view->Update();  // the reads are queued (there are no files here)
    EXPECT_EQ(view->GetStep(), TitleBgViewer::kStepBuild);
    EXPECT_FALSE(GetTitleSequenceController().IsBackgroundReady());
    view->Update();  // every read done: built
    EXPECT_EQ(view->GetStep(), TitleBgViewer::kStepRunning);
    EXPECT_TRUE(GetTitleSequenceController().IsBackgroundReady());
    EXPECT_TRUE(GetTitleBackgroundEvents()->IsBackgroundLoaded());
    view->Update();
    EXPECT_EQ(view->GetFrameCount(), 1);
    delete viewer;
    EXPECT_FALSE(GetTitleBackgroundEvents()->IsBackgroundLoaded());
}

TEST_F(TitleBgViewerTest, GeometryBuiltBeforeTheStageIsReadyOutlivesEveryFramesEnd)
{
    struct PlainBuffers : QX_CVertexBufferFactory {
        QX_CVertexBuffer* Create(int32_t count) override
        {
            auto* b = new QX_CVertexBuffer;
            b->Init({count, 4, 1});
            return b;
        }
    } factory;
    VertexBufferManager* buffers = VertexBufferManager::GetInstance();
    buffers->Init(2, 16);
    int32_t handle = -1, model = -1;
    ASSERT_TRUE(buffers->AddBuffer(&factory, 64, &handle));
    TitleBgViewerFactory viewers(nullptr);
    QX_TaskNode* viewer = viewers.Create();
    viewer->Update();
    ASSERT_TRUE(buffers->Allocate(handle, 10, &model));  // a stage model built while loading
    viewer->Update();
    ASSERT_EQ(static_cast<TitleBgViewer*>(viewer)->GetStep(), TitleBgViewer::kStepRunning);
    int32_t sprite = -1;
    ASSERT_TRUE(buffers->Allocate(handle, 6, &sprite));  // a frame's sprite
    buffers->RewindToMark();                              // the frame's end
    EXPECT_EQ(buffers->GetRecordsUsed(), 1);
    EXPECT_EQ(buffers->GetBuffer(handle)->GetPosition(), 10) << "the next frame writes after the model";
    delete viewer;
    buffers->Init(0, 0);
}

TEST_F(TitleBgViewerTest, EachRunningFrameDrawsTheWorldLayerIntoTextureThreeAndAdvancesTheTime)
{
    RenderCommandBuffer::GetInstance()->Init(0x10000);
    TitleBgViewerFactory viewers(nullptr);
    QX_TaskNode* viewer = viewers.Create();
    viewer->Update();
    viewer->Update();
    fltest::TakeCommands();
    SetGlobalTime(0.0f);
    viewer->Update();
    std::vector<std::string> layers;
    for (const fltest::RecordedCommand& c : fltest::TakeCommands()) {
        if (c.id < QX_RC_COPY_SCREEN || c.id > QX_RC_RESET_TARGET)
            continue;
        const RC_Layer r = c.As<RC_Layer>();
        layers.push_back(std::to_string(c.id) + " " + std::to_string(r.layer) + " " + std::to_string(r.value));
    }
    const std::vector<std::string> expected = {
        std::to_string(QX_RC_SET_TARGET_TEXTURE) + " 1 3", std::to_string(QX_RC_RESET_TARGET) + " 1 0",
        std::to_string(QX_RC_CLEAR_DEPTH) + " 1 0", std::to_string(QX_RC_CLEAR_SCREEN) + " 1 0"};
    EXPECT_EQ(layers, expected);
    EXPECT_FLOAT_EQ(GetGlobalTime(), 1.0f / 60.0f);
    // The time wraps at 1000 seconds.
    SetGlobalTime(1000.0f - 0.5f / 60.0f);
    viewer->Update();
    EXPECT_NEAR(GetGlobalTime(), 0.5f / 60.0f, 1e-3f);
    delete viewer;
    SetGlobalTime(0.0f);
    fltest::TakeCommands();
    RenderCommandBuffer::GetInstance()->Init(0);
}

TEST_F(TitleBgViewerTest, DestructionFreesTheParticleSlots)
{
    TitleBgViewerFactory factory(nullptr);
    QX_TaskNode* viewer = factory.Create();
    viewer->Update();
    viewer->Update();
    for (uint32_t slot : {168u, 261u, 172u, 173u})
        Fill(slot);
    delete viewer;
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    EXPECT_EQ(buffers.GetBuffer(172), nullptr);
    EXPECT_EQ(buffers.GetBuffer(173), nullptr);
}

} // namespace
