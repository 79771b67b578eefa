/*
 * Reads a binary model image in place: a 32-byte header, a table of offset and count pairs, then
 * sections of fixed-size records that refer to each other by index. Bind clears the old state, has
 * Check verify the references between records, and only then sizes the handle arrays and key
 * cursors. The getters reach records through Record and helpers such as Node, SubMesh and Stage,
 * and lean on those checks instead of repeating them. Records are not copied, so the buffers given
 * to Bind must stay in place while the model is in use.
 */
#include "QXLib/Model/QX_CModel_MUA.h"

#include "QXLib/Model/ModelBytes.h"
#include "QXLib/Model/MotionKeys.h"
#include "QXLib/System/QX_Report.h"
#include "platform/Math.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using model_bytes::F32;
using model_bytes::Fits;
using model_bytes::I32;
using model_bytes::RunFits;
using model_bytes::U32;

// Bytes per record, indexed by section number, so the order must match the section constants. Both
// the bounds check in Check and the addressing in Record use it; a wrong size would shift every
// record after the first. The last entry belongs to the section that is read only above revision
// 17.
const uint32_t QX_CModel_MUA::kRecordSize[kSectionCount] = {32, 304, 192, 32, 80, 32, 16, 28, 16,
                                                            32, 32,  16,  32, 80, 2,  16, 1,  4};

namespace {

// From this version on a mesh record carries a name index. In lower versions the field is neither
// checked nor read.
constexpr uint32_t kVersionMeshNames = 1004;
constexpr uint32_t kVersionMeshCode33 = 1006;
// The highest revision without the sub-mesh entry section: 17 has none, 18 has it.
constexpr uint32_t kRevisionEntries = 17;

// Record offsets.
constexpr uint32_t kNodeName = 0, kNodeWord13 = 4, kNodeFloats = 8, kNodeFloat44 = 44, kNodeWords = 56,
                   kNodeMatrices = 72, kNodeFrames = 264, kNodeRanges = 268;
// A mesh stores where its sub-meshes start but not how many it has; the count comes from
// RunLengths. Materials and their stages work the same way.
constexpr uint32_t kMeshSub = 12, kMeshVertexCount = 16, kMeshFirstVertex = 20, kMeshName = 180, kMeshCode33 = 184;
constexpr uint32_t kSubCount = 4, kSubFirstIndex = 8, kSubFirstEntry = 12, kSubTail = 16;
constexpr uint32_t kMatStage = 4, kMatFloats = 8, kMatVector = 60, kMatTail = 64;
constexpr uint32_t kStageRef = 4, kStageKeyCount = 8, kStageFirstKey = 12;
// Node keys and stage keys both hold their frame at this offset, which lets FramesAscend serve the
// two tables.
constexpr uint32_t kKeyFrame = 16;
// Three float indices (bytes 56 to 67) are followed directly by three float weights (68 to 79).
constexpr uint32_t kVertexColour = 52, kVertexBlendIndex = 56, kVertexBlendWeight = 68;

// For each owner, the length of its run: from its first entry to the next owner's first
// entry that lies beyond it, or to the end of the table.
std::vector<uint32_t> RunLengths(const std::vector<uint32_t>& firsts, uint32_t total)
{
    // Owners need not be stored in the order of their runs, so the search uses a sorted copy while
    // the result keeps the owners' order. With firsts {0, 3, 3, 5} and a total of 9 the lengths
    // are 3, 2, 2 and 4: the two owners that start at 3 share one run.
    std::vector<uint32_t> sorted(firsts);
    std::sort(sorted.begin(), sorted.end());
    std::vector<uint32_t> out(firsts.size());
    for (size_t i = 0; i < firsts.size(); ++i) {
        const auto next = std::upper_bound(sorted.begin(), sorted.end(), firsts[i]);
        // An owner that starts exactly at the end of the table finds no later start, and total -
        // first gives it an empty run.
        const uint32_t end = next == sorted.end() ? total : *next;
        out[i] = end >= firsts[i] ? end - firsts[i] : 0;
    }
    return out;
}

// Keys of one run must have strictly ascending frames, so that every interpolation has a
// positive span.
bool FramesAscend(const uint8_t* keys, uint32_t recordSize, uint32_t first, uint32_t count)
{
    // Equal frames are refused too, as they would make the divisor in GetStageKeyValue zero. Runs
    // of no keys or one key pass without a comparison. The caller must have checked that the run
    // lies inside its table.
    for (uint32_t k = 1; k < count; ++k)
        if (U32(keys + size_t(first + k) * recordSize + kKeyFrame) <=
            U32(keys + size_t(first + k - 1) * recordSize + kKeyFrame))
            return false;
    return true;
}

} // namespace

// Forgets the image without freeing it, since the model does not own the buffers. The zero counts
// make Record return null for every section until the next successful Bind.
void QX_CModel_MUA::Clear()
{
    m_file = nullptr;
    m_table = nullptr;
    for (int s = 0; s < kSectionCount; ++s) {
        m_section[s] = nullptr;
        m_count[s] = 0;
    }
    m_version = m_revision = 0;
    m_meshSubs.clear();
    m_materialStages.clear();
    m_cursors.clear();
}

