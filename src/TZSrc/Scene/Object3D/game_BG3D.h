#pragma once
// The base of the 3D backgrounds (in-game, out-game menus, story): one background model
// (a game_3DObject) drawn every frame at a position, scale and rotation, with a frame that
// loops over frames 10 .. loop length - 1 once a loop length above 10 is set, its material
// events and motions stepped each update, and the stage's collision mesh.
//
// Subclasses fill the four hooks: OnLoad (after the model is bound), OnUpdate (before the
// motion step), OnDraw (after the model command) and OnRelease (before anything is freed).
#include <cstddef>
#include <cstdint>
#include <string>
#include <memory>

#include "platform/Math.h"

struct CollisionMesh;
class game_3DObject;
class game_3DObjectResourceManager;
class QX_CModelInstance;

class game_BG3D {
public:
    // The render layer of the background's model command: behind the scene's sprites.
    static constexpr uint32_t kDrawLayer = 10;
    // Frames below this one are the background's lead-in; a loop never returns to them.
    static constexpr int32_t kLoopStartFrame = 10;

    game_BG3D();
    virtual ~game_BG3D();
    game_BG3D(const game_BG3D&) = delete;
    game_BG3D& operator=(const game_BG3D&) = delete;

    // Keeps the manager; with an id that is not -1 and no model yet, creates the model object
    // and binds `modelName` of that resource. Then always OnLoad.
    void LoadModel(const int32_t* resourceId, game_3DObjectResourceManager* manager, const char* modelName);
    // Builds the collision mesh from a mesh file of `size` bytes (kept, not copied: it must
    // outlive the background). A file that does not hold together leaves the mesh empty:
    // false, with the reason in `why` (the caller names the file). Null data changes nothing.
    bool SetCollisionMesh(const void* data, size_t size, std::string* why);
    // Frame counter + 1, OnUpdate, then the motion step of every node group.
    void Update();
    // The model command (nothing without a model), then OnDraw.
    void Draw();
    // OnRelease, then the model object and the mesh go. Run by the destructor as well.
    void Release();

    // The frame a draw shows for a frame counter and loop length.
    static int32_t LoopFrame(int32_t counter, int32_t loopLength);

    CollisionMesh* GetCollisionMesh();
    plat::math::Vec3* GetPosition();
    plat::math::Vec3* GetScale();
    plat::math::Vec3* GetRotation();   // degrees about x, y, z
    int32_t GetFrameCounter() const;
    int32_t GetLoopLength() const;
    void SetLoopLength(int32_t frames);
    game_3DObjectResourceManager* GetResourceManager() const;
    game_3DObject* GetModelObject() const;

protected:
    virtual void OnLoad() {}
    virtual void OnUpdate() {}
    virtual void OnDraw() {}
    virtual void OnRelease() {}

private:
    // The motion step of each node group of the bound model.
    static void StepNodeGroups(QX_CModelInstance& instance, int32_t frameCounter);

    struct BG3DData;
    std::unique_ptr<BG3DData> m_data;
};
