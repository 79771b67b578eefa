#pragma once
// A title plate: the drawn form of one title (a background, an icon at its left, the
// title's name in the title's colour) and, for grades 1 and 2, a looping shine over the
// icon made of sparkles. Each sparkle is one image with three key-framed tracks (alpha,
// horizontal and vertical scale) taken from one of four fixed shine clips, stepped by its
// own small player. Plates are made for the title list's rows, the profile's current
// title, another player's profile and the players of an online room; whoever creates one
// owns it, calls Update once per shown frame and Release before deleting it.
#include <cstdint>
#include <string>
#include <vector>

#include "TZSrc/UI/UIClip.h"

namespace Scene::Profile {

struct TitleRecord;

// The four shine clips ("anim_G0_O<n>_ShogoEffect_Large"), sparkle i of a plate playing
// clip i; every clip loops over 180 frames.
extern const Common::UI::UIClipDef TitleShineClips[4];
constexpr uint32_t kTitleShineCycle = 180;

class TitlePlateSparkle {
public:
    static constexpr int32_t kTrackKeys = 10;
    struct Key {
        uint32_t frame = 0;
        float value = 0.0f;
    };
    struct Track {
        Key keys[kTrackKeys];
        int32_t count = 0;
        int32_t key = 0;    // the key the track is leaving
        int32_t next = 0;   // the key it is heading for
    };

    TitlePlateSparkle(std::string imageName, float width, float height, float textureWidth, float textureHeight,
                      float offsetX, float offsetY);

    // Loads the clip's alpha (property 9) and scale (2, 3) keys into the tracks, at most ten
    // each, and restarts at the first key of each.
    void Bind(const Common::UI::UIClipDef& clip, uint32_t cycle);
    // One frame. A track without keys keeps its value; one with a single key holds it.
    void Advance();
    // The image at (originX + offsetX, originY - offsetY), white with the alpha, scaled by
    // the size ratio times the track scales.
    void Draw(float originX, float originY, float z, int32_t layer, uint32_t drawMode) const;

    const std::string& ImageName() const { return m_imageName; }
    float OffsetX() const { return m_offsetX; }
    float OffsetY() const { return m_offsetY; }
    float SizeRatioX() const { return m_sizeRatioX; }
    float SizeRatioY() const { return m_sizeRatioY; }
    float Alpha() const { return m_alpha; }
    float ScaleX() const { return m_scaleX; }
    float ScaleY() const { return m_scaleY; }
    uint32_t Frame() const { return m_frame; }
    const Track& AlphaTrack() const { return m_alphaTrack; }
    const Track& ScaleXTrack() const { return m_scaleXTrack; }
    const Track& ScaleYTrack() const { return m_scaleYTrack; }
    // The draw colour: alpha x 255 truncated, over white.
    uint32_t Colour() const;

private:
    float Step(Track& track, float value) const;

    std::string m_imageName;
    float m_offsetX = 0.0f, m_offsetY = 0.0f;
    Track m_alphaTrack, m_scaleXTrack, m_scaleYTrack;
    uint32_t m_frame = 0;
    uint32_t m_cycle = 0;
    float m_alpha = 0.0f, m_scaleX = 0.0f, m_scaleY = 0.0f;
    float m_sizeRatioX = 0.0f, m_sizeRatioY = 0.0f;
};

class TitlePlate {
public:
    TitlePlate(uint32_t colour, std::string bgImage, std::string iconImage, std::string nameId,
               std::string argumentText, int32_t grade);
    ~TitlePlate();
    TitlePlate(const TitlePlate&) = delete;
    TitlePlate& operator=(const TitlePlate&) = delete;

    void Update();
    void Draw(float x, float y, float z, float alpha, int32_t layer, bool drawModeOn)
    {
        DrawScaled(x, y, z, 1.0f, 1.0f, alpha, layer, drawModeOn);
    }
    // alpha 0..1; drawModeOn chooses the draw-mode word 0x10205 (a list's stencil) or 0.
    void DrawScaled(float x, float y, float z, float scaleX, float scaleY, float alpha, int32_t layer,
                    bool drawModeOn);
    // Deletes the sparkles and frees the strings; the owner then deletes the plate.
    void Release();

    uint32_t Colour() const { return m_colour; }
    const std::string& BgImage() const { return m_bgImage; }
    const std::string& IconImage() const { return m_iconImage; }
    const std::string& NameId() const { return m_nameId; }
    const std::string& ArgumentText() const { return m_argumentText; }
    int32_t Grade() const { return m_grade; }
    const std::vector<TitlePlateSparkle*>& Sparkles() const { return m_sparkles; }

private:
    uint32_t m_colour;
    std::string m_bgImage;
    std::string m_iconImage;
    std::string m_nameId;
    std::string m_argumentText;
    int32_t m_grade;
    std::vector<TitlePlateSparkle*> m_sparkles;
};

// True when the id, taken as unsigned, is above 65 (-1, "no title", included).
bool IsInvalidTitleIndex(int32_t titleId);
// The plate of title `titleId`; null for an id outside 0..65.
TitlePlate* CreateTitlePlate(int32_t titleId);
// The plate of a row: its colour, images and grade, the name "Title_Name_<titleNo>".
TitlePlate* CreateTitlePlateFromRecord(const TitleRecord& row);
// The plate of per-character title 6 + k: the character's icon "cmn_icon_a_<code>.hip" and
// name "CharaSelect_Name<CODE>" as the argument of "Title_Name_0"; null for k outside 0..24.
TitlePlate* CreateCharacterTitlePlate(int32_t k, const TitleRecord& row);
// "Title_Name_<n>".
std::string TitleNameId(int32_t titleNo);
// The per-character texts of character c: "CharaSelect_Name" + its upper-case code, and
// "cmn_icon_a_" + its lower-case code + ".hip" (each at most 255 characters).
std::string CharacterNameTextId(int32_t character);
std::string CharacterIconImage(int32_t character);

} // namespace Scene::Profile
