/*
 * Carries out the staff roll's script commands and turns the lines they ask for into drawable
 * text. A line command makes a child object and stores rows, alignment and table choice in its
 * parameter words; the child's own update then copies the rows into its text buffer, once. The
 * tables come from the shared StaffRollWork record, which the scene must fill before line commands
 * run, and end and speed-up commands write to that record for the scene's next frame.
 */
#include "TZSrc/Scene/StaffRoll/StaffRoll_CBase.h"

#include <cstring>
#include <string>

#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/StaffRoll/StaffRollWork.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "platform/Utf.h"

namespace {

using Obj = GAME_CETCObjParam;
using Table = StaffRollWork::Table;

// These are slots of the numbering the constructor looks up for this class; a changed value would
// tie a script command to the wrong case.
enum ClassSlot : int32_t {
    kSlotLayer138 = 297,
    kSlotLayer139 = 298,
    kSlotLayer142 = 299,
    kSlotAddLine = 300,
    kSlotAddPlainLine = 301,
    kSlotEnd = 302,
    kSlotNoSpeedUp = 303,
    kSlotMusicCue = 304,
    kSlotTitleLine = 305,
    kSlotDarkLine = 306,
    kSlotTitleLineAlt = 307,
    kSlotSound = 308,
    kSlotStopMusic = 309,
};

constexpr int32_t kWordMain = 0;
// A row of staffroll0 in a built line, but the alignment flag in a plain one, so the object's kind
// decides how it is read.
constexpr int32_t kWordSecond = 1;
constexpr int32_t kWordStyle = 2;
constexpr int32_t kWordTable = 3;
constexpr int32_t kWordVariant = 4;
constexpr int32_t kBuiltByte = 7;
constexpr int32_t kMusicCueOne = 1;
constexpr int32_t kSoundType = 4;
constexpr int32_t kSoundChannel = 11;
constexpr int32_t kSoundNameChars = 31;
constexpr uint32_t kLeft = QX_TEXTFLAG_UTF16 | QX_TEXTFLAG_MIDDLE;

// Takes a table number from 0 to 3, not a text file number. Null means the table was not built,
// and callers then show no text.
const QX_CText_ATF* TableAt(int32_t which)
{
    const int32_t handle = GetStaffRollWork().tables[which];
    if (handle < 0)
        return nullptr;
    return static_cast<const QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(handle));
}

// The row of a text id in a table (-1: no table or no such row).
int32_t RowOf(int32_t which, const char* id)
{
    const QX_CText_ATF* table = TableAt(which);
    return table && id ? table->FindLabelIndex(id) : -1;
}

// The row's text as UTF-8 into `buffer` (at most `capacity` - 1 bytes, cut at a character's
// start, terminated); false when the table has no such row.
bool CopyRow(const QX_CText_ATF& table, int32_t row, char* buffer, size_t capacity)
{
    int32_t length = 0;
    const char16_t* text = table.GetText(row, &length);
    if (!text || length < 0)
        return false;
    std::string utf8 = plat::utf::ToUtf8(std::u16string_view(text, size_t(length)));
    // With a capacity of 64, at most 63 bytes stay. If a three-byte character fills bytes 62 to
    // 64, byte 63 is a continuation byte, so the cut moves back to 62 and the whole character
    // goes.
    if (utf8.size() > capacity - 1) {
        size_t cut = capacity - 1;
        while (cut > 0 && (uint8_t(utf8[cut]) & 0xC0) == 0x80)
            --cut;
        utf8.resize(cut);
    }
    std::memcpy(buffer, utf8.c_str(), utf8.size() + 1);
    return true;
}

// A text entry of the line: the table's font, the colour, the alignment, its offset.
void AddItem(Obj& o, const char* text, const QX_CText_ATF& table, uint32_t colour, uint32_t alignment, float dy)
{
    if (o.textCount >= Obj::kTextEntries)
        return;
    Obj::TextEntry& t = o.texts[o.textCount++];
    Obj::ResetTextEntry(t);
    t.text = text;
    // Font handle 3 gives selector 19; a table without a font gives 0xffff.
    t.fontSelector = table.m_fontHandle >= 0 ? table.m_fontHandle + 16 : 0xffff;
    t.color = colour;
    t.drawWord = alignment;
    t.y = dy;
}

