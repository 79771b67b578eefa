#pragma once
// The title's scene body (the caution screen's as well, scene 2 having none of its own): the
// common commands and fourteen class commands (10293..10306), the UI characters placed and
// drawn by the script objects of draw kind 7 (the object's state word; its parameter byte 0
// names the character 0..3), and the large title characters drawn by the objects of draw
// kind 3.
//
// Class commands:
//   10293/10294/10295  render layer 138 / 137 / 143
//   10296              shows the movie texture "OpeingMovie", flipped vertically
//   10297 id           a child object of that id, draw kind 2
//   10298 frames       a wait that decide or start (from its 30th frame) cuts short
//   10299 slot string  the title's font (none in this program: nothing)
//   10300, 10306       nothing
//   10301 font height width alignment   the credit text ("TS_Credit")
//   10302 font height - alignment       the version text ("TS_Version")
//   10303 / 10304 / 10305  the title icon made / drawn by this object / deleted
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class TitleLoop_CBase : public GAME_CETCObjectBase {
public:
    static constexpr int32_t kDrawKindChild = 2;
    static constexpr int32_t kDrawKindCharacters = 3;
    static constexpr int32_t kDrawKindUICharacter = 7;
    static constexpr const char* kVersion = "1.01.03";

    TitleLoop_CBase();

    void UpdateState() override;
    void DrawObject() override;

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;

private:
    void SetTitleText(const char* textId, const int32_t* operands, float width, float lowered);
};

// The title body, made once.
TitleLoop_CBase& GetTitleBody();
