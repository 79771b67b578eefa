#pragma once
// The render commands a test's drawing pushed, read back from the command buffer in push
// order: each command's id and parameter bytes, viewed as the record it should be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"

namespace fltest {

struct RecordedCommand {
    uint32_t id = 0;
    std::vector<uint8_t> params;
    template <class T>
    T As() const
    {
        T t{};
        EXPECT_EQ(params.size(), sizeof(T)) << "command " << id;
        std::memcpy(&t, params.data(), std::min(params.size(), sizeof(T)));
        return t;
    }
    // A sprite list's head and its vertices.
    RC_SpriteListHead Head() const
    {
        RC_SpriteListHead h{};
        EXPECT_GE(params.size(), sizeof h);
        std::memcpy(&h, params.data(), std::min(params.size(), sizeof h));
        return h;
    }
    std::vector<RC_SpriteListVertex> Vertices() const
    {
        const uint32_t n = Head().vertexCount & 0x3FFFFFFFu;
        std::vector<RC_SpriteListVertex> v(n);
        EXPECT_EQ(params.size(), sizeof(RC_SpriteListHead) + 24u * n + QX_RC_SPRITE_LIST_TAIL);
        if (params.size() >= sizeof(RC_SpriteListHead) + 24u * n)
            std::memcpy(v.data(), params.data() + sizeof(RC_SpriteListHead), 24u * n);
        return v;
    }
};

// Every command pushed since the last call, in push order; the buffer is emptied.
inline std::vector<RecordedCommand> TakeCommands()
{
    std::vector<RecordedCommand> out;
    RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
    uint32_t offset = 0;
    while (const uint8_t* c = b->GetCommand(offset)) {
        RC_Header h;
        std::memcpy(&h, c, sizeof h);
        out.push_back({h.id, std::vector<uint8_t>(c + QX_RC_HEADER_SIZE, c + h.size)});
        offset += h.size;
    }
    b->Reset();
    return out;
}

// A sprite command's texture list and the picture in it.
struct SpriteUse {
    uint32_t texture = 0;
    uint32_t picture = 0;
};

// What the sprite commands among `commands` drew with, in push order.
inline std::vector<SpriteUse> SpritesDrawn(const std::vector<RecordedCommand>& commands)
{
    std::vector<SpriteUse> uses;
    for (const RecordedCommand& c : commands) {
        if (c.id == uint32_t(QX_RC_SPRITE_LIST) || c.id == uint32_t(QX_RC_SPRITE_LIST3D)) {
            const RC_SpriteListHead head = c.Head();
            uses.push_back({head.texture, head.index});
        } else if (c.id == uint32_t(QX_RC_SCREEN_SPRITE)) {
            const RC_SpriteHead head = c.As<RC_ScreenSprite>().head;
            uses.push_back({head.texture, head.index});
        }
    }
    return uses;
}

// The pictures the sprite commands among `commands` drew from texture list `handle`.
inline std::vector<uint32_t> PicturesOf(const std::vector<RecordedCommand>& commands, int32_t handle)
{
    std::vector<uint32_t> pictures;
    for (const SpriteUse& use : SpritesDrawn(commands))
        if (use.texture == uint32_t(handle))
            pictures.push_back(use.picture);
    return pictures;
}

} // namespace fltest
