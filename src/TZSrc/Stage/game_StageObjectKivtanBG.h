#pragma once
// The survival run's scenery, built from stage objects rather than a stage model: three
// parallax view layers (far, middle, near), the bonus view that fades in at the end of long
// courses, the floor strip (an event item) and the start and goal lines. The course builder
// makes them directly (they have no type id) and adds them to the stage-object manager; they
// read the current course setting and the background table through the survival run's
// manager.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

struct KivtanBGEntry;
struct KivtanCourseSetting;

class game_StageObjectKivtanBGView : public game_StageObject {
public:
    // Layer 0 far, 1 middle, 2 near.
    explicit game_StageObjectKivtanBGView(int32_t layer);
    void Update() override;
    // Animation and sprite sheet by the course's stage variation (0 on event courses).
    void ApplyVariation();
    int32_t GetLayer() const { return m_layer; }
    const char* GetSpriteName() const { return m_spriteName; }

private:
    int32_t BackgroundId() const;
    int32_t m_layer;
    const KivtanCourseSetting* m_setting = nullptr;
    const KivtanBGEntry* m_entry = nullptr;
    float m_lastCameraX = 0.0f;
    char m_spriteName[48] = {};
};

class game_StageObjectKivtanBonusView : public game_StageObject {
public:
    game_StageObjectKivtanBonusView();
    void Update() override;
};

class game_StageObjectKivtanBGFloor : public game_StageObject {
public:
    void Init() override;
    // The floor image the item shows.
    const char* GetImageName() const { return m_image; }

private:
    char m_image[48] = {};
};

class game_StageObjectKivtanBGLine : public game_StageObject {
public:
    static constexpr int32_t kStart = 0;
    static constexpr int32_t kGoal = 1;
    static constexpr int32_t kCourseGoal = 2;
    explicit game_StageObjectKivtanBGLine(int32_t kind) : m_kind(kind) {}
    void Init() override;
    int32_t GetLineKind() const { return m_kind; }

private:
    int32_t m_kind;
};
