/*
 * Runs a frame-counted state machine and turns its state and counter into a rectangle, an alpha
 * and a press scale. The setters go through Enter, which restarts the counter; Update advances it
 * and picks the state that follows. Shape holds the curves, and ComputeFrame and GetPressScale
 * read them without changing anything, so drawing can ask repeatedly within one frame.
 */
#include "TZSrc/UI/SelectFocusAnim.h"

void SelectFocusAnim::Enter(int32_t next)
{
    // `next` indexes kDurations, so it must be 0 to 4. The counter restarts because Shape measures
    // from the state's start.
    state = next;
    duration = kDurations[next];
    counter = 0;
}

void SelectFocusAnim::Init()
{
    Enter(kFocusOut);
    pressFlag = 0;
}

void SelectFocusAnim::Configure(float frameSize) { ConfigureEx(frameSize, 0.95f, 16.0f, 0.0f); }

void SelectFocusAnim::ConfigureEx(float frameSize, float scaleAtPress, float growAtPress, float growHeld)
{
    size = frameSize;
    pressScale = scaleAtPress;
    pulseStart = growAtPress;
    pulseEnd = growHeld;
    Enter(kIdle);
    pressFlag = 0;
}

void SelectFocusAnim::SetFocused(bool focused)
{
    Enter(focused ? kFocusIn : kFocusOut);
    pressFlag = 0;
}

void SelectFocusAnim::Press()
{
    Enter(kPressed);
    pressFlag = 1;
}

void SelectFocusAnim::Update()
{
    if (counter < duration)
        ++counter;
    // Counts below the length are the ones shown: pressed runs from 0 to 12, and the step to 13
    // enters focused at 0.
    if (counter < duration)
        return;
    switch (state) {
    case kFocusIn:
    case kFocused:
        Enter(kFocused);
        break;
    case kPressed:
        pressFlag = 0;
        Enter(kFocused);
        break;
    case kFocusOut:
        Enter(kIdle);
        break;
    default:
        break;   // idle stays; a state outside the table is left alone
    }
}

void SelectFocusAnim::Shape(float& grow, float& scale, float& alpha) const
{
    grow = 0.0f;
    scale = 1.0f;
    alpha = 1.0f;
    const int32_t c = counter;
    switch (state) {
    case kFocusIn:
        // A size of 30 starts about 20 larger and loses a seventh of that each frame.
        grow = (1.0f - float(c) / 7.0f) * size * kScale;
        break;
    case kFocused:
        if (c < 20)
            grow = size * (float(c) / 20.0f) * kScale;
        else if (c < 23)
            grow = size * kScale;
        else if (c < 40)
            grow = size * (1.0f - float(c - 22) / 18.0f) * kScale;
        break;
    case kPressed:
        if (c == 1) {
            grow = pulseEnd * kScale;
        } else if (c >= 2 && c <= 4) {
            grow = pulseEnd;
            // With pressScale 0.95, counts 2, 3 and 4 give about 0.992, 0.983 and 0.975.
            scale = 1.0f - (1.0f - pressScale) * float(c - 1) * 0.25f * kScale;
        } else if (c >= 5 && c <= 6) {
            grow = pulseEnd;
            scale = pressScale;
        } else if (c == 7) {
            grow = pulseEnd * kScale;
            scale = pressScale;
        } else if (c >= 8 && c <= 9) {
            const float l = 1.0f - float(c - 7) / 3.0f;
            grow = pulseEnd * l * kScale;
            scale = 1.0f - (1.0f - float(c - 7) * 0.25f) * (1.0f - pressScale) * kScale;
            alpha = l;
        } else if (c >= 10) {
            alpha = 0.0f;
        }
        break;
    default:
        break;
    }
}

void SelectFocusAnim::ComputeFrame(float x, float y, float w, float h, float outPosition[2], float outSize[2],
                                   float* outAlpha) const
{
    float grow = 0.0f, scale = 1.0f, alpha = 1.0f;
    Shape(grow, scale, alpha);
    outSize[0] = w + grow;
    outSize[1] = h + grow;
    outPosition[0] = x - grow / 2.0f;
    outPosition[1] = y - grow / 2.0f;
    if (scale != 1.0f) {
        // Moves the corner in by half the lost size: 200 wide at 0.95 gives 5. outSize stays
        // unscaled; GetPressScale supplies the factor.
        outPosition[0] += (1.0f - scale) * outSize[0] / 2.0f;
        outPosition[1] += (1.0f - scale) * outSize[1] / 2.0f;
    }
    if (outAlpha)
        *outAlpha = alpha;
}

float SelectFocusAnim::GetPressScale() const
{
    float grow = 0.0f, scale = 1.0f, alpha = 1.0f;
    Shape(grow, scale, alpha);
    return state == kPressed ? scale : 1.0f;
}