// Returns null when the image is accepted, otherwise a literal that says what is wrong. It fills
// the section pointers, counts and run lengths as it goes, so a refusal leaves them half set and
// Bind has to clear them. The order matters: each step reads only through ranges that an earlier
// step has proved.
const char* QX_CModel_MUA::Check(const uint8_t* file, uint32_t size, const uint8_t* companion,
                                 uint32_t companionSize)
{
    if (size < kHeaderSize)
        return "shorter than the header and section table";
    if (companion && companionSize < kHeaderSize)
        return "companion shorter than the header and section table";
    m_version = U32(file + 4);
    m_revision = U32(file + 8);
    // At revision 17 or below the last section is not read; it keeps the null pointer and zero
    // count from Clear, and lookups in it give null.
    const int sections = m_revision > kRevisionEntries ? kSectionCount : kSectionCount - 1;
    for (int s = 0; s < sections; ++s) {
        // With a companion, the vertex and index sections are located by the companion's own table
        // and lie in its buffer; the other sections still come from the main file.
        const bool fromCompanion = companion && (s == kVertices || s == kIndices);
        const uint8_t* image = fromCompanion ? companion : file;
        const uint32_t imageSize = fromCompanion ? companionSize : size;
        const uint32_t offset = U32(image + 32 + s * 8);
        const uint32_t count = U32(image + 36 + s * 8);
        // Capping the count at 0x7FFFFFFF lets the getters hand out counts as int32_t without
        // turning negative.
        if (count > 0x7FFFFFFFu || !Fits(offset, count, kRecordSize[s], imageSize))
            return "a section lies outside the file";
        m_section[s] = image + offset;
        m_count[s] = count;
    }
    const uint32_t nameCount = m_count[kNameTable];
    const uint32_t poolSize = m_count[kStringPool];
    for (uint32_t i = 0; i < nameCount; ++i) {
        const uint32_t off = U32(Record(kNameTable, i));
        // The terminator must lie inside the pool as well, because Name returns a bare pointer
        // that callers read up to the zero byte.
        if (off >= poolSize || !std::memchr(m_section[kStringPool] + off, 0, poolSize - off))
            return "a name lies outside the string pool";
    }
    // Skeletons and their nodes.
    uint32_t largestSkeleton = 0;
    for (uint32_t s = 0; s < m_count[kSkeletons]; ++s) {
        const uint8_t* sk = Record(kSkeletons, s);
        const uint32_t first = U32(sk), count = U32(sk + 4);
        if (!RunFits(first, count, m_count[kNodes]))
            return "a skeleton's nodes lie outside the node table";
        largestSkeleton = std::max(largestSkeleton, count);
        // Links stay inside the skeleton, and the child/sibling walk from node 0 meets
        // every node at most once (no cycles, no shared subtrees).
        std::vector<uint8_t> seen(count, 0);
        std::vector<uint32_t> stack;
        if (count > 0)
            stack.push_back(0);
        // All links are range-checked before the walk starts, because the walk uses them unchecked
        // as indices into seen. A negative link means there is no such node.
        for (uint32_t n = 0; n < count; ++n) {
            const uint8_t* node = Record(kNodes, first + n);
            for (int32_t code = kLinkParent; code <= kLinkNextSibling; ++code) {
                const int32_t link = I32(node + kNodeWords + uint32_t(code) * 4);
                if (link >= 0 && uint32_t(link) >= count)
                    return "a node link lies outside its skeleton";
            }
        }
        while (!stack.empty()) {
            const uint32_t n = stack.back();
            stack.pop_back();
            // Reaching a node twice means a loop or a subtree with two owners. If node 0 has child
            // 1 and node 1 has sibling 0, node 0 is popped a second time and the model is refused;
            // without this test the walk would not end.
            if (seen[n])
                return "the node links of a skeleton form a cycle";
            seen[n] = 1;
            const uint8_t* node = Record(kNodes, first + n);
            const int32_t child = I32(node + kNodeWords + kLinkFirstChild * 4);
            const int32_t sibling = I32(node + kNodeWords + kLinkNextSibling * 4);
            if (sibling >= 0)
                stack.push_back(uint32_t(sibling));
            if (child >= 0)
                stack.push_back(uint32_t(child));
        }
    }
    for (uint32_t n = 0; n < m_count[kNodes]; ++n) {
        const uint8_t* node = Record(kNodes, n);
        if (U32(node + kNodeName) >= nameCount)
            return "a node name lies outside the name table";
        // GetNodeKey and GetNodeMatrix refuse frames at or above this count, so with 0 frames no
        // call gets as far as the ranges.
        if (U32(node + kNodeFrames) == 0)
            continue;   // never sampled: its key ranges are not used
        // One range index for each of the four key channels; GetNodeKey uses the looked-up record
        // without a null test.
        for (uint32_t ch = 0; ch < 4; ++ch)
            if (U32(node + kNodeRanges + ch * 4) >= m_count[kNodeKeyRanges])
                return "a node key range lies outside the range table";
    }
    for (uint32_t r = 0; r < m_count[kNodeKeyRanges]; ++r) {
        const uint8_t* range = Record(kNodeKeyRanges, r);
        const uint32_t first = U32(range), count = U32(range + 4);
        if (!RunFits(first, count, m_count[kNodeKeys]))
            return "node keys lie outside the key table";
        if (!FramesAscend(m_section[kNodeKeys], kRecordSize[kNodeKeys], first, count))
            return "node key frames do not ascend";
    }
    // Meshes, their sub-meshes, vertices and indices.
    std::vector<uint32_t> firsts(m_count[kMeshes]);
    for (uint32_t m = 0; m < m_count[kMeshes]; ++m) {
        const uint8_t* mesh = Record(kMeshes, m);
        firsts[m] = U32(mesh + kMeshSub);
        // A start equal to the table size is allowed: it marks a mesh without sub-meshes, which
        // RunLengths gives a length of 0.
        if (firsts[m] > m_count[kSubMeshes])
            return "a mesh's sub-meshes lie outside the sub-mesh table";
        if (!RunFits(U32(mesh + kMeshFirstVertex), U32(mesh + kMeshVertexCount), m_count[kVertices]))
            return "a mesh's vertices lie outside the vertex table";
        if (U32(mesh + kMeshVertexCount) > 0x7FFFFFFFu)
            return "a mesh's vertex count is out of range";
        // Older versions skip this test, and GetMeshName returns null for them before it touches
        // the field.
        if (m_version >= kVersionMeshNames && U32(mesh + kMeshName) >= nameCount)
            return "a mesh name lies outside the name table";
    }
    // Needed before the index check below, which walks each mesh by its run length.
    m_meshSubs = RunLengths(firsts, m_count[kSubMeshes]);
    const bool hasEntries = m_revision > kRevisionEntries;
    for (uint32_t i = 0; i < m_count[kSubMeshes]; ++i) {
        const uint8_t* sub = Record(kSubMeshes, i);
        // Proves the index run here so that the vertex index loop further down can read it through
        // a raw pointer.
        if (!RunFits(U32(sub + kSubFirstIndex), U32(sub + kSubCount), m_count[kIndices]))
            return "a sub-mesh's indices lie outside the index table";
        if (hasEntries && U32(sub + kSubFirstEntry) > m_count[kSubMeshEntries])
            return "a sub-mesh's entries lie outside the entry table";
        // A positive tail is the sub-mesh's bone count: its binding is the entry run.
        const int32_t bones = I32(sub + kSubTail);
        if (hasEntries && bones > 0 && !RunFits(U32(sub + kSubFirstEntry), uint32_t(bones), m_count[kSubMeshEntries]))
            return "a sub-mesh's bone binding lies outside the entry table";
    }
    // At least 1, so that a model without skeletons may still weight its vertices to bone 0.
    const uint32_t boneLimit = std::max<uint32_t>(1, largestSkeleton);
    for (uint32_t m = 0; m < m_count[kMeshes]; ++m) {
        const uint8_t* mesh = Record(kMeshes, m);
        const uint32_t vertexCount = U32(mesh + kMeshVertexCount);
        for (uint32_t s = 0; s < m_meshSubs[m]; ++s) {
            const uint8_t* sub = Record(kSubMeshes, firsts[m] + s);
            const uint8_t* idx = m_section[kIndices] + size_t(U32(sub + kSubFirstIndex)) * 2;
            // Indices count from the mesh's own first vertex, not from the start of the vertex
            // table, hence the comparison with this mesh's vertex count.
            for (uint32_t n = 0; n < U32(sub + kSubCount); ++n)
                if (model_bytes::U16(idx + size_t(n) * 2) >= vertexCount)
                    return "a vertex index lies outside its mesh";
        }
        const uint8_t* v = m_section[kVertices] + size_t(U32(mesh + kMeshFirstVertex)) * kRecordSize[kVertices];
        for (uint32_t n = 0; n < vertexCount; ++n, v += kRecordSize[kVertices])
            for (uint32_t j = 0; j < 3; ++j) {
                if (F32(v + kVertexBlendWeight + j * 4) == 0.0f)
                    continue;   // an unweighted index is never used
                const float bone = F32(v + kVertexBlendIndex + j * 4);
                // Written as a negated range test so that NaN, which fails both comparisons, is
                // refused as well. With a largest skeleton of 40 nodes, 39 passes and 40 does not.
                if (!(bone >= 0.0f && bone < float(boneLimit)))
                    return "a blend index lies outside the skeleton";
            }
    }
    // Materials, stages, keys and vectors.
    std::vector<uint32_t> stageFirsts(m_count[kMaterials]);
    // Stage runs end at the smaller of the two tables. With 10 stages and 8 texture references,
    // the last material's run stops at 8.
    const uint32_t stageLimit = std::min(m_count[kStages], m_count[kTextureRefs]);
    for (uint32_t m = 0; m < m_count[kMaterials]; ++m) {
        const uint8_t* mat = Record(kMaterials, m);
        stageFirsts[m] = U32(mat + kMatStage);
        if (stageFirsts[m] > stageLimit)
            return "a material's stages lie outside the stage table";
        const int32_t tail = I32(mat + kMatTail);
        // A zero or negative tail means that the material has no vectors.
        const uint32_t vectors = tail > 0 ? uint32_t(tail) : 0;
        if (!RunFits(U32(mat + kMatVector), vectors, m_count[kMaterialVectors]))
            return "a material's vectors lie outside the vector table";
    }
    m_materialStages = RunLengths(stageFirsts, stageLimit);
    for (uint32_t i = 0; i < m_count[kStages]; ++i) {
        // Checks every stage record, including those that no material reaches.
        const uint8_t* st = Record(kStages, i);
        if (U32(st + kStageRef) >= m_count[kTextureRefs])
            return "a stage's texture reference lies outside the reference table";
        const uint32_t first = U32(st + kStageFirstKey), count = U32(st + kStageKeyCount);
        if (!RunFits(first, count, m_count[kStageKeys]))
            return "a stage's keys lie outside the stage key table";
        // Ascending frames also make the last key the one with the greatest frame, which
        // GetStageKeyLength relies on.
        if (!FramesAscend(m_section[kStageKeys], kRecordSize[kStageKeys], first, count))
            return "stage key frames do not ascend";
    }
    for (uint32_t i = 0; i < m_count[kTextureRefs]; ++i)
        if (U32(Record(kTextureRefs, i)) >= nameCount)
            return "a texture name lies outside the name table";
    for (uint32_t i = 0; i < m_count[kExtras]; ++i)
        if (U32(Record(kExtras, i)) >= nameCount)
            return "an extra name lies outside the name table";
    return nullptr;
}

