#include "TZSrc/UI/UIObjectAnimationManager.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"

namespace Scene::Common::UI {

namespace {

using nlohmann::json;

// The library's own type error when the value is not a string.
const std::string& String(const json& value)
{
    if (!value.is_string())
        (void)value.get<std::string>();   // throws "type must be string, but is ..."
    return value.get_ref<const std::string&>();
}

const json& Array(const json& value, const char* key)
{
    if (!value.is_array())
        throw std::invalid_argument(std::string("\"") + key + "\" must be an array, but is " + value.type_name());
    return value;
}

void CopyCut(char (&out)[32], const std::string& text)
{
    std::memset(out, 0, sizeof out);
    std::memcpy(out, text.data(), std::min<size_t>(text.size(), sizeof out - 1));
}

// A number, or a boolean as 0 or 1; anything else is the library's type error.
double Number(const json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1.0 : 0.0;
    return value.get<double>();
}

// A whole frame number: fractions cut toward zero, booleans 0 and 1. Anything that does
// not fit 0..2^32-1 is refused instead of being converted with undefined behaviour.
uint32_t FrameNumber(const json& value)
{
    const double number = Number(value);
    if (value.is_number_unsigned()) {
        const uint64_t whole = value.get<uint64_t>();
        if (whole <= UINT32_MAX)
            return uint32_t(whole);
    } else if (value.is_number_integer()) {
        const int64_t whole = value.get<int64_t>();
        if (whole >= 0 && whole <= int64_t(UINT32_MAX))
            return uint32_t(whole);
    } else if (std::isfinite(number)) {
        const double cut = std::trunc(number);
        if (cut >= 0.0 && cut <= double(UINT32_MAX))
            return uint32_t(cut);
    }
    throw std::out_of_range("\"Frame\" out of range 0..4294967295: " + value.dump());
}

float KeyValue(const json& value)
{
    const double number = Number(value);
    if (!std::isfinite(number) || std::fabs(number) > double(FLT_MAX))
        throw std::out_of_range("\"Value\" out of range: " + value.dump());
    return float(number);
}

bool IsAuthoredLength(int32_t property)
{
    return property == kPropPositionX || property == kPropPositionY || property == kPropWidth ||
           property == kPropHeight;
}

// First pass: checks the shape the second pass relies on and sizes the three blocks.
UIAnimationFileCounts CountAnimationFile(const json& document)
{
    UIAnimationFileCounts counts;
    for (const json& entry : Array(document.at("ObjectPathList"), "ObjectPathList")) {
        (void)String(entry.at("Key"));
        counts.textBytes += String(entry.at("Path")).size() + 1;
    }
    for (const json& clip : Array(document.at("AnimationList"), "AnimationList")) {
        ++counts.clips;
        for (const json& key : Array(clip.at("KeyframeList"), "KeyframeList")) {
            if (!key.is_object())
                throw std::invalid_argument(std::string("a keyframe must be an object, but is ") + key.type_name());
            ++counts.keys;
            const auto text = key.find("StringValue");
            if (text != key.end())
                counts.textBytes += String(*text).size() + 1;
        }
    }
    if (counts.clips > UINT32_MAX / sizeof(UIClipDef) || counts.keys > UINT32_MAX / sizeof(UIClipKey))
        throw std::length_error("too many clips or keys");
    return counts;
}

const char* PoolText(UIByteBuffer& pool, const std::string& text)
{
    char* out = static_cast<char*>(pool.Take(text.size() + 1));
    if (!out)
        throw std::length_error("text pool exhausted");
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

void ReadKeyframes(const json& list, const std::map<std::string, const char*>& paths, UIClipKey* keys,
                   UIByteBuffer& texts)
{
    uint32_t i = 0;
    for (const json& element : list) {
        UIClipKey& key = keys[i++];
        char shortKey[32];
        CopyCut(shortKey, String(element.at("Key")));
        const auto path = paths.find(shortKey);
        key.path = path == paths.end() ? nullptr : path->second;
        key.property = FindUIPropertyByName(String(element.at("Property")).c_str());
        key.frame = FrameNumber(element.at("Frame"));
        const auto value = element.find("Value");
        key.value = value == element.end() ? 0.0f : KeyValue(*value);
        if (IsAuthoredLength(key.property))
            key.value *= kUIScale;
        const auto type = element.find("ValueType");
        key.valueType = type == element.end() ? kValueNormal : FindUIValueTypeByName(String(*type).c_str());
        const auto text = element.find("StringValue");
        key.stringValue = text == element.end() ? nullptr : PoolText(texts, String(*text));
    }
}

std::unique_ptr<UIClipSet> ReadSet(const void* data, size_t size)
{
    const char* begin = static_cast<const char*>(data);
    const json document = json::parse(begin, begin + (data ? size : 0));
    if (!document.is_object())
        throw std::invalid_argument(std::string("the document must be an object, but is ") + document.type_name());
    auto set = std::make_unique<UIClipSet>();
    CopyCut(set->name, String(document.at("Name")));
    const UIAnimationFileCounts counts = CountAnimationFile(document);
    set->clipBlock.Allocate(size_t(counts.clips) * sizeof(UIClipDef));
    set->keyBlock.Allocate(size_t(counts.keys) * sizeof(UIClipKey));
    set->textBlock.Allocate(counts.textBytes);

    std::map<std::string, const char*> paths;
    for (const json& entry : document.at("ObjectPathList")) {
        char key[32];
        CopyCut(key, String(entry.at("Key")));
        if (paths.count(key)) {
            WriteAssertLog("オブジェクトパスのキーが重複しています。key[%s]", key);
            continue;
        }
        paths.emplace(key, PoolText(set->textBlock, String(entry.at("Path"))));
    }

    set->clips = static_cast<UIClipDef*>(set->clipBlock.Take(size_t(counts.clips) * sizeof(UIClipDef)));
    UIClipKey* keys = static_cast<UIClipKey*>(set->keyBlock.Take(size_t(counts.keys) * sizeof(UIClipKey)));
    uint32_t clipIndex = 0, keyIndex = 0;
    for (const json& element : document.at("AnimationList")) {
        UIClipDef* clip = new (&set->clips[clipIndex++]) UIClipDef{};
        CopyCut(clip->name, String(element.at("Name")));
        const auto loop = element.find("Loop");
        clip->loop = loop != element.end() && loop->get<bool>();
        const auto next = element.find("Next");
        if (next != element.end())
            CopyCut(clip->next, String(*next));
        const json& list = element.at("KeyframeList");
        clip->keyCount = uint32_t(list.size());
        clip->keys = clip->keyCount ? keys + keyIndex : nullptr;
        for (uint32_t k = 0; k < clip->keyCount; ++k)
            new (&keys[keyIndex + k]) UIClipKey{};
        ReadKeyframes(list, paths, keys + keyIndex, set->textBlock);
        keyIndex += clip->keyCount;
    }
    set->clipCount = counts.clips;
    return set;
}

} // namespace

void UIByteBuffer::Allocate(size_t bytes)
{
    block.reset(bytes ? new std::byte[bytes] : nullptr);
    size = bytes;
    used = 0;
}

void* UIByteBuffer::Take(size_t bytes)
{
    if (bytes == 0)
        return block.get() + used;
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
        if (!name || !std::strstr(name, ".json"))
            continue;
        if (!LoadAnimationFile(package.GetFileData(i), package.GetFileSize(i), name))
            return false;
    }
    return true;
}

bool UIObjectAnimationManager::LoadAnimationFile(const void* data, size_t size, const char* entryName)
{
    try {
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
            if (out)
                *out = {set->clips, set->clipCount};
            return true;
        }
    return false;
}

void UIObjectAnimationManager::Clear()
{
    m_sets.clear();
    m_sets.shrink_to_fit();
}

} // namespace Scene::Common::UI
