#pragma once
// The course select (sub-scene 7): five course cards in a row with the panel of the course
// under the cursor and the points line. A locked course (past the highest unlocked one) or a
// course whose fare the points do not cover is refused with a buzzer; an allowed one plays
// its card and departure animations while the points count down by the fare, then the fare
// is taken from the save, the course is selected and the story follows. Back returns to the
// title.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalCourseTable.h"
#include "TZSrc/SurvivalHub/SurvivalSceneManager.h"

class UIAnimationPlayer;
class Survival_KeyManager;
class Survival_Resources;
class SurvivalFooterGuide;
namespace Scene::Common::UI {
template <class Item>
class BasicListCursor;
} // namespace Scene::Common::UI

class SurvivalCourseCards {
public:
    static constexpr int32_t kFirstCard = 14;
    void Init(UIAnimationPlayer* animations, int32_t highest, const bool affordable[5], int32_t first);
    void Select(int32_t n);
    // False (refused with its animation and the buzzer) for a locked or unaffordable course;
    // true when the card and the departure play, `continuation` running once both ended.
    bool Decide(int32_t i, std::function<void()> continuation);
    int32_t GetSelected() const { return m_selected; }

private:
    void CardDone();
    void DepartureDone();
    void TryContinue();

    UIAnimationPlayer* m_animations = nullptr;
    int32_t m_highest = 0;
    bool m_affordable[5] = {};
    int32_t m_selected = 0;
    bool m_cardDone = false;
    bool m_departureDone = false;
    std::function<void()> m_continuation;
};

class Survival_TaxiScene : public Survival_ISceneBase {
public:
    static constexpr int32_t kCountFrames = 20;
    Survival_TaxiScene(SurvivalSceneManager& manager, SurvivalFooterGuide& footer, UIAnimationPlayer& animations,
                       Survival_KeyManager& keys, const SurvivalCourseTable& courses, Survival_Resources& resources,
                       std::function<void(int32_t)> selectCourse);
    ~Survival_TaxiScene() override;

    bool IsResident() const override { return false; }
    void SetActive(bool active) override { m_active = active; }
    void Build() override;
    void Release() override;
    void Update() override;
    void Draw(GAME_CETCObjParam* object) override;
    void OnEnter() override;

    int32_t GetCursorIndex() const;
    const SurvivalCourseInfo& GetPanel() const { return m_panel; }

private:
    void Depart(int32_t course);
    void MoveCursor();

    std::vector<std::pair<const char*, int32_t>> m_created;
    SurvivalSceneManager& m_manager;
    SurvivalFooterGuide& m_footer;
    UIAnimationPlayer& m_animations;
    Survival_KeyManager& m_keys;
    const SurvivalCourseTable& m_courses;
    Survival_Resources& m_resources;
    std::function<void(int32_t)> m_selectCourse;
    int32_t m_step = 0;
    int32_t m_length = 0;
    std::unique_ptr<Scene::Common::UI::BasicListCursor<uint8_t>> m_cursor;
    SurvivalCourseCards m_cards;
    SurvivalCourseInfo m_panel;
    bool m_active = false;
    bool m_counting = false;
};