// Returns 1 when the model is ready and 0 when it was refused or no file was given. The earlier
// model is dropped in either case, so a failed call does not bring it back. The companion may be
// null; the main file then supplies the vertices and indices too.
int QX_CModel_MUA::Bind(const void* file, uint32_t size, const void* companion, uint32_t companionSize)
{
    Clear();
    if (!file)
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(file);
    m_file = bytes;   // Record() works from here on; cleared again on refusal
    if (const char* fault = Check(bytes, size, static_cast<const uint8_t*>(companion), companionSize)) {
        Clear();
        // Asks for empty arrays, so that their sizes agree with the cleared sections.
        AllocArrays(0, 0, 0, 0, 0, 0);
        ReportContinueError("Model refused: %s (%u bytes)\n", fault, unsigned(size));
        return 0;
    }
    m_table = bytes + 32;
    // The array sizes come from the checked counts, so this has to follow Check.
    AllocArrays(Count(kMeshes), Count(kSubMeshes), Count(kTextureRefs), Count(kExtras), Count(kSkeletons),
                Count(kMaterials));
    m_cursors.resize(m_count[kSkeletons]);
    // Four cursors per node, one per key channel, found at node * 4 + channel: node 3, channel 2
    // uses entry 14. They start at key 0, frame 0.
    for (uint32_t s = 0; s < m_count[kSkeletons]; ++s)
        m_cursors[s].assign(size_t(U32(Record(kSkeletons, s) + 4)) * 4, Cursor{0, 0});
    return 1;
}

