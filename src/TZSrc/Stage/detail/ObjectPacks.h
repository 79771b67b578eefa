#pragma once
// The object packs as both stage managers (the match's and the menus') read them from their
// file buffer slots: entry names, definition resolution, model registration and pack reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QX_CPackage;
class game_3DObjectResourceManager;
struct BackObjectDefinition;

// The model name of a background table record ("" for a record outside the table).
const char* StageModelName(int32_t stage);
// "data/bg/stage/" + the record's stage file name: the file a stage load's report names.
std::string StageJsonPath(int32_t stage);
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
