#include "TZSrc/Debug/GAME_CDebugBase.h"

namespace {
void (*g_sink)(int32_t, int32_t, uint32_t, const char*) = nullptr;
bool (*g_lockQuery)() = nullptr;
} // namespace

int32_t GAME_CDebugBase::Update()
{
    Body();
    return 0;
}

void DebugTextOut(int32_t column, int32_t row, uint32_t colour, const char* text)
{
    if (g_sink)
        g_sink(column, row, colour, text);
}

void SetDebugTextSink(void (*sink)(int32_t, int32_t, uint32_t, const char*)) { g_sink = sink; }

bool IsDebugInputLocked() { return g_lockQuery ? g_lockQuery() : false; }

void SetDebugInputLockQuery(bool (*query)()) { g_lockQuery = query; }
