// The survival hub in the real game binary, headless on the test content set: a returning
// player whose save has unlocked the survival mode decides the main menu's survival entry,
// the hub loads and opens its title (the survival tutorial already seen), the script backs
// out of the title and the main menu comes back. On a save holding owned items the title's
// second entry opens the equipment screen, an item is worn in HEAD and the next run wears it. The survival road's end-to-end script goes
// from the hub to a run and back (from scene 16 on a fresh save, and from the main menu's
// entry), and the seeded match file's run ends in the hub with its result. Off-screen, the
// title after its opening, the tutorial's first page over it, the course select, a story page
// and the ranking are pictured, and so are the equipment screen's part select, its item list
// with a candidate's changes, an item's technique window, a technique's text over it, the
// player-rank popup, the sort pane with a key marked, the filter pane scrolled with two
// techniques marked, the HEAD list sorted by rarity descending, a my-set question over the screen and the my-set list with one set.
#include "app/MatchFileRun.h"
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/SurvivalMySets.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"

namespace {

namespace fs = std::filesystem;

using game_binary::kHandOver;
using game_binary::PadAnswers;
using game_binary::Steps;

constexpr int32_t kSurvivalTutorialSeen = 4096;

// One owned item of a save: serial, part, equipment id, rarity, the four stats and techniques
// (id, level), worn or not.
struct OwnedEntry {
    uint32_t serial;
    uint8_t part;
    uint16_t id;
    uint8_t rarity;
    uint16_t stat;
    std::vector<std::pair<uint8_t, uint8_t>> techniques;
    bool worn;
};

// The save's owned equipment: the entries and their count, the survival mode unlocked.
void StoreOwnedEquipment(SystemData& record, const std::vector<OwnedEntry>& entries)
{
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    const int32_t one = 1;
    std::memcpy(bytes + CSaveDataManager::kSurvivalUnlockedWord, &one, sizeof one);
    for (size_t i = 0; i < entries.size(); ++i) {
        const OwnedEntry& e = entries[i];
        Survival_Equipment item;
        item.serial = e.serial, item.part = e.part, item.equipmentId = e.id, item.rarity = e.rarity;
        if (e.stat != 0)
            item.speed = e.stat, item.stamina = uint16_t(e.stat + 2), item.power = uint16_t(e.stat + 4), item.guts = e.stat;
        for (size_t k = 0; k < e.techniques.size() && k < 3; ++k)
            item.techniques[k] = e.techniques[k].first, item.techniqueLevels[k] = e.techniques[k].second;
        item.equipped = e.worn ? 1 : 0;
        item.WriteEntry(bytes + SurvivalSave::kEquipmentOffset + i * Survival_Equipment::kSavedSize);
    }
    const uint16_t count = uint16_t(entries.size());
    std::memcpy(bytes + SurvivalSave::kEquipmentCountOffset, &count, sizeof count);
}

class SurvivalHubBinary : public game_binary::ScriptedGameBinary {
protected:
    void PrepareSurvivalSave(bool tutorialSeen)
    {
        PrepareSave(true, tutorialSeen ? kSurvivalTutorialSeen : 0, [](SystemData& r) {
            auto* words = reinterpret_cast<uint8_t*>(&r);
            const int32_t one = 1;
            std::memcpy(words + CSaveDataManager::kSurvivalUnlockedWord, &one, sizeof one);
        });
    }
    // Down three times onto the survival entry, then A.
    static std::string SurvivalEntryPresses(int from)
    {
        std::string script;
        for (int i = 0; i < 3; ++i)
            script += std::to_string(from + 12 * i) + " 0 down\n" + std::to_string(from + 12 * i + 3) + " 0\n";
        script += std::to_string(from + 50) + " 0 a\n" + std::to_string(from + 53) + " 0\n";
        return script;
    }
};

TEST_F(SurvivalHubBinary, TheMenusSurvivalEntryOpensTheHubAndBackReturnsToTheMenu)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        PrepareSurvivalSave(true);
        ASSERT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "7"}}), 0);
        const int handOver = FrameBefore(kHandOver);
        const int input = FrameBefore("mainmenu: input");
        ASSERT_GT(handOver, 0) << Stderr();
        ASSERT_GT(input, handOver) << Stderr();
        // The title's opening runs 70 frames after the hub has loaded; back well after it.
        const int back = input + 40 + 50 + 400;
        const std::string script = PadAnswers(handOver + 20) + SurvivalEntryPresses(input + 40) +
                                   std::to_string(back) + " 0 b\n" + std::to_string(back + 3) + " 0\n";
        PrepareSurvivalSave(true);
        ASSERT_EQ(Run(script, back + 600, {{"FERROLUNE_SCENE", "7"}}), 0);
        if (FrameBefore(kHandOver) != handOver)
            continue;
        ExpectInOrder({"mainmenu: input", "mainmenu: scene 16 requested", "survival: sub-scene 0",
                       "survival: hub loaded", "survival: exit code 2", "mainmenu: input"});
        const std::string err = Stderr();
        EXPECT_EQ(err.find("scene 16 (SCENE_CSurvival) is not built yet"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the hand-over came on another frame in every second run";
}

// The end-to-end script of the survival road (content/test/scripts/survival-road.txt).
std::string RoadScript()
{
    return game_binary::ReadText(fs::path(test_support::SourceDir()) / "content/test/scripts/survival-road.txt");
}

// The survival notes of a run's stderr and the main menu's entries, one a line.
std::string RoadTrace(const std::string& err)
{
    std::istringstream lines(err);
    std::string trace;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("survival", 0) == 0 || line == "mainmenu: main menu")
            trace += line + "\n";
    return trace;
}

