/*
 * Lets the player pick one of five courses, pays its fare and moves on to the story scene. The
 * cursor's change callback keeps the cards and the course panel in step with the selection. A
 * decision goes to SurvivalCourseCards::Decide, which plays the card and departure animations and
 * calls Depart once both have ended. Meanwhile Update ignores input and counts the shown points
 * down; the saved points change in Depart.
 */
#include "TZSrc/SurvivalHub/Survival_TaxiScene.h"

#include <cstdio>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"
#include "TZSrc/UI/ListCursor.h"

namespace {

constexpr char kTaxiLayout[] = "VANTO_SurvivalTaxi";
constexpr int32_t kTaxiDeparture = 11, kTaxiRoad = 12, kTaxiSky = 13;
// Card scripts.
constexpr int32_t kCardSelected = 1, kCardDeselected = 2, kCardFirstSelected = 3, kCardPressed = 4, kCardLocked = 5,
                  kCardLockedSelected = 6, kCardLockedDeselected = 7, kCardRefusedLocked = 8, kCardRefusedFare = 9;
constexpr int32_t kTaxiFareHook = 605;

// Courses above 4 share the last card, so 7 maps to the same target as 4.
int32_t TaxiCard(int32_t course) { return SurvivalCourseCards::kFirstCard + (course > 4 ? 4 : course); }

} // namespace

// Cards above the highest reached course start locked: with highest at 2, these are 3 and 4. The
// fares are judged once here, so the array must match the points held when the screen opens.
void SurvivalCourseCards::Init(UIAnimationPlayer* animations, int32_t highest, const bool affordable[5], int32_t first)
{
    m_animations = animations;
    m_highest = highest;
    for (int32_t i = 0; i < 5; ++i)
        m_affordable[i] = affordable[i];
    for (int32_t i = highest + 1; i <= 4; ++i)
        m_animations->Start(TaxiCard(i), kCardLocked);
    m_selected = first;
    m_animations->Start(TaxiCard(first), kCardFirstSelected);
}

// The old card is released before m_selected is overwritten. Locked cards can be selected too,
// with their own scripts; an index outside 0 to 4 animates nothing.
void SurvivalCourseCards::Select(int32_t n)
{
    if (m_selected >= 0 && m_selected <= 4)
        m_animations->Start(TaxiCard(m_selected), m_selected > m_highest ? kCardLockedDeselected : kCardDeselected);
    m_selected = n;
    if (n >= 0 && n <= 4)
        m_animations->Start(TaxiCard(n), n > m_highest ? kCardLockedSelected : kCardSelected);
}

// Returns true when the departure has started. A refusal leaves the continuation stored but not
// run, because no completion callback was scheduled. The lock is tested before the fare, so a
// locked card that is also too dear shows the locked refusal.
bool SurvivalCourseCards::Decide(int32_t i, std::function<void()> continuation)
{
    m_continuation = std::move(continuation);
    if (i > m_highest) {
        m_animations->Play(TaxiCard(i), kCardRefusedLocked, {});
        PlaySurvivalSe("se416.wav");
        return false;
    }
    if (!m_affordable[i]) {
        m_animations->Play(TaxiCard(i), kCardRefusedFare, {});
        PlaySurvivalSe("se416.wav");
        return false;
    }
    m_animations->Play(TaxiCard(i), kCardPressed, [this] { CardDone(); });
    PlaySurvivalSe("se402.wav");
    // Course 0 has no departure animation, so that half counts as done and the card's own
    // animation is enough to continue.
    if (i == 0) {
        m_departureDone = true;
    } else if (i <= 2) {
        // Courses 1 and 2 use departure scripts 6 and 7. The road starts with script 0 and changes
        // to script 1 when the departure ends.
        m_animations->Play(kTaxiDeparture, i == 1 ? 6 : 7, [this] {
            m_animations->Start(kTaxiRoad, 1);
            DepartureDone();
        });
        m_animations->Start(kTaxiRoad, 0);
    } else {
        PlaySurvivalSe("se484.wav");
        // Courses 3 and 4 use departure scripts 8 and 9, with the sky started as well.
        m_animations->Play(kTaxiDeparture, i == 3 ? 8 : 9, [this] { DepartureDone(); });
        m_animations->Start(kTaxiSky, 1);
        m_animations->Start(kTaxiRoad, 2);
    }
    return true;
}

void SurvivalCourseCards::CardDone()
{
    m_cardDone = true;
    TryContinue();
}

void SurvivalCourseCards::DepartureDone()
{
    m_departureDone = true;
    TryContinue();
}

// Reached from both completion callbacks, in either order; the first one returns here and the
// second goes on. The flags are cleared before the continuation because that call changes the
// scene, and nothing should touch this object afterwards.
void SurvivalCourseCards::TryContinue()
{
    if (!m_cardDone || !m_departureDone)
        return;
    m_cardDone = m_departureDone = false;
    if (m_continuation)
        m_continuation();
}

Survival_TaxiScene::Survival_TaxiScene(SurvivalSceneManager& manager, SurvivalFooterGuide& footer,
                                       UIAnimationPlayer& animations, Survival_KeyManager& keys,
                                       const SurvivalCourseTable& courses, Survival_Resources& resources,
                                       std::function<void(int32_t)> selectCourse)
    : m_manager(manager),
      m_footer(footer),
      m_animations(animations),
      m_keys(keys),
      m_courses(courses),
      m_resources(resources),
      m_selectCourse(std::move(selectCourse))
{
}

Survival_TaxiScene::~Survival_TaxiScene() = default;

