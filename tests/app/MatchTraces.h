#pragma once
// Reading the match trace (FERROLUNE_TRACE_MATCH) the end-to-end tests share: its lines, the
// sub-phases a match went through, and two runs compared line for line.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace game_binary {

inline std::vector<std::string> TraceLines(const std::string& trace)
{
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The sub-phases of a trace in order (main phase 2), a repeat of the same one counted once:
// "5 5" is two stretches of play with a stage change between.
inline std::vector<int> SubPhaseRuns(const std::string& trace)
{
    std::vector<int> runs;
    for (const std::string& line : TraceLines(trace)) {
        int frame = 0, main = 0, sub = 0;
        if (std::sscanf(line.c_str(), "%d match phase %d %d", &frame, &main, &sub) != 3 || main != 2)
            continue;
        if (runs.empty() || runs.back() != sub)
            runs.push_back(sub);
    }
    return runs;
}

// The runs as text, "2 3 4 5 10 11 ".
inline std::string SubPhaseText(const std::string& trace)
{
    std::string seen;
    for (int sub : SubPhaseRuns(trace))
        seen += std::to_string(sub) + " ";
    return seen;
}

// The start-up before the hand-over may take a different number of frames (its archives
// load while frames run on), so two runs are compared over the match frames both ran: line
// for line the same, the first line that differs named, and more than `atLeast` of them.
inline void ExpectSameMatchFrames(const std::string& first, const std::string& second, int atLeast = 1000)
{
    std::istringstream a(first), b(second);
    std::string la, lb;
    int n = 0;
    while (std::getline(a, la) && std::getline(b, lb)) {
        ++n;
        if (la != lb) {
            ADD_FAILURE() << "line " << n << ":\n" << la << "\n" << lb;
            break;
        }
    }
    EXPECT_GT(n, atLeast) << "both runs went well into the match";
}

} // namespace game_binary
