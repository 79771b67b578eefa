#pragma once
// Shared pieces of the consumer layer's drawing tests: the render commands a call pushed
// (tests/support), plain texture lists of a given size, and a fixture that empties both.
#include <gtest/gtest.h>

#include <vector>

#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderTestSupport.h"
#include "QXLib/Render/ResourceTable.h"
#include "support/RenderCommands.h"

namespace consdraw {

using Command = fltest::RecordedCommand;
using fltest::TakeCommands;

class PlainListFactory : public QX_CTextureListFactory {
public:
    QX_CTextureList* Create() override { return new QX_CTextureList; }
};

// A one-image texture list of that size; its handle.
inline int32_t AddImage(int32_t w, int32_t h, bool highResolution)
{
    PlainListFactory lists;
    int32_t handle = -1;
    EXPECT_EQ(TextureListManager::GetInstance()->AddItem(&lists, &handle), 1);
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    list->Alloc(1);
    rendertest::OneImageFactory image(new rendertest::MemoryImage(w, h, 32));
    list->AddTexture(nullptr, &image, nullptr);
    list->SetHighResolution(highResolution ? 1 : 0);
    return handle;
}

// A command buffer and a texture table for one test; both emptied afterwards.
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        TextureListManager::GetInstance()->Init(64);
    }
    void TearDown() override
    {
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
    }
};

} // namespace consdraw
