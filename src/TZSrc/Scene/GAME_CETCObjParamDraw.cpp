#include "TZSrc/Scene/GAME_CETCObjParam.h"

#include "QXLib/System/QX_Report.h"

int32_t GAME_CETCObjParam::Draw(int32_t, float) { return 1; }

void GAME_CETCObjParam::DrawStencilShape() {}

void GAME_CETCObjParam::SetStencilShape(float x, float y)
{
    if (stencilVertexCount >= kStencilVertices) {
        ReportFatalError("SetStencilShape に指定する頂点が限界を超えました");
        return;
    }
    stencilShape[stencilVertexCount][0] = x;
    stencilShape[stencilVertexCount][1] = y;
    ++stencilVertexCount;
}
