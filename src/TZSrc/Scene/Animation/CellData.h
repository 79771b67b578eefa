#pragma once
// Cell animations: a named sequence of images, each held for a number of steps, played
// once, holding the last cell, or looping. The UI animation manager reads them from the
// "UIAnimationList" array of a JSON document, one object per animation.
//
// Object: {"Name", "PlayType" ("HOLD", "LOOP", anything else once), optional
// "Destination", "CellDataList": [{"Frame", "Image"}]}. Names, images and destinations
// longer than 31 characters, a missing key or a value of the wrong type are data errors;
// the document-level reader reports them fatally, naming the document.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct CellFrame {
    char image[32] = {};
    int16_t frameCount = 0;
};

// Owns the frames of every animation read into it.
using CellFrameStore = std::vector<std::unique_ptr<CellFrame>>;

class CellData {
public:
    enum PlayType : int32_t { kPlayOnce = 0, kPlayHold = 1, kPlayLoop = 2 };

    CellData(const char* name, int32_t playType, std::vector<const CellFrame*> frames, const char* destination);
    ~CellData() = default;
    CellData(const CellData&) = delete;
    CellData& operator=(const CellData&) = delete;

    void Reset();
    // One step: the new count while the current frame stays; the next frame (as a non-zero
    // value) when it moves on or a loop restarts; -1 while a hold animation holds its last
    // frame; 0 when nothing plays (a once animation has ended, or there are no frames).
    intptr_t Step();

    const char* GetName() const { return m_name; }
    int32_t GetPlayType() const { return m_playType; }
    const std::vector<const CellFrame*>& GetFrames() const { return m_frames; }
    const char* GetDestination() const { return m_hasDestination ? m_destination : nullptr; }
    int32_t GetCount() const { return m_count; }
    int32_t GetIndex() const { return m_index; }
    const CellFrame* GetCurrent() const { return m_current; }

private:
    char m_name[32] = {};
    int32_t m_playType = kPlayOnce;
    std::vector<const CellFrame*> m_frames;
    char m_destination[32] = {};
    bool m_hasDestination = false;
    int32_t m_count = 0;
    int32_t m_index = 0;
    const CellFrame* m_current = nullptr;
};

// Reads one animation object, appending its frames to the store. Null when
// "CellDataList" is missing or not an array. Data errors rise as exceptions (the JSON
// library's, or std::length_error for an over-long name).
std::unique_ptr<CellData> LoadCellData(CellFrameStore& store, const nlohmann::json& object);

// Reads every animation of the document's "UIAnimationList" array (a missing member reads
// none). False, after a fatal report naming `documentName`, when the document is malformed;
// `out` then holds nothing read from it.
bool LoadCellDataList(CellFrameStore& store, const void* text, size_t size, const char* documentName,
                      std::vector<std::unique_ptr<CellData>>& out);
