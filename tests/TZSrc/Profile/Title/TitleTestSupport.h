/*
 * Gives the title tests a controlled save record and a canvas that can be read back. The fixture
 * copies the live record, clears the parts the titles depend on, and offers setters that write
 * progress straight into it. The canvas puts itself in place of the current one for as long as it
 * lives and stores each draw call in order, so a test draws first and then searches the list.
 */
#pragma once
// The title tests' pieces: a fixture that works on a fresh live save record (no games, no
// flags, every character not yet scouted) and gives the record back afterwards, and a canvas
// that records what the plates and rows draw.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/Title/TitleCanvas.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace title_test {

// Works on the one live record and not on a copy, so the code under test sees the changes without
// being handed anything. A derived fixture that overrides SetUp or TearDown must call these, or
// the record is neither cleared nor restored.
class FreshRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole record is copied before the first field is cleared, and TearDown writes all of
        // it back.
        m_saved = std::make_unique<SystemData>(*Record());
        SystemData& r = *Record();
        std::memset(r.playCounters, 0, sizeof r.playCounters);
        r.menuFlag = 0;
        r.onlineFlag = 0;
        std::memset(r.stageMarks, 0, sizeof r.stageMarks);
        std::memset(r.teamRecords, 0, sizeof r.teamRecords);
        std::memset(r.collectionCounts, 0, sizeof r.collectionCounts);
        // Here 1 means not yet scouted; Scout sets a character's entry to 0.
        std::memset(r.userTeams.ones, 1, sizeof r.userTeams.ones);
        r.pointRecord.secondAmount = 0;
        r.lifetimePoints = 0;
        // 920 bytes are ten run records of 92 bytes, the block that SetRunResult writes into.
        std::memset(Bytes() + 209890, 0, 920);
        SetRecordWord(r, SaveOption::kLanguage, 1);
    }
    void TearDown() override { *Record() = *m_saved; }

    static SystemData* Record() { return CSaveDataManager::GetInstance()->GetSystemData(); }
    static unsigned char* Bytes() { return reinterpret_cast<unsigned char*>(Record()); }
    static void SetCounter(int32_t index, uint16_t value) { SetPlayCounterWord(*Record(), index, value); }
    // The characters' play counters follow five others: character 12 uses counter 17.
    static void SetCharacterPlays(int32_t character, uint16_t value) { SetCounter(5 + character, value); }
    static void SetRunResult(int32_t record, int32_t value)
    {
        // Record 4 is written at 209890 + 92 x 4 + 68 = 210326. That is not a multiple of 4, so
        // the value is copied bytewise instead of through an int pointer.
        std::memcpy(Bytes() + 209890 + 92 * record + 68, &value, sizeof value);
    }
    static void UnlockRoom(int32_t k) { Record()->teamRecords[k].inUse = 1; }
    static void Scout(int32_t id) { Record()->userTeams.ones[id] = 0; }

private:
    std::unique_ptr<SystemData> m_saved;
};

// One draw call of any kind. A field that the call does not carry keeps its default: the size
// comes from sprites, u1 from rects, and argument, number and literal from texts.
struct Drawn {
    std::string kind;   // "sprite", "image", "rect", "text"
    std::string name;   // image name or text id
    float x = 0, y = 0, w = 0, h = 0;
    float scaleX = 1, scaleY = 1;
    uint32_t colour = 0;
    uint32_t drawMode = 0;
    int32_t option = 0;
    float u1 = 0;
    std::string argument;
    int32_t number = 0;
    bool literal = false;
};

// Installs itself on construction and puts the previous canvas back on destruction, so canvases
// that overlap must end in reverse order.
class RecordingTitleCanvas : public Scene::Profile::ITitleCanvas {
public:
    RecordingTitleCanvas() { m_before = Scene::Profile::SetTitleCanvas(this); }
    ~RecordingTitleCanvas() override { Scene::Profile::SetTitleCanvas(m_before); }

    bool Sprite(const char* image, const float dest[4], const float[4], float, int32_t, uint32_t colour,
                uint32_t drawMode) override
    {
        Drawn d = At("sprite", image, dest[0], dest[1]);
        d.w = dest[2];
        d.h = dest[3];
        d.colour = colour;
        d.drawMode = drawMode;
        draws.push_back(d);
        // Reports success, as the image calls below do, so the caller goes on as if the image had
        // been drawn.
        return true;
    }
    bool Image(const char* image, float x, float y, float, uint32_t colour, int32_t, float scaleX, float scaleY,
               int32_t option, uint32_t drawMode) override
    {
        Drawn d = At("image", image, x, y);
        d.scaleX = scaleX;
        d.scaleY = scaleY;
        d.colour = colour;
        d.option = option;
        d.drawMode = drawMode;
        draws.push_back(d);
        return true;
    }
    bool ImageRect(const char* image, float x, float y, float, float, float, float u1, float, uint32_t colour,
                   int32_t, float scaleX, float scaleY, uint32_t drawMode) override
    {
        Drawn d = At("rect", image, x, y);
        d.u1 = u1;
        d.scaleX = scaleX;
        d.scaleY = scaleY;
        d.colour = colour;
        d.drawMode = drawMode;
        draws.push_back(d);
        return true;
    }
    void Text(const Scene::Profile::TitleText& t) override
    {
        Drawn d = At("text", t.textId, t.x, t.y);
        d.scaleX = t.scaleX;
        d.scaleY = t.scaleY;
        d.colour = t.colour;
        d.drawMode = t.drawMode;
        d.argument = t.argument;
        d.number = t.number;
        d.literal = t.literal;
        draws.push_back(d);
    }

    // Returns the first match in draw order, or null. The pointer leads into draws, so another
    // draw call or a clear can make it invalid.
    const Drawn* Find(const std::string& name) const
    {
        for (const Drawn& d : draws)
            if (d.name == name)
                return &d;
        return nullptr;
    }
    int32_t Count(const std::string& name) const
    {
        int32_t n = 0;
        for (const Drawn& d : draws)
            n += d.name == name ? 1 : 0;
        return n;
    }

    std::vector<Drawn> draws;

private:
    static Drawn At(const char* kind, const std::string& name, float x, float y)
    {
        Drawn d;
        d.kind = kind;
        d.name = name;
        d.x = x;
        d.y = y;
        return d;
    }

    Scene::Profile::ITitleCanvas* m_before = nullptr;
};

} // namespace title_test