// The common bounds check for lookups by index: null without an image, for an absent section or
// for an index past the end. Getters that use the result without a null test depend on a range
// proved by Check.
const uint8_t* QX_CModel_MUA::Record(int section, uint32_t i) const
{
    if (!m_file || !m_section[section] || i >= m_count[section])
        return nullptr;
    return m_section[section] + size_t(i) * kRecordSize[section];
}

// The index goes through the name table to an offset into the string pool. The text lies in the
// image itself and lasts only as long as the buffer.
const char* QX_CModel_MUA::Name(uint32_t nameIndex) const
{
    const uint8_t* entry = Record(kNameTable, nameIndex);
    if (!entry)
        return nullptr;
    return reinterpret_cast<const char*>(m_section[kStringPool] + U32(entry));
}

// The node number counts within its skeleton; the skeleton's first node turns it into a table
// index. Null for a negative or too large number of either kind.
const uint8_t* QX_CModel_MUA::Node(int32_t skeleton, int32_t node) const
{
    const uint8_t* sk = skeleton >= 0 ? Record(kSkeletons, uint32_t(skeleton)) : nullptr;
    if (!sk || node < 0 || uint32_t(node) >= U32(sk + 4))
        return nullptr;
    return Record(kNodes, U32(sk) + uint32_t(node));
}

// The bound is the length worked out in Check, and m_meshSubs has one entry per mesh, so the
// mesh's record must be found before that entry is read.
const uint8_t* QX_CModel_MUA::SubMesh(int32_t mesh, int32_t sub) const
{
    const uint8_t* m = mesh >= 0 ? Record(kMeshes, uint32_t(mesh)) : nullptr;
    if (!m || sub < 0 || uint32_t(sub) >= m_meshSubs[size_t(mesh)])
        return nullptr;
    return Record(kSubMeshes, U32(m + kMeshSub) + uint32_t(sub));
}

