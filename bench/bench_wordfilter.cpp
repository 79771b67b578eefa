// The banned-word check against the program's whole list: one check of an accepted
// 32-unit text (the slowest answer: every entry is searched as stored and normalised),
// and the first check in a process, which builds the list before it checks.
//
// Targets: at most 5 ms for the check and 20 ms for the first check with its build, on
// one core (the check runs on a worker thread; these bound how long a name waits).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TZSrc/Scene/WordFilter/BannedWordList.h"
#include "TZSrc/Scene/WordFilter/CheckBannedWords.h"

namespace {

// 32 units of kana, kanji and Latin letters that no entry matches.
constexpr std::u16string_view kAccepted = u"\u30D7\u30EC\u30A4\u30E4\u30FC" u"Comet"
                                          u"\u306E\u4EF2\u9593\u3068" u"Basket" u"\u5927\u4F1A\u306B\u51FA\u308B"
                                          u"Team" u"\u5F57\u661F" u"a";
static_assert(kAccepted.size() == 32);

const BannedWordList* g_list = nullptr;
const BannedWordList& CurrentList() { return *g_list; }

void Report(benchmark::State& state, double targetMs)
{
    state.counters["target_ms"] = targetMs;
    state.counters["entries"] = static_cast<double>(kBannedWordCount);
}

void BM_CheckAcceptedText(benchmark::State& state)
{
    GetBannedWordList();   // built before the clock runs
    for (auto _ : state) {
        char16_t text[kFilterTextUnits];
        std::copy(kAccepted.begin(), kAccepted.end(), text);
        if (CheckBannedWords(text) != 1) {
            state.SkipWithError("the text was refused");
            break;
        }
        benchmark::DoNotOptimize(text);
    }
    Report(state, 5.0);
}
BENCHMARK(BM_CheckAcceptedText)->Unit(benchmark::kMillisecond);

void BM_FirstCheckWithTheBuild(benchmark::State& state)
{
    for (auto _ : state) {
        auto list = std::make_unique<BannedWordList>(ProgramBannedWordTexts());
        g_list = list.get();
        char16_t text[kFilterTextUnits];
        std::copy(kAccepted.begin(), kAccepted.end(), text);
        if (CheckBannedWords(text, kFilterTextUnits, &CurrentList) != 1) {
            state.SkipWithError("the text was refused");
            break;
        }
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    g_list = nullptr;
    Report(state, 20.0);
}
BENCHMARK(BM_FirstCheckWithTheBuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
