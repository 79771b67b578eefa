/*
 * Turns a character's current work state into one cell drawn by a CharacterDrawer and one line of
 * log text. The three sprite entries all end in DrawOne, so they draw alike and the camera manager
 * they are handed is not used. DrawOne asks CellName and PaletteNumber what the character shows,
 * then draws through a provider that adapts the facing overlay names to the way the content set
 * stores them.
 */
#include "support/CharacterRigDrawer.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/Draw/CharacterDrawer.h"
#include "support/CharacterRig.h"

namespace chara_rig {

namespace {

using Scene::Common::ObjectDraw::CharacterDrawer;
using Scene::Common::ObjectDraw::RegistryProvider;
namespace Resources = Scene::Common::ResourceManagement;

// The match cells' facing overlays are stored as "<cell>l.hip" and "<cell>r.hip", while the
// drawer asks for the cell's name followed by "l" or "r": those two are read as stored.
class MatchCellProvider : public Resources::ITextureHandleProvider {
public:
    explicit MatchCellProvider(const TextureHandleList* list) : registry_(list) {}
    Resources::TextureRef GetTextureHandle(const char* name) const override
    {
        std::string text = name != nullptr ? name : "";
        const size_t n = text.size();
        // The overlay's letter moves in front of the extension: "amber01.hipl" has n = 12, ".hip"
        // is found at 7, and the result is "amber01l.hip". The n > 5 test keeps n - 5 from
        // wrapping and requires at least one character before the extension. Other names pass
        // through unchanged.
        if (n > 5 && (text[n - 1] == 'l' || text[n - 1] == 'r') && text.compare(n - 5, 4, ".hip") == 0)
            text = text.substr(0, n - 5) + text[n - 1] + ".hip";
        return registry_.GetTextureHandle(text.c_str());
    }
    Resources::TextureRef GetHandleByIndex(int32_t index) const override { return registry_.GetHandleByIndex(index); }

private:
    RegistryProvider registry_;
};

}  // namespace

std::string CellName(const gameCharacter& character, const TextureHandleList* textures)
{
    const CharacterWork* work = character.GetWork();
    if (work == nullptr)
        return std::string();
    // The length is bounded by the array, so a text that fills it with no terminator is still read
    // within bounds.
    const std::string base(work->text, strnlen(work->text, sizeof work->text));
    const gameCharacterData* data = character.GetData();
    if (data != nullptr && data->GetParams()->smallImage != 0 && textures != nullptr) {
        int32_t index = 0;
        // The lookup serves only as an existence test: a zero handle falls through to the normal
        // cell name.
        if (textures->GetTextureHandle((base + "s.hip").c_str(), &index) != 0)
            return base + "s.hip";
    }
    return base + ".hip";
}

int32_t PaletteNumber(const gameCharacter& character, const TextureHandleList* textures)
{
    const CharacterWork* work = character.GetWork();
    if (work == nullptr || textures == nullptr || work->paletteHandle == 0)
        return -1;
    // Separate palettes, when the list has some, replace the ordinary count as the search range.
    const int32_t count = textures->GetSeparatePaletteCount() > 0 ? textures->GetSeparatePaletteCount()
                                                                   : textures->GetPaletteCount();
    for (int32_t i = 0; i < count; ++i) {
        int32_t index = 0;
        // Handle and index must both match, so palettes sharing a handle are still told apart; the
        // first match wins.
        if (textures->GetHandleByIndex(i, &index) == work->paletteHandle && index == work->paletteIndex)
            return i;
    }
    return -1;
}

void RigDrawer::DrawCharacterSprite(gameCharacter* character, TextureHandleList* textures, game_MainCameraManager*)
{
    DrawOne(character, textures);
}

void RigDrawer::DrawCharacterSpriteKivtan(gameCharacter* character, TextureHandleList* textures,
                                          game_MainCameraManager*)
{
    DrawOne(character, textures);
}

void RigDrawer::DrawCharacterScreenSprite(gameCharacter* character, TextureHandleList* textures, game_MainCameraManager*)
{
    DrawOne(character, textures);
}

void RigDrawer::DrawOne(gameCharacter* character, TextureHandleList* textures)
{
    const CharacterWork* work = character != nullptr ? character->GetWork() : nullptr;
    // A character without work is skipped before the count and the log change.
    if (work == nullptr)
        return;
    const std::string cell = CellName(*character, textures);
    const int32_t palette = PaletteNumber(*character, textures);
    const bool right = (work->status & kStatusFacesRight) != 0;
    MatchCellProvider provider(textures);
    CharacterDrawer drawer(&provider);
    drawer.SetCamera(0);
    drawer.SetScaleCamera(1);
    drawer.SetCell(cell.c_str());
    // With no palette found the cell is drawn with palette 0, while the log line keeps the -1.
    drawer.SetPalette(palette < 0 ? 0 : palette);
    const float position[3] = {work->position.x, work->position.y, work->position.z};
    drawer.Draw(position, right ? Scene::Common::ObjectDraw::kFacingRight : Scene::Common::ObjectDraw::kFacingLeft);
    // Draws whose cell has no image count too; their log line ends in "(no image)".
    ++draws_;
    char line[160];
    std::snprintf(line, sizeof line, "%d draw %s %u %s pal %d %s%s\n", rig_.Frame(),
                  character->IsPartner() ? "partner" : "main", character->GetPlayerIndex(), cell.c_str(), palette,
                  right ? "right" : "left", drawer.GetCell().baseHandle == 0 ? " (no image)" : "");
    log_ += line;
}

} // namespace chara_rig
