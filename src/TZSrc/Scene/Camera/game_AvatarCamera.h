#pragma once
// The avatar camera: the in-match view. Once a frame the in-game camera manager hands it a
// follow point and an input record (Step); the camera's mode (a subclass) turns them into an
// eye, a look-at point and a lens, the base adds the delayed input ring, the shake and the
// look-at effect, and writes renderer cameras 0 (main) and 1 (second) in the renderer's
// conventions (row vectors, left-handed; the main camera's up is (0, -d.z, d.y) for the
// unit vector d from the look-at point to the eye). The base also keeps the stage's camera
// track (height and bounds by x), the scripted camera paths, and the projections
// (WorldToScreen, ViewToWorld). docs/cameras.md has the record, the kinds and the
// decisions.
#include <cstdint>
#include <memory>
#include <vector>

struct CameraVec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// One point of the stage's camera track; points are kept in the order added (ascending x).
struct CameraTrackPoint {
    float x = 0.0f;
    float y = 0.0f;  // track height
    float z = 0.0f;  // z limit
    int32_t zone = 0;
};

// One key of a scripted camera path.
struct CameraPathKey {
    float targetX = 0.0f, targetY = 0.0f, targetZ = 0.0f;
    float distance = 0.0f;
    float headingX = 0.0f, headingY = 0.0f, headingZ = 0.0f;
    float yawOffset = 0.0f;
    float unused = 0.0f;  // carried along, never read
    float pitch = 0.0f;
    float fieldOfView = 0.0f;
    float speed = 0.0f;  // path fraction added per frame
};

struct CameraLookAtEffect {
    enum Kind : int32_t { kNone = 0, kFixedPoint = 1, kPointOrOrigin = 2, kFollowPoint = 3 };
    int32_t duration = 0;
    int32_t counter = 0;  // active while above 0
    CameraVec3 from;
    CameraVec3 to;
    const CameraVec3* followed = nullptr;  // kind 3
    CameraVec3 followOffset;
    int32_t kind = kNone;
};

// What the in-game camera manager builds each frame for the camera.
struct AvatarCameraInput {
    int32_t left = 0, right = 0, up = 0, down = 0;  // manual control, non-zero = held
    int32_t zoomModifier = 0;  // non-zero: up and down change the distance, not the pitch
    int32_t words[3] = {0, 128, 128};
    CameraVec3 spread;         // from the game rule's camera filler
    CameraVec3 delayedSpread;  // written by Step: the spread of 60 frames earlier
    float scratch = 0.0f;
    CameraVec3 focus;
    float weight = 0.0f;  // 0..1
    // Basketball only.
    int32_t attackSide = 0;
    int32_t attacking = 0;
    int32_t nearGoal = 0;
    int32_t hold = 0;
};

// An orbit of the camera modes: distance, yaw, look-ahead along z and pitch (degrees).
struct CameraOrbit {
    float distance = 0.0f;
    float yaw = 0.0f;
    float lookAhead = 0.0f;
    float pitch = 0.0f;
};

// A mode's zoom level: the level, the one before it and the frames since it was chosen.
struct CameraZoomLevel {
    int32_t level = 0;
    int32_t previous = 0;
    int32_t counter = 0;
    // The first frame (level 0) takes `first` with no previous level; later frames count.
    void BeginFrame(int32_t first)
    {
        if (level == 0) {
            level = first;
            previous = 0;
            counter = 0;
        } else {
            counter += 1;
        }
    }
    // A different level keeps the current one as the previous and restarts the count.
    void Change(int32_t next)
    {
        if (next != level) {
            previous = level;
            level = next;
            counter = 0;
        }
    }
    void Set(int32_t current, int32_t before)
    {
        level = current;
        previous = before;
        counter = 0;
    }
};

struct AvatarCameraData;

class game_AvatarCamera {
public:
    static constexpr int32_t kHistorySize = 180;
    static constexpr int32_t kHistoryDelay = 60;
    static constexpr int32_t kMainCamera = 0;
    static constexpr int32_t kSecondCamera = 1;

    game_AvatarCamera();
    virtual ~game_AvatarCamera();
    game_AvatarCamera(const game_AvatarCamera&) = delete;
    game_AvatarCamera& operator=(const game_AvatarCamera&) = delete;

    // The screen position of a world point through camera 0 (camera 1 when `second`): x and
    // y in 0..1 with y down, and the depth z / w. False, out untouched, without the camera
    // or when w is 0. The twin also gives w as a fourth float.
    virtual bool WorldToScreen(const CameraVec3* p, CameraVec3* out, bool second) const;
    bool WorldToScreenW(const CameraVec3* p, float out[4], bool second) const;
    virtual float GetYaw() const { return 0.0f; }
    // Each mode resets its own parameters.
    virtual void Init() = 0;
    // The mode's follow rule, with the record's target already set to the follow point.
    virtual void Update(AvatarCameraInput* input) = 0;
    virtual void OnHistoryReset() = 0;
    virtual void Reserved6(int32_t) = 0;

