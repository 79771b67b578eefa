/*
 * Places the menu view's widgets in the scene: the object being run (current) supplies the matrix,
 * alpha, depth and layer, and its stateWord picks the widget that is updated or drawn with them.
 * The view is asked of the controller anew on each call, because it may be null.
 */
#include "TZSrc/Scene/VantoMainMenu/VantoMainMenu_CBase.h"

#include <cstring>

#include "platform/Math.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuController.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuView.h"

namespace {

using Scene::Common::UI::game_UIObject;
using Scene::VantoMainMenu::GetMainMenuController;
using Scene::VantoMainMenu::MainMenuView;

constexpr int32_t kCommonLegacyScaleX = 280;

// Copies sizeof object.world bytes, so both matrices must agree in size and layout.
plat::math::Matrix WorldOf(const GAME_CETCObjParam& object)
{
    plat::math::Matrix m;
    std::memcpy(m.data(), object.world, sizeof object.world);
    return m;
}

// The widget of a plain tree kind, or null.
game_UIObject* TreeOf(MainMenuView& view, int32_t kind)
{
    switch (kind) {
    case VantoMainMenu_CBase::kDrawTabBar:
        return &view.tabBar;
    case VantoMainMenu_CBase::kDrawResourceBar:
        return &view.resourceBar;
    case VantoMainMenu_CBase::kDrawNewsButton:
        return &view.newsButton;
    case VantoMainMenu_CBase::kDrawImageDisplay:
        return &view.imageDisplay;
    // kDrawButtons ends up here too: the buttons have Update and Draw calls of their own, so
    // callers test for that kind themselves.
    default:
        return nullptr;
    }
}

} // namespace

VantoMainMenu_CBase::VantoMainMenu_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("VantoMainMenu_CBase")) {}

void VantoMainMenu_CBase::UpdateState()
{
    if (!current)
        return;
    const int32_t kind = current->stateWord;
    // Handled before the view is fetched, so these objects are forwarded even when there is none.
    if (kind >= kDrawRegistrationFirst && kind <= kDrawRegistrationLast) {
        GetMainMenuController().ForwardRegistrationObject(current);
        return;
    }
    MainMenuView* view = GetMainMenuController().GetView();
    if (!view)
        return;
    if (kind == kDrawButtons)
        view->buttons.Update();
    else if (game_UIObject* tree = TreeOf(*view, kind))
        tree->UpdateTree();
}

void VantoMainMenu_CBase::DrawObject()
{
    if (!current)
        return;
    const int32_t kind = current->stateWord;
    MainMenuView* view = GetMainMenuController().GetView();
    game_UIObject* tree = view ? TreeOf(*view, kind) : nullptr;
    // The registration kinds have no widget in TreeOf, so they too are drawn as ordinary objects.
    if (!view || (kind != kDrawButtons && !tree)) {
        current->Draw(0, 0.0f);
        return;
    }
    // Must come before WorldOf, which copies the object's matrix; otherwise the widget could be
    // drawn with an old one.
    current->UpdateMatrix();
    const plat::math::Matrix world = WorldOf(*current);
    const float alpha = current->GetDrawAlpha();
    const float depth = current->GetDepth();
    const int32_t layer = current->renderLayer;
    if (kind == kDrawButtons) {
        view->buttons.Draw(world, alpha, depth, layer);
        return;
    }
    tree->SetDepth(depth, layer, true);
    tree->DrawTree(&world, alpha);
}

int32_t VantoMainMenu_CBase::ExecClassCommand(int32_t slot, const int32_t* operands)
{
    // Slots count from kFirstClassSlot, so 10295 gives 2 and runs the common command. An operand
    // of 3 is passed on as {3, 0, 0, 0, 0, 0, 0}.
    switch (slot - kFirstClassSlot) {
    case 0:
    case 2: {
        const int32_t converted[7] = {operands[0], 0, 0, 0, 0, 0, 0};
        return RunCommon(kCommonLegacyScaleX, converted);
    }
    default:
        return 1;
    }
}