// The road's notes in their order: the hub, the course select, the story, the run to its
// result, the hub after it with the obtained equipment and the tips, the title and the main
// menu.
const std::vector<std::string> kRoadNotes = {
    "survival: sub-scene 0", "survival: hub loaded",  "survival: sub-scene 7",
    "survival: sub-scene 5", "survival: exit code 1", "event: match event MatchStart started",
    "survival run: result",  "survival run: result finished", "survival: sub-scene 2", "survival: hub loaded",
    "survival: sub-scene 6", "survival: sub-scene 0", "survival: exit code 2",
    "mainmenu: main menu"};

// The finished run's distance as its result popup said it (-1 without the note).
int32_t ResultDistance(const std::string& err)
{
    const std::string head = "distance ";
    const size_t at = err.find(head, err.find("survival run: result "));
    return at == std::string::npos ? -1 : std::atoi(err.c_str() + at + head.size());
}

// The survival road from the hub on a fresh save, seeded, driven by the end-to-end script:
// the tutorial closed, the course select, course 0, its story skipped, the run to its result,
// back in the hub with the run entered in the ranking, the tips, the title and out to the
// main menu. Two runs write the same notes in the same order.
TEST_F(SurvivalHubBinary, TheRoadFromTheHubGoesToARunAndBackToTheMainMenu)
{
    const std::string script = RoadScript();
    ASSERT_FALSE(script.empty());
    const std::vector<std::pair<std::string, std::string>> env = {{"FERROLUNE_SCENE", "16"}, {"FERROLUNE_SEED", "5"}};
    std::string traces[2];
    stopAtNote = "mainmenu: main menu";
    for (std::string& trace : traces) {
        ASSERT_EQ(Run(script, 30000, env), 0) << Stderr();
        ExpectInOrder(kRoadNotes);
        const std::string err = Stderr();
        // The run's record in the save's ranking (the save after the tips wrote it).
        const std::string save = game_binary::ReadText(SaveFolder() / "save.dat");
        ASSERT_EQ(save.size(), size_t(SystemData::kSize));
        std::vector<int32_t> distances;
        for (size_t i = 0; i < 10; ++i) {
            int32_t frames = 0, distance = 0;
            std::memcpy(&frames, save.data() + 0x333E2 + 92 * i + 64, 4);
            std::memcpy(&distance, save.data() + 0x333E2 + 92 * i + 68, 4);
            if (frames > 0)
                distances.push_back(distance);
        }
        EXPECT_EQ(distances, std::vector<int32_t>{ResultDistance(err)}) << err;
        // The run found one item, kept on the obtained-equipment screen: it is owned, new
        // and first obtained no longer, its id in the obtained set; no points were paid.
        const auto* bytes = reinterpret_cast<const uint8_t*>(save.data());
        uint16_t count = 0;
        std::memcpy(&count, bytes + SurvivalSave::kEquipmentCountOffset, sizeof count);
        ASSERT_EQ(count, 1) << err;
        const Survival_Equipment kept(bytes + SurvivalSave::kEquipmentOffset, nullptr);
        EXPECT_EQ(kept.equipmentId, 1);
        EXPECT_EQ(kept.part, 0);
        EXPECT_NE(kept.serial, 0u);
        EXPECT_EQ(kept.equipped, 0);
        EXPECT_EQ(bytes[SurvivalSave::kObtainedSetOffset], 1u << 1) << "id 1";
        int64_t points = -1;
        std::memcpy(&points, bytes + SurvivalSave::kPointsOffset, sizeof points);
        EXPECT_EQ(points, 0);
        trace = RoadTrace(err);
    }
    stopAtNote.clear();
    EXPECT_EQ(traces[0], traces[1]);
}

