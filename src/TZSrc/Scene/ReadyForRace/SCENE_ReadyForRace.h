#pragma once
// The ready-for-race developer scene (id 26, from the debug menu or FERROLUNE_SCENE=26):
// gives the four players characters 0, 1, 2 and 5, loads their image archives into the
// players' character slots, runs a 3D camera round the origin and shows the main pad's name
// plate. It has no exit of its own: it runs until the scene framework removes it.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/Camera/CameraController.h"
#include "TZSrc/Scene/ReadyForRace/ReadyForRaceNamePlate.h"
#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Common::ResourceManagement {
class ResourceLoadManager;
}

namespace Scene::ReadyForRace {

// The scene's camera: the base orbit about a fixed focus at the origin.
class CReadyForRaceCamera final : public Common::Camera::Base3DCameraController {
public:
    CReadyForRaceCamera() : Base3DCameraController(0, 1) {}
    void ControllerOp1() override {}
    void ControllerOp2() override {}
    void PrepareUpdate() override {}
    const float* GetFocus() override { return m_focus; }

private:
    float m_focus[3] = {0.0f, 0.0f, 0.0f};
};

} // namespace Scene::ReadyForRace

class SCENE_ReadyForRace : public SCENE_CBase {
public:
    static constexpr int32_t kCharacters[4] = {0, 1, 2, 5};
    static constexpr uint32_t kImageSlots[4] = {22, 53, 84, 115};
    static constexpr const char* kPlateImage = "UI_NamePlate_Base.hip";

    SCENE_ReadyForRace();
    ~SCENE_ReadyForRace() override;

    ReadyForRaceNamePlate* GetPlate(int32_t player) const;
    // The plates' keys (null: the game's pads and menus). The caller keeps ownership.
    void SetPlateInput(ReadyForRacePlateInput* input) { m_input = input; }

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override {}

private:
    std::unique_ptr<ReadyForRaceNamePlate> m_plates[4];
    std::unique_ptr<Scene::Common::ResourceManagement::ResourceLoadManager> m_loads;
    std::unique_ptr<Scene::ReadyForRace::CReadyForRaceCamera> m_camera;
    ReadyForRacePlateInput* m_input = nullptr;
};

class SCENE_ReadyForRaceFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 26 (the game's start-up; tests); with false forgets it.
void InstallReadyForRaceScene(bool on = true);
