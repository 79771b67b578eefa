/*
 * Brings the singletons the fades depend on into a known state before each test and empties them
 * afterwards, so that no test sees what another left behind. The fixture installs a fake object
 * manager that records each call in plain lists, which a test compares with what it expects.
 * Drawing is checked by another path: a fade pushes commands into the render buffer and the test
 * takes them out with TakeCommands. The fixture leaves the fade table empty, so a test has to fill
 * it after the base SetUp.
 */
#pragma once
// Shared set-up of the fade tests: the twelve fades made through their factory, a fake
// scene-object manager, and the render commands the fades pushed, read back from the
// command buffer.
#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Scene/Fade/FadeSceneObjects.h"
#include "TZSrc/Scene/Fade/GAMEDX_CFadeTask.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "support/RenderCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace fadetest {

using Command = fltest::RecordedCommand;
using fltest::TakeCommands;

// Updates and draws go into one list, so their order against each other can be checked; the other
// calls each have a list of their own.
class FakeSceneObjects : public IFadeSceneObjects {
public:
    void UpdateObjects(int32_t group) override { calls.push_back("update " + std::to_string(group)); }
    void DrawObjects(int32_t group) override { calls.push_back("draw " + std::to_string(group)); }
    bool FindTexture(const char* name, int32_t* handle, int32_t* image, int32_t* companionHandle,
                     int32_t* companionValue) override
    {
        // A std::string cannot be made from a null pointer, so a null name is treated as an empty
        // one.
        lookups.push_back(name ? name : "");
        auto it = textures.find(name ? name : "");
        if (it == textures.end())
            return false;
        // Each output is optional. On a miss the return above leaves them all untouched.
        if (handle)
            *handle = it->second;
        if (image)
            *image = 0;
        if (companionHandle)
            *companionHandle = -1;
        if (companionValue)
            *companionValue = 0;
        return true;
    }
    void RegistStaticTexture(const char* name, int32_t handle, int32_t image, int32_t companionHandle,
                             int32_t companionValue) override
    {
        registered.push_back({name, handle, image, companionHandle, companionValue});
    }
    int32_t RegistCollision(const void* layout, uint32_t size, int32_t group) override
    {
        layouts.push_back({std::string(static_cast<const char*>(layout), size), group});
        // The new list size is the answer, so the first layout gets 1 and no layout gets 0.
        return int32_t(layouts.size());
    }
    int32_t SetScriptData(int32_t group, const void* data, uint32_t size) override
    {
        scripts.push_back({std::string(static_cast<const char*>(data), size), group});
        return 1;
    }

    struct Registered {
        std::string name;
        int32_t handle, image, companionHandle, companionValue;
    };
    std::vector<std::string> calls;
    std::vector<std::string> lookups;
    std::map<std::string, int32_t> textures;
    std::vector<Registered> registered;
    std::vector<std::pair<std::string, int32_t>> layouts;
    std::vector<std::pair<std::string, int32_t>> scripts;
};

// Screen captures 1 and 2 answer these texture handles.
constexpr int32_t kCapture1 = 41;
constexpr int32_t kCapture2 = 42;

// The twelve fades as the start-up makes them.
inline void MakeFades()
{
    for (int32_t k = 0; k < 12; ++k) {
        GAMEDX_CFadeTaskFactory f(k, k == 0 ? 0x000000u : 0xFFFFFFu);
        // The assertion leaves only this function when it fails; the calling test goes on.
        ASSERT_EQ(FadeTaskTable::GetInstance()->SetFadeTask(&f, k), 1) << k;
    }
}
// The cast is unchecked: T must match the class the factory makes for that kind. An empty slot
// gives null.
template <class T = GAME_CFadeTask>
T* Fade(int32_t kind)
{
    return static_cast<T*>(FadeTaskTable::GetInstance()->GetFadeTask(kind));
}

class FadeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RenderCommandBuffer::GetInstance()->Init(0x40000);
        FadeTaskTable::GetInstance()->Clear();
        SetFadeSceneObjects(&objects);
        // A fixed seed and counters at 0 make random cuts repeatable and let tests count the
        // numbers drawn.
        QX_CRandom::GetInstance()->Init(4);
        ResetRandomCounters();
        QXDX_CRenderer* r = QXDX_CRenderer::GetInstance();
        r->CreatePostEffectSlots(4);
        *r->GetPostEffectSlot(1) = kCapture1;
        *r->GetPostEffectSlot(2) = kCapture2;
    }
    void TearDown() override
    {
        FadeTaskTable::GetInstance()->Clear();
        // The fake is a member of the fixture, so the global pointer to it must be dropped before
        // the fixture is destroyed.
        SetFadeSceneObjects(nullptr);
        QXDX_CRenderer::GetInstance()->CreatePostEffectSlots(0);
        RenderCommandBuffer::GetInstance()->Init(0);
    }

    FakeSceneObjects objects;
};

} // namespace fadetest
