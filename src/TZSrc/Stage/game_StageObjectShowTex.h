#pragma once
// The texture show: a flat square that plays a texture animation from the stage's sprite
// animation sets. A set is a 2D resource of the stage (found by its name in the stage's 2D
// name list); its sequences are the resource's action lists, and a sequence's frames are
// the lists' image entries (image name, frames shown). A sequence plays its loop count of
// extra times, then stays on its last frame or goes on with the sequence it names. The
// square is an event item (type 22) the object refreshes every frame; a frame named
// ".hip" or with no name shows the square empty. On its ball-game turn the show plays
// "reverse" on its second placement and "normal" on its first.
//
// The belt conveyor is a texture show that carries the players standing on it along its
// direction (the characters ask IsCarrying) and pushes the balls that land on it (the
// collision manager reads its direction and speed). A mirrored belt runs the other way;
// a belt turned across the court has its box's x and z sizes swapped once.
#include <cstdint>

#include "TZSrc/Stage/ObjectActionList.h"
#include "TZSrc/Stage/game_StageObject.h"

class game_EventBase;

class game_StageObjectShowTex : public game_DynamicStageObject {
public:
    static constexpr int32_t kSquareKind = 22;
    static constexpr int32_t kSetNameSize = 256;
    static constexpr int32_t kSequenceNameSize = 32;

    void Init() override;
    void Update() override;
    void OnRelease() override;
    void OnTurn() override;

    // Finds the set (no match: nothing), shows the current frame and selects the sequence;
    // a sequence the set does not hold selects "normal" instead.
    void SetAnimation(const char* setName, const char* sequenceName);
    // A name no sequence has changes nothing; the playing sequence is not restarted.
    bool SelectSequence(const char* name);

    int32_t GetSetIndex() const { return m_setIndex; }
    int32_t GetCurrentSequence() const { return m_sequence; }
    int32_t GetLoopCounter() const { return m_loops; }
    int32_t GetFrameIndex() const { return m_frame; }
    int32_t GetFrameTimer() const { return m_timer; }
    // The image of the current frame ("" without a set or frames).
    const char* GetFrameImage() const;
    game_EventBase* GetSquare() const { return m_square; }

protected:
    // The set's sequences (the resource's action lists), null until a set is found.
    const ObjectActionList::Lists* m_sequences = nullptr;

private:
    const ObjectActionList* Current() const;
    // The image entries of a sequence, in order.
    static int32_t FrameCount(const ObjectActionList& list);
    static const ObjectActionEntry* FrameAt(const ObjectActionList& list, int32_t index);
    void ShowFrame();
    game_EventBase* MakeSquare();

    int32_t m_setIndex = -1;
    int16_t m_sequence = 0;
    int32_t m_loops = 0;
    int32_t m_frame = 0;
    int32_t m_timer = 0;
    game_EventBase* m_square = nullptr;
};

class game_StageObjectBeltConveyor : public game_StageObjectShowTex {
public:
    static constexpr float kSpeed = 0.046f;
    static constexpr float kHighestFoot = 0.2f;

    void Init() override;
    void Update() override;
    void OnRelease() override;
    int32_t OnTouch(int32_t player) override;
    bool AffectsPlayer(int32_t player) const override { return IsCarrying(player); }
    void GetDirection(float out[3]) const override
    {
        out[0] = m_direction[0], out[1] = m_direction[1], out[2] = m_direction[2];
    }
    float GetSpeed() const override { return m_speed; }

    // Whether player 0..7 stands on the belt this frame.
    bool IsCarrying(int32_t player) const;
    bool IsSetUp() const { return m_setUp != 0; }
    uint8_t GetTouchMask() const { return m_touch; }
    uint8_t GetPreviousTouchMask() const { return m_previousTouch; }

    // out = (cos a x + sin a z, y, cos a z - sin a x).
    static void RotateAroundY(float out[3], const float in[3], float angle);

private:
    int32_t m_setUp = 0;
    float m_direction[3] = {1.0f, 0.0f, 0.0f};
    float m_speed = 0.0f;
    uint8_t m_touch = 0;
    uint8_t m_previousTouch = 0;
};
