#pragma once
// The match characters' sprites: the main quad with its facing overlay, up to 32 attached
// layers, the dark pass, the glow and player rings, the mirror copy and, for a character
// off the left or right edge, the bubble at the screen edge that shows the character drawn
// into the capture texture. docs/sprites.md.
#include <cstdint>

#include "TZSrc/Scene/MainGame/Sprite/game_CharacterSpriteRenderer.h"

class gameCharacter;
class TextureHandleList;
class game_MainCameraManager;

// The players' colours of the rings and trails (ARGB by player 0..3).
extern const uint32_t PlayerColorTable[4];

// Where a player's off-screen bubble is, for the HUD: x, y in the 1920 x 1080 HUD space and
// shown (1.0) or not (-1.0). Players outside 0..3 read a record that is never shown.
struct OffScreenMarker {
    float x = 0.0f;
    float y = 0.0f;
    float shown = -1.0f;
};
const OffScreenMarker& GetOffScreenMarker(int32_t player);
// Every record back to (0, 0, not shown).
void ResetOffScreenMarkers();

void DrawCharacterSprite(gameCharacter* character, TextureHandleList* names, const game_MainCameraManager* camera);
// The survival run's character: the main sprite only, untilted.
void DrawCharacterSpriteKivtan(gameCharacter* character, TextureHandleList* names,
                               const game_MainCameraManager* camera);
// A flat screen-space sprite 1.8 world units high standing on the character's position.
void DrawCharacterScreenSprite(gameCharacter* character, TextureHandleList* names,
                               const game_MainCameraManager* camera);
// The copy seen in the stage's mirror at the mirrored position (layer 43).
void DrawCharacterReflection(const float mirrored[3], gameCharacter* character, TextureHandleList* names,
                             const game_MainCameraManager* camera);

// The bubble's red blink: white unless the counter runs (and the action is not 13), then red
// (0xFFFF4040) for the first part of each period; the period shortens as the counter grows.
uint32_t CharacterBlinkColour(uint16_t counter, int32_t action);
// One frame of the bubble's easing: state (current offset, centre y, target, frames the
// new target has differed) moves toward `target`, which is adopted once it has differed for
// more than 5 frames; the offset moves 10 percent of the way. Returns the offset.
float EaseCharacterIndicator(float state[4], float target);
// The glow ring's colour of copy i at a glow phase (turns): from (255, 255, 100) to (255,
// 255, 250) in fifths.
uint32_t CharacterGlowColour(int32_t copy, float phase);

// The match's character renderer: the three entries above.
class InGameCharacterSpriteRenderer : public game_CharacterSpriteRenderer {
public:
    void DrawCharacterSprite(gameCharacter* character, TextureHandleList* textures,
                             game_MainCameraManager* camera) override;
    void DrawCharacterSpriteKivtan(gameCharacter* character, TextureHandleList* textures,
                                   game_MainCameraManager* camera) override;
    void DrawCharacterScreenSprite(gameCharacter* character, TextureHandleList* textures,
                                   game_MainCameraManager* camera) override;
    // The back objects' props: models through DrawObjectModel, sprites through
    // DrawObjectSprite, and, with a name list, DrawObjectSpriteFacing (rotations arrive in
    // radians).
    void DrawModel(const InGameModelDraw& request) override;
    void DrawSpriteImage(const InGameSpriteDraw& request) override;
    void DrawSpriteFromList(const InGameSpriteDraw& request) override;
};
InGameCharacterSpriteRenderer& InGameCharacterSprites();
