/*
 * Turns a size in virtual pixels into world half extents by shifting the projected world origin
 * and carrying it back through an unprojection matrix, with a palette lookup beside it.
 */
#include "TZSrc/Scene/MainGame/Sprite/BillboardExtent.h"

#include <cstring>

#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/Draw/SpriteDrawer.h"
#include "platform/Math.h"

bool CalcBillboardHalfExtentWith(float w, float h, const float position[3], const float* unprojection,
                                 float half[2], float anchor[4])
{
    using Scene::Common::ObjectDraw::ProjectToScreen;
    using Scene::Common::ObjectDraw::ScreenPoint;
    if (unprojection == nullptr)
        return false;
    ScreenPoint a, o;
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    if (!ProjectToScreen(0, position, &a) || !ProjectToScreen(1, origin, &o))
        return false;
    plat::math::Matrix inverse;
    std::memcpy(inverse.data(), unprojection, sizeof inverse.m);
    // Rebuilds a clip-space point: half the size is added to the origin's 0..1 position, stretched
    // to -1..1 with y flipped, and multiplied by w to undo the perspective divide. With w = 128
    // and o.x = 0.5, x is 0.05 * 2 * o.w.
    const plat::math::Vec4 v{(w * 0.5f / 1280.0f + o.x - 0.5f) * 2.0f * o.w,
                             (h * 0.5f / 720.0f + o.y - 0.5f) * -2.0f * o.w, o.depth * o.w, o.w};
    const plat::math::Vec4 world = plat::math::Transform(v, inverse);
    // The shifted point started at the world origin, so its coordinates are already the offsets.
    half[0] = world.x;
    half[1] = world.y;
    anchor[0] = a.x, anchor[1] = a.y, anchor[2] = a.depth, anchor[3] = a.w;
    return true;
}

bool CalcBillboardHalfExtent(float w, float h, const float position[3], const game_MainCameraManager* camera,
                             float half[2], float anchor[4])
{
    // The camera argument only tells that a manager exists; the matrix comes from renderer camera
    // 1.
    const QX_CCamera* reference = camera != nullptr ? CameraManager::GetInstance()->GetCamera(1) : nullptr;
    if (reference == nullptr)
        return false;
    plat::math::Matrix m, inverse;
    std::memcpy(m.data(), reference->viewProjection, sizeof m.m);
    if (!plat::math::Inverse(m, inverse))
        return false;
    return CalcBillboardHalfExtentWith(w, h, position, inverse.data(), half, anchor);
}

int32_t GetImplPaletteNumber(const gameCharacter* character)
{
    const CharacterWork* work = character != nullptr ? character->GetWork() : nullptr;
    return work != nullptr ? work->paletteIndex : 0;
}
