#pragma once
// The story tutorial's two archives ("data/ETC/tutorial_simg.pac" and the story topic's)
// read from the built test content through a request ring of the test's own: the tutorial's
// queued reads are served when the test says. Images go to `registerImage` (null: the
// scene's texture table, as the game registers them). The tutorial services of before are
// put back when the reads go.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "TZSrc/UI/Tutorial/game_TutorialBase.h"

namespace storymenu_test {

class StoryTutorialReads {
public:
    using RegisterImage = bool (*)(const char* name, const uint8_t* data, uint32_t size);

    explicit StoryTutorialReads(RegisterImage registerImage)
    {
        m_ring.Init(8);
        Scene::Common::UI::TutorialServices services;
        services.ring = &m_ring;
        services.fileSize = [](const char* path) -> int64_t {
            const std::vector<uint8_t> bytes = menutest::Content().Read(path);
            return bytes.empty() ? -1 : int64_t(bytes.size());
        };
        services.registerImage = registerImage;
        m_before = Scene::Common::UI::SetTutorialServices(&services);
    }
    ~StoryTutorialReads() { Scene::Common::UI::SetTutorialServices(&m_before); }
    StoryTutorialReads(const StoryTutorialReads&) = delete;
    StoryTutorialReads& operator=(const StoryTutorialReads&) = delete;

    // Serves the tutorial's queued reads from the content; the number served.
    int32_t Serve(const Scene::Common::UI::game_TutorialBase& tutorial)
    {
        int32_t served = 0;
        for (int32_t id : tutorial.requestIds) {
            QX_FileRequest* request = id >= 0 ? m_ring.GetRequest(id) : nullptr;
            if (!request || request->state != QX_FILEREQ_QUEUED)
                continue;
            const std::vector<uint8_t> bytes = menutest::Content().Read(request->path);
            EXPECT_FALSE(bytes.empty()) << request->path;
            std::memcpy(request->buffer, bytes.data(), bytes.size());
            request->size = request->done = uint32_t(bytes.size());
            request->state = QX_FILEREQ_DONE;
            ++served;
        }
        return served;
    }

private:
    QX_CFileRequestManager m_ring;
    Scene::Common::UI::TutorialServices m_before;
};

} // namespace storymenu_test
