/*
 * Draws the stage's objects, either as palette-indexed quads or as animated models. The quad draws
 * scale the image, measure its world size at the object's position, project the corners, drop
 * quads wholly beside the screen and push the rest; one variant leans with the X rotation, the
 * upright ones can add a facing overlay and may use a camera object of their own. The model draws
 * pose the instance's nodes for the current frame and then hand over one request. The two
 * stage-object entry points translate a stage object into these inputs, turning its radians into
 * degrees. The process-wide depth switch is read when a quad is pushed.
 */
#include "TZSrc/Scene/MainGame/Sprite/StageObjectSprite.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numbers>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotion.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/Object3DDrawParam.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/game_StageObject.h"

namespace {

constexpr float kLean = 0.625f;            // half the depth over which a leaning sprite is measured
constexpr int32_t kModelOutlineShader = 65;
// The lowest alpha still drawn as solid; ObjectModelLayer sends anything below it to the faded
// layer.
constexpr int32_t kSeeThroughAlpha = 193;
// Bounds in normalised screen units, where the screen spans 0 to 1. They leave one and a half
// screens on each side, because the test looks at the object's position and not at how far its
// model reaches.
constexpr float kModelScreenLow = -1.5f;
constexpr float kModelScreenHigh = 2.5f;
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The image with the object sprites' scale: W and H truncated, the repeat of the larger
// side by itself (`ratio` false) or by the ratio of the two.
bool ScaledImage(const ObjectSprite& s, bool ratio, SpriteImage* image, float* ku, float* kv)
{
    // Checks the pointers that the sprite draws read without a test of their own afterwards, so
    // this call has to come first in them.
    if (s.image == nullptr || s.position == nullptr || !GetSpriteImage(*s.image, 0, image))
        return false;
    *ku = *kv = 1.0f;
    if (s.scale == nullptr)
        return true;
    const float sx = s.scale[0], sy = s.scale[1];
    image->w = static_cast<uint32_t>(std::trunc(static_cast<float>(image->w) * sx));
    image->h = static_cast<uint32_t>(std::trunc(static_cast<float>(image->h) * sy));
    // With a scale of 3 by 2, `ku` becomes 3, or 1.5 by ratio, and `kv` stays 1. Equal scales
    // leave both at 1: the picture is stretched, not repeated.
    if (sx > sy)
        *ku = ratio ? sx / sy : sx;
    else if (sy > sx)
        *kv = ratio ? sy / sx : sy;
    return true;
}

// UVs with the repeat, mirrored when flipped, V clamped.
void ObjectUVs(const SpriteImage& image, float ku, float kv, bool flip, float uv[8])
{
    CalcSpriteUVRect(image, uv, ku, kv);
    if (flip)
        SwapSpriteUVColumns(uv);
    // A full-height image therefore runs from V -0.001 to -0.999, just inside the texture's edges.
    ClampSpriteUV(uv);
}

// The depth-test bit is set in both cases; the switch adds the depth-off bit to it and does not
// replace it. The switch is shared by the whole process, so its state at the moment of the push
// counts.
uint32_t ObjectFlags(const ObjectSprite& s)
{
    uint32_t flags = kSpriteFlagDepthTest;
    if (IsSpriteDepthOff())
        flags |= kSpriteFlagDepthOff;
    if (s.palette != nullptr)
        flags |= kSpriteFlagPalette;
    return flags;
}

// The image is passed apart from the request so that the facing overlay can reuse everything else.
// A negative layer means the default one, and a null palette index means 0.
void PushObjectSprite(const ObjectSprite& s, int32_t image, float depth, const float corners[4][3], const float uv[8])
{
    const int32_t shader = kSpriteShaderTiled;
    const uint32_t paletteIndex = s.paletteIndex != nullptr ? static_cast<uint32_t>(*s.paletteIndex) : 0u;
    const int32_t layer = s.layer < 0 ? kSpriteLayerDefault : s.layer;
    DrawSprite3D(&image, 0, s.palette, paletteIndex, &shader, depth, s.colour, 0, 1, ObjectFlags(s),
                 static_cast<uint32_t>(layer), &corners[0][0], uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

// The facing overlay's handle: the image's own name (without ".hip") with "r.hip" or
// "l.hip"; 0 when the list does not hold it.
int32_t FacingOverlay(const ObjectSprite& s)
{
    const char* own = s.names != nullptr ? s.names->FindNameOf(*s.image, 0) : nullptr;
    if (own == nullptr)
        return 0;
    // At most 32 characters of the name are used, so stem, suffix and terminator fit the 48-byte
    // buffer. As an example, "door.hip" becomes "doorr.hip" when flipped and "doorl.hip"
    // otherwise; a name without the ending keeps its full length as the stem.
    const size_t n = strnlen(own, 32);
    const size_t stem = n >= 4 && std::memcmp(own + n - 4, ".hip", 4) == 0 ? n - 4 : n;
    char name[48];
    std::snprintf(name, sizeof name, "%.*s%s", static_cast<int>(stem), own, s.flip ? "r.hip" : "l.hip");
    int32_t index = 0;
    const int32_t handle = s.names->GetTextureHandle(name, &index);
    // Turns the list's -1 into 0, so the caller can test the handle as a plain condition.
    return handle == -1 ? 0 : handle;
}

// The camera an upright object sprite is measured and projected through: the match camera
// manager, or a background object's own camera object.
struct SpriteView {
    // One of the two is set by each caller. `own` wins when present; otherwise the manager is
    // used, even if it is null.
    const game_MainCameraManager* manager = nullptr;
    const game_AvatarCamera* own = nullptr;

    bool HalfSize(const SpriteImage& image, const float position[3], float sizeFactor, float half[2],
                  SpriteAnchor* anchor) const
    {
        const float w = static_cast<float>(image.w), h = static_cast<float>(image.h);
        return own != nullptr ? CalcSpriteWorldHalfSizeForCamera(w, h, position, own, sizeFactor, half, anchor)
                              : CalcSpriteWorldHalfSize(w, h, position, manager, sizeFactor, half, anchor);
    }
    bool Project(const float offsets[4][3], const float position[3], float corners[4][3]) const
    {
        if (own == nullptr)
            return ProjectSpriteCorners(manager, offsets, position, corners);
        // Follows the same steps as ProjectSpriteCorners: turn the offset into world orientation,
        // add the position, then project. One failing corner fails the quad, as the corners after
        // it are not filled in.
        for (int32_t i = 0; i < 4; ++i) {
            const CameraVec3 offset{offsets[i][0], offsets[i][1], offsets[i][2]};
            CameraVec3 world, screen;
            if (!own->ViewToWorld(&offset, &world, false))
                return false;
            world.x += position[0], world.y += position[1], world.z += position[2];
            if (!own->WorldToScreen(&world, &screen, false))
                return false;
            corners[i][0] = screen.x, corners[i][1] = screen.y, corners[i][2] = screen.z;
        }
        return true;
    }
};

// The untilted billboard of an object (rows at -hh and +hh, rolled about the centre, then
// standing on its position), its facing overlay when asked. 1 when the main sprite was pushed.
int32_t DrawUprightObjectSprite(const ObjectSprite& s, const SpriteView& view, bool ratio, bool overlay)
{
    // No side-view tilt and no lean here: the position is used as given and just the Z rotation
    // turns the quad.
    SpriteImage image;
    float ku = 1.0f, kv = 1.0f;
    if (!ScaledImage(s, ratio, &image, &ku, &kv))
        return 0;
    const float position[3] = {s.position[0], s.position[1], s.position[2]};
    float half[2];
    SpriteAnchor anchor;
    if (!view.HalfSize(image, position, s.sizeFactor, half, &anchor))
        return 0;
    float uv[8];
    ObjectUVs(image, ku, kv, s.flip, uv);
    float offsets[4][3], corners[4][3];
    BuildSpriteCorners(half[0], half[1], s.rotation != nullptr ? s.rotation[2] : 0.0f, true, offsets);
    if (!view.Project(offsets, position, corners))
        return 0;
    // The off-screen test expects pixels, so the normalised corners have to be scaled before it.
    ScaleSpriteCorners(corners);
    if (IsSpriteOffScreen(corners))
        return 0;
    PushObjectSprite(s, image.list, anchor.depth, corners, uv);
    if (overlay) {
        // The overlay reuses the main image's corners, UVs and depth, so it lines up only if it
        // lies in its texture the same way. A missing overlay does not change the result of 1.
        if (const int32_t handle = FacingOverlay(s))
            PushObjectSprite(s, handle, anchor.depth, corners, uv);
    }
    return 1;
}

// Null when the handle leads to no item or to a motion of another type; the pose update is then
// called with a null motion.
QX_CBoneMotion* BoneMotion(int32_t handle)
{
    return dynamic_cast<QX_CBoneMotion*>(MotionManager::GetInstance()->GetItem(handle));
}

// The object keeps its alpha apart from its colour, and whatever stands in the colour's top byte
// is dropped. Alpha 128 with 0x00FF8040 gives 0x80FF8040.
uint32_t StageObjectColour(const game_StageObject& object)
{
    return (static_cast<uint32_t>(object.GetAlpha()) << 24) | (object.GetColour() & 0xFFFFFFu);
}

// The stage object's rotation, kept in radians, in the degrees the draws take.
void RotationDegrees(game_StageObject& object, float out[3])
{
    const float* r = object.GetRotation();
    // Half of pi becomes 90. The draws convert back through SpriteRadians, so passing the stored
    // radians directly would shrink the angles.
    for (int32_t i = 0; i < 3; ++i)
        out[i] = r[i] * 360.0f / (2.0f * std::numbers::pi_v<float>);
}

} // namespace

int32_t DrawObjectSprite(const ObjectSprite& s)
{
    SpriteImage image;
    float ku = 1.0f, kv = 1.0f;
    if (!ScaledImage(s, false, &image, &ku, &kv))
        return 0;
    float position[3] = {s.position[0], s.position[1], s.position[2]};
    ApplySideViewTilt(position);
    const float a = SpriteRadians(s.rotation != nullptr ? s.rotation[0] : 0.0f);
    const float zc = position[2] + kLean;
    // Depths at which the first and second row are measured. Without a lean both are z + 0.625 and
    // the rows come out equally wide; at 30 degrees they are z + 0.3125 and z + 0.9375, so the
    // widths differ and the quad becomes a trapezium.
    const float p1[3] = {position[0], position[1], zc - kLean * std::sin(a)};
    const float p2[3] = {position[0], position[1], zc + kLean * std::sin(a)};
    float half1[2], half2[2];
    SpriteAnchor anchor, far;
    const float w = static_cast<float>(image.w), h = static_cast<float>(image.h);
    // Both measurements must succeed. The first one's depth is submitted for the whole quad; the
    // second's anchor is not used.
    if (!CalcSpriteWorldHalfSize(w, h, p1, s.camera, s.sizeFactor, half1, &anchor) ||
        !CalcSpriteWorldHalfSize(w, h, p2, s.camera, s.sizeFactor, half2, &far))
        return 0;
    float uv[8];
    ObjectUVs(image, ku, kv, s.flip, uv);
    // The rows take the widths measured at their two depths; leaning squashes the quad.
    const float base[4][2] = {{-half1[0], -half1[1]}, {half1[0], -half1[1]}, {-half2[0], half2[1]},
                              {half2[0], half2[1]}};
    const float roll = SpriteRadians(s.rotation != nullptr ? s.rotation[2] : 0.0f);
    const float c = std::cos(roll), sn = std::sin(roll), ca = std::cos(a);
    float offsets[4][3], corners[4][3];
    for (int32_t i = 0; i < std::ssize(offsets); ++i) {
        offsets[i][0] = c * base[i][0] - sn * base[i][1];
        // Roll comes first, then the squash by the lean's cosine about the centre, then the move
        // up by the first row's half height. With both half heights 1, no roll and a 60 degree
        // lean, the rows lie at -1.5 and -0.5 instead of -2 and 0.
        offsets[i][1] = (sn * base[i][0] + c * base[i][1]) * ca - half1[1];
        offsets[i][2] = 0.0f;
    }
    // The corners are placed from the object's own position; the two shifted points served for
    // measuring alone.
    if (!ProjectSpriteCorners(s.camera, offsets, position, corners))
        return 0;
    ScaleSpriteCorners(corners);
    if (IsSpriteOffScreen(corners))
        return 0;
    PushObjectSprite(s, image.list, anchor.depth, corners, uv);
    return 1;
}

int32_t DrawObjectSpriteFacing(const ObjectSprite& s)
{
    SpriteView view;
    view.manager = s.camera;
    // Here the texture repeat follows the ratio of the two scales, while the own-camera variants
    // use the larger scale itself.
    return DrawUprightObjectSprite(s, view, true, true);
}

int32_t DrawObjectSprite_OwnCamera(const ObjectSprite& s)
{
    // Without this test the view would fall back to its manager, which is null here.
    if (s.ownCamera == nullptr)
        return 0;
    SpriteView view;
    view.own = s.ownCamera;
    return DrawUprightObjectSprite(s, view, false, false);
}

int32_t DrawObjectSpriteFacing_OwnCamera(const ObjectSprite& s)
{
    if (s.ownCamera == nullptr)
        return 0;
    SpriteView view;
    view.own = s.ownCamera;
    return DrawUprightObjectSprite(s, view, false, true);
}

// May change the colour it is given. Alpha 255 keeps the layer, 193 to 254 is raised to 255 and
// keeps it too, and anything lower moves to the faded layer whatever layer was asked for. So alpha
// 200 is drawn opaque, while alpha 100 keeps its value.
int32_t ObjectModelLayer(int32_t layer, uint32_t* colour)
{
    if (layer < 0)
        layer = kSpriteLayerModel;
    const uint32_t alpha = *colour >> 24;
    if (alpha < 255) {
        if (alpha < kSeeThroughAlpha)
            layer = kSpriteLayerFadedModel;
        else
            *colour |= 0xFF000000u;
    }
    return layer;
}

// Loops the motion: time 130 in a length of 60 gives frame 10. A length of 0 or less gives frame 0
// and avoids a division by zero.
int32_t ObjectModelFrame(int32_t time, int32_t length) { return length > 0 ? time % length : 0; }

namespace {

// What the two model draws hand the renderer beyond the model's own values.
struct ModelPass {
    float scale[3] = {1.0f, 1.0f, 1.0f};
    const int32_t* shader = nullptr;
    uint32_t drawFlags = 0;
    uint32_t option = 0;
    float record[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

int32_t PushObjectModel(const ObjectModel& m, const ModelPass& pass)
{
    if (m.position == nullptr || m.model == nullptr || m.instance == nullptr)
        return 0;
    float position[3] = {m.position[0], m.position[1], m.position[2]};
    ApplySideViewTilt(position);
    float rotation[3] = {};
    if (m.rotation != nullptr) {
        for (int32_t i = 0; i < std::ssize(rotation); ++i)
            rotation[i] = SpriteRadians(m.rotation[i]);
    }
    // In the side view the tilt replaces the model's own X rotation instead of adding to it; the
    // position above was turned by the same angle.
    if (game_MainGameCommon::GetInstance()->IsRunSideView())
        rotation[0] = SpriteRadians(GetSpriteTiltDegrees());
    // A local copy, because choosing the layer may raise the alpha and the caller's request is
    // const.
    uint32_t colour = m.colour;
    const int32_t layer = ObjectModelLayer(m.layer, &colour);
    auto* model = dynamic_cast<QX_CModel*>(ModelManager::GetInstance()->GetItem(*m.model));
    auto* instance = dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(*m.instance));
    if (model == nullptr || instance == nullptr)
        return 0;
    const int32_t frame = ObjectModelFrame(m.time, m.length);
    for (int32_t g = 0; g < instance->GetNodeCount(); ++g) {
        QX_CNodeInst* node = instance->GetNode(g);
        // The node's matrix block is allocated for its node count before the update fills in the
        // pose, and both steps are finished before the draw request goes out. The frame is stored
        // on the node and sent in the request as well, so the two agree.
        AllocModelMatrixBlock(node, model->GetNodeCount(g));
        UpdateModelNodeMatrices(instance, g, 0, frame, BoneMotion(node->motion), kIdentity, 0.0f);
        node->frame = frame;
    }
    DrawModelRequest q;
    q.model = m.model;
    q.instance = m.instance;
    std::memcpy(q.position, position, sizeof q.position);
    std::memcpy(q.scale, pass.scale, sizeof q.scale);
    std::memcpy(q.rotation, rotation, sizeof q.rotation);
    q.shader = pass.shader;
    q.frame = static_cast<uint32_t>(frame);
    q.blend = 1;
    q.drawFlags = pass.drawFlags;
    q.word116 = pass.option;
    q.layer = q.layer2 = static_cast<uint32_t>(layer);
    // The record and the colour override are passed as pointers to values that live no longer than
    // this call and its caller.
    q.exPosition = pass.record;
    q.overrideCount = 1;
    q.overrides = &colour;
    return DrawModel(q) != 0 ? 1 : 0;
}

} // namespace

uint32_t ObjectModelColour(game_3DObject* model, uint32_t objectColour)
{
    // A model without draw parameters leaves the object's colour unchanged.
    const Object3DDrawParam* own = model != nullptr ? model->GetDrawParam() : nullptr;
    return own != nullptr ? ModulateColor(objectColour, own->colour) : objectColour;
}

int32_t DrawObjectModel(const ObjectModel& m)
{
    // Static because the request carries the shader number by address.
    static const int32_t kOutline = kModelOutlineShader;
    ModelPass pass;
    if (m.scale != nullptr)
        std::memcpy(pass.scale, m.scale, sizeof pass.scale);
    pass.shader = m.outline ? &kOutline : nullptr;
    pass.option = m.option;
    // The shader's record: the outline's half weight, and its width kept constant on screen
    // whatever the model's x scale.
    const float sx = pass.scale[0];
    // At x scale 2 the record holds 0.5, 0.5 and 0.1; at scale 1 it holds 0.5, 1 and 0.05.
    pass.record[0] = 0.5f;
    pass.record[1] = 1.0f / sx;
    pass.record[2] = 0.05f * sx;
    return PushObjectModel(m, pass);
}

int32_t DrawObjectModel_OwnCamera(const ObjectModel& m)
{
    constexpr uint32_t kBackgroundModel = 0x8000000u;
    ModelPass pass;
    if (m.scale != nullptr) {
        // Two scale values are read, and x serves for z too: 2 and 3 give 2, 3, 2. No shader,
        // option or record is set on this path.
        pass.scale[0] = pass.scale[2] = m.scale[0];
        pass.scale[1] = m.scale[1];
    }
    pass.drawFlags = kBackgroundModel;
    return PushObjectModel(m, pass);
}

int32_t DrawStageObjectSprite(game_StageObject* object, const game_MainCameraManager* camera)
{
    const StageObjectData* data = object != nullptr ? object->GetData() : nullptr;
    if (data == nullptr || !object->IsObjectActive())
        return 0;
    float rotation[3];
    RotationDegrees(*object, rotation);
    ObjectSprite s;
    s.position = object->GetDrawPosition();
    // The first handle is the image, the second the palette, with -1 for none, and the third the
    // palette index. The sprite request points into the object's data instead of copying it.
    s.paletteIndex = &data->SpriteHandles[2];
    s.image = &data->SpriteHandles[0];
    s.palette = data->SpriteHandles[1] == -1 ? nullptr : &data->SpriteHandles[1];
    s.camera = camera;
    s.scale = object->GetScale();
    // Points at the local array, which is enough because the draw below finishes with it before
    // this function returns.
    s.rotation = rotation;
    s.colour = StageObjectColour(*object);
    return DrawObjectSprite(s);
}

int32_t DrawStageObjectModel(game_StageObject* object, const game_MainCameraManager* camera)
{
    const StageObjectData* data = object != nullptr ? object->GetData() : nullptr;
    if (data == nullptr || !object->IsObjectActive() || camera == nullptr)
        return 0;
    float screen[3];
    const float* at = object->GetDrawPosition();
    // Rejects far-off objects before their model is looked up or any node is posed. The projection
    // uses the untilted position; the tilt follows in PushObjectModel.
    if (!camera->WorldToScreen(at, screen) || screen[0] < kModelScreenLow || screen[0] > kModelScreenHigh ||
        screen[1] < kModelScreenLow || screen[1] > kModelScreenHigh)
        return 0;
    game_3DObject* model = object->GetModel();
    if (model == nullptr || model->GetModelHandle() == nullptr || model->GetInstanceHandle() == nullptr)
        return 0;
    float rotation[3];
    RotationDegrees(*object, rotation);
    const float position[3] = {at[0], at[1], at[2]};
    ObjectModel m;
    m.position = position;
    m.rotation = rotation;
    m.scale = object->GetScale();
    m.model = model->GetModelHandle();
    m.instance = model->GetInstanceHandle();
    // The motion frame may run past the length, since PushObjectModel wraps it.
    m.time = object->GetMotionFrame();
    m.length = object->GetMotionLength();
    // The object's alpha and colour are combined first and then modulated by the model's own
    // colour, so the layer choice sees the final alpha.
    m.colour = ObjectModelColour(model, StageObjectColour(*object));
    m.option = static_cast<uint32_t>(data->DrawParam);
    return DrawObjectModel(m);
}
