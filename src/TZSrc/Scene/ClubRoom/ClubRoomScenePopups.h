#pragma once
// The club room's four questions as the common popups: the exit and floor questions are
// yes/no popups, the save and cost questions select popups with a cancel choice.
#include <cstdint>
#include <memory>

#include "TZSrc/ClubRoom/ClubRoomWork.h"

namespace Scene::Common::UI {
class YesNoPopupController;
class SelectPopupController;
class CmnPopupController;
}

class ClubRoomScenePopups final : public ClubRoomWork::Questions {
public:
    ClubRoomScenePopups();
    ~ClubRoomScenePopups() override;

    void Open(int32_t kind, const char* message, const char* first, const char* second, const char* cancel) override;
    bool IsOpen(int32_t kind) const override;
    int32_t GetAnswer(int32_t kind) const override;
    // Every frame: the popups that show.
    void Update();

private:
    Scene::Common::UI::CmnPopupController* Popup(int32_t kind) const;

    std::unique_ptr<Scene::Common::UI::YesNoPopupController> m_exit;
    std::unique_ptr<Scene::Common::UI::YesNoPopupController> m_floor;
    std::unique_ptr<Scene::Common::UI::SelectPopupController> m_save;
    std::unique_ptr<Scene::Common::UI::SelectPopupController> m_cost;
};
