/*
 * Builds the backdrop, floor and line markers of the survival run from the current course setting
 * and a table of background entries. The helper functions resolve both with fallbacks, so a view
 * can still be built when the setting or the entry is absent. The constructors and Init methods
 * choose the sprite or image names once. After that the view layers follow the camera every frame,
 * and the middle layer and the bonus view change their opacity at fixed camera positions.
 */
#include "TZSrc/Stage/game_StageObjectKivtanBG.h"

#include <algorithm>
#include <cstdio>

#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace {

constexpr int32_t kDrawSprite = 15;
constexpr int32_t kOwnerNeutral = 4;
constexpr int32_t kEventCourses = 15;  // background ids above this are event courses
constexpr float kDepth[3] = {0.1f, 0.11f, 0.12f};
constexpr const char* kSuffix[3] = {"_c", "_m", "_f"};
constexpr const char* kEventNames[6] = {"", "st01_event", "st02_event", "st03_event", "st04_event", "st05_event"};

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

float CameraX()
{
    const game_MainCameraManager* camera = Hub()->GetMainCameraManager();
    return camera != nullptr ? camera->GetCameraPosX() : 0.0f;
}

// Falls back to entry 1 when the id has no entry. The result is still null without a run or
// without entry 1, so callers must test it.
const KivtanBGEntry* EntryOf(const game_KivtanInherentManager* run, int32_t id)
{
    if (run == nullptr)
        return nullptr;
    const KivtanBGEntry* entry = run->FindBGEntry(id);
    return entry != nullptr ? entry : run->FindBGEntry(1);
}

// A setting holds two background ids: slot 1 is read once the run's course type is set, slot 0
// otherwise. Without a setting the id is 1, the same one EntryOf falls back to.
int32_t CourseBackground(const game_KivtanInherentManager* run, const KivtanCourseSetting* setting)
{
    if (setting == nullptr)
        return 1;
    return setting->backgroundId[run != nullptr && run->IsCourseTypeSet() ? 1 : 0];
}

}  // namespace

// The layer is clamped to 0..2 because it indexes the suffix, depth and parallax arrays.
game_StageObjectKivtanBGView::game_StageObjectKivtanBGView(int32_t layer) : m_layer(std::clamp(layer, 0, 2))
{
    SetDrawParam(kDrawSprite);
    const game_KivtanInherentManager* run = Hub()->GetKivtanManager();
    m_setting = run != nullptr ? run->GetCourseSetting() : nullptr;
    const int32_t id = CourseBackground(run, m_setting);
    m_entry = EntryOf(run, id);
    const char* entryName = m_entry != nullptr ? m_entry->name : "";
    // Event courses replace the name on the far and middle layers only; the near layer keeps the
    // entry's own. With id 16 and eventBackground 2, layer 0 becomes "kivtan_st02_event_c".
    const bool event = id > kEventCourses && m_layer != 2;
    const int32_t index = m_setting != nullptr ? std::clamp<int32_t>(m_setting->eventBackground, 0, 5) : 0;
    std::snprintf(m_spriteName, sizeof m_spriteName, "kivtan_%s%s", event ? kEventNames[index] : entryName,
                  kSuffix[m_layer]);
    FindAnimSet(m_spriteName);
    const float position[3] = {m_entry != nullptr ? static_cast<float>(m_entry->x) : 0.0f,
                               m_entry != nullptr ? static_cast<float>(m_entry->y) : 0.0f, 10.0f};
    const float rotation[3] = {};
    const float scale[3] = {650.0f, 2.0f, 1.0f};
    SetTransform(position, rotation, scale);
    SetCollisionSphere(0.0f);
    SetCategory(0);
    // Starting from the present camera position keeps the first parallax step from covering the
    // whole distance from 0.
    m_lastCameraX = CameraX();
    SetDepthBias(kDepth[m_layer]);
}

int32_t game_StageObjectKivtanBGView::BackgroundId() const
{
    return CourseBackground(Hub()->GetKivtanManager(), m_setting);
}

void game_StageObjectKivtanBGView::ApplyVariation()
{
    const int32_t variation = BackgroundId() > kEventCourses || m_setting == nullptr ? 0 : m_setting->variation;
    SetAnimNo(variation);
    if (StageObjectData* data = GetData())
        data->SpriteHandles[2] = variation;
}

