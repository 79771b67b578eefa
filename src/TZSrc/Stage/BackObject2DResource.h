#pragma once
// The sprite back objects' resources: per resource name its images and palettes and its
// action lists, loaded from the 2D object packs. Each entry "<name>.pac" of a pack is the
// resource's own package holding "obj_<name>_img.pac", "obj_<name>_pal.pac" and
// "obj_<name>_anim.json" (a missing one contributes nothing).
//
// Resources survive stage reloads within a match: a reload gives every resource the id -1,
// then the ids (positions in the stage's 2D name list) of the resources the stage names
// again; their textures are rebuilt from the stage's own pack and their action lists kept.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Stage/ObjectActionList.h"

class TextureHandleList;

struct BackObject2DResource {
    BackObject2DResource();
    ~BackObject2DResource();
    BackObject2DResource(const BackObject2DResource&) = delete;
    BackObject2DResource& operator=(const BackObject2DResource&) = delete;

    int32_t id = -1;      // position of the name in the stage's 2D name list, -1 while unused
    std::string name;
    std::unique_ptr<TextureHandleList> textures;
    ObjectActionList::Lists actionLists;
};

class BackObject2DResourceSet {
public:
    // Every id to -1; the common pack (slot 245) refreshes ids only, then the stage's pack
    // (`modeSlot`) loads. `names` is the stage's 2D resource-name list.
    void LoadAll(const std::vector<std::string>& names, uint32_t commonSlot, uint32_t modeSlot);
    // The package in the file buffer slot: each entry "<name>.pac" is one resource.
    void LoadPack(const std::vector<std::string>& names, uint32_t slot, bool refreshOnly);
    // One resource from its package. A name the stage does not list is skipped. The action
    // lists' errors are rethrown as StageDataError naming the entry ("obj_<name>_anim.json:
    // <text>").
    void LoadResource(const std::vector<std::string>& names, const std::string& name, const void* package,
                      uint32_t size, bool refreshOnly);
    void Clear();

    // The resource with that id (the definition's resourceIndex), or null.
    BackObject2DResource* FindById(int32_t id) const;
    BackObject2DResource* FindByName(const std::string& name) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_resources.size()); }
    BackObject2DResource* Get(int32_t index) const { return m_resources[static_cast<size_t>(index)].get(); }

private:
    std::vector<std::unique_ptr<BackObject2DResource>> m_resources;
};
