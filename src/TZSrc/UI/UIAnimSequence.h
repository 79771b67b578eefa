#pragma once
// A small key-frame player for list rows and buttons. A key moves two value pairs (the
// first usually the element's scale, the second its frame's scale) and an alpha linearly
// over a number of frames; a set holds four key lists built once per element kind (at
// rest, the looping pulse while selected, the press, a fade), and each element owns one
// player over the set that steps the chosen list one frame per update. The element reads
// the current key and frame to work out what it draws.
#include <cstdint>
#include <vector>

namespace Scene::Common::UI {

// One key: the start values and the step per frame, so the value at frame f of the key is
// start - step * f and reaches the end value at f = frames.
struct UIAnimKey {
    float x = 0.0f, y = 0.0f;
    float dx = 0.0f, dy = 0.0f;
    float a = 0.0f, b = 0.0f;
    float da = 0.0f, db = 0.0f;
    float alpha = 0.0f;
    float dalpha = 0.0f;
    int16_t frames = 0;

    UIAnimKey() = default;
    // From start to end values over `frames` frames. A key of 0 frames has no steps: it
    // shows its start values for the one advance it stays.
    UIAnimKey(float x0, float y0, float x1, float y1, float a0, float b0, float a1, float b1, float alpha0,
              float alpha1, int16_t duration);

    float XAt(int32_t f) const { return x - float(f) * dx; }
    float YAt(int32_t f) const { return y - float(f) * dy; }
    float AAt(int32_t f) const { return a - float(f) * da; }
    float BAt(int32_t f) const { return b - float(f) * db; }
    float AlphaAt(int32_t f) const { return alpha - float(f) * dalpha; }
};

// The four key lists, in the order sequence 0, 3, 4, 5 (the numbers the players select).
struct UIAnimSequenceSet {
    std::vector<UIAnimKey> sequences[4];

    std::vector<UIAnimKey>& Sequence0() { return sequences[0]; }
    std::vector<UIAnimKey>& Sequence3() { return sequences[1]; }
    std::vector<UIAnimKey>& Sequence4() { return sequences[2]; }
    std::vector<UIAnimKey>& Sequence5() { return sequences[3]; }
};

class UIAnimSequence {
public:
    explicit UIAnimSequence(const UIAnimSequenceSet* set = nullptr) : m_set(set) {}

    // 0 selects sequence 0, 3 the looping sequence 3, 4 and 5 those sequences (not
    // looping, as 0). Any other number keeps the current sequence and its loop flag. Every
    // call restarts: frame 0, key 0, not stopped.
    void Select(int32_t n);
    // One frame. A key stays current for its frames + 1 advances; the last key of a
    // sequence that does not loop then holds its end state with `stopped` set. A sequence
    // without keys (or no sequence at all) counts as stopped: there is no key to read.
    void Advance();

    // The current key; null while no sequence with keys is selected.
    const UIAnimKey* CurrentKey() const;
    int16_t Frame() const { return m_frame; }
    int8_t KeyIndex() const { return m_key; }
    bool Loops() const { return m_loop; }
    bool IsStopped() const { return m_stopped || CurrentKey() == nullptr; }
    const UIAnimSequenceSet* Set() const { return m_set; }

private:
    const UIAnimSequenceSet* m_set = nullptr;
    const std::vector<UIAnimKey>* m_current = nullptr;
    int16_t m_frame = 0;
    int8_t m_key = 0;
    bool m_loop = false;
    bool m_stopped = false;
};

// The standard press set of buttons: sequence 0 at rest, 3 a pulse of the second pair to p1
// and back, 4 a press (the first pair dips through q1 to q2, the second through r1 to r2,
// the last key fading out), 5 empty. The caller owns the set.
UIAnimSequenceSet* BuildPressSequences(float p1x, float p1y, float q1x, float q1y, float q2x, float q2y, float r1a,
                                       float r1b, float r2a, float r2b);

} // namespace Scene::Common::UI
