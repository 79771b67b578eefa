// The common commands that create and delete objects, steer the script, set the variable,
// parameter and work words, choose layouts, images, texts, sounds, models, effects and
// fades, set up how the object is drawn and cut stencil masks.
#include "TZSrc/Scene/GAME_CETCObjectBase.h"

#include <cstring>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

using Obj = GAME_CETCObjParam;

// This one bound serves five arrays, so each must have at least eight elements. The literal 7 in
// Cmd_CopyAncestorParams is this value minus one and has to change with it.
constexpr int32_t kScriptWords = 8;          // labels, flags, counters, registers, parameter words
// Longest cue name that is passed on; the buffer in PlaySoundNamed is one larger for the
// terminator.
constexpr uint32_t kSoundCueChars = 31;
constexpr int32_t kSoundType = 4;
constexpr int32_t kTextFontSelector = 17;
constexpr uint32_t kTextDrawWord = 0x101;
// Indexed by operand 3 of Cmd_SetDrawPreset. Index 7 gives layer 256, while 8 or any other value
// outside the table, except -1, gives kPresetLayerOther.
constexpr int32_t kPresetLayers[8] = {136, 137, 138, 139, 140, 141, 142, 256};
constexpr int32_t kPresetLayerOther = 142;
constexpr int32_t kPresetBlends[3] = {1, 2, 8};

// Guards array indices that come from script operands. A command whose index fails changes nothing
// but still answers 1, because 0 would mean that the body does not know the opcode.
bool InWords(int32_t i) { return i >= 0 && i < kScriptWords; }

// The own group's script string, or null (an index beyond the table is no string).
const char* String(const Obj& o, int32_t index)
{
    // The lookup uses the object's own group, so the same index can name different strings in two
    // groups. Callers deal with null themselves: Cmd_SetText empties its text, the sound, effect
    // and model commands do nothing.
    return GAME_CETCManager::GetInstance().GetScriptString(index, o.group);
}

// Any non-zero `on` sets the mask, negative values included, so script operands can be passed in
// unconverted.
void SetFlagBit(Obj& o, uint32_t bit, int32_t on)
{
    if (on)
        o.flags |= bit;
    else
        o.flags &= ~bit;
}

// Replaces the position the child got on creation with the operands as given; the creator's
// position is not added, unlike in PlaceAtPoint.
void PlaceAt(Obj* child, int32_t x, int32_t y)
{
    child->position[0] = float(x);
    child->position[1] = float(y);
}

// Own position plus point `point` of the own layout's point list 2 (the placement points).
void PlaceAtPoint(const Obj& o, Obj* child, int32_t point)
{
    // Zeroed first, so a point index outside the list puts the child exactly on the creator. With
    // the creator at (100, 50) and a point of (20, -10), the child lands at (120, 40).
    QX_CCollision_JON::Point p{};
    if (point >= 0 && point < o.layout.GetPointCount(2))
        o.layout.GetPoint(&p, 2, point);
    child->position[0] = o.position[0] + p.x;
    child->position[1] = o.position[1] + p.y;
}

void PlaySoundNamed(const char* name, int32_t channel)
{
    // An unknown string index arrives here as null and plays nothing.
    if (!name)
        return;
    // The zero fill supplies the terminator: strncpy writes none when the name has 31 characters
    // or more, and the copy never reaches the last byte.
    char cue[kSoundCueChars + 1] = {};
    std::strncpy(cue, name, kSoundCueChars);
    PlaySound(kSoundType, channel, cue, nullptr, nullptr, 0);
}

} // namespace

