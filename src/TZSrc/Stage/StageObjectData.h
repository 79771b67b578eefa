#pragma once
// The private record of a stage object (game_StageObject), field by field; the kinds read
// and write it through game_StageObject::GetData.
#include <cstdint>

class game_3DObject;
class game_3DObjectResourceManager;
struct CollisionMesh;

struct StageObjectData {
    game_3DObject* Model = nullptr;
    int32_t SpriteHandles[3] = {-1, -1, -1};   // image, palette, sheet
    int32_t Spare = 0;
    float DepthBias = 0.0f;
    int32_t DrawParam = -1;
    float Position[3] = {};
    float* AttachedPosition = nullptr;   // owned elsewhere; replaces Position when set
    float PrevPosition[3] = {};
    float Offset[3] = {};
    float Scale[3] = {1.0f, 1.0f, 1.0f};
    float Rotation[3] = {};   // radians, y the heading
    int32_t ShapeKind = 0;
    float ShapeSize[3] = {};
    int32_t Category = 0;
    int32_t Handle = -1;
    int32_t MotionFrame = 0;
    int32_t MotionLength = 0;
    int32_t StopAtMotionEnd = 0;
    int32_t FrameCount = 0;
    game_3DObjectResourceManager* ResourceManager = nullptr;
    int32_t ResourceGroup = 0;
    int32_t Dead = 0;
    int32_t Active = 1;
    int32_t Broken = 0;
    int32_t SpecialDraw = 0;
    int32_t PauseWithMatch = 0;
    int32_t GlowEnabled = 0;
    int32_t GlowFrame = 0;
    uint32_t Colour = 0xFFFFFFFFu;
    uint32_t AddColour = 0;
    int16_t AnimSet = -1;
    int16_t AnimNo = 0;
    int32_t AnimFrame = 0;
    int32_t AnimTimer = 0;
    uint8_t KindWork[32] = {};
    const void* SpriteImages = nullptr;
    const void* SpriteAnims = nullptr;
    int32_t UserValueA = 0;
    int32_t UserValueB = 0;
    char* MeshName = nullptr;      // 32 bytes once set
    CollisionMesh* OwnMesh = nullptr;
    uint8_t Alpha = 255;
    uint8_t OnStage = 0;
    int32_t TimerEnabled = 0;
    int32_t Timer = 0;
    int32_t Blink = 0;
    int32_t SkipFlag = 0;
};
