#pragma once
// The ball game's shoot tank and dunk area.
//
// The shoot tank is a vehicle whose visible body is a sprite back object made from the
// stage's definition "Bsk_ShootTank"; its states are the body's actions (the action list's
// ID byte), switched by name here and carried on by the actions' own follow-ons. A player
// who touches it hands it the ball; it turns the ball into a chance ball, drives back and
// forth along the court, aims up to five times (the fifth always fires) and shoots the ball
// at a goal for the ball's owner, then goes. Without the definition it does nothing.
//
// The dunk area is a textured floor square with a frame growing from nothing to the full
// area every 40 frames; its kind (front, centre, back) comes from the layout.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

class game_BackObject;
class game_EventBase;

class game_StageObjectGmkTank : public game_StageObject {
public:
    enum State : int32_t {
        kStateWait = 0,
        kStatePassNormal = 1,
        kStatePassChance = 2,
        kStateChangeNormal = 3,
        kStateChangeChance = 4,
        kStateChanged = 5,
        kStateTurn = 6,
        kStateForward = 7,
        kStateBack = 8,
        kStateAim = 9,
        kStateShoot = 10,
        kStateOut = 11,
    };
    static constexpr int32_t kStateCount = 12;
    static constexpr const char* kDefinition = "Bsk_ShootTank";
    static constexpr int32_t kMaxAims = 5;
    static constexpr int32_t kFireChance = 30;
    static constexpr int32_t kShotSe = 44;
    // The state's action name, null outside 0..11.
    static const char* ActionName(int32_t state);

    struct Record {
        int32_t holding = 0;
        int32_t body = -1;          // the back object's id (-1: no definition)
        int16_t wait = 0;
        int16_t stateFrame = 0;
        int32_t fire = 0;
        uint8_t aimCount = 0;
        uint8_t done = 0;
        int32_t lastAction = -1;    // the body's action seen last (follow-ons clear the frame too)
    };

    void Init() override;
    void Update() override;
    void OnRelease() override;
    int32_t OnTouch(int32_t player) override;

    const Record& GetRecord() const { return m_record; }
    game_BackObject* GetBody() const;
    // The body's current action ID byte (the state), -1 without a body.
    int32_t GetState() const;

private:
    void Switch(int32_t state);
    void StateWork(game_BackObject& body, int32_t state);

    Record m_record;
};

class game_StageObjectDunkArea : public game_DynamicStageObject {
public:
    enum AreaKind : int32_t { kFront = 0, kCentre = 1, kBack = 2 };
    static constexpr int32_t kSquareKind = 22;
    static constexpr int32_t kGrowFrames = 40;

    void Init() override;
    void Update() override;
    void OnRelease() override;
    void OnTurn() override;

    void SetAreaKind(int32_t kind) { m_areaKind = kind; }
    int32_t GetAreaKind() const { return m_areaKind; }
    const float* GetFrameGrowth() const { return m_growth; }
    game_EventBase* GetSquare() const { return m_square; }

private:
    void FitSquare();

    int32_t m_areaKind = kCentre;
    int32_t m_spare = 0;
    float m_growth[2] = {};
    game_EventBase* m_square = nullptr;
};
