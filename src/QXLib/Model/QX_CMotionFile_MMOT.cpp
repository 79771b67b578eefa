/*
 * Reads keyed motion tracks, groups and vector sets straight out of a file image. Bind runs Check
 * over the section table and cross-references once, and the accessors then follow stored indices
 * through Record without repeating those checks. Nothing is copied at binding, so the image must
 * stay alive and unchanged while bound, and returned names point into it. Sampling passes along a
 * cursor kept per track and channel, so two users of one object share that state.
 */
#include "QXLib/Model/QX_CMotionFile_MMOT.h"

#include "QXLib/Model/ModelBytes.h"
#include "QXLib/Model/MotionKeys.h"
#include "QXLib/System/QX_Report.h"

#include <cstring>

using model_bytes::F32;
using model_bytes::Fits;
using model_bytes::I32;
using model_bytes::RunFits;
using model_bytes::U32;

const uint32_t QX_CMotionFile_MMOT::kRecordSize[kSectionCount] = {224, 16, 32, 32, 32, 32, 32, 16, 1};

namespace {
constexpr uint32_t kTrackBind = 64, kTrackFrames = 192, kTrackRanges = 196;
constexpr uint32_t kGroupName = 4, kGroupFirst = 8, kGroupTail = 12;
constexpr uint32_t kSetWord = 4;
constexpr uint32_t kKeyFrame = 16;

// Signed counts in the file may be negative; they are treated as empty runs, so -1 becomes 0
// instead of a huge unsigned length.
uint32_t NonNegative(int32_t v) { return v > 0 ? uint32_t(v) : 0; }
} // namespace

void QX_CMotionFile_MMOT::Clear()
{
    m_file = m_header = m_table = nullptr;
    for (int s = 0; s < kSectionCount; ++s) {
        m_section[s] = nullptr;
        m_count[s] = 0;
    }
    m_cursors.clear();
}

// Returns the reason for refusal, or null when the file is accepted. It fills m_section and
// m_count as it goes, because the later checks read through Record; a refusal therefore leaves
// them partly set and Bind has to clear them.
const char* QX_CMotionFile_MMOT::Check(const uint8_t* file, uint32_t size)
{
    if (size < kHeaderSize)
        return "shorter than the header and section table";
    for (int s = 0; s < kSectionCount; ++s) {
        // Table entries are 16 bytes apart, with the offset first and the count 4 bytes later:
        // section 2 has its offset at byte 80 and its count at 84.
        const uint32_t offset = U32(file + 48 + s * 16);
        const uint32_t count = U32(file + 52 + s * 16);
        // The count limit keeps each count representable as int32_t, the type the interface
        // returns.
        if (count > 0x7FFFFFFFu || !Fits(offset, count, kRecordSize[s], size))
            return "a section lies outside the file";
        m_section[s] = file + offset;
        m_count[s] = count;
    }
    const uint32_t names = m_count[kNameTable], pool = m_count[kStringPool];
    for (uint32_t i = 0; i < names; ++i) {
        const uint32_t off = U32(Record(kNameTable, i));
        // The terminator must lie inside the pool, so that reading a name as a C string cannot run
        // past the section.
        if (off >= pool || !std::memchr(m_section[kStringPool] + off, 0, pool - off))
            return "a name lies outside the string pool";
    }
    if (U32(file + 32) >= names || U32(file + 36) >= names)
        return "a motion name lies outside the name table";
    for (uint32_t t = 0; t < m_count[kTracks]; ++t) {
        const uint8_t* track = Record(kTracks, t);
        // The key ranges of a track without frames stay unchecked here. The samplers must
        // therefore keep testing the frame against the frame count before they touch a range.
        if (U32(track + kTrackFrames) == 0)
            continue;   // never sampled
        for (uint32_t ch = 0; ch < 4; ++ch)
            if (U32(track + kTrackRanges + ch * 4) >= m_count[kKeyRanges])
                return "a track key range lies outside the range table";
    }
    for (uint32_t r = 0; r < m_count[kKeyRanges]; ++r) {
        const uint8_t* range = Record(kKeyRanges, r);
        const uint32_t first = U32(range), count = U32(range + 4);
        if (!RunFits(first, count, m_count[kKeys]))
            return "track keys lie outside the key table";
        // Starts at 1 because each key is compared with its predecessor, so runs of zero or one
        // key pass. Equal frames are refused too: 0, 5, 5 fails at k = 2.
        for (uint32_t k = 1; k < count; ++k)
            if (U32(Record(kKeys, first + k) + kKeyFrame) <= U32(Record(kKeys, first + k - 1) + kKeyFrame))
                return "track key frames do not ascend";
    }
    for (uint32_t g = 0; g < m_count[kGroups]; ++g) {
        const uint8_t* group = Record(kGroups, g);
        if (U32(group + kGroupName) >= names)
            return "a group name lies outside the name table";
        const uint32_t first = U32(group + kGroupFirst), tail = NonNegative(I32(group + kGroupTail));
        if (!RunFits(first, tail, m_count[kGroupEntries]))
            return "a group's entries lie outside the entry table";
        for (uint32_t k = 0; k < tail; ++k)
            if (U32(Record(kGroupEntries, first + k)) >= m_count[kVectorSets])
                return "a group entry names no vector set";
    }
    for (uint32_t s = 0; s < m_count[kVectorSets]; ++s) {
        const uint8_t* set = Record(kVectorSets, s);
        if (!RunFits(U32(set), NonNegative(I32(set + kSetWord)), m_count[kVectors]))
            return "a vector set lies outside the vector table";
    }
    return nullptr;
}