// The same road from the main menu's survival entry with a returning player's save (the
// survival tutorial seen): the script's hub half after the entry, whose first tutorial
// press opens the course select instead.
TEST_F(SurvivalHubBinary, FromTheMainMenuTheSameRoadStartsAtTheSurvivalEntry)
{
    const std::string road = RoadScript();
    const size_t hub = road.find("wait survival: sub-scene 0");
    ASSERT_NE(hub, std::string::npos);
    const std::string script = PadAnswers(3000) + "wait mainmenu: input\n+40 0 down\n+43 0\n+52 0 down\n+55 0\n" +
                               "+64 0 down\n+67 0\n+90 0 a\n+93 0\n" + road.substr(hub);
    PrepareSurvivalSave(true);
    stopAtNote = "survival: exit code 2";
    ASSERT_EQ(Run(script, 30000, {{"FERROLUNE_SCENE", "7"}, {"FERROLUNE_SEED", "5"}}), 0) << Stderr();
    stopAtNote.clear();
    std::vector<std::string> notes = {"mainmenu: input", "mainmenu: scene 16 requested"};
    notes.insert(notes.end(), kRoadNotes.begin(), kRoadNotes.end() - 1);
    ExpectInOrder(notes);
}

// The equipment screen on a save holding owned items (HEAD: two, none worn; BODY: one worn),
// seeded, from scene 16: the title's second entry, decide on HEAD, decide on the list's first
// row, back to the title; then the road's course select, story and run, whose find is kept.
// The stored owned list has one HEAD item worn and the run's record in the ranking carries its
// equipment id.
TEST_F(SurvivalHubBinary, AnItemWornInHeadIsStoredAndTheNextRunWearsIt)
{
    const std::string road = RoadScript();
    const size_t course = road.find("# Course 0");
    ASSERT_NE(course, std::string::npos);
    const std::string script = PadAnswers(2000) + "wait survival: sub-scene 0\n" +
                               "+100 0 down\n+103 0\n+130 0 a\n+133 0\nwait survival: sub-scene 1\n+2 0\n" +
                               "+20 0 a\n+23 0\n+50 0 a\n+53 0\n+80 0 b\n+83 0\nwait survival: sub-scene 0\n+2 0\n" +
                               "+60 0 up\n+63 0\n+90 0 a\n+93 0\nwait survival: sub-scene 7\n+2 0\n" + road.substr(course);
    PrepareSave(true, kSurvivalTutorialSeen, [](SystemData& r) {
        // No stats and no techniques: the run's runner stays as weak as without them.
        StoreOwnedEquipment(r, {{102, 0, 6, 1, 0, {}, false}, {103, 0, 1, 0, 0, {}, false}, {201, 1, 2, 1, 0, {}, true}});
    });
    stopAtNote = "survival: exit code 2";
    ASSERT_EQ(Run(script, 30000, {{"FERROLUNE_SCENE", "16"}, {"FERROLUNE_SEED", "5"}}), 0) << Stderr();
    stopAtNote.clear();
    ExpectInOrder({"survival: sub-scene 1", "survival: sub-scene 0", "survival: sub-scene 7", "survival: exit code 1",
                   "survival run: result finished", "survival: hub loaded"});
    const std::string err = Stderr();
    EXPECT_EQ(err.find("of the equipment screen is not built yet"), std::string::npos) << err;
    const std::string save = game_binary::ReadText(SaveFolder() / "save.dat");
    ASSERT_EQ(save.size(), size_t(SystemData::kSize));
    const auto* bytes = reinterpret_cast<const uint8_t*>(save.data());
    uint16_t count = 0;
    std::memcpy(&count, bytes + SurvivalSave::kEquipmentCountOffset, sizeof count);
    ASSERT_EQ(count, 4) << "the three owned and the one the run found, kept by the road's script";
    uint16_t wornHead = 0;
    int32_t headsWorn = 0;
    for (size_t i = 0; i < count; ++i) {
        const Survival_Equipment item(bytes + SurvivalSave::kEquipmentOffset + i * Survival_Equipment::kSavedSize,
                                      nullptr);
        if (item.part == 0 && item.equipped != 0)
            ++headsWorn, wornHead = item.equipmentId;
        if (item.part == 1) {
            EXPECT_EQ(item.equipped, 1) << "BODY stays worn";
        }
    }
    ASSERT_EQ(headsWorn, 1) << err;
    // The run's record: its five equipment words, HEAD to FEET.
    bool found = false;
    for (size_t i = 0; i < 10 && !found; ++i) {
        const uint8_t* record = bytes + 0x333E2 + 92 * i;
        int32_t frames = 0;
        std::memcpy(&frames, record + 64, 4);
        if (frames <= 0)
            continue;
        found = true;
        uint32_t words[5];
        std::memcpy(words, record + 72, sizeof words);
        EXPECT_EQ(words[0], wornHead);
        EXPECT_EQ(words[1], 2u);
        for (int32_t k = 2; k < 5; ++k)
            EXPECT_EQ(words[k], 65535u) << "position " << k;
    }
    EXPECT_TRUE(found) << err;
}

