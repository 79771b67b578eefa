#include "TZSrc/Scene/MainGame/MainGameTrace.h"

#include <cstdio>
#include <cstdlib>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/MatchServices.h"

void AppendMainGameTraceLine(std::string& out, int32_t frame, const MainGameWork& work)
{
    char buffer[256];
    const MainGameSequenceManager* sequence = work.sequence;
    int n = std::snprintf(buffer, sizeof buffer, "%d match phase %d %d rules", frame,
                          sequence != nullptr ? sequence->GetMainPhase() : -1,
                          sequence != nullptr ? sequence->GetSubPhase() : -1);
    out.append(buffer, static_cast<size_t>(n));
    const GameState* state = GetGameState();
    for (int32_t rule = 0; rule < GameState::kRuleCount; ++rule) {
        n = std::snprintf(buffer, sizeof buffer, " %d", state->GetMatchRule(rule));
        out.append(buffer, static_cast<size_t>(n));
    }
    const QX_CRandom* random = QX_CRandom::GetInstance();
    n = std::snprintf(buffer, sizeof buffer, " draws %u %u ran %d speed %d", random->GetCounter(0),
                      random->GetCounter(1), work.ranThisFrame, work.speedIndex);
    out.append(buffer, static_cast<size_t>(n));
}

void TraceMainGameFrame(int32_t frame, const MainGameWork& work)
{
    // The file stays open for the run; a name that cannot be opened is said once.
    static std::FILE* file = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const char* name = std::getenv("FERROLUNE_TRACE_MATCH");
        if (name != nullptr && name[0] != '\0') {
            file = std::fopen(name, "w");
            if (file == nullptr)
                std::fprintf(stderr, "ferrolune: FERROLUNE_TRACE_MATCH=%s cannot be written\n", name);
        }
    }
    if (file == nullptr)
        return;
    std::string line;
    AppendMainGameTraceLine(line, frame, work);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file);
    std::fflush(file);
}