int QX_CMotionFile_MMOT::Bind(const void* file, uint32_t size)
{
    Clear();
    if (!file)
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(file);
    // Has to be set before Check, since Record answers null while m_file is null and Check
    // dereferences its results.
    m_file = bytes;
    if (const char* fault = Check(bytes, size)) {
        Clear();
        ReportContinueError("Motion refused: %s (%u bytes)\n", fault, unsigned(size));
        return 0;
    }
    m_header = bytes + 32;
    m_table = bytes + 48;
    // Four cursors per track, one for each channel: track 5, channel 2 uses slot 5 * 4 + 2 = 22.
    m_cursors.assign(size_t(m_count[kTracks]) * 4, Cursor{0, 0});
    return 1;
}

const uint8_t* QX_CMotionFile_MMOT::Record(int section, uint32_t i) const
{
    // The index is compared with the section's count before the address is formed; an unbound
    // object has no records at all.
    if (!m_file || i >= m_count[section])
        return nullptr;
    return m_section[section] + size_t(i) * kRecordSize[section];
}

const char* QX_CMotionFile_MMOT::Name(uint32_t nameIndex) const
{
    const uint8_t* entry = Record(kNameTable, nameIndex);
    return entry ? reinterpret_cast<const char*>(m_section[kStringPool] + U32(entry)) : nullptr;
}

const uint8_t* QX_CMotionFile_MMOT::Track(int32_t track) const
{
    return track >= 0 ? Record(kTracks, uint32_t(track)) : nullptr;
}

uint32_t QX_CMotionFile_MMOT::GetTrackFrameCount(int32_t track) const
{
    const uint8_t* t = Track(track);
    return t ? U32(t + kTrackFrames) : 0;
}

// The frame test comes before the range is read, which also rejects tracks with zero frames.
// Returns 0 for a bad track, channel or frame, otherwise the result of Sample. Only channel 2 sets
// the flag given to Sample; GetTrackMatrix uses that channel as the rotation.
int QX_CMotionFile_MMOT::GetTrackKey(int32_t channel, int32_t track, uint32_t frame, float out[4])
{
    const uint8_t* t = Track(track);
    if (!t || channel < 0 || channel > 3 || frame >= U32(t + kTrackFrames))
        return 0;
    const uint8_t* range = Record(kKeyRanges, U32(t + kTrackRanges + uint32_t(channel) * 4));
    Cursor& cursor = m_cursors[size_t(track) * 4 + size_t(channel)];
    motion_keys::KeyRun run{m_section[kKeys], kRecordSize[kKeys], U32(range), U32(range + 4)};
    return motion_keys::Sample(run, channel == 2, frame, cursor.lastKey, cursor.lastFrame, out);
}

