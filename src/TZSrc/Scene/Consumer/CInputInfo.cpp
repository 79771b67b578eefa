/*
 * Keeps one virtual controller for each player in a single shared record. GetInputInfo makes the
 * record on first use, but the controllers exist only after Init, and GetController gives null
 * until then. The record owns them and deletes them when it is destroyed.
 */
#include "TZSrc/Scene/Consumer/CInputInfo.h"

#include "TZSrc/GameState/GameState.h"

#include <cstring>
#include <new>

// A failed allocation leaves the pointer null instead of throwing, which is why Reset and
// SetPlayerIndex test it.
CVirtualController::CVirtualController() : m_impl(new (std::nothrow) Impl) {}

CVirtualController::~CVirtualController() = default;

void CVirtualController::Reset()
{
    if (!m_impl)
        return;
    Impl& s = *m_impl;
    s.enabled = 1;
    s.wordA = 0;
    s.wordB = 0;
    s.playerIndex = 0;
    s.centreX = 640;
    s.centreY = 384;
    s.extent = 144;
    for (Button& b : s.buttons)
        b = Button{0, 0, 0, 1.0f};
    std::memset(s.stateArea, 0, sizeof s.stateArea);
    std::memset(s.historyArea, 0, sizeof s.historyArea);
    s.mode = 5;
    s.modeWord = 0;
}

void CVirtualController::SetPlayerIndex(int32_t index)
{
    if (m_impl)
        m_impl->playerIndex = index;
}

CInputInfo::~CInputInfo()
{
    for (CVirtualController*& controller : m_controllers) {
        delete controller;
        controller = nullptr;
    }
}

void CInputInfo::Init()
{
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        playerWordA[p] = 0;
        playerWordB[p] = 0;
        std::memset(bufferA[p], 0, sizeof bufferA[p]);
        std::memset(bufferB[p], 0, sizeof bufferB[p]);
        // A controller whose allocation failed is tried again at the next Init.
        if (!m_controllers[p]) {
            m_controllers[p] = new (std::nothrow) CVirtualController;
            if (m_controllers[p]) {
                // Reset comes first because it sets the player index back to 0.
                m_controllers[p]->Reset();
                m_controllers[p]->SetPlayerIndex(p);
            }
        }
    }
}

CVirtualController* CInputInfo::GetController(int32_t player) const
{
    return player >= 0 && player < GameState::kPlayerCount ? m_controllers[player] : nullptr;
}

CInputInfo& GetInputInfo()
{
    static CInputInfo info;
    return info;
}
