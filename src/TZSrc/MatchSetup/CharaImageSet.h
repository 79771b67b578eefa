#pragma once
// The out-game images of the 25 playable characters, loaded once per screen so that every
// menu figure (UICharacterCosplayable) can take any of them. The calling screen loads
// "char_outgame_img.pac" into file-buffer slot 2412 and "char_outgame_pal.pac" into slot
// 2413: archives with one image archive "<code>_img.pac" and one palette archive
// "<code>_pal.pac" per character (code: the character table's first field, names kept to 15
// characters).
//
// A character whose image or palette archive is missing is left without images (its
// figure draws nothing); the missing names are reported once per Load. A second Load
// releases the images of the first.
#include <cstdint>
#include <memory>

#include "QXLib/File/FileBufferSlots.h"

class TextureHandleList;

namespace Scene::Common::Object::Character {
struct UICharacterTextureSet;
}

class CharaImageSet {
public:
    static constexpr uint32_t kImageSlot = kSlotOutGameImages;
    static constexpr uint32_t kPaletteSlot = kSlotOutGamePalettes;

    CharaImageSet();
    ~CharaImageSet();
    CharaImageSet(const CharaImageSet&) = delete;
    CharaImageSet& operator=(const CharaImageSet&) = delete;

    // Allocates the record: no images, mode 0.
    void Create();
    // Builds the 25 images (Create first when needed) from the archives of slots 2412 and
    // 2413; `mode` is the texture-list mode (every screen passes 1). Answers the result of
    // the last palette build (false also when it was not made).
    bool Load(int32_t mode);
    // Frees every image and clears its pointer.
    void ReleaseAll();
    // Frees the record (images included); safe when already freed.
    void Destroy();

    // Image i (0..24, the playable characters' order), null when not loaded or missing.
    const TextureHandleList* GetImage(int32_t index) const;
    int32_t GetMode() const;
    // The 25 lists as the menu figures take them (a copy of the pointers).
    Scene::Common::Object::Character::UICharacterTextureSet GetTextureSet() const;

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};
