// One frame of the list windows' painters: every painter of the open sound and language
// window (11 rows: shadow, frame, stripes, rows, cursor, arrows, title) and of a 100-item
// lobby list (shadow, frame, stripes, the lobby rows with their member counts, cursor,
// scroll track and thumb), drawn into the recording path's command buffer, which is emptied
// each frame. The painters run every frame for every window on screen, so a frame must
// allocate nothing: the run stops with an error when one does ("allocations" counts them).
#include "BenchGlyphs.h"
#include "CountedAllocations.h"

#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Online/ClassGeneratorHolder.h"
#include "TZSrc/Legacy/OptionWindowOpeners.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/StaticWindows/ETCObjectStatic_CBase.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "content/ConsumerContent.h"
#include "scene/ScriptCompiler.h"
#include "support/MemoryImage.h"
#include "support/SourcePaths.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Scene::Common::UI::CCmnWindowItemBox;
using Scene::Common::UI::CmnPopupWindow;

// Sets up two list windows without a running game, draws them repeatedly and counts heap
// allocations. Start fills the engine's singletons (textures, resident images, glyphs, save data,
// a script, the popup pool), then Lay makes one root object and a row of painter objects per
// window. The benchmark passes those painters, in stored order, to DrawInfoWindowByKind. Because
// this state is process-wide, Stop must follow Start, even one that failed halfway.
struct Windows {
    texture_test::ListGenerator generator;
    // Start hands out raw pointers into these buffers. As members they outlive the whole run,
    // which a local in Start would not.
    std::vector<uint8_t> common, language, glyphTable, script;
    // Draw order, not owned: the objects come from GAME_CETCManager, so these pointers must not be
    // used once Stop has cleared it.
    std::vector<GAME_CETCObjParam*> painters;
    std::string error;

