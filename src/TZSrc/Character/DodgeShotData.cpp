/*
 * Turns the JSON entries of the dodgeball's special and normal shots into the compact fields of
 * CharacterParams. Small helpers do the conversions: a name becomes its position in a table, a
 * list of names a bit mask, a fraction a byte. The two public readers apply them key by key,
 * writing straight into the record they are given. Nothing is reset up front, so an unrecognised
 * name and several absent keys leave the field with the value it already had.
 */
#include "TZSrc/Character/DodgeShotData.h"

#include <cstring>

#include "TZSrc/Character/detail/CharacterJson.h"

using chara_json::json;
using chara_json::Member;

namespace {

// The position in this list is the stored debuff number (Freeze is 2), so entries must not be
// reordered. The spellings are matched exactly against the data, odd ones included; changing one
// here would stop that debuff from being found.
const char* const kDebuffNames[kDodgeDebuffCount] = {
    "none", "ScreenOut", "Freeze", "Slow", "Balloon", "HitStopShake", "GuardFlash", "HPZero", "StaminaZero",
    "Skill_Speed", "Skill_Power", "Skill_Stamina", "ItemBan", "SkillBan", "OffenciveDashBan", "ArmorDashBan",
    "Stun", "SuperSlow", "HpDanger", "LaneMoveFailed", "HpDown", "StaminaCut", "WhirlWind", "DisableLaneMove",
    "DisablePAJump", "BackTronado", "Ufo",
};

// As with the debuffs, the positions in these four tables are what gets stored; for kLifeTypes the
// position is a bit number instead.
const char* const kChangeTypes[7] = {"None", "BallSpeed", "BallSpeed2", "DivideType", "AttackSize", "AccelTame",
                                     "StartPoint"};
const char* const kBallAnims[5] = {"Normal", "Ellipse", "Buyobuyo", "Divide", "Double"};
const char* const kBallActions[4] = {"NoAim", "AimTarget", "Homing", "Else"};
const char* const kLifeTypes[4] = {"WallXY", "WallX", "AxelFrontWallHit", "Penetrate"};

enum CollisionShape : uint8_t { kShapeBox = 0, kShapeOrientedBox = 1, kShapeSphere = 2 };

// A fraction stored in a byte: number × 255, truncated.
uint8_t FractionByte(const json& value, float offset = 0.0f)
{
    // The offset is taken off before scaling, so the byte covers offset to offset + 1. With no
    // offset, 0.5 gives 127.5 and is stored as 127, and 1.0 gives 255. The value is not clamped:
    // the narrowing below keeps only the low eight bits.
    const float scaled = (chara_json::Float(value) - offset) * 255.0f;
    return static_cast<uint8_t>(static_cast<uint64_t>(chara_json::Truncate(scaled)));
}

// An optional fraction key; its default is already a byte.
uint8_t OptionalFraction(const json& data, const char* key, uint8_t fallback)
{
    // The fallback skips the scaling: 255 here means a full 1.0, not the number 255 as the data
    // would write it.
    return data.contains(key) ? FractionByte(data[key]) : fallback;
}

template <class T>
T OptionalWhole(const json& data, const char* key, T fallback)
{
    return data.contains(key) ? chara_json::WholeAs<T>(data[key]) : fallback;
}

// The position of an exact name, or -1.
int32_t Find(const char* const* names, int32_t count, const json& value)
{
    return chara_json::FindName(names, count, chara_json::String(value));
}

// A string or an array of strings: OR of the bit of every listed name (bit i for names[i]).
uint32_t NameBits(const json& value, const char* const* names, int32_t count)
{
    uint32_t bits = 0;
    // Names not in the table add no bit and raise no error, so a list with one unknown name still
    // yields the others.
    auto add = [&](const json& name) {
        const int32_t i = Find(names, count, name);
        if (i >= 0)
            bits |= 1u << i;
    };
    if (value.is_array()) {
        for (const json& name : value)
            add(name);
    } else {
        add(value);
    }
    return bits;
}

// Reads "z", "y", "x" (the order the reader asks in) into x, y, z, each / 10000.
void ReadVector(const json& value, float out[3])
{
    const float z = chara_json::Float(Member(value, "z")) / 10000.0f;
    const float y = chara_json::Float(Member(value, "y")) / 10000.0f;
    const float x = chara_json::Float(Member(value, "x")) / 10000.0f;
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

void ReadBall(const json& data, DodgeShotBall& ball)
{
    ball.ballSpeed = chara_json::WholeAs<uint16_t>(Member(data, "BallSpeed"));
    ball.attackLevel = chara_json::WholeAs<uint8_t>(Member(data, "BallAttackLevel"));
    ball.lifeFlags = data.contains("LifeType") ? uint16_t(NameBits(data["LifeType"], kLifeTypes, 4)) : 0;
    ball.lifeTime = chara_json::WholeAs<uint16_t>(Member(data, "LifeTime"));
    // The position is kept as a signed 32-bit number until tested; narrowed first, the -1 of an
    // unknown name would turn into 255 and pass for a kind.
    const int32_t anim = Find(kBallAnims, 5, Member(data, "BallAnim"));
    if (anim >= 0)
        ball.animKind = uint8_t(anim);
    const int32_t action = Find(kBallActions, 4, Member(data, "BallAction"));
    if (action >= 0)
        ball.actionKind = uint8_t(action);
}

} // namespace

const char* GetDodgeDebuffName(int32_t kind) { return kind >= 0 && kind < kDodgeDebuffCount ? kDebuffNames[kind] : nullptr; }

// Fills the special shot's parameters from the entry's "Data" object. An entry that is not an
// object returns before anything is written, so the earlier parameters all stay.
void ReadDodgeSpecialShot(const json& entry, CharacterParams& params)
{
    if (!entry.is_object())
        return;
    DodgeSpecialShotParams& s = params.dodgeSpecialShot;
    const json& data = Member(entry, "Data");
    s.moveSpeed = float(chara_json::WholeAs<int32_t>(Member(data, "CharaMoveSpeed"))) / 10000.0f;
    // These four rates are bytes on the 0..255 scale. The tornado defaults, 61 and 178, therefore
    // act as about 0.24 and 0.70.
    s.moveRateA = OptionalFraction(data, "MoveAxcel", 255);
    s.moveRateB = OptionalFraction(data, "MoveBrake", 255);
    s.tornadoMoveRate = OptionalFraction(data, "TornadoMoveRate", 61);
    s.tornadoMoveMax = OptionalFraction(data, "TornadoMoveMax", 178);
    s.tornadoDelayFrame = OptionalWhole<uint8_t>(data, "TornadoDelayFrame", 0);
    s.moveDirection = 0;
    if (data.contains("CharaMoveDir")) {
        const char* const axes[2] = {"X", "Y"};
        // "X" sets bit 0 and "Y" bit 1, so a list of both gives 3 and an absent key leaves 0.
        s.moveDirection = uint8_t(NameBits(data["CharaMoveDir"], axes, 2));
    }
    s.shotCount = chara_json::WholeAs<uint8_t>(Member(data, "ShotCount"));
    // Sphere is the starting choice, so an absent, non-string or unknown shape ends up as a
    // sphere. The shape has to be settled before the size is read, because it decides the size's
    // format.
    s.collisionShape = kShapeSphere;
    if (data.contains("Collision") && data["Collision"].is_string()) {
        const std::string& shape = data["Collision"].get_ref<const std::string&>();
        if (shape == "Box")
            s.collisionShape = kShapeBox;
        else if (shape == "OBB")
            s.collisionShape = kShapeOrientedBox;
    }
    const json& size = Member(data, "CollisionSize");
    // A sphere's size is one number, copied to all three components: 5000 gives 0.5 in each. The
    // other shapes give an object with x, y and z, and only the oriented box also reads a
    // rotation; otherwise collisionRotation is not touched.
    if (s.collisionShape == kShapeSphere) {
        const float v = chara_json::Float(size) / 10000.0f;
        s.collisionSize[0] = s.collisionSize[1] = s.collisionSize[2] = v;
    } else {
        ReadVector(size, s.collisionSize);
        if (s.collisionShape == kShapeOrientedBox)
            ReadVector(Member(data, "CollisionRotate"), s.collisionRotation);
    }
    s.firstShotStartDelayFrame = chara_json::WholeAs<uint16_t>(Member(data, "FirstShotStartDelayFrame"));
    s.firstShotAimFrame = chara_json::WholeAs<uint16_t>(Member(data, "FirstShotAimFrame"));
    s.secondShotAimFrame = chara_json::WholeAs<uint16_t>(Member(data, "SecoundShotAimFrame"));
    s.attackPower = chara_json::WholeAs<uint32_t>(Member(data, "AttackPower"));
    s.attackLevel = chara_json::WholeAs<uint8_t>(Member(data, "AttackLevel"));
    s.attackFrame = chara_json::WholeAs<uint16_t>(Member(data, "AttackFrame"));
    // An absent key means no debuff (0, "none"), while a name that is not in the table keeps the
    // debuff already in the record.
    if (!data.contains("Debuff")) {
        s.debuff = 0;
    } else {
        const int32_t kind = Find(kDebuffNames, kDodgeDebuffCount, data["Debuff"]);
        if (kind >= 0)
            s.debuff = uint8_t(kind);
    }
    s.debuffFrame = OptionalWhole<uint16_t>(data, "DebuffFrame", 0);
    s.debuffPower = OptionalWhole<uint16_t>(data, "DebuffPower", 0);
    // Scaled by 1000, unlike the 10000 of the move speed and sizes: 1500 gives 1.5. The -1 marks
    // an absent key, which a plain 0 could not be told from.
    s.ballShootSpeed = data.contains("BallShootSpeed") ? chara_json::Float(data["BallShootSpeed"]) / 1000.0f : -1.0f;
    // The defaults here and on the next field are the largest values their types hold.
    s.rotateSpeedPerSec = OptionalWhole<uint16_t>(data, "RotateSpeedperSec", 65535);
    s.eraseLineFrameBeforeAttack = OptionalWhole<uint8_t>(data, "EraceLineFrameBeforeAttack", 255);
}

// Fills one of the two normal shot slots; any other slot number is ignored. An entry that is not
// an object clears only the flags and leaves the rest of the slot as it was.
void ReadDodgeNormalShot(const json& entry, CharacterParams& params, int32_t slot)
{
    if (slot < 0 || slot > 1)
        return;
    DodgeNormalShotParams& n = params.dodgeNormalShot[slot];
    n.flags = 0;
    if (!entry.is_object())
        return;
    if (entry.contains("ShotType") && entry["ShotType"].is_string() &&
        entry["ShotType"].get_ref<const std::string&>() == "Air")
        n.flags |= 1;
    const int32_t change = Find(kChangeTypes, 7, Member(entry, "ChangeType"));
    if (change >= 0)
        n.changeType = uint8_t(change);
    // The count restarts at zero on each read, and the loop uses it as the write index. Slots
    // beyond the new count may still hold older numbers, so changeParams is meaningful only up to
    // changeParamCount.
    n.changeParamCount = 0;
    if (entry.contains("ChangeParam")) {
        const json& list = entry["ChangeParam"];
        // The block holds six; further numbers are left out.
        for (size_t i = 0; i < list.size() && n.changeParamCount < DodgeNormalShotParams::kChangeParamCount; ++i)
            n.changeParams[n.changeParamCount++] = chara_json::WholeAs<uint16_t>(chara_json::Element(list, i));
    }
    n.ballCount = 0;
    // The key fixes the place: "Data1" goes to balls[0] and "Data2" to balls[1]. An absent key
    // leaves its ball's record untouched.
    for (int32_t i = 0; i < 2; ++i) {
        const char* key = i == 0 ? "Data1" : "Data2";
        if (!entry.contains(key))
            continue;
        ++n.ballCount;
        ReadBall(entry[key], n.balls[i]);
    }
    const json& param = Member(entry, "Param");
    n.damageRate = chara_json::Float(Member(param, "DamageRate"));
    n.exParams[0] = chara_json::WholeAs<uint16_t>(Member(param, "ExParam1"));
    n.exParams[1] = chara_json::WholeAs<uint16_t>(Member(param, "ExParam2"));
    n.exParams[2] = chara_json::WholeAs<uint16_t>(Member(param, "ExParam3"));
    if (param.contains("BuyoBuyoMin"))
        n.buyoBuyoMin = FractionByte(param["BuyoBuyoMin"]);
    // The 0.5 offset makes the byte cover 0.5 to 1.5: 0.75 becomes 0.25 x 255 = 63.75, stored as
    // 63. Code that reads the byte back has to add the 0.5 again.
    if (param.contains("BuyoBuyoRate"))
        n.buyoBuyoRate = FractionByte(param["BuyoBuyoRate"], 0.5f);
}
