/*
 * Polls a package list on each Run and returns with the scene unchanged until a valid choice
 * arrives; that choice fills the queue, sets the next scene and closes the menu.
 */
#include "TZSrc/Debug/DEBUG_CAdv.h"

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneIds.h"

namespace {
constexpr int32_t kPackageCount = 7;
} // namespace

const DebugMenuItem DEBUG_CAdv::kPackages[] = {
    {kDebugItemLabel, "Select ScriptPackage", 0}, {kDebugItemSelect, "test", 1},
    {kDebugItemSelect, "sample", 2},              {kDebugItemSelect, "Prologue", 3},
    {kDebugItemSelect, "EpisodeTeamA", 4},        {kDebugItemSelect, "EpisodeTeamB", 5},
    {kDebugItemSelect, "EpisodeTeamC", 6},        {kDebugItemSelect, "EpisodeTeamD", 7},
    {kDebugItemEnd, nullptr, 0},
};

DEBUG_CAdv::~DEBUG_CAdv() { ReleaseSceneResources(); }

void DEBUG_CAdv::Run()
{
    Print(kTitleLine, kColourItem, "-------- PackageSelect --------");
    const int32_t package = SelectItem(kPackages, 1, nullptr);
    // The items' numbers equal their array indexes, so 3 reads "Prologue" below. The range check
    // keeps out the label at 0 and the end marker at 8, whose text is null.
    if (package < 1 || package > kPackageCount)
        return;
    // The queue's first name is the script package the story scene player opens.
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    queue.Reset();
    queue.SetSceneName(kPackages[package].text);
    GetGameState()->nextScene = kSceneAdvPlay;
    Close();
}
