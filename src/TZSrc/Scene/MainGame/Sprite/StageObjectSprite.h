#pragma once
// Stage and background objects of a match, each drawn as one palette-indexed sprite or one
// animated model. docs/sprites.md ("Stage objects").
#include <cstdint>

class game_3DObject;
class game_AvatarCamera;
class game_MainCameraManager;
class game_StageObject;
class TextureHandleList;

// The arguments the object sprites share. Pointers may be null (no palette, no scale, no
// rotation); rotation in degrees; a negative layer is the default 46.
struct ObjectSprite {
    const float* position = nullptr;
    const int32_t* paletteIndex = nullptr;
    const TextureHandleList* names = nullptr;   // the facing variant's overlay lookup
    const int32_t* image = nullptr;
    const int32_t* palette = nullptr;
    const game_MainCameraManager* camera = nullptr;
    const float* scale = nullptr;
    const float* rotation = nullptr;
    float sizeFactor = 1.0f;
    bool flip = false;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t layer = -1;
    // The camera object of the own-camera variants (in place of `camera`).
    const game_AvatarCamera* ownCamera = nullptr;
};
// The tilted quad: the first rotation component leans the sprite back (its rows measured at
// z and z + 1.25), the third rolls it. 1 when pushed.
int32_t DrawObjectSprite(const ObjectSprite& sprite);
// An upright billboard, then its facing overlay (the image's own name followed by "r.hip"
// when flipped, else "l.hip", from the name list) with the same values. 1 when the main
// sprite was pushed.
int32_t DrawObjectSpriteFacing(const ObjectSprite& sprite);

// The out-of-match screens' background objects, drawn through their own camera object
// (`ownCamera`, which keeps the unprojection matrix the size is taken back through): an
// upright billboard without tilt, its repeat by the larger scale itself; the facing one adds
// the overlay. 1 when the main sprite was pushed; nothing without the camera or its matrix.
int32_t DrawObjectSprite_OwnCamera(const ObjectSprite& sprite);
int32_t DrawObjectSpriteFacing_OwnCamera(const ObjectSprite& sprite);

// A model at a position; rotation in degrees, animation time wrapped by its length.
struct ObjectModel {
    const float* position = nullptr;
    const float* rotation = nullptr;
    const float* scale = nullptr;
    const int32_t* model = nullptr;
    const int32_t* instance = nullptr;
    int32_t time = 0;
    int32_t length = 0;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t layer = -1;
    bool outline = false;
    uint32_t option = 0;
};
int32_t DrawObjectModel(const ObjectModel& model);
// The own-camera screens' model: scale (sx, sy, sx) from the first two components, drawn as
// a background model (flag word 0x8000000); no outline, option or shader record.
int32_t DrawObjectModel_OwnCamera(const ObjectModel& model);
// The colour a model object is drawn in: the object's colour (ARGB) multiplies the model's
// own colour, the one its events set (white until they set one). Handing the object's
// colour alone would replace the model's, and an untouched prop would show white.
uint32_t ObjectModelColour(game_3DObject* model, uint32_t objectColour);
// The model's layer and colour: a negative layer is 15; a see-through model (alpha below
// 193) moves to layer 55, an alpha of 193..254 is drawn opaque.
int32_t ObjectModelLayer(int32_t layer, uint32_t* colour);
// The frame of an animation time: time mod length (0 without a length).
int32_t ObjectModelFrame(int32_t time, int32_t length);

// The stage objects' two draws (outside the survival run): nothing for an inactive object.
// The model is skipped before any model work when its position projects far off the screen.
int32_t DrawStageObjectSprite(game_StageObject* object, const game_MainCameraManager* camera);
int32_t DrawStageObjectModel(game_StageObject* object, const game_MainCameraManager* camera);
