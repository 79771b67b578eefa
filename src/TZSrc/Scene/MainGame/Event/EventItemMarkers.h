#pragma once
// The floor markers and the collision cylinder: event items drawn as models of the match's
// shared pack "MainGameRes" (a tube, boxes, a scrolling box), each through the multi-pass
// model draw: two marking passes and a colouring or texturing pass.
#include <cstdint>

#include "TZSrc/Scene/Draw/ModelDrawer.h"
#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"

struct DrawModelRequest;

// One marker model: bound once from "MainGameRes", posed at a frame before each draw.
class EventItemModel : public Scene::Common::ObjectDraw::ModelObject {
public:
    // False (nothing to draw) without a bound model.
    bool Pose(int32_t frame) { return ApplyFrame(frame); }
    bool IsBound() const { return m_model != -1 && m_instance != -1; }
    // A request for the model at the position with scale, rotation (radians), frame and
    // both layer words.
    bool Request(DrawModelRequest& q, const float position[3], const float scale[3], const float rotation[3],
                 int32_t frame, int32_t layer);
    // Releases and forgets the model object.
    void Free();
};

// A kind drawn with one model: Create binds it (when a resource manager was handed over)
// and sets the kind's offset, draw scale and layer; Release frees it.
class game_EventItemModelKind : public game_EventItemBase {
public:
    bool UsesModels() const override { return true; }
    void Release() override { m_model.Free(); }
    EventItemModel& GetModel() { return m_model; }

protected:
    // The model, vertical offset, draw scale y (< 0: unchanged) and layer (< 0: unchanged).
    void CreateModel(const char* name, float offsetY, float drawScaleY, int32_t layer);
    // The textured draw of the floor panels at a motion frame: two marking passes, then one
    // texturing pass per texture slot that holds a handle.
    void DrawTextured(int32_t frame);
    // The plain draw of rings and squares: two marking passes in the dark colour, then the
    // item's colour, on the floor layer.
    void DrawPlain(const float scale[3], const float rotation[3], uint32_t dark);
    // Whether the owner passes the textured kinds' test (owner kind 1, 2, 3).
    bool OwnerShown() const;

    EventItemModel m_model;
};

// Rings on the floor (ids 21, 23, 24): grow over 10 frames, then stay; hidden in phase 2.
class game_EventItemAoECircle : public game_EventItemModelKind {
public:
    void Create() override;
    void PhaseStep1() override;
    void PhaseStep3() override { SetColor(0); }
    void Draw() override;
};

// The square family: grow mode 0 and 1 grow in phase 0, 2 shows the square at once.
class game_EventItemAoESquare : public game_EventItemModelKind {
public:
    void Create() override;
    void PhaseStep1() override;
    void PhaseStep3() override { SetColor(0); }
    void Draw() override;
    void SetAppearMode(int32_t mode) override { m_growMode = static_cast<uint8_t>(mode); }
    uint8_t GetGrowMode() const { return m_growMode; }

protected:
    uint8_t m_growMode = 0;
};

// Textured floor panel (id 22).
class game_EventItemAoESquareTex : public game_EventItemAoESquare {
public:
    void Create() override;
    void Draw() override { DrawTextured(0); }
};

// Textured floor panel on the second box (ids 25..28, 35..37, 40..42, 45..47, 50..52).
class game_EventItemAoESquareTex2 : public game_EventItemAoESquareTex {
public:
    void Create() override;
};

// Textured ring (ids 29..34). A target ring keeps the item that flies at its player (the
// thunder's ball), -1 none.
class game_EventItemAoECircleTex : public game_EventItemAoESquare {
public:
    void Create() override;
    void Draw() override { DrawTextured(0); }
    void SetLinkedItem(int32_t id) override { m_linkedItem = id; }
    int32_t GetLinkedItem() const override { return m_linkedItem; }

private:
    int32_t m_linkedItem = -1;
};

// Textured scrolling square (ids 38, 39, 43, 44, 48, 49, 53, 54): its motion frame counts up.
class game_EventItemAoESquareScr : public game_EventItemAoESquare {
public:
    void Create() override;
    void Update() override { ++m_scroll; }
    void Draw() override { DrawTextured(m_scroll); }
    int32_t GetScrollFrame() const { return m_scroll; }

private:
    int32_t m_scroll = 0;
};

// A moving textured square (ids 55..58) that bounces between the court's x bounds.
class game_EventItemSquareMove : public game_EventItemAoESquare {
public:
    void Create() override;
    void Update() override;
    void Draw() override;
    void SetMoveFlag(int32_t flag) override { m_growMode = static_cast<uint8_t>(flag); }
    void SetMoveVelocity(float x, float y, float z) override { m_velocity[0] = x, m_velocity[1] = y, m_velocity[2] = z; }
    void GetMoveVelocity(float out[3]) const override
    {
        out[0] = m_velocity[0], out[1] = m_velocity[1], out[2] = m_velocity[2];
    }
    // The kept point (the pocket shot's launch point); the origin until one is kept.
    void SetLaunchPoint(const float point[3]) override
    {
        m_launchPoint[0] = point[0], m_launchPoint[1] = point[1], m_launchPoint[2] = point[2];
    }
    bool GetLaunchPoint(float out[3]) const override
    {
        out[0] = m_launchPoint[0], out[1] = m_launchPoint[1], out[2] = m_launchPoint[2];
        return true;
    }

private:
    float m_velocity[3] = {0.0f, 0.0f, 0.0f};
    float m_launchPoint[3] = {0.0f, 0.0f, 0.0f};
};

// A translucent cylinder round an object (id 8); it keeps itself alive.
class game_EventItemColCylinder : public game_EventItemModelKind {
public:
    void Create() override;
    void Update() override { KeepAlive(); }
    void PhaseStep1() override { SetPhase(1); }
    void Draw() override;
};