const uint8_t* QX_CModel_MUA::Vertex(int32_t mesh, int32_t vertex) const
{
    const uint8_t* m = mesh >= 0 ? Record(kMeshes, uint32_t(mesh)) : nullptr;
    if (!m || vertex < 0 || uint32_t(vertex) >= U32(m + kMeshVertexCount))
        return nullptr;
    return Record(kVertices, U32(m + kMeshFirstVertex) + uint32_t(vertex));
}

const uint8_t* QX_CModel_MUA::Stage(int32_t material, int32_t stage) const
{
    const uint8_t* m = material >= 0 ? Record(kMaterials, uint32_t(material)) : nullptr;
    if (!m || stage < 0 || uint32_t(stage) >= m_materialStages[size_t(material)])
        return nullptr;
    return Record(kStages, U32(m + kMatStage) + uint32_t(stage));
}

int32_t QX_CModel_MUA::GetMeshSubMeshCount(int32_t mesh) const
{
    return mesh >= 0 && uint32_t(mesh) < m_meshSubs.size() ? int32_t(m_meshSubs[size_t(mesh)]) : 0;
}

int32_t QX_CModel_MUA::GetMaterialStageCount(int32_t material) const
{
    return material >= 0 && uint32_t(material) < m_materialStages.size() ? int32_t(m_materialStages[size_t(material)])
                                                                          : 0;
}

int32_t QX_CModel_MUA::GetStageKeyCount(int32_t material, int32_t stage) const
{
    const uint8_t* st = Stage(material, stage);
    return st ? I32(st + kStageKeyCount) : 0;
}

// The tail word counts as a bone count only when the image has the entry section. GetSubMeshTail
// returns the same word unfiltered.
int32_t QX_CModel_MUA::GetSubMeshBoneCount(int32_t mesh, int32_t sub) const
{
    const uint8_t* s = SubMesh(mesh, sub);
    if (!s || m_revision <= kRevisionEntries)
        return 0;   // no entry section: no binding
    const int32_t bones = I32(s + kSubTail);
    return bones > 0 ? bones : 0;
}

const char* QX_CModel_MUA::GetTextureName(int32_t reference) const
{
    const uint8_t* r = reference >= 0 ? Record(kTextureRefs, uint32_t(reference)) : nullptr;
    return r ? Name(U32(r)) : nullptr;
}

const char* QX_CModel_MUA::GetExtraName(int32_t entry) const
{
    const uint8_t* r = entry >= 0 ? Record(kExtras, uint32_t(entry)) : nullptr;
    return r ? Name(U32(r)) : nullptr;
}

int32_t QX_CModel_MUA::GetVertexCount(int32_t mesh) const
{
    const uint8_t* m = mesh >= 0 ? Record(kMeshes, uint32_t(mesh)) : nullptr;
    return m ? I32(m + kMeshVertexCount) : 0;
}

// The code picks the field and decides what index means: a vertex for 0 to 12, 34 to 36 and 38 to
// 40, a slot from 0 to 7 for 17 to 19, and nothing for the rest. Unknown codes, 37 among them, and
// bad indices give 0.
float QX_CModel_MUA::GetMeshValue(int32_t code, int32_t mesh, int32_t index) const
{
    const uint8_t* m = mesh >= 0 ? Record(kMeshes, uint32_t(mesh)) : nullptr;
    if (!m)
        return 0.0f;
    if ((code >= 0 && code <= 12) || (code >= 34 && code <= 40 && code != 37)) {
        const uint8_t* v = Vertex(mesh, index);
        if (!v)
            return 0.0f;
        if (code <= 12)
            return F32(v + uint32_t(code) * 4);
        // Code 35 reads the second blend index, at 56 + 1 * 4 = byte 60 of the vertex.
        if (code <= 36)
            return F32(v + kVertexBlendIndex + uint32_t(code - 34) * 4);
        return F32(v + kVertexBlendWeight + uint32_t(code - 38) * 4);
    }
    if (code >= 13 && code <= 16)
        return F32(m + 24 + uint32_t(code - 13) * 4);
    if (code >= 17 && code <= 19) {
        if (index < 0 || index > 7)
            return 0.0f;
        // Three arrays of eight floats stand one after another from byte 40. Code 18 with index 3
        // reads byte 40 + 32 + 12 = 84.
        return F32(m + 40 + uint32_t(code - 17) * 32 + uint32_t(index) * 4);
    }
    if (code >= 20 && code <= 30)
        return F32(m + 136 + uint32_t(code - 20) * 4);
    if (code == 31)
        return F32(m);
    if (code == 32)
        return F32(m + 4);
    if (code == 33)
        return m_version >= kVersionMeshCode33 ? float(U32(m + kMeshCode33)) : -1.0f;
    return 0.0f;
}

uint32_t QX_CModel_MUA::GetVertexColour(int32_t code, int32_t mesh, int32_t vertex) const
{
    const uint8_t* v = Vertex(mesh, vertex);
    if (!v)
        return 0;
    switch (code) {
    // Code 0 gives the whole word; codes 1 to 4 give its single bytes from the highest address,
    // 55, down to 52.
    case 0: return U32(v + kVertexColour);
    case 1: return v[kVertexColour + 3];
    case 2: return v[kVertexColour + 2];
    case 3: return v[kVertexColour + 1];
    case 4: return v[kVertexColour];
    default: return 0;
    }
}

