#pragma once
// The interim result's scene body (scene 24): the result bodies' commands (VantoResult_CBase.h;
// 10294 does nothing here, 10297 and 10298 use the interim's commentator) and its draw by
// the object's draw mode:
//   1  the title header, then the skip guide's footer
//   2  the background "Report_Bg02.hip" at (-64, -485) layout units
//   3  report panel number <work word 0> at the object's position moved by (-64, +412)
// then, in every mode, the object's draw callback and the object itself.
#include "TZSrc/Result/VantoResult_CBase.h"

class InterimResult_CBase : public ResultBodyBase {
public:
    static constexpr int32_t kDrawModeBackground = 2;
    static constexpr int32_t kDrawModePanel = 3;
    static constexpr const char* kBackgroundImage = "Report_Bg02.hip";

    InterimResult_CBase();
    void DrawObject() override;

protected:
    game_LiveManagerRemake* GetLive() const override;
    void (*LiveTextDrawer() const)(GAME_CETCObjectBase&) override;
    bool TakesFont142() const override { return false; }
};

InterimResult_CBase& GetInterimResultBody();
