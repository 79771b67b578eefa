#pragma once
// The story staff roll file ("adv/ui/staffroll/staffroll.json"): named blocks of credit
// lines, the layout shared by every line and the last line shown when the roll ends.
//
// The file is one JSON object: "CallBlockList" (an array of blocks, each a "Name" and a
// "NodeList" of lines), an optional "CommonParam" (the scroll area's x offset, where the last
// line stops, and one style per kind of line) and "LastNode" (a line). A line has a "Type"
// ("Image", "Row1", "Row1_L", "Row2", "Row2_RL" or "Row1_Sandwiched"), an optional
// "Spacing" after it, and a "Filename" (images), a "Text" or a "Left" and "Right" text (each
// a "TextID" and an optional ARGB "Color"). Numbers are JSON numbers; lengths are 1920 x 1080
// design lengths.
//
// Kept readings: an unknown "Type" stays in its block and takes no room; a "Spacing" that is
// no number ends that line's reading (its kind kept, no text); optional numbers of another
// JSON type keep their defaults; names, text ids and file names keep 31 characters; only the
// first of two blocks of one name is found. A file that breaks the structure the reading
// stands on (see Load) is refused as a whole and the manager keeps what it held.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "TZSrc/Scene/Resource/DataBuffer.h"

namespace Scene::Adv::UI::Staffroll {

// Where the story resource loading finds the file (the name the refusal reports).
inline constexpr const char* kStaffrollFilePath = "adv/ui/staffroll/staffroll.json";

enum StaffrollNodeType : int32_t {
    kNodeUnknown = -1,
    kNodeImage = 0,
    kNodeRow1 = 1,
    kNodeRow1L = 2,
    kNodeRow2 = 3,
    kNodeRow2RL = 4,
    kNodeRow1Sandwiched = 5,
};
inline constexpr int32_t kNodeTypeCount = 6;
// Toward zero and held inside the int32 range (0 for NaN): the file's numbers and the
// lengths made of them may be any size.
int32_t TruncateToInt32(double value);

// The kinds' names in the file, in type order.
extern const char* const kStaffrollNodeTypeNames[kNodeTypeCount];

struct StaffrollText {
    char textId[32];   // for an image line: the image file name
    uint32_t colour;   // ARGB; 0 takes the row style's colour
};

struct StaffrollNodeData {
    int32_t type;
    int32_t spacing;   // design length after the line
    StaffrollText first;
    StaffrollText second;   // the right-hand text of "Row2" and "Row2_RL"
};

struct StaffrollTextStyle {
    int32_t offsetX = 0;
    uint32_t colour = 0xFFFFFFFFu;
};
struct StaffrollRowStyle {
    StaffrollTextStyle text;
    float scale = 1.0f;
};
struct StaffrollPairStyle {
    StaffrollTextStyle left;
    StaffrollTextStyle right;
    float scale = 1.0f;
};
struct StaffrollSandwichStyle {
    StaffrollTextStyle text;
    float scale = 1.0f;
    float spacingL = 0.0f;
    float spacingR = 0.0f;
};

struct StaffrollCommonParam {
    int32_t scrollAreaOffsetX = 0;
    int32_t lastNodeStopY = 0;
    StaffrollRowStyle row1;
    StaffrollRowStyle row1L;
    StaffrollPairStyle row2;
    StaffrollPairStyle row2RL;
    StaffrollSandwichStyle row1Sandwiched;
};

struct StaffrollCallBlock {
    char name[32] = {};
    std::vector<const StaffrollNodeData*> nodes;
};

class AdvStaffrollDataManager {
public:
    AdvStaffrollDataManager();
    virtual ~AdvStaffrollDataManager();
    AdvStaffrollDataManager(const AdvStaffrollDataManager&) = delete;
    AdvStaffrollDataManager& operator=(const AdvStaffrollDataManager&) = delete;

    // Replaces the whole content with the file in text[0, size) (never read past size; a NUL
    // ends the text). False, with one continue report naming the file and the member, and
    // nothing changed, for text that is no JSON object, lacks "CallBlockList" or "LastNode",
    // has a "CallBlockList" or "NodeList" that is no array, a block, line, text or style that
    // is no object (a null text is an empty one), a "Name", "Type", "Filename" or "TextID"
    // that is missing or no string, an "OffsetX", "ScrollAreaOffsetX" or "LastNodeStopY"
    // that is no number, or more lines than the node buffer can count.
    bool Load(const char* text, std::size_t size);
    // No blocks, no node buffer; the common parameters and the last line stay.
    void Clear();
    // The first block of exactly this name (byte-wise, case-sensitive); false and null when
    // none.
    bool FindBlock(const char* name, const StaffrollCallBlock** block) const;

    const std::vector<StaffrollCallBlock>& GetBlocks() const { return m_blocks; }
    const StaffrollCommonParam& GetCommonParam() const { return m_commonParam; }
    const StaffrollNodeData& GetLastNode() const { return m_lastNode; }
    const Common::ResourceManagement::DataBuffer& GetNodeBuffer() const { return m_nodeBuffer; }

private:
    std::vector<StaffrollCallBlock> m_blocks;
    Common::ResourceManagement::DataBuffer m_nodeBuffer;
    StaffrollCommonParam m_commonParam;
    StaffrollNodeData m_lastNode;
};

} // namespace Scene::Adv::UI::Staffroll
