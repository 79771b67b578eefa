#pragma once
// The widget tests' surroundings: the recording path of the renderer (requests read back
// from the render command buffer), images registered in the scene's texture table by
// name, and the save record's glyph settings and the frame counter, all put back after.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "support/MemoryImage.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "support/RenderCommands.h"

namespace uitest {

using Command = fltest::RecordedCommand;
using fltest::TakeCommands;

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RenderCommandBuffer::GetInstance()->Init(0x40000);
        TextureListManager::GetInstance()->Init(16);
        GAME_CETCManager::GetInstance().Clear();
        m_frame = GetGameState()->frameCounters[0];
        m_guide = GetSystemData()->options211804[0];
        std::memcpy(m_actionKeys, GetSystemData()->actionKeySet, sizeof m_actionKeys);
        std::memcpy(m_menuKeys, GetSystemData()->menuKeySet, sizeof m_menuKeys);
        Scene::Common::UI::GlyphKeyContext = 0;
        Scene::Common::UI::ResetKeyGlyphAlphaForTests();
    }
    void TearDown() override
    {
        Scene::Common::UI::GlyphKeyContext = 0;
        std::memcpy(GetSystemData()->actionKeySet, m_actionKeys, sizeof m_actionKeys);
        std::memcpy(GetSystemData()->menuKeySet, m_menuKeys, sizeof m_menuKeys);
        GetSystemData()->options211804[0] = m_guide;
        GetGameState()->frameCounters[0] = m_frame;
        // The glyph alpha is kept per frame: with the frame put back, a value worked out
        // under this test's setting would answer the next test at the same frame.
        Scene::Common::UI::ResetKeyGlyphAlphaForTests();
        GAME_CETCManager::GetInstance().Clear();
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
    }

    // A one-image texture list registered under `name` (none when null); its handle.
    int32_t AddImage(const char* name, int32_t w, int32_t h, bool highResolution)
    {
        const int32_t handle = test_support::AddMemoryImageList(w, h, highResolution);
        if (name)
            GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
        return handle;
    }

    static void SetFrame(uint32_t frame) { GetGameState()->frameCounters[0] = frame; }
    static void SetButtonGuide(int32_t setting) { GetSystemData()->options211804[0] = setting; }

private:
    uint32_t m_frame = 0;
    int32_t m_guide = 0;
    uint8_t m_actionKeys[32] = {};
    uint8_t m_menuKeys[32] = {};
};

} // namespace uitest
