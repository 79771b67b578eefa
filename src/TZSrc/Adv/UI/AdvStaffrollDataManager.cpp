/*
 * Reads the staff roll's JSON text into call blocks of fixed-size line records, a last line and
 * the common styles. Load works in two passes: Check walks the parsed tree and notes the first
 * fault, and only a tree without one replaces the data held, so a refused file leaves the former
 * roll in place. The second pass cuts its records from one node buffer sized by the line count of
 * the first, and the blocks keep pointers into it. Readers and check follow the same path through
 * a line and must be changed together.
 */
#include "TZSrc/Adv/UI/AdvStaffrollDataManager.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/System/QX_Report.h"

namespace Scene::Adv::UI::Staffroll {

// TypeOf returns the index of a name as the node type, so the order here must stay that of the
// kNode constants.
const char* const kStaffrollNodeTypeNames[kNodeTypeCount] = {"Image",   "Row1",    "Row1_L",
                                                             "Row2",    "Row2_RL", "Row1_Sandwiched"};

// Converting a double outside the int32_t range is undefined, so the limits are tested first: 3e9
// gives 2147483647, -2.9 gives -2. NaN fails both comparisons and needs its own test.
int32_t TruncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

namespace {

using json = nlohmann::json;

// The member of `object` named `key`, or null when absent (or when `object` is no object).
const json* Member(const json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    // The pointer leads into the parsed tree and is good only while that tree lives unchanged.
    return it == object.end() ? nullptr : &*it;
}

// The comparison is exact, so "row1" is as unknown as a missing type. Node therefore tests for the
// string itself before it asks for the type.
int32_t TypeOf(const json& node)
{
    const json* type = Member(node, "Type");
    if (type == nullptr || !type->is_string())
        return kNodeUnknown;
    const std::string& name = type->get_ref<const std::string&>();
    for (int32_t n = 0; n < kNodeTypeCount; ++n)
        if (name == kStaffrollNodeTypeNames[n])
            return n;
    return kNodeUnknown;
}

// ---- the check that comes before anything is replaced ----------------------------------

// The first member at fault, as the refusal names it ("" while all is well).
struct Check {
    std::string fault;

