/*
 * Runs the menu's two script commands and puts its button tree on screen through scene objects.
 * The update and draw slots look at the state word of `current`: in state 1 they work on the root
 * held by the shared DummyMainMenuWork, while in another state the update does nothing and the
 * object draws itself. ExecClassCommand turns a slot into a virtual command that hands `current`
 * to a static function, and RunSharedClassCommand reaches the same statics with an object the
 * caller picks.
 */
#include "TZSrc/Debug/DummyMainMenu_CBase.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/Math.h"
#include "TZSrc/Debug/DummyMainMenuWork.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/game_UIObject.h"

namespace {
constexpr int32_t kCanvasState = 1;
} // namespace

// The result is dereferenced at once, so the numbering has to exist before a body is constructed.
DummyMainMenu_CBase::DummyMainMenu_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("DummyMainMenu_CBase")) {}

void DummyMainMenu_CBase::UpdateState()
{
    if (!current || current->stateWord != kCanvasState)
        return;
    if (Scene::Common::UI::game_UIObject* root = GetDummyMainMenuWork().GetButtonRoot())
        root->UpdateTree();
}

void DummyMainMenu_CBase::DrawObject()
{
    if (!current)
        return;
    Scene::Common::UI::game_UIObject* root = GetDummyMainMenuWork().GetButtonRoot();
    if (current->stateWord != kCanvasState) {
        current->Draw(0, 0.0f);
        return;
    }
    // Without a root a canvas object draws nothing; it does not fall back to its own Draw.
    if (!root)
        return;
    root->SetDepth(current->GetDepth(), current->renderLayer, true);
    plat::math::Matrix world;
    std::memcpy(world.data(), current->world, sizeof current->world);
    root->DrawTree(&world, current->GetDrawAlpha());
}

int32_t DummyMainMenu_CBase::Cmd_SetUILayer(const int32_t*) { return SetUILayer(current); }

int32_t DummyMainMenu_CBase::Cmd_CreateChildWithWork(const int32_t* operands)
{
    return CreateChildWithWork(current, operands);
}

int32_t DummyMainMenu_CBase::SetUILayer(GAME_CETCObjParam* object)
{
    if (object)
        object->renderLayer = kUILayer;
    return 1;
}

int32_t DummyMainMenu_CBase::CreateChildWithWork(GAME_CETCObjParam* object, const int32_t* operands)
{
    if (!object)
        return 1;
    GAME_CETCObjParam* child = object->CreateChildByID(operands[0]);
    if (!child)
        return 1;
    constexpr int64_t kWords = int64_t(sizeof(GAME_CETCObjParam::paramWords) / sizeof(int32_t));
    // The range is cut to the array in 64 bits, so first plus count cannot overflow. First 6 with
    // count 5 gives 6 to 8 and copies words 6 and 7; first -2 with count 4 gives 0 to 2 and copies
    // words 0 and 1.
    const int64_t first = std::max<int64_t>(operands[1], 0);
    const int64_t end = std::min<int64_t>(int64_t(operands[1]) + std::max<int64_t>(operands[2], 0), kWords);
    for (int64_t i = first; i < end; ++i)
        child->paramWords[i] = object->paramWords[i];
    child->position[0] = object->position[0];
    child->position[1] = object->position[1];
    return 1;
}

int32_t DummyMainMenu_CBase::RunSharedClassCommand(GAME_CETCObjParam* object, int32_t n, const int32_t* operands)
{
    switch (n) {
    case 0:
        return SetUILayer(object);
    case 1:
        return CreateChildWithWork(object, operands);
    default:
        return 0;
    }
}

int32_t DummyMainMenu_CBase::ExecClassCommand(int32_t slot, const int32_t* operands)
{
    switch (slot - kFirstClassSlot) {
    case 0:
        return Cmd_SetUILayer(operands);
    case 1:
        return Cmd_CreateChildWithWork(operands);
    default:
        return 0;
    }
}
