#pragma once
// Runs of the real binary on a match file (FERROLUNE_MATCH) with a seed and the match's own
// pad lines: the exit code, stderr and the match trace (FERROLUNE_TRACE_MATCH), shared by
// the match-file tests.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameBinaryFixture.h"
#include "support/SourcePaths.h"

namespace game_binary {

class MatchFileRunner : public GameBinary {
protected:
    std::string WriteMatch(const std::string& name, const std::string& text)
    {
        const fs::path path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }
    static std::string ExampleMatch(const char* name)
    {
        return (fs::path(test_support::SourceDir()) / "content" / "test" / "matches" / name).string();
    }

    // The run of a match file: its exit code, stderr and trace.
    struct Run {
        int code = -1;
        std::string err, trace;
        std::string wholeTrace;   // every match the run played (a series goes on to its next)
    };
    Run RunMatch(const std::string& file, const char* seed, int frames = kBootFrames, const std::string& matchLines = "")
    {
        const std::string trace = (dir_ / "match-trace.txt").string();
        fs::remove(trace);
        fs::remove(dir_ / "stderr.txt");
        env_ = {{"FERROLUNE_MATCH", file}, {"FERROLUNE_TRACE_MATCH", trace}};
        if (seed != nullptr)
            env_.emplace_back("FERROLUNE_SEED", seed);
        AnswerWithOk();
        // The match's own pads follow the start-up's answers, counted from the match's start.
        std::ofstream(dir_ / "answers.txt", std::ios::app) << matchLines;
        Run run;
        run.code = WaitOrKill(Start(frames), 600);
        run.err = Stderr();
        run.wholeTrace = ReadText(trace);
        run.trace = OwnMatchFrames(run.wholeTrace);
        return run;
    }

    // The frames of the file's own match: after its result the start-up's answered presses go
    // on at the main menu, whose first entry leads into the story and its matches, and their
    // frames, counted from 1 again, follow in the same trace.
    static std::string OwnMatchFrames(const std::string& trace)
    {
        const std::string start = "1 match phase ";
        const std::size_t first = trace.rfind(start, 0) == 0 ? 0 : trace.find("\n" + start);
        if (first == std::string::npos)
            return trace;
        const std::size_t next = trace.find("\n" + start, first + 1);
        return next == std::string::npos ? trace : trace.substr(0, next + 1);
    }
};

} // namespace game_binary