// On the equipment screen the HEAD list is sorted by rarity descending in the sort window (Y,
// down onto "rarity", A; down to the order row, right onto "descending", A; down to OK, A), then
// the worn items go into my-sets 1 and 2 (RB, A and yes; down, A and yes) and set 1 is
// discarded (up, X and yes): the save holds set 2 alone, with the worn serials.
TEST_F(SurvivalHubBinary, TheSortWindowAndTheMySetsAnswerAndTheSaveHoldsTheSetArea)
{
    std::string script = PadAnswers(2000) + "wait survival: sub-scene 0\n" +
                         "+100 0 down\n+103 0\n+130 0 a\n+133 0\nwait survival: sub-scene 1\n+2 0\n";
    const char* presses[] = {"a", "y", "down", "a", "down", "down", "down", "down", "right", "a", "down", "a",
                             nullptr, "b", "rb", "a", "a", nullptr, "down", "a", "a", nullptr, "up", "x", "a", nullptr,
                             "b"};
    int at = 20;
    for (const char* key : presses) {
        if (key == nullptr) {
            at += 90;  // the window's or the popup's closing, the save
            continue;
        }
        script += "+" + std::to_string(at) + " 0 " + key + "\n+" + std::to_string(at + 3) + " 0\n";
        at += key == std::string("y") || key == std::string("rb") || key == std::string("x") ? 45 : 30;
    }
    PrepareSave(true, kSurvivalTutorialSeen, [](SystemData& r) {
        StoreOwnedEquipment(r, {{101, 0, 1, 0, 20, {{1, 3}}, true},
                                {102, 0, 6, 2, 45, {}, false},
                                {103, 0, 7, 1, 10, {}, false},
                                {201, 1, 2, 1, 15, {{3, 2}}, true}});
    });
    ASSERT_EQ(Run(script + "+" + std::to_string(at + 200) + " 0\n", 8000,
                  {{"FERROLUNE_SCENE", "16"}, {"FERROLUNE_SEED", "5"}}),
              0)
        << Stderr();
    const std::string err = Stderr();
    EXPECT_EQ(err.find("not built yet"), std::string::npos) << err;
    const std::string save = game_binary::ReadText(SaveFolder() / "save.dat");
    ASSERT_EQ(save.size(), size_t(SystemData::kSize)) << err;
    const auto* area = reinterpret_cast<const uint8_t*>(save.data()) + SurvivalMySetList::kSaveOffset;
    uint8_t expected[SurvivalMySetList::kSets * SurvivalMySetList::kSetSize] = {};
    expected[21] = 1;
    expected[22] = 101;  // HEAD
    expected[26] = 201;  // BODY
    for (size_t i = 0; i < sizeof expected; ++i)
        EXPECT_EQ(area[i], expected[i]) << "byte " << i << "\n" << err;
}

