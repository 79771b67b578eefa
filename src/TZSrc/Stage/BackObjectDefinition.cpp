/*
 * Converts the "BackObject" array of the parsed settings into definition records, split into a 2D
 * and a 3D list. ReadBackObjectDefinitions resets a new record per element and passes it to
 * ReadBackObjectDefinition, which overwrites the defaults with the keys it finds; the small key
 * readers leave a field alone when its key is absent. Names of flags, game types, characters and
 * emission kinds are turned into bits or numbers here, and a name without a match raises no error.
 * The collision words have their own reader, since one word there decides how the others are read.
 */
#include "TZSrc/Stage/BackObjectDefinition.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Stage/StageObjectNames.h"
#include "TZSrc/Stage/detail/StageJson.h"

using nlohmann::json;

namespace {
// The position is the bit number, so the order has to stay equal to the Flag enum: "HitShake"
// stands at 7 and gives 1u << 7 = 0x80. The 32-bit flag word leaves room for nine more names.
constexpr const char* kFlagNames[] = {
    "IsConfettiAction", "CheckGroundCollision", "FixedRotate",     "UseETCPNG",          "UseETCPNGCheckCam",
    "CharaRunEffect",   "EffectSetScale",       "HitShake",        "DrawFront3D",        "DrawFront3DM",
    "FloatWater",       "NotCheckCamOut",       "DrawLRCharacter", "UseShadow",          "EraseOnRetire",
    "EraseOnResult",    "StartDelay",           "DidazFirework",   "InterlockWorldStop", "StopAudience",
    "CheckEffectZTest", "PerfectLine",          "DrawCharacterBack2D",
};
constexpr int32_t kFlagCount = static_cast<int32_t>(sizeof kFlagNames / sizeof kFlagNames[0]);
// The position is the number stored in gameTypes, for example 3 for "basket". The loop over this
// table has its bound 6 written out, so a new name needs that bound raised too.
constexpr const char* kGameTypeNames[] = {"none", "run", "dodge", "basket", "didaz", "kivtan"};

struct CollisionWordName {
    const char* name;
    uint32_t bits;
};
// CheckOffenceInArea is 0x5 and so contains the CheckOffence bit 0x1: a test for that bit alone is
// also true for it. The words are ORed together, so "Repeat" with "CheckOffenceInArea" gives 0x7.
constexpr CollisionWordName kCollisionWords[] = {
    {"CheckOffence", BackObjectDefinition::kWordCheckOffence},
    {"Repeat", BackObjectDefinition::kWordRepeat},
    {"CheckOffenceInArea", BackObjectDefinition::kWordCheckOffenceInArea},
    {"ReturnNormalWhenNotHit", BackObjectDefinition::kWordReturnNormalWhenNotHit},
    {"CheckCamtoChara", BackObjectDefinition::kWordCheckCamtoChara},
    {"NoHitCharaCheck", BackObjectDefinition::kWordNoHitCharaCheck},
};

// Cuts the text to 127 bytes and always writes the terminator, so the field can be read as a C
// string whatever the input length. The cut counts bytes and can split a multi-byte character.
void CopyText(char (&to)[BackObjectDefinition::kTextSize], const std::string& text)
{
    const size_t length = text.size() < sizeof to - 1 ? text.size() : sizeof to - 1;
    std::memcpy(to, text.data(), length);
    to[length] = '\0';
}

// The upper-case code of character number id, or null for an empty record.
const char* UpperCode(int32_t id)
{
    const CharaRecord* record = GetCharaDataTable()->GetRecord(id);
    return record != nullptr && record->upperCode[0] != '\0' ? record->upperCode : nullptr;
}

// Reads the string key into a text field with its present word; absent leaves both.
void ReadNamed(const json& entry, const char* key, char (&text)[BackObjectDefinition::kTextSize], int32_t* present)
{
    // An empty string is stored and sets the word to 0; the word becomes 1 only for a text with at
    // least one character.
    if (const json* value = stage_json::Optional(entry, key)) {
        CopyText(text, stage_json::ReadString(*value));
        *present = text[0] != '\0' ? 1 : 0;
    }
}

void ReadIntKey(const json& entry, const char* key, int32_t* out)
{
    if (const json* value = stage_json::Optional(entry, key))
        *out = stage_json::ReadInt(*value);
}

void ReadFloatKey(const json& entry, const char* key, float* out)
{
    if (const json* value = stage_json::Optional(entry, key))
        *out = stage_json::ReadFloat(*value);
}

void ReadVectorKey(const json& entry, const char* key, float out[3])
{
    if (const json* value = stage_json::Optional(entry, key))
        stage_json::ReadVector(*value, out);
}

void ReadCollision(BackObjectDefinition& definition, const json& entry, const json& words)
{
    // All words are collected first because a size, a flag word or a partner may stand before or
    // after the kind word in the array.
    std::vector<std::string> texts;
    for (const json& word : words)
        texts.push_back(stage_json::ReadString(word));
    const auto readWords = [&] {
        for (const std::string& text : texts) {
            for (const CollisionWordName& word : kCollisionWords) {
                if (text == word.name)
                    definition.collisionWords |= word.bits;
            }
        }
    };
    // Looks for the first kind word. For ["Repeat", "Sphere", "MIDDLE"] the first text is no kind
    // and is passed over, "Sphere" sets the kind, then readWords adds 0x2 and the size loop sets
    // the radius 3.125. With X and CheckOtherObj the flag words are not read.
    for (const std::string& text : texts) {
        if (text == "X") {
            definition.collisionKind = BackObjectDefinition::kCollisionX;
        } else if (text == "Sphere") {
            definition.collisionKind = BackObjectDefinition::kCollisionSphere;
            readWords();
            definition.sphereRadius = 0.0f;
            // The first size word wins; -1 marks a text that is no size. Without a size word the
            // radius stays 0.
            for (const std::string& size : texts) {
                const float radius = size == "BIG" ? 5.0f : size == "MIDDLE" ? 3.125f : size == "SMALL" ? 1.125f : -1.0f;
                if (radius >= 0.0f) {
                    definition.sphereRadius = radius;
                    break;
                }
            }
        } else if (text == "CheckOtherObj") {
            definition.collisionKind = BackObjectDefinition::kCollisionOther;
            // The partner is the first text other than the kind word itself, whatever it says, so
            // a flag word placed ahead of the partner's name would be taken as the name.
            for (const std::string& partner : texts) {
                if (partner != "CheckOtherObj") {
                    CopyText(definition.partnerName, partner);
                    break;
                }
            }
        } else if (text == "Box") {
            definition.collisionKind = BackObjectDefinition::kCollisionBox;
            readWords();
            ReadVectorKey(entry, "ObjectSize", definition.boxSize);
        } else {
            continue;
        }
        break;   // the first kind word decides
    }
    ReadVectorKey(entry, "CollisionPosOffSet", definition.collisionOffset);
}
}  // namespace

