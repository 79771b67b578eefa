/*
 * Keeps one shared banner message and draws it sliding in from the right edge, and also draws the
 * separate notice line. The request functions only store the text and mark what has changed; Step
 * then measures the text, counts the timer and moves the level, and Draw derives the banner's
 * position from that level. A request made with step 0 stays undrawn until a Step has measured it.
 */
#include "TZSrc/Scene/Consumer/SlideMessage.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

namespace {

constexpr float kScreenRight = 1280.0f;

int32_t ResidentImage(const char* name)
{
    int32_t handle = 0, found = 0;
    GetResidentImageSet().FindResidentImage(&handle, name, &found);
    return handle;
}

bool ResidentSetBuilt() { return GetResidentImageSet().IsBuilt() != 0; }

void CopyTextId(char (&to)[64], const char* from)
{
    const char* text = from ? from : "";
    const size_t n = strnlen(text, sizeof to - 1);
    std::memcpy(to, text, n);
    to[n] = 0;
}

// Compares at most 63 characters, as many as CopyTextId keeps, so an overlong id still matches its
// own shortened copy and does not restart the slide on each repeat.
bool SameTextId(const char (&current)[64], const char* id)
{
    return std::strncmp(current, id ? id : "", sizeof current - 1) == 0;
}

TextDrawParam Request(const SlideMessage& m)
{
    TextDrawParam request;
    request.textId = m.textId;
    request.number = m.number;
    return request;
}

} // namespace

SlideMessage& SlideMessage::GetInstance()
{
    static SlideMessage message;
    return message;
}

void SlideMessage::Set(const char* id, int32_t newStep)
{
    // The comparison has to come before the copy, which overwrites the old id.
    if (!SameTextId(textId, id))
        level = 0.0f;
    CopyTextId(textId, id);
    if (newStep != 0) {
        step = newStep;
        timer = kHeldTimer;
    } else {
        restart = 1;
    }
}

void SlideMessage::Step()
{
    if (restart) {
        // Leaves restart set, so the measuring is tried again on the next Step.
        if (!ResidentSetBuilt())
            return;
        TextDrawParam request = Request(*this);
        const int32_t width = cons_LocalizeText::MeasureText(&request);
        // Longer texts stay longer: a width of 200 gives 200 x 0.3 + 120 = 180 frames.
        timer = int32_t(float(width) * 0.3f + 120.0f);
        restart = 0;
    }
    if (timer > 0) {
        --timer;
        const float t = level + 0.05f;
        // Fast at first, then slowing: from 0, t is 0.05 and the level becomes about 0.41, then
        // about 0.58 a frame later. Near the end the sum can pass 1, which the clamp below cuts
        // off.
        level = t + 0.4f * (1.0f - t) * (1.0f - t);
    } else {
        // From 1 the level goes 0.4, 0.16, 0.064 and so on, and drops below Draw's 0.01 limit on
        // the sixth frame.
        level *= 0.4f;
    }
    level = std::clamp(level, 0.0f, 1.0f);
}

void SlideMessage::Draw() const
{
    if (level < 0.01f || !ResidentSetBuilt() || restart)
        return;
    TextDrawParam request = Request(*this);
    request.align = 0;
    request.renderLayer = kRenderLayer;
    cons_LocalizeText::MeasureText(&request);
    float size[2] = {};
    cons_LocalizeText::GetLineSize(size, &request);
    // A text 350 wide at step 1 gives 350 + 100 - 80 = 370, which is raised to the minimum of 400.
    const float width = std::max(kMinWidth, size[0] + 100.0f - float(step * kStepWidth));
    // At level 0 the banner lies just off the screen; at 0.5 a banner 400 wide starts at 1080, and
    // at 1 it ends exactly on the right edge.
    const float left = kScreenRight - width * level;

    const float rect[4] = {left, kTop, width, kHeight};
    const float insets[4] = {52.0f, 0.0f, 230.0f, 128.0f};
    DrawSprite2D(ResidentImage("Save_Bg.hip"), rect, insets, 0.5f, kRenderLayer, 0xFFFFFFFFu, 0, 0, nullptr, 0, 0,
                 0, 1.0f, 1.0f);

    // The text sits centred on the banner.
    TextDrawParam text = Request(*this);
    text.renderLayer = kRenderLayer;
    text.centreVertically = 1;
    text.posX = left + width / 2.0f;
    text.posY = kTop + kHeight / 2.0f + 10.0f;
    cons_LocalizeText::DrawTextInLine(&text, 20.0f, 1, 1);
}

void RequestSlideMessage(const char* textId)
{
    SlideMessage& m = SlideMessage::GetInstance();
    if (!SameTextId(m.textId, textId))
        m.level = 0.0f;
    CopyTextId(m.textId, textId);
    m.restart = 1;
}

void SetSlideMessage(const char* textId, int32_t step, int32_t number)
{
    SlideMessage& m = SlideMessage::GetInstance();
    // Set compares only the text, so a new number under the same text has to restart the slide
    // here.
    if (number != m.number)
        m.level = 0.0f;
    m.number = number;
    m.Set(textId, step);
}

void DrawNoticeLine(const char* line, const char* subLine, float x, float y, uint32_t panelColour,
                    uint32_t textColour, int32_t renderLayer)
{
    const auto request = [&](const char* text, int32_t literal) {
        TextDrawParam r;
        r.textId = text;
        r.isLiteral = literal;
        r.styleFlags = kTextStyleShadow;
        r.colour = textColour;
        r.depth = 0.0f;
        r.renderLayer = renderLayer;
        return r;
    };
    TextDrawParam sub = request(subLine, 1);
    TextDrawParam main = request(line, 0);
    const int32_t subWidth = subLine ? cons_LocalizeText::MeasureText(&sub) : 0;
    const int32_t total = subWidth + cons_LocalizeText::MeasureText(&main);

    // Both widths are needed before anything is drawn. With x 0, a sub-line of 60 and a line of
    // 240, left is 700, the line starts at 760 and the pair ends at 1000.
    const float left = 1000.0f - x - float(total);
    DrawSprite2DCentered(ResidentImage("tz15miniwaku_tips.hip"), left, y + 18.0f, 1280.0f, 0.0f, 0.0f, renderLayer,
                         panelColour, 0, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
    if (subLine) {
        sub.posX = left;
        sub.posY = y;
        cons_LocalizeText::DrawText(&sub);
    }
    main.posX = left + float(subWidth);
    main.posY = y;
    cons_LocalizeText::DrawText(&main);
}