// The seeded survival match file: the run plays to its result and the match scene hands over
// to the hub, whose visit after a run that obtained equipment opens the obtained-equipment
// screen: the run's result reached the context.
class SurvivalRunToHub : public game_binary::MatchFileRunner {};

TEST_F(SurvivalRunToHub, TheRunEndsInTheHubWithItsResult)
{
    const Run run = RunMatch(ExampleMatch("kivtan-one-runner.json"), "7", 22000);
    EXPECT_EQ(run.err.find("scene 16 (SCENE_CSurvival) is not built yet"), std::string::npos) << run.err;
    const size_t finished = run.err.find("survival run: result finished");
    ASSERT_NE(finished, std::string::npos) << run.err;
    EXPECT_NE(run.err.find("survival: hub loaded", finished), std::string::npos) << run.err;
    // The run obtained equipment: the visit opens on the obtained-equipment screen.
    const size_t obtained = run.err.find("survival: sub-scene 2", finished);
    ASSERT_NE(obtained, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("survival: sub-scene 6", finished), std::string::npos) << run.err;
}

// Pictures on SDL's off-screen driver, seeded, each at a quarter of its size against the
// reviewed references in tests/app/reference: the title after its opening (the tutorial
// seen) and the tutorial's first page over it (not seen). The frames come from a first run,
// which a second run of the same hand-over repeats.
TEST_F(SurvivalHubBinary, PicturesOfTheTitleAfterItsOpeningAndOfTheTutorialOverIt)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    bool pictured[2] = {false, false};
    for (int attempt = 0; attempt < 4 && !(pictured[0] && pictured[1]); ++attempt) {
        for (int seen = 0; seen < 2; ++seen) {
            if (pictured[seen])
                continue;
            PrepareSurvivalSave(seen == 1);
            ASSERT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "7"}}), 0);
            const int handOver = FrameBefore(kHandOver);
            const int input = FrameBefore("mainmenu: input");
            ASSERT_GT(input, handOver) << Stderr();
            PrepareSurvivalSave(seen == 1);
            ASSERT_EQ(Run(PadAnswers(handOver + 20) + SurvivalEntryPresses(input + 40), input + 500,
                          {{"FERROLUNE_SCENE", "7"}}),
                      0);
            const int loaded = FrameBefore("survival: hub loaded");
            ASSERT_GT(loaded, input) << Stderr();
            const std::string name = seen ? "survival-title.png" : "survival-tutorial.png";
            const fs::path shot = test_support::ArtifactFolder() / name;
            PrepareSurvivalSave(seen == 1);
            ASSERT_EQ(Run(PadAnswers(handOver + 20) + SurvivalEntryPresses(input + 40), loaded + 190,
                          {{"SDL_VIDEODRIVER", "offscreen"},
                           {"SDL_AUDIODRIVER", "dummy"},
                           {"FERROLUNE_SEED", "5"},
                           {"FERROLUNE_SCENE", "7"},
                           {"FERROLUNE_SCREENSHOT", std::to_string(loaded + 160) + ":" + shot.string()}},
                          /*headless=*/false),
                      0)
                << Stderr();
            if (FrameBefore(kHandOver) != handOver || FrameBefore("survival: hub loaded") != loaded)
                continue;
            plat::gpu::Image image;
            ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << name << "\n" << Stderr();
            ASSERT_EQ(image.width, 1920u);
            EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / name, 6)) << name;
            pictured[seen] = true;
        }
    }
    EXPECT_TRUE(pictured[0] && pictured[1]) << "the hub came on another frame in every second run";
}