// ---- Objects ---------------------------------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_CreateObject(const int32_t* a)
{
    // The child keeps whatever position, variable and layout its creation gave it. The variants
    // below change those afterwards, and only if a child was returned.
    current->CreateChildByID(a[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectAtPoint(const int32_t* a)
{
    // The point comes from the creator's layout, not the child's. When no child is returned the
    // placement is skipped and the command still counts as run.
    if (Obj* c = current->CreateChildByID(a[0]))
        PlaceAtPoint(*current, c, a[1]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectAt(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0]))
        PlaceAt(c, a[1], a[2]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectWithVar(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0]))
        c->variable = a[1];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectWithVarAtPoint(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0])) {
        c->variable = a[1];
        PlaceAtPoint(*current, c, a[2]);
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectWithVarAt(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0])) {
        c->variable = a[1];
        PlaceAt(c, a[2], a[3]);
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectWithLayout(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0]))
        c->SetSpriteLayout(a[1]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectWithLayoutAtPoint(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0])) {
        // Placement reads the creator's layout, so giving the child its own layout on the next
        // line does not move it.
        PlaceAtPoint(*current, c, a[1]);
        c->SetSpriteLayout(a[2]);
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectWithLayoutAt(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0])) {
        PlaceAt(c, a[1], a[2]);
        c->SetSpriteLayout(a[3]);
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectInheritVar(const int32_t* a)
{
    // The value is copied once, at creation; a later Cmd_SetVar on the creator does not reach the
    // child.
    if (Obj* c = current->CreateChildByID(a[0]))
        c->variable = current->variable;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectInheritVarAt(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0])) {
        c->variable = current->variable;
        PlaceAt(c, a[1], a[2]);
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectMirrored(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0]))
        c->mirrorX = a[1];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_DeleteSelf(const int32_t*)
{
    // The manager removes the object by id, and `current` is not read again after this call.
    GAME_CETCManager::GetInstance().DeleteObjectByID(current->id);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectMirroredAt(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0])) {
        PlaceAt(c, a[1], a[2]);
        c->mirrorX = a[3];
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectAtWithAlpha(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0])) {
        PlaceAt(c, a[1], a[2]);
        // The operand is in thousandths: 1000 gives 1.0 and 250 gives 0.25. It is not clamped
        // here.
        c->alpha = float(a[3]) / 1000.0f;
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectFlippedAt(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0])) {
        PlaceAt(c, a[1], a[2]);
        c->mirrorY = a[3];
    }
    return 1;
}