int32_t QX_CModel_MUA::GetMeshWord(int32_t mesh) const
{
    const uint8_t* m = mesh >= 0 ? Record(kMeshes, uint32_t(mesh)) : nullptr;
    return m ? I32(m + 8) : 0;
}

const char* QX_CModel_MUA::GetMeshName(int32_t mesh) const
{
    const uint8_t* m = mesh >= 0 ? Record(kMeshes, uint32_t(mesh)) : nullptr;
    if (!m || m_version < kVersionMeshNames)
        return nullptr;
    return Name(U32(m + kMeshName));
}

int32_t QX_CModel_MUA::GetSubMeshIndexCount(int32_t mesh, int32_t sub) const
{
    const uint8_t* s = SubMesh(mesh, sub);
    return s ? I32(s + kSubCount) : 0;
}

// The result counts from the mesh's first vertex. An invalid request gives 0, which is also a
// valid index, so callers should stay below GetSubMeshIndexCount.
uint16_t QX_CModel_MUA::GetSubMeshIndex(int32_t mesh, int32_t sub, int32_t n) const
{
    const uint8_t* s = SubMesh(mesh, sub);
    if (!s || n < 0 || uint32_t(n) >= U32(s + kSubCount))
        return 0;
    return model_bytes::U16(Record(kIndices, U32(s + kSubFirstIndex) + uint32_t(n)));
}

int32_t QX_CModel_MUA::GetSubMeshWord(int32_t mesh, int32_t sub) const
{
    const uint8_t* s = SubMesh(mesh, sub);
    return s ? I32(s) : 0;
}

int32_t QX_CModel_MUA::GetSubMeshNumber(int32_t mesh, int32_t sub) const
{
    const uint8_t* s = SubMesh(mesh, sub);
    // The distance from the start of the table divided by the record size gives the position among
    // all sub-meshes, not within the mesh. Meshes that share a run therefore get the same numbers,
    // and QX_CModelInstance files its bone bindings under them. A missing sub-mesh gives 0, the
    // same as the first record.
    return s ? int32_t((s - m_section[kSubMeshes]) / kRecordSize[kSubMeshes]) : 0;
}

int32_t QX_CModel_MUA::GetSubMeshTail(int32_t mesh, int32_t sub) const
{
    const uint8_t* s = SubMesh(mesh, sub);
    return s ? I32(s + kSubTail) : 0;
}

int32_t QX_CModel_MUA::GetSubMeshEntry(int32_t mesh, int32_t sub, int32_t n) const
{
    const uint8_t* s = SubMesh(mesh, sub);
    if (!s || n < 0)
        return 0;
    // n is bounded here only by the end of the table; callers stay below GetSubMeshBoneCount to
    // keep to this sub-mesh's own entries.
    const uint8_t* e = Record(kSubMeshEntries, U32(s + kSubFirstEntry) + uint32_t(n));
    return e ? I32(e) : 0;
}

float QX_CModel_MUA::GetMaterialValue(int32_t code, int32_t material) const
{
    const uint8_t* m = material >= 0 ? Record(kMaterials, uint32_t(material)) : nullptr;
    if (!m || code < 0 || code > 12)
        return 0.0f;
    return F32(m + kMatFloats + uint32_t(code) * 4);
}

int32_t QX_CModel_MUA::GetMaterialWord(int32_t material) const
{
    const uint8_t* m = material >= 0 ? Record(kMaterials, uint32_t(material)) : nullptr;
    return m ? I32(m) : 0;
}

int32_t QX_CModel_MUA::GetMaterialTail(int32_t, int32_t material) const
{
    const uint8_t* m = material >= 0 ? Record(kMaterials, uint32_t(material)) : nullptr;
    return m ? I32(m + kMatTail) : 0;
}

// An unknown code gives 1, a missing vector 0. As n is limited only by the vector table, callers
// keep it below GetMaterialTail to stay with this material.
float QX_CModel_MUA::GetMaterialVector(int32_t code, int32_t material, int32_t n) const
{
    if (code < 0 || code > 3)
        return 1.0f;
    const uint8_t* m = material >= 0 ? Record(kMaterials, uint32_t(material)) : nullptr;
    const uint8_t* v = m && n >= 0 ? Record(kMaterialVectors, U32(m + kMatVector) + uint32_t(n)) : nullptr;
    return v ? F32(v + uint32_t(code) * 4) : 0.0f;
}

int32_t* QX_CModel_MUA::GetStageTextureHandle(int32_t material, int32_t stage)
{
    const uint8_t* st = Stage(material, stage);
    // The slot is chosen by texture reference, not by stage, so stages with the same reference ask
    // for the same handle.
    return st ? GetHandleRef(kTextureHandles, I32(st + kStageRef)) : nullptr;
}

int32_t QX_CModel_MUA::GetStageKind(int32_t material, int32_t stage) const
{
    const uint8_t* st = Stage(material, stage);
    if (!st)
        return 1;
    const int32_t kind = I32(st);
    // Values outside this list, 12 included, are reported as kind 1, as is a missing stage.
    if (kind == 0 || (kind >= 2 && kind <= 11) || kind == 13)
        return kind;
    return 1;
}