// Style 0 adds no horizontal flag and so stays left, 1 aligns right, and other values centre.
uint32_t AlignmentOfStyle(int32_t style)
{
    switch (style) {
    case 0: return kLeft;
    case 1: return kLeft | QX_TEXTFLAG_RIGHT;
    default: return kLeft | QX_TEXTFLAG_CENTRE;
    }
}

} // namespace

StaffRoll_CBase::StaffRoll_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("StaffRoll_CBase")) {}

// A row number only has meaning in its own table, so the choice used to look a row up must also be
// the one stored for BuildLine. Choices other than 10 and 20 read staffroll2.
int32_t StaffRoll_CBase::TableOfChoice(int32_t choice)
{
    switch (choice) {
    case 10: return StaffRollWork::kStaffRoll1;
    case 20: return StaffRollWork::kStaffRoll3;
    default: return StaffRollWork::kStaffRoll2;
    }
}

// Choice 20 sets both table and colour, 10 falls through to white, and 1 to 5 tint lines of
// staffroll2.
uint32_t StaffRoll_CBase::ColourOfChoice(int32_t choice)
{
    switch (choice) {
    case 20: return 0xFFFF7F00u;
    case 1: return 0xFFC0C0C0u;
    case 2: return 0xFFA6CAF0u;
    case 3: return 0xFFFFFF00u;
    case 4: return 0xFFAF60FFu;
    case 5: return 0xFFFF0000u;
    default: return 0xFFFFFFFFu;
    }
}

void StaffRoll_CBase::UpdateState()
{
    if (current == nullptr || current->paramBytes[kBuiltByte] != 0)
        return;
    if (current->stateWord == kKindLine)
        BuildLine();
    else if (current->stateWord == kKindPlain)
        BuildPlainLine();
}

void StaffRoll_CBase::BuildLine()
{
    Obj& o = *current;
    // Set before the rows are checked, so a line whose row is missing stays empty and is not tried
    // again.
    o.paramBytes[kBuiltByte] = 1;
    // Only the Japanese roll shows the second texts.
    if (CSaveDataManager::GetInstance()->GetTextLanguageIndex() != 0)
        o.paramWords[kWordSecond] = -1;
    const uint32_t alignment = AlignmentOfStyle(o.paramWords[kWordStyle]);
    const int32_t choice = o.paramWords[kWordTable];
    const QX_CText_ATF* table = TableAt(TableOfChoice(choice));
    if (table && o.paramWords[kWordMain] >= 0 && CopyRow(*table, o.paramWords[kWordMain], o.textBuffer, kTextHalf))
        AddItem(o, o.textBuffer, *table, ColourOfChoice(choice), alignment, 0.0f);
    const QX_CText_ATF* second = TableAt(StaffRollWork::kStaffRoll0);
    // The second text gets its own half of the buffer, so it cannot overwrite the first, and is
    // offset by 16 from it.
    char* at = o.textBuffer + kTextHalf;
    if (second && o.paramWords[kWordSecond] >= 0 && CopyRow(*second, o.paramWords[kWordSecond], at, kTextHalf))
        AddItem(o, at, *second, kSecondColour, alignment, 16.0f);
}

void StaffRoll_CBase::BuildPlainLine()
{
    Obj& o = *current;
    o.paramBytes[kBuiltByte] = 1;
    const QX_CText_ATF* table = TableAt(StaffRollWork::kStaffRoll2);
    if (table && o.paramWords[kWordMain] >= 0 && CopyRow(*table, o.paramWords[kWordMain], o.textBuffer, kTextHalf))
        AddItem(o, o.textBuffer, *table, 0xFFFFFFFFu, o.paramWords[kWordSecond] == 0 ? kLeft | QX_TEXTFLAG_CENTRE : kLeft,
                0.0f);
}

