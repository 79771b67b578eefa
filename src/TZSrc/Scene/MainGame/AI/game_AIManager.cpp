/*
 * Owns the one rule object that drives the computer players for the current game type, and
 * forwards setup, data loading and the per-frame update to it. The rule is created in the
 * constructor and may be null, so each forwarding call checks it first.
 */
#include "TZSrc/Scene/MainGame/AI/game_AIManager.h"

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Base.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Basket.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Dodge.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Didaz.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Run.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// Both running types share one rule class; an unlisted type gets no rule, which leaves the manager
// idle.
game_AIRule_Base* MakeRule(int32_t type)
{
    switch (type) {
    case kGameTypeRun:
    case kGameTypeKivtan: return new game_AIRule_Run;
    case kGameTypeRedorore: return new game_AIRule_Dodge;
    case kGameTypeBasket: return new game_AIRule_Basket;
    case kGameTypeDidaz: return new game_AIRule_Didaz;
    default: return nullptr;
    }
}

// Used only to name the package in LoadData's error report.
const char* PackageName(int32_t type)
{
    switch (type) {
    case kGameTypeRedorore: return "AI/Dodge.pac";
    case kGameTypeBasket: return "AI/Basket.pac";
    case kGameTypeDidaz: return "AI/Ogui.pac";
    default: return "AI/Run.pac";
    }
}

}  // namespace

game_AIManager::game_AIManager() : rule(MakeRule(GetGameType())) {}

game_AIManager::~game_AIManager() { delete rule; }

int game_AIManager::Init()
{
    enabled = 1;
    if (rule != nullptr)
        rule->Reset();
    return 1;
}

int game_AIManager::Update()
{
    if (enabled != 1)
        return 1;
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    // Computer players stand still while a menu is open; without a sequence manager they still
    // run.
    if (sequence != nullptr && sequence->GetMenuState() != 0)
        return 1;
    if (rule == nullptr)
        return 1;
    rule->UpdatePlayers();
    return 1;
}

int game_AIManager::Release()
{
    delete rule;
    // Cleared so that the destructor's delete does nothing after a Release.
    rule = nullptr;
    return 1;
}

// Takes ownership. The old rule is deleted first, so replacement must be another object or null;
// it is neither reset nor loaded here.
void game_AIManager::SetRule(game_AIRule_Base* replacement)
{
    delete rule;
    rule = replacement;
}

void game_AIManager::LoadData()
{
    if (rule == nullptr)
        return;
    try {
        // If this throws, LoadParam is skipped. Only AIDataError is caught; other exceptions reach
        // the caller.
        rule->LoadRuleData();
        rule->LoadParam();
    } catch (const AIDataError& error) {
        ReportFatalError("The computer players cannot read %s in %s: %s", error.file.c_str(),
                         PackageName(GetGameType()), error.what.c_str());
    }
}

void game_AIManager::ClearRunTable()
{
    // kGameTypeKivtan also runs game_AIRule_Run, but its table is left alone here.
    if (GetGameType() != kGameTypeRun)
        return;
    if (auto* run = dynamic_cast<game_AIRule_Run*>(rule))
        run->ClearRunTable();
}
