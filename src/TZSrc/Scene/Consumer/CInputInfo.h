#pragma once
// Per-player input records of the legacy layer with one virtual controller per player. The
// game builds them and keeps them for the run; nothing drives the virtual pads, so only
// their construction, reset and destruction carry behaviour.
#include <cstdint>
#include <memory>

#include "TZSrc/GameState/GameState.h"

class CVirtualController {
public:
    struct Button {
        int32_t x, y, z;
        float scale;
    };
    class Impl {
    public:
        virtual ~Impl() = default;
        int32_t enabled = 0;
        int32_t wordA = 0, wordB = 0;
        int32_t playerIndex = 0;
        int32_t centreX = 0, centreY = 0;
        int32_t extent = 0;
        Button buttons[6] = {};
        int32_t wordC = 0, wordD = 0;
        uint8_t stateArea[3380] = {};
        int32_t wordE = 0, wordF = 0;
        uint8_t historyArea[792] = {};
        int32_t mode = 0;
        int32_t modeWord = 0;
    };

    CVirtualController();
    virtual ~CVirtualController();
    CVirtualController(const CVirtualController&) = delete;
    CVirtualController& operator=(const CVirtualController&) = delete;

    // Enabled, centred at (640, 384) with extent 144, buttons at 0 with scale 1, mode 5.
    void Reset();
    void SetPlayerIndex(int32_t index);
    // Null when the allocation failed (the controller is then unusable).
    const Impl* GetImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

class CInputInfo {
public:
    CInputInfo() = default;
    virtual ~CInputInfo();
    CInputInfo(const CInputInfo&) = delete;
    CInputInfo& operator=(const CInputInfo&) = delete;

    // Clears the per-player words and buffers; makes, resets and numbers the controllers
    // that do not exist yet (existing ones are kept).
    void Init();
    CVirtualController* GetController(int32_t player) const;

    int32_t playerWordA[GameState::kPlayerCount] = {};
    uint8_t bufferA[GameState::kPlayerCount][400] = {};
    int32_t playerWordB[GameState::kPlayerCount] = {};
    uint8_t bufferB[GameState::kPlayerCount][80] = {};

private:
    CVirtualController* m_controllers[GameState::kPlayerCount] = {};
};

CInputInfo& GetInputInfo();
