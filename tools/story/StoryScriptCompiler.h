#pragma once
// Story script sources to compiled scripts. A source has one command a line: the command's
// name, then blank-separated arguments: "text" in double quotes or a bare word is a string,
// a number with a point or an exponent a float, any other number an integer. "#" starts a
// comment outside quotes. Faults are refused with the file and line.
#include <string>
#include <vector>

#include "story/StoryScriptWriter.h"

namespace story_tool {

struct StorySource {
    std::string name;   // for the faults, and the entry's name in a package
    std::string text;
};

// The commands of each source, in order. False with `error` ("file:line: fault") for an
// unknown command name, more than 14 arguments, a sub parameter named "dummy" or empty, an
// unclosed quote, a number outside its range, or a 1,025th scene, sub or label over all
// the sources together.
bool ParseStorySources(const std::vector<StorySource>& sources, std::vector<std::vector<ScriptCommand>>& commands,
                       std::string& error);

}  // namespace story_tool

namespace story_tool {

// The script package of the sources: one compiled script an entry, named after its source
// with the extension left off, in the order given. False with `error` as ParseStorySources
// or the package writer gives it.
bool CompileStoryPackage(const std::vector<StorySource>& sources, std::vector<uint8_t>& package, std::string& error);

}  // namespace story_tool
