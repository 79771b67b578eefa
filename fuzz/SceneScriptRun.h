#pragma once
// The run of a scene script that the scene harnesses share: the attached table walked
// (every entry, command and string, every name found again), then an object on each of the
// first entries and a few frames of the scene-object manager's update and draw, as a scene
// runs them. A frame must end after the first fatal report: a second report within one
// frame stops the target as a crash would (a script creating objects without a wait used to
// flood the reporter); the run ends with that frame, as the game does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "FuzzHarness.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCScriptTable.h"

namespace fuzz_harness {

inline uint64_t WalkSceneScript(const GAME_CETCScriptTable& table)
{
    uint64_t sum = 0;
    for (int32_t i = -1; i <= table.GetEntryCount(); ++i) {
        GAME_CETCScriptEntry entry{};
        if (!table.GetEntry(i, &entry))
            continue;
        sum += uint64_t(table.FindEntry(entry.name));
        const uint8_t* code = table.GetEntryCode(i);
        for (int32_t n = 0; n < entry.commandCount; ++n) {
            const GAME_CETCScriptCommand command = GAME_CETCScriptTable::ReadCommand(code, n);
            sum += uint32_t(command.opcode) + uint32_t(command.operands[6]);
        }
    }
    for (int32_t s = 0; s < 4096; ++s) {
        const char* text = table.GetString(s);
        if (text == nullptr)
            break;
        sum += uint8_t(text[0]);
    }
    return sum;
}

inline void RunSceneScript(int32_t objects = 4, int32_t frames = 6)
{
    GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
    Sink(WalkSceneScript(manager.GetScriptTable(0)));
    for (int32_t entry = 0; entry < std::min(objects, manager.GetScriptTable(0).GetEntryCount()); ++entry)
        manager.CreateObjectByID(entry, 0, 0);
    for (int32_t frame = 0; frame < frames && manager.GetLiveList(0).head != nullptr; ++frame) {
        QX_ResetReportLogForTests();
        manager.UpdateObjects(0);
        manager.DrawObjects(0);
        if (QX_FatalReportCount() > 1) {
            std::fprintf(stderr, "frame %d made %d fatal reports\n", frame, QX_FatalReportCount());
            std::abort();
        }
        // A fatal report ends the game after its frame: the frames a run would not reach
        // only spend the time (768 objects at the group's budget took most of a second).
        if (QX_FatalReportCount() > 0)
            break;
    }
}

// Back to an empty manager and a clear file error word for the next input.
inline void EndSceneInput()
{
    GAME_CETCManager::GetInstance().Clear();
    QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
    EndInput();
}

} // namespace fuzz_harness