// Operands run in the order child id, variable, x, y, mirror; the position therefore starts at
// operand 2, not 1 as in the variants without a variable.
int32_t GAME_CETCObjectBase::Cmd_CreateObjectWithVarMirroredAt(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0])) {
        c->variable = a[1];
        PlaceAt(c, a[2], a[3]);
        c->mirrorX = a[4];
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CreateObjectInheritLayer(const int32_t* a)
{
    if (Obj* c = current->CreateChildByID(a[0])) {
        // Priority and layer are copied together so that the child starts out with the same draw
        // order values as its creator. Later changes to the creator's values are not followed.
        c->priority1 = current->priority1;
        c->renderLayer = current->renderLayer;
    }
    return 1;
}

// ---- Script control ----------------------------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_Wait(const int32_t* a)
{
    // A counter of zero means that no wait is running, so this run loads the count; later runs
    // count it down. With operand 3, successive runs leave 3, 2, 1 and 0, and one more run would
    // load 3 again.
    if (current->waitCounter == 0)
        current->waitCounter = a[0];
    else // a negative count from a script runs on down through the wrap, without overflowing
        current->waitCounter = int32_t(uint32_t(current->waitCounter) - 1u);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetLabel(const int32_t* a)
{
    // Stores the script position as it stands while this command runs. The goto commands load it
    // back unchanged, so a label has to be set before a jump uses it; otherwise the jump takes
    // whatever the word already holds.
    if (InWords(a[0]))
        current->labels[a[0]] = current->programCounter;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_GotoLabel(const int32_t* a)
{
    if (InWords(a[0]))
        current->programCounter = current->labels[a[0]];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_GotoLabelIfFlag(const int32_t* a)
{
    // Operand 0 is the label and operand 1 the flag. Both indices are checked before the flag is
    // read, and the script simply goes on to the next command when the flag is zero.
    if (InWords(a[0]) && InWords(a[1]) && current->scriptFlags[a[1]] != 0)
        current->programCounter = current->labels[a[0]];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_LoopToLabel(const int32_t* a)
{
    // Operand 2 is the number of jumps back, not of passes. With 3 and a counter at 0, the jump is
    // taken at 0, 1 and 2 and refused at 3, so a body that follows its label runs four times. The
    // counter then stays at 3, and Cmd_ResetCounter must run before the loop can be used again.
    if (InWords(a[0]) && InWords(a[1]) && current->loopCounters[a[1]] < a[2]) {
        current->programCounter = current->labels[a[0]];
        ++current->loopCounters[a[1]];
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_ResetCounter(const int32_t* a)
{
    if (InWords(a[0]))
        current->loopCounters[a[0]] = 0;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_GotoLabelIfEqual(const int32_t* a)
{
    // The register is widened to 32 bits and compared with the whole operand, which is not cut to
    // a byte as it is in Cmd_SetRegister.
    if (InWords(a[0]) && InWords(a[1]) && int32_t(current->registers[a[1]]) == a[2])
        current->programCounter = current->labels[a[0]];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_GotoLabelIfNotEqual(const int32_t* a)
{
    if (InWords(a[0]) && InWords(a[1]) && int32_t(current->registers[a[1]]) != a[2])
        current->programCounter = current->labels[a[0]];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetRegister(const int32_t* a)
{
    // Only the low byte is kept, read as signed: operand 200 assigns -56 and 256 assigns 0.
    if (InWords(a[0]))
        current->registers[a[0]] = int8_t(uint8_t(a[1] & 0xFF));
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetFlag(const int32_t* a)
{
    if (InWords(a[0]))
        current->scriptFlags[a[0]] = a[1];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetChildrenFlag(const int32_t* a)
{
    // Checked once before the walk, since the same flag index is used for every child.
    if (!InWords(a[0]))
        return 1;
    const QX_LooseList& live = GAME_CETCManager::GetInstance().GetLiveList(current->group);
    // Children are found by their parent id, so the whole live list of the group is walked. Only
    // direct children match; grandchildren carry another parent id and keep their flags.
    for (QX_ListNode* n = live.head; n; n = n->next) {
        Obj* o = static_cast<Obj*>(n);
        if (o->parentId == current->id)
            o->scriptFlags[a[0]] = a[1];
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetParentFlag(const int32_t* a)
{
    // A parent id of 0 means no parent, so the command ends before it searches the list.
    if (!InWords(a[0]) || current->parentId == 0)
        return 1;
    const QX_LooseList& live = GAME_CETCManager::GetInstance().GetLiveList(current->group);
    for (QX_ListNode* n = live.head; n; n = n->next) {
        Obj* o = static_cast<Obj*>(n);
        if (o->id == current->parentId)
            o->scriptFlags[a[0]] = a[1];
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_JumpScript(const int32_t* a)
{
    current->JumpToEntry(a[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_JumpScriptUnlessFlag(const int32_t* a)
{
    // An invalid flag index does not count as an unset flag: the script then stays where it is
    // instead of jumping.
    if (InWords(a[1]) && current->scriptFlags[a[1]] == 0)
        current->JumpToEntry(a[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetState(const int32_t* a)
{
    current->stateWord = a[0];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_ResetScriptSlots(const int32_t*)
{
    current->alphaMode = 1;
    // Here -1 stands for "nothing set" in the work words, the last started slot and the script
    // slots alike. Cmd_SetScriptSlot refuses negative entries, so it cannot empty a slot again;
    // this command empties them all at once.
    current->workWords[1] = current->workWords[2] = -1;
    current->lastStartedSlot = -1;
    for (int32_t& slot : current->scriptSlots)
        slot = -1;
    current->secondAlpha = 1.0f;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetWorkValues(const int32_t* a)
{
    // Held sign-extended, so that the -1 of ResetScriptSlots reads back as -1.
    current->workWords[1] = int16_t(uint16_t(a[0] & 0xFFFF));
    // Only the low 16 bits count: 65535 reads back as -1 and 40000 as -25536.
    current->workWords[2] = int16_t(uint16_t(a[1] & 0xFFFF));
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetScriptSlot(const int32_t* a)
{
    const int32_t slot = a[0], entry = a[1];
    // The entry is checked against the script table of the object's own group, so that a slot
    // never receives an entry number the table does not have. A bad slot or entry leaves the old
    // value in place.
    const int32_t entries = GAME_CETCManager::GetInstance().GetScriptTable(current->group).GetEntryCount();
    if (slot >= 0 && slot < Obj::kScriptSlots && entry >= 0 && entry < entries)
        current->scriptSlots[slot] = entry;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_StartScriptSlot(const int32_t* a)
{
    current->StartScript(a[0], 1);
    return 1;
}

// ---- Variable, parameter and work words ---------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_SetVar(const int32_t* a)
{
    current->variable = a[0];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetVarToMainPlayer(const int32_t*)
{
    current->variable = GetGameState()->GetMainPlayer();
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetParamWord(const int32_t* a)
{
    if (InWords(a[0]))
        current->paramWords[a[0]] = a[1];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetParamByte(const int32_t* a)
{
    // Keeps the low byte only, so 300 is stored as 44.
    if (InWords(a[0]))
        current->paramBytes[a[0]] = uint8_t(a[1] & 0xFF);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_CopyAncestorParams(const int32_t* a)
{
    // The range is cut to the eight words before it is used: the first word to 0..7, then the
    // count to what is left after it. First 6 with count 5 gives room 2, so words 6 and 7 are
    // copied; a negative count copies nothing.
    const int32_t first = a[1] < 0 ? 0 : (a[1] > 7 ? 7 : a[1]);
    const int32_t room = kScriptWords - first;
    const int32_t count = a[2] < 0 ? 0 : (a[2] > room ? room : a[2]);
    const Obj* ancestor = current;
    // Operand 0 is the number of generations to climb: 1 is the parent, 2 the grandparent. Zero or
    // less leaves `ancestor` on the object itself, and the copy then changes nothing.
    for (int32_t g = 0; g < a[0]; ++g) {
        ancestor = ancestor->GetParent();
        // When the chain of parents is shorter than asked, the command ends without touching the
        // parameter words.
        if (!ancestor)
            return 1;
    }
    // With no generations to climb, source and destination are the same words, which memmove
    // allows and memcpy does not. The words land at the same indices they have in the ancestor.
    std::memmove(&current->paramWords[first], &ancestor->paramWords[first], size_t(count) * sizeof(int32_t));
    return 1;
}

// ---- Layout, images, texts, sounds, models, effects and fades ----------------------------------

int32_t GAME_CETCObjectBase::Cmd_SetLayout(const int32_t* a)
{
    current->SetSpriteLayout(a[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetLayoutByVar(const int32_t* a)
{
    // A variable of zero selects operand 0; any other value, negative ones included, selects
    // operand 1.
    current->SetSpriteLayout(current->variable != 0 ? a[1] : a[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetImageByString(const int32_t* a)
{
    current->SetImage(a[0], String(*current, a[1]));
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetText(const int32_t* a)
{
    Obj& o = *current;
    // The text is copied into the object's own buffer, cut to its 512 bytes, and the entry below
    // points at that copy. An index without a string leaves an empty text, not the previous one.
    const char* text = String(o, a[0]);
    if (text)
        CopyStringFromStream(o.textBuffer, text, 0);
    else
        o.textBuffer[0] = '\0';
    Obj::TextEntry& t = o.texts[0];
    // The reset below would lose the line option, so it is carried across; the other settings of
    // the entry start afresh.
    const int32_t lineOption = t.lineOption;
    Obj::ResetTextEntry(t);
    t.lineOption = lineOption;
    t.text = o.textBuffer;
    t.fontSelector = kTextFontSelector;
    t.drawWord = kTextDrawWord;
    t.x = t.y = 0.0f;
    // Only entry 0 counts from here on, whatever number of texts the object had before.
    o.textCount = 1;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_PlaySoundChannel6(const int32_t* a)
{
    PlaySoundNamed(String(*current, a[0]), 6);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_PlaySoundChannel2(const int32_t* a)
{
    PlaySoundNamed(String(*current, a[0]), 2);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_LoadModel(const int32_t* a)
{
    const char* model = String(*current, a[0]);
    const char* motion = String(*current, a[1]);
    // Only the model name is required. The motion name may be null and is handed on as it is.
    if (model)
        GAME_CETCManager::GetInstance().LoadObjectModel(current, model, motion);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_ReleaseModel(const int32_t*)
{
    GAME_CETCManager::GetInstance().ReleaseObjectModel(current);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_StartEffect(const int32_t* a)
{
    if (const char* name = String(*current, a[0]))
        GAME_CETCManager::GetInstance().StartObjectEffect(current, name);
    return 1;
}

// The call is virtual, so a scene body that overrides Cmd_StartEffect changes this command as
// well.
int32_t GAME_CETCObjectBase::Cmd_StartEffect2(const int32_t* a) { return Cmd_StartEffect(a); }

int32_t GAME_CETCObjectBase::Cmd_StopEffect(const int32_t*)
{
    GAME_CETCManager::GetInstance().StopObjectEffect(current);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_FadeOutInstant(const int32_t*)
{
    // No object is passed: the fade does not belong to `current`, and neither does the one in
    // Cmd_FadeOutFrames.
    FadeOutInstant();
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_FadeOutFrames(const int32_t* a)
{
    FadeOutSub(a[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetLocalizedLine(const int32_t* a)
{
    Obj& o = *current;
    o.flags |= Obj::kFlagLocalizedLine;
    Obj::TextEntry& t = o.texts[0];
    // The entry points straight at the script string, or is null without one, whereas Cmd_SetText
    // makes a copy in the object's buffer.
    t.text = String(o, a[0]);
    t.fontSelector = 0;
    t.lineWidth = float(a[2]);
    t.color = uint32_t(a[3]);
    // The operands give y before x.
    t.y = float(a[4]);
    t.x = float(a[5]);
    t.shaderSelector = 1;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetIconGlyph(const int32_t* a)
{
    current->flags |= Obj::kFlagIconGlyph;
    // Shares text entry 0 with Cmd_SetText and Cmd_SetLocalizedLine, so whichever of the three ran
    // last decides the string. The flag set above is not cleared by the other two.
    current->texts[0].text = String(*current, a[0]);
    return 1;
}

// ---- Draw set-up ---------------------------------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_SetPriority(const int32_t* a)
{
    current->priority1 = float(a[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetMirrorX(const int32_t* a)
{
    current->mirrorX = a[0];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetMirrorY(const int32_t* a)
{
    current->mirrorY = a[0];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetMirrorXIfVar(const int32_t* a)
{
    // Writes both outcomes: a variable that does not match turns off mirroring that was on before.
    current->mirrorX = current->variable == a[0] ? 1 : 0;
    return 1;
}

// The commands that set one blend mode.
#define FL_BLEND_COMMAND(Name, mode)                                                                      \
    int32_t GAME_CETCObjectBase::Cmd_##Name(const int32_t*)                                               \
    {                                                                                                     \
        current->blend = mode;                                                                            \
        return 1;                                                                                         \
    }

// The opcode alone fixes the mode and the operands are ignored. Each command replaces the previous
// blend, so the last one run wins.
FL_BLEND_COMMAND(SetBlend1, 1)
FL_BLEND_COMMAND(SetBlend2, 2)
FL_BLEND_COMMAND(SetBlend3, 3)
FL_BLEND_COMMAND(SetBlend8, 8)
FL_BLEND_COMMAND(SetBlend0, 0)
#undef FL_BLEND_COMMAND

int32_t GAME_CETCObjectBase::Cmd_SetBlendFromParent(const int32_t*)
{
    // The blend is copied once and does not follow the parent afterwards. An object without a
    // parent keeps its own.
    if (const Obj* parent = current->GetParent())
        current->blend = parent->blend;
    return 1;
}

// The commands that turn one flag on (operand non-zero) or off.
#define FL_FLAG_COMMAND(Name, flag)                                                                       \
    int32_t GAME_CETCObjectBase::Cmd_##Name(const int32_t* a)                                             \
    {                                                                                                     \
        SetFlagBit(*current, Obj::flag, a[0]);                                                            \
        return 1;                                                                                         \
    }

// An operand of zero clears the flag, so each of these commands can also undo itself, unlike
// Cmd_SetShadow, which only sets.
FL_FLAG_COMMAND(SetFlag01000000, kFlagVisible)
FL_FLAG_COMMAND(SetFlag04000000, kFlagTwoPass)
FL_FLAG_COMMAND(SetFlag00000400, kFlagShader50)
FL_FLAG_COMMAND(SetAttachToParent, kFlagAttachToParent)
FL_FLAG_COMMAND(SetInheritAlpha, kFlagInheritAlpha)
FL_FLAG_COMMAND(SetInheritColor, kFlagInheritColor)
FL_FLAG_COMMAND(SetFlag00000100, kFlagWave)
FL_FLAG_COMMAND(SetFlag00000200, kFlagWaveAlt)
FL_FLAG_COMMAND(SetFlag00000800, kFlagRotateXY)
FL_FLAG_COMMAND(SetFlag00002000, kFlagModelVariant)
#undef FL_FLAG_COMMAND

int32_t GAME_CETCObjectBase::Cmd_SetSourceMargins(const int32_t* a)
{
    // Operands left, top, right, bottom; the record keeps left, right, top, bottom.
    current->flags |= Obj::kFlagSourceMargins;
    // Operands 1, 2, 3, 4 end up in the record as 1, 3, 2, 4; the two middle indices are crossed
    // on purpose to match its order.
    current->sourceMargins[0] = float(a[0]);
    current->sourceMargins[2] = float(a[1]);
    current->sourceMargins[1] = float(a[2]);
    current->sourceMargins[3] = float(a[3]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetShadow(const int32_t*)
{
    current->flags |= Obj::kFlagShadow;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetFlag00000040(const int32_t*)
{
    current->flags |= Obj::kFlagHiddenUnderParent;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_ClearFlag00000040(const int32_t*)
{
    current->flags &= ~Obj::kFlagHiddenUnderParent;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetTwoThirdsScale(const int32_t*)
{
    // All three scales change together here, while Cmd_SetTwoThirdsPivotScale leaves the position
    // and part scales alone.
    current->positionScale = current->pivotScale = current->partScale = Obj::kTwoThirds;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetTwoThirdsPivotScale(const int32_t*)
{
    current->pivotScale = Obj::kTwoThirds;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetRenderBits20(const int32_t*)
{
    current->renderBits |= 0x20;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetRenderBits10(const int32_t*)
{
    current->renderBits |= 0x10;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetRenderBits30(const int32_t*)
{
    // Sets both bits at once, the same result as running the 0x20 and 0x10 commands one after the
    // other. Bits that are already set stay set.
    current->renderBits |= 0x30;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetDrawPreset(const int32_t* a)
{
    Obj& o = *current;
    // The three flags and the blend are reset first, so they depend on the operands alone and not
    // on earlier commands. The priority and the layer are not reset and keep their values unless
    // an operand replaces them.
    o.flags &= ~(Obj::kFlagAttachToParent | Obj::kFlagInheritAlpha | Obj::kFlagShader50);
    o.blend = 1;
    if (a[0])
        o.flags |= Obj::kFlagAttachToParent;
    if (a[1])
        o.flags |= Obj::kFlagInheritAlpha;
    // Only zero and negative priorities are taken; an operand of 1 or more leaves the current
    // priority as it is.
    if (a[2] < 1)
        o.priority1 = float(a[2]);
    // -1 keeps the current layer. Otherwise 0..7 pick from the table, and any other number, such
    // as 9 or -5, gives layer 142.
    if (a[3] != -1)
        o.renderLayer = a[3] >= 0 && a[3] < 8 ? kPresetLayers[a[3]] : kPresetLayerOther;
    if (a[4])
        o.flags |= Obj::kFlagShader50;
    // Values outside 0..2 leave the blend at the 1 set above.
    if (a[5] >= 0 && a[5] < 3)
        o.blend = kPresetBlends[a[5]];
    return 1;
}

// ---- Stencil masks -------------------------------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_SetStencilWriter(const int32_t* a)
{
    Obj& o = *current;
    SetFlagBit(o, Obj::kFlagStencilWriter, a[0]);
    int32_t reference = a[1];
    // With the alternate base, parameter word 0 moves the reference into another range: 2 or more
    // adds 128 and an odd positive value adds 64. For operand 5, a word of 1 gives 69, 2 gives 133
    // and 3 gives 197. Zero and negative words add nothing.
    if (o.flags & Obj::kFlagAlternateBase) {
        const int32_t c = o.paramWords[0];
        if (c / 2 > 0)
            reference += 128;
        if (c % 2 == 1)
            reference += 64;
    }
    // Kept to eight bits, so a sum past 255 wraps: 200 + 128 = 328 is stored as 72. The reference
    // is stored even when operand 0 turns the writer flag off.
    o.stencilSetReference = reference & 0xFF;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_ClearStencilShape(const int32_t*)
{
    current->ClearStencilShape();
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetStencilShape(const int32_t* a)
{
    current->SetStencilShape(float(a[0]), float(a[1]));
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetParentMask(const int32_t* a)
{
    Obj* parent = current->GetParent();
    if (!parent)
        return 1;
    // Links the two sides of the mask: the parent records this object's id, and this object
    // becomes the stencil writer below. Without a parent neither half happens. A later child that
    // runs this command replaces the id in the parent.
    parent->maskTargetId = current->id;
    // Operands made up for Cmd_SetStencilWriter: 1 turns the writer on, and this command's operand
    // becomes the reference. Going through that command also applies the alternate base to it.
    const int32_t writer[7] = {1, a[0], 0, 0, 0, 0, 0};
    return Cmd_SetStencilWriter(writer);
}

// ---- Commands without effect ---------------------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_NoOperation29(const int32_t*) { return 1; }
// Answers 1 although it does nothing, so that the opcode still counts as known to the body.
int32_t GAME_CETCObjectBase::Cmd_NoOperation153(const int32_t*) { return 1; }
int32_t GAME_CETCObjectBase::Cmd_NoOperation154(const int32_t*) { return 1; }
int32_t GAME_CETCObjectBase::Cmd_NoOperation264(const int32_t*) { return 1; }
int32_t GAME_CETCObjectBase::Cmd_NoOperation271(const int32_t*) { return 1; }
