// A scene's load list on the real file request ring, reader thread and file controller,
// with the test content set: files arrive in their slots, a file that cannot be queued sets
// the ring's open error, and the destructor's release takes every queued load back before
// the scene's resources and buffers go.
#include "TZSrc/System/StartupTestSupport.h"

#include <functional>

#include "TZSrc/Scene/Resource/IResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

namespace {

using namespace startup_test;
namespace rm = Scene::Common::ResourceManagement;

// What happened, in order: loaders taken back and the scene's release.
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

constexpr uint32_t kPendingSlot = 2610;

// A load whose reads never finish; its destructor (the take-back) says whether the slot its
// reads would land in is still held.
class PendingLoader final : public rm::IResourceLoader {
public:
    ~PendingLoader() override
    {
        Events().push_back(FileBufferTable::GetInstance().GetBuffer(kPendingSlot) ? "taken back, slot held"
                                                                                   : "taken back, slot gone");
    }
    bool StartLoad() override { return true; }
    bool Build() override { return true; }
    bool IsLoaded() override { return false; }
};

class SceneLoadListTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        ASSERT_EQ(QXWin_CFileReader_Thread::GetInstance().Start(64), 1);
        Events().clear();
        SetSceneEventScriptReset([] { Events().push_back("scene released"); });
    }
    void TearDown() override
    {
        SetSceneEventScriptReset(nullptr);
        Events().clear();
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
        StartupTest::TearDown();
    }
    int32_t FileError() const { return QX_CFileRequestManager::GetInstance().GetFileError(); }
};

TEST_F(SceneLoadListTest, FilesArriveInTheirSlotsAndPollWaitsForAClearRing)
{
    SceneLoadList list;
    ASSERT_TRUE(list.Queue("ETC/fltest_a_obj.pac", 2600));
    ASSERT_TRUE(list.Queue(std::string("ETC/fltest_b") + "_obj.pac", 2601));
    EXPECT_TRUE(list.IsLoading());
    ASSERT_TRUE(RunUntil([&] { return list.Poll(); }));
    EXPECT_FALSE(list.IsLoading());
    EXPECT_EQ(FileBufferTable::GetInstance().GetSize(2600), int32_t(fs::file_size(StoredFile("data/ETC/fltest_a_obj.pac"))));
    EXPECT_EQ(FileBufferTable::GetInstance().GetSize(2601), int32_t(fs::file_size(StoredFile("data/ETC/fltest_b_obj.pac"))));
    EXPECT_TRUE(RingIsFree());

    // Loaded, but an error another party left in the ring holds the scene in its wait.
    QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_BROKEN);
    EXPECT_FALSE(list.Poll());
}

TEST_F(SceneLoadListTest, AFileThatCannotBeQueuedSetsTheOpenErrorAndLeavesNothingInFlight)
{
    struct Case {
        const char* what;
        std::function<bool(SceneLoadList&)> queue;
        std::vector<uint32_t> slots;   // free again afterwards
        const char* logged;            // in the assert log
    };
    const Case cases[] = {
        {"a missing file", [](SceneLoadList& l) { return l.Queue("ETC/no_such_file.pac", 2602); }, {2602},
         "data/ETC/no_such_file.pac"},
        {"a missing scene image archive",
         [](SceneLoadList& l) { return l.QueueSceneArchives("fltest_a", "no_such_scene", 2603, 2604); }, {2603, 2604},
         "data/ETC/no_such_scene_simg.pac"},
        {"a missing image archive", [](SceneLoadList& l) { return l.QueueImageArchive("ETC/no_such_simg.pac", 2605); },
         {2605}, "data/ETC/no_such_simg.pac"},
        {"a slot that does not exist", [](SceneLoadList& l) { return l.Queue("ETC/fltest_a_obj.pac", 5000); }, {},
         "heapID[5000]"},
    };
    for (const Case& c : cases) {
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
        SceneLoadList list;
        EXPECT_FALSE(c.queue(list)) << c.what;
        EXPECT_EQ(FileError(), QX_FILEERR_OPEN) << c.what;
        EXPECT_FALSE(list.IsLoading()) << c.what;
        EXPECT_FALSE(list.Poll()) << c.what << ": the scene waits for its load guard";
        EXPECT_TRUE(RingIsFree()) << c.what;
        for (const uint32_t slot : c.slots)
            EXPECT_EQ(FileBufferTable::GetInstance().GetBuffer(slot), nullptr) << c.what << " slot " << slot;
        EXPECT_NE(AssertLog().find(c.logged), std::string::npos) << c.what << "\n" << AssertLog();
    }
}

TEST_F(SceneLoadListTest, TheReleaseTakesQueuedLoadsBackBeforeTheScenesResourcesGo)
{
    ASSERT_EQ(FileBufferTable::GetInstance().Alloc(kPendingSlot, 16), 1);
    SceneLoadList list;
    ASSERT_TRUE(list.Loads().AddLoader(new PendingLoader, rm::DeleteLoader));
    ASSERT_TRUE(list.Queue("ETC/fltest_a_obj.pac", 2606));   // its read still in the ring
    list.Poll();
    ASSERT_TRUE(list.IsLoading());

    list.ReleaseScene();
    EXPECT_EQ(Events(), (std::vector<std::string>{"taken back, slot held", "scene released"}));
    EXPECT_EQ(FileBufferTable::GetInstance().GetBuffer(kPendingSlot), nullptr) << "non-resident buffers go";
    EXPECT_FALSE(list.IsLoading());
    EXPECT_TRUE(RingIsFree()) << "no read is left to land in a freed slot";
    for (int i = 0; i < 20; ++i)
        Tasks().Run();
    EXPECT_EQ(FileBufferTable::GetInstance().GetBuffer(2606), nullptr);

    // The list serves again, and one destroyed with a load queued still takes it back.
    ASSERT_TRUE(list.Queue("ETC/fltest_b_obj.pac", 2607));
    ASSERT_TRUE(RunUntil([&] { return list.Poll(); }));
    Events().clear();
    {
        SceneLoadList dropped;
        ASSERT_TRUE(dropped.Loads().AddLoader(new PendingLoader, rm::DeleteLoader));
    }
    EXPECT_EQ(Events(), (std::vector<std::string>{"taken back, slot gone"}));
}

} // namespace
