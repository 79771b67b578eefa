#pragma once
// The survival mode's home screen (sub-scene 0, the one resident sub-scene): a four-entry
// menu laid out by the hub's script (course select, equipment, local ranking, leave), the
// resources panel with all its lines, the survival rank badge and the best distance of the
// local ranking. A visit from the menus plays the opening; on the first visit ever the
// survival tutorial shows first. Back, or the fourth entry, closes the title and ends the
// hub for the main menu.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalSceneManager.h"

class UIAnimationPlayer;
class Survival_KeyManager;
class Survival_Resources;
namespace Scene::Common::UI {
class game_TutorialBase;
template <class Item>
class BasicListCursor;
} // namespace Scene::Common::UI

class Survival_TitleScene : public Survival_ISceneBase {
public:
    static constexpr int32_t kLayoutObject = 0;
    static constexpr int32_t kBestDistanceHook = 300;
    static constexpr int32_t kTutorialFlag = 4096;
    // Frames the title ignores input for when it is built without its opening.
    static constexpr int32_t kQuietFrames = 40;

    Survival_TitleScene(SurvivalSceneManager& manager, UIAnimationPlayer& animations, Survival_KeyManager& keys,
                        Survival_Resources& resources, std::function<void()> quit);
    ~Survival_TitleScene() override;

    bool IsResident() const override { return true; }
    void SetActive(bool active) override { m_active = active; }
    void Build() override;
    void Release() override;
    void Update() override;
    void Draw(GAME_CETCObjParam* object) override;
    void OnEnter() override;

    void SetFirstEntry(bool on) { m_firstEntry = on; }
    bool IsOpeningDone() const { return m_openingDone; }
    bool IsLeaving() const { return m_leaving; }
    bool IsTutorialActive() const;
    int32_t GetCursorIndex() const;
    int32_t GetBestDistance() const { return m_bestDistance; }
    uint32_t GetRank() const { return m_rank; }
    // The best-distance text the title writes into its layout object.
    std::u16string BestDistanceText() const;
    Scene::Common::UI::game_TutorialBase& GetTutorial() { return *m_tutorial; }
    // How often entering the title restarted the music.
    int32_t GetMusicStarts() const { return m_musicStarts; }

private:
    void UpdateCursor();
    void Leave();
    void DrawRankBadge(GAME_CETCObjParam& object, uint32_t colour);

    SurvivalSceneManager& m_manager;
    UIAnimationPlayer& m_animations;
    Survival_KeyManager& m_keys;
    std::function<void()> m_quit;
    bool m_active = false;
    bool m_leaving = false;
    std::unique_ptr<Scene::Common::UI::BasicListCursor<int32_t>> m_cursor;
    Survival_Resources& m_resources;
    int32_t m_bestDistance = 0;
    bool m_firstEntry = false;
    bool m_openingDone = false;
    uint32_t m_rank = 0;
    int32_t m_musicStarts = 0;
    std::unique_ptr<Scene::Common::UI::game_TutorialBase> m_tutorial;
    std::vector<std::pair<const char*, int32_t>> m_created;
};
