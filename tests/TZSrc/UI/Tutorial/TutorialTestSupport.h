/*
 * Lets a test drive a tutorial controller frame by frame with no disk, save data, pad or sound
 * behind it. The fixture installs a set of service callbacks that read and write one World, which
 * the test fills beforehand and inspects afterwards. File reads stay queued in the World's ring
 * until Serve copies in the bytes or fails them, so a test decides in which frame a load
 * completes. The usual order is PutArchives, then Load, then Frames or Press. The World pointer
 * and the callbacks are set in SetUp and undone in TearDown, so one test's state does not reach
 * the next.
 */
#pragma once
// A tutorial controller's surroundings made small: its own request ring and file-buffer
// table, archives held in memory by path, a flag word standing for the save record, pads
// pressed by the test and the confirm sounds counted. Reads are served when the test says.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../MenuFrameTestSupport.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/UI/Tutorial/game_TutorialBase.h"

namespace tutorialtest {

using namespace Scene::Common::UI;

inline constexpr const char* kSharedPath = "data/ETC/tutorial_simg.pac";

// Everything the callbacks touch. The fixture holds it by value, so each test starts with no
// files, no flags and zero counts.
struct World {
    QX_CFileRequestManager ring;
    FileBufferTable buffers;
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> registered;
    std::set<int32_t> pressed;
    uint32_t flags = 0;
    int32_t confirms = 0;
    int32_t sizeQueries = 0;
};

// The callbacks capture nothing and find the running test's World through this pointer. It is null
// outside SetUp to TearDown, so no callback may run then. Returning a reference lets the fixture
// assign it.
inline World*& CurrentWorld()
{
    static World* world = nullptr;
    return world;
}

inline std::vector<uint8_t> PackageOf(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::vector<content_tools::PackageEntry> list;
    for (const auto& [name, text] : entries)
        list.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
    std::vector<uint8_t> out;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failure the caller still gets whatever `out` holds.
    EXPECT_TRUE(content_tools::BuildPackage(list, content_tools::PackageOptions{}, out, &error)) << error;
    return out;
}

// An image archive: its images inside an "fhd_ads.pac" entry.
inline std::vector<uint8_t> ArchiveOf(const std::vector<std::pair<std::string, std::string>>& images)
{
    // The inner package passes through a string built from iterators, which keeps its zero bytes;
    // building it from a C string would cut it at the first one.
    const std::vector<uint8_t> inner = PackageOf(images);
    return PackageOf({{"fhd_ads.pac", std::string(inner.begin(), inner.end())}});
}

// A page that draws nothing but counts its draws.
class CountingPage : public game_TutorialBasePage {
public:
    void Draw(float, int32_t) override { ++draws; }
    int32_t draws = 0;
};

class TutorialTest : public menutest::MenuFrameTest {
protected:
    void SetUp() override
    {
        menutest::MenuFrameTest::SetUp();
        // QueuedRequests walks the same 8 slots, so the two numbers have to change together.
        m_world.ring.Init(8);
        CurrentWorld() = &m_world;
        TutorialServices services;
        services.ring = &m_world.ring;
        services.buffers = &m_world.buffers;
        // An unknown path gives -1, which keeps a missing file apart from an empty one. The query
        // is counted either way.
        services.fileSize = [](const char* path) -> int64_t {
            ++CurrentWorld()->sizeQueries;
            const auto it = CurrentWorld()->files.find(path);
            return it == CurrentWorld()->files.end() ? -1 : int64_t(it->second.size());
        };
        // Image data starting with "BAD" is refused, which gives tests a way to make a
        // registration fail. The size check keeps the comparison inside shorter data, and a
        // refused name is not recorded.
        services.registerImage = [](const char* name, const uint8_t* data, uint32_t size) {
            if (size >= 3 && std::memcmp(data, "BAD", 3) == 0)
                return false;
            CurrentWorld()->registered.push_back(name);
            return true;
        };
        // True when at least one bit of the mask is set, not only when all are.
        services.isFlagSet = [](uint32_t mask) { return (CurrentWorld()->flags & mask) != 0; };
        services.setFlag = [](uint32_t mask) { CurrentWorld()->flags |= mask; };
        services.keyTrigger = [](int32_t button) { return CurrentWorld()->pressed.count(button) != 0; };
        services.playConfirm = [] { ++CurrentWorld()->confirms; };
        m_before = SetTutorialServices(&services);
    }
    void TearDown() override
    {
        // The former services go back before the pointer is cleared; in the other order the
        // installed callbacks would be left with a null World.
        SetTutorialServices(&m_before);
        CurrentWorld() = nullptr;
        menutest::MenuFrameTest::TearDown();
    }

    static std::string TopicPath(const char* scene)
    {
        return std::string("data/ETC/tutorial_simg_scene/tutorial_simg_") + scene + ".pac";
    }
    void PutArchives(const char* scene)
    {
        m_world.files[kSharedPath] = ArchiveOf({{"Common_BlackBg.hip", "img"}, {"Common_SubWindow.hip", "img"}});
        m_world.files[TopicPath(scene)] = ArchiveOf({{"Topic_Image.hip", "img"}});
    }

    // Serves the queued read `id` from the files held (failed when the file is unknown).
    void Serve(int32_t id, bool fail = false)
    {
        // The request must still be queued, so serving the same read twice fails the test. The
        // buffer has to hold the whole file, since the copy takes its length from the file.
        QX_FileRequest* request = m_world.ring.GetRequest(id);
        ASSERT_NE(request, nullptr);
        ASSERT_EQ(request->state, QX_FILEREQ_QUEUED) << request->path;
        const auto it = m_world.files.find(request->path);
        if (fail || it == m_world.files.end()) {
            request->state = QX_FILEREQ_FAILED;
            return;
        }
        std::memcpy(request->buffer, it->second.data(), it->second.size());
        request->size = uint32_t(it->second.size());
        request->done = request->size;
        request->state = QX_FILEREQ_DONE;
    }
    // Runs the controller until its images are loaded (both reads served at once).
    void Load(game_TutorialBase& tutorial)
    {
        // The archives must be in place first, or Serve fails the reads. One Update gets the
        // controller to waiting on its two requests, and the next one finds both done and moves on
        // to the fade. A failed ASSERT leaves only this helper, not the calling test.
        tutorial.Open();
        tutorial.Update();
        ASSERT_EQ(tutorial.state, game_TutorialBase::kWaitFiles);
        Serve(tutorial.requestIds[0]);
        Serve(tutorial.requestIds[1]);
        tutorial.Update();
        ASSERT_EQ(tutorial.state, game_TutorialBase::kFadeIn);
    }
    void Frames(game_TutorialBase& tutorial, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            tutorial.Update();
    }
    // One frame with `button` pressed.
    void Press(game_TutorialBase& tutorial, int32_t button)
    {
        // Replaces the whole set, so a button put there earlier is released as well.
        m_world.pressed = {button};
        tutorial.Update();
        m_world.pressed.clear();
    }
    // Counts each slot that is not free, so finished and failed requests that have not been
    // released are included.
    int32_t QueuedRequests() const
    {
        int32_t n = 0;
        for (int32_t i = 0; i < 8; ++i)
            n += m_world.ring.GetRequest(i)->state != QX_FILEREQ_FREE;
        return n;
    }
    static std::vector<std::string> Guides(game_TutorialPageList& list);

    World m_world;

private:
    TutorialServices m_before;
};

} // namespace tutorialtest