// Returns 1 in every case, also with no current object or an unknown slot. For line commands a[0]
// is the child's entry, a[1] the string index of the text id, and a[2] and a[3] the position.
int32_t StaffRoll_CBase::ExecClassCommand(int32_t slot, const int32_t* a)
{
    Obj* o = current;
    if (o == nullptr)
        return 1;
    StaffRollWork& work = GetStaffRollWork();
    const auto text = [&](int32_t index) { return GAME_CETCManager::GetInstance().GetScriptString(index, o->group); };
    // A child line at (x, y) of the kind, its words cleared.
    const auto child = [&](int32_t entry, int32_t kind, int32_t x, int32_t y) -> Obj* {
        Obj* c = o->CreateChildByID(entry);
        if (c == nullptr)
            return nullptr;
        c->stateWord = kind;
        // Zero is a valid row number, so each line command has to write its row words afterwards;
        // one left at 0 would show the table's first row.
        for (int32_t& w : c->paramWords)
            w = 0;
        c->paramBytes[kBuiltByte] = 0;
        c->position[0] = float(x);
        c->position[1] = float(y);
        return c;
    };
    switch (slot) {
    case kSlotLayer138: o->renderLayer = 138; break;
    case kSlotLayer139: o->renderLayer = 139; break;
    case kSlotLayer142: o->renderLayer = 142; break;
    case kSlotAddLine:
        if (Obj* c = child(a[0], kKindLine, a[2], a[3])) {
            const char* id = text(a[1]);
            c->paramWords[kWordMain] = RowOf(TableOfChoice(a[5]), id);
            // With a[6] at 0 the -1 makes BuildLine leave the second text out.
            c->paramWords[kWordSecond] = a[6] != 0 ? RowOf(StaffRollWork::kStaffRoll0, id) : -1;
            c->paramWords[kWordStyle] = a[4];
            c->paramWords[kWordTable] = a[5];
        }
        break;
    case kSlotAddPlainLine:
    case kSlotDarkLine:
        if (Obj* c = child(a[0], kKindPlain, a[2], a[3])) {
            c->paramWords[kWordMain] = RowOf(StaffRollWork::kStaffRoll2, text(a[1]));
            c->paramWords[kWordSecond] = a[4];
            // The dark copy is created by name in group 0, not as a child, and repeats the line's
            // row, position and alignment. It is made only when the child was.
            if (slot == kSlotDarkLine)
                if (GAME_CETCObjParam* dark = GAME_CETCManager::GetInstance().CreateObjectByName(kDarkObject, 0, 0)) {
                    dark->stateWord = kKindPlain;
                    dark->paramWords[kWordMain] = c->paramWords[kWordMain];
                    dark->paramWords[kWordSecond] = a[4];
                    dark->paramBytes[kBuiltByte] = 0;
                    dark->position[0] = float(a[2]);
                    dark->position[1] = float(a[3]);
                }
        }
        break;
    case kSlotTitleLine:
    case kSlotTitleLineAlt:
        if (Obj* c = child(a[0], kKindLine, a[2], a[3])) {
            // The same row number is used in staffroll0 for the second text without looking the id
            // up there, so both tables must hold this line at the same row.
            const int32_t row = RowOf(StaffRollWork::kStaffRoll1, text(a[1]));
            c->paramWords[kWordMain] = row;
            c->paramWords[kWordSecond] = row;
            // The row is one of staffroll1's, so the line reads that table (white).
            c->paramWords[kWordTable] = 10;
            c->paramWords[kWordVariant] = slot == kSlotTitleLineAlt ? 1 : 0;
        }
        break;
    case kSlotEnd: work.endRequested = 1; break;
    case kSlotNoSpeedUp: work.speedUpDisabled = 1; break;
    case kSlotMusicCue: {
        int32_t bank = 0, cue = -1;
        PlayBgmById(kMusicCueOne, &bank, &cue, 0, 100);
        break;
    }
    case kSlotSound: {
        // The zeroed array is one byte longer than strncpy may fill, so a name of 31 or more
        // characters is cut and still ends in a zero.
        char name[kSoundNameChars + 1] = {};
        if (const char* s = text(a[0]))
            std::strncpy(name, s, kSoundNameChars);
        int32_t bank = 0, cue = -1;
        PlaySound(kSoundType, kSoundChannel, name, &bank, &cue, 0);
        break;
    }
    case kSlotStopMusic: StopBgm(); break;
    default: break;
    }
    return 1;
}

StaffRoll_CBase& GetStaffRollBody()
{
    static StaffRoll_CBase body;
    return body;
}
