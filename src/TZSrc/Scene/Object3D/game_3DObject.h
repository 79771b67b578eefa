#pragma once
// A 3D object: one model instance drawn from a model of a scene resource
// (game_3DObjectResourceManager), bound by the resource's id and the model's file name, with
// the motions of that resource played on it by name. The object holds handles only: the
// model, its instance, motions and events live in the renderer's tables and go with the
// scene's renderer level, never with the object.
//
// Binding a model sets up, per node group of the model, the group's material event (started
// with the object's draw parameters, Object3DDrawParam) and its default motion, and per
// material its default material motion. An event that names the texture "capture" or
// "mirror_studio" gets the renderer's post-effect texture 9 or 10 and the object reports
// that it needs it (the event is shared, so every model playing it sees the same texture).
#include <cstdint>
#include <memory>

class game_3DObjectResource;
class game_3DObjectResourceManager;
struct Object3DDrawParam;

class game_3DObject {
public:
    static constexpr int32_t kCaptureTexture = 9;
    static constexpr int32_t kMirrorTexture = 10;

    game_3DObject();
    virtual ~game_3DObject();
    game_3DObject(const game_3DObject&) = delete;
    game_3DObject& operator=(const game_3DObject&) = delete;

    // Keeps *id as the resource id and returns the draw parameters to their defaults; a
    // model already bound stays bound.
    void Init(const int32_t* id);
    // Looks the resource up by the id (kept even when the model is already bound) and binds
    // the model of that file name (exact, no extension). An unknown id or name leaves the
    // object without a model: handles and the created flag unchanged.
    void CreateModel(game_3DObjectResourceManager* manager, const char* modelName);
    // Plays the resource's motion filed as motionName + "_000" on the instance: 1 with its
    // frame count in *outFrames (frames 0 .. count - 1), 0 when there is no such motion
    // (nothing changes).
    int PlayMotion(const char* motionName, int32_t* outFrames);
    // Stops the expression group's motion and resets its event player.
    void StopMaterialMotion();
    // The motion-file handle filed as motionName + "_000", or null.
    const int32_t* FindMotion(const char* motionName) const;

    // The handle words (owners copy them into their draw commands); null after Release.
    int32_t* GetModelHandle();
    int32_t* GetInstanceHandle();
    Object3DDrawParam* GetDrawParam();
    int32_t UsesCaptureTexture() const;
    int32_t UsesMirrorTexture() const;
    // The model's marker word (non-zero: an on-screen back object counts as a visible
    // marker) and owner word (non-zero: the back object posts an object event and is not
    // drawn by the back objects' draw): the capture and mirror flags.
    int32_t GetMarkerWord() const { return UsesCaptureTexture(); }
    int32_t GetOwner() const { return UsesMirrorTexture(); }
    int32_t IsCreated() const;
    int32_t GetResourceID() const;
    game_3DObjectResource* GetResource() const;

    // Destroys the draw parameters and the private block; the accessors then answer null
    // or 0. Leaves the renderer's model and instance alone.
    void Release();

    // The node group whose motion is the model's expression: the last group whose kind word
    // has 1 in its top four bits, else group 0.
    static int32_t FindExpressionGroup(const class QX_CModel& model);
    // Binds a motion file to a node group of an instance: its bone motion to both motion
    // words of the group, each material motion to the material it was linked to. The file,
    // or null (nothing bound) when the handle names none.
    static class QX_CMotionFile* BindMotionFile(class QX_CModelInstance& instance, int32_t group, int32_t fileHandle);
    // Binds a model to an instance afresh: every mesh drawn, every node group with its own
    // bone motion and its material event (started on `target` when one is given), every
    // material with its own material motion.
    static void BindModel(class QX_CModelInstance& instance, class QX_CModel& model, struct TZ_EventTarget* target);

private:
    struct Object3DData;
    std::unique_ptr<Object3DData> m_data;
};
