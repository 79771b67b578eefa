/*
 * StoryObjectTest sets up the shared texture manager, command buffer, camera access and engine
 * before a test and takes them down after it. Play compiles script source, restarts the engine on
 * it and fetches the new object list, so object pointers from before a Play must be looked up
 * again. Frame steps just the object list and the screen effect, while EngineFrame runs the whole
 * engine, script included. Both return the commands recorded since the last take, which Sprites
 * and DescribeAll turn into structures or text for comparison.
 */
#pragma once
// A started story engine on faked services for the picture-object tests: memory texture
// lists registered as story images, a camera access that records camera 0, and the render
// requests of a frame read back one line each.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "AdvSrc/AdvLib/FakeAdvServices.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/CameraAndTexturePoolAccess.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "story/StoryScriptCompiler.h"
#include "support/MemoryImage.h"
#include "support/RenderCommands.h"
#include "support/ReportFolder.h"

namespace advtest {

// Keeps the latest view given for camera 0 and counts how often one was set; views for other
// cameras are dropped.
class RecordingCameras final : public ICameraAndTexturePoolAccess {
public:
    int32_t GetCameraHandle(int32_t) override { return -1; }
    void SetCameraView(int32_t n, const CameraView& v) override
    {
        if (n == 0) {
            view = v;
            ++views;
        }
    }
    void ForgetJointTextureOwners() override {}
    CameraView view{};
    int32_t views = 0;
};

// Only the two exact flag values are recognised; anything else, 0 included, reads as "sorted".
inline const char* Where(uint32_t flags)
{
    return flags == 0x1000000u ? "front" : flags == 0x2000000u ? "tail" : "sorted";
}

// One line a request: the kind, its layer and what tells requests of a kind apart.
inline std::string Describe(const fltest::RecordedCommand& c)
{
    char text[160];
    switch (c.id) {
    case QX_RC_SCREEN_SPRITE: {
        const RC_ScreenSprite s = c.As<RC_ScreenSprite>();
        // The flags print as hexadecimal without a prefix, so 0x2120010 reads "mode 2120010" in
        // the expected lists. Changing this format breaks every list that compares whole lines.
        std::snprintf(text, sizeof text, "sprite L%u shader %d mode %X blend %u alpha %u", s.head.layer,
                      s.head.shader, s.head.flags, s.head.blend, s.head.colour0 >> 24);
        break;
    }
    case QX_RC_SPRITE_BATCH: {
        RC_SpriteBatchHead b{};
        // Only the head is copied out, and whatever follows it in params is not described. The
        // params must hold at least sizeof b bytes.
        std::memcpy(&b, c.params.data(), sizeof b);
        std::snprintf(text, sizeof text, "batch L%u shader %d mode %X", b.layer, b.shader, b.flags);
        break;
    }
    case QX_RC_RECT: {
        const RC_Rect r = c.As<RC_Rect>();
        std::snprintf(text, sizeof text, "rect L%u colour %08X blend %u", r.layer, r.colour, r.blend);
        break;
    }
    case QX_RC_COPY_SCREEN:
    // These ids share the RC_Layer parameters and differ only in the word printed first.
    case 4118:
    case 4119:
    case 4121:
    case 4122: {
        const RC_Layer l = c.As<RC_Layer>();
        const char* kind = c.id == QX_RC_COPY_SCREEN ? "copy" : c.id == 4118 ? "clear" : c.id == 4119 ? "depth"
                         : c.id == 4121 ? "target" : "reset";
        // For a copy and a target, value is a destination and is printed; for the others it is
        // left out, so a difference there would not show.
        if (c.id == QX_RC_COPY_SCREEN || c.id == 4121)
            std::snprintf(text, sizeof text, "%s L%u %s into %u", kind, l.layer, Where(l.insertFlags), l.value);
        else
            std::snprintf(text, sizeof text, "%s L%u %s", kind, l.layer, Where(l.insertFlags));
        break;
    }
    // Other commands still give a line with their id, so an unexpected request makes a list
    // comparison fail instead of vanishing.
    default:
        std::snprintf(text, sizeof text, "command %u", c.id);
        break;
    }
    return text;
}

inline std::vector<std::string> DescribeAll(const std::vector<fltest::RecordedCommand>& commands)
{
    std::vector<std::string> out;
    for (const fltest::RecordedCommand& c : commands)
        out.push_back(Describe(c));
    return out;
}

// Keeps the order of recording, so the index in the result is the place in the draw order. Sprites
// inside a batch command are not unpacked and do not count here.
inline std::vector<RC_ScreenSprite> Sprites(const std::vector<fltest::RecordedCommand>& commands)
{
    std::vector<RC_ScreenSprite> out;
    for (const fltest::RecordedCommand& c : commands)
        if (c.id == QX_RC_SCREEN_SPRITE)
            out.push_back(c.As<RC_ScreenSprite>());
    return out;
}

class StoryObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The queue and the managers are singletons that outlive a test, so they are brought to a
        // known state here and again in TearDown.
        CPlaySceneQueue::GetInstance().Reset();
        TextureListManager::GetInstance()->Init(64);
        RenderCommandBuffer::GetInstance()->Init(1 << 18);
        // The access keeps the address of this fixture's member, so TearDown has to withdraw it
        // before the fixture is destroyed.
        SetCameraAndTexturePoolAccess(&cameras);
        advlib::CreateAdvEngine();
        engine = advlib::GetAdvEngine();
        Play("scene EntryMain\nwait_key\nend\n");
    }
    // The engine (re)started on the script source at "EntryMain", running.
    void Play(const std::string& source)
    {
        engine->Release();
        std::vector<std::vector<story_tool::ScriptCommand>> files;
        std::string error;
        // A failed ASSERT returns from Play only. A test that calls Play itself would carry on
        // with the old list, though the failure is recorded.
        ASSERT_TRUE(story_tool::ParseStorySources({{"objects.fss", source}}, files, error)) << error;
        // The start record takes just a pointer and a size, so the script is kept in a member that
        // outlives the local record.
        bytes = story_tool::WriteStoryScript(files[0]);
        advlib::AdvStartRecord record;
        record.files.push_back({bytes.data(), bytes.size(), "objects"});
        record.entryLabel = "EntryMain";
        ASSERT_TRUE(engine->Start(record));
        engine->Reset(nullptr);
        list = engine->GetObjectList();
        // Throws away what the restart recorded, so the first frame a test takes holds only its
        // own requests.
        fltest::TakeCommands();
    }
    // One whole engine frame: its update and draw.
    std::vector<fltest::RecordedCommand> EngineFrame()
    {
        engine->Update();
        engine->Draw();
        return fltest::TakeCommands();
    }
    // The command the main context stands on.
    int32_t At() const { return engine->GetScript()->GetContext(0).frame.command; }
    void TearDown() override
    {
        // The engine goes first, while the camera access, command buffer and texture lists it
        // works with still exist.
        advlib::DestroyAdvEngine();
        SetCameraAndTexturePoolAccess(nullptr);
        RenderCommandBuffer::GetInstance()->Init(0);
        TextureListManager::GetInstance()->Clear();
        CPlaySceneQueue::GetInstance().Reset();
    }

    // A w x h picture registered under the name; its texture-list handle.
    int32_t Image(const char* name, int32_t w, int32_t h, bool highResolution = false)
    {
        const int32_t handle = test_support::AddMemoryImageList(w, h, highResolution);
        engine->RegisterImage(handle, -1, name);
        return handle;
    }
    // A shown 2D sprite, as "sprite2d" makes one.
    advlib::AdvObject* Sprite(const char* name, const char* image)
    {
        advlib::AdvObject* object = list->CreateObject(name);
        // Null comes back when the name is reserved or the pool is full, and the caller has to
        // expect it.
        if (object == nullptr)
            return nullptr;
        object->kind = advlib::kObjectSprite2D;
        // The image name does not have to be registered. Without a picture the object lives and
        // updates but gives no sprite.
        CopyString32(object->slotA.image, image);
        object->slotA.shown = object->slotA.fadeLength = 1;
        return object;
    }
    // One frame of the pictures: the list's update, its draw and the screen effect's.
    std::vector<fltest::RecordedCommand> Frame()
    {
        // The filter steps before anything is drawn, so a filter set for 30 frames is first seen
        // with 29 remaining. The effect draws after the list, and its requests therefore follow
        // the pictures' in the result.
        list->Update();
        engine->GetScreenEffect()->StepFilter();
        list->Draw();
        engine->GetScreenEffect()->Draw();
        return fltest::TakeCommands();
    }

    test_support::ReportFolder reports;
    FakeAdvServices services;
    RecordingCameras cameras;
    advlib::CAdvEngine* engine = nullptr;
    advlib::CAdvObjectList* list = nullptr;
    std::vector<uint8_t> bytes;
};

}  // namespace advtest
