#pragma once
// A back-object definition: which resource a back object shows and how it reacts, one
// element of "bg_objectsetting.json"'s "BackObject" array. The background manager owns the
// records (a 2D and a 3D list); back objects keep a pointer to theirs. The reader is in
// detail/StageJson.h (it takes the parsed element).
#include <cstdint>
#include <vector>

struct BackObjectDefinition {
    static constexpr int32_t kTextSize = 128;  // text fields hold at most 127 characters
    static constexpr uint8_t kNoEmission = 72;

    // "FlagSet" bits by name (the name's index is the bit).
    enum Flag : uint32_t {
        kFlagIsConfettiAction = 1u << 0,
        kFlagCheckGroundCollision = 1u << 1,
        kFlagFixedRotate = 1u << 2,
        kFlagUseETCPNG = 1u << 3,
        kFlagUseETCPNGCheckCam = 1u << 4,
        kFlagCharaRunEffect = 1u << 5,
        kFlagEffectSetScale = 1u << 6,
        kFlagHitShake = 1u << 7,
        kFlagDrawFront3D = 1u << 8,
        kFlagDrawFront3DM = 1u << 9,
        kFlagFloatWater = 1u << 10,
        kFlagNotCheckCamOut = 1u << 11,
        kFlagDrawLRCharacter = 1u << 12,
        kFlagUseShadow = 1u << 13,
        kFlagEraseOnRetire = 1u << 14,
        kFlagEraseOnResult = 1u << 15,
        kFlagStartDelay = 1u << 16,
        kFlagDidazFirework = 1u << 17,
        kFlagInterlockWorldStop = 1u << 18,
        kFlagStopAudience = 1u << 19,
        kFlagCheckEffectZTest = 1u << 20,
        kFlagPerfectLine = 1u << 21,
        kFlagDrawCharacterBack2D = 1u << 22,
    };
    // "CheckCollision" kinds and words.
    enum CollisionKind : uint8_t { kCollisionNone = 0, kCollisionX = 1, kCollisionSphere = 2, kCollisionOther = 3, kCollisionBox = 4 };
    enum CollisionWord : uint32_t {
        kWordCheckOffence = 0x1,
        kWordRepeat = 0x2,
        kWordCheckOffenceInArea = 0x5,
        kWordReturnNormalWhenNotHit = 0x8,
        kWordCheckCamtoChara = 0x10,
        kWordNoHitCharaCheck = 0x20,
    };

    struct NamedAction {
        int32_t present = 0;
        char name[kTextSize] = {};
    };

    uint32_t flags = 0;
    int32_t index = 0;
    char objectName[kTextSize] = {};
    char resourceName[kTextSize] = {};
    char hitResourceName[kTextSize] = {};
    int32_t resourceIndex = -1;
    int32_t hitResourceIndex = -1;
    std::vector<int32_t> laps;
    std::vector<uint8_t> gameTypes;
    std::vector<int32_t> excludedCharacters;
    int32_t requiredCharacter = -1;
    uint8_t collisionKind = kCollisionNone;
    float collisionOffset[3] = {};
    uint32_t collisionWords = 0;
    float sphereRadius = 0.0f;
    float boxSize[3] = {};
    char partnerName[kTextSize] = {};
    float moveVector[3] = {};
    float normalMotionStartPer = 0.0f;
    float normalMotionSpeed = 0.75f;
    int32_t hasNormalMotion = 0;
    char normalMotion[kTextSize] = {};
    int32_t hasNormalEffect = 0;
    char normalEffect[kTextSize] = {};
    int32_t normalEffectMaxFrame = 1;
    float hitMotionSpeed = 0.75f;
    NamedAction hitMotion;
    NamedAction hitEffect;
    NamedAction hitAction1;
    NamedAction hitAction2;
    int32_t startGate = -1;
    uint8_t emission = kNoEmission;
    int32_t hitDelayFrame = 1;
    int32_t hitAlphaGoal = 255;
    int32_t hitAlphaSpeed = 10;
    float firstDirection = 180.0f;
    std::vector<int32_t> hitMotionResetPoints;

    // Every field back to its default.
    void Reset() { *this = BackObjectDefinition{}; }
};

// The flag names of "FlagSet", bit order; null outside 0..22.
const char* GetBackObjectFlagName(int32_t bit);