// `count` presses of down, 12 frames apart from `from` (as offsets after the last wait).
std::string FilterRowPresses(int from, int count)
{
    std::string script;
    for (int i = 0; i < count; ++i)
        script += "+" + std::to_string(from + 12 * i) + " 0 down\n+" + std::to_string(from + 12 * i + 3) + " 0\n";
    return script;
}

// Pictures of the road's screens on SDL's off-screen driver, seeded, each at a quarter of its
// size against the reviewed references in tests/app/reference, taken a fixed number of frames
// after the screen's note: the course select on course 0 with courses 1-4 locked, the first
// story page while it types, the ranking of three stored runs, and the equipment screen.
TEST_F(SurvivalHubBinary, PicturesOfTheCourseSelectAStoryPageTheRankingAndTheEquipmentScreen)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    const std::string toTitle = PadAnswers(2000) + "wait survival: sub-scene 0\n";
    const std::string toTaxi = toTitle + "+100 0 a\n+103 0\nwait survival: sub-scene 7\n+2 0\n";
    const std::string toEquip = toTitle + Steps({{100, "down"}, {130, "a"}}) + "wait survival: sub-scene 1\n+2 0\n";
    // The HEAD list on its second item, and the sort window opened over the HEAD list (Y).
    const std::string toHeadCandidate = toEquip + Steps({{20, "a"}, {50, "down"}});
    const std::string toSortWindow = toEquip + Steps({{20, "a"}, {50, "y"}});
    struct Picture {
        const char* name;
        std::string script;
        int after;
        bool withRuns;
    } pictures[] = {
        {"survival-course-select.png", toTaxi, 60, false},
        {"survival-story.png", toTaxi + "+30 0 a\n+33 0\nwait survival: sub-scene 5\n+2 0\n", 14, false},
        {"survival-ranking.png",
         toTitle + "+100 0 down\n+103 0\n+115 0 down\n+118 0\n+130 0 a\n+133 0\nwait survival: sub-scene 4\n+2 0\n",
         40, true},
        // The equipment screen on owned items: the part select with the loadout's techniques;
        // the HEAD list on a candidate with its stat changes; its technique window (LB); the
        // text of its second technique (X for the window's cursor, down, A) over the screen.
        {"survival-equip-parts.png", toEquip, 30, false},
        {"survival-equip-list.png", toHeadCandidate, 80, false},
        {"survival-equip-abilities.png", toHeadCandidate + Steps({{80, "lb"}}), 110, false},
        {"survival-equip-text.png", toHeadCandidate + Steps({{80, "lb"}, {100, "x"}, {120, "down"}, {140, "a"}}), 190,
         false},
        // The player-rank popup (Y) over the part select.
        {"survival-equip-rank.png", toEquip + Steps({{20, "y"}}), 70, false},
        // The sort and filter window (Y in the HEAD list): the sort pane with "rarity" marked
        // (down onto the first row's right cell, A); the filter pane (RB) scrolled to row 8 with
        // techniques 14 and 13 marked (A on the right box, left, A).
        {"survival-equip-sort.png", toSortWindow + Steps({{90, "down"}, {110, "a"}}), 150, false},
        {"survival-equip-filter.png",
         toSortWindow + Steps({{90, "rb"}}) + FilterRowPresses(110, 9) + Steps({{230, "a"}, {245, "left"}, {260, "a"}}),
         290, false},
        // The HEAD list after the window's answer: rarity descending (down to the order row,
        // right onto "descending", A; down to OK, A), the rarer item first.
        {"survival-equip-sorted.png",
         toSortWindow + Steps({{90, "down"}, {110, "a"}}) + FilterRowPresses(130, 4) +
             Steps({{190, "right"}, {210, "a"}, {230, "down"}, {250, "a"}}),
         360, false},
        // The my-sets (RB in the part select): the register question over the screen, and the
        // list with set 1 registered after yes.
        {"survival-equip-myset-question.png", toEquip + Steps({{20, "rb"}, {50, "a"}}), 80, false},
        {"survival-equip-myset.png", toEquip + Steps({{20, "rb"}, {50, "a"}, {90, "a"}}), 160, false},
    };
    for (const Picture& p : pictures) {
        PrepareSave(true, kSurvivalTutorialSeen, [&p](SystemData& r) {
            auto* bytes = reinterpret_cast<uint8_t*>(&r);
            const int32_t one = 1;
            std::memcpy(bytes + CSaveDataManager::kSurvivalUnlockedWord, &one, sizeof one);
            const bool equipment = std::string(p.name).find("equip") != std::string::npos;
            if (equipment) {
                const uint32_t rank = 3;
                const uint64_t experience = 2450;
                std::memcpy(reinterpret_cast<uint8_t*>(&r) + SurvivalSave::kRankOffset, &rank, sizeof rank);
                std::memcpy(reinterpret_cast<uint8_t*>(&r) + SurvivalSave::kExperienceOffset, &experience,
                            sizeof experience);
            }
            if (equipment)
                StoreOwnedEquipment(r, {{101, 0, 1, 0, 20, {{1, 3}, {2, 2}}, true},
                                        {102, 0, 6, 1, 45, {{1, 2}, {5, 1}}, false},
                                        {201, 1, 2, 1, 15, {{3, 2}}, true},
                                        {301, 2, 3, 2, 25, {{4, 4}, {1, 1}}, true},
                                        {501, 4, 5, 0, 8, {}, false}});
            if (!p.withRuns)
                return;
            // Three runs: (end time, play frames, distance), the worn equipment none.
            const int64_t runs[3][3] = {{1700000000, 5 * 3600 + 7 * 60, 1200},
                                        {1700086400, 216000, 3050},
                                        {1700172800, 2 * 3600, 860}};
            for (int32_t i = 0; i < 3; ++i) {
                uint8_t* record = bytes + 0x333E2 + 92 * i;
                std::memcpy(record, &runs[i][0], 8);
                const int32_t frames = int32_t(runs[i][1]), distance = int32_t(runs[i][2]);
                std::memcpy(record + 64, &frames, 4);
                std::memcpy(record + 68, &distance, 4);
                for (int32_t k = 0; k < 5; ++k) {
                    const uint32_t none = 65535;
                    std::memcpy(record + 72 + 4 * k, &none, 4);
                }
            }
        });
        const fs::path shot = test_support::ArtifactFolder() / p.name;
        fs::remove(shot);
        ASSERT_EQ(Run(p.script, 6000,
                      {{"SDL_VIDEODRIVER", "offscreen"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"TZ", "UTC"},
                       {"FERROLUNE_SEED", "5"},
                       {"FERROLUNE_SCENE", "16"},
                       {"FERROLUNE_SCREENSHOT", "w" + std::to_string(p.after) + ":" + shot.string()}},
                      /*headless=*/false),
                  0)
            << p.name << "\n" << Stderr();
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << p.name << "\n" << Stderr();
        ASSERT_EQ(image.width, 1920u);
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / p.name, 6)) << p.name;
    }
}

