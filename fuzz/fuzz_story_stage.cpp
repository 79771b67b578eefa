// libFuzzer target: the story stage's settings files as the scene player reads them, each in
// a block of exactly its size: the background list ("adv/bgmodel/adv_bg_setting.json"), the
// common story actions ("adv/character/default_anim_adv.json") and a character's own actions
// ("adv/character/char_<code>_anim_adv.json"), the three documents separated by NUL bytes.
// Every background of the list is looked up and changed to (none is loaded: each change is
// refused by name); two characters of one code are made over the actions, and every action
// of both files is played a few dozen frames by each, with its walk, straight move and throw.
#include "FuzzHarness.h"

#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Adv/AdvBGManager.h"
#include "TZSrc/Adv/AdvCharacterManager.h"
#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Character/ActionStore.h"
#include "TZSrc/Character/gameCharacterActionManager.h"

namespace {

constexpr int32_t kCode = 7;
// The story pool's slot the character's own actions are read from.
constexpr uint32_t kActionSlot = 1790;
constexpr int32_t kActionsPlayed = 24;
constexpr int32_t kFramesPerAction = 24;

// A float's bits (a position may be anything a file's speeds make of it).
uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The names of a file's actions, as the action reader compiles them (none for one refused).
std::vector<std::string> ActionNames(const std::string& text, bool common)
{
    std::vector<std::string> names;
    if (text.empty())
        return names;
    gameCharacterActionManager actions;
    try {
        if (common)
            actions.Load(nullptr, text.c_str(), nullptr, nullptr, nullptr);
        else
            actions.Load(text.c_str(), nullptr, nullptr, nullptr, nullptr);
    } catch (const std::exception&) {
        return names;
    }
    if (actions.GetStore() != nullptr)
        for (const ActionHeader* header : actions.GetStore()->GetHeaders())
            if (header != nullptr && int32_t(names.size()) < kActionsPlayed)
                names.emplace_back(header->name);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Scene::Adv;
    const std::vector<std::string> parts = fuzz_harness::SplitAtNul(data, size, 3);
    const std::string settings = parts[0];
    const std::string common = parts.size() > 1 ? parts[1] : std::string();
    const std::string own = parts.size() > 2 ? parts[2] : std::string();
    uint64_t sum = 0;

    AdvSceneReference& reference = AdvSceneReference::GetInstance();
    reference.Clear();
    AdvBGManager bg;
    reference.bgManager = &bg;
    {
        const auto block = fuzz_harness::Copy(reinterpret_cast<const uint8_t*>(settings.data()), settings.size());
        bg.ReadSettings(reinterpret_cast<const char*>(block.get()), settings.size());
    }
    for (const AdvBGSetting& s : bg.GetSettings()) {
        const AdvBGSetting* found = bg.FindSetting(s.name);
        sum += std::strlen(s.modelName) + std::strlen(s.datFile.c_str()) + std::strlen(s.imgFile.c_str()) +
               std::strlen(s.colFile.c_str()) +
               (found != nullptr ? 1u : 0u) + (bg.IsLoaded(s.name) ? 1u : 0u);
        bg.ChangeBG(s.name);
    }
    sum += bg.GetCollision() != nullptr ? 1u : 0u;

    // The common actions from their own block; the character's from its buffer slot, as
    // the loader leaves them.
    AdvCharacterManager characters;
    reference.characterManager = &characters;
    characters.Init();
    {
        const auto block = fuzz_harness::Copy(reinterpret_cast<const uint8_t*>(common.data()), common.size());
        characters.LoadCommonActions(reinterpret_cast<const char*>(block.get()), common.size());
    }
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    buffers.Free(kActionSlot);
    if (!own.empty() && buffers.Alloc(kActionSlot, int32_t(own.size())) == 1)
        std::memcpy(buffers.GetBuffer(kActionSlot), own.data(), own.size());
    characters.RegisterCharacter({kCode, -1, int32_t(kActionSlot), -1});
    characters.CreateCharacter(kCode, "a");
    characters.CreateCharacter(kCode, "b");
    AdvCharacter* first = characters.FindCharacter("a");
    AdvCharacter* second = characters.FindCharacter("b");
    std::vector<std::string> names = ActionNames(own, false);
    for (const std::string& name : ActionNames(common, true))
        names.push_back(name);
    if (first != nullptr && second != nullptr) {
        const float start[3] = {0.0f, 1.0f, 0.0f};
        const float points[4][3] = {{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}};
        const float target[3] = {3.0f, 1.0f, -1.0f};
        first->Warp(start);
        second->Warp(start);
        for (size_t n = 0; n < names.size(); ++n) {
            first->PlayAction(names[n].c_str());
            second->SetActionName(int32_t(n % 5), names[n].c_str());
            if (n % 3 == 0)
                second->StartStraightMove(points, 4, n % 2 == 0, 0.1f, names[n].c_str());
            else if (n % 3 == 1)
                second->StartThrow(target, 20);
            else
                second->ResetActionName(int32_t(n % 5));
            for (int32_t f = 0; f < kFramesPerAction; ++f) {
                characters.Update();
                sum += Bits(first->GetCharacterPosition()[1]) + Bits(second->GetCharacterPosition()[0]);
            }
        }
    }
    characters.Release();
    bg.Release();
    buffers.Free(kActionSlot);
    reference.Clear();
    fuzz_harness::Sink(sum + names.size());
    fuzz_harness::EndInput();
    return 0;
}
