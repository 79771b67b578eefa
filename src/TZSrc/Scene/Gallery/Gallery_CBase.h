#pragma once
// The gallery's scene body. Its scripts use the first older numbering of the common
// commands (0..262: a number from 22 to 86 runs common command number + 3, and so on; the
// common commands 22..24, 90, 116, 205, 207, 246 and 271 on have no number) and one class
// command, 263, which puts the running object on draw layer 14.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class Gallery_CBase : public GAME_CETCObjectBase {
public:
    static constexpr int32_t kDrawLayer = 14;

    Gallery_CBase();

    // Class command 263: the running object's draw-layer word = 14.
    int32_t Cmd_SetDrawLayer(const int32_t* operands);

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;
};

// The body, made once.
Gallery_CBase& GetGalleryBody();