// Pictures of the obtained-equipment screen after the seeded road's run, on a save whose
// worn HEAD item (no stats, so the run is the road's) the new HEAD item is compared with:
// the list with the new item under the cursor, then keep-all (RB) and the confirmation
// (Start) over the screen.
TEST_F(SurvivalHubBinary, PicturesOfTheObtainedEquipmentAndItsConfirmation)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    const std::string road = RoadScript();
    const size_t course = road.find("# Course 0");
    const size_t obtained = road.find("wait survival: sub-scene 2\n");
    ASSERT_NE(course, std::string::npos);
    ASSERT_NE(obtained, std::string::npos);
    const std::string toObtained = PadAnswers(2000) + "wait survival: sub-scene 0\n+100 0 a\n+103 0\n" +
                                   "wait survival: sub-scene 7\n+2 0\n" + road.substr(course, obtained - course) +
                                   "wait survival: sub-scene 2\n+2 0\n";
    struct Picture {
        const char* name;
        std::string script;
        int after;
    } pictures[] = {
        {"survival-obtained-list.png", toObtained, 40},
        {"survival-obtained-confirm.png", toObtained + "+30 0 rb\n+33 0\n+60 0 start\n+63 0\n", 110},
    };
    for (const Picture& p : pictures) {
        PrepareSave(true, kSurvivalTutorialSeen, [](SystemData& r) {
            StoreOwnedEquipment(r, {{102, 0, 6, 1, 0, {}, true}, {201, 1, 2, 1, 0, {}, false}});
        });
        const fs::path shot = test_support::ArtifactFolder() / p.name;
        fs::remove(shot);
        ASSERT_EQ(Run(p.script, 30000,
                      {{"SDL_VIDEODRIVER", "offscreen"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"TZ", "UTC"},
                       {"FERROLUNE_SEED", "5"},
                       {"FERROLUNE_SCENE", "16"},
                       {"FERROLUNE_SCREENSHOT", "w" + std::to_string(p.after) + ":" + shot.string()}},
                      /*headless=*/false),
                  0)
            << p.name << "\n" << Stderr();
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << p.name << "\n" << Stderr();
        ASSERT_EQ(image.width, 1920u);
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / p.name, 6)) << p.name;
    }
}

