#pragma once
// The content side of the 3D lobby (scene 15): a model set that loads object packs and finds
// their models, motions, textures and model scripts by name; placed model objects with a
// position, a rotation in degrees, a scale and a looping motion; the lobby stage, whose two
// floor models "entrance" and "lobby" are chosen by the debug parameter "3DLobbyType"; and
// the avatar manager with its 100 avatar slots, of which 64 are placed: avatar 0 walked by the
// player, avatar 1 following it, the others standing where they were placed.
//
// Objects hold handles only: the models, instances, motions and textures live in the
// renderer's tables and go with the scene's renderer level.
#include <cstdint>
#include <memory>

#include "QXLib/Event/QX_CModelScriptInstance.h"

class CHashTable;
class QX_CPackage;

// The four avatar models, by their index in the avatar packs' load order. Each name is also
// the stem of the avatar's pack files, its model key, its motion key (with "_000"), the stem
// of its texture names and the model whose "face" script is looked up. Models 2 and 3 are
// female.
constexpr int32_t kLobby3DAvatarModelCount = 4;
extern const char* const kLobby3DAvatarModelNames[kLobby3DAvatarModelCount];

class CLobby3DModel {
public:
    static constexpr int32_t kBuckets = 64;

    CLobby3DModel();
    virtual ~CLobby3DModel();
    CLobby3DModel(const CLobby3DModel&) = delete;
    CLobby3DModel& operator=(const CLobby3DModel&) = delete;

    // Loads the models, scripts and motions of the pack's "mdl.pac", "scr.pac" and "mot.pac"
    // (each looked up by name: a missing or broken entry leaves that kind out and is named on
    // stderr) with the textures of `images`, and files the models and motions by their file
    // name without extension. A null or closed pack loads nothing. Loading again adds to the
    // tables. 1.
    virtual int Load(const QX_CPackage* pack, const QX_CPackage* images);

    // The handle filed under the name; -1 when there is none.
    int32_t FindModel(const char* name) const;
    // The motion filed as name + "_000" (cut to 31 characters).
    int32_t FindMotion(const char* name) const;
    // The texture filed under its file name ("x.dds").
    int32_t FindTexture(const char* name) const;
    // The script handle of the model's script entry named exactly `script`; -1 when the model
    // or the entry is missing.
    int32_t FindScriptIndex(const char* model, const char* script) const;

private:
    std::unique_ptr<CHashTable> m_models, m_motions, m_textures;
};

// One placed model. Every operation but Setup does nothing and answers false or null while
// the object is not loaded.
class CLobby3DObject {
public:
    // The frame shown at `counter` frames into a motion of `length` frames: the motion loops
    // over its frames 10 to length - 1; one of 10 frames or fewer loops over all its frames,
    // and an object without a motion shows frame 0.
    static int32_t LoopFrame(int32_t counter, int32_t length);

    CLobby3DObject() = default;
    virtual ~CLobby3DObject();
    CLobby3DObject(const CLobby3DObject&) = delete;
    CLobby3DObject& operator=(const CLobby3DObject&) = delete;

    virtual bool IsLoaded() const { return modelSet != nullptr; }
    // Gives the instance's binding up; the object is unloaded (its instance is kept).
    virtual void Release();
    // Binds the set's model of that name at the position; false when already loaded or when
    // the set has no such model (the object stays unloaded).
    virtual bool Setup(CLobby3DModel* set, const char* name, float x, float y, float z);
    // The script instance of the model part whose first node carries the name, made by the
    // factory when the part has none yet; null when no part has the name.
    virtual QX_CModelScriptInstance* AttachScript(const char* part, class CLobby3DFaceControllFactory* factory);
    // Plays the set's motion name + "_000"; false (nothing changes) when there is none.
    virtual bool PlayMotion(const char* name);
    virtual void Update();
    virtual void Draw();

    CLobby3DModel* modelSet = nullptr;
    int32_t modelHandle = -1;
    int32_t instanceHandle = -1;
    float position[3] = {0, 0, 0};
    float rotation[3] = {0, 0, 0};   // degrees
    float scale[3] = {1, 1, 1};
    int32_t motionLength = 0;
    int32_t frameCounter = 0;
    int32_t drawParam = -1;          // -1 draws with 1
    int32_t overrideSlot = -1;       // the model command's shader word and override slot
    int32_t overrideTexture = -1;
    char name[32] = {};
};

class CLobby3DStage : public CLobby3DModel {
public:
    static constexpr int32_t kObjectCount = 32;