const char* QX_CModel_MUA::GetStageTextureName(int32_t material, int32_t stage) const
{
    const uint8_t* st = Stage(material, stage);
    return st ? GetTextureName(I32(st + kStageRef)) : nullptr;
}

// The frame of the last key, which is also the period after which GetStageKeyValue repeats.
uint32_t QX_CModel_MUA::GetStageKeyLength(int32_t material, int32_t stage) const
{
    const uint8_t* st = Stage(material, stage);
    if (!st || U32(st + kStageKeyCount) == 0)
        return 0;
    return U32(Record(kStageKeys, U32(st + kStageFirstKey) + U32(st + kStageKeyCount) - 1) + kKeyFrame);
}

// Codes 0 to 3 give a value interpolated linearly between the two surrounding keys; code 4 gives 1
// only when the wrapped frame falls exactly on a key. With keys at 10 and 30, frame 75 wraps to 15
// and lies a quarter of the way from the first key to the second: (15 - 10) / (30 - 10) = 0.25.
float QX_CModel_MUA::GetStageKeyValue(int32_t code, int32_t material, int32_t stage, uint32_t frame) const
{
    const uint8_t* st = Stage(material, stage);
    if (!st || code < 0 || code > 4)
        return 0.0f;
    const uint32_t first = U32(st + kStageFirstKey), count = U32(st + kStageKeyCount);
    if (count == 0)
        return 0.0f;
    const uint32_t last = GetStageKeyLength(material, stage);
    // The last key's own frame wraps to 0. A single key at frame 0 gives a length of 0, and the
    // test avoids a modulo by zero.
    const uint32_t f = last ? frame % last : 0;
    for (uint32_t k = 0; k < count; ++k) {
        const uint8_t* key = Record(kStageKeys, first + k);
        const uint32_t kf = U32(key + kKeyFrame);
        if (kf == f)
            return code == 4 ? 1.0f : F32(key + uint32_t(code) * 4);
        // The first key beyond f closes the span. Its predecessor lies strictly before f, since an
        // equal frame would have returned above.
        if (kf > f) {
            if (code == 4)
                return 0.0f;
            const float v1 = F32(key + uint32_t(code) * 4);
            if (k == 0)
                return v1;   // before the first key: its values
            const uint8_t* prev = Record(kStageKeys, first + k - 1);
            const uint32_t f0 = U32(prev + kKeyFrame);
            const float t = float(f - f0) / float(kf - f0);
            const float v0 = F32(prev + uint32_t(code) * 4);
            return v0 + (v1 - v0) * t;
        }
    }
    // Not reached with checked keys: the last key's frame is either above f or, like f, 0.
    return 0.0f;
}

int32_t QX_CModel_MUA::GetNodeCount(int32_t skeleton) const
{
    const uint8_t* sk = skeleton >= 0 ? Record(kSkeletons, uint32_t(skeleton)) : nullptr;
    return sk ? I32(sk + 4) : 0;
}

float QX_CModel_MUA::GetNodeValue(int32_t code, int32_t skeleton, int32_t node) const
{
    const uint8_t* n = Node(skeleton, node);
    if (!n)
        return 0.0f;
    if (code >= 4 && code <= 12)
        return F32(n + kNodeFloats + uint32_t(code - 4) * 4);
    // Codes 14, 15 and 16 all read the same float. Code 13 is an integer and is answered by
    // GetNodeWord.
    if (code >= 14 && code <= 16)
        return F32(n + kNodeFloat44);
    return 0.0f;
}

// Codes 17 to 19 belong to the skeleton and ignore node; the others need a valid node. Code 20 is
// the node's frame count, the limit for GetNodeKey and GetNodeMatrix.
int32_t QX_CModel_MUA::GetNodeWord(int32_t code, int32_t skeleton, int32_t node) const
{
    if (code >= 17 && code <= 19) {
        const uint8_t* sk = skeleton >= 0 ? Record(kSkeletons, uint32_t(skeleton)) : nullptr;
        if (!sk)
            return 0;
        // Stored in the order 19, 17, 18.
        const uint32_t offset = code == 19 ? 8 : code == 17 ? 12 : 16;
        return I32(sk + offset);
    }
    const uint8_t* n = Node(skeleton, node);
    if (!n)
        return 0;
    if (code >= 0 && code <= 3)
        return I32(n + kNodeWords + uint32_t(code) * 4);
    if (code == 13)
        return I32(n + kNodeWord13);
    if (code == 20)
        return I32(n + kNodeFrames);
    return 0;
}

int QX_CModel_MUA::GetNodeStoredMatrix(int32_t kind, int32_t skeleton, int32_t node, float out[16]) const
{
    const uint8_t* n = Node(skeleton, node);
    if (!n || kind < 0 || kind > 2 || !out)
        return 0;
    // Three matrices of 64 bytes each start at byte 72, so kind 2 begins at 200 and ends where the
    // frame count is stored, at 264.
    model_bytes::Floats(out, n + kNodeMatrices + uint32_t(kind) * 64, 16);
    return 1;
}