// Pictures of the sell screen, from the equipment screen's LB, on owned HEAD items (the worn
// one first, then the others, two marked for sale with A), of the sale confirmation over it
// (Start), and of the power-up window (RT) with the miles covering the cost and not.
TEST_F(SurvivalHubBinary, PicturesOfTheSellScreenItsConfirmationAndThePowerUpWindow)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    const std::string toSell = PadAnswers(2000) + "wait survival: sub-scene 0\n+100 0 down\n+103 0\n+130 0 a\n+133 0\n" +
                               "wait survival: sub-scene 1\n+20 0 lb\n+23 0\nwait survival: sub-scene 3\n+2 0\n";
    const std::string marked = toSell + Steps({{20, "down"}, {40, "a"}, {60, "down"}, {80, "a"}});
    // Down to the second item, RT for the power-up window, then right.
    const std::string powerUp = toSell + Steps({{20, "down"}, {40, "rt"}, {80, "right"}});
    struct Picture {
        const char* name;
        std::string script;
        int after;
        uint64_t miles;
    } pictures[] = {
        {"survival-sell-list.png", marked, 110, 5000},
        {"survival-sell-confirm.png", marked + Steps({{100, "start"}}), 150, 5000},
        {"survival-powerup.png", powerUp, 110, 5000},
        {"survival-powerup-short.png", powerUp, 110, 300},
    };
    for (const Picture& p : pictures) {
        PrepareSave(true, kSurvivalTutorialSeen, [&p](SystemData& r) {
            StoreOwnedEquipment(r, {{101, 0, 1, 0, 20, {{1, 3}, {2, 2}}, true},
                                    {102, 0, 6, 1, 45, {{1, 2}, {5, 1}}, false},
                                    {103, 0, 1, 0, 12, {}, false},
                                    {201, 1, 2, 1, 15, {{3, 2}}, true}});
            std::memcpy(reinterpret_cast<uint8_t*>(&r) + SurvivalSave::kMilesOffset, &p.miles, sizeof p.miles);
        });
        const fs::path shot = test_support::ArtifactFolder() / p.name;
        fs::remove(shot);
        ASSERT_EQ(Run(p.script, 6000,
                      {{"SDL_VIDEODRIVER", "offscreen"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"TZ", "UTC"},
                       {"FERROLUNE_SEED", "5"},
                       {"FERROLUNE_SCENE", "16"},
                       {"FERROLUNE_SCREENSHOT", "w" + std::to_string(p.after) + ":" + shot.string()}},
                      /*headless=*/false),
                  0)
            << p.name << "\n" << Stderr();
        EXPECT_EQ(Stderr().find("is not built yet"), std::string::npos) << Stderr();
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << p.name << "\n" << Stderr();
        ASSERT_EQ(image.width, 1920u);
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / p.name, 6)) << p.name;
    }
}

} // namespace
