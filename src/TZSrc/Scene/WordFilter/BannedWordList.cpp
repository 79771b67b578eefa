/*
 * Builds the banned-word list by copying a table of texts into strings it owns, one at a time, and
 * calls an optional hook, held in an atomic pointer, before each.
 */
#include "TZSrc/Scene/WordFilter/BannedWordList.h"

#include <atomic>

namespace {
std::atomic<BannedWordBuildHook> g_buildHook{nullptr};
} // namespace

BannedWordList::BannedWordList(std::span<const std::u16string_view> texts)
{
    try {
        m_entries.reserve(texts.size());
        for (std::size_t k = 0; k < texts.size(); ++k) {
            if (BannedWordBuildHook hook = g_buildHook.load(std::memory_order_acquire))
                hook(k);
            m_entries.emplace_back(texts[k]);
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, so the finished entries are removed
        // here to keep the last-to-first order.
        DestroyEntries();
        throw;
    }
}

BannedWordList::~BannedWordList() { DestroyEntries(); }

void BannedWordList::DestroyEntries()
{
    while (!m_entries.empty())
        m_entries.pop_back();
}

std::span<const std::u16string_view> ProgramBannedWordTexts()
{
    return std::span<const std::u16string_view>(kBannedWordTexts, kBannedWordCount);
}

const BannedWordList& GetBannedWordList()
{
    static const BannedWordList list(ProgramBannedWordTexts());
    return list;
}

BannedWordBuildHook SetBannedWordBuildHook(BannedWordBuildHook hook)
{
    return g_buildHook.exchange(hook, std::memory_order_acq_rel);
}
