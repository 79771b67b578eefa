#pragma once
// Two small pages of the profile screen. Page 18 shows another player's card, fetched over
// the online connection for the player of the decided match-history row; key 11 opens the
// platform's own profile page of that user. Page 1 runs the profile tutorial the first time
// the top menu is entered and pops itself when the tutorial has ended (which marks it seen).
#include <cstdint>
#include <memory>

#include "TZSrc/Profile/Screen/ProfileState.h"

namespace Scene::Common::UI {
class game_TutorialProfile;
}

namespace Scene::Profile {

class OtherPlayerProfileView;

class PlayerInfoState final : public State {
public:
    static constexpr int32_t kCloseFrames = 13;
    static constexpr int32_t kPopFrames = 7;

    explicit PlayerInfoState(ControllerService& controller);
    ~PlayerInfoState() override;
    void Enter() override;
    void Update() override;
    void Leave(int32_t) override;
    bool Interrupt(int32_t) override;
    void OnBack() override;
    OtherPlayerProfileView& GetView() const { return *m_view; }

private:
    // Waits 13 frames, then leaves through the page pop.
    void CloseAfter(const char* sound);
    void Pop();

    std::unique_ptr<OtherPlayerProfileView> m_view;
};

class TutorialPlayerInfoState final : public State {
public:
    explicit TutorialPlayerInfoState(ControllerService& controller);
    ~TutorialPlayerInfoState() override;
    void Enter() override;
    void Update() override;
    void Leave(int32_t) override;
    // False once the tutorial's images could not be loaded: the top menu then goes on
    // without it for this visit.
    bool IsAvailable() const;
    void Draw(int32_t layer) const;
    Scene::Common::UI::game_TutorialProfile& GetTutorial() const { return *m_tutorial; }

private:
    std::unique_ptr<Scene::Common::UI::game_TutorialProfile> m_tutorial;
};

} // namespace Scene::Profile