void game_StageObjectKivtanBGView::Update()
{
    const float cameraX = CameraX();
    // Parallax is a percentage of the camera's movement: at 40, a camera step of 0.5 moves the
    // layer by 0.2, and at 100 the layer keeps pace with the camera.
    if (GetFrameCount() > 1 && m_entry != nullptr)
        GetPosition()[0] += (cameraX - m_lastCameraX) * static_cast<float>(m_entry->parallax[m_layer]) / 100.0f;
    m_lastCameraX = cameraX;
    const game_KivtanInherentManager* run = Hub()->GetKivtanManager();
    if (m_layer == 1 && run != nullptr && run->IsCourseTypeSet()) {
        // The middle layer is opaque up to camera x 250 and gone from 255 on; at 252.5 the sum
        // gives 127.5, stored as 127.
        const float alpha = (std::clamp(250.0f - cameraX, -5.0f, 0.0f) + 5.0f) * 0.2f * 255.0f;
        SetAlpha(static_cast<uint8_t>(alpha));
    }
}

game_StageObjectKivtanBonusView::game_StageObjectKivtanBonusView()
{
    SetDrawParam(kDrawSprite);
    FindAnimSet("kivtan_st_bonus_f");
    const float position[3] = {383.0f, -5.0f, 10.0f};
    const float rotation[3] = {};
    const float scale[3] = {20.0f, 2.0f, 1.0f};
    SetTransform(position, rotation, scale);
    SetCollisionSphere(0.0f);
    SetDepthBias(0.12f);
    SetCategory(0);
    if (game_EventManager* events = Hub()->GetEventManager()) {
        if (game_EventBase* light = events->CreateEventItemAnySlot(kEventItemKivtanLight, kOwnerNeutral, position))
            light->SetPhase(1);
    }
}

void game_StageObjectKivtanBonusView::Update()
{
    // Fades in over camera x 260 to 265, after the middle layer's fade has ended at 255: 260 gives
    // 0, 262.5 about half and 265 gives 255. The clamp keeps rounding from leaving the byte range
    // before the cast.
    const float alpha = (1.0f - (std::clamp(250.0f - CameraX(), -15.0f, -10.0f) + 15.0f) * 0.2f) * 255.0f;
    SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f)));
}

void game_StageObjectKivtanBGFloor::Init()
{
    const float position[3] = {150.0f, 0.0f, -0.75f};
    GetPosition()[0] = position[0], GetPosition()[1] = position[1], GetPosition()[2] = position[2];
    const game_KivtanInherentManager* run = Hub()->GetKivtanManager();
    const KivtanCourseSetting* setting = run != nullptr ? run->GetCourseSetting() : nullptr;
    const int32_t id = CourseBackground(run, setting);
    const KivtanBGEntry* entry = EntryOf(run, id);
    const char* floor = entry != nullptr ? entry->floorImage : "";
    // Variations count from 0 but the image names from 1, so variation 0 loads the floor name with
    // "_01.hip". Event courses have a single image without a number.
    if (id > kEventCourses || setting == nullptr)
        std::snprintf(m_image, sizeof m_image, "%s.hip", floor);
    else
        std::snprintf(m_image, sizeof m_image, "%s_0%d.hip", floor, setting->variation + 1);
    game_EventManager* events = Hub()->GetEventManager();
    game_EventBase* item = events != nullptr ? events->CreateEventItem(kEventItemKivtanFloor, kOwnerNeutral, position, 3, 0)
                                             : nullptr;
    // The image name is already stored here, so GetImageName answers even when no event item could
    // be made.
    if (item == nullptr)
        return;
    item->AttachObject(0, m_image, 0.0f);
    item->SetPhase(1);
    item->SetDrawScale(650.0f, 6.5f);
}

void game_StageObjectKivtanBGLine::Init()
{
    FindAnimSet(m_kind == kStart ? "kivtan_start" : "kivtan_goal");
    // Both goal kinds share one animation set; only the course goal switches to animation 1.
    if (m_kind == kCourseGoal)
        SetAnimNo(1);
    GetRotation()[0] = GetRotation()[1] = GetRotation()[2] = 0.0f;
    SetCollisionSphere(0.0f);
    SetCategory(0);
    SetDepthBias(0.1f);
}
