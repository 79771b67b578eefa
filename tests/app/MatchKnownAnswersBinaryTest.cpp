// The known answers of the example matches: each file of content/test/matches played by the
// real binary, headless and undrawn, with its seed and pad 0 pressing A every 30 match frames,
// writes the trace of its first match frame for frame as the last time its answer was
// written (match-known-answers.txt: the frames of that first match and their MD5). A change
// that is to keep the match's behaviour keeps every answer; one that changes it on purpose
// writes them again (FERROLUNE_WRITE_REFERENCES=1) and says in its commit what changed.
#include "app/GameBinaryFixture.h"
#include "app/MatchTraces.h"
#include "platform/Md5.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game_binary::GameBinary;

fs::path MatchFolder() { return fs::path(test_support::SourceDir()) / "content" / "test" / "matches"; }
fs::path AnswerFile() { return fs::path(test_support::SourceDir()) / "tests" / "app" / "match-known-answers.txt"; }

constexpr const char* kRegenerate =
    "FERROLUNE_WRITE_REFERENCES=1 ctest --test-dir build/default -R MatchKnownAnswerBinary";
// Every example match runs with this seed unless its answer line names another.
constexpr const char* kSeed = "7";
// Frames of the start-up before the hand-over (some 900) and of the result after the match:
// the frame budget of a run is its match's frames and this.
constexpr int kFramesAround = 4000;

// One line of the answer file: "FILE seed S frames N md5 DIGEST".
struct KnownAnswer {
    std::string seed = kSeed;
    int frames = 0;
    std::string md5;
};

std::map<std::string, KnownAnswer> ReadAnswers(const std::string& text)
{
    std::map<std::string, KnownAnswer> answers;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string file, seedWord, framesWord, md5Word;
        KnownAnswer answer;
        if (words >> file >> seedWord >> answer.seed >> framesWord >> answer.frames >> md5Word >> answer.md5 &&
            seedWord == "seed" && framesWord == "frames" && md5Word == "md5")
            answers[file] = answer;
        else
            answers["(malformed) " + line] = KnownAnswer{};
    }
    return answers;
}

constexpr const char* kAnswerHeader =
    "# The known answers of the example matches (content/test/matches), checked by\n"
    "# MatchKnownAnswersBinaryTest.cpp: the match file, the seed, the frames of the first match\n"
    "# in the trace and the MD5 of those lines. Written by\n"
    "#   FERROLUNE_WRITE_REFERENCES=1 ctest --test-dir build/default -R MatchKnownAnswerBinary\n"
    "# only in a commit that says which behaviour changed them.\n";

std::string WriteAnswers(const std::map<std::string, KnownAnswer>& answers)
{
    std::string text = kAnswerHeader;
    for (const auto& [file, a] : answers)
        text += file + " seed " + a.seed + " frames " + std::to_string(a.frames) + " md5 " + a.md5 + "\n";
    return text;
}

// The cases run side by side, each in a process of its own: the file is changed under a lock.
void StoreAnswer(const std::string& file, const KnownAnswer& answer)
{
    FILE* f = std::fopen(AnswerFile().c_str(), "a+");
    ASSERT_NE(f, nullptr) << AnswerFile();
    flock(fileno(f), LOCK_EX);
    std::map<std::string, KnownAnswer> answers = ReadAnswers(game_binary::ReadText(AnswerFile()));
    answers[file] = answer;
    const std::string text = WriteAnswers(answers);
    std::ofstream(AnswerFile(), std::ios::trunc) << text;
    flock(fileno(f), LOCK_UN);
    std::fclose(f);
}

std::vector<std::string> ExampleMatches()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(MatchFolder()))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The first match of a trace: its lines up to the line where a later match starts again at
// frame 1 (a series goes on to its next event).
std::string FirstMatch(const std::string& trace, int* frames)
{
    const std::vector<std::string> lines = game_binary::TraceLines(trace);
    std::string first;
    *frames = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0 && lines[i].compare(0, 2, "1 ") == 0)
            break;
        first += lines[i] + "\n";
        ++*frames;
    }
    return first;
}

