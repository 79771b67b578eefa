/*
 * Carries out the result scenes' script commands, draws their objects and looks after the final
 * result's header. A command reaches ExecClassCommand as a slot and changes `current`, the object
 * being worked on; a draw callback stored there runs later, in DrawCallbackAndObject. The shared
 * base asks its derived body for the live manager and the text drawer. The header work stands
 * apart: create, update each frame, delete.
 */
#include "TZSrc/Result/VantoResult_CBase.h"

#include "TZSrc/Result/ResultLiveDisplay.h"
#include "TZSrc/Result/ResultNameBoard.h"
#include "TZSrc/Result/ResultSceneReference.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace {

using Obj = GAME_CETCObjParam;

// Slots 297 to 302 stand for commands 293 and 10294 to 10298, in that order, so a slot must not be
// compared with a command number.
enum ClassSlot : int32_t {
    kSlotFont141 = 297,
    kSlotFont142 = 298,
    kSlotNothing = 299,
    kSlotLoopCounterIf = 300,
    kSlotLiveFace = 301,
    kSlotLiveText = 302,
};
constexpr int32_t kWorkWordCondition = 2;
constexpr int32_t kLoopCounters = 8;

} // namespace

const char ResultHeaderObjectNames[2][32] = {"Header", "VANTO_MainGameLive"};

ResultBodyBase::ResultBodyBase(const char* bodyName) : GAME_CETCObjectBase(*FindBodyNumbering(bodyName)) {}

int32_t ResultBodyBase::ExecClassCommand(int32_t slot, const int32_t* operands)
{
    switch (slot) {
    case kSlotFont141: return Cmd_SetFont141(operands);
    // A body that refuses font 142 still answers 1: the command counts as known and the object
    // keeps its font, while 0 is left for slots outside this list.
    case kSlotFont142: return TakesFont142() ? Cmd_SetFont142(operands) : 1;
    case kSlotNothing: return 1;
    case kSlotLoopCounterIf: return Cmd_SetLoopCounterIf(operands);
    case kSlotLiveFace: return Cmd_ShowLiveFace(operands);
    case kSlotLiveText: return Cmd_SetLiveTextDrawer(operands);
    default: return 0;
    }
}

int32_t ResultBodyBase::Cmd_SetFont141(const int32_t*)
{
    current->renderLayer = kFont141;
    return 1;
}

int32_t ResultBodyBase::Cmd_SetFont142(const int32_t*)
{
    current->renderLayer = kFont142;
    return 1;
}

int32_t ResultBodyBase::Cmd_SetLoopCounterIf(const int32_t* a)
{
    // With work word 2 at 1, operands {3, 5} set loop counter 3 to 5; index 8 or -1 writes
    // nothing.
    if (current->paramWords[kWorkWordCondition] == 1 && a[0] >= 0 && a[0] < kLoopCounters)
        current->loopCounters[a[0]] = a[1];
    return 1;
}

int32_t ResultBodyBase::Cmd_ShowLiveFace(const int32_t*)
{
    const game_LiveManagerRemake* live = GetLive();
    // Without a live manager or a portrait name, layer 0 keeps the image it has.
    if (live != nullptr && live->GetPortraitName()[0] != '\0')
        current->SetImage(0, live->GetPortraitName());
    return 1;
}

int32_t ResultBodyBase::Cmd_SetLiveTextDrawer(const int32_t*)
{
    current->drawCallback = LiveTextDrawer();
    return 1;
}

void ResultBodyBase::DrawCallbackAndObject()
{
    Obj* o = current;
    if (o->drawCallback != nullptr) {
        o->drawCallback(*this);
        // The callback receives the whole body and may move `current`, so it is put back before
        // the object is drawn.
        current = o;
    }
    o->Draw(0, 0.0f);
}

VantoResult_CBase::VantoResult_CBase() : ResultBodyBase("VantoResult_CBase") {}

game_LiveManagerRemake* VantoResult_CBase::GetLive() const { return ResultSceneReference::GetInstance().live; }

void (*VantoResult_CBase::LiveTextDrawer() const)(GAME_CETCObjectBase&) { return &DrawResultLiveText; }

void VantoResult_CBase::DrawObject()
{
    Obj* o = current;
    if (o == nullptr)
        return;
    if (o->stateWord == kDrawModeHeader)
        ResultNameBoard::DrawForObject(o);
    DrawCallbackAndObject();
}

// Defined here because the header only forward-declares game_MenuHeader, and destroying the
// unique_ptr needs the complete type.
VantoResultWork::VantoResultWork() = default;
VantoResultWork::~VantoResultWork() = default;

void VantoResultWork::CreateHeaderObjects()
{
    // This overwrites any ids still held, so DeleteHeaderObjects must run before a second
    // creation. An id keeps the index of its name; a failed creation leaves 0 there.
    m_objectIds.assign(2, 0);
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    for (size_t i = 0; i < m_objectIds.size(); ++i)
        if (Obj* o = objects.CreateObjectByName(ResultHeaderObjectNames[i], 0, 0))
            m_objectIds[i] = o->id;
    m_titleHeader = std::make_unique<Scene::Common::UI::game_MenuHeader>();
    m_titleHeader->Setup(kTitleImage, nullptr, 0, nullptr);
}

int32_t VantoResultWork::UpdateHeader()
{
    if (m_titleHeader)
        m_titleHeader->Update();
    return 0;
}

void VantoResultWork::DeleteHeaderObjects()
{
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    for (int32_t id : m_objectIds)
        if (id != 0)
            objects.DeleteObjectByID(id);
    // Emptying the list keeps a second call from deleting the same ids again.
    m_objectIds.clear();
    if (m_titleHeader)
        m_titleHeader->Release();
    m_titleHeader.reset();
}

VantoResult_CBase& GetVantoResultBody()
{
    static VantoResult_CBase body;
    return body;
}

VantoResultWork& GetVantoResultWork()
{
    static VantoResultWork work;
    return work;
}
