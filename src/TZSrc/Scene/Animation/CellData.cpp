/*
 * Turns JSON cell animations into frame sequences and plays them one call at a time.
 * LoadCellDataList parses the document and hands each list element to LoadCellData, which puts the
 * frames in the caller's store and gives the animation plain pointers to them, so the store must
 * outlive the animations. Step moves the count, the index and the current frame along together;
 * Reset puts all three back to the start.
 */
#include "TZSrc/Scene/Animation/CellData.h"

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Animation/AnimationJson.h"

using namespace Scene::Common::Animation;

CellData::CellData(const char* name, int32_t playType, std::vector<const CellFrame*> frames, const char* destination)
    : m_playType(playType), m_frames(std::move(frames))
{
    if (name)
        std::strncpy(m_name, name, 31);
    if (destination) {
        std::strncpy(m_destination, destination, 31);
        m_hasDestination = true;
    }
    Reset();
}

void CellData::Reset()
{
    m_count = 0;
    m_index = 0;
    m_current = m_frames.empty() ? nullptr : m_frames.front();
}

intptr_t CellData::Step()
{
    if (!m_current)
        return 0;
    // The count is compared before it is raised: a frame count of 2 gives the returns 1, 2 and 3,
    // and the fourth call moves on. A negative frame count moves on at the first call.
    if (int32_t(m_current->frameCount) >= m_count)
        return ++m_count;
    if (size_t(m_index) + 1 < m_frames.size()) {
        m_count = 0;
        ++m_index;
        m_current = m_frames[size_t(m_index)];
        return reinterpret_cast<intptr_t>(m_current);
    }
    switch (m_playType) {
    case kPlayLoop:
        Reset();
        return reinterpret_cast<intptr_t>(m_current);
    case kPlayHold:
        // Count and index stay untouched, so later calls arrive here again and the last frame
        // remains current.
        return -1;
    default:
        // With no current frame every later call returns 0 until Reset.
        m_current = nullptr;
        return 0;
    }
}

std::unique_ptr<CellData> LoadCellData(CellFrameStore& store, const nlohmann::json& object)
{
    const auto list = object.find("CellDataList");
    // An element that is not an object also leaves here, before its other members are checked, so
    // it is skipped rather than reported.
    if (list == object.end() || !list->is_array())
        return nullptr;
    store.reserve(store.size() + list->size());
    std::vector<const CellFrame*> frames;
    frames.reserve(list->size());
    for (const nlohmann::json& element : *list) {
        if (!element.is_object())
            throw std::invalid_argument("a cell frame is not an object");
        auto frame = std::make_unique<CellFrame>();
        // Only the low 16 bits are kept: 65537 becomes 1 and 40000 becomes -25536.
        frame->frameCount = int16_t(uint16_t(uint64_t(detail::WholeNumber(element.at("Frame")))));
        detail::CopyStrict(frame->image, element.at("Image"), "Image");
        // Each frame is its own heap object, so this pointer stays valid when the store grows or
        // the frame's owner moves into it.
        frames.push_back(frame.get());
        store.push_back(std::move(frame));
    }
    char destination[32] = {};
    const bool hasDestination = object.contains("Destination");
    if (hasDestination)
        detail::CopyStrict(destination, object.at("Destination"), "Destination");
    char name[32] = {};
    detail::CopyStrict(name, object.at("Name"), "Name");
    const std::string& play = object.at("PlayType").get_ref<const std::string&>();
    const int32_t playType = play == "HOLD" ? CellData::kPlayHold : play == "LOOP" ? CellData::kPlayLoop
                                                                                    : CellData::kPlayOnce;
    return std::make_unique<CellData>(name, playType, std::move(frames), hasDestination ? destination : nullptr);
}

bool LoadCellDataList(CellFrameStore& store, const void* text, size_t size, const char* documentName,
                      std::vector<std::unique_ptr<CellData>>& out)
{
    const size_t storeBefore = store.size(), outBefore = out.size();
    try {
        const char* begin = static_cast<const char*>(text);
        const nlohmann::json document = nlohmann::json::parse(begin, begin + (text ? size : 0));
        if (!document.is_object())
            throw std::invalid_argument("the document is not an object");
        const auto found = document.find("UIAnimationList");
        if (found == document.end())
            return true;
        const nlohmann::json& list = *found;
        if (!list.is_array())
            throw std::invalid_argument("\"UIAnimationList\" is not an array");
        for (const nlohmann::json& element : list)
            if (std::unique_ptr<CellData> cell = LoadCellData(store, element))
                out.push_back(std::move(cell));
        return true;
    } catch (const std::exception& e) {
        // Drops the animations first, then the frames they point to; what both vectors held before
        // the call is kept.
        out.resize(outBefore);
        store.resize(storeBefore);
        ReportFatalError("%s: %s", documentName ? documentName : "(cell animation)", e.what());
        return false;
    }
}
