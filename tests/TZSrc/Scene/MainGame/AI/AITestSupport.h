#pragma once
// The computer players' test helpers: an AI package put into the match's AI slot for the
// length of a scope, and a rule that answers scripted words.
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Scene/MainGame/AI/game_AIManager.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Base.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Run.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "content/PackageWriter.h"

namespace ai_test {

// Builds a package of (name, text) files into the AI slot; the slot is emptied again after.
class AIPackageScope {
public:
    AIPackageScope(std::initializer_list<std::pair<std::string, std::string>> files)
    {
        std::vector<content_tools::PackageEntry> entries;
        for (const auto& [name, text] : files)
            entries.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
        std::vector<uint8_t> bytes;
        std::string error;
        ok = content_tools::BuildPackage(entries, content_tools::PackageOptions{}, bytes, &error);
        FileBufferTable& table = FileBufferTable::GetInstance();
        if (ok && table.Alloc(game_AIManager::kPackageSlot, static_cast<int32_t>(bytes.size())) != 0)
            std::memcpy(table.GetBuffer(game_AIManager::kPackageSlot), bytes.data(), bytes.size());
    }
    ~AIPackageScope() { FileBufferTable::GetInstance().Free(game_AIManager::kPackageSlot); }
    AIPackageScope(const AIPackageScope&) = delete;
    AIPackageScope& operator=(const AIPackageScope&) = delete;
    bool ok = false;
};

// Answers the words of `script` in turn (the last one repeats) and counts what it is told.
class ScriptedRule : public game_AIRule_Base {
public:
    std::vector<uint16_t> script{5};
    size_t next = 0;
    int32_t observed = 0;
    int32_t thought = 0;
    uint16_t Think(gameCharacter*) override
    {
        ++thought;
        const uint16_t word = script[next < script.size() ? next : script.size() - 1];
        ++next;
        return word;
    }
    void Observe(gameCharacter*) override { ++observed; }
};

// A ball as the ball games' computer players read it: where it is, how it moves, its
// holder byte (0..3 held by player n, 4..7 thrown by player n - 4, 8 free), state, kind and
// the player a throw aims at.
class TestBall : public gameItem {
public:
    void SetActive(int32_t) override {}
    int32_t GetKind() const override { return kind; }
    bool IsHeld() const override { return holder < 4; }
    bool IsThrown() const override { return holder >= 4 && holder < 8; }
    int32_t GetOwnerPlayer() const override { return holder < 8 ? holder & 3 : -1; }
    int32_t GetState() const override { return state; }
    int32_t GetThrowTarget() const override { return IsThrown() ? target : -1; }
    bool GetPosition(float out[3]) const override
    {
        out[0] = position[0], out[1] = position[1], out[2] = position[2];
        return true;
    }
    float* GetMoveVector() override { return velocity; }
    void GetSize(float out[3]) const override { out[0] = out[1] = out[2] = 0.6f; }
    bool IsLaunchFlagSet() const override { return inFlight; }

    int32_t kind = 12, holder = 8, state = 0, target = -1;
    float position[3] = {}, velocity[3] = {};
    bool inFlight = false;
};

// Every stage-collision test of the race answers `flags` (and no hit point) for the length of
// a scope.
inline int32_t& ScopedSegmentFlags()
{
    static int32_t flags = 0;
    return flags;
}
class SegmentFlagsScope {
public:
    explicit SegmentFlagsScope(int32_t flags)
    {
        ScopedSegmentFlags() = flags;
        SetRunSegmentTest([](const float*, const float*, float*) { return ScopedSegmentFlags(); });
    }
    ~SegmentFlagsScope() { SetRunSegmentTest(nullptr); }
    SegmentFlagsScope(const SegmentFlagsScope&) = delete;
    SegmentFlagsScope& operator=(const SegmentFlagsScope&) = delete;
};

}  // namespace ai_test
