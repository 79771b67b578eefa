/*
 * Turns the JSON text of the title stage file into a vector of key frames and tells a player when
 * an index is past the end. Read fetches the bytes and passes them to ReadText, which calls Parse
 * and replaces the list only with a complete result. The helpers signal bad values by throwing,
 * and ReadText is the one place that catches, reports and empties the score.
 */
#include "TZSrc/Title/MusicalScore.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"

using json = nlohmann::json;

namespace {

// A number of any kind (floating values truncated, booleans 0 or 1); anything else is the
// library's type error.
int32_t ReadFrame(const json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number_float()) {
        // Past the 32-bit integers a fraction has no frame number: the file is refused.
        const double number = value.get<double>();
        // NaN fails both comparisons and is refused as well. The cast drops the fraction, so
        // 2147483647.9 passes as 2147483647; casting a value outside these bounds would be
        // undefined.
        if (!(number > -2147483649.0 && number < 2147483648.0))
            throw std::out_of_range("frame number out of the 32-bit range");
        return int32_t(number);
    }
    if (value.is_number())
        return value.get<int32_t>();
    throw json::type_error::create(302, std::string("type must be number, but is ") + value.type_name(), &value);
}

void CopyName(char* destination, const json& value)
{
    const std::string name = value.get<std::string>();
    // Zeroing all 32 bytes and copying at most 31 guarantees the terminator: a name of 40 bytes
    // keeps its first 31.
    std::memset(destination, 0, ScoreKeyFrame::kNameCapacity);
    std::memcpy(destination, name.data(), std::min(name.size(), size_t(ScoreKeyFrame::kNameCapacity - 1)));
}

std::vector<ScoreKeyFrame> Parse(const char* text, size_t size)
{
    const json root = json::parse(text, text + size);
    std::vector<ScoreKeyFrame> frames;
    if (!root.is_object() || !root.contains("MusicalScore"))
        return frames;
    const json& list = root.at("MusicalScore");
    if (!list.is_array())
        throw json::type_error::create(302, std::string("type must be array, but is ") + list.type_name(), &list);
    // One slot per array element, so indexes match the file even where an element is skipped.
    frames.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const json& element = list[i];
        ScoreKeyFrame& key = frames[i];
        if (!element.is_object())
            continue;  // no keys to read: the defaults stay (frame 0, which never fires)
        if (element.contains("KeyFrame"))
            key.frame = ReadFrame(element.at("KeyFrame"));
        // "Anim" wins when an element has both names.
        if (element.contains("Anim")) {
            CopyName(key.name, element.at("Anim"));
            key.kind = 0;
        } else if (element.contains("Effect")) {
            CopyName(key.name, element.at("Effect"));
            key.kind = 1;
        }
        // An array with fewer than three numbers makes at() throw, which refuses the whole file;
        // further numbers are ignored.
        if (element.contains("Pos")) {
            const json& pos = element.at("Pos");
            for (size_t axis = 0; axis < 3; ++axis)
                key.position[axis] = pos.at(axis).get<float>();
        }
        if (element.contains("Scale"))
            key.scale = element.at("Scale").get<float>();
    }
    return frames;
}

} // namespace

void MusicalScore::Read()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(kStageFileBuffer);
    const int32_t size = buffers.GetSize(kStageFileBuffer);
    if (bytes == nullptr || size <= 0)
        return;
    ReadText(reinterpret_cast<const char*>(bytes), size_t(size), kStageFile);
}

void MusicalScore::ReadText(const char* text, size_t size, const char* file)
{
    try {
        m_frames = Parse(text, size);
    } catch (const std::exception& e) {
        m_frames.clear();
        ReportFatalError("%s: %s\n", file, e.what());
    }
}

bool MusicalScore::IsEnd(int32_t i)
{
    // A count of 0 is taken again on the next call, so an empty score is at its end for i = 0 but
    // key frames read later are still noticed.
    if (m_cachedCount <= 0)
        m_cachedCount = int32_t(m_frames.size());
    return i >= m_cachedCount;
}
