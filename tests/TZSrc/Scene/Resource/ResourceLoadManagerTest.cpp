// Staged loading on the real file request ring, reader thread and file controller, with the
// test content set: files arrive in their slots, scene archives register their textures,
// layouts and script, and no read is ever left running into a slot that was given back.
#include "TZSrc/System/StartupTestSupport.h"

#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/HeapIDManager.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"

namespace {

using namespace startup_test;
using namespace Scene::Common::ResourceManagement;

// SceneLoader puts its two archives in these slots. A test that queues a second loader beside it
// gives that one slots of its own (2601 to 2603), so that two reads are not aimed at the same
// slot.
constexpr int32_t kObjectHeap = 2900, kImageHeap = 2899;

int g_deleted = 0;
// Passed to AddLoader where the other tests pass DeleteLoader. The count shows how many loaders
// the manager handed back, and the delete keeps the ownership rule: whoever receives the loader
// here must dispose of it.
void CountAndDelete(IResourceLoader* loader)
{
    ++g_deleted;
    delete loader;
}

class ResourceLoadTest : public StartupTest {
protected:
    // The reader thread has to run before a test queues a file. If its start fails, the assertion
    // ends the set-up, the test body is skipped and TearDown still runs.
    void SetUp() override
    {
        StartupTest::SetUp();
        ASSERT_EQ(QXWin_CFileReader_Thread::GetInstance().Start(64), 1);
        TextureListManager::GetInstance()->Init(32);
        SetTextureListFactory(kTextureListStatic, &lists_);
        GAME_CETCManager::GetInstance().Clear();
        g_deleted = 0;
    }
    // The managers are process-wide, so what one test leaves would be seen by the next. The
    // factory is unregistered while lists_ still exists, because only its address was handed over.
    // The file error is reset because the broken archive test ends with it set.
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        SetTextureListFactory(kTextureListStatic, nullptr);
        TextureListManager::GetInstance()->Clear();
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
        StartupTest::TearDown();
    }
    // Returns a loader the caller owns until AddLoader accepts it. With "fltest_a" for both names,
    // file 0 is ETC/fltest_a_obj.pac in slot 2900 and file 1 is ETC/fltest_a_simg.pac in slot
    // 2899. Separate names let a test pair a good object archive with a missing image archive.
    static ETCResourceLoader* SceneLoader(const std::string& name, const std::string& images)
    {
        auto* loader = new ETCResourceLoader;
        loader->File(0).path.Set(("ETC/" + name + "_obj.pac").c_str());
        loader->File(0).heapId = kObjectHeap;
        loader->File(1).path.Set(("ETC/" + images + "_simg.pac").c_str());
        loader->File(1).heapId = kImageHeap;
        return loader;
    }
    // Uses only the lookup's return value, so it tells that a texture of this name is known and
    // nothing about its contents.
    bool Registered(const char* name) const
    {
        return GAME_CETCManager::GetInstance().FindTexture(name, nullptr, nullptr, nullptr, nullptr);
    }

    image_test::RecordingListFactory lists_{kTextureListStatic};
};

TEST_F(ResourceLoadTest, AFileArrivesInItsSlotAndTheQueueEmptiesInThePassThatBuildsIt)
{
    ResourceLoadManager manager;
    EXPECT_FALSE(manager.IsLoading());
    ASSERT_TRUE(manager.AddFile("ETC/fltest_b_obj.pac", 2600));
    EXPECT_TRUE(manager.IsLoading());
    // The predicate does the work as well as the waiting: each poll gives the manager one Update
    // and then looks at the queue in the same pass.
    ASSERT_TRUE(RunUntil([&] {
        manager.Update();
        return !manager.IsLoading();
    }));
    const fs::path stored = StoredFile("data/ETC/fltest_b_obj.pac");
    // The request names the file from ETC on, while the stored copy lies under data/ETC. Equal
    // sizes show that the whole file reached the slot.
    EXPECT_EQ(FileBufferTable::GetInstance().GetSize(2600), int32_t(fs::file_size(stored)));
    EXPECT_TRUE(RingIsFree()) << "the loader gives its request back once built";
    // The buffer stays in its slot after the queue has emptied, so the test gives it back itself.
    FileBufferTable::GetInstance().Free(2600);
}

