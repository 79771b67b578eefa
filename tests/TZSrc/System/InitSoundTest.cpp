// The sound start-up step on the test content set's sound packages.
#include <gtest/gtest.h>

#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Save/SaveTestDirs.h"
#include "QXLib/Sound/QX_CSoundBankManager.h"
#include "QXLib/Sound/QX_CSoundEngine_XACT.h"
#include "QXLib/System/QX_CApplication.h"
#include "TZSrc/Sound/SoundSlotTable.h"
#include "TZSrc/System/QXDX_SystemManager.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "content/TestContent.h"

namespace {

// Runs the manager's sound step on real packages built from generated sources. The step takes its
// input from numbered file buffer slots, so those have to be filled before InitSound is called.
// The file buffers, the sound slot table and the engine are shared by the process, so the fixture
// empties the buffers around each test and the engine is checked once the manager is gone.
class TaskListApplication final : public QX_CApplication {
public:
    int Create(const QX_ApplicationParam&) override { return 1; }
    int Run() override { return 0; }
    int Destroy() override { return 1; }
};

class TestManager final : public QXDX_SystemManager {
public:
    TestManager() { m_application = new TaskListApplication; }
};

class InitSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(content_tools::WriteGeneratedTestSources(dir_.Str(), &error)) << error;
        FileBufferTable::GetInstance().Clear();
    }
    void TearDown() override { FileBufferTable::GetInstance().FreeAll(); }

    // A package of the generated sources into a file buffer slot.
    void Load(uint32_t slot, std::initializer_list<const char*> sources)
    {
        // The ASSERT macros return from the function they stand in, so this helper has to return
        // void.
        std::vector<content_tools::PackageEntry> entries;
        for (const char* source : sources) {
            content_tools::PackageEntry entry;
            entry.name = source;
            std::string error;
            ASSERT_TRUE(content_tools::ReadWholeFile(dir_.Str() + "/gen/sound/" + source, entry.data, &error)) << error;
            entries.push_back(std::move(entry));
        }
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, bytes, nullptr));
        FileBufferTable& files = FileBufferTable::GetInstance();
        // The slot must be given its size first, since the copy goes straight into the slot's own
        // buffer.
        ASSERT_EQ(files.Alloc(slot, int32_t(bytes.size())), 1);
        std::memcpy(files.GetBuffer(slot), bytes.data(), bytes.size());
    }

    save_test::TempDir dir_;
};

TEST_F(InitSoundTest, StartsTheEngineLoadsTheSystemSoundsAndAddsTheSoundController)
{
    Load(3, {"shared_setting.xgs"});
    Load(4, {"se00.xsb", "se00.xwb"});
    Load(7, {"bgm002.xsb", "bgm002.xwb"});
    Load(8, {"bgm003.xsb", "bgm003.xwb"});
    {
        // The inner block ends the manager's life before the engine is checked.
        TestManager manager;
        ASSERT_EQ(manager.InitSound(), 1);
        const QX_TaskSerchEngine_PriorityEqual sound(QX_TASKPRI_SOUND_CONTROLLER);
        EXPECT_NE(manager.GetTaskList()->SearchTask(&sound), nullptr);
        // Sound slots are numbered apart from file buffer slots: the bank packages went into
        // buffers 4, 7 and 8, while the loaded entries are 0, 2 and 3.
        for (int32_t slot : {0, 2, 3})
            EXPECT_EQ(GetSoundSlotTable().slots[slot].loaded, 1) << slot;
        manager.GetTaskList()->Run();
    }
    // The manager's end released the banks and the engine.
    EXPECT_EQ(QX_CSoundEngine_XACT::GetInstance().GetEngine(), nullptr);
}

TEST_F(InitSoundTest, FailsWithoutTheSoundSettingsPackage)
{
    TestManager manager;
    EXPECT_EQ(manager.InitSound(), 0);
    // Bytes that are no package are refused the same way.
    ASSERT_EQ(FileBufferTable::GetInstance().Alloc(3, 64), 1);
    // The same manager is asked again, so a refused first attempt must leave it fit for another
    // call.
    EXPECT_EQ(manager.InitSound(), 0);
}

} // namespace
