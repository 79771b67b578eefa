/*
 * Draws a title as a background, an icon, a name and, for grades 1 and 2, looping sparkles over
 * the icon. The constructor picks the sparkles by grade and binds one shine clip to each; Update
 * steps their key-framed alpha and scales, and DrawScaled sends images and text to the shared
 * title canvas. The builders at the end turn a title id or a table row into a new plate that the
 * caller owns, taking the icon and name of per-character titles from the character table.
 */
#include "TZSrc/Profile/Title/TitlePlate.h"

#include <cstdio>

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Profile/Title/TitleCanvas.h"
#include "TZSrc/Profile/Title/TitleTable.h"
#include "TZSrc/UI/OutGameUtility.h"

namespace Scene::Profile {

namespace {

using Common::UI::kPropColorA;
using Common::UI::kPropScaleX;
using Common::UI::kPropScaleY;
using Common::UI::UIClipKey;
using Common::UI::UIValueKey;

constexpr const char* kShinePath = "root/AnimRoot";
// The plates' design factor, as the double the layout numbers were made with.
constexpr double kPlate23 = 0.6666669845581055;
constexpr uint32_t kPlateDrawMode = 0x10205u;
constexpr float kIconScale = 0.7f;
constexpr float kNameSize = 36.0f;
constexpr int32_t kNameWidth = 224;
// Equals 185 x kPlate23, the icon's shift to the left at scale 1, so the sparkle offsets count
// from the icon's own position. The 185 in DrawScaled and this value have to change together.
constexpr float kSparkleOriginX = 123.33339f;

constexpr UIClipKey Alpha(uint32_t frame, float value) { return UIValueKey(kShinePath, kPropColorA, frame, value); }
constexpr UIClipKey ScaleX(uint32_t frame, float value) { return UIValueKey(kShinePath, kPropScaleX, frame, value); }
constexpr UIClipKey ScaleY(uint32_t frame, float value) { return UIValueKey(kShinePath, kPropScaleY, frame, value); }

// Keys in ascending frames, alpha then the two scales within a frame.
constexpr UIClipKey kShine0[] = {
    Alpha(0, 0),  ScaleX(0, 0),  ScaleY(0, 0),  Alpha(40, 1),  ScaleX(40, 1.5f), ScaleY(40, 1.5f),
    Alpha(70, 0), ScaleX(70, 0), ScaleY(70, 0), Alpha(180, 0), ScaleX(180, 0),    ScaleY(180, 0),
};
// Dark until frame 30, brightest at 70 and gone by 100; with kShine0 peaking at 40 and kShine2 at
// 90, the three flash in turn.
constexpr UIClipKey kShine1[] = {
    Alpha(0, 0),  ScaleX(0, 0),  ScaleY(0, 0),  Alpha(30, 0),   ScaleX(30, 0),   ScaleY(30, 0),
    Alpha(70, 1), ScaleX(70, 1), ScaleY(70, 1), Alpha(100, 0),  ScaleX(100, 0),  ScaleY(100, 0),
    Alpha(180, 0), ScaleX(180, 0), ScaleY(180, 0),
};
constexpr UIClipKey kShine2[] = {
    Alpha(0, 0),  ScaleX(0, 0),  ScaleY(0, 0),  Alpha(50, 0),   ScaleX(50, 0),   ScaleY(50, 0),
    Alpha(90, 1), ScaleX(90, 1), ScaleY(90, 1), Alpha(120, 0),  ScaleX(120, 0),  ScaleY(120, 0),
    Alpha(180, 0), ScaleX(180, 0), ScaleY(180, 0),
};
// Alpha has five keys here (0, 40, 80, 120, 180) but each scale only four (0, 60, 120, 180), which
// works because every track keeps its own position among its keys.
constexpr UIClipKey kShine3[] = {
    Alpha(0, 0),   ScaleX(0, 1),    ScaleY(0, 1),    Alpha(40, 1),  ScaleX(60, 1.1f), ScaleY(60, 1.1f), Alpha(80, 1),
    Alpha(120, 0), ScaleX(120, 1),  ScaleY(120, 1),  Alpha(180, 0), ScaleX(180, 1),   ScaleY(180, 1),
};

struct SparkleSpec {
    const char* image;
    float size;
    float textureSize;
    float offsetX, offsetY;
};
constexpr SparkleSpec kGrade1[] = {
    {"Shogo_Effect_00.hip", 24, 64, -14.666674f, -14.666674f},
    {"Shogo_Effect_00.hip", 48, 64, 17.333342f, 18.666676f},
};
// Row i plays TitleShineClips[i], so a grade's table can have at most four rows.
constexpr SparkleSpec kGrade2[] = {
    {"Shogo_Effect_00.hip", 24, 64, -18.666676f, -9.333338f},
    {"Shogo_Effect_00.hip", 48, 64, 17.333342f, 21.333344f},
    {"Shogo_Effect_00.hip", 28, 64, 9.333338f, -17.333342f},
    {"Shogo_Effect_01.hip", 100, 128, 0, 0},
};

// Truncates: alpha 0.5 gives 127.5, then 127, so white becomes 0x7FFFFFFF. The mask keeps a top
// byte in rgb from mixing into the alpha.
uint32_t AlphaOver(float alpha, uint32_t rgb) { return (uint32_t(int32_t(alpha * 255.0f)) << 24) | (rgb & 0xFFFFFFu); }

} // namespace

const Common::UI::UIClipDef TitleShineClips[4] = {
    Common::UI::MakeUIClip("anim_G0_O0_ShogoEffect_Large", "", true, kShine0),
    Common::UI::MakeUIClip("anim_G0_O1_ShogoEffect_Large", "", true, kShine1),
    Common::UI::MakeUIClip("anim_G0_O2_ShogoEffect_Large", "", true, kShine2),
    Common::UI::MakeUIClip("anim_G0_O3_ShogoEffect_Large", "", true, kShine3),
};

// ---- Sparkle ---------------------------------------------------------------------------

TitlePlateSparkle::TitlePlateSparkle(std::string imageName, float width, float height, float textureWidth,
                                     float textureHeight, float offsetX, float offsetY)
    : m_imageName(std::move(imageName)), m_offsetX(offsetX), m_offsetY(offsetY),
      m_sizeRatioX(textureWidth != 0.0f ? width / textureWidth : 0.0f),
      m_sizeRatioY(textureHeight != 0.0f ? height / textureHeight : 0.0f)
{
}

// Splits the clip's mixed key list into one track per property, in the clip's order. Step needs
// each track's frames strictly ascending, from 0 up to exactly `cycle`, because a track moves on
// only when the frame counter equals the frame of the key ahead.
void TitlePlateSparkle::Bind(const Common::UI::UIClipDef& clip, uint32_t cycle)
{
    m_alphaTrack = Track();
    m_scaleXTrack = Track();
    m_scaleYTrack = Track();
    for (uint32_t i = 0; i < clip.keyCount && clip.keys != nullptr; ++i) {
        const UIClipKey& key = clip.keys[i];
        Track* track = key.property == kPropColorA   ? &m_alphaTrack
                       : key.property == kPropScaleX ? &m_scaleXTrack
                       : key.property == kPropScaleY ? &m_scaleYTrack
                                                     : nullptr;
        // Drops keys of other properties and those past the tenth, which would overrun the fixed
        // array.
        if (track == nullptr || track->count >= kTrackKeys)
            continue;
        track->keys[track->count++] = {key.frame, key.value};
    }
    m_cycle = cycle;
    m_frame = 0;
    for (Track* track : {&m_alphaTrack, &m_scaleXTrack, &m_scaleYTrack}) {
        track->key = 0;
        track->next = track->count > 1 ? 1 : 0;
    }
    // A track that got no keys still holds the default 0 here, and Step keeps returning it, so a
    // clip without alpha keys leaves the sparkle invisible.
    m_alpha = m_alphaTrack.keys[0].value;
    m_scaleX = m_scaleXTrack.keys[0].value;
    m_scaleY = m_scaleYTrack.keys[0].value;
}

// Blends linearly from the key being left to the one ahead. With kShine0 at frame 20, between keys
// 0 and 40, t is 0.5, giving alpha 0.5 and scale 0.75.
float TitlePlateSparkle::Step(Track& track, float value) const
{
    if (track.count == 0)
        return value;   // no keys: the value stays as it is
    const Key& leaving = track.keys[track.key];
    const Key& heading = track.keys[track.next];
    // Unsigned, like the subtraction below: a frame earlier than the key being left would wrap to
    // a huge number, so the counter and the tracks must return to the start together.
    const uint32_t span = heading.frame - leaving.frame;
    float result = heading.value;
    if (span != 0) {
        const float t = float(m_frame - leaving.frame) / float(span);
        result = leaving.value * (1.0f - t) + heading.value * t;
    }
    // Moves on after the value is taken, so a key's own frame shows that key exactly. The last key
    // is not blended into the first: with four keys, reaching index 3 sets key to 0 and next to 1.
    if (m_frame == heading.frame) {
        track.key = track.next == track.count - 1 ? 0 : track.key + 1;
        track.next = (track.key + 1) % track.count;
    }
    return result;
}

void TitlePlateSparkle::Advance()
{
    ++m_frame;
    m_alpha = Step(m_alphaTrack, m_alpha);
    m_scaleX = Step(m_scaleXTrack, m_scaleX);
    m_scaleY = Step(m_scaleYTrack, m_scaleY);
    // Has to follow the three steps: the tracks must still see frame 180 to wrap to their first
    // pair. The next call then works on frame 1, so a loop takes 180 calls.
    if (m_frame >= m_cycle)
        m_frame = 0;
}

uint32_t TitlePlateSparkle::Colour() const { return AlphaOver(m_alpha, 0xFFFFFFu); }

// The size ratio fits the texture to its design size before the track scale applies: 24 / 64 =
// 0.375, times a track scale of 1.5, draws at 0.5625. The Y offset is subtracted, unlike X.
void TitlePlateSparkle::Draw(float originX, float originY, float z, int32_t layer, uint32_t drawMode) const
{
    GetTitleCanvas().Image(m_imageName.c_str(), originX + m_offsetX, originY - m_offsetY, z, Colour(), layer,
                           m_sizeRatioX * m_scaleX, m_sizeRatioY * m_scaleY, 0, drawMode);
}

// ---- Plate -----------------------------------------------------------------------------

TitlePlate::TitlePlate(uint32_t colour, std::string bgImage, std::string iconImage, std::string nameId,
                       std::string argumentText, int32_t grade)
    : m_colour(colour), m_bgImage(std::move(bgImage)), m_iconImage(std::move(iconImage)),
      m_nameId(std::move(nameId)), m_argumentText(std::move(argumentText)), m_grade(grade)
{
    const SparkleSpec* specs = grade == 1 ? kGrade1 : grade == 2 ? kGrade2 : nullptr;
    const size_t count = grade == 1 ? std::size(kGrade1) : grade == 2 ? std::size(kGrade2) : 0;
    for (size_t i = 0; i < count; ++i) {
        const SparkleSpec& s = specs[i];
        auto* sparkle = new TitlePlateSparkle(s.image, s.size, s.size, s.textureSize, s.textureSize, s.offsetX,
                                              s.offsetY);
        sparkle->Bind(TitleShineClips[i], kTitleShineCycle);
        m_sparkles.push_back(sparkle);
    }
}

TitlePlate::~TitlePlate() { Release(); }

void TitlePlate::Update()
{
    for (TitlePlateSparkle* sparkle : m_sparkles)
        sparkle->Advance();
}

void TitlePlate::DrawScaled(float x, float y, float z, float scaleX, float scaleY, float alpha, int32_t layer,
                            bool drawModeOn)
{
    ITitleCanvas& canvas = GetTitleCanvas();
    // Expects alpha in 0..1, since only the low byte is kept.
    const uint32_t a = uint32_t(int32_t(alpha * 255.0f)) & 0xFFu;
    const uint32_t tint = (a << 24) | 0xFFFFFFu;
    const uint32_t drawMode = drawModeOn ? kPlateDrawMode : 0u;
    canvas.Image(m_bgImage.c_str(), x, y, z, tint, layer, scaleX, scaleY, 0, drawMode);
    canvas.Image(m_iconImage.c_str(), float(double(x) - 185.0 * kPlate23 * double(scaleX)), y, z, tint, layer,
                 kIconScale * scaleX, kIconScale * scaleY, 1, drawMode);

    const float s = PickByLanguage(1.0f, 0.9f, 1.0f, 1.0f, 1.0f);
    TitleText name;
    name.textId = m_nameId;
    name.argument = m_argumentText;
    // A bitwise AND, not a product: the RGB passes unchanged, and a top byte of 0xFF in the
    // title's colour leaves exactly the plate's alpha.
    name.colour = m_colour & tint;
    name.depth = z;
    name.layer = layer;
    name.size = kNameSize;
    name.width = kNameWidth;
    name.drawMode = drawMode;
    name.scaleX = scaleX * s;
    name.scaleY = scaleY * s;
    // Uses the text's own scale, language factor included, so the scales must be set first: at
    // plate scale 1 the shift is 20 for factor 1 and 18 for 0.9.
    name.x = float(double(x) + 30.0 * kPlate23 * double(name.scaleX));
    name.y = float(double(y) - 4.0 * kPlate23 * double(name.scaleY));
    name.verticalAnchor = 1;
    name.alignment = 1;
    canvas.Text(name);

    for (const TitlePlateSparkle* sparkle : m_sparkles)
        sparkle->Draw(x - kSparkleOriginX, y, z, layer, drawMode);
}

// Empties the vector after the deletes, so the destructor's call after an explicit Release finds
// nothing left to delete.
void TitlePlate::Release()
{
    for (TitlePlateSparkle* sparkle : m_sparkles)
        delete sparkle;
    m_sparkles.clear();
    m_bgImage.clear();
    m_iconImage.clear();
    m_nameId.clear();
    m_argumentText.clear();
}

// ---- Builders --------------------------------------------------------------------------

bool IsInvalidTitleIndex(int32_t titleId) { return uint32_t(titleId) > uint32_t(TitleCount - 1); }

std::string TitleNameId(int32_t titleNo)
{
    char id[32];
    std::snprintf(id, sizeof id, "Title_Name_%d", int(titleNo));
    return id;
}

namespace {

std::string Composed(const char* head, const char* code, const char* tail)
{
    char text[256];
    std::snprintf(text, sizeof text, "%s%s%s", head, code != nullptr ? code : "", tail);
    return text;
}

const CharaRecord* CharacterRecord(int32_t character) { return GetCharaDataTable()->GetRecord(character); }

} // namespace

std::string CharacterNameTextId(int32_t character)
{
    // A character without a record yields the bare prefix instead of failing.
    const CharaRecord* record = CharacterRecord(character);
    return Composed("CharaSelect_Name", record != nullptr ? record->upperCode : "", "");
}

std::string CharacterIconImage(int32_t character)
{
    const CharaRecord* record = CharacterRecord(character);
    return Composed("cmn_icon_a_", record != nullptr ? record->code : "", ".hip");
}

TitlePlate* CreateTitlePlateFromRecord(const TitleRecord& row)
{
    return new TitlePlate(row.colour, row.bgImage, row.iconImage, TitleNameId(row.titleNo), "", row.grade);
}

// The row's own icon and title number are not used: the icon comes from the character, and the
// name is text 0 with the character's name as its argument.
TitlePlate* CreateCharacterTitlePlate(int32_t k, const TitleRecord& row)
{
    if (k < 0 || k >= kFirstUseTitleCount)
        return nullptr;
    const int32_t character = FirstUseTitleCharacters[k];
    return new TitlePlate(row.colour, row.bgImage, CharacterIconImage(character), TitleNameId(0),
                          CharacterNameTextId(character), row.grade);
}

TitlePlate* CreateTitlePlate(int32_t titleId)
{
    // Comes before the table lookup, so an id outside the table never reaches it.
    if (IsInvalidTitleIndex(titleId))
        return nullptr;
    const TitleRecord row = GetTitleRecord(titleId);
    if (row.family == int32_t(TitleFamily::UseFirst))
        return CreateCharacterTitlePlate(titleId - kFirstUseTitleBase, row);
    return CreateTitlePlateFromRecord(row);
}

} // namespace Scene::Profile