TEST_F(ResourceLoadTest, SceneArchivesRegisterTheirImagesLayoutsAndScript)
{
    struct Case {
        const char* objects;
        const char* images;
        bool dds;
        int32_t layouts;
    };
    // Scene A carries both optional entries (its layout and the two of its drawing
    // showcase); scene B neither.
    for (const Case& c : {Case{"fltest_a", "fltest_a", true, 3}, Case{"fltest_b", "fltest_b", false, 0}}) {
        // Without this, scene B would still find scene A's fltest_dds.dds and its three layouts,
        // and the checks for their absence would fail.
        GAME_CETCManager::GetInstance().Clear();
        ResourceLoadManager manager;
        // Once accepted, the loader belongs to the manager, which gets DeleteLoader to dispose of
        // it with. The test keeps no pointer to it.
        ASSERT_TRUE(manager.AddLoader(SceneLoader(c.objects, c.images), DeleteLoader)) << c.objects;
        ASSERT_TRUE(RunUntil([&] {
            manager.Update();
            return !manager.IsLoading();
        })) << c.objects;
        EXPECT_TRUE(Registered("fltest.hip")) << c.objects;
        EXPECT_TRUE(Registered("fl_red.hip")) << c.objects;
        EXPECT_EQ(Registered("fltest_dds.dds"), c.dds) << c.objects;
        EXPECT_EQ(GAME_CETCManager::GetInstance().GetCollisionCount(0), c.layouts) << c.objects;
        EXPECT_GT(GAME_CETCManager::GetInstance().GetScriptTable(0).GetEntryCount(), 0) << c.objects;
        EXPECT_EQ(QX_CFileRequestManager::GetInstance().GetFileError(), QX_FILEERR_NONE) << c.objects;
        EXPECT_TRUE(RingIsFree()) << c.objects;
    }
}

TEST_F(ResourceLoadTest, AnImageArchiveWithoutItsImagesIsReportedAsBrokenContent)
{
    // The object archive stands in for an image archive: it has no "fhd_ads.pac".
    ResourceLoadManager manager;
    // An intact scene is queued first, so the broken loader is handled in a queue that also holds
    // good work.
    ASSERT_TRUE(manager.AddLoader(SceneLoader("fltest_a", "fltest_a"), DeleteLoader));
    ETCResourceLoader* wrong = SceneLoader("fltest_b", "fltest_b");
    // Replaces the image path that SceneLoader set, so both files of this loader name the same
    // object archive. They go to different slots, 2601 and 2602.
    wrong->File(1).path.Set("ETC/fltest_b_obj.pac");
    wrong->File(0).heapId = 2601;
    wrong->File(1).heapId = 2602;
    ASSERT_TRUE(manager.AddLoader(wrong, DeleteLoader));
    ::testing::internal::CaptureStderr();
    // The queue still empties although one archive is broken: missing entries are reported and the
    // loader is finished with, unlike a failed read, which stays queued.
    ASSERT_TRUE(RunUntil([&] {
        manager.Update();
        return !manager.IsLoading();
    }));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The message names the archive first and the missing entry after it, which is what a content
    // author needs to find the mistake. The error code is set as well, but no fatal report is
    // raised.
    EXPECT_NE(said.find("data/ETC/fltest_b_obj.pac: fhd_ads.pac"), std::string::npos) << said;
    EXPECT_EQ(QX_CFileRequestManager::GetInstance().GetFileError(), QX_FILEERR_BROKEN);
    EXPECT_FALSE(QX_HadFatalReport());
}

TEST_F(ResourceLoadTest, AFailingSecondRequestLeavesNoReadInFlight)
{
    ResourceLoadManager manager;
    // The object archive exists, so its request goes through before the one for
    // ETC/no_such_scene_simg.pac fails. That order leaves a first read to be taken back.
    ETCResourceLoader* loader = SceneLoader("fltest_a", "no_such_scene");
    EXPECT_FALSE(manager.AddLoader(loader, DeleteLoader));
    EXPECT_FALSE(manager.IsLoading());
    EXPECT_TRUE(RingIsFree()) << "the object archive's read was taken back";
    EXPECT_NE(AssertLog().find("Invalid File Size."), std::string::npos) << AssertLog();
    // The caller may now free and reuse the slot at once.
    FileBufferTable::GetInstance().Free(kObjectHeap);
    // With the slot already freed, these passes give a read that was left behind the chance to run
    // into it.
    for (int i = 0; i < 20; ++i)
        Tasks().Run();
    // A refused loader stays with the caller, and DeleteLoader is not applied to it.
    delete loader;
}

TEST_F(ResourceLoadTest, AManagerDestroyedMidReadHandsOverItsLoadersUnbuiltAndSettlesTheirReads)
{
    for (int frames : {0, 1}) { // 0: reads still queued; 1: reads handed to the reader
        // Both rounds use the same slots and counters, so each starts from zero.
        g_deleted = 0;
        GAME_CETCManager::GetInstance().Clear();
        {
            // The inner scope ends the manager's life before the checks below, which look at what
            // its destructor left behind.
            ResourceLoadManager manager;
            ASSERT_TRUE(manager.AddLoader(SceneLoader("fltest_a", "fltest_a"), CountAndDelete));
            // Together with the scene loader's two files this makes three reads in three slots,
            // but only two loaders to hand over.
            auto* second = new SimpleFileLoader;
            second->File().path.Set("ETC/fltest_b_simg.pac");
            second->File().heapId = 2603;
            ASSERT_TRUE(manager.AddLoader(second, CountAndDelete));
            // Runs the tasks without calling the manager's Update, so no loader gets built even
            // when a read completes in time.
            for (int i = 0; i < frames; ++i)
                Tasks().Run();
        }
        EXPECT_EQ(g_deleted, 2) << frames;
        EXPECT_FALSE(Registered("fltest.hip")) << "nothing was built; frames " << frames;
        EXPECT_TRUE(RingIsFree()) << frames;
        // Handing over the loaders does not free their slots. They are freed here and the tasks
        // run on, so that a read still under way would have the chance to hit a freed slot.
        for (uint32_t slot : {uint32_t(kObjectHeap), uint32_t(kImageHeap), 2603u})
            FileBufferTable::GetInstance().Free(slot);
        for (int i = 0; i < 10; ++i)
            Tasks().Run();
    }
}

