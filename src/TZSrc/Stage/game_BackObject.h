#pragma once
// A back object: a prop of the stage placed from a back-object definition, that reacts to
// characters. Its behaviours (motions, hits, effects, floating, drawing) come with the back
// objects' own issue, which installs its maker (SetBackObjectMaker); until then Create
// makes this base, which keeps the placement and does nothing each frame.
#include <cstdint>

#include "TZSrc/Stage/StageLayout.h"

class game_3DObject;
class game_3DObjectResourceManager;
class game_MainCameraManager;
struct BackObjectDefinition;

class game_BackObject {
public:
    using Placement = BackObjectPlacement;
    using Maker = game_BackObject* (*)(const Placement& placement, game_3DObjectResourceManager* resources);

    explicit game_BackObject(const Placement& placement) : m_placement(placement) {}
    virtual ~game_BackObject() = default;
    game_BackObject(const game_BackObject&) = delete;
    game_BackObject& operator=(const game_BackObject&) = delete;

    // The installed maker's object, else this base.
    static game_BackObject* Create(const Placement& placement, game_3DObjectResourceManager* resources);
    // Null restores the base.
    static void SetBackObjectMaker(Maker maker);

    // The common start when the manager adds the object.
    virtual void Start() {}
    virtual void Update() {}
    virtual void Draw(game_MainCameraManager* camera) { (void)camera; }
    virtual void Release() {}
    virtual bool IsDeleteRequested() const { return false; }
    // Whether a body of `size` at the point touches the object.
    virtual bool HitTest(const float point[3], const float size[3]) const { return (void)point, (void)size, false; }
    // The 3D model of a 3D object, or null.
    virtual game_3DObject* GetModel() const { return nullptr; }
    virtual const float* GetDrawPosition() const { return m_placement.position; }
    virtual float GetRotationZ() const { return m_placement.rotation[2]; }

    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    const BackObjectDefinition* GetDefinition() const { return m_placement.definition; }
    const Placement& GetPlacement() const { return m_placement; }

private:
    Placement m_placement;
    int32_t m_id = -1;
};
