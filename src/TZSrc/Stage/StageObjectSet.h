#pragma once
// The stage's object holder, owned by the background manager: the stage objects, back
// objects, Basket's object group table and the race's lane lists, built from the stage
// layout after each load (placements filtered by lap, game type, characters and match
// options) and run every frame, with the ball game's gimmick patterns and weather.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "TZSrc/Stage/StageLayout.h"

class game_3DObjectResourceManager;
class game_BackObjectManager;
class game_LaneEffectStageObjectManager;
class game_RunAILaneGuideStageObjectManager;
class game_StageObject;
class game_StageObjectManager;
class gameBGManager;
class GimmickPatternManager;
class WeatherManager;
class ObjectGroupTable;
struct BackObjectDefinition;

class StageObjectSet {
public:
    StageObjectSet();
    ~StageObjectSet();
    StageObjectSet(const StageObjectSet&) = delete;
    StageObjectSet& operator=(const StageObjectSet&) = delete;

    // Creates the sub-managers that do not exist yet (the stage objects with 512 slots in
    // Kivtan, 256 otherwise; the group table only in Basket).
    void Init(int32_t gameType);
    // Stores both, builds from the current stage's layout slot, re-inits the stage objects
    // and resets the back objects.
    void Setup(game_3DObjectResourceManager* resources, gameBGManager* owner);
    // Builds from the layout slot of the current stage index (nothing when it is empty or
    // the index names no stage of a list).
    void Build();
    // Builds from a layout text of `size` bytes with the given filters and definitions.
    void BuildFrom(const char* text, size_t size, const StageBuildContext& context,
                   const std::vector<BackObjectDefinition>& definitions2D,
                   const std::vector<BackObjectDefinition>& definitions3D);
    void Update();
    // Every object goes; the managers stay.
    void ReleaseObjects();
    // Every object and every sub-manager goes.
    void Release();
    game_StageObject* SpawnStageObject(int32_t kind, const float position[3], const float rotation[3],
                                       const float scale[3]);
    int32_t SpawnBackObject(int32_t is3D, const BackObjectDefinition* definition, const float position[3],
                            const float rotation[3], const float scale[3], uint32_t flags);
    // One more back object made from the first back-object placement of the current stage
    // whose definition has that index field (`gameBGManager::FindDefinitionId`), at the given
    // position, rotation, scale and placement flags: its id, or -1 when the stage places no
    // such object or its definition is not active in this match.
    int32_t SpawnFromPlacement(int32_t definitionId, const float position[3], const float rotation[3],
                               const float scale[3], uint32_t flags);
    int32_t FindApproachingShout(const void* owner, const float point[3], int32_t* outHandle, int32_t courtSide) const;
    // The hub's searches over the spawned gimmicks and the push hands (GimmickPatternManager).
    int32_t FindNearestGimmick(int32_t withTanks, const float point[3], int32_t* handle, int32_t aheadOnly) const;
    int32_t FindNearestPushHand(const float point[3], int32_t* handle, int32_t aheadOnly, int32_t enabled) const;

    game_StageObjectManager* GetStageObjectManager() const { return m_stageObjects; }
    game_BackObjectManager* GetBackObjectManager() const { return m_backObjects; }
    ObjectGroupTable* GetObjectGroupTable() const { return m_groups; }
    game_LaneEffectStageObjectManager* GetLaneEffectManager() const { return m_laneEffects; }
    game_RunAILaneGuideStageObjectManager* GetLaneGuideManager() const { return m_laneGuides; }
    GimmickPatternManager* GetGimmickPatternManager() const { return m_gimmicks; }
    WeatherManager* GetWeatherManager() const { return m_weather; }
    const StageLayoutPlacements& GetPlacements() const { return m_placements; }

    // The layout slot of a stage index: 168 + 10 x index (Basket 218 + ...; 168 in preview
    // mode); 0 for an index outside 0..5, which no stage list holds.
    static uint32_t LayoutSlot(int32_t stageIndex, int32_t gameType, bool preview);

private:
    void CreateStageObject(const StagePlacement& placement);

    game_StageObjectManager* m_stageObjects = nullptr;
    game_BackObjectManager* m_backObjects = nullptr;
    ObjectGroupTable* m_groups = nullptr;
    game_LaneEffectStageObjectManager* m_laneEffects = nullptr;
    game_RunAILaneGuideStageObjectManager* m_laneGuides = nullptr;
    GimmickPatternManager* m_gimmicks = nullptr;
    WeatherManager* m_weather = nullptr;
    game_3DObjectResourceManager* m_resources = nullptr;
    gameBGManager* m_owner = nullptr;
    int32_t m_gameType = 0;
    StageLayoutPlacements m_placements;
};
