#pragma once
// The coins a player collects by running into them: iron (1 point), gold (5) and rainbow
// (10), placed by the stage layout, and the coin spray, an invisible spawner that throws up
// to ten iron coins out of one point; they bounce and settle. A taken gold coin rises for a
// second and dies; an iron coin dies two updates later; a rainbow coin rises, hides and
// comes back one second after it was taken.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

class gameCharacter;

// What the three coins share: the value and its announcements, and the pick-up.
class game_StageObjectCoinBase : public game_StageObject {
public:
    struct CoinKind {
        int32_t value;
        int32_t sound;
        const char* effect;
        int32_t liveCue;
        int32_t hudKind;
        const char* animSet;
        bool showsPickUp;   // animation 1 on pick-up (gold, rainbow)
    };
    static constexpr int32_t kResultCoins = 6;
    static constexpr int32_t kLiveLinger = 30;

    explicit game_StageObjectCoinBase(const CoinKind& kind) : m_kind(kind) {}
    void Init() override;
    int32_t IsTouchable(int32_t player) override;
    int32_t OnTouch(int32_t player) override;
    void SetCollectable(int32_t value) override { m_collected = value ? 0 : 1; }

    bool IsCollected() const { return m_collected != 0; }
    int32_t GetCounter() const { return m_counter; }

protected:
    // Whether this kind lets the player take it now (the iron coin's guards).
    virtual bool MayTake(const gameCharacter& character) const
    {
        (void)character;
        return true;
    }

    const CoinKind& m_kind;
    int32_t m_collected = 0;
    int16_t m_counter = 0;
};

class game_StageObjectCoinGold : public game_StageObjectCoinBase {
public:
    static constexpr float kRiseSpeed = 0.05f;
    static constexpr float kRiseSlowing = 1.0f / 600.0f;
    static constexpr int16_t kRiseFrames = 60;
    static const CoinKind kKind;

    game_StageObjectCoinGold() : game_StageObjectCoinBase(kKind) {}
    void Update() override;

private:
    float m_baseHeight = 0.0f;
    float m_riseSpeed = 0.0f;
};

class game_StageObjectCoinIron : public game_StageObjectCoinBase {
public:
    static const CoinKind kKind;

    game_StageObjectCoinIron() : game_StageObjectCoinBase(kKind) {}
    void Update() override;

protected:
    bool MayTake(const gameCharacter& character) const override;
};

class game_StageObjectCoinRainbow : public game_StageObjectCoinBase {
public:
    static constexpr float kRiseSpeed = 0.075f;
    static constexpr float kRiseSlowing = 0.005f;
    static constexpr int16_t kHideFrame = 29;
    static constexpr int16_t kReturnFrame = 60;
    static const CoinKind kKind;

    game_StageObjectCoinRainbow() : game_StageObjectCoinBase(kKind) {}
    void Update() override;
    float GetBaseHeight() const { return m_baseHeight; }

private:
    float m_baseHeight = 0.0f;
    float m_riseSpeed = 0.0f;
};

// The spray keeps its coin count in UserValueA (1..10; more is taken as 10) and its launch
// direction in UserValueB (whole degrees, -1 all around); a creator writes them after
// adding the spray, which reads them on its first update.
class game_StageObjectCoinScatter : public game_StageObject {
public:
    static constexpr int32_t kMaxCoins = 10;
    static constexpr int32_t kAllAround = -1;
    static constexpr int32_t kLastFrame = 300;
    static constexpr int32_t kIronCoin = 8;
    // The Redorore court the coins stay on.
    static constexpr float kCourtHalfWidth = 9.0f;
    static constexpr float kCourtHalfDepth = 3.0f;

    struct Record {
        int32_t handle = -1;
        float speed[3] = {};
        int32_t bounces = 0;
    };

    void Init() override;
    void Update() override;

    int32_t GetCount() const { return m_count; }
    const Record& GetRecord(int32_t i) const { return m_records[i]; }
    int32_t GetCounter() const { return m_counter; }

private:
    void Spawn();
    // One frame of a thrown coin: drift, court bounds (Redorore), gravity, bounce.
    void StepCoin(Record& record, game_StageObject& coin, bool redorore);

    Record m_records[kMaxCoins];
    int32_t m_counter = 0;
    int32_t m_count = 0;
};