    bool Fail(const std::string& where, const char* what)
    {
        // Later faults are dropped, so the report names the first one met. The constant false lets
        // a caller return the failure directly.
        if (fault.empty())
            fault = where + what;
        return false;
    }
    bool String(const json& object, const char* key, const std::string& where)
    {
        const json* value = Member(object, key);
        return value != nullptr && value->is_string() ? true : Fail(where + "\"" + key + "\"", " is no string");
    }
    // Optional, but a number when present.
    bool Number(const json& object, const char* key, const std::string& where)
    {
        const json* value = Member(object, key);
        return value == nullptr || value->is_number() ? true : Fail(where + "\"" + key + "\"", " is no number");
    }
    // An optional object member (null for a text: no text).
    const json* Object(const json& object, const char* key, const std::string& where, bool nullAllowed)
    {
        // Null comes back both for an absent member and for one at fault; only `fault` tells the
        // two apart.
        const json* value = Member(object, key);
        if (value == nullptr || (nullAllowed && value->is_null()))
            return nullptr;
        if (!value->is_object()) {
            Fail(where + "\"" + key + "\"", " is no object");
            return nullptr;
        }
        return value;
    }
    // A line's text: absent or null reads as a failed text, otherwise it needs its id.
    // True when the text is read.
    bool Text(const json& node, const char* key, const std::string& where)
    {
        const json* text = Object(node, key, where, true);
        return text != nullptr && String(*text, "TextID", where + "\"" + key + "\" ");
    }
    // What the node reader stands on, followed as far as it reads.
    void Node(const json& node, const std::string& where)
    {
        if (!node.is_object()) {
            Fail(where, "is no object");
            return;
        }
        if (!String(node, "Type", where))
            return;
        const int32_t type = TypeOf(node);
        const json* spacing = Member(node, "Spacing");
        // The node reader stops at these two cases as well and keeps the line as far as it got, so
        // they are no fault and the line's other members go unchecked. A line of type "Row9"
        // passes and is later stored as kNodeUnknown.
        if (type == kNodeUnknown || (spacing != nullptr && !spacing->is_number()))
            return;
        // In the two-sided rows the && stops after a Left that is absent or null, just as the
        // reader does, so Right is then not looked at.
        if (type == kNodeImage)
            String(node, "Filename", where);
        else if (type == kNodeRow2 || type == kNodeRow2RL)
            Text(node, "Left", where) && Text(node, "Right", where);
        else
            Text(node, "Text", where);
    }
    void TextStyle(const json& style, const char* key, const std::string& where)
    {
        if (const json* text = Object(style, key, where, false))
            Number(*text, "OffsetX", where + "\"" + key + "\" ");
    }
    // "Scale", "Color" and the two sandwich spacings are not checked here: the readers skip a
    // value that is no number and the default stays.
    void CommonParam(const json& param)
    {
        const std::string where = "\"CommonParam\" ";
        Number(param, "ScrollAreaOffsetX", where);
        Number(param, "LastNodeStopY", where);
        for (const char* key : {"Row1", "Row1_L", "Row1_Sandwiched"})
            if (const json* style = Object(param, key, where, false))
                TextStyle(*style, "Text", where + "\"" + key + "\" ");
        for (const char* key : {"Row2", "Row2_RL"})
            if (const json* style = Object(param, key, where, false)) {
                TextStyle(*style, "Left", where + "\"" + key + "\" ");
                TextStyle(*style, "Right", where + "\"" + key + "\" ");
            }
    }
    // The file as a whole; the number of lines it holds into `nodes`.
    void File(const json& root, int64_t* nodes)
    {
        if (!root.is_object()) {
            Fail("the text", " is no JSON object");
            return;
        }
        const json* blocks = Member(root, "CallBlockList");
        if (blocks == nullptr || !blocks->is_array()) {
            Fail("\"CallBlockList\"", blocks == nullptr ? " is missing" : " is no array");
            return;
        }
        const json* last = Member(root, "LastNode");
        if (last == nullptr) {
            Fail("\"LastNode\"", " is missing");
            return;
        }
        Node(*last, "\"LastNode\" ");
        // This runs even when the last line was at fault; that fault came first and is the one
        // kept.
        if (const json* param = Object(root, "CommonParam", "", false))
            CommonParam(*param);
        for (size_t b = 0; b < blocks->size() && fault.empty(); ++b) {
            const json& block = (*blocks)[b];
            const std::string where = "block " + std::to_string(b) + " ";
            if (!block.is_object()) {
                Fail(where, "is no object");
                break;
            }
            String(block, "Name", where);
            const json* list = Member(block, "NodeList");
            if (list == nullptr || !list->is_array()) {
                Fail(where + "\"NodeList\"", list == nullptr ? " is missing" : " is no array");
                break;
            }
            // The list's full size is counted even if this loop ends early, which does no harm
            // because a fault keeps the count from being used.
            for (size_t n = 0; n < list->size() && fault.empty(); ++n)
                Node((*list)[n], where + "line " + std::to_string(n) + " ");
            *nodes += int64_t(list->size());
        }
        // Allocate takes its size as int32_t, so this bound is what makes the cast in Load
        // lossless. The product is formed in 64 bits so that it cannot wrap before the comparison.
        if (fault.empty() && *nodes * int64_t(sizeof(StaffrollNodeData)) > std::numeric_limits<int32_t>::max())
            Fail("\"CallBlockList\"", " holds more lines than the node buffer counts");
    }
};

// ---- the reading ---------------------------------------------------------------------

float ToFloat(double value)
{
    // Narrowing a double beyond the float range is undefined, so 1e40 is held at FLT_MAX and -1e40
    // at -FLT_MAX.
    return value > double(FLT_MAX) ? FLT_MAX : value < -double(FLT_MAX) ? -FLT_MAX : float(value);
}

// ARGB as the number's low 32 bits, so a colour written signed (-1) is FFFFFFFF; a fraction
// is cut toward zero first.
uint32_t ToColour(const json& value)
{
    // Unsigned comes first because is_number_integer is true for unsigned numbers too. Both
    // 4294967295 here and -1 in the next branch end as FFFFFFFF.
    if (value.is_number_unsigned())
        return uint32_t(value.get<uint64_t>());
    if (value.is_number_integer())
        return uint32_t(value.get<int64_t>());
    const double d = std::trunc(value.get<double>());
    // As a double this literal rounds up to 2 to the 63rd, one more than int64_t holds, hence >=
    // and not > in the test below. A colour of -1.5 is cut to -1 and gives FFFFFFFF.
    constexpr double kTop = 9223372036854775807.0;
    return uint32_t(d >= kTop ? std::numeric_limits<int64_t>::max() : d <= -kTop ? std::numeric_limits<int64_t>::min()
                                                                              : int64_t(d));
}

// The target is left untouched when the member is absent or no number; this is how the defaults
// set beforehand survive.
void ReadNumber(const json& object, const char* key, int32_t* into)
{
    if (const json* v = Member(object, key); v != nullptr && v->is_number())
        *into = TruncateToInt32(v->get<double>());
}
void ReadNumber(const json& object, const char* key, float* into)
{
    if (const json* v = Member(object, key); v != nullptr && v->is_number())
        *into = ToFloat(v->get<double>());
}
void ReadColour(const json& object, const char* key, uint32_t* into)
{
    if (const json* v = Member(object, key); v != nullptr && v->is_number())
        *into = ToColour(*v);
}

// A string member into a 32-byte name: up to its first NUL, at most 31 characters.
void ReadName(const json& object, const char* key, char (&into)[32])
{
    // Cleared first, so that a missing member leaves an empty name and not the former bytes.
    std::memset(into, 0, sizeof into);
    if (const json* v = Member(object, key); v != nullptr && v->is_string())
        CopyString32(into, v->get_ref<const std::string&>().c_str());
}

// False means that there is no text, with id and colour zeroed; a text without a colour of its own
// returns true and keeps colour 0.
bool ReadStaffrollText(const json* value, StaffrollText& text)
{
    std::memset(text.textId, 0, sizeof text.textId);
    text.colour = 0;
    if (value == nullptr || value->is_null())
        return false;
    ReadName(*value, "TextID", text.textId);
    ReadColour(*value, "Color", &text.colour);
    return true;
}

bool ReadStaffrollNode(const json& node, StaffrollNodeData& record)
{
    std::memset(&record, 0, sizeof record);
    record.type = TypeOf(node);
    if (record.type == kNodeUnknown)
        return false;
    record.spacing = 0;
    if (const json* spacing = Member(node, "Spacing")) {
        if (!spacing->is_number())
            return false;
        record.spacing = TruncateToInt32(spacing->get<double>());
    }
    switch (record.type) {
    case kNodeImage:
        // An image line has no text, so its file name goes into the first text's id field and is
        // cut to that field's 31 characters.
        ReadName(node, "Filename", record.first.textId);
        return true;
    case kNodeRow2:
    case kNodeRow2RL:
        // When Left is not read, Right is skipped and its record stays zero from the memset above.
        return ReadStaffrollText(Member(node, "Left"), record.first) &&
               ReadStaffrollText(Member(node, "Right"), record.second);
    default:
        return ReadStaffrollText(Member(node, "Text"), record.first);
    }
}

void ReadTextStyle(const json* style, StaffrollTextStyle& into)
{
    if (style == nullptr)
        return;
    ReadNumber(*style, "OffsetX", &into.offsetX);
    ReadColour(*style, "Color", &into.colour);
}

void ReadRowStyle(const json& param, const char* key, StaffrollRowStyle& into)
{
    const json* style = Member(param, key);
    if (style == nullptr)
        return;
    // Resetting after the return above keeps two cases apart: a style absent from the file leaves
    // `into` as it was, one that is present starts from the defaults, so its missing members do
    // not keep former values.
    into = StaffrollRowStyle{};
    ReadTextStyle(Member(*style, "Text"), into.text);
    ReadNumber(*style, "Scale", &into.scale);
}

void ReadPairStyle(const json& param, const char* key, StaffrollPairStyle& into)
{
    const json* style = Member(param, key);
    if (style == nullptr)
        return;
    into = StaffrollPairStyle{};
    ReadTextStyle(Member(*style, "Left"), into.left);
    ReadTextStyle(Member(*style, "Right"), into.right);
    ReadNumber(*style, "Scale", &into.scale);
}

void ReadStaffrollCommonParam(const json& param, StaffrollCommonParam& into)
{
    ReadNumber(param, "ScrollAreaOffsetX", &into.scrollAreaOffsetX);
    ReadNumber(param, "LastNodeStopY", &into.lastNodeStopY);
    ReadRowStyle(param, "Row1", into.row1);
    ReadRowStyle(param, "Row1_L", into.row1L);
    ReadPairStyle(param, "Row2", into.row2);
    ReadPairStyle(param, "Row2_RL", into.row2RL);
    // The one style with a spacing for each side, so it is read here and not through ReadRowStyle.
    if (const json* style = Member(param, "Row1_Sandwiched")) {
        into.row1Sandwiched = StaffrollSandwichStyle{};
        ReadTextStyle(Member(*style, "Text"), into.row1Sandwiched.text);
        ReadNumber(*style, "Scale", &into.row1Sandwiched.scale);
        ReadNumber(*style, "SpacingL", &into.row1Sandwiched.spacingL);
        ReadNumber(*style, "SpacingR", &into.row1Sandwiched.spacingR);
    }
}

void EmptyNode(StaffrollNodeData& node)
{
    std::memset(&node, 0, sizeof node);
    // Zero is the index of "Image" in the name table, so a record that is merely zeroed would pass
    // for a picture line.
    node.type = kNodeUnknown;
}

} // namespace

AdvStaffrollDataManager::AdvStaffrollDataManager() { EmptyNode(m_lastNode); }

AdvStaffrollDataManager::~AdvStaffrollDataManager() { Clear(); }

void AdvStaffrollDataManager::Clear()
{
    // The blocks go first because they point into the node buffer released next. The last line and
    // the common styles are members of their own and keep their values.
    m_blocks.clear();
    m_nodeBuffer.Release();
}

bool AdvStaffrollDataManager::Load(const char* text, std::size_t size)
{
    // The text ends at its first NUL or at `size`, whichever comes first. A null text has length
    // 0, and an empty text is refused as no JSON.
    const std::size_t length = text != nullptr ? strnlen(text, size) : 0;
    // With exceptions turned off, a malformed text yields a discarded value, tested below, where
    // the parser would otherwise throw.
    const json root = json::parse(text, text + length, nullptr, false);
    Check check;
    int64_t nodeCount = 0;
    if (root.is_discarded())
        check.Fail("the text", " is no JSON");
    else
        check.File(root, &nodeCount);
    if (!check.fault.empty()) {
        ReportContinueError("Staff roll \"%s\" not loaded: %s", kStaffrollFilePath, check.fault.c_str());
        return false;
    }

    Clear();
    // On a const tree, operator[] requires the key to exist. The check has made sure of
    // "CallBlockList", "LastNode" and each block's "NodeList", so these lookups must not move
    // ahead of it.
    const json& blocks = root["CallBlockList"];
    m_blocks.reserve(blocks.size());
    m_nodeBuffer.Allocate(int32_t(nodeCount * int64_t(sizeof(StaffrollNodeData))));
    EmptyNode(m_lastNode);
    // The result is not needed: a last line of unknown type has passed the check and stays
    // kNodeUnknown.
    ReadStaffrollNode(root["LastNode"], m_lastNode);
    m_commonParam = StaffrollCommonParam{};
    if (const json* param = Member(root, "CommonParam"))
        ReadStaffrollCommonParam(*param, m_commonParam);
    for (const json& element : blocks) {
        StaffrollCallBlock block;
        ReadName(element, "Name", block.name);
        const json& list = element["NodeList"];
        block.nodes.reserve(list.size());
        for (const json& node : list) {
            void* piece = m_nodeBuffer.Take(int32_t(sizeof(StaffrollNodeData)));
            // Ends this block's lines only; the block is still stored with the records it has so
            // far.
            if (piece == nullptr)
                break;
            // The record is built in the buffer's own memory, so it is never deleted singly and
            // goes when Clear releases the buffer.
            auto* record = new (piece) StaffrollNodeData;
            EmptyNode(*record);
            ReadStaffrollNode(node, *record);   // a line that fails stays, as far as it was read
            block.nodes.push_back(record);
        }
        // Moving the block leaves its record pointers valid, since the records lie in the node
        // buffer and not in the block.
        m_blocks.push_back(std::move(block));
    }
    return true;
}

bool AdvStaffrollDataManager::FindBlock(const char* name, const StaffrollCallBlock** block) const
{
    *block = nullptr;
    if (name == nullptr)
        return false;
    // The first of several blocks with the same name wins. Names were cut on reading, so a block
    // named with 40 characters is found only by its first 31. The pointer handed out lasts until
    // the next Clear or successful Load.
    for (const StaffrollCallBlock& candidate : m_blocks)
        if (std::strcmp(candidate.name, name) == 0) {
            *block = &candidate;
            return true;
        }
    return false;
}

} // namespace Scene::Adv::UI::Staffroll