const char* GetBackObjectFlagName(int32_t bit) { return bit >= 0 && bit < kFlagCount ? kFlagNames[bit] : nullptr; }

namespace stage_json {

// The record must come in freshly reset: gameTypes, excludedCharacters and the flag bits are added
// to, not replaced, and absent keys keep what is there.
void ReadBackObjectDefinition(BackObjectDefinition& definition, const json& entry, int32_t index, int32_t laps)
{
    CopyText(definition.objectName, ReadString(Required(entry, "Object")));
    std::memcpy(definition.resourceName, definition.objectName, sizeof definition.resourceName);
    definition.index = index;
    if (const json* resource = Optional(entry, "ResourceID"))
        CopyText(definition.resourceName, ReadString(*resource));
    if (const json* hit = Optional(entry, "ResourceIDwhenHit"))
        CopyText(definition.hitResourceName, ReadString(*hit));

    definition.laps = ReadCheckLap(entry, laps, true);

    if (const json* types = Optional(entry, "CheckGameType")) {
        for (const json& type : *types) {
            const std::string text = ReadString(type);
            for (uint8_t i = 0; i < 6; ++i) {
                if (text == kGameTypeNames[i])
                    definition.gameTypes.push_back(i);
            }
        }
    }
    if (const json* characters = Optional(entry, "CheckChara")) {
        std::vector<std::string> texts;
        for (const json& text : *characters)
            texts.push_back(ReadString(text));
        // Walks the character numbers rather than the texts, so the list comes out in ascending id
        // order. It stops once it holds as many ids as there are texts; an unknown code makes it
        // run to the last record.
        for (int32_t id = 0; id < CharaDataTable::kRecordCount && definition.excludedCharacters.size() < texts.size();
             ++id) {
            const char* code = UpperCode(id);
            if (code == nullptr)
                continue;
            for (const std::string& text : texts) {
                if (text == code) {
                    definition.excludedCharacters.push_back(id);
                    break;
                }
            }
        }
    }
    if (const json* required = Optional(entry, "CheckCharaOn")) {
        const std::string text = ReadString(*required);
        for (int32_t id = 0; id < CharaDataTable::kRecordCount; ++id) {
            const char* code = UpperCode(id);
            if (code != nullptr && text == code) {
                definition.requiredCharacter = id;
                break;
            }
        }
    }
    if (const json* collision = Optional(entry, "CheckCollision"))
        ReadCollision(definition, entry, *collision);

    ReadVectorKey(entry, "MoveVector", definition.moveVector);
    ReadNamed(entry, "HitEffect", definition.hitEffect.name, &definition.hitEffect.present);
    ReadNamed(entry, "NormalEffect", definition.normalEffect, &definition.hasNormalEffect);
    ReadIntKey(entry, "NormalEffectMaxFrame", &definition.normalEffectMaxFrame);
    ReadNamed(entry, "NormalMotion", definition.normalMotion, &definition.hasNormalMotion);
    ReadFloatKey(entry, "NormalMotionStartPer", &definition.normalMotionStartPer);
    ReadFloatKey(entry, "NormalMotionSpeed", &definition.normalMotionSpeed);
    ReadNamed(entry, "HitMotion", definition.hitMotion.name, &definition.hitMotion.present);
    ReadFloatKey(entry, "HitMotionSpeed", &definition.hitMotionSpeed);
    ReadNamed(entry, "HitAction1", definition.hitAction1.name, &definition.hitAction1.present);
    ReadNamed(entry, "HitAction2", definition.hitAction2.name, &definition.hitAction2.present);
    ReadIntKey(entry, "HitDelayFrame", &definition.hitDelayFrame);
    ReadIntKey(entry, "HitAlphaGoal", &definition.hitAlphaGoal);
    ReadIntKey(entry, "HitAlphaSpeed", &definition.hitAlphaSpeed);
    if (definition.hitAlphaSpeed < 1) {
        // The fade divides by it: a smaller speed would divide by zero or swing the opacity.
        std::fprintf(stderr, "bg_objectsetting.json: \"%s\": HitAlphaSpeed %d is read as 1\n", definition.objectName,
                     definition.hitAlphaSpeed);
        definition.hitAlphaSpeed = 1;
    }
    ReadFloatKey(entry, "SetFirstDir", &definition.firstDirection);

    if (const json* flags = Optional(entry, "FlagSet")) {
        for (const json& flag : *flags) {
            const std::string text = ReadString(flag);
            for (int32_t bit = 0; bit < kFlagCount; ++bit) {
                if (text == kFlagNames[bit])
                    definition.flags |= 1u << bit;
            }
        }
    }
    ReadIntKey(entry, "IsStartGateAction", &definition.startGate);
    if (const json* emission = Optional(entry, "ObjEmission")) {
        const int32_t kind = FindStageObjectKind(ReadString(*emission).c_str());
        definition.emission = kind >= 0 ? static_cast<uint8_t>(kind) : BackObjectDefinition::kNoEmission;
    }
    if (const json* points = Optional(entry, "HitMotionResetPoint")) {
        definition.hitMotionResetPoints.clear();
        for (const json& point : *points)
            definition.hitMotionResetPoints.push_back(ReadInt(point));
    }
}

void ReadBackObjectDefinitions(const json& document, int32_t laps, std::vector<BackObjectDefinition>& definitions2D,
                               std::vector<BackObjectDefinition>& definitions3D)
{
    const json* list = document.is_object() ? Optional(document, "BackObject") : nullptr;
    if (list == nullptr || !list->is_array())
        return;
    // One counter runs over both lists: elements 3D, 2D, 3D get indexes 0 and 2 in the 3D list and
    // 1 in the 2D list. An index is thus the position in the JSON array, not in the vector, and
    // lookups have to compare the index field.
    int32_t index = 0;
    for (const json& element : *list) {
        const bool is3D = ReadInt(Required(element, "Is3D")) != 0;
        std::vector<BackObjectDefinition>& target = is3D ? definitions3D : definitions2D;
        // Appending may move the records already in the vector, so pointers to them can be handed
        // out only after the whole array is read.
        target.emplace_back();
        target.back().Reset();
        ReadBackObjectDefinition(target.back(), element, index, laps);
        ++index;
    }
}

}  // namespace stage_json
