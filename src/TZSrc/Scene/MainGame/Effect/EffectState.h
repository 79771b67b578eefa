#pragma once
// The per-effect block of the in-game effect pool: everything one playing effect is (its
// record's current frame values, where it stands, what it follows, its hit settings). The
// manager owns 128 blocks in one allocation; object i is bound to block i for the pool's
// life. A block is zero when its slot is free.
#include <cstdint>

struct EffectAnimFrame;
class game_3DObject;
class game_3DObjectResourceManager;

// Bits of EffectState::flags.
enum EffectStateFlag : uint32_t {
    kEffectFlagActive = 1u << 0,
    kEffectFlagEnded = 1u << 1,
    kEffectFlagLoop = 1u << 2,
    kEffectFlagFlip = 1u << 5,
    kEffectFlagHit = 1u << 7,
    kEffectFlagHitShape0 = 1u << 8,
    kEffectFlagHitShape1 = 1u << 9,
    kEffectFlagHitShape2 = 1u << 10,
    kEffectFlagHitDone0 = 1u << 11,   // players 0..3: bits 11..14
    kEffectFlagScaleFixed = 1u << 15,
    kEffectFlagChangeRequested = 1u << 16,
    kEffectFlagColourFixed = 1u << 17,
    kEffectFlagSpeedFixed = 1u << 18,
    kEffectFlagRotationFixed = 1u << 19,
    kEffectFlagAxisFixed = 1u << 20,
    kEffectFlagDrawSizeFixed = 1u << 21,
    kEffectFlagScreenFixed = 1u << 22,
    kEffectFlagDisableZTest = 1u << 23,
    kEffectFlagRotateGiven = 1u << 24,
    kEffectFlagBond = 1u << 25,
    kEffectFlagSizeGiven = 1u << 26,
    kEffectFlagHitReactionA = 1u << 27,
    kEffectFlagHitReactionB = 1u << 28,
    kEffectFlagHitReactionC = 1u << 29,
    kEffectFlagModel3D = 1u << 30,
    kEffectFlagParam = 1u << 31,
};
constexpr uint32_t kEffectFlagHitShapes = kEffectFlagHitShape0 | kEffectFlagHitShape1 | kEffectFlagHitShape2;
constexpr uint32_t kEffectFlagHitReactions = kEffectFlagHitReactionA | kEffectFlagHitReactionB | kEffectFlagHitReactionC;

// Bits of EffectState::drawBits and lightBits.
enum EffectDrawBit : uint8_t { kEffectDrawClamp = 1, kEffectDrawScreen = 2, kEffectDrawWrapRepeat = 4 };
enum EffectLightBit : uint8_t { kEffectLightSpot = 1 };

// Attach kinds: what an effect's position is relative to.
enum EffectAttachKind : uint8_t {
    kAttachTilted = 0,          // the plain position, side-view tilted
    kAttachScreenTop = 2,       // screen effects on the top layer
    kAttachGuardDash = 3,
    kAttachPlayerFirst = 5,     // 5..9: the character of player attachIndex
    kAttachPlayerProjected = 6,
    kAttachPlayerShown = 7,
    kAttachPlayerFacing = 8,
    kAttachPlayerLast = 9,
    kAttachSecondCharacter = 10,
    kAttachDish = 11,
    kAttachTarget = 13,         // *attachTarget, not tilted
    kAttachTargetTilted = 14,
    kAttachLinkedHit = 15,      // the attachTarget of the hit effect linkedSerial names
};

struct EffectState {
    char name[16];
    float position[3];
    int32_t serial;
    float hitPoint[3];
    float hitVector[3];
    uint32_t flags;
    const EffectAnimFrame* frames;
    const float* attachTarget;
    int32_t imageHandle, imageSub;
    char imageName[16];
    int32_t paletteHandle, paletteSub;
    uint32_t colour;
    float scale;
    int32_t blend;
    int32_t paramWord;
    float rotateFrom, rotateTo;
    float timer;
    float speed;
    int16_t hitFrames;
    uint16_t drawWidth, drawHeight;
    int16_t frameIndex;
    uint8_t attachKind;
    uint8_t centralAxis;
    uint8_t hitValue;
    uint8_t hitReactionValue;
    int8_t attachIndex;
    uint8_t paramByte;
    uint8_t drawBits;
    float sizeX, sizeY;
    float drawOffset[3];
    float priority;
    int32_t attachId;
    game_3DObjectResourceManager* model3DResources;
    game_3DObject* model3D;
    float drawnPosition[3];
    float rendererWord;   // the kind-14 model's heading (radians)
    int32_t linkedSerial;
    uint8_t hitReserved;
    uint8_t hitWithAction;
    uint8_t hitAction;
    uint8_t hitCylinder;
    uint8_t layerFlag;
    uint8_t lightBits;
};
