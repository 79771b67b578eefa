/*
 * Builds one texture list per playable character from two archives, one with images and one with
 * palettes. Load expects both archives' bytes to be in their file buffer slots already. It finds
 * each character's inner archives by a name made from the character's code and stores the list
 * under the playable index. A character with missing data keeps an empty entry, and the others
 * still load. The lists belong to this object; readers get plain pointers to them.
 */
#include "TZSrc/MatchSetup/CharaImageSet.h"

#include <cstring>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"

using Scene::Common::Object::Character::UICharacterTextureSet;

namespace {

constexpr const char* kImageArchive = "data/char/char_outgame_img.pac";
constexpr const char* kPaletteArchive = "data/char/char_outgame_pal.pac";
// Names of the inner archives keep 15 characters, as the archives store them.
constexpr size_t kInnerNameLength = 15;

// The slot's archive, opened; a slot that holds a broken package is reported (and sets the
// ring's file error), an empty slot is not.
bool OpenSlot(uint32_t slot, const char* path, QX_CPackage* out)
{
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(slot);
    const int32_t size = buffers.GetSize(slot);
    // Size is tested while still signed, since a negative value cast to size_t would become huge.
    return bytes && size > 0 && OpenLoadedPackage(bytes, size_t(size), path, out) != 0;
}

std::string InnerName(const char* code, const char* suffix)
{
    // strnlen stops at 32 characters, so a code field without a closing zero is not read past
    // that.
    std::string name = std::string(code, strnlen(code, 32)) + suffix;
    // The search must use the shortened form: an 8-character code plus "_img.pac" makes 16
    // characters and loses its final "c".
    if (name.size() > kInnerNameLength)
        name.resize(kInnerNameLength);
    return name;
}

} // namespace

struct CharaImageSet::Record {
    std::unique_ptr<TextureHandleList> images[kPlayableCharacterCount];
    int32_t mode = 0;
};

CharaImageSet::CharaImageSet() = default;
// Defaulted here and not in the header, because deleting the record needs the full definition of
// Record above.
CharaImageSet::~CharaImageSet() = default;

void CharaImageSet::Create() { m_record = std::make_unique<Record>(); }

bool CharaImageSet::Load(int32_t mode)
{
    if (!m_record)
        Create();
    // The old lists go first, so a load that fails leaves no earlier figures behind.
    ReleaseAll();
    m_record->mode = mode;
    QX_CPackage images, palettes;
    // Both slots are opened before either result is tested, so two broken archives are both
    // reported in one attempt.
    const bool haveImages = OpenSlot(kImageSlot, kImageArchive, &images);
    const bool havePalettes = OpenSlot(kPaletteSlot, kPaletteArchive, &palettes);
    if (!haveImages || !havePalettes)
        return false;

    namespace rm = Scene::Common::ResourceManagement;
    bool result = false;
    std::string missing;
    for (int32_t i = 0; i < kPlayableCharacterCount; ++i) {
        const CharaRecord* chara = GetCharaDataTable()->GetRecord(GetPlayableCharacterId(i));
        // A character without a record gets an empty code and is then listed as missing by its id.
        const char* code = chara ? chara->code : "";
        const std::string imageName = InnerName(code, "_img.pac");
        const std::string paletteName = InnerName(code, "_pal.pac");
        // A miss must not fall back to entry 0: that is another character's images.
        const QX_CPackage::SearchResult image = images.SearchFile(imageName.c_str());
        const QX_CPackage::SearchResult palette = palettes.SearchFile(paletteName.c_str());
        if (!*code || !image.found || !palette.found) {
            missing += missing.empty() ? "" : ", ";
            missing += *code ? (image.found ? paletteName : imageName) : "character " + std::to_string(GetPlayableCharacterId(i));
            continue;
        }
        auto list = std::make_unique<TextureHandleList>();
        // Both texture-list modes build the same separate lists here; the mode is kept for
        // the owner to read.
        rm::CreateTextureListFromPac(list.get(), images.GetFileData(image.index), images.GetFileSize(image.index));
        // Palettes go into the same list as the images, after them. The value Load returns is this
        // result for the last character built, or false when none was.
        result = rm::CreatePaletteListFromPac(list.get(), palettes.GetFileData(palette.index),
                                              palettes.GetFileSize(palette.index));
        m_record->images[i] = std::move(list);
    }
    // The misses are gathered into one log line instead of one per character.
    if (!missing.empty())
        WriteAssertLog("character images: no %s in %s / %s; those figures show nothing\n", missing.c_str(),
                       kImageArchive, kPaletteArchive);
    return result;
}

void CharaImageSet::ReleaseAll()
{
    // Harmless before Create. The record itself and its mode stay; Destroy removes those as well.
    if (!m_record)
        return;
    for (std::unique_ptr<TextureHandleList>& image : m_record->images)
        image.reset();
}

void CharaImageSet::Destroy() { m_record.reset(); }

const TextureHandleList* CharaImageSet::GetImage(int32_t index) const
{
    // Null covers three cases: nothing created, an index out of range, and a character whose data
    // was missing.
    if (!m_record || index < 0 || index >= kPlayableCharacterCount)
        return nullptr;
    return m_record->images[index].get();
}

int32_t CharaImageSet::GetMode() const { return m_record ? m_record->mode : 0; }

// The set borrows the lists. Load, ReleaseAll and Destroy delete them, so a set taken earlier must
// be fetched again after any of these.
UICharacterTextureSet CharaImageSet::GetTextureSet() const
{
    UICharacterTextureSet set;
    for (int32_t i = 0; i < kPlayableCharacterCount; ++i)
        set.lists[i] = GetImage(i);
    return set;
}
