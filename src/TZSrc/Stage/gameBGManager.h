#pragma once
// The in-game manager of the stage: the background models, the back-object definitions
// and the object packs they draw from, and the stage object set (stage objects, back
// objects, lane lists). It loads the stage after the match loader has read the stage data
// into file buffer slots, rebuilds it at every section or round change (ReleaseStage, the
// rule's stage words, Load with mode 0), and updates and draws it once per frame.
//
// Every load runs inside one error boundary: a JSON library error or a bad "CheckLap"
// number in a stage file ends the load with the fatal report naming the file and the
// library's text. The characters read the weather, wind and ground kind through the first
// group of virtual operations (the weather and wind from the stage set's weather manager);
// tests derive fakes from this class.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Common/gameManager.h"

class BackObject2DResourceSet;
class game_3DObjectResourceManager;
class game_BackObjectManager;
class game_BGDebug;
class game_LaneEffectStageObjectManager;
class game_RunAILaneGuideStageObjectManager;
class game_StageObjectManager;
class ObjectGroupTable;
class StageObjectSet;
struct BackObjectDefinition;

class gameBGManager : public gameDeclaredManager {
public:
    // File buffer slots of the object packs and the definitions.
    static constexpr uint32_t kSlotDefinitions = kSlotMatchObjectSettings;
    static constexpr uint32_t kSlot2DAll = kSlotMatchObjects2D;
    static constexpr uint32_t kSlot2DMode = kSlotMatchStageObjects2D; // and the next: double-buffered
    static constexpr uint32_t kSlot3DAll = kSlotMatchObjects3D;
    static constexpr uint32_t kSlot3DMode = kSlotMatchTypeObjects3D;
    static constexpr uint32_t kSlot3DImages = kSlotMatchObjectImages3D;
    // The collision mesh of stage index k, kSlotMatchStageStride apart.
    static constexpr uint32_t kSlotCollision = kSlotMatchStages + kSlotMatchStageCollision;
    static constexpr uint32_t kSlotBasketCollision = kSlotMatchBasketStages + kSlotMatchStageCollision;
    // The Redorore alternate background's table record.
    static constexpr int32_t kAlternateRecord = 28;

    enum LoadMode : int32_t { kLoadSection = 0, kLoadFirst = 1 };

    // A read this manager started (or queued into the loader's list).
    struct PackRequest {
        std::string path;   // "data/..."
        uint32_t slot = 0;
        int32_t size = 0;
        int32_t id = -1;
    };

    gameBGManager();
    ~gameBGManager() override;
    gameBGManager(const gameBGManager&) = delete;
    gameBGManager& operator=(const gameBGManager&) = delete;

    // ---- What the characters read -----------------------------------------------------
    // The stage's weather and its wind force (none and no wind without a stage set).
    virtual int32_t GetWeatherKind() const;
    virtual void GetWind(float out[3]) const;
    // What the characters ask of the stage beyond its layout. Kept neutral: neither the stage
    // files nor the background keep a ground kind, a darkened look, a background-object kind
    // or a night state, so every stage of the game answers as a plain, lit, daytime one.
    // The ground kind (1 slows basketball shots, 4 speeds them): every court is plain (0).
    virtual int32_t GetGroundKind() const { return 0; }
    // A special shot darkens the stage (on) and lights it again (off): no stage has a
    // darkened look to switch to.
    virtual void SetStageDarkening(bool on) { (void)on; }
    // The stage's background-object kind (13 and 14 hold the eating race's partners
    // without gravity): no stage floats its tables (0); the night state: no stage is night.
    virtual int32_t GetBackgroundObjectKind() const { return 0; }
    virtual bool IsNight() const { return false; }
    // The weather's parameters: the text of "WeatherData.json" the loader read, or null
    // (nothing). A broken file ends the load with the fatal report naming it.
    virtual void LoadWeatherParams(const char* text);
    // What the basketball rule asks at every throw-in. The gimmick step word: kept neutral,
    // nothing in the stage reads it (the patterns and weather draw at the throw-in itself);
    // the stage's pattern lottery (a roll 0..99 and the late-match group): true and
    // the pattern's id when one is drawn; the drawn pattern put on the court, the previous
    // one cleared with blinking; the next weather drawn (late or not). Nothing without a
    // stage set.
    virtual void SetGimmickStep(int32_t step) { (void)step; }
    virtual bool PickGimmickPattern(int32_t roll, int32_t group, int32_t* id);
    virtual void ApplyGimmickPattern(int32_t id);
    virtual void DrawWeatherLottery(bool late);

    // ---- The manager ---------------------------------------------------------------------
    int Init() override;
    int Update() override;
    int Release() override;
    void Draw() override;

    void SetResourceManager(game_3DObjectResourceManager* resources);
    void SetPreviewMode(int32_t on);
    int32_t IsPreviewMode() const;
    // The path ("data/object2D/..." or "data/object3D/...") of a game type's object pack: the
    // 2D pack of a stage index, or the 3D pack.
    static std::string MakeObjectPackPath(int32_t gameType, int32_t stageIndex, bool is3D);
    // Frees and reallocates the slot to the file's size, starts the read and appends the
    // request; nothing when the file is missing.
    void RequestObjectPack(std::vector<PackRequest>& list, uint32_t slot, int32_t stageIndex, bool is3D);
    // The loader's call after it queued 245, 248 and 250: toggle 0, the mode's 3D pack into
    // 249 and the current stage index's 2D pack into 246 and 247.
    void RequestObjectPacks(std::vector<PackRequest>& list);
    // kLoadFirst at the match start, kLoadSection at a section change.
    void Load(int32_t mode);
    void ReleaseStage();
    void ShowAltBackground();
    void ShowMainBackground();
    bool IsReturningToMainBackground() const;
    bool IsAltBackgroundShown() const;
    // The glow pass over the frame with the main background's bloom settings (also while
    // the alternate background shows); nothing before the main background's set-up.
    void DrawLightBloom();

    game_BGDebug* GetStageCollision() const;
    game_BGDebug* GetAltBackground() const;
    StageObjectSet* GetStageObjectSet() const;
    game_StageObjectManager* GetStageObjectManager() const;
    game_BackObjectManager* GetBackObjectManager() const;
    // Null outside Basket.
    ObjectGroupTable* GetObjectGroupTable() const;
    game_LaneEffectStageObjectManager* GetLaneEffectManager() const;
    game_RunAILaneGuideStageObjectManager* GetRunAILaneGuideManager() const;
    const std::vector<BackObjectDefinition>& Get3DDefinitions() const;
    const std::vector<BackObjectDefinition>& Get2DDefinitions() const;
    const std::vector<std::string>& Get3DObjectNames() const;
    const std::vector<std::string>& Get2DObjectNames() const;
    // The sprite back objects' images and action lists, by the definitions' resourceIndex.
    BackObject2DResourceSet* Get2DResources() const;
    uint32_t GetCurrent2DPackSlot() const;
    const std::vector<PackRequest>& GetPendingRequests() const;
    // The index field of the first definition of that objectName (2D list first); -1.
    int32_t FindDefinitionId(const char* name) const;
    // One more back object from the stage's first placement of that definition
    // (`StageObjectSet::SpawnFromPlacement`): its id in the back-object manager, or -1.
    int32_t CreateBackObject(int32_t definitionId, const float position[3], const float rotation[3],
                             const float scale[3], uint32_t flags);

private:
    struct BGPrivate;
    void LoadSteps(int32_t mode, std::string* file);
    std::unique_ptr<BGPrivate> m;
};
