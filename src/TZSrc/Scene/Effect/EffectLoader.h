#pragma once
// Loads an effect pack in a scene's staged loading: the effect table and, unless
// the pack draws from a registry the scene already has, its image and palette archives;
// once read, the pack goes to the effect manager. A manager that refuses the pack (a slot
// already loaded, an archive that is no package) does not stop the scene: the effects of
// that pack are simply not found.
#include "TZSrc/Scene/Resource/IResourceLoader.h"

class TextureHandleList;

namespace Scene::Common::Object::Effect {
class EffectObjectManager;
}

namespace Scene::Common::ResourceManagement {

class EffectLoader : public IResourceLoader {
public:
    enum FileIndex : int32_t { kFileData = 0, kFileImages = 1, kFilePalettes = 2 };

    explicit EffectLoader(Object::Effect::EffectObjectManager* manager) : m_manager(manager) {}
    ~EffectLoader() override;

    bool StartLoad() override;
    bool Build() override;
    bool IsLoaded() override;

    // 0 the effect table ("effect_anim.json"), 1 the image archive, 2 the palette archive.
    LoaderFile& File(int32_t i) { return m_files[i < 0 || i > 2 ? 0 : i]; }
    // With a registry the pack draws from it and only the table is read.
    void SetTextureList(const TextureHandleList* list) { m_list = list; }

private:
    // How many of the files are read: the table alone when a registry is given.
    int32_t FileCount() const { return m_list ? 1 : 3; }

    LoaderFile m_files[3];
    const TextureHandleList* m_list = nullptr;
    Object::Effect::EffectObjectManager* m_manager;
};

} // namespace Scene::Common::ResourceManagement
