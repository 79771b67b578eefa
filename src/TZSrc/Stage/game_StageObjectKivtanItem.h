#pragma once
// The survival run's pick-ups: experience (type id 44), money (45), segway (46), carrot
// (47), clock (48), equipment (49) and treasure (50). The course builder places them with a
// level and a reward flag. The base scrolls them off 15 behind the camera, pulls them
// towards a runner with the magnet technique and, for reward items, keeps the reward guide
// and makes every other reward item vanish once one is taken. What a pick-up gives is the
// character's reaction to its category; the kinds choose their sprite by level.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

class game_EventBase;

class game_StageObjectKivtanItem : public game_StageObject {
public:
    game_StageObjectKivtanItem();

    void Update() override;
    int32_t OnTouch(int32_t player) override;
    // Chooses the sprite by level; nothing in the base.
    virtual void SetLevel(int32_t level) { (void)level; }

    void SetLevelAndSprite(int32_t level);
    void SetRewardFlag(int32_t flag) { m_reward = static_cast<uint8_t>(flag); }
    int32_t GetLevel() const { return m_level; }
    int32_t GetRewardFlag() const { return m_reward; }
    bool IsAttracted() const { return m_attracted != 0; }
    int32_t GetAttractionStep() const { return m_step; }
    const char* GetSpriteName() const { return m_spriteName; }
    int32_t GetSheet() const { return m_sheet; }

protected:
    void UseSprite(const char* name, int32_t sheet);
    // The carrot's set-up most kinds share: offset z -0.315, depth bias 0.
    void PlaceOnFloor();

    uint8_t m_level = 0;
    uint8_t m_reward = 0;
    uint8_t m_attracted = 0;
    uint8_t m_step = 0;
    game_EventBase* m_guide = nullptr;
    char m_spriteName[40] = {};
    int32_t m_sheet = 0;
};

class game_StageObjectKivtanCarrot : public game_StageObjectKivtanItem {
public:
    void Init() override { PlaceOnFloor(); }
    void SetLevel(int32_t level) override;
};

class game_StageObjectKivtanClock : public game_StageObjectKivtanItem {
public:
    void Init() override { PlaceOnFloor(); }
    void SetLevel(int32_t level) override;
};

class game_StageObjectKivtanExp : public game_StageObjectKivtanItem {
public:
    void Init() override { PlaceOnFloor(); }
    void SetLevel(int32_t level) override;
};

class game_StageObjectKivtanMoney : public game_StageObjectKivtanItem {
public:
    void Init() override { PlaceOnFloor(); }
    void SetLevel(int32_t level) override;
};

class game_StageObjectKivtanEquipment : public game_StageObjectKivtanItem {
public:
    void Init() override { PlaceOnFloor(); }
    int32_t OnTouch(int32_t player) override;
    // Picks one equipment of rarity level - 1 uniformly (random stream 1); none when the
    // table has no equipment of that rarity.
    void SetLevel(int32_t level) override;
    int32_t GetEquipmentId() const { return m_equipmentId; }

private:
    int16_t m_equipmentId = 0;
};

class game_StageObjectKivtanSegway : public game_StageObjectKivtanItem {
public:
    void Init() override;
};

class game_StageObjectKivtanTreasure : public game_StageObjectKivtanItem {
public:
    void Init() override;
};