std::string Md5Hex(const std::string& text)
{
    char hex[32];
    plat::md5::ToHex(plat::md5::Compute(text.data(), text.size()), hex);
    return std::string(hex, sizeof hex);
}

class MatchKnownAnswerBinary : public GameBinary, public ::testing::WithParamInterface<std::string> {};

TEST_P(MatchKnownAnswerBinary, TheTraceIsTheKnownOne)
{
    const std::string file = GetParam();
    const bool write = [] {
        const char* w = std::getenv("FERROLUNE_WRITE_REFERENCES");
        return w != nullptr && *w != '\0' && std::string(w) != "0";
    }();
    const std::map<std::string, KnownAnswer> answers = ReadAnswers(game_binary::ReadText(AnswerFile()));
    const auto known = answers.find(file);
    if (known == answers.end() && !write)
        FAIL() << file << " has no known answer in " << AnswerFile().string() << "; write it with " << kRegenerate;
    const KnownAnswer expected = known != answers.end() ? known->second : KnownAnswer{};

    const fs::path trace = dir_ / "match-trace.txt";
    env_ = {{"FERROLUNE_MATCH", (MatchFolder() / file).string()},
            {"FERROLUNE_SEED", expected.seed},
            {"FERROLUNE_TRACE_MATCH", trace.string()}};
    AnswerWithOk();
    {
        std::ofstream pads(dir_ / "answers.txt", std::ios::app);
        // Through the longest match: a survival run's result waits for a press.
        for (int frame = 1; frame < 40000; frame += 30)
            pads << "m" << frame << " 0 a\nm" << frame + 2 << " 0\n";
    }
    // A first run to write the answer goes on to the longest budget; a check needs only the
    // frames of the answer.
    const int budget = write ? kBootFrames : expected.frames + kFramesAround;
    const int code = WaitOrKill(Start(budget), 600);
    ASSERT_EQ(code, 0) << file << "\n" << Stderr();

    KnownAnswer actual;
    actual.seed = expected.seed;
    const std::string first = FirstMatch(game_binary::ReadText(trace), &actual.frames);
    actual.md5 = Md5Hex(first);
    if (write) {
        StoreAnswer(file, actual);
        return;
    }
    if (actual.frames == expected.frames && actual.md5 == expected.md5)
        return;
    const fs::path kept = test_support::ArtifactFolder() / (fs::path(file).stem().string() + "-trace.txt");
    std::error_code ec;
    fs::create_directories(kept.parent_path(), ec);
    std::ofstream(kept) << first;
    ADD_FAILURE() << file << " (seed " << expected.seed << ") no longer plays its known match: "
                  << "its first match ran " << actual.frames << " frames, md5 " << actual.md5 << "; known: "
                  << expected.frames << " frames, md5 " << expected.md5 << ". The trace is " << kept.string()
                  << ". If the change of behaviour is meant, write the answers again with " << kRegenerate
                  << " and say in the commit which behaviour changed them.";
}

INSTANTIATE_TEST_SUITE_P(Example, MatchKnownAnswerBinary, ::testing::ValuesIn(ExampleMatches()),
                         [](const ::testing::TestParamInfo<std::string>& testInfo) {
                             std::string name = fs::path(testInfo.param).stem().string();
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Every answer names an example match that exists: a renamed or removed file takes its answer
// with it.
TEST(MatchKnownAnswers, EveryAnswerNamesAnExampleMatch)
{
    const std::vector<std::string> files = ExampleMatches();
    for (const auto& [file, answer] : ReadAnswers(game_binary::ReadText(AnswerFile()))) {
        EXPECT_NE(std::find(files.begin(), files.end(), file), files.end())
            << file << " in " << AnswerFile().string() << " is no example match";
        EXPECT_EQ(answer.md5.size(), 32u) << file;
        EXPECT_GT(answer.frames, 0) << file;
    }
}

} // namespace
