#pragma once
// Placed things of a staged scene (the story scenes' props and set pieces). A stage object
// has a transform, falls under a constant gravity once it has a velocity, runs at most one
// scripted movement task, plays animations by name and draws itself through a drawer.
// StageObject2D is a flip-book sprite animated from a sprite animation list and drawn as a
// camera-projected sprite standing on its position; StageObject3D is a model of a scene's
// 3D resources with its motions.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/Animation/SpriteAnimation.h"
#include "TZSrc/Scene/Draw/ModelDrawer.h"
#include "TZSrc/Scene/StageObject/ObjectTask.h"
#include "TZSrc/Scene/StageObject/StageObjectTransform.h"

class TextureHandleList;
class game_3DObjectResourceManager;

namespace Scene::Common::ObjectDraw {
class SpriteObjectDrawer;
}

namespace Scene::Common::Object {

class StageObject {
public:
    class StageObject2D;
    class StageObject3D;

    // The fall step of an update at gravity scale 1.
    static constexpr float kGravity = -0.16366667f;

    StageObject() = default;
    virtual ~StageObject() = default;
    StageObject(const StageObject&) = delete;
    StageObject& operator=(const StageObject&) = delete;

    virtual StageObjectTransform& GetPosition() = 0;
    virtual const StageObjectTransform& GetPositionConst() const = 0;
    virtual void Update() {}
    virtual void Draw() = 0;
    virtual void Release() {}
    virtual void SetPosition(const float position[3]);
    // "right" / "r" or "left" / "l" in any letter case; another word is reported through
    // the continue reporter and changes nothing.
    virtual void SetDirection(const char* direction) = 0;
    virtual void PlayAnimation(const char* name) = 0;
    virtual void SetAnimation(const char* name) = 0;
    virtual void SetDrawParam(int32_t layer) = 0;

    // Ends the present task and starts a copy of `task`; ClearTask ends it.
    void SetTask(const ObjectTask& task) { m_task.Set(task); }
    void ClearTask() { m_task.Clear(); }
    ObjectTaskSlot& Task() { return m_task; }

    enum Direction : int32_t { kDirectionUnknown = -1, kDirectionLeft = 0, kDirectionRight = 1 };
    // The direction a string names (cut to 31 characters, A-Z lower-cased); unknown after
    // reporting it.
    static Direction ParseDirection(const char* direction);

protected:
    // The task step, then the fall: previous = position, velocity y += the fall step,
    // position += velocity.
    void StepTaskAndFall(StageObjectTransform& t);

private:
    ObjectTaskSlot m_task;
};

class StageObject::StageObject2D : public StageObject, public Animation::ISpriteAnimationProcesser {
public:
    StageObject2D();
    ~StageObject2D() override;

    // Takes the animation list (not owned; it outlives the object) and draws from the
    // texture registry; selects palette 0 and plays the first animation when there is one.
    void Setup(const Animation::SpriteAnimationList* animations, TextureHandleList* textures);
    void SetCameras(int32_t camera, int32_t scaleCamera);
    int32_t GetDrawFlags() const;

    StageObjectTransform& GetPosition() override;
    const StageObjectTransform& GetPositionConst() const override;
    void Update() override;
    void Draw() override;
    // Forgets the list, stops the player and destroys the drawer: Setup may follow.
    void Release() override;
    void SetDirection(const char* direction) override;
    // Plays the named animation now; an unknown name stops the animation.
    void PlayAnimation(const char* name) override;
    // Queues the named animation after the current one; an unknown name clears the queue.
    void SetAnimation(const char* name) override;
    void SetDrawParam(int32_t layer) override;
    virtual void SetDrawAnchor(int32_t mode);
    virtual void SetDrawFlags(int32_t flags);

    int32_t ProcessFrame(const Animation::SpriteAnimationFrame& frame, int32_t counter) override;
    bool PlayNext(const char* name) override;

    uint8_t GetFacing() const;
    Animation::SpriteAnimationPlayer& GetPlayer();
    ObjectDraw::SpriteObjectDrawer* GetDrawer() const;

private:
    struct Block;
    std::unique_ptr<Block> m_block;
};

class StageObject::StageObject3D : public StageObject {
public:
    StageObject3D();
    ~StageObject3D() override;

    // Binds the pack's model once (the story stage's props come from "adv_obj").
    void LoadModel(game_3DObjectResourceManager* manager, const char* packName, const char* modelName);

    StageObjectTransform& GetPosition() override { return m_transform; }
    const StageObjectTransform& GetPositionConst() const override { return m_transform; }
    void Update() override;
    void Draw() override;
    // (0, 180 degrees, 0) for right, (0, 0, 0) for left, in radians.
    void SetDirection(const char* direction) override;
    // Starts the named motion from frame 0.
    void PlayAnimation(const char* name) override;
    void SetAnimation(const char*) override {}
    void SetDrawParam(int32_t layer) override;

    const float* GetRotation() const { return m_rotation; }
    // Radians about x, y and z.
    void SetRotation(const float rotation[3])
    {
        for (int i = 0; i < 3; ++i)
            m_rotation[i] = rotation[i];
    }
    ObjectDraw::ModelDrawer& GetDrawer() { return m_drawer; }

private:
    StageObjectTransform m_transform;
    float m_rotation[3] = {0, 0, 0};
    ObjectDraw::ModelDrawer m_drawer;
};

} // namespace Scene::Common::Object
