/*
 * Maps the question kinds onto four popup controllers that live as long as this object. A question
 * is opened by kind, updated each frame while it shows, and its answer is then read by the same
 * kind. Exit and floor share one code path, save and cost the other.
 */
#include "TZSrc/Scene/ClubRoom/ClubRoomScenePopups.h"

#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

namespace ui = Scene::Common::UI;

ClubRoomScenePopups::ClubRoomScenePopups()
    : m_exit(std::make_unique<ui::YesNoPopupController>()), m_floor(std::make_unique<ui::YesNoPopupController>()),
      m_save(std::make_unique<ui::SelectPopupController>()), m_cost(std::make_unique<ui::SelectPopupController>())
{
}

// Defined here, where the controller types are complete, because the header only declares them and
// unique_ptr needs the full type to delete. Windows are released before the controllers go.
ClubRoomScenePopups::~ClubRoomScenePopups()
{
    for (const int32_t kind : {kExit, kSave, kFloor, kCost})
        if (ui::CmnPopupController* p = Popup(kind))
            p->ReleaseWindow();
}

ui::CmnPopupController* ClubRoomScenePopups::Popup(int32_t kind) const
{
    switch (kind) {
    case kExit:
        return m_exit.get();
    case kFloor:
        return m_floor.get();
    case kSave:
        return m_save.get();
    case kCost:
        return m_cost.get();
    default:
        return nullptr;
    }
}

void ClubRoomScenePopups::Open(int32_t kind, const char* message, const char* first, const char* second,
                               const char* cancel)
{
    if (kind == kExit || kind == kFloor) {
        ui::YesNoPopupController& p = kind == kExit ? *m_exit : *m_floor;
        // Null labels fall back to the common yes and no texts; the select popups below have no
        // such fallback.
        p.SetMessage(message, first ? first : "GB_Yes", second ? second : "GB_No", 0);
        p.Open();
        return;
    }
    if (kind == kSave || kind == kCost) {
        ui::SelectPopupController& p = kind == kSave ? *m_save : *m_cost;
        // The controller is reused, so the choices of its previous opening are dropped before new
        // ones are added.
        p.ClearItems();
        p.SetMessage(message, false);
        p.AddItem(first);
        p.AddItem(second);
        if (cancel)
            p.AddCancelItem(cancel);
        p.Open();
    }
}

bool ClubRoomScenePopups::IsOpen(int32_t kind) const
{
    const ui::CmnPopupController* p = Popup(kind);
    return p != nullptr && p->IsShowing();
}

int32_t ClubRoomScenePopups::GetAnswer(int32_t kind) const
{
    if (kind == kExit || kind == kFloor)
        return (kind == kExit ? *m_exit : *m_floor).GetAnswer();
    if (kind == kSave || kind == kCost)
        return (kind == kSave ? *m_save : *m_cost).GetAnswer();
    // An unknown kind answers -1, as IsOpen reports it closed and Open ignores it.
    return -1;
}

void ClubRoomScenePopups::Update()
{
    for (const int32_t kind : {kExit, kSave, kFloor, kCost})
        if (ui::CmnPopupController* p = Popup(kind); p && p->IsShowing())
            p->Update();
}
