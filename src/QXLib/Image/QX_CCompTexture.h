#pragma once
// The engine's interface for composite textures: a texture painted from several part
// images by queued paint commands when a texture list uploads it.
#include "QXLib/Render/QX_CTexture.h"

#include <cstdint>

class QX_CCompTexture : public QX_CTexture {
public:
    // Makes room for `parts` part images and `commands` queued commands (replacing what
    // was there). 0 for a negative count.
    virtual int Allocate(int32_t parts, int32_t commands) = 0;
    // Binds the next free part to the file image of `size` bytes; its index goes to
    // *outIndex when given. 0 when every part is bound or the file is refused.
    virtual int AddPart(const void* data, int32_t* outIndex, uint32_t size) = 0;
    // Queues painting part `part` with its top-left texel at (x, y). Blend modes: 0 copy,
    // 17 copy leaving fully transparent runs out, anything else alpha blend. 0 when the
    // queue is full.
    virtual int AddCommand(int32_t part, int32_t x, int32_t y, uint32_t blend) = 0;
    virtual void ClearCommands() = 0;
    virtual void SetFormat(uint32_t bits) = 0;
    virtual void SetWidth(int32_t width) = 0;
    virtual void SetHeight(int32_t height) = 0;
};
