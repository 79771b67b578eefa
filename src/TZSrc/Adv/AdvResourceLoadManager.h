#pragma once
// The story scene's loader queue: a resource load manager that also owns the story's pool
// of file buffer slots (1639 to 2150) and turns the engine's load list, the emote effect,
// the stage objects' packs, the voices and the image packages into loaders. Each operation
// is true when it queued a loader. A loader is made, given its slots (none free: nothing is
// queued) and queued; a loader the queue does not take (its reads did not start) gives its
// slots back.
#include <cstdint>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "TZSrc/Adv/AdvStageManagers.h"
#include "TZSrc/Scene/Resource/HeapIDManager.h"
#include "TZSrc/Scene/Resource/IResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"

namespace Scene::Adv {

class AdvResourceLoadManager : public Common::ResourceManagement::ResourceLoadManager {
public:
    static constexpr int32_t kFirstPoolSlot = 1639;
    static constexpr uint32_t kPoolSlots = 512;
    // The longest path a loader's 256-byte path field keeps.
    static constexpr std::size_t kMaxPath = 255;
    // "A slot of the pool".
    static constexpr int32_t kPoolSlot = -1;

    AdvResourceLoadManager();
    ~AdvResourceLoadManager() override;

    // One entry of the engine's load list, by its type: 7 "cg", 8 "sprite2d", 9 "bgm",
    // 12 "bgmodel", 13 "create_character", 14 "stageobject", 15 "show_staffroll". Another
    // type is a continue report and loads nothing.
    bool LoadByType(const advlib::AdvLoadFile& entry);
    bool LoadBG(const advlib::AdvLoadFile& entry);
    // The emote effect's animation, images and palettes.
    bool LoadEmote(const char* animation, const char* images, const char* palettes);
    bool LoadModel(const AdvStageObjectSetting& setting);
    bool LoadSprite(const AdvStageObjectSetting& setting);
    bool LoadVoicePackage(const char* path);
    // Queued once per manager: a path already queued queues nothing. Into a slot of the
    // pool, or into `fixedSlot` when one is given (a story scene's fixed image packages).
    bool LoadImagePackage(const char* path, int32_t fixedSlot = kPoolSlot);

    Common::ResourceManagement::HeapIDManager& GetPool() { return m_pool; }
    const std::vector<std::string>& GetLoadedImagePackages() const { return m_loadedImagePackages; }

private:
    // The common pattern's end: queue the loader, or give its slots back and delete it.
    bool Queue(Common::ResourceManagement::IResourceLoader* loader, const int32_t* slots, int32_t count);
    // A one-file loader with the path (too long: reported, nothing queued) and one slot of
    // the pool (or the fixed slot).
    bool QueueInOneSlot(Common::ResourceManagement::SimpleFileLoader* loader, const std::string& path,
                        int32_t fixedSlot = kPoolSlot);
    bool LoadSoundPackage(int32_t kind, const std::string& path);
    bool LoadCharacter(const advlib::AdvLoadFile& entry);
    bool LoadPlacement(const advlib::AdvLoadFile& entry);
    bool LoadStaffroll();

    Common::ResourceManagement::HeapIDManager m_pool;
    std::vector<std::string> m_loadedImagePackages;
};

// A path too long for a loader's path field is reported once here (the load is skipped)
// rather than cut into another file's name. True when it fits.
bool AdvPathFits(const std::string& path, std::size_t maxLength);

} // namespace Scene::Adv
