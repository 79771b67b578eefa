#pragma once
// The character rig's draw fake: plays the in-game sprite renderer's three character entries
// by drawing each character's current cell with a CharacterDrawer (its texture list, the
// palette its action chose, its facing, standing on its position, through cameras 0 and
// 1), and logs each draw as a line "F draw main|partner P CELL pal N left|right"
// (docs/characters.md). The log is the drawer's own: the rig's trace never holds it, so
// traces are the same with the draw fake on or off.
#include <cstdint>
#include <string>

#include "TZSrc/Scene/MainGame/Sprite/game_CharacterSpriteRenderer.h"

namespace chara_rig {

class CharacterRig;

class RigDrawer : public game_CharacterSpriteRenderer {
public:
    explicit RigDrawer(const CharacterRig& rig) : rig_(rig) {}
    void DrawCharacterSprite(gameCharacter* character, TextureHandleList* textures,
                             game_MainCameraManager* camera) override;
    void DrawCharacterSpriteKivtan(gameCharacter* character, TextureHandleList* textures,
                                   game_MainCameraManager* camera) override;
    void DrawCharacterScreenSprite(gameCharacter* character, TextureHandleList* textures,
                                game_MainCameraManager* camera) override;

    const std::string& Log() const { return log_; }
    int32_t Draws() const { return draws_; }

private:
    void DrawOne(gameCharacter* character, TextureHandleList* textures);

    const CharacterRig& rig_;
    std::string log_;
    int32_t draws_ = 0;
};

// The cell name a character shows: its work text (code + image) and ".hip", or "s.hip"
// while the small images are asked for and the list holds the small variant.
std::string CellName(const gameCharacter& character, const TextureHandleList* textures);
// The number of the palette the character's action chose (the list's palette whose handle
// the work holds), or -1 when none was chosen.
int32_t PaletteNumber(const gameCharacter& character, const TextureHandleList* textures);

} // namespace chara_rig