    // The record's target and the second look-at point (the focus).
    CameraVec3* GetLookAt();
    CameraVec3* GetFocus();
    CameraVec3* GetSecondEye();
    CameraVec3* GetSecondUp();
    CameraVec3* GetUp();
    CameraVec3* GetPreviousEye();
    CameraLookAtEffect* GetLookAtEffect();
    float GetFov() const;
    void SetAspect(float aspect);
    void SetFov(float degrees);
    void SetDefaultBounds(const CameraVec3* low, const CameraVec3* high);

    // The main renderer camera's perspective/orthographic blend (below 0.01 perspective).
    void SetOrthoBlend(float w) const;
    // The main renderer camera's orthographic size: height h, width aspect x h (hundredths).
    void SetOrthoHeight(int32_t h) const;

    void ClearTrack();
    void AddTrackPoint(const CameraTrackPoint* point);
    // The zone of the last point whose x is not above p.x (the first point's below every
    // x); 0 with fewer than two points.
    int32_t GetTrackZone(const CameraVec3* p) const;
    // The bounds around p.x: (prev.x, height, prev.z) .. (next.x, height, next.z), the height
    // blended between the two points; the default bounds with fewer than two points.
    void GetTrackBounds(const CameraVec3* p, CameraVec3* low, CameraVec3* high) const;

    void AddPath(const std::vector<CameraPathKey>& keys);
    void ClearPaths();
    // Plays path `path` (clamped into the list) from key `key`. A path needs three keys to
    // play; without one nothing moves, IsPathAtEnd is true and the progress is 1.
    void PlayPath(int32_t key, int32_t path);
    // The same without starting (or stopping) the play.
    void SetPathPosition(int32_t key, int32_t path);
    bool IsPathAtEnd() const;
    float GetPathProgress() const;
    // One frame of the playing path: the camera placed from the key blended at the fraction.
    void StepPath();

    void StartShake(int32_t kind, int32_t frames, float a, float b);
    void StartLookAtPoint(const CameraVec3* point, int32_t frames);
    void StartLookAtPointer(const CameraVec3* point, int32_t frames);
    void StopLookAt();
    bool IsLookAtActive() const;

    // Clears the delayed input ring, then OnHistoryReset.
    void ResetHistory();
    // Init, the eye from the camera this one replaced, no look-at effect.
    void Activate();
    // One frame: look-at follow point, input ring, target, the mode's update, shake, and
    // the renderer cameras.
    void Step(const CameraVec3* point, AvatarCameraInput* input);

    // A view-space direction turned into world space through camera 0 (1 when `second`).
    // False, out untouched, without the camera.
    bool ViewToWorld(const CameraVec3* v, CameraVec3* out, bool second) const;

    // Resamples `in` with a natural cubic spline per field (all but the speed), knots the
    // first key's speed apart, `subdivisions` samples per knot. Fewer than two keys, a
    // first speed of 0 or less or fewer than one subdivision: the keys are copied.
    static void BuildSplinePath(const std::vector<CameraPathKey>& in, std::vector<CameraPathKey>& out,
                                int32_t subdivisions);

    // The unprojection matrix (4 x 4, row vectors) that sprites drawn through this camera
    // take their world size back through, in place of the inverse of renderer camera 1's
    // view-projection: the out-of-match screens' background objects keep their own. Kept by
    // pointer, owned by the caller; null (the default) draws none of those sprites.
    void SetUnprojection(const float* matrix) { m_unprojection = matrix; }
    const float* GetUnprojection() const { return m_unprojection; }

    AvatarCameraData& Data() { return *m_data; }
    const AvatarCameraData& Data() const { return *m_data; }

protected:
    // The key of the current path blended at the current key and fraction; false when the
    // path has no key to read.
    bool GetPathKeyAtPosition(CameraPathKey* out) const;
    // Places the camera from a path key as a playing path does (the field of view is the
    // caller's).
    void PlaceFromPathKey(const CameraPathKey& key);

private:
    void ShakeStep();
    void RendererStep();

    std::unique_ptr<AvatarCameraData> m_data;
    const float* m_unprojection = nullptr;
};

// Linear blend of every field but the speed (a's speed is kept).
CameraPathKey BlendPathKeys(const CameraPathKey& a, const CameraPathKey& b, float f);
