/*
 * Loads UI animation files from JSON and finds the resulting clip sets by name. LoadPackage passes
 * each matching entry to LoadAnimationFile, where a streaming reader checks the text and gathers
 * names, paths, clips and keys in growing vectors. Once the whole document is read, Finish copies
 * them into three blocks of exact size and links keys to paths and clips to keys. Errors travel as
 * exceptions up to LoadAnimationFile, which logs them and returns false, so a set is stored whole
 * or not at all.
 */
#include "TZSrc/UI/UIObjectAnimationManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"

namespace Scene::Common::UI {

namespace {

using nlohmann::json;

// The JSON library's name of a value's type, as its own messages put it.
enum class Kind { Null, Boolean, Number, String, Object, Array };

const char* KindName(Kind kind)
{
    // Indexed by Kind, so both lists must keep the same order.
    static const char* const kNames[] = {"null", "boolean", "number", "string", "object", "array"};
    return kNames[int(kind)];
}

// One scalar as the reader hands it over.
struct Scalar {
    Kind kind = Kind::Null;
    bool boolean = false;
    bool isInteger = false, isUnsigned = false;
    int64_t integer = 0;
    uint64_t whole = 0;
    double number = 0.0;
    // Borrowed from the parser and usable only during the callback that delivers it; a text to be
    // kept has to be copied or moved out.
    std::string* text = nullptr;
};

[[noreturn]] void TypeError(const char* expected, Kind actual)
{
    throw std::invalid_argument(std::string("type must be ") + expected + ", but is " + KindName(actual));
}

[[noreturn]] void Missing(const char* key)
{
    throw std::out_of_range(std::string("key '") + key + "' not found");
}

// Keeps at most 31 bytes and fills the rest with zeros, so the result is terminated. Path keys and
// the keyframes that refer to them are cut by this same function, so long names still match, but
// two that share their first 31 bytes become one.
void CopyCut(char (&out)[32], const std::string& text)
{
    std::memset(out, 0, sizeof out);
    std::memcpy(out, text.data(), std::min<size_t>(text.size(), sizeof out - 1));
}

std::string& Text(const Scalar& value)
{
    if (value.kind != Kind::String)
        TypeError("string", value.kind);
    // Returned as a mutable reference so that the string value of a keyframe can be moved out
    // instead of copied.
    return *value.text;
}

// A number, or a boolean as 0 or 1; anything else is a type error.
double Number(const Scalar& value)
{
    if (value.kind == Kind::Boolean)
        return value.boolean ? 1.0 : 0.0;
    if (value.kind != Kind::Number)
        TypeError("number", value.kind);
    return value.number;
}

std::string Dump(const Scalar& value)
{
    if (value.kind == Kind::Boolean)
        return value.boolean ? "true" : "false";
    // Integers print from their exact fields, since a large one could lose digits as a double.
    if (value.isUnsigned)
        return std::to_string(value.whole);
    if (value.isInteger)
        return std::to_string(value.integer);
    return json(value.number).dump();
}

// A whole frame number: fractions cut toward zero, booleans 0 and 1. Anything that does
// not fit 0..2^32-1 is refused instead of being converted with undefined behaviour.
uint32_t FrameNumber(const Scalar& value)
{
    // Called for every kind because it also rejects values that are neither number nor boolean.
    const double number = Number(value);
    // Integers are tested in their own type. Booleans have neither integer flag set and take the
    // floating branch below.
    if (value.isUnsigned) {
        if (value.whole <= UINT32_MAX)
            return uint32_t(value.whole);
    } else if (value.isInteger) {
        if (value.integer >= 0 && value.integer <= int64_t(UINT32_MAX))
            return uint32_t(value.integer);
    } else if (std::isfinite(number)) {
        // The range is tested after the cut: 12.9 gives 12, -0.5 gives 0 and 4294967295.5 still
        // fits, while -1.0 is refused.
        const double cut = std::trunc(number);
        if (cut >= 0.0 && cut <= double(UINT32_MAX))
            return uint32_t(cut);
    }
    throw std::out_of_range("\"Frame\" out of range 0..4294967295: " + Dump(value));
}

float KeyValue(const Scalar& value)
{
    const double number = Number(value);
    // Converting a double beyond the float range would be undefined, so it is refused before the
    // cast.
    if (!std::isfinite(number) || std::fabs(number) > double(FLT_MAX))
        throw std::out_of_range("\"Value\" out of range: " + Dump(value));
    return float(number);
}

bool IsAuthoredLength(int32_t property)
{
    // These four are distances on the authored screen and get scaled; scales, rotation, anchors,
    // pivots and colours are used as written.
    return property == kPropPositionX || property == kPropPositionY || property == kPropWidth ||
           property == kPropHeight;
}

// A keyframe as read, before its path is known ("ObjectPathList" may follow the clips).
struct RawKey {
    char key[32];
    UIClipKey out;
    // An index rather than a pointer, because the vector of texts still grows and moves its
    // strings while the file is read.
    int32_t text;   // index into the string values, -1: none
};

struct RawClip {
    UIClipDef def;
    // Where this clip's keys and texts begin in the shared vectors. Keys of one clip lie together,
    // so its range ends where the next clip begins.
    size_t firstKey = 0, firstText = 0;
};

// Reads the document as a stream of events straight into the clip records: building the
// library's document tree first cost three times the parse itself. Object members may come
// in any order; a member given twice counts with its last value, as the library's tree
// would keep it, while a bad value anywhere refuses the file.
class SetReader final : public nlohmann::json_sax<json> {
public:
    std::unique_ptr<UIClipSet> Finish();

