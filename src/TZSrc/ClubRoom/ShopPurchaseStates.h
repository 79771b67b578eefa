/*
 * Declares the states that the shop stacks on its owner m during a purchase. WaitState is the
 * joint between them: another state hands it the next id and a frame count through Start, and it
 * then either pushes that state or unwinds. BuyPopupState reacts to dispatched input, while the
 * animation and notice states move on from their Update.
 */
#pragma once
// The shop's wait state and its purchase states: the quantity popup, its closing animation, the purchase
// notice and the survival notice that follows the first purchase of goods 181. Only the
// controller's own files include this.
#include <cstdint>

#include "TZSrc/ClubRoom/GAME_CShopCtrImpl.h"

class GAME_CShopCtr::Impl::WaitState final : public State {
public:
    explicit WaitState(Impl& owner) : State(owner, 0) {}
    // Has to be called before the state is updated, since Enter doesn't set the count. Start(next,
    // 7) acts on the seventh Update.
    void Start(uint8_t next, int16_t frames)
    {
        waitNext = next;
        count = frames;
    }
    void Enter() override { m.ClearActions(); }
    void Update() override
    {
        if (--count > 0)
            return;
        m.PopState();
        if (waitNext != 0) {
            m.PushState(waitNext);
        } else {
            // With no next state, the state underneath goes too; after the closing animation that
            // is the popup.
            m.PopState();
        }
        m.ChangeState();
    }

    int16_t count = 0;
    uint8_t waitNext = 0;
};

class GAME_CShopCtr::Impl::BuyAnimeState final : public State {
public:
    static constexpr int16_t kFrames = 13;
    static constexpr int16_t kWait = 7;
    explicit BuyAnimeState(Impl& owner) : State(owner, 0) {}
    void Enter() override;
    void Update() override;

    int16_t count = kFrames;
    int16_t waitLength = kWait;
};

class GAME_CShopCtr::Impl::BuyPopupState final : public State {
public:
    explicit BuyPopupState(Impl& owner) : State(owner, kShopStateBuyConfirm) {}
    void Enter() override;
    void Update() override { m.DispatchInput(); }
    void OnDecide() override;
    void OnCancel() override;
    void ToggleFocus(int16_t direction, bool fresh);
    void ChangeQuantity(int16_t direction, bool fresh);

    uint8_t button = 0;   // 0 back, 1 buy

private:
    void CloseWith(uint8_t next, const char* wave);
};

class GAME_CShopCtr::Impl::BuyConfirmState final : public State {
public:
    explicit BuyConfirmState(Impl& owner) : State(owner, 0) {}
    void Enter() override;
    void Update() override;
};

class GAME_CShopCtr::Impl::BuyServiveState final : public State {
public:
    explicit BuyServiveState(Impl& owner) : State(owner, 0) {}
    void Enter() override;
    void Update() override;
};