TEST_F(ResourceLoadTest, AFailedReadIsNeverBuiltAndTheFatalReportNamesTheFile)
{
    ResourceLoadManager manager;
    ASSERT_TRUE(manager.AddFile("ETC/fltest_b_obj.pac", 2604));
    // The file goes away between its size query and its read.
    fs::remove(StoredFile("data/ETC/fltest_b_obj.pac"));
    // Waits for the fatal report and not for an empty queue, because the loader whose read failed
    // is never taken off it.
    ASSERT_TRUE(RunUntil([&] {
        manager.Update();
        return QX_HadFatalReport();
    }));
    EXPECT_TRUE(manager.IsLoading()) << "a failed build stays queued";
    const std::string log = AssertLog();
    // The Japanese text says that preparing the data for use failed. The path is looked for
    // separately, since the report must also tell which file it was.
    EXPECT_NE(log.find("データの使用準備が失敗しました"), std::string::npos) << log;
    EXPECT_NE(log.find("data/ETC/fltest_b_obj.pac"), std::string::npos) << log;
}

TEST_F(ResourceLoadTest, RequestFailuresAreLoggedAndQueueNothing)
{
    ResourceLoadManager manager;
    // Both requests are turned down inside AddFile itself, so no Update is needed before looking
    // at the log, the queue and the ring.
    EXPECT_FALSE(manager.AddFile("", 2605));
    EXPECT_FALSE(manager.AddFile("ETC/fltest_a_obj.pac", 5000)); // no such slot
    EXPECT_FALSE(manager.IsLoading());
    const std::string log = AssertLog();
    EXPECT_NE(log.find("Invalid Filename."), std::string::npos) << log;
    EXPECT_NE(log.find("Failed allocate heap. heapID[5000]"), std::string::npos) << log;
    EXPECT_TRUE(RingIsFree());
}

TEST(HeapIDManager, HandsOutTheLowestFreeIdsOfItsOwnRangeOnly)
{
    // The range is 1639 to 1702: 64 ids counted from the first.
    HeapIDManager ids(1639, 64);
    int32_t a = 0, b = 0;
    ASSERT_TRUE(ids.Alloc(&a));
    ASSERT_TRUE(ids.Alloc(&b));
    EXPECT_EQ(a, 1639);
    EXPECT_EQ(b, 1640);
    ids.Free(a);
    // -1 is what a failed Alloc writes, so freeing it has to be harmless.
    ids.Free(-1);
    ids.Free(1639 + 64); // outside the range: not this manager's
    ids.Free(1000);
    // Two ids were taken and one was returned, 64 - 2 + 1 = 63. The three calls with ids outside
    // the range changed nothing.
    EXPECT_EQ(ids.FreeCount(), 63);
    ASSERT_TRUE(ids.Alloc(&a));
    EXPECT_EQ(a, 1639);

    // More than are free: nothing taken.
    int32_t many[64];
    std::fill(std::begin(many), std::end(many), -1);
    // After the second Alloc of 1639 there are 62 free, so 63 is one too many. The request is all
    // or nothing: the count stays and the array keeps its -1.
    EXPECT_FALSE(ids.AllocMany(many, 63));
    EXPECT_EQ(ids.FreeCount(), 62);
    EXPECT_EQ(many[0], -1);
    // Exactly the remaining ids, 1641 to 1702 in rising order, which leaves the manager empty for
    // the Alloc that follows.
    ASSERT_TRUE(ids.AllocMany(many, 62));
    EXPECT_EQ(many[0], 1641);
    EXPECT_EQ(many[61], 1639 + 63);
    int32_t none = 0;
    EXPECT_FALSE(ids.Alloc(&none));
    EXPECT_EQ(none, -1);
    // A partly filled array frees whole.
    many[10] = -1;
    // The result counts the entries gone through, the -1 included. The entry overwritten held 1641
    // + 10 = 1651, which stays taken, so only 61 ids come back.
    EXPECT_EQ(ids.FreeMany(many, 62), 62);
    EXPECT_EQ(ids.FreeCount(), 61);
}

TEST(HeapIDManager, ACountThatIsNoMultipleOf32NeverHandsOutIdsBeyondIt)
{
    // The ids are 10 to 14. A sixth must be refused even though five ids fill only part of a group
    // of 32.
    HeapIDManager ids(10, 5);
    int32_t out[5];
    ASSERT_TRUE(ids.AllocMany(out, 5));
    EXPECT_EQ(out[4], 14);
    int32_t more = 0;
    EXPECT_FALSE(ids.Alloc(&more));
}

} // namespace
