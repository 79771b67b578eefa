#pragma once
// What a list row draws, read back from the render command buffer: each image the row may
// use is registered as a named memory texture, and Drawn answers which of them one Draw
// used and how often.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/game_ElementList.h"
#include "support/MemoryImage.h"
#include "support/RenderCommands.h"

namespace roomtest {

using Counts = std::map<std::string, int>;

class RowDrawFixture : public ::testing::Test {
protected:
    void RegisterImages(std::initializer_list<const char*> images)
    {
        RenderCommandBuffer::GetInstance()->Init(0x40000);
        TextureListManager::GetInstance()->Init(32);
        GAME_CETCManager::GetInstance().Clear();
        for (const char* name : images) {
            const int32_t handle = test_support::AddMemoryImageList(64, 64, false);
            ASSERT_GE(handle, 0) << name;
            GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
            names[uint32_t(handle)] = name;
        }
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
    }
    // The registered images the row's drawing used, and how often.
    Counts Drawn(Scene::Common::UI::game_ElementBase& row)
    {
        fltest::TakeCommands();
        row.Draw(100.0f, 200.0f, 0.5f, 40);
        Counts used;
        for (const fltest::SpriteUse& use : fltest::SpritesDrawn(fltest::TakeCommands())) {
            const auto it = names.find(use.texture);
            if (it != names.end())
                ++used[it->second];
        }
        return used;
    }
    std::map<uint32_t, std::string> names;
};

} // namespace roomtest
