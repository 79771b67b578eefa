#pragma once
// The object packs as both stage managers (the match's and the menus') read them from their
// file buffer slots: entry names, definition resolution, model registration and pack reads.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

class QX_CPackage;
class game_3DObjectResourceManager;
class game_BG3D;
struct BackObjectDefinition;

// The model name of a background table record ("" for a record outside the table).
const char* StageModelName(int32_t stage);
// "data/bg/stage/" + the record's stage file name: the file a stage load's report names.
std::string StageJsonPath(int32_t stage);
// "data/bg/col/" + the record's stage collision mesh file name.
std::string StageCollisionPath(int32_t stage);
// A package held in a slot, or a closed accessor.
QX_CPackage SlotPackage(uint32_t slot);
// The number of entries of the package in the slot (0 without one).
size_t PackEntryCount(uint32_t slot);
// An entry name up to the first ".pac" in it (whole when there is none).
std::string StripPac(const char* name);
// Appends the entry names of the package in the slot, without ".pac"; nothing when empty.
void RegisterPackNames(std::vector<std::string>& names, uint32_t slot);
int32_t IndexOfName(const std::vector<std::string>& names, const char* name);
// Looks each definition's resources up in the names; a definition whose resource (or
// non-empty hit resource) is missing goes, the last one moving into its place.
void ResolveBackObjectResources(std::vector<BackObjectDefinition>& definitions, const std::vector<std::string>& names);
// The 3D object models of the package in `slot`: an entry "<name>.pac" (a listed name) holds
// "<name>_dat.pac" and names its textures by an entry of the image package in `imageSlot`;
// each is added to the resource manager under `resourceName`.
void RegisterPackTextures(game_3DObjectResourceManager& resources, uint32_t slot, uint32_t imageSlot,
                          const std::vector<std::string>& names3D, const char* resourceName);
// Frees and reallocates the slot to the file's size and queues the whole read: true with
// the size and request id; false (the slot freed) when the file is missing or the read
// cannot be queued.
bool QueuePackRead(const std::string& path, uint32_t slot, int32_t* size, int32_t* id);

// The fatal report that ends a stage load: "<file>: <text>".
void ReportStageLoadError(const std::string& file, const char* text);
// Runs a stage load's steps as one boundary: the library's parse, type and missing-key errors
// and the readers' data errors end the load with ReportStageLoadError, naming the file the
// steps said they were reading (`*file`, "data/bg" until they say one).
template <class Steps>
void RunStageLoad(Steps&& steps)
{
    std::string file = "data/bg";
    try {
        steps(&file);
    } catch (const std::exception& error) {
        ReportStageLoadError(file, error.what());
    }
}
// The entry names of a load's object packs: with `all` anew, the 3D names of both 3D packs
// and the 2D names of the common 2D pack; otherwise the 2D names cut back to the common
// pack's. Then the names of the current 2D pack.
void RegisterObjectPackNames(std::vector<std::string>& names3D, std::vector<std::string>& names2D, bool all,
                             uint32_t slot3DAll, uint32_t slot3DOwn, uint32_t slot2DAll, uint32_t slot2DCurrent);
// The stage record's model, bound from the resource manager's `resourceName` resource.
void LoadStageModel(game_BG3D& background, game_3DObjectResourceManager* resources, int32_t stage,
                    const char* resourceName);