// Gives 0 while no cursor exists, before Build or after Release.
int32_t Survival_TaxiScene::GetCursorIndex() const { return m_cursor ? m_cursor->current : 0; }

void Survival_TaxiScene::Build()
{
    if (GAME_CETCObjParam* layout = GAME_CETCManager::GetInstance().CreateObjectByName(kTaxiLayout, 0, 0))
        m_created.emplace_back(kTaxiLayout, layout->id);
    const int32_t highest = GetSurvivalHighestCourse();
    const int64_t points = SurvivalSave::GetPoints();
    bool affordable[5] = {};
    for (int32_t i = 0; i < 5; ++i)
        affordable[i] = points - int64_t(m_courses.GetRow(i).requireTp) >= 0;
    // The highest reached course is selected first, and the panel and the cursor below are given
    // the same course so that the three agree.
    m_cards.Init(&m_animations, highest, affordable, highest);
    m_panel.Set(m_courses.GetRow(highest), points);
    m_cursor = std::make_unique<Scene::Common::UI::ByteListCursor>();
    m_cursor->items = {0, 1, 2, 3, 4};
    m_cursor->pageSize = 5;
    m_cursor->wrap = 1;
    m_cursor->mode = Scene::Common::UI::ByteListCursor::kHorizontal;
    m_cursor->onChanged = [this](int32_t, int32_t newIndex) {
        m_cards.Select(newIndex);
        m_panel.Set(m_courses.GetRow(newIndex), SurvivalSave::GetPoints());
        PlaySurvivalSe("se401.wav");
    };
    m_cursor->SetPosition(highest % 5);
    // Popped again on both ways out, in Depart and on the back key.
    m_footer.Push({{1, "GB_Return"}, {0, "GB_Decide"}});
    m_counting = false;
}

void Survival_TaxiScene::Release()
{
    for (const auto& [name, id] : m_created)
        GAME_CETCManager::GetInstance().DeleteObjectByID(id);
    m_created.clear();
    // Without a cursor Update returns at once, so no input is handled after this.
    m_cursor.reset();
}

void Survival_TaxiScene::OnEnter() { m_resources.ShowPointsOnly(); }

void Survival_TaxiScene::MoveCursor()
{
    // Left and right repeat while held but stop at the ends; a fresh press there wraps.
    const int32_t at = m_cursor->current;
    if (m_keys.IsRepeat(SurvivalKey::kLeft)) {
        // From index 0 a fresh Left press reaches 4 through the cursor's wrap setting.
        if (at != 0 || IsSurvivalKeyTrigger(SurvivalKey::kLeft))
            m_cursor->MoveBy(-1);
    } else if (m_keys.IsRepeat(SurvivalKey::kRight)) {
        if (at != 4 || IsSurvivalKeyTrigger(SurvivalKey::kRight))
            m_cursor->MoveBy(1);
    }
}

void Survival_TaxiScene::Update()
{
    if (!m_active || !m_cursor)
        return;
    // No key is read while an animation plays, so a departure cannot be cancelled or chosen twice.
    if (m_animations.IsPlaying()) {
        if (m_counting && m_step < m_length) {
            ++m_step;
            const int64_t fare = m_courses.GetRow(m_cursor->CurrentItem()).requireTp;
            if (fare > 0) {
                const int64_t p = SurvivalSave::GetPoints();
                const float t = m_length != 0 ? float(m_step) / float(m_length) : 0.0f;
                // Blends from the saved points to the points after the fare. With 1000 points and
                // a fare of 200, halfway shows 900. The last step uses the integer result, free of
                // float rounding.
                const float shown = (1.0f - t) * float(p) + t * float(p - fare);
                m_resources.SetPoints(m_step == m_length ? p - fare : int64_t(shown));
            }
        }
        return;
    }
    if (m_keys.lockCounter == 0)
        MoveCursor();
    if (m_keys.IsTrigger(SurvivalKey::kDecide, SurvivalKey::kLockFrames)) {
        const int32_t course = m_cursor->CurrentItem();
        // The count starts only for an accepted course; after a refusal m_counting stays as it was
        // and the points do not move.
        if (m_cards.Decide(course, [this, course] { Depart(course); })) {
            m_length = kCountFrames;
            m_step = 0;
            m_counting = true;
        }
    } else if (m_keys.IsTrigger(SurvivalKey::kBack, SurvivalKey::kLockFrames)) {
        m_footer.Pop();
        m_manager.ChangeScene(kSurvivalTitle);
        PlaySurvivalSe("se400.wav");
    }
}

// Runs when the card and departure animations are over. It does not test the fare again but relies
// on Decide having refused what could not be paid. Setting the display to the exact total also
// settles a count that had not reached its last step.
void Survival_TaxiScene::Depart(int32_t course)
{
    if (m_selectCourse)
        m_selectCourse(course);
    const int64_t points = SurvivalSave::GetPoints() - int64_t(m_courses.GetRow(course).requireTp);
    SurvivalSave::SetPoints(points);
    m_resources.SetPoints(points);
    m_footer.Pop();
    m_manager.ChangeScene(kSurvivalStory);
}

void Survival_TaxiScene::Draw(GAME_CETCObjParam* object)
{
    if (!m_active || object == nullptr)
        return;
    m_panel.DrawOnObject(object);
    // The panel is offered each object, while the points are drawn just for the one with the fare
    // hook, so they appear at its depth and layer.
    if (object->paramWords[kSurvivalDrawHookWord] == kTaxiFareHook)
        m_resources.Draw(object->GetDepth(), object->renderLayer, uint8_t(int32_t(object->GetDrawAlpha())));
}
