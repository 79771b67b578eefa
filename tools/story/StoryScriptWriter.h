#pragma once
// Writes compiled story scripts (the format laid out in AdvSrc/AdvLib/script/adv_script.h)
// from commands given as names and typed arguments. String 0 is always "dummy", and every
// slot past a command's arguments is integer 0, whose string view is that string 0: a
// parameter can therefore never be named by an unused slot.
#include <cstdint>
#include <string>
#include <vector>

namespace story_tool {

struct ScriptArgument {
    enum Type : uint32_t { kInteger = 0, kString = 1, kFloat = 2 };
    Type type = kInteger;
    int32_t integer = 0;
    float real = 0.0f;
    std::string text;

    static ScriptArgument Int(int32_t value) { return {kInteger, value, 0.0f, {}}; }
    static ScriptArgument Float(float value) { return {kFloat, 0, value, {}}; }
    static ScriptArgument Str(std::string value) { return {kString, 0, 0.0f, std::move(value)}; }
};

struct ScriptCommand {
    std::string name;
    std::vector<ScriptArgument> args;   // at most 14
};

// Header words 0 and 1: the magic "FLSS" and the version. Readers do not check them.
constexpr uint32_t kStoryScriptMagic = 0x53534c46;
constexpr uint32_t kStoryScriptVersion = 1;

// The compiled bytes: the 64-byte header, the command records, the string table, the pool.
// Equal strings share one entry. Throws std::invalid_argument for a command of more than
// 14 arguments.
std::vector<uint8_t> WriteStoryScript(const std::vector<ScriptCommand>& commands);

}  // namespace story_tool
