// The title's background viewer: the stage is ready in the frame its build completes, never
// earlier; the visual task sees it loaded from then on; its destruction frees the particle
// bank's slots (and, through the scene resources' release, every slot the scene filled).
#include <gtest/gtest.h>

#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Title/TitleBgViewer.h"
#include "TZSrc/Title/TitleFakes.h"
#include "TZSrc/Title/TitleSequenceController.h"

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
