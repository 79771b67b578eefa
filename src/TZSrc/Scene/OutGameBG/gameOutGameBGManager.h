#pragma once
// The 3D stage behind the title and the final result screen: a background model with its
// glow pass, the stage's back objects and stage objects (lights, the result monitor, the
// title airship), and the stage's camera settings and paths, handed to the screen's own
// camera manager. The screen that shows it owns it and drives it outside any match:
//
//   construct; Init; SetResourceManager; SetCameraManager; Load(1);
//   every frame Update and Draw; on leaving ReleaseBackgrounds, Release, delete.
//
// Everything is read from file buffer slots its owner filled before Load (the stage file of
// the stage number in the game state: 168 + 10 x the stage variant, the definitions 244, the
// object packs 245..250, the stage objects' meshes 261). A stage file or definitions file
// that does not hold together ends the load with the fatal report naming the file, the key
// where one is known, and the JSON library's text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Common/gameManager.h"

class game_3DObjectResourceManager;
class game_MainCameraManager;
class game_OutGameBGMain;
class game_OutGameBackObjectManager;
class game_OutGameStageObjectManager;
class BackObject2DResourceSet;
class OutGameObjectSet;
struct BackObjectDefinition;

class gameOutGameBGManager : public gameManager {
public:
    // File buffer slots the owner fills.
    static constexpr uint32_t kSlotModel = 164;        // and 165 (images), 166
    static constexpr uint32_t kSlotCollision = 167;    // + 10 x stage variant
    static constexpr uint32_t kSlotStageFile = 168;    // + 10 x stage variant
    static constexpr uint32_t kSlotDefinitions = 244;
    static constexpr uint32_t kSlot2DAll = 245;
    static constexpr uint32_t kSlot2DVariant = 246;    // and 247: double-buffered
    static constexpr uint32_t kSlot3DAll = 248;
    static constexpr uint32_t kSlot3DTitle = 249;
    static constexpr uint32_t kSlot3DImages = 250;
    static constexpr uint32_t kSlotStageObjectMeshes = 261;
    // The background events' program ("event/outgame_bg_event.evp"), which the manager reads
    // itself on the first Load and starts from Update once it is in (EventPrograms.h).
    static constexpr uint32_t kSlotEventProgram = 2799;
    // The stage numbers (background table records) of the two screens.
    static constexpr int32_t kTitleStage = 33;
    static constexpr int32_t kResultStage = 29;

    // An object-pack read still in flight.
    struct LoadRequest {
        std::string path;   // "data/..."
        uint32_t slot = 0;
        int32_t size = 0;
        int32_t id = -1;
    };

    gameOutGameBGManager();
    ~gameOutGameBGManager() override;
    gameOutGameBGManager(const gameOutGameBGManager&) = delete;
    gameOutGameBGManager& operator=(const gameOutGameBGManager&) = delete;

    // Clears the 2D image sets and the request list, makes the object set's managers when
    // missing; 1.
    int Init() override;
    // The background, then every stage object and back object; 0, except on the frame the
    // last object-pack read is found done (1 then: the reads are released).
    int Update() override;
    // Image sets, requests, the object set's managers and, unlike the bare description, a
    // background its owner did not release first (the result screen never does). 1.
    int Release() override;
    // The background and its glow, the stage objects in slot order, the back objects.
    void Draw() override;

    // Before Load: the models of the background, 3D back objects and stage objects come
    // from it ("MainGameRes").
    void SetResourceManager(game_3DObjectResourceManager* resources);
    // Before the first Load: receives the stage's camera settings and paths.
    void SetCameraManager(game_MainCameraManager* camera);
    // first = 1 on the screen's first load (both owners); 0 reloads keeping the definitions
    // and names.
    void Load(int32_t first);
    // The background released and deleted, then the stage objects and back objects.
    void ReleaseBackgrounds();
    // The glow of the bright parts of the screen, with the background's bloom parameters.
    void DrawBloom();
    // The object packs' entry names into the name lists (first = 1 rebuilds both).
    void RegisterObjectPacks(int32_t first);
    // Frees and reallocates the slot to the file's size, queues the read and appends the
    // request; nothing when the file is missing. `variant` and `kind` pick the file
    // (kind 0: the 2D variant pack of the match's game type and that object variant).
    void RequestObjectPack(std::vector<LoadRequest>& list, uint32_t slot, int32_t variant, int32_t kind);

    // The slot of a stage variant counted from `base` (the stage file or the collision
    // mesh): base + 10 x variant, 0 for a variant outside 0..9.
    static uint32_t VariantSlot(uint32_t base, int32_t variant);
    // The stage file of the game state's stage variant and its size; null when not loaded.
    static const uint8_t* GetStageFile(size_t* size);

    // Null before the first Load and after ReleaseBackgrounds.
    game_OutGameBGMain* GetBackground() const;
    OutGameObjectSet* GetObjectSet() const;
    // The result scene reaches the monitor (order 0) and the floor lights (orders 10..13)
    // here; null before Init.
    game_OutGameStageObjectManager* GetStageObjectManager() const;
    game_OutGameBackObjectManager* GetBackObjectManager() const;
    game_3DObjectResourceManager* GetResourceManager() const;
    game_MainCameraManager* GetCameraManager() const;
    const std::vector<BackObjectDefinition>& Get3DDefinitions() const;
    const std::vector<BackObjectDefinition>& Get2DDefinitions() const;
    const std::vector<std::string>& Get3DObjectNames() const;
    const std::vector<std::string>& Get2DObjectNames() const;
    // The 2D back objects' image sets and animations, by the definitions' resource index.
    BackObject2DResourceSet* Get2DResources() const;
    const std::vector<LoadRequest>& GetPendingRequests() const;
    // 0 or 1: which of the slots 246, 247 is current.
    int32_t GetVariantToggle() const;

private:
    struct OutGameBGPrivate;
    void LoadSteps(int32_t first, std::string* file);
    std::unique_ptr<OutGameBGPrivate> m;
};