    bool Start()
    {
        RenderCommandBuffer::GetInstance()->Init(0x400000);
        TextureListManager::GetInstance()->Init(200);
        texture_test::GeneratorFactory install(&generator);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        const std::string sources = test_support::SourceDir() + "/content/test/src";
        // The order of the two conditions matters: the archives' data and sizes are read only
        // after the build has filled both vectors.
        if (!content_tools::BuildResidentArchives(sources, 1, common, language, &error) ||
            !GetResidentImageSet().BuildFromArchives(common.data(), uint32_t(common.size()), language.data(),
                                                     uint32_t(language.size()), &error))
            return false;
        if (!bench_glyphs::InstallGlyphs(test_support::AddMemoryImageList(512, 1024, false), glyphTable)) {
            error = "no glyph set";
            return false;
        }
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        CSaveDataManager::GetInstance()->ResetSoundAndLanguage();
        GAME_CETCManager& m = GAME_CETCManager::GetInstance();
        m.Clear();
        InstallStaticWindows(true);
        Scene::Common::UI::ResetPopupWindowPool();
        scene_tools::Script compiled;
        // The script jumps back to label 0 after each wait, so it has no end. Its entry name must
        // match the "Idle" that Lay creates objects by.
        if (!scene_tools::CompileScript("entry Idle\n  SetLabel 0\n  Wait 60\n  GotoLabel 0\n", "bench.fls", compiled,
                                        &error))
            return false;
        script = scene_tools::WriteScript(compiled);
        if (!m.GetScriptTable(1).SetData(script.data(), uint32_t(script.size()), &error))
            return false;

        CmnPopupWindow* sound = legacy_windows::OpenSoundLanguageOptionWindow();
        if (!sound || sound->GetItemCount() != 11) {
            error = "the sound and language window did not open with 11 rows";
            return false;
        }
        // The lobby list: 100 lobbies with cells, ten in view.
        CmnPopupWindow& lobby = *Scene::Common::UI::GetPopupWindow(1);
        lobby.Reset();
        lobby.SetLayout("LobbyList", 9);
        lobby.SetTitle("Lobby");
        lobby.SetSize(788, 80);
        lobby.SetPosition(640, 384);
        for (int32_t i = 0; i < CmnPopupWindow::kMaxItems; ++i) {
            lobby.AddItemWithId("NM_Lobby", i);
            // Or-ed in, so flags the item already has are kept.
            lobby.GetItem(i).flags |= CCmnWindowItemBox::kFlagCellBackground;
        }
        // The span is one less than the rows in view: 9 gives ten rows.
        lobby.SetVisibleSpan(9);
        lobby.SetLastVisible(CmnPopupWindow::kMaxItems - 1);
        lobby.SetCursor(3);
        // Seven kinds per window, so 14 painters in all. The row painter is where the lists differ
        // in the middle: 3 for the first window, 1010 for the lobby. The second window is not laid
        // out if the first fails.
        return Lay(0, {0, 1, 7, 3, 6, 5, 4}) && Lay(1, {0, 1, 7, 1010, 6, 8, 9});
    }
    // A window object and its painters, back to front.
    bool Lay(int32_t window, std::initializer_list<int32_t> kinds)
    {
        GAME_CETCManager& m = GAME_CETCManager::GetInstance();
        // The root is created first because each painter stores its id as parent. It is not added
        // to the painters, so the benchmark never draws it directly.
        GAME_CETCObjParam* root = m.CreateObjectByName("Idle", 0, 1);
        if (!root) {
            error = "no window object";
            return false;
        }
        root->stateWord = ETCObjectStatic_CBase::kStateWindowRoot;
        root->paramWords[1] = window;
        // One image list per window, shared by both texture slots of all its painters.
        const int32_t cell = test_support::AddMemoryImageList(32, 16, false);
        for (int32_t kind : kinds) {
            GAME_CETCObjParam* o = m.CreateObjectByName("Idle", 0, 1);
            if (!o) {
                error = "no painter object";
                return false;
            }
            o->stateWord = ETCObjectStatic_CBase::kStateWindowPainter;
            o->parentId = root->id;
            o->paramWords[0] = kind;
            o->paramWords[1] = window;
            std::memset(o->world, 0, sizeof o->world);
            // Elements 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so the zeroed world
            // matrix becomes the identity.
            o->world[0] = o->world[5] = o->world[10] = o->world[15] = 1.0f;
            o->alpha = 1.0f;
            o->textures[0].handle = o->textures[1].handle = cell;
            painters.push_back(o);
        }
        return true;
    }
    void Stop()
    {
        Scene::Common::UI::ResetPopupWindowPool();
        InstallStaticWindows(false);
        GAME_CETCManager::GetInstance().Clear();
        GetResidentImageSet().ResetLoadState();
        // The installed factory was built from the address of this object's generator; replacing
        // it keeps the singleton from referring to a destroyed member.
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        CSaveDataManager::GetInstance()->ResetManagerForTests();
    }
};

void BM_ListWindowPainterFrame(benchmark::State& state)
{
    Windows windows;
    if (!windows.Start()) {
        state.SkipWithError(windows.error.c_str());
        // Start may have changed singletons before it failed, so the teardown runs here too.
        windows.Stop();
        return;
    }
    RenderCommandBuffer& commands = *RenderCommandBuffer::GetInstance();
    // The first frame gives the text requests their storage.
    for (GAME_CETCObjParam* painter : windows.painters)
        DrawInfoWindowByKind(painter);
    // Drops the warm-up frame's commands, so the first measured frame starts with an empty buffer
    // like the others.
    commands.Reset();
    long allocations = 0;
    for (auto _ : state) {
        // The counter is read right around the drawing, so allocations made elsewhere in the loop
        // are not charged to the painters.
        const long before = CountedAllocations().load();
        for (GAME_CETCObjParam* painter : windows.painters)
            DrawInfoWindowByKind(painter);
        allocations += CountedAllocations().load() - before;
        commands.Reset();
    }
    // A total over all iterations, not a per-frame figure: one allocation per frame over 1000
    // frames shows as 1000.
    state.counters["allocations"] = double(allocations);
    state.counters["painters"] = double(windows.painters.size());
    if (allocations != 0)
        state.SkipWithError("a painter frame allocated");
    windows.Stop();
}
BENCHMARK(BM_ListWindowPainterFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