// Kind 1 copies the stored bind matrix, which does not depend on the frame, yet the frame must
// still be in range. Kind 0 composes a matrix from sampled channels 0, 2 and 3; other kinds return
// 0.
int QX_CMotionFile_MMOT::GetTrackMatrix(int32_t kind, int32_t track, uint32_t frame, float out[16])
{
    const uint8_t* t = Track(track);
    if (!t || frame >= U32(t + kTrackFrames) || !out)
        return 0;
    if (kind == 1) {
        model_bytes::Floats(out, t + kTrackBind, 16);
        return 1;
    }
    if (kind != 0)
        return 0;
    // The results of the three calls are ignored, so a value they leave unwritten keeps its start
    // value here, such as a scale of 1.
    float tr[4] = {0, 0, 0, 0}, q[4] = {0, 0, 0, 0}, s[4] = {1, 1, 1, 0};
    GetTrackKey(0, track, frame, tr);
    GetTrackKey(2, track, frame, q);
    GetTrackKey(3, track, frame, s);
    motion_keys::ComposeMatrix(tr, q, s, out);
    return 1;
}

const char* QX_CMotionFile_MMOT::GetGroupName(int32_t group) const
{
    const uint8_t* g = group >= 0 ? Record(kGroups, uint32_t(group)) : nullptr;
    return g ? Name(U32(g + kGroupName)) : nullptr;
}

int32_t QX_CMotionFile_MMOT::GetGroupWord(int32_t group) const
{
    const uint8_t* g = group >= 0 ? Record(kGroups, uint32_t(group)) : nullptr;
    return g ? I32(g) : 0;
}

int32_t QX_CMotionFile_MMOT::GetGroupTail(int32_t group) const
{
    const uint8_t* g = group >= 0 ? Record(kGroups, uint32_t(group)) : nullptr;
    return g ? I32(g + kGroupTail) : 0;
}

int32_t QX_CMotionFile_MMOT::GetGroupEntry(int32_t group, int32_t n) const
{
    const uint8_t* g = group >= 0 ? Record(kGroups, uint32_t(group)) : nullptr;
    if (!g || n < 0)
        return 0;
    // The group's first entry is the base of n: with first 10, n = 2 reads entry 12.
    const uint8_t* e = Record(kGroupEntries, U32(g + kGroupFirst) + uint32_t(n));
    return e ? I32(e) : 0;
}

int32_t QX_CMotionFile_MMOT::GetVectorSetWord(int32_t, int32_t set) const
{
    const uint8_t* s = set >= 0 ? Record(kVectorSets, uint32_t(set)) : nullptr;
    return s ? I32(s + kSetWord) : 0;
}

float QX_CMotionFile_MMOT::GetVectorValue(int32_t code, int32_t set, int32_t n) const
{
    // Tested before the set is looked up, so an unknown code gives 1 even for a set that does not
    // exist, while a valid code on a missing set or vector gives 0.
    if (code < 0 || code > 3)
        return 1.0f;
    const uint8_t* s = set >= 0 ? Record(kVectorSets, uint32_t(set)) : nullptr;
    const uint8_t* v = s && n >= 0 ? Record(kVectors, U32(s) + uint32_t(n)) : nullptr;
    return v ? F32(v + uint32_t(code) * 4) : 0.0f;
}

// Both name indices sit at the start of the header, at file bytes 32 and 36, and were checked
// against the name table during binding. Without a bound file the answer is null.
const char* QX_CMotionFile_MMOT::GetFirstName() const { return m_header ? Name(U32(m_header)) : nullptr; }
const char* QX_CMotionFile_MMOT::GetSecondName() const { return m_header ? Name(U32(m_header + 4)) : nullptr; }