    // Loads the pack, then sets up "entrance" and "lobby" at the origin in turn while object
    // slots are free (a missing model leaves its slot unloaded).
    void LoadStage(const QX_CPackage* pack, const QX_CPackage* images);
    // The selected floor (object 1 when "3DLobbyType" is 2, else object 0), then objects 2 to 31.
    virtual void Update();
    // The grid, then the same objects.
    virtual void Draw();
    // The loaded objects from object 0 up to the first unloaded one.
    int32_t GetObjectCount() const;
    CLobby3DObject* GetObject(int32_t i) { return i >= 0 && i < kObjectCount ? &objects[i] : nullptr; }
    // The object the stage shows as its floor.
    static int32_t SelectedFloor();

    CLobby3DObject objects[kObjectCount];
    int32_t objectCount = 0;
};

// The face of an avatar: a script instance on its model part "root" that answers the value
// queries of the model's "face" script with the current expression (0 to 5). It plays no
// event: the rest of the script instance's operations do nothing.
class CLobby3DFaceControll : public QX_CModelScriptInstance {
public:
    int32_t GetIntValue(int32_t kind, int32_t argument) const;
    float GetFloatValue(int32_t kind) const;

    int SetEvent(QX_CModelScript*) override { return 0; }
    QX_CModelScript* GetEvent() const override { return nullptr; }
    int Start(TZ_EventTarget*) override { return 0; }
    int Step() override { return 0; }
    int JumpToFrame(int32_t) override { return 0; }
    int32_t GetValue(int32_t code) const override { return GetIntValue(code, -1); }
    float GetFloat(int32_t code) const override { return GetFloatValue(code); }
    int32_t GetSlotCapacity() const override { return 0; }
    int GetBlock(int32_t, Words*) const override { return 0; }
    int RunBlock(int32_t) override { return 0; }
    int32_t GetQueueCapacity() const override { return 0; }
    int GetQueued(int32_t, Words*) const override { return 0; }
    int ClearQueue() override { return 0; }
    int32_t GetPairCapacity() const override { return 0; }
    int32_t GetPairA(int32_t) const override { return 0; }
    int32_t GetPairB(int32_t) const override { return 0; }
    void Reset() override {}

    int32_t expression = 0;
    int32_t scriptIndex = -1;
};

class CLobby3DFaceControllFactory : public QX_CScriptInstanceFactory {
public:
    virtual CLobby3DFaceControll* Create() { return new CLobby3DFaceControll; }
};

class CLobby3DAvatarObject : public CLobby3DObject {
public:
    enum MotionState : int32_t { kNone = 0, kIdle, kWalk, kRun, kSleep, kNod, kTest };
    static constexpr int32_t kSleepFrames = 79;
    static constexpr int32_t kNodFrames = 239;

    CLobby3DAvatarObject() { drawParam = 0; }

    // Names, flags, the face controller on "root", the four textures "<name>_tx_00.dds" to
    // "_03.dds" (0 when missing) with texture 0 as the override, and the idle motion.
    void SetupAvatar(bool isControlled, bool isFemale, const char* modelName);
    // "motion_female_<base>" or "motion_male_<base>", else "motion_common_<base>".
    bool PlayMotionVariant(const char* base);
    void SetIdle();
    void SetWalk();
    void SetRun();
    void SetSleep();
    void SetTest();
    void Update() override;
    void UpdateControl();
    void Move(float dx, float dy, float dz);
    void Draw() override;

    int32_t motionState = kNone;
    int32_t stateFrames = 0;
    int32_t controlled = 0;
    int32_t female = 0;
    int32_t index = 0;
    CLobby3DFaceControll* face = nullptr;   // owned by the model instance
    int32_t textures[4] = {};
    class CLobby3DAvatarManager* owner = nullptr;   // the manager whose avatar 0 avatar 1 follows

private:
    void SetState(int32_t state, const char* base);
};

class CLobby3DAvatarManager {
public:
    static constexpr int32_t kAvatarSlots = 100;
    static constexpr int32_t kPlacedAvatars = 64;

    CLobby3DAvatarManager();
    virtual ~CLobby3DAvatarManager() = default;
    CLobby3DAvatarManager(const CLobby3DAvatarManager&) = delete;
    CLobby3DAvatarManager& operator=(const CLobby3DAvatarManager&) = delete;

    void LoadModelSet(const QX_CPackage* pack, const QX_CPackage* images) { modelSet.Load(pack, images); }
    // Avatar 0 at the origin, controlled, on model 0; avatars 1 to 63 on a model and at a
    // place drawn from random stream 0 (model, then x, then z).
    void SpawnAvatars();
    void UpdateAll();
    void DrawAll();
    CLobby3DAvatarObject* GetFirstAvatar() { return &avatarList[0]; }

    CLobby3DModel modelSet;
    CLobby3DAvatarObject avatarList[kAvatarSlots];
};

// The floor grid: white lines on y = 0 every 50 units over 1000 x 1000, and a red upright
// line through the origin.
void DrawLobbyGrid();
