#pragma once
// Taking story script command arguments apart: comma lists of handles and actions, and point
// lists written as groups of three numbers ("(1,2,3)(4,5,6)"). Numbers always read with "."
// as the decimal point, whatever the user's locale says, because the scripts are written once
// for every machine. Bad numbers never raise: they fail the number or point, and the command
// that asked reports it in its own words.
#include <string>
#include <vector>

namespace advlib {

// A point of a script's point list.
struct ScriptPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The text with every character matching the expression "\s" removed.
std::string StripWhitespace(const std::string& text);

// Appends to `parts` the texts between successive matches of the delimiter expression
// (ECMAScript grammar), in order. Empty parts between two delimiters stay; the part after the
// last delimiter is added only when it is not empty; a text without a delimiter is one part.
void SplitText(const std::string& text, const std::string& delimiter, std::vector<std::string>& parts);

// Reads a number of the text into `value`, which is 0 first. Fails on a null text, when no
// character was read, and when the number is outside the float range; characters after the
// number are not looked at.
bool ParseFloat(const char* text, float& value);

// Reads "x,y,z": texts shorter than 5 characters or with fewer than three parts fail, as does
// any of the three numbers; parts after the third are ignored.
bool ParsePoint(const std::string& text, ScriptPoint& point);

// Appends the groups of the text: each run between `open` and the next `close` (no nesting),
// and each run outside the brackets up to the next `open`. An `open` without a `close` after
// it ends the walk with nothing added; an `open` as the last character is passed over.
void ExtractGroups(const std::string& text, char open, char close, std::vector<std::string>& groups);

// Appends the points of a point list: whitespace is removed, the text split into its
// parenthesised groups and every group that reads as a point appended; the others are
// skipped. Answers 1 when the text held at least one group, even one that was not a point.
int ParsePointList(const std::string& text, std::vector<ScriptPoint>& points);

}  // namespace advlib
