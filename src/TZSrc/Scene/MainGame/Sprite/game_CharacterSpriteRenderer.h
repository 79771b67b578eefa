#pragma once
#include <cstdint>

class gameCharacter;
class TextureHandleList;
class game_3DObject;
class game_MainCameraManager;

// A model drawn by the in-game renderer: at the position with rotation (radians) and scale,
// the model's motion frame of its frame count, through the camera, in the colour (ARGB) on
// the layer.
struct InGameModelDraw {
    const float* position = nullptr;
    const float* rotation = nullptr;
    const float* scale = nullptr;
    game_3DObject* model = nullptr;
    float frame = 0.0f;
    int32_t frameCount = 1;
    game_MainCameraManager* camera = nullptr;
    uint32_t colour = 0xffffffffu;
    int32_t layer = -1;
};

// A billboard sprite drawn by the in-game renderer: the image (texture-list handle and
// index) with its palette (handle and row; handle -1 for none), through the texture list
// when one is given.
struct InGameSpriteDraw {
    const float* position = nullptr;
    int32_t paletteRow = 0;
    TextureHandleList* textures = nullptr;
    int32_t imageHandle = -1;
    int32_t imageIndex = 0;
    int32_t paletteHandle = -1;
    game_MainCameraManager* camera = nullptr;
    const float* scale = nullptr;
    const float* rotation = nullptr;
    float factor = 1.0f;
    bool facingPositiveX = true;
    uint32_t colour = 0xffffffffu;
    int32_t layer = 0;
};

// The in-game sprite renderer (docs/sprites.md): the characters' three entries (the full
// draw, the survival run's main sprite only, the flat screen sprite) and the back objects'
// props and models. The match installs the in-game sprites
// (Scene/MainGame/Sprite/CharacterSprite.h); tests install their own.
class game_CharacterSpriteRenderer {
public:
    // Props and models of the stage (back objects); nothing until the renderer draws them.
    virtual void DrawModel(const InGameModelDraw& request) { (void)request; }
    virtual void DrawSpriteImage(const InGameSpriteDraw& request) { (void)request; }
    virtual void DrawSpriteFromList(const InGameSpriteDraw& request) { (void)request; }
    virtual ~game_CharacterSpriteRenderer() = default;
    virtual void DrawCharacterSprite(gameCharacter* character, TextureHandleList* textures,
                                     game_MainCameraManager* camera) = 0;
    virtual void DrawCharacterSpriteKivtan(gameCharacter* character, TextureHandleList* textures,
                                           game_MainCameraManager* camera) = 0;
    virtual void DrawCharacterScreenSprite(gameCharacter* character, TextureHandleList* textures,
                                           game_MainCameraManager* camera) = 0;
};