    // The scalar callbacks only wrap their value and pass it to Value, which decides by position
    // whether that kind is allowed. They return true to keep the parser going; refusal is by
    // exception.
    bool null() override { return Value(Scalar{}); }
    bool boolean(bool value) override
    {
        Scalar s;
        s.kind = Kind::Boolean;
        s.boolean = value;
        return Value(s);
    }
    bool number_integer(number_integer_t value) override
    {
        Scalar s;
        // The double is filled in beside the exact integer, so Number can serve "Value" without
        // caring which form the file used.
        s.kind = Kind::Number;
        s.isInteger = true;
        s.integer = value;
        s.number = double(value);
        return Value(s);
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        Scalar s;
        s.kind = Kind::Number;
        s.isUnsigned = true;
        s.whole = value;
        s.number = double(value);
        return Value(s);
    }
    bool number_float(number_float_t value, const string_t&) override
    {
        Scalar s;
        s.kind = Kind::Number;
        s.number = value;
        return Value(s);
    }
    bool string(string_t& value) override
    {
        Scalar s;
        s.kind = Kind::String;
        s.text = &value;
        return Value(s);
    }
    bool binary(binary_t&) override { throw std::invalid_argument("binary values are not JSON text"); }
    bool start_object(std::size_t) override { return Open(Kind::Object); }
    bool start_array(std::size_t) override { return Open(Kind::Array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override
    {
        // Names inside a skipped value are ignored. The member need not be restored after a nested
        // container closes, since JSON puts a new name before the next value of an object.
        if (m_skip == 0)
            m_member = Member(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override
    {
        // Thrown rather than returned as false, so the parser's message with its position reaches
        // the log and ReadSet need not test a result.
        throw std::invalid_argument(error.what());
    }

private:
    // Where the reader stands: the containers it knows, outermost first.
    enum class Scope { Root, Document, PathList, Path, ClipList, Clip, KeyList, Key };
    // The members it reads; everything else is skipped whole.
    enum Field : uint32_t {
        // One bit per member, so the members met in an object fit one mask; kOther is 0 and leaves
        // the mask unchanged.
        kOther = 0, kName = 1, kPathList = 2, kClipList = 4, kKeyName = 8, kPath = 16, kKeyList = 32,
        kLoop = 64, kNext = 128, kProperty = 256, kFrame = 512, kValue = 1024, kValueType = 2048,
        kStringValue = 4096,
    };

    static Field Member(const std::string& name)
    {
        // By length first: most member names are told apart without comparing bytes.
        auto is = [&name](std::string_view text) { return std::memcmp(name.data(), text.data(), text.size()) == 0; };
        // The comparison reads as many bytes as the expected text has, so it may only run under
        // the case of that same length. Member names are case-sensitive, unlike the property and
        // value-type names.
        switch (name.size()) {
        case 3:
            return is("Key") ? kKeyName : kOther;
        case 4:
            return is("Name") ? kName : is("Path") ? kPath : is("Loop") ? kLoop : is("Next") ? kNext : kOther;
        case 5:
            return is("Frame") ? kFrame : is("Value") ? kValue : kOther;
        case 8:
            return is("Property") ? kProperty : kOther;
        case 9:
            return is("ValueType") ? kValueType : kOther;
        case 11:
            return is("StringValue") ? kStringValue : kOther;
        case 12:
            return is("KeyframeList") ? kKeyList : kOther;
        case 13:
            return is("AnimationList") ? kClipList : kOther;
        case 14:
            return is("ObjectPathList") ? kPathList : kOther;
        default:
            return kOther;
        }
    }

    // Property and value-type names repeat through a file: each distinct spelling is
    // looked up once.
    int32_t Lookup(std::vector<std::pair<std::string, int32_t>>& seen, int32_t (*find)(const char*),
                   const std::string& name)
    {
        // The spelling is compared exactly, so the same name in another case gets its own entry
        // with the same id. Unknown names are remembered too, with -1.
        for (const auto& [text, id] : seen)
            if (text == name)
                return id;
        const int32_t id = find(name.c_str());
        seen.emplace_back(name, id);
        return id;
    }

    bool Value(const Scalar& value);
    bool Open(Kind kind);
    bool Close();
    void Push(Scope scope)
    {
        // Both stacks move together: the top mask belongs to the top scope.
        m_scopes.push_back(scope);
        m_seen.push_back(0);
    }
    void Require(uint32_t fields, std::initializer_list<std::pair<Field, const char*>> required) const
    {
        for (const auto& [field, name] : required)
            if (!(fields & field))
                Missing(name);
    }

    // The root entry is never popped, so back() is valid throughout the parse.
    std::vector<Scope> m_scopes{Scope::Root};
    std::vector<uint32_t> m_seen{0};   // the members met in each open object
    Field m_member = kOther;
    int32_t m_skip = 0;                // depth inside a skipped value

    char m_setName[32] = {};
    std::vector<std::pair<std::string, std::string>> m_paths;   // "Key", "Path" in file order
    std::string m_pathKey, m_pathText;
    std::vector<RawClip> m_clips;
    std::vector<RawKey> m_keys;
    std::vector<std::string> m_texts;
    std::vector<std::pair<std::string, int32_t>> m_properties, m_valueTypes;
};

bool SetReader::Value(const Scalar& value)
{
    // Scalars inside an unread member are dropped unchecked, whatever their kind.
    if (m_skip > 0)
        return true;
    const Scope scope = m_scopes.back();
    const Field member = m_member;
    // These places hold only containers, so any scalar is an error. They are dealt with before the
    // mask is touched, as no member name applies to them.
    switch (scope) {
    case Scope::Root:
        throw std::invalid_argument(std::string("the document must be an object, but is ") + KindName(value.kind));
    case Scope::PathList:
        throw std::invalid_argument(std::string("an \"ObjectPathList\" entry must be an object, but is ") +
                                    KindName(value.kind));
    case Scope::ClipList:
        throw std::invalid_argument(std::string("an \"AnimationList\" entry must be an object, but is ") +
                                    KindName(value.kind));
    case Scope::KeyList:
        throw std::invalid_argument(std::string("a keyframe must be an object, but is ") + KindName(value.kind));
    default:
        break;
    }
    // Marked before the value is checked; this does no harm, because a bad value throws and ends
    // the whole read.
    m_seen.back() |= member;
    switch (scope) {
    case Scope::Document:
        if (member == kName)
            CopyCut(m_setName, Text(value));
        else if (member == kPathList)
            throw std::invalid_argument(std::string("\"ObjectPathList\" must be an array, but is ") +
                                        KindName(value.kind));
        else if (member == kClipList)
            throw std::invalid_argument(std::string("\"AnimationList\" must be an array, but is ") +
                                        KindName(value.kind));
        break;
    case Scope::Path:
        if (member == kKeyName)
            m_pathKey = Text(value);
        else if (member == kPath)
            m_pathText = Text(value);
        break;
    case Scope::Clip: {
        UIClipDef& clip = m_clips.back().def;
        if (member == kName) {
            CopyCut(clip.name, Text(value));
        } else if (member == kLoop) {
            if (value.kind != Kind::Boolean)
                TypeError("boolean", value.kind);
            clip.loop = value.boolean;
        } else if (member == kNext) {
            CopyCut(clip.next, Text(value));
        } else if (member == kKeyList) {
            throw std::invalid_argument(std::string("\"KeyframeList\" must be an array, but is ") +
                                        KindName(value.kind));
        }
        break;
    }
    case Scope::Key: {
        RawKey& key = m_keys.back();
        switch (member) {
        case kKeyName:
            CopyCut(key.key, Text(value));
            break;
        case kProperty:
            key.out.property = Lookup(m_properties, FindUIPropertyByName, Text(value));
            break;
        case kFrame:
            key.out.frame = FrameNumber(value);
            break;
        case kValue:
            key.out.value = KeyValue(value);
            break;
        case kValueType:
            key.out.valueType = Lookup(m_valueTypes, FindUIValueTypeByName, Text(value));
            break;
        case kStringValue:
            // A repeated "StringValue" reuses the slot of the first, so no orphaned text is left
            // to be counted and pooled.
            if (key.text < 0) {
                key.text = int32_t(m_texts.size());
                m_texts.emplace_back();
            }
            m_texts[size_t(key.text)] = std::move(Text(value));
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return true;
}

bool SetReader::Open(Kind kind)
{
    if (m_skip > 0) {
        // Containers in a skipped value are only counted. For an unread member holding {"a": [1]}
        // the depth goes 1, 2, 1, 0, and normal reading resumes after the last close.
        ++m_skip;
        return true;
    }
    const Scope scope = m_scopes.back();
    const Field member = m_member;
    const bool object = kind == Kind::Object;
    auto expectArray = [&](const char* name) {
        if (object)
            throw std::invalid_argument(std::string("\"") + name + "\" must be an array, but is object");
    };
    auto expectObject = [&](const char* what) {
        if (!object)
            throw std::invalid_argument(std::string(what) + " must be an object, but is array");
    };
    switch (scope) {
    case Scope::Root:
        expectObject("the document");
        Push(Scope::Document);
        return true;
    case Scope::Document:
        // Lists are marked as met when they open, so an empty list still satisfies the required
        // members.
        m_seen.back() |= member;
        if (member == kPathList) {
            expectArray("ObjectPathList");
            // A repeated list starts afresh, which makes the last one count. For clips, the keys
            // and texts must go as well, or the start offsets of the new clips would not begin at
            // 0.
            m_paths.clear();
            Push(Scope::PathList);
            return true;
        }
        if (member == kClipList) {
            expectArray("AnimationList");
            m_clips.clear();
            m_keys.clear();
            m_texts.clear();
            Push(Scope::ClipList);
            return true;
        }
        if (member == kName)
            TypeError("string", kind);
        break;
    case Scope::PathList:
        expectObject("an \"ObjectPathList\" entry");
        // The strings were moved away when the previous entry closed, so they are put back into a
        // known state here.
        m_pathKey.clear();
        m_pathText.clear();
        Push(Scope::Path);
        return true;
    case Scope::ClipList:
        expectObject("an \"AnimationList\" entry");
        m_clips.emplace_back();
        m_clips.back().def = UIClipDef{};
        // Taken before any key of this clip is read; the list's replacement below and the ranges
        // worked out in Finish both rest on these offsets.
        m_clips.back().firstKey = m_keys.size();
        m_clips.back().firstText = m_texts.size();
        Push(Scope::Clip);
        return true;
    case Scope::Clip:
        m_seen.back() |= member;
        if (member == kKeyList) {
            expectArray("KeyframeList");
            // A second list replaces the first.
            m_keys.resize(m_clips.back().firstKey);
            // Cutting the tail is enough, because the open clip is the last one and everything
            // past its offsets is its own.
            m_texts.resize(m_clips.back().firstText);
            Push(Scope::KeyList);
            return true;
        }
        if (member == kName || member == kNext)
            TypeError("string", kind);
        if (member == kLoop)
            TypeError("boolean", kind);
        break;
    case Scope::KeyList:
        expectObject("a keyframe");
        // Defaults for members a keyframe may omit: value type normal, value 0, no string. The
        // path stays null until Finish, since the path list may come later in the file.
        m_keys.push_back(RawKey{{}, UIClipKey{nullptr, kPropUnknown, 0, kValueNormal, 0.0f, nullptr}, -1});
        Push(Scope::Key);
        return true;
    // No bit is set for a path entry or a keyframe here: their known members all take scalars, so
    // a container there throws, and unread ones have no bit.
    case Scope::Path:
        if (member == kKeyName || member == kPath)
            TypeError("string", kind);
        break;
    case Scope::Key:
        if (member == kKeyName || member == kProperty || member == kValueType || member == kStringValue)
            TypeError("string", kind);
        if (member == kFrame || member == kValue)
            TypeError("number", kind);
        break;
    }
    // Reached only for a member that is not read. No scope is pushed, so the matching close lowers
    // the count and pops nothing.
    m_skip = 1;
    return true;
}

bool SetReader::Close()
{
    if (m_skip > 0) {
        // The close that brings the depth to 0 belongs to the skipped value itself and must leave
        // the scopes alone.
        --m_skip;
        return true;
    }
    const uint32_t seen = m_seen.back();
    switch (m_scopes.back()) {
    case Scope::Document:
        // Presence can be judged only when the object closes, as members come in any order. "Loop"
        // and "Next" of a clip, and the value members of a keyframe, may be left out.
        Require(seen, {{kName, "Name"}, {kPathList, "ObjectPathList"}, {kClipList, "AnimationList"}});
        break;
    case Scope::Path:
        Require(seen, {{kKeyName, "Key"}, {kPath, "Path"}});
        m_paths.emplace_back(std::move(m_pathKey), std::move(m_pathText));
        break;
    case Scope::Clip:
        Require(seen, {{kName, "Name"}, {kKeyList, "KeyframeList"}});
        break;
    case Scope::Key: {
        Require(seen, {{kKeyName, "Key"}, {kProperty, "Property"}, {kFrame, "Frame"}});
        RawKey& key = m_keys.back();
        // Scaled at the close because "Property" may follow "Value", and so that a repeated
        // "Value" is scaled once: 960 becomes about 640.
        if (IsAuthoredLength(key.out.property))
            key.out.value *= kUIScale;
        break;
    }
    default:
        break;
    }
    m_scopes.pop_back();
    m_seen.pop_back();
    return true;
}

char* PoolText(UIByteBuffer& pool, const std::string& text)
{
    // Take gives null when the pool is short, and the copy does not test for it, so Finish must
    // have counted each text with its terminator.
    char* out = static_cast<char*>(pool.Take(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

std::unique_ptr<UIClipSet> SetReader::Finish()
{
    // Bounds the counts so that the byte sizes below stay within 32 bits and the casts to uint32_t
    // lose nothing.
    if (m_clips.size() > UINT32_MAX / sizeof(UIClipDef) || m_keys.size() > UINT32_MAX / sizeof(UIClipKey))
        throw std::length_error("too many clips or keys");
    auto set = std::make_unique<UIClipSet>();
    std::memcpy(set->name, m_setName, sizeof set->name);

    // A repeated path key keeps its first path; its text is not pooled.
    std::map<std::string, const char*, std::less<>> paths;
    std::vector<const std::string*> pooled;
    size_t textBytes = 0;
    for (const auto& [name, path] : m_paths) {
        char key[32];
        CopyCut(key, name);
        // The null marks a path whose text is not pooled yet. The transparent comparison of the
        // map lets later lookups use a string_view without building a string.
        if (!paths.emplace(key, nullptr).second) {
            WriteAssertLog("オブジェクトパスのキーが重複しています。key[%s]", key);
            continue;
        }
        // Points into m_paths, which stays unchanged until Finish returns.
        pooled.push_back(&path);
        textBytes += path.size() + 1;
    }
    for (const std::string& text : m_texts)
        textBytes += text.size() + 1;

    // All blocks get their full size before any pointer into them is handed out, as they cannot
    // grow. Clips, keys and text are kept apart so that text of odd length cannot spoil the
    // alignment of the records.
    set->clipBlock.Allocate(m_clips.size() * sizeof(UIClipDef));
    set->keyBlock.Allocate(m_keys.size() * sizeof(UIClipKey));
    set->textBlock.Allocate(textBytes);
    size_t next = 0;
    for (const auto& [name, path] : m_paths) {
        char key[32];
        CopyCut(key, name);
        const char*& text = paths.find(std::string_view(key))->second;
        // A still empty entry means first occurrence, so this pass meets the pooled paths in the
        // order the first pass stored them. With keys a, b, a, the first two take pooled[0] and
        // pooled[1], and the last finds its text set and takes nothing.
        if (!text)
            text = PoolText(set->textBlock, *pooled[next++]);
    }

    set->clipCount = uint32_t(m_clips.size());
    set->clips = static_cast<UIClipDef*>(set->clipBlock.Take(m_clips.size() * sizeof(UIClipDef)));
    UIClipKey* keys = static_cast<UIClipKey*>(set->keyBlock.Take(m_keys.size() * sizeof(UIClipKey)));
    for (size_t k = 0; k < m_keys.size(); ++k) {
        // Built in place in raw bytes. The record has only plain members, so the block can later
        // be freed without running destructors.
        UIClipKey& key = *new (&keys[k]) UIClipKey(m_keys[k].out);
        const auto path = paths.find(std::string_view(m_keys[k].key));
        // A key naming an entry absent from the path list keeps a null path: the collectors pass
        // over it, yet its frame still counts toward the clip length.
        key.path = path == paths.end() ? nullptr : path->second;
        if (m_keys[k].text >= 0)
            key.stringValue = PoolText(set->textBlock, m_texts[size_t(m_keys[k].text)]);
    }
    for (size_t c = 0; c < m_clips.size(); ++c) {
        // With first keys 0, 5, 5 and 8 keys in all, the three clips get 5, 0 and 3 keys; the
        // empty one gets a null key pointer.
        const size_t end = c + 1 < m_clips.size() ? m_clips[c + 1].firstKey : m_keys.size();
        UIClipDef& clip = *new (&set->clips[c]) UIClipDef(m_clips[c].def);
        clip.keyCount = uint32_t(end - m_clips[c].firstKey);
        clip.keys = clip.keyCount ? keys + m_clips[c].firstKey : nullptr;
    }
    return set;
}

std::unique_ptr<UIClipSet> ReadSet(const void* data, size_t size)
{
    const char* begin = static_cast<const char*>(data);
    SetReader reader;
    // Null data becomes an empty range, which the parser reports as an error, so it ends as a
    // failed load.
    json::sax_parse(begin, begin + (data ? size : 0), &reader);
    return reader.Finish();
}

} // namespace

void UIByteBuffer::Allocate(size_t bytes)
{
    // Replaces the former block, so pointers taken from it before are dead after this call. Size 0
    // holds no block.
    block.reset(bytes ? new std::byte[bytes] : nullptr);
    size = bytes;
    used = 0;
}

void* UIByteBuffer::Take(size_t bytes)
{
    // An empty request uses up nothing and gives the current position, which is null when there is
    // no block; a file without clips or keys comes through here.
    if (bytes == 0)
        return block.get() + used;
    // Written as a subtraction because `used` never exceeds `size`, whereas adding `bytes` to
    // `used` could wrap. Pieces follow each other without padding.
    if (bytes > size - used)
        return nullptr;
    void* out = block.get() + used;
    used += bytes;
    return out;
}

UIObjectAnimationManager::~UIObjectAnimationManager() { Clear(); }

bool UIObjectAnimationManager::LoadPackage(const QX_CPackage& package)
{
    for (uint32_t i = 0; i < package.GetFileNum(); ++i) {
        const char* name = package.GetFileName(i);
        // Matches ".json" anywhere in the name. Other entries are passed over, so a package with
        // none of these counts as loaded.
        if (!name || !std::strstr(name, ".json"))
            continue;
        // The first bad file ends the load, but the sets read before it stay available.
        if (!LoadAnimationFile(package.GetFileData(i), package.GetFileSize(i), name))
            return false;
    }
    return true;
}

bool UIObjectAnimationManager::LoadAnimationFile(const void* data, size_t size, const char* entryName)
{
    try {
        // The set is appended only once it is complete, so a failure leaves the stored ones as
        // they were. Names are not compared: a second set of the same name is kept but stays
        // hidden behind the first.
        m_sets.push_back(ReadSet(data, size));
        return true;
    } catch (const std::exception& e) {
        WriteAssertLog("UI animation file %s: %s", entryName ? entryName : "(in memory)", e.what());
        return false;
    }
}

bool UIObjectAnimationManager::FindClipSet(const char* name, UIClipTable* out) const
{
    if (!name)
        return false;
    for (const auto& set : m_sets)
        if (std::strcmp(set->name, name) == 0) {
            // With a null `out` the call only tells whether the set exists. The table points into
            // the set's own blocks, so it holds until Clear or destruction; when nothing matches,
            // `out` is left untouched.
            if (out)
                *out = {set->clips, set->clipCount};
            return true;
        }
    return false;
}

void UIObjectAnimationManager::Clear()
{
    // Frees the clips, keys and texts of every loaded set, so nodes still playing one of these
    // clips must let go of it first.
    m_sets.clear();
    m_sets.shrink_to_fit();
}

} // namespace Scene::Common::UI
