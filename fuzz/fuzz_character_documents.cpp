// libFuzzer target: a character's documents compiled as a match loads them, then every action
// walked and found by number, and the skill file read. The input: one byte choosing the game
// type (1 + byte mod 5), then up to five texts separated by NUL bytes: the character's own
// action document, "default_anim.json", the special-shot document, the normal special-shot
// document and the skill file. A missing text is absent (null), as the loader passes it.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "FuzzHarness.h"
#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/ActionStore.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    QX_CRandom::GetInstance()->Init(2);
    return 0;
}

namespace {

using fuzz_harness::Sink;

void Walk(const gameCharacterActionManager& manager)
{
    uint64_t sum = 0;
    for (const ActionHeader* header : manager.GetStore()->GetHeaders())
        for (const auto& list : header->lists)
            for (const ActionCommand* c : list) {
                sum += c->kind;
                if (c->kind == kActionCmdCellBegin)
                    sum += static_cast<const ActionCellCommand*>(c)->image[15] == 0;
                else if (c->kind == kActionCmdActionChange && manager.FindAction(static_cast<const ActionChangeCommand*>(c)->next))
                    ++sum;
                else if (c->kind == kActionCmdSetAction)
                    sum += GetActionName(static_cast<const ActionSetActionCommand*>(c)->action) != nullptr;
            }
    for (int32_t n = -1; n <= kActionNameCount; ++n)
        sum += manager.FindActionByNo(n) != nullptr;
    Sink(sum);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int32_t type = 1 + data[0] % 5;
    std::vector<std::string> texts;
    std::string current;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0 && texts.size() < 4) {
            texts.push_back(current);
            current.clear();
        } else {
            current.push_back(char(data[i]));
        }
    }
    texts.push_back(current);
    auto text = [&](size_t i) { return i < texts.size() ? texts[i].c_str() : nullptr; };

    game_MainGameCommon::GetInstance()->SetGameType(type);
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 1);
    const MatchCharacterDocuments documents{text(0), text(1), text(2), text(3)};
    CharacterParams params{};
    gameCharacterActionManager manager;
    // As the loading boundary does: a data error ends the load with the library's text.
    try {
        manager.Load(documents.character, documents.shared, &params, documents.specialShot, documents.normalSpecialShot);
        Walk(manager);
    } catch (const std::exception& e) {
        Sink(e.what()[0] + manager.GetLoadStage());
    }
    manager.Release();

    game_SkillManager skills;
    try {
        skills.ReadSkillFile(text(4), type);
    } catch (const std::exception& e) {
        Sink(e.what()[0]);
    }
    float sum = 0;
    for (int32_t n = 0; n < 10; ++n)
        sum += skills.GetSkillMagnification(n) + skills.GetRunMagnificationRate2nd(n);
    Sink(sum);
    skills.Release();
    // The skill manager's reporting Load sits beside the checked read this target calls;
    // reaching the fatal reporter would be a finding.
    if (QX_HadFatalReport())
        std::abort();
    fuzz_harness::EndInput();
    return 0;
}