const char* QX_CModel_MUA::GetNodeName(int32_t skeleton, int32_t node) const
{
    const uint8_t* n = Node(skeleton, node);
    return n ? Name(U32(n + kNodeName)) : nullptr;
}

// Samples one channel of a node at a frame. The cursor belongs to the model, not to an instance,
// so every user of a shared model passes through the same one for a given node and channel.
int QX_CModel_MUA::GetNodeKey(int32_t channel, int32_t skeleton, int32_t node, uint32_t frame, float out[4])
{
    const uint8_t* n = Node(skeleton, node);
    // The frame test must come before the range lookup: it also turns away nodes with 0 frames,
    // whose range indices Check did not verify.
    if (!n || channel < 0 || channel > 3 || frame >= U32(n + kNodeFrames))
        return 0;
    const uint8_t* range = Record(kNodeKeyRanges, U32(n + kNodeRanges + uint32_t(channel) * 4));
    Cursor& cursor = m_cursors[size_t(skeleton)][size_t(node) * 4 + size_t(channel)];
    motion_keys::KeyRun run{m_section[kNodeKeys], kRecordSize[kNodeKeys], U32(range), U32(range + 4)};
    return motion_keys::Sample(run, channel == 2, frame, cursor.lastKey, cursor.lastFrame, out);
}

int QX_CModel_MUA::GetNodeMatrix(int32_t kind, int32_t skeleton, int32_t node, uint32_t frame, float out[16])
{
    const uint8_t* n = Node(skeleton, node);
    if (!n || frame >= U32(n + kNodeFrames) || !out)
        return 0;
    // Kind 1 is the stored matrix that GetNodeStoredMatrix returns for kind 1, the same for every
    // frame, though the frame must still be in range.
    if (kind == 1) {
        model_bytes::Floats(out, n + kNodeMatrices + 64, 16);
        return 1;
    }
    if (kind != 0)
        return 0;
    // The results of GetNodeKey are ignored, so these defaults matter: what a channel leaves
    // unwritten goes into ComposeMatrix as zeros for t and q and as ones for s. Channel 1 takes no
    // part in the matrix.
    float t[4] = {0, 0, 0, 0}, q[4] = {0, 0, 0, 0}, s[4] = {1, 1, 1, 0};
    GetNodeKey(0, skeleton, node, frame, t);
    GetNodeKey(2, skeleton, node, frame, q);
    GetNodeKey(3, skeleton, node, frame, s);
    motion_keys::ComposeMatrix(t, q, s, out);
    return 1;
}

int QX_CModel_MUA::CopyVertices(void* destination, int32_t vertexSize, int32_t mesh) const
{
    const uint8_t* m = mesh >= 0 ? Record(kMeshes, uint32_t(mesh)) : nullptr;
    // A vertex size beyond the stored one would read past the mesh.
    if (!m || !destination || vertexSize <= 0 || uint32_t(vertexSize) > kRecordSize[kVertices])
        return 0;
    const uint32_t count = U32(m + kMeshVertexCount);
    // An empty mesh counts as success. It has to leave here because its first vertex may equal the
    // table size, where Record returns null and memcpy must not be given that.
    if (count == 0)
        return 1;
    // vertex size x vertex count bytes from the start of the mesh's run.
    std::memcpy(destination, Record(kVertices, U32(m + kMeshFirstVertex)), size_t(count) * size_t(vertexSize));
    return 1;
}

int QX_CModel_MUA::CopyIndices(void* destination, int32_t indexSize, int32_t mesh, int32_t sub) const
{
    const uint8_t* s = SubMesh(mesh, sub);
    if (!s || !destination || indexSize <= 0 || indexSize > 2)
        return 0;
    const uint32_t count = U32(s + kSubCount);
    // A sub-mesh without indices also succeeds, and skips the copy because its start may lie at
    // the end of the table, where Record gives null.
    if (count > 0)
        std::memcpy(destination, Record(kIndices, U32(s + kSubFirstIndex)), size_t(count) * size_t(indexSize));
    return 1;
}

// Each output pointer may be null when the caller does not want that value. On a 0 return none of
// them is written.
int QX_CModel_MUA::GetExtraTriple(int32_t n, int32_t* a, int32_t* b, int32_t* c) const
{
    const uint8_t* e = n >= 0 ? Record(kExtraTriples, uint32_t(n)) : nullptr;
    if (!e)
        return 0;
    if (a)
        *a = I32(e);
    if (b)
        *b = I32(e + 4);
    if (c)
        *c = I32(e + 8);
    return 1;
}

const void* QX_CModel_MUA::GetVertexData(int32_t mesh) const
{
    const uint8_t* m = mesh >= 0 ? Record(kMeshes, uint32_t(mesh)) : nullptr;
    if (!m)
        return nullptr;
    // Computed directly and not through Record, so a mesh with no vertices at the end of the table
    // still gets a pointer, one that must not be read. The data lies in the companion when Bind
    // was given one, and consecutive vertices are one full record apart.
    return m_section[kVertices] + size_t(U32(m + kMeshFirstVertex)) * kRecordSize[kVertices];
}
