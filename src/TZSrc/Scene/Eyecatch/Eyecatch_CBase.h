#pragma once
// The eyecatch's scene body (scene 21). Besides the common commands it draws, as parts of
// its scene objects, the eyecatch movie (draw kind 1), the footer bar (draw kind 3) and the
// pulsing skip hint of the objects that ran command 10295. Online, a member that does not
// host the match sees neither footer nor skip hint (only the host may skip).
//
// Class commands: 10293 and 10294 (three operands) do nothing; 10295 makes the object draw
// the skip hint.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class Eyecatch_CBase : public GAME_CETCObjectBase {
public:
    enum DrawKind : int32_t { kDrawMovie = 1, kDrawFooter = 3 };
    static constexpr const char* kSkipHintText = "GB_Toskip";

    Eyecatch_CBase();

    void DrawObject() override;
    void DrawMovie();
    void DrawFooter();
    // The skip hint's alpha at an object frame: sin(frame / 60 x pi) x 0.5 + 0.7, at most 1.
    static float SkipHintAlpha(uint32_t frame);
    // The skip hint's vertical move by the save record's language (languages 1 and 5 to 8
    // down 10.2, language 3 up 7.2).
    static float SkipHintShift(int32_t language);
    // The draw callback of command 10295 (the body is the eyecatch's).
    static void DrawSkipHint(GAME_CETCObjectBase& body);
    int32_t Cmd_SetSkipHint(const int32_t* operands);

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;
};

// The body registered with scene 21.
Eyecatch_CBase& GetEyecatchBody();
