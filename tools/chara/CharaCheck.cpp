/*
 * Loads one character's data from a folder of scrambled content files and prints it as text for a
 * chosen game type. RunCharaTool checks the arguments and hands over to Check, which loads the
 * key, then the game tables that turn the character code into a record number, and then four
 * documents. Those documents fill an action manager and a parameter block, which the Print
 * functions write to out. Errors go to err. While this runs, the shared match hub is set to the
 * chosen game type, and the old type is put back before returning.
 */
#include "chara/CharaCheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/ActionStore.h"
#include "TZSrc/Character/CharacterDataReport.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterResourcePaths.h"
#include "TZSrc/Character/DodgeShotData.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace chara_tools {

namespace {

constexpr const char* kUsage = "usage: ferrolune-chara check --game TYPE DIR CODE\n"
                               "  TYPE: run, dodge, basket, didaz, kivtan (or 1..5)\n";

// Indexed by game type. Slot 0 stays empty because 0 stands for an unknown type.
const char* const kGameTypeNames[6] = {"", "run", "dodge", "basket", "didaz", "kivtan"};

// Accepts a name or its digit and returns 1 to 5, or 0 for anything else, which the caller treats
// as a usage error.
int32_t ParseGameType(const std::string& text)
{
    for (int32_t i = 1; i <= 5; ++i)
        if (text == kGameTypeNames[i] || text == std::to_string(i))
            return i;
    // A further accepted name that the usage text does not list.
    if (text == "redorore")
        return kGameTypeRedorore;
    return 0;
}

// One stored file of the content folder, descrambled.
bool ReadStored(const std::string& folder, const QX_ScrambleKey& key, const std::string& logicalPath,
                std::string& out, std::string& error)
{
    // Files are stored under a name made from the logical path. That name is expected to begin
    // with "asset/", and the six characters are cut off because the content folder stands in for
    // that prefix.
    const std::string stored = AssetNameOf(logicalPath);
    const std::string file = folder + "/" + stored.substr(std::strlen("asset/"));
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = logicalPath + ": not in the content folder (" + file + ")";
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Descrambles in place. The starting position in the key comes from the stored name, not from
    // the logical path, so passing the wrong one would yield garbage without an error.
    key.Apply(out.data(), out.size(), AssetStartIndex(stored));
    return true;
}

// A name that fills its field has no terminating zero, so the length is bounded by the field's
// size and not left to strlen.
std::string Fixed(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Prints up to six significant digits without trailing zeros, so a float 0.1 appears as 0.1 and
// not as 0.10000000149.
std::string Number(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// Joins the names of the set bits from the lowest up: mask 5 prints the names of bits 0 and 2 with
// a bar between them. A dash marks an empty mask, so the column is never blank for it.
std::string Mask(uint32_t mask)
{
    if (mask == 0)
        return "-";
    std::string names;
    for (int32_t bit = 0; bit < kAttributeFlagCount; ++bit)
        if (mask & (1u << bit))
            names += (names.empty() ? "" : "|") + std::string(GetAttributeFlagName(bit));
    return names;
}

// The code holds a key index and flags in one number. The flags must be masked off before the name
// lookup, and each one then adds its own word.
std::string KeyCode(uint16_t key)
{
    const char* name = GetActionKeyName(key & kActionKeyIndexMask);
    std::string text = name ? name : "?";
    if (key & kActionKeyRelease)
        text += " Release";
    if (key & kActionKeyTrigger)
        text += " Trigger";
    if (key & kActionKeyNotPush)
        text += " NotPush";
    return text;
}

// Builds one line per command, starting with the command's name. The kind decides which struct the
// pointer is cast to, so a new kind whose struct is not an ActionFloatCommand needs its own case;
// the default would read its bytes as a float value.
std::string Describe(const ActionCommand* c)
{
    std::ostringstream s;
    s << GetActionCommandName(c->kind);
    switch (c->kind) {
    case kActionCmdNop:
    case kActionCmdPaletteChange:
        s << " " << static_cast<const ActionValueCommand*>(c)->value;
        break;
    case kActionCmdCellBegin: {
        const auto* cell = static_cast<const ActionCellCommand*>(c);
        s << " \"" << Fixed(cell->image, sizeof cell->image) << "\" " << cell->frames << " item (" << Number(cell->itemPos[0])
          << ", " << Number(cell->itemPos[1]) << ", " << Number(cell->itemPos[2]) << ") ("
          << Number(cell->itemPos2[0]) << ", " << Number(cell->itemPos2[1]) << ", " << Number(cell->itemPos2[2]) << ")";
        break;
    }
    case kActionCmdPlayVoice:
    case kActionCmdPlaySE: {
        const auto* sound = static_cast<const ActionSoundCommand*>(c);
        s << " \"" << Fixed(sound->cue, sizeof sound->cue) << "\" volume " << sound->volume;
        break;
    }
    case kActionCmdActionChange: {
        const auto* change = static_cast<const ActionChangeCommand*>(c);
        s << " \"" << Fixed(change->next, sizeof change->next) << "\" if " << Mask(change->condition)
          << (change->compare == kActionCompareNE ? " NE" : " EQ");
        break;
    }
    case kActionCmdEnableAttribute:
    case kActionCmdDisableAttribute:
        s << " " << Mask(static_cast<const ActionAttributeCommand*>(c)->mask);
        break;
    case kActionCmdSetAction: {
        const auto* set = static_cast<const ActionSetActionCommand*>(c);
        s << " " << KeyCode(set->key) << " -> " << GetActionName(set->action) << " (" << set->action << ") if "
          << Mask(set->condition) << (set->compare == kActionCompareNE ? " NE" : " EQ");
        break;
    }
    // These kinds print their name alone. Without this case they would reach the default and be
    // read as float commands.
    case kActionCmdPushAction:
    case kActionCmdPushPrevAction:
        break;
    default:
        s << " " << Number(static_cast<const ActionFloatCommand*>(c)->value);
        break;
    }
    return s.str();
}

void PrintActions(const gameCharacterActionManager& manager, std::ostream& out)
{
    const ActionStore* store = manager.GetStore();
    out << "actions: " << store->GetHeaders().size() << " (store " << store->GetUsed() << " of "
        << ActionStore::kBufferSize << " bytes)\n";
    // The order must match the indices of header->lists. If kActionListCount grew, a list without
    // a name here would get a null pointer.
    const char* const listNames[kActionListCount] = {"main", "init", "finalize"};
    for (const ActionHeader* header : store->GetHeaders()) {
        // A header's name need not be in the numbered table; a negative result means it is not,
        // and no number is printed.
        const int32_t number = FindActionNumber(header->name);
        out << "  " << header->name;
        if (number >= 0)
            out << " (" << number << ")";
        out << "\n";
        for (int32_t list = 0; list < kActionListCount; ++list)
            for (const ActionCommand* c : header->lists[list])
                out << "    " << listNames[list] << ": " << Describe(c) << "\n";
    }
    out << "key events:\n";
    // A second pass over the same commands that shows only the key bindings. It cuts the ten
    // characters "SetAction " that Describe is expected to put first, so the literal has to stay
    // in step with that command's name.
    for (const ActionHeader* header : store->GetHeaders())
        for (const auto& list : header->lists)
            for (const ActionCommand* c : list)
                if (c->kind == kActionCmdSetAction)
                    out << "  " << header->name << ": " << Describe(c).substr(std::strlen("SetAction ")) << "\n";
}

// Prints one line per field, with all its elements. The values are read through the field table,
// so a field added to the table appears here without further changes.
void PrintFields(const CharacterParams& p, const CharacterParamField* fields, size_t count, std::ostream& out)
{
    for (size_t i = 0; i < count; ++i) {
        out << "  " << fields[i].key;
        for (int32_t e = 0; e < fields[i].count; ++e)
            out << " " << Number(GetCharacterParamValue(p, fields[i], e));
        // This value is an action number, so the action's name is added to make it readable.
        if (std::strcmp(fields[i].key, "DBG_BasketBlockDamageAction") == 0)
            out << " (\"" << GetActionName(p.basketBlockDamageAction) << "\")";
        out << "\n";
    }
}

// Streaming a null char pointer is undefined behaviour, so a missing name becomes "?".
const char* Named(const char* name) { return name ? name : "?"; }

void PrintParameters(const CharacterParams& p, std::ostream& out)
{
    out << "parameters:\n";
    // Each field getter sets count for its own table, so each must run directly before the
    // PrintFields call that uses it.
    size_t count = 0;
    const CharacterParamField* fields = GetCharacterStatusFields(count);
    PrintFields(p, fields, count, out);
    // The casts to int here and below make the values print as numbers; a stream would write a
    // char-sized field as a character.
    out << "  character type " << int(p.characterType) << "\n";
    out << "  RunSkill " << int(p.runSkill) << " " << Named(GetRunSkillName(p.runSkill)) << "\n";
    out << "  BasketSkill " << int(p.basketSkill) << " " << Named(GetBasketSkillName(p.basketSkill)) << "\n";
    out << "  ServerSkill " << int(p.serverSkill) << " " << Named(GetServerSkillName(p.serverSkill)) << "\n";
    out << "  EaterSkill " << int(p.eaterSkill) << " " << Named(GetEaterSkillName(p.eaterSkill)) << "\n";
    out << "  DodgeSpShot " << int(p.dodgeSpShot) << " " << Named(GetDodgeSpShotName(p.dodgeSpShot)) << "\n";
    out << "  DodgeNormalSpShot " << int(p.dodgeNormalSpShot) << " " << Named(GetDodgeNormalSpShotName(p.dodgeNormalSpShot))
        << " pattern " << int(p.dodgeNormalSpShotPattern) << "\n";
    out << "  DodgeAirNormalSpShot " << int(p.dodgeAirNormalSpShot) << " "
        << Named(GetDodgeNormalSpShotName(p.dodgeAirNormalSpShot)) << " pattern " << int(p.dodgeAirNormalSpShotPattern)
        << "\n";
    fields = GetCharacterTuningFields(count);
    PrintFields(p, fields, count, out);
}

void PrintShots(const CharacterParams& p, std::ostream& out)
{
    const DodgeSpecialShotParams& s = p.dodgeSpecialShot;
    out << "special shot " << Named(GetDodgeSpShotName(p.dodgeSpShot)) << ":\n"
        << "  move direction " << int(s.moveDirection) << " speed " << Number(s.moveSpeed) << " rates A " << int(s.moveRateA)
        << " B " << int(s.moveRateB) << " tornado rate " << int(s.tornadoMoveRate) << " max " << int(s.tornadoMoveMax)
        << " delay " << int(s.tornadoDelayFrame) << "\n"
        << "  collision shape " << int(s.collisionShape) << " size " << Number(s.collisionSize[0]) << " "
        << Number(s.collisionSize[1]) << " " << Number(s.collisionSize[2]) << " rotation " << Number(s.collisionRotation[0])
        << " " << Number(s.collisionRotation[1]) << " " << Number(s.collisionRotation[2]) << "\n"
        << "  frames start " << s.firstShotStartDelayFrame << " aim " << s.firstShotAimFrame << " second aim "
        << s.secondShotAimFrame << " attack " << s.attackFrame << " shots " << int(s.shotCount) << "\n"
        << "  power " << s.attackPower << " level " << int(s.attackLevel) << " debuff " << Named(GetDodgeDebuffName(s.debuff))
        << " frames " << s.debuffFrame << " power " << s.debuffPower << "\n"
        << "  ball speed " << Number(s.ballShootSpeed) << " rotation " << s.rotateSpeedPerSec << " erase line "
        << int(s.eraseLineFrameBeforeAttack) << "\n";
    // Slot 0 is the ground shot and slot 1 the air shot. Each has its own choice field, but both
    // choices are named from the same table.
    for (int32_t slot = 0; slot < 2; ++slot) {
        const DodgeNormalShotParams& n = p.dodgeNormalShot[slot];
        const int32_t choice = slot == 0 ? p.dodgeNormalSpShot : p.dodgeAirNormalSpShot;
        out << (slot == 0 ? "ground" : "air") << " normal shot " << Named(GetDodgeNormalSpShotName(choice)) << ":\n"
            << "  flags " << int(n.flags) << " balls " << int(n.ballCount) << " change " << int(n.changeType) << " params";
        for (int32_t i = 0; i < n.changeParamCount; ++i)
            out << " " << n.changeParams[i];
        out << "\n  damage rate " << Number(n.damageRate) << " extra " << n.exParams[0] << " " << n.exParams[1] << " "
            << n.exParams[2] << " wobble " << int(n.buyoBuyoMin) << " " << int(n.buyoBuyoRate) << "\n";
        // Lists two balls at most, so the count printed in the flags line may be higher than the
        // number of ball lines.
        for (int32_t b = 0; b < n.ballCount && b < 2; ++b) {
            const DodgeShotBall& ball = n.balls[b];
            out << "  ball " << b + 1 << ": speed " << ball.ballSpeed << " level " << int(ball.attackLevel) << " life "
                << ball.lifeTime << " flags " << ball.lifeFlags << " anim " << int(ball.animKind) << " action "
                << int(ball.actionKind) << "\n";
        }
    }
}

// A template because run and basket skills are separate record types that share these field names.
// It leaves the line open, so the caller can add the type's own fields and end it.
template <class Record>
void PrintCommonSkill(const Record& r, std::ostream& out)
{
    out << "type " << int(r.skillType) << " cool " << r.coolTime << " start " << r.startFrame << " attack "
        << r.attackStartFrame << "+" << r.attackFrame << " level " << int(r.attackLevel) << " lasts "
        << r.persistenceFrame;
}

int PrintSkills(const std::string& folder, const QX_ScrambleKey& key, int32_t type, int32_t chara, std::ostream& out,
                std::ostream& err)
{
    // All five calls are given this one buffer, so each result is printed in its own statement
    // before the next call can overwrite it.
    char id[32];
    out << "text ids: " << MakeRunSkillTextID(id, chara);
    out << " " << MakeBasketSkillTextID(id, chara);
    out << " " << MakeULTShootTextID(id, chara);
    out << " " << MakeServerSkillTextID(id, chara);
    out << " " << MakeEaterSkillTextID(id, chara) << "\n";
    // Only the run and basket types read a skill file. For the others this is a normal end with
    // code 0, not an error.
    if (type != kGameTypeRun && type != kGameTypeBasket) {
        out << "skills: none read in this game type\n";
        return 0;
    }
    std::string bytes, error;
    const std::string archive = std::string("data/") + kSkillDataArchivePath;
    if (!ReadStored(folder, key, archive, bytes, error)) {
        err << "ferrolune-chara: " << error << "\n";
        return 1;
    }
    QX_CPackage package;
    if (!package.Open(bytes.data(), bytes.size(), archive.c_str(), &error)) {
        err << "ferrolune-chara: " << error << "\n";
        return 1;
    }
    const char* name = type == kGameTypeRun ? kRunSkillDataName : kBasketSkillDataName;
    const QX_CPackage::SearchResult found = package.SearchFile(name);
    if (!found.found) {
        err << "ferrolune-chara: " << archive << ": no entry " << name << "\n";
        return 1;
    }
    // The archive entry is bytes with a length, while ReadSkillFile takes a plain pointer. The
    // copy into a string supplies the terminating zero.
    const std::string text(reinterpret_cast<const char*>(package.GetFileData(found.index)),
                           package.GetFileSize(found.index));
    game_SkillManager skills;
    skills.Init();
    // An exception from the parser becomes an error line and code 1 here. If it escaped, Check
    // would not get to release its manager or restore the hub's game type.
    try {
        skills.ReadSkillFile(text.c_str(), type);
    } catch (const std::exception& e) {
        err << "ferrolune-chara: " << archive << ":" << name << ": " << e.what() << "\n";
        return 1;
    }
    out << "skills (" << name << "):\n";
    for (int32_t i = 0; i < skills.GetRunSkillCount(); ++i) {
        const RunSkillRecord& r = *skills.GetRunSkill(i);
        out << "  " << GetRunSkillName(i) << ": ";
        PrintCommonSkill(r, out);
        out << " size " << Number(r.colSize[0]) << " " << Number(r.colSize[1]) << " " << Number(r.colSize[2]) << " mag "
            << Number(r.magnification1st) << " " << Number(r.magnificationRate1st) << " " << Number(r.magnification2nd)
            << " " << Number(r.magnificationRate2nd) << " " << Number(r.magnification) << " "
            << Number(r.magnificationRate) << " data " << r.data16 << " " << int(r.data8) << "\n";
    }
    for (int32_t i = 0; i < skills.GetBasketSkillCount(); ++i) {
        const BasketSkillRecord& r = *skills.GetBasketSkill(i);
        out << "  " << GetBasketSkillName(i) << ": ";
        PrintCommonSkill(r, out);
        out << " size " << Number(r.colSize) << " mag " << Number(r.magnification) << " data " << r.data16 << " "
            << int(r.data8) << "\n";
    }
    skills.Release();
    return 0;
}

int Check(int32_t type, const std::string& folder, const std::string& code, std::ostream& out, std::ostream& err)
{
    QX_ScrambleKey key;
    std::string error;
    // The key file is read directly and comes first, because ReadStored needs the key for every
    // other file.
    if (!QX_ScrambleKey::LoadFile(folder + "/" + QX_ScrambleKey::kFileName, key, &error)) {
        err << "ferrolune-chara: " << error << "\n";
        return 1;
    }
    std::string tables;
    // Parsing is tried only if the read succeeded. Both steps put their message in the same
    // string, so one error branch serves them.
    if (!ReadStored(folder, key, "data/ETC/game_tables.json", tables, error) ||
        !LoadGameTables(tables.data(), tables.size(), &error)) {
        err << "ferrolune-chara: " << error << "\n";
        return 1;
    }
    // Searches the tables loaded just above, so it cannot move before them. The record number
    // found here also selects the character's action document.
    const int32_t chara = GetCharaDataTable()->FindCharaByCode(code.c_str());
    if (chara < 0) {
        err << "ferrolune-chara: no character \"" << code << "\" in the game tables\n";
        return 1;
    }
    std::string texts[4];
    // The order must match the way texts is passed to MatchCharacterDocuments below: the
    // character's actions, the shared actions, special shots, normal shots.
    const std::string paths[4] = {GetCharaActionDocumentPath(chara), GetSharedActionDocumentPath(),
                                  GetDodgeSpShotDocumentPath(), GetDodgeNormalSpShotDocumentPath()};
    for (int32_t i = 0; i < 4; ++i) {
        if (!ReadStored(folder, key, "data/" + paths[i], texts[i], error)) {
            err << "ferrolune-chara: " << error << "\n";
            return 1;
        }
    }

    // FERROLUNE_SEED replaces the default of 1; an empty value counts as unset, and text that is
    // no number gives 0 through strtoul. The seed appears in the first output line, so a run can
    // be repeated.
    uint32_t seed = 1;
    if (const char* s = std::getenv("FERROLUNE_SEED"); s && *s)
        seed = uint32_t(std::strtoul(s, nullptr, 10));
    // Generator 1 is used next, so at least two streams must exist. Streams already set up in this
    // process are left as they are.
    if (QX_CRandom::GetInstance()->GetStreamCount() < 2)
        QX_CRandom::GetInstance()->Init(2);
    // Seeded before the actions are loaded, so anything that draws from this generator from here
    // on gets the same numbers for the same seed.
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), seed);

    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    // The hub is shared by the whole process, so its old type is kept and put back at the end, on
    // success and on failure alike. An early return added below this point would have to restore
    // it as well.
    const int32_t previousType = hub->GetMatchGameType();
    hub->SetGameType(type);
    const MatchCharacterDocuments documents{texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str()};
    CharacterParams params{};
    gameCharacterActionManager manager;
    int code_ = 0;
    if (!TryLoadCharacterActions(manager, chara, documents, &params, &error)) {
        err << "ferrolune-chara: " << error << "\n";
        code_ = 1;
    } else {
        out << "character " << code << " (record " << chara << "), game type " << type << " (" << kGameTypeNames[type]
            << "), seed " << seed << "\n";
        PrintActions(manager, out);
        PrintParameters(params, out);
        // The shot details are printed for this one game type only; the others still list the shot
        // names among the parameters.
        if (type == kGameTypeRedorore)
            PrintShots(params, out);
        // The skill file can still fail after the character has loaded, so its result becomes the
        // exit code even though earlier parts are already printed.
        code_ = PrintSkills(folder, key, type, chara, out, err);
    }
    manager.Release();
    hub->SetGameType(previousType);
    return code_;
}

} // namespace

// Takes exactly five arguments, without the program's own name: check, --game, TYPE, DIR and CODE.
// Returns 2 with the usage text for wrong arguments, and otherwise what Check returns: 1 for a
// failed load, 0 for success.
int RunCharaTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 5 || args[0] != "check" || args[1] != "--game") {
        err << kUsage;
        return 2;
    }
    const int32_t type = ParseGameType(args[2]);
    if (type == 0) {
        err << "ferrolune-chara: unknown game type \"" << args[2] << "\"\n" << kUsage;
        return 2;
    }
    return Check(type, args[3], args[4], out, err);
}

} // namespace chara_tools
