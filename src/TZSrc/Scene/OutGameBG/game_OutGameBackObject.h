#pragma once
// A decorative object of the out-game stage: one placed back-object definition, shown as a
// 3D model with a looping motion or as a 2D image set with its animations (the definition's
// resource's action lists). Confetti falls and restarts with an effect of the screen's effect
// manager (the result scene's, or the title's); a firework switches between its "normal"
// and hit animations; a 2D animation with the end flag removes the object. A hidden object
// keeps moving and animating but is not drawn (the result show switches its stage sets). No contact test
// runs outside a match: the hit members of a definition have no effect here.
//
// game_OutGameBackObjectManager owns the objects, numbers them from 0x20000, updates them in
// index order and deletes the finished ones (the last object moves into the gap).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class game_3DObject;
class game_3DObjectResourceManager;
class game_MainCameraManager;
class gameOutGameBGManager;
struct BackObjectDefinition;

class game_OutGameBackObject {
public:
    // State flags.
    static constexpr uint32_t kFinished = 0x0001;
    static constexpr uint32_t kHasImage = 0x0002;
    static constexpr uint32_t kIs3D = 0x0004;
    static constexpr uint32_t kMotionPlaying = 0x0010;
    static constexpr uint32_t kMotionLoops = 0x0020;
    static constexpr uint32_t kFacesRight = 0x0040;
    static constexpr uint32_t kRecreateModels = 0x1000;
    // Confetti: frames of a fall, the restart heights and speed.
    static constexpr int32_t kEffectCycle = 80;
    // Scenes whose effect manager the confetti uses.
    static constexpr int32_t kSceneTitle = 5;
    static constexpr int32_t kSceneResult = 23;

    game_OutGameBackObject(bool is3D, const BackObjectDefinition* definition, const float position[3],
                           const float rotation[3], const float scale[3], game_3DObjectResourceManager* resources,
                           gameOutGameBGManager* owner);
    ~game_OutGameBackObject();
    game_OutGameBackObject(const game_OutGameBackObject&) = delete;
    game_OutGameBackObject& operator=(const game_OutGameBackObject&) = delete;

    // Back to the start: models (re)made, the normal motion or animation, the counters
    // (random stream 0 for the confetti and firework phases; the start delay counts the
    // manager's objects).
    void Reset();
    void Update();
    // Through the in-game sprite renderer (a model, a sprite or the scene's own texture).
    void Draw(game_MainCameraManager* camera);
    // Models, or the image set's handles, go; the object is empty afterwards.
    void Release();

    // 2D: switches to the named animation (unknown names are ignored).
    void SetAnimation(const char* name);
    void SetAnimationByName(const char* name) { SetAnimation(name); }
    // 2D: binds the image set of that resource index (none for an unknown one).
    void SelectImageSet(int32_t resourceIndex);
    // 2D: the image of the current frame (none clears the has-image flag).
    void SelectFrameImage();
    // 3D: plays the named motion from frame 0 at the speed, looped or once; false when the
    // model has no such motion.
    bool PlayMotion(const char* name, float speed, bool loop);
    // 3D: the model "obj_" + the 3D name of the resource index (recreated when asked).
    void CreateModels(bool recreate);
    // The definition's "HitMotion" once at "HitMotionSpeed" (only a hit would ask).
    void PlayHitMotion();
    // Hidden objects are not drawn (shown when made; Reset keeps the flag).
    void SetHidden(bool hidden);
    bool IsHidden() const;

    game_3DObject* GetModel() const;
    float GetAlpha() const;
    float GetMotionFrame() const;
    int32_t GetMotionFrameCount() const;
    void GetDrawPosition(float out[3]) const;
    bool FacesRight() const;
    bool HasImageAndAlive() const;
    bool Is3D() const;
    bool HasDefinitionFlag(uint32_t mask) const;
    uint8_t* GetFinished();
    bool IsFinished() const;
    uint32_t GetStateFlags() const;
    const BackObjectDefinition* GetDefinition() const;
    int32_t GetSerial() const;
    void SetSerial(int32_t serial);
    // The back objects of the manager when this one was added, itself included (the start
    // delay counts them).
    void SetObjectCount(int32_t count);
    float* GetPosition();
    float* GetVelocity();
    float* GetScale();
    float* GetRotation();
    float GetEffectCounter() const;
    int32_t GetEffectHandle() const;
    // 2D: the current animation's index, its loop count, frame index and frame counter.
    int32_t GetAnimationIndex() const;
    const char* GetAnimationName() const;
    int32_t GetFrameIndex() const;
    int32_t GetFrameCounter() const;
    // 2D: the texture handle of the current frame (-1 none).
    int32_t GetTextureHandle() const;

private:
    struct Private;
    void Step2D();
    void Step3D();
    void StepEffects();
    std::unique_ptr<Private> m;
};

class game_OutGameBackObjectManager {
public:
    static constexpr int32_t kFirstSerial = 0x20000;
    static constexpr size_t kReserve = 256;

    game_OutGameBackObjectManager();
    virtual ~game_OutGameBackObjectManager();
    game_OutGameBackObjectManager(const game_OutGameBackObjectManager&) = delete;
    game_OutGameBackObjectManager& operator=(const game_OutGameBackObjectManager&) = delete;

    // Takes the object: its serial, appended, then Reset.
    void Add(game_OutGameBackObject* object);
    void Update();
    void DeleteAll();
    // The first object that is not finished and satisfies the test, or null.
    game_OutGameBackObject* FindIf(const std::function<bool(const game_OutGameBackObject&)>& test) const;
    void Reserve();

    int32_t GetObjectCount() const { return static_cast<int32_t>(m_objects.size()); }
    game_OutGameBackObject* GetObject(int32_t index) const;
    int32_t GetNextSerial() const { return m_nextSerial; }

private:
    std::vector<game_OutGameBackObject*> m_objects;
    int32_t m_nextSerial = kFirstSerial;
};
