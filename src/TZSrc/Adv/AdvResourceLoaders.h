#pragma once
// The loaders of a story scene's resources (queued by AdvResourceLoadManager): a
// background's three files, a script image package, a sound package, a stage object's
// model or sprite pack, a character's files and a stage placement. Each reads into buffer
// slots of the story pool that the load manager gave it.
#include <cstddef>
#include <cstdint>

#include "TZSrc/Adv/AdvStageManagers.h"
#include "TZSrc/Scene/Resource/IResourceLoader.h"

namespace Scene::Adv {

// A loader of three files into three slots: every read is tried, so that each missing file
// is reported; the loader starts only when all three did.
class AdvThreeFileLoader : public Common::ResourceManagement::IResourceLoader {
public:
    ~AdvThreeFileLoader() override;
    bool StartLoad() override;
    bool IsLoaded() override;

protected:
    // True once all three are read and sound; their requests are let go.
    bool TakeFiles();
    // The order the reads are requested in.
    int32_t m_order[3] = {0, 1, 2};
    Common::ResourceManagement::LoaderFile m_files[3];
};

// A background's data, images and collision files; once read, the background manager
// records it with its three slots.
class AdvBGLoader : public AdvThreeFileLoader {
public:
    enum FileIndex : int32_t { kFileData = 0, kFileImages = 1, kFileCollision = 2 };

    explicit AdvBGLoader(const AdvBGSetting& setting);
    bool Build() override;

    Common::ResourceManagement::LoaderFile& File(int32_t i) { return m_files[i < 0 || i > 2 ? 0 : i]; }
    const AdvBGSetting& Setting() const { return m_setting; }

private:
    AdvBGSetting m_setting;
};

// An image package of the scripts ("cg", "sprite2d", the story UI): once read, each of its
// images is registered in the story engine's image index under its name without extension.
class AdvScriptImagePackageLoader : public Common::ResourceManagement::SimpleFileLoader {
public:
    bool Build() override;
};

// The images of a loaded image package, registered in the story engine (see
// AdvScriptImagePackageLoader); the number registered. A package holding packages of images
// by resolution registers the best it holds ("fhd_ads.pac", else "fhd_hds.pac", else
// "hd_hds.pac"); another package of two or more files is an image package and a palette
// package in the same order; anything else registers nothing.
int32_t RegisterScriptImagePackage(const void* bytes, std::size_t size, const char* path);

// A music, voice or third-list package, read once per scene: its path is registered with
// the sound resource manager first and a known path is not read again (StartLoad false).
class AdvSoundPackageLoader : public Common::ResourceManagement::SimpleFileLoader {
public:
    explicit AdvSoundPackageLoader(int32_t kind) : m_kind(kind) {}
    bool StartLoad() override;
    bool Build() override;
    int32_t Kind() const { return m_kind; }

private:
    int32_t m_kind;
};

// A stage object's model or sprite pack, handed to the stage object manager once read.
class AdvModelLoader : public Common::ResourceManagement::SimpleFileLoader {
public:
    explicit AdvModelLoader(const char* name);
    bool Build() override;

private:
    char m_name[32] = {};
};

class AdvSpriteLoader : public Common::ResourceManagement::SimpleFileLoader {
public:
    explicit AdvSpriteLoader(const char* name);
    bool Build() override;

private:
    char m_name[32] = {};
};

// A story character's files: its palette pack, action file and image pack, read into the
// palette, action and image slots; once read, the character manager registers them.
class AdvCharacterLoader : public AdvThreeFileLoader {
public:
    enum SlotIndex : int32_t { kSlotImages = 0, kSlotActions = 1, kSlotPalettes = 2 };
    static constexpr std::size_t kMaxPath = 127;

    // The palettes are requested first, then the actions, then the images.
    AdvCharacterLoader(int32_t character, const int32_t (&slots)[3]);
    bool Build() override;
    int32_t Character() const { return m_character; }
    int32_t Slot(int32_t i) const { return m_files[i < 0 || i > 2 ? 0 : i].heapId; }
    const char* Path(int32_t i) const { return m_files[i < 0 || i > 2 ? 0 : i].path.c_str(); }

private:
    int32_t m_character;
};

// A stage placement file, "adv/stageobject/<name>.json": once read, the stage object
// manager reads it under its name.
class StagePlacementLoader : public Common::ResourceManagement::SimpleFileLoader {
public:
    static constexpr std::size_t kMaxPath = 255;

    StagePlacementLoader(const char* name, int32_t slot);
    // False (nothing read) for a path past its field.
    bool StartLoad() override;
    bool Build() override;
    const char* Name() const { return m_name; }
    int32_t Slot() const { return m_file.heapId; }

private:
    char m_name[32] = {};
};

} // namespace Scene::Adv
