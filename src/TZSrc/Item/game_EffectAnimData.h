#pragma once
// The table of named effect animations ("char/effect_anim.json", "char/sv_effect_anim.json"
// in the one game type that has its own) that every effect manager plays from. Each effect
// has an optional palette, three behaviour switches and its frames; a frame names an image
// (or a model, particle data or another effect) with its drawing parameters and duration.
// Records stay at fixed addresses for the table's life: effect objects keep pointers.
//
// Load lets the JSON library's exception through (text that is not JSON, a missing
// required key, a value of the wrong type), and throws std::out_of_range for a palette id
// that does not fit an int with the offset; the caller that loads the file reports it.
#include <cstdint>
#include <memory>
#include <vector>

struct EffectAnimFrame {
    char image[16];
    uint32_t colour;       // ARGB
    float scale;
    float speed;           // frame-timer step per update: always 1
    int32_t blend;         // blend-name index
    uint16_t drawWidth;
    uint16_t drawHeight;
    int16_t duration;      // updates the frame is shown
    int16_t pad;
    float rotateFrom;      // degrees
    float rotateTo;
    float sizeX;
    float sizeY;
    float offset[3];
    float priority;
    uint8_t centralAxis;   // axis-name index: the drawers' anchor type
    uint8_t flags;
    uint8_t flags2;
    uint8_t pad2;
};

enum EffectFrameFlag : uint8_t {
    kEffectFrameEffect = 0x01,   // the frame starts the effect its image names
    kEffectFrameChain = 0x02,
    kEffectFrameClamp = 0x04,
    kEffectFrameSpotLight = 0x08,
    kEffectFrameScreenTex = 0x10,
    kEffectFrameWrapRepeat = 0x20,
    kEffectFrameRotate = 0x40,
    kEffectFrameDisableZTest = 0x80,
};
enum EffectFrameFlag2 : uint8_t { kEffectFrameSize = 0x01, kEffectFrameBond = 0x02 };

enum EffectBlend : int32_t { kEffectBlendNone = 0, kEffectBlendNormal = 1, kEffectBlendAdd = 2, kEffectBlendHalfAdd = 3,
                             kEffectBlendSub = 4, kEffectBlendMul = 5 };
enum EffectAxis : uint8_t { kEffectAxisCenter = 0, kEffectAxisBottomCenter = 1, kEffectAxisBottomLeft = 2,
                            kEffectAxisBottomRight = 3, kEffectAxisTopCenter = 4, kEffectAxisTopLeft = 5,
                            kEffectAxisTopRight = 6 };

struct EffectAnimRecord {
    char name[16] = {};
    int32_t hasPalette = 1;
    int32_t paletteId = 0;
    int32_t is3D = 0;
    int32_t ignoreWorldStop = 0;
    int32_t isParticle = 0;
    std::vector<EffectAnimFrame> frames;
};

struct EffectAnimList {
    std::unique_ptr<EffectAnimRecord[]> records;
    int32_t capacity = 0;
    int32_t count = 0;
    int32_t paletteItemOffset = 0;
};

class game_EffectAnimData {
public:
    game_EffectAnimData();
    ~game_EffectAnimData();
    game_EffectAnimData(const game_EffectAnimData&) = delete;
    game_EffectAnimData& operator=(const game_EffectAnimData&) = delete;

    // Parses the NUL-terminated text; nothing for null. Called once per table.
    void Load(const char* text);
    // The record at `index`, an index FindEffect gave (never -1).
    const EffectAnimRecord* GetEffect(int32_t index) const;
    // The first record named exactly `name`, or -1.
    int32_t FindEffect(const char* name) const;
    int32_t GetCount() const;
    int32_t GetPaletteItemOffset() const;

private:
    std::unique_ptr<EffectAnimList> m_list;
};

// The table's file in the folder "char/" for a game type.
const char* GetEffectAnimFileName(int32_t gameType);
