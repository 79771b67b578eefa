/*
 * Keeps the current hint and the one before it in a single function-local state, and passes the
 * current one to guide line A when its owner is the top exclusive name. RequestRestart only raises
 * a flag, which SetText spends on the first call that reaches the line.
 */
#include "TZSrc/Legacy/KeyGuide.h"

#include <cstring>

#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"

namespace {

struct KeyGuideState {
    KeyGuide::Record records[KeyGuide::kRecords];
    bool restart = false;
};

KeyGuideState& State()
{
    static KeyGuideState state;
    return state;
}

template <size_t N>
void CopyCut(char (&to)[N], const char* from)
{
    const size_t n = from ? strnlen(from, N - 1) : 0;
    if (n)
        std::memcpy(to, from, n);
    to[n] = '\0';
}

} // namespace

void KeyGuide::SetText(const cons_Base* imageSet, const char* textId, const char* owner)
{
    KeyGuideState& s = State();
    Record next;
    next.imageSet = imageSet;
    CopyCut(next.textId, textId);
    CopyCut(next.owner, owner);
    // Compared by text id alone, so repeating a hint every frame leaves record 1 intact: A, A, B
    // ends with B in record 0 and A in record 1.
    if (std::strcmp(next.textId, s.records[0].textId) != 0)
        s.records[1] = s.records[0];
    s.records[0] = next;
    if (std::strcmp(next.owner, GetTopUIExclusiveName()) != 0)
        return;
    GuideLine& line = GuideLine::GetA();
    line.SetText(0, s.records[0].textId, next.owner);
    // Calls that returned above leave the flag raised, so a restart requested under another top
    // name waits.
    if (s.restart) {
        line.fades[0] = 0.0f;
        line.frameCounters[0] = 0;
        s.restart = false;
    }
}

void KeyGuide::Reset()
{
    KeyGuideState& s = State();
    for (Record& r : s.records)
        r = Record();
    s.restart = false;
}

void KeyGuide::RequestRestart() { State().restart = true; }

bool KeyGuide::IsRestartRequested() { return State().restart; }

const KeyGuide::Record& KeyGuide::GetRecord(int32_t index)
{
    return State().records[index == 1 ? 1 : 0];
}
