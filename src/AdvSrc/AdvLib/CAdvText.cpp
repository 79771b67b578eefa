/*
 * Runs the story's message window: it lays out a message, types it glyph by glyph, plays its
 * voice, waits for the player or the auto timer and keeps past messages in a ring for the backlog.
 * AddMessage starts a page and Advance ends it. Once per frame Update reads the inputs, steps the
 * typing and then feeds the presenter, whose state Draw shows. Texts come from a table that
 * LoadStoryFont or BindStoryFont must bind first. The text buffer, glyph records and vertices are
 * scratch memory that each DrawText overwrites.
 */
#include "AdvSrc/AdvLib/CAdvText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "AdvSrc/AdvLib/AdvGameServices.h"
#include "AdvSrc/AdvLib/AdvStage.h"
#include "AdvSrc/AdvLib/AdvWindowDraw.h"
#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Text/ImmediateText.h"
#include "QXLib/Text/LegacyTextServices.h"

namespace advlib {

namespace {

// The number of read marks set aside for each scenario. ReadMarkBase adds them up, so changing a
// count or the order moves the marks of every later scenario, and marks already set would then
// belong to other texts.
constexpr int32_t kScenarioCounts[CAdvText::kScenarioCount] = {5000, 5000, 5000, 5000, 8000, 3000, 3000,
                                                               3000, 3000, 3000, 3000, 1000, 1000, 1000,
                                                               1000, 1000, 1000, 1000, 1000, 1000};
// Four vertices for each glyph record; DrawText's limit on quads relies on this size.
constexpr int32_t kVertexCount = kStoryLayoutCapacity * 4;
constexpr int32_t kDefaultTextLayer = 111;
constexpr uint32_t kGlyphFlags = 0x20000u;
constexpr uint32_t kRubyFlags = 0x60201u;
constexpr uint32_t kAlphaBlend = 1;
// An angle in radians, 77 degrees: DrawText uses 1 / tan of it, a lean of 0.231 per unit of
// height.
constexpr float kItalicSlant = 1.3439035f;
constexpr int32_t kRubyReadings = 16;
constexpr int32_t kRubyLength = 31;
constexpr float kMessageX = 306.667f;
// Without an alpha byte; AlphaOf supplies it when the message is drawn.
constexpr uint32_t kMessageColour = 0x794016u;

// The typing step of a text speed, 0 for the whole message at once.
int32_t TypingStep(int32_t speed)
{
    // The step is the number of frames per glyph, so speed 0 is the slowest. An unknown speed
    // types like speed 1.
    switch (speed) {
    case 0: return 8;
    case 1: return 5;
    case 2: return 1;
    case CAdvText::kSpeedWhole: return 0;
    default: return 5;
    }
}

// Where the languages' line of text sits against the others' (Korean lower, simplified
// Chinese and the Latin scripts a little higher).
float MessageNudge(int32_t language)
{
    if (language == kLangKorean)
        return 4.0f;
    if (language == kLangSimplifiedChinese)
        return -0.667f;
    return IsLatinLanguage(language) ? -1.333f : 0.0f;
}

// The same for a name.
float NameNudge(int32_t language)
{
    return language == kLangKorean ? 1.333f : language == kLangSimplifiedChinese ? -0.667f : 0.0f;
}

// The alpha byte alone, to be or-ed with a colour whose top byte is 0.
uint32_t AlphaOf(float alpha)
{
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return uint32_t(a * 255.0f) << 24;
}

// While one of these questions is open, auto mode must not turn the page.
bool IsSkipPopupState(int32_t state)
{
    return state == CAdvEngine::kStateSkipConfirm || state == CAdvEngine::kStateSkipSelect ||
           state == CAdvEngine::kStateSkipToWinConfirm || state == CAdvEngine::kStateSkipChapterConfirm;
}

// Without an engine no input is ever reported, so the callers need no check of their own.
bool Input(int32_t kind)
{
    CAdvEngine* engine = GetAdvEngine();
    return engine != nullptr && engine->IsInputKind(kind);
}

}  // namespace

// ---- backlog ----------------------------------------------------------------------------

void CAdvBacklog::Clear() { *this = CAdvBacklog(); }

// Adding the ring size keeps the difference from going negative once write_ has wrapped below
// oldest_. Equal indices mean an empty ring.
int32_t CAdvBacklog::GetStoredCount() const { return (write_ - oldest_ + kRingSize) % kRingSize; }

void CAdvBacklog::Append(const AdvMessageEntry& entry)
{
    entries_[write_] = entry;
    write_ = (write_ + 1) % kRingSize;
    // A full ring drops its oldest entry. One slot stays unused, as a full ring would otherwise
    // look empty: with a size of 4, the fourth entry moves write_ to 0 and oldest_ to 1, and three
    // entries remain.
    if (write_ == oldest_) {
        wrapped_ = true;
        oldest_ = (oldest_ + 1) % kRingSize;
    }
}

bool CAdvBacklog::Open()
{
    const int32_t count = GetStoredCount();
    if (count == 0)
        return false;
    open_ = true;
    // Opens on the newest entry, in the lowest row: with 10 entries and 3 rows the cursor is 9 and
    // the view starts at 7. Fewer entries than rows start the view at 0.
    cursor_ = count - 1;
    view_ = std::max(count - kVisible, 0);
    voicePlaying = false;
    scrollRange_ = float(std::max(count - kVisible, 0));
    scrollPosition_ = scrollRange_;
    scrolling_ = scrollRange_ > 0.0f;
    pulseFrame = 0;
    return true;
}

void CAdvBacklog::StepCursor(int32_t step)
{
    const int32_t count = GetStoredCount();
    const int32_t next = cursor_ + step;
    // At either end nothing changes, and the pulse of the selection frame is not restarted.
    if (next < 0 || next >= count)
        return;
    cursor_ = next;
    pulseFrame = 0;
    // The cursor moves by one, so moving the view by one is enough to keep it visible.
    // scrollPosition_ follows view_ because the scroll bar's thumb is placed from it.
    if (cursor_ < view_) {
        --view_;
        scrollPosition_ -= 1.0f;
    } else if (cursor_ > view_ + kVisible - 1 && view_ + kVisible < count) {
        ++view_;
        scrollPosition_ += 1.0f;
    }
}

void CAdvBacklog::MoveCursor(int32_t n)
{
    // Single steps let a long move stop at the end instead of being refused: -5 from entry 2 ends
    // at entry 0.
    for (int32_t i = 0; i < std::abs(n); ++i)
        StepCursor(n < 0 ? -1 : 1);
}

void CAdvBacklog::PageUp()
{
    for (int32_t i = 0; i < kVisible; ++i) {
        // The view moves before the cursor, so the cursor keeps its row; once the view is at the
        // top only the cursor climbs on. Example: view 2 and cursor 4 end at view 0 and cursor 1.
        if (view_ > 0) {
            --view_;
            scrollPosition_ -= 1.0f;
        }
        StepCursor(-1);
    }
}

void CAdvBacklog::PageDown()
{
    for (int32_t i = 0; i < kVisible; ++i) {
        // The mirror of PageUp: the view stops when the newest entry is in the lowest row, and the
        // cursor then walks on alone.
        if (view_ + kVisible < GetStoredCount()) {
            ++view_;
            scrollPosition_ += 1.0f;
        }
        StepCursor(1);
    }
}

// The size of the selection frame in design units, interpolated between keys. At frame 10 it is
// halfway between the first two: 1424 x 249.
void CAdvBacklog::PulseSize(int32_t frame, float* width, float* height)
{
    struct Key {
        int32_t frame;
        float w, h;
    };
    // The equal pairs, 20 to 22 and 40 to 50, hold the size for a while. Frames must rise
    // strictly, as their distance is a divisor.
    constexpr Key kKeys[] = {{0, 1416, 241}, {20, 1432, 257}, {22, 1432, 257}, {40, 1416, 241}, {50, 1416, 241}};
    int32_t k = 0;
    while (k + 2 < 5 && frame >= kKeys[k + 1].frame)
        ++k;
    const float t = std::clamp(float(frame - kKeys[k].frame) / float(kKeys[k + 1].frame - kKeys[k].frame), 0.0f, 1.0f);
    *width = kKeys[k].w + (kKeys[k + 1].w - kKeys[k].w) * t;
    *height = kKeys[k].h + (kKeys[k + 1].h - kKeys[k].h) * t;
}

float CAdvBacklog::PressScale(int32_t frame)
{
    struct Key {
        int32_t frame;
        float scale;
    };
    constexpr Key kKeys[] = {{0, 1.0f}, {4, 0.8f}, {6, 0.8f}, {8, 1.0f}};
    // Past the last key the icon is back at full size; returning here also keeps t from exceeding
    // 1 below.
    if (frame >= kKeys[3].frame)
        return 1.0f;
    int32_t k = 0;
    while (k + 2 < 4 && frame >= kKeys[k + 1].frame)
        ++k;
    // Example: frame 2 lies halfway to the key at 4 and gives a scale of 0.9.
    const float t = float(frame - kKeys[k].frame) / float(kKeys[k + 1].frame - kKeys[k].frame);
    return kKeys[k].scale + (kKeys[k + 1].scale - kKeys[k].scale) * t;
}

void CAdvBacklog::Save(uint8_t* destination) const
{
    // A raw copy of the ring, so the layout of AdvMessageEntry and the ring size are part of the
    // saved format. The destination needs room for the ring and 32 bytes more.
    std::memcpy(destination, entries_, sizeof entries_);
    const int32_t words[8] = {write_, oldest_, wrapped_ ? 1 : 0, open_ ? 1 : 0, view_, cursor_, playingEntry, kVisible};
    std::memcpy(destination + sizeof entries_, words, sizeof words);
}

void CAdvBacklog::Draw(CAdvText& text)
{
    constexpr float kDesign = 2.0f / 3.0f;
    constexpr int32_t kLayer = 115;
    // Row centres in design units, 245 apart; everything in a row is placed relative to its
    // centre.
    constexpr float kCentres[kVisible] = {356.5f, 601.5f, 846.5f};
    AdvWindowCanvas& canvas = GetAdvWindowCanvas();
    AdvGameServices& services = GetAdvGameServices();
    const int32_t language = services.GetLanguage();

    // The animations: the press while a replayed voice plays, the pulse every draw.
    SpriteDrawParam press;
    InitSpriteDrawParam(&press);
    // Drawing itself steps the press and the pulse, so a second Draw in one frame would run both
    // at double speed.
    if (voicePlaying && pressRunning) {
        press.scaleX = press.scaleY = PressScale(pressFrame);
        // On the sixth draw of a replay the counter passes 5, and from that draw on the icon shows
        // the playing image.
        if (++pressFrame > 5)
            pressStarted = true;
    }
    float pulseW = 0.0f, pulseH = 0.0f;
    PulseSize(pulseFrame, &pulseW, &pulseH);
    // Wraps after frame 50, the last key, where the frame has its resting size again.
    if (++pulseFrame > 50)
        pulseFrame = 0;

    // A black veil of 80 % opacity, drawn first so that everything else on this layer lies over
    // it.
    canvas.Rect(-10.0f, -10.0f, 1300.0f, 778.0f, 0xCC000000u, kLayer);
    const int32_t count = GetStoredCount();
    for (int32_t row = 0; row < kVisible && view_ + row < count; ++row) {
        const int32_t order = view_ + row;
        const AdvMessageEntry& entry = GetEntry(order);
        const float centre = kCentres[row];
        const bool selected = order == cursor_;
        StoryImageDraw back;
        back.name = "Story_Log_TextFocusBg";
        back.hasSource = true;
        // A patch of 4 x 4 texels from inside the image, stretched over the row as a plain fill.
        back.source[0] = back.source[1] = 30.0f;
        back.source[2] = back.source[3] = 4.0f;
        back.x = 260.0f * kDesign;
        back.y = (centre - 110.0f) * kDesign;
        back.w = 1400.0f * kDesign;
        back.h = 220.0f * kDesign;
        back.colour = 0xFF210E00u;
        back.layer = kLayer;
        canvas.Image(back);
        if (selected) {
            // The selected row is painted a second time in a brighter colour over the first.
            back.colour = 0xFF5E2900u;
            canvas.Image(back);
            StoryImageDraw frame;
            frame.name = "Common_SelectFrame";
            frame.hasSource = true;
            const float source[4] = {42.0f, 46.0f, 44.0f, 36.0f};
            std::memcpy(frame.source, source, sizeof source);
            frame.w = pulseW * kDesign;
            frame.h = pulseH * kDesign;
            // Placed from its centre, so that the pulse grows evenly to all sides.
            frame.x = 960.0f * kDesign - frame.w / 2.0f;
            frame.y = (centre + 1.0f) * kDesign - frame.h / 2.0f;
            frame.layer = kLayer;
            canvas.Image(frame);
        }
        if (entry.hasVoice != 0) {
            const bool replaying = voicePlaying && order == playingEntry;
            // The replayed row keeps its press when the cursor moves on. Without a running press
            // the scale is 1, so the selected row looks like the others.
            const float scale = selected || replaying ? press.scaleX : 1.0f;
            StoryImageDraw icon;
            icon.name = replaying && pressStarted ? "Story_VoiceIcon_01" : "Story_VoiceIcon_00";
            // Centred on 1612 at any scale: at full size the icon spans 1548 to 1676.
            icon.x = (1612.0f - 64.0f * scale) * kDesign;
            icon.y = (centre + 46.0f - 64.0f * scale) * kDesign;
            icon.w = icon.h = 128.0f * scale * kDesign;
            icon.layer = kLayer;
            canvas.Image(icon);
        }
        if (entry.textId[0] != '\0') {
            const float nudge = MessageNudge(language);
            TextDrawRequest request;
            request.textId = entry.textId;
            request.x = 250.0f;
            request.y = (centre - 27.0f) * kDesign + nudge;
            request.width = 1024.0f;
            request.glyphs = entry.glyphCount;
            request.layer = kLayer;
            request.list = true;
            // With `typing` set DrawText shows the stored number of glyphs and does not ask
            // IsTypingEnded, which is about the page in the window and not about this entry.
            request.typing = true;
            text.DrawText(request);
        }
        if (entry.nameId[0] != '\0') {
            StoryImageDraw plate;
            plate.name = "Story_NameBg_00";
            plate.x = 220.667f;
            plate.y = (centre - 102.0f) * kDesign;
            plate.w = 296.0f;
            plate.h = 42.667f;
            plate.colour = CharaColorTable::GetInstance().GetBubbleColour(entry.charaCode);
            plate.layer = kLayer;
            canvas.Image(plate);
            float widest = 0.0f;
            TextDrawRequest name;
            name.textId = entry.nameId;
            name.widest = &widest;
            // A first pass only measures; the second centres the name on 368.667, the middle of
            // its plate (220.667 + 296 / 2).
            name.draw = false;
            name.list = true;
            text.DrawText(name);
            name.x = 368.667f - widest / 2.0f;
            name.y = (centre - 72.0f) * kDesign + NameNudge(language);
            name.widest = nullptr;
            name.draw = true;
            name.layer = kLayer;
            text.DrawText(name);
            StoryImageDraw face;
            char faceName[32];
            // face.name points into this buffer, which therefore has to live until the Image call.
            MakeCharacterIconName(entry.charaCode, faceName);
            face.name = faceName;
            face.x = 205.333f;
            face.y = (centre - 116.0f) * kDesign;
            face.w = face.h = 128.0f * 0.59375f;
            face.layer = kLayer;
            canvas.Image(face);
        }
    }

    // The footer: the return hint, the voice hint when the selected entry has a voice, over
    // the footer's plate. All three are on one layer, where the later draw is on top: the
    // hints are measured first, for the plate's width, and drawn after it.
    const float k = language == kLangJapanese ? 2.0f : language == kLangKorean ? 3.0f
                                                       : language == kLangSimplifiedChinese ? 0.0f
                                                                                            : 1.0f;
    StoryLineDraw hint;
    hint.text = services.LocalizeText("GB_Return");
    hint.measureOnly = true;
    // Line gives a width in the drawing space; 1.5, the inverse of kDesign, turns it into the
    // design units in which the footer is laid out.
    const float returnWidth = canvas.Line(hint) * 1.5f;
    hint.measureOnly = false;
    hint.x = 1572.0f * kDesign;
    hint.y = (1030.0f + k) * kDesign - 15.0f;
    hint.layer = kLayer;
    float hintsWidth = returnWidth + 130.0f;
    // The count is tested first because an empty ring has no entry for the cursor to name.
    const bool voice = count > 0 && GetEntry(cursor_).hasVoice != 0;
    // The copy takes over the return hint's height on the screen and its layer; only text and x
    // differ.
    StoryLineDraw voiceHint = hint;
    if (voice) {
        voiceHint.text = services.LocalizeText("GB_Voice");
        voiceHint.measureOnly = true;
        const float voiceWidth = canvas.Line(voiceHint) * 1.5f;
        voiceHint.measureOnly = false;
        voiceHint.x = (1572.0f + returnWidth + 56.0f) * kDesign;
        hintsWidth += voiceWidth + 56.0f;
    }
    StoryImageDraw footer;
    footer.name = "Common_Footer";
    footer.hasSource = true;
    const float footerSource[4] = {28.0f, 0.0f, 8.0f, 64.0f};
    std::memcpy(footer.source, footerSource, sizeof footerSource);
    footer.w = hintsWidth * kDesign;
    footer.h = 64.0f * kDesign;
    // The left edge stays at 1485 design units (1550 - 130 / 2) whatever the width, so a longer
    // text widens the plate to the right only.
    footer.x = (1550.0f + (hintsWidth - 130.0f) / 2.0f) * kDesign - footer.w / 2.0f;
    footer.y = 668.667f;
    footer.colour = 0xFF976D4Eu;
    footer.layer = kLayer;
    canvas.Image(footer);
    canvas.Line(hint);
    canvas.PadGlyph("NG", 1014.0f, 676.0f, 0.87f, kLayer);
    if (voice) {
        canvas.Line(voiceHint);
        canvas.PadGlyph("OK", voiceHint.x - 51.0f * kDesign, 676.0f, 0.87f, kLayer);
    }

    // Only a log longer than the visible rows gets a scroll bar, which also keeps the range from
    // being a zero divisor.
    if (scrollRange_ > 0.0f) {
        StoryImageDraw track;
        track.name = "Common_Scroll_02";
        track.hasSource = true;
        const float barSource[4] = {0.0f, 24.0f, 32.0f, 16.0f};
        std::memcpy(track.source, barSource, sizeof barSource);
        track.x = 1145.333f;
        track.y = 176.0f;
        track.w = 21.333f;
        track.h = 460.0f;
        track.layer = kLayer;
        canvas.Image(track);
        StoryImageDraw thumb = track;
        thumb.name = "Common_ScrollBar_02";
        // Nine entries give a range of 6 and a thumb of 690 * 3 / 9 = 230 units. At position 6 its
        // top is 264 + 460 = 724 and its bottom 954, the end of the track.
        const float height = 690.0f * 3.0f / (scrollRange_ + 3.0f);
        thumb.h = height * kDesign;
        thumb.y = (264.0f + scrollPosition_ / scrollRange_ * (690.0f - height)) * kDesign;
        canvas.Image(thumb);
    }
}

// ---- window -----------------------------------------------------------------------------

CAdvText::CAdvText()
    : table_(std::make_unique<QX_CText_ATF>()),
      records_(std::make_unique<StoryGlyphRecord[]>(kStoryLayoutCapacity)),
      vertices_(std::make_unique<RC_SpriteListVertex[]>(kVertexCount)),
      backlog_(std::make_unique<CAdvBacklog>())
{
}

// Release may stop a running voice through the game services, so those must outlive the window.
CAdvText::~CAdvText() { Release(); }

void CAdvText::Init(const AdvScriptLoadRecord&)
{
    AdvGameServices& services = GetAdvGameServices();
    CAdvEngine* engine = GetAdvEngine();
    // Auto mode is taken over from the engine, where SetAutoMode stores it, so it carries over
    // into this window.
    autoMode_ = engine != nullptr && engine->autoMode != 0;
    guideBar_.SetAuto(autoMode_);
    presenter_ = WindowPresenter::Create();
    presenter_->ResetShown();
    guideBar_.SetMenuShown(services.GetStoryGuideMenuShown() != 0);
    // Input stays off until Reset turns it on.
    inputEnabled = false;
    // The window's own chapter title: a team's plate for the four scenarios, none for the
    // prologue (and any other scenario).
    if (AdvStage* stage = GetAdvStage()) {
        const StoryResultRecord record = CPlaySceneQueue::GetInstance().GetStoryRecord();
        const int32_t variant = WindowTitleVariant();
        const int32_t language = services.GetLanguage();
        const float offset = language == kLangKorean ? 3.0f : language == kLangSimplifiedChinese ? -5.0f : 0.0f;
        stage->SetUpWindowTitle(record.chapterId.c_str(), variant, offset);
    }
}

// Scenarios 0 to 3 give the variants 1 to 4. Every other scenario gives 0, for which Draw shows no
// title.
int32_t CAdvText::WindowTitleVariant()
{
    const int32_t scenario = CPlaySceneQueue::GetInstance().GetStoryRecord().scenario;
    return scenario >= 0 && scenario < 4 ? scenario + 1 : 0;
}

// Clears the page only: the backlog, the bound font and auto mode stay. With no message counted
// Update leaves the typing alone until AddMessage.
void CAdvText::Reset(const int32_t*)
{
    windowKind_ = 0;
    messageCount_ = 0;
    message_ = AdvMessageEntry{};
    pageComplete_ = true;
    inputEnabled = true;
    keyReleaseWait = false;
    typed_ = fadeStep_ = 0;
    messageFrame_ = typingFrame_ = 0;
    voiceEnd_ = 0;
    completion_ = 0;
    fastForward_ = 0;
}

void CAdvText::Release()
{
    StopVoice();
    font_.Clear();
    // The text table was bound to memory inside fontFiles_, so it goes before that buffer is
    // freed. With fontBound_ false Lookup returns before touching the missing table.
    table_.reset();
    fontBound_ = false;
    fontFiles_.reset();
    fontTexture_ = -1;
}

bool CAdvText::BindStoryFont(const void* tableFile, std::size_t tableSize, const void* strings,
                             std::size_t stringsSize, int32_t texture, float textureWidth, float textureHeight,
                             const char* packageName)
{
    packageName_ = packageName != nullptr ? packageName : "";
    std::string fault;
    // A refused font table is only reported: the strings are bound all the same, and the result
    // speaks for them alone.
    if (!font_.Read(tableFile, tableSize, &fault))
        std::fprintf(stderr, "story: the font table of %s is refused: %s\n", packageName_.c_str(), fault.c_str());
    table_ = std::make_unique<QX_CText_ATF>();
    // The strings must stay in memory as long as the table is used; LoadStoryFont passes its own
    // copy for that reason. The size is capped to what 32 bits hold.
    table_->Bind(strings, uint32_t(std::min<std::size_t>(stringsSize, UINT32_MAX)));
    fontTexture_ = texture;
    fontTextureWidth_ = textureWidth;
    fontTextureHeight_ = textureHeight;
    fontBound_ = table_->IsBound();
    return fontBound_;
}

bool CAdvText::LoadStoryFont(int32_t slot, const QX_CPackage& package, const char* packageName)
{
    const char* name = packageName != nullptr ? packageName : "";
    if (slot != 0)
        return false;
    // The former font goes and the voice stops before the package is searched, so a package
    // lacking a file leaves the window with no font at all.
    Release();
    const auto found = [&](const char* file, uint32_t* index) {
        const auto result = package.SearchFile(file);
        *index = result.index;
        return result.found != 0;
    };
    uint32_t image = 0, table = 0, strings = 0;
    // All three files are needed, and the first one missing ends the loading before anything is
    // created.
    for (const auto& [file, index] : {std::pair<const char*, uint32_t*>{"font.hip", &image}, {"font.abc", &table},
                                      {"string.atf", &strings}})
        if (!found(file, index)) {
            std::fprintf(stderr, "story: the text package %s has no \"%s\": its messages are missing\n", name, file);
            return false;
        }
    float width = 0.0f, height = 0.0f;
    const int32_t texture = GetAdvGameServices().CreateFontTexture(
        package.GetFileData(image), package.GetFileSize(image), &width, &height);
    // The window keeps its own copy of the two tables: the package's buffer belongs to the
    // scene's loader.
    const std::size_t tableSize = package.GetFileSize(table);
    const std::size_t stringsSize = package.GetFileSize(strings);
    // Room for both files and for the one byte that may be needed between them.
    fontFiles_ = std::make_unique<uint8_t[]>(tableSize + stringsSize + 2);
    std::memcpy(fontFiles_.get(), package.GetFileData(table), tableSize);
    // The text table starts on an even offset: its texts are 16-bit.
    const std::size_t stringsAt = tableSize + (tableSize & 1u);
    // A font table of 1001 bytes puts the strings at offset 1002.
    std::memcpy(fontFiles_.get() + stringsAt, package.GetFileData(strings), stringsSize);
    return BindStoryFont(fontFiles_.get(), tableSize, fontFiles_.get() + stringsAt, stringsSize, texture, width,
                         height, name);
}

// AddMessage, which counts glyphs, and DrawText, which places them, both take their options from
// here. They are read afresh for each layout, so a changed language or skip mode counts from the
// next call on.
StoryLayoutOptions CAdvText::LayoutOptions() const
{
    AdvGameServices& services = GetAdvGameServices();
    StoryLayoutOptions options;
    options.language = services.GetLanguage();
    options.backlogOpen = backlogOpen;
    options.skipOrAuto = services.GetStorySkipMode() != 0 || autoMode_;
    options.parameter = GetLegacyTextServices().GetMainFontDrawParameter();
    return options;
}

bool CAdvText::Lookup(const char* textId, std::u16string& out, int32_t* index) const
{
    // Cleared first, so a failed lookup leaves an empty text and the index -1, which ReadMarkIndex
    // refuses in turn.
    out.clear();
    *index = -1;
    if (!fontBound_ || textId == nullptr || textId[0] == '\0')
        return false;
    char id[32] = {};
    CopyString32(id, textId);
    const int32_t row = table_->FindLabelIndex(id);
    int32_t length = 0;
    const char16_t* text = row >= 0 ? table_->GetText(row, &length) : nullptr;
    if (text == nullptr)
        return false;
    // The table's texts are not terminated; a zero inside one ends it as the layout reads it.
    out.assign(text, std::size_t(std::max(length, 0)));
    *index = row;
    return true;
}

// The sum of the counts before the scenario: scenario 5 starts at 4 * 5000 + 8000 = 28000.
int32_t CAdvText::ReadMarkBase(int32_t scenario)
{
    int32_t base = 0;
    for (int32_t s = 0; s < scenario && s < kScenarioCount; ++s)
        base += kScenarioCounts[s];
    return base;
}

// An index beyond its scenario's count gives -1, as it would otherwise run into the marks of the
// next scenario. Scenario 4 with index 10 gives 20010.
int32_t CAdvText::ReadMarkIndex(int32_t scenario, int32_t index)
{
    if (scenario < 0 || scenario >= kScenarioCount || index < 0 || index >= kScenarioCounts[scenario])
        return -1;
    return ReadMarkBase(scenario) + index;
}

std::string CAdvText::LookUpCharacterCode(const char* textId) const
{
    char key[32] = {};
    // The character code is itself a text of the table, under the message's id with a prefix.
    CopyString32(key, (std::string("CHID_") + (textId != nullptr ? textId : "")).c_str());
    std::u16string text;
    int32_t index = -1;
    if (!Lookup(key, text, &index))
        return {};
    std::string ascii;
    for (const char16_t* p = text.c_str(); *p != 0 && ascii.size() < 31; ++p) {
        const bool keep = (*p >= u'0' && *p <= u'9') || (*p >= u'A' && *p <= u'Z') || (*p >= u'a' && *p <= u'z');
        // Characters other than ASCII letters, digits and the slash become '0', so each keeps its
        // place in the code.
        ascii += keep ? char(*p) : *p == u'/' ? '/' : '0';
    }
    const std::size_t slash = ascii.find('/');
    // With a slash, the code is what lies between the first character and the slash: "xABC/2"
    // gives "ABC", and a slash in first or second place gives an empty code. Without one the whole
    // text is the code.
    if (slash != std::string::npos)
        return slash >= 1 ? ascii.substr(1, slash - 1) : std::string();
    return ascii;
}

int32_t CAdvText::AddMessage(const char* textId, int32_t playVoice)
{
    AdvGameServices& services = GetAdvGameServices();
    // Opens the page: from now on Update runs the typing until Advance sets this again.
    pageComplete_ = false;
    AdvMessageEntry entry{};
    CopyString32(entry.textId, textId);
    int32_t index = -1;
    StoryLayoutResult layout;
    if (Lookup(entry.textId, text_, &index)) {
        // Laid out here for its counts and event marks only; the records are overwritten by the
        // next DrawText.
        LayoutStoryText(text_.c_str(), records_.get(), kStoryLayoutCapacity, font_, 0xFFFFFFFFu, false, LayoutOptions(),
                        &layout);
        entry.lineCount = layout.lines;
        entry.glyphCount = layout.glyphs;
        entry.widestLine = int32_t(layout.widest);
    } else {
        // A message without a text still becomes a page, with one line and no glyphs. It counts as
        // typed out at once, so the story can go on past it.
        entry.missing = 1;
        entry.lineCount = 1;
    }
    messageCount_ = 1;

    alreadyRead_ = false;
    // In skip mode marks are neither read nor set, and the message counts as unread.
    if (services.GetStorySkipMode() == 0) {
        const int32_t mark = ReadMarkIndex(CPlaySceneQueue::GetInstance().readScenario, index);
        if (mark >= 0) {
            // Asked before the mark is set, so that alreadyRead_ tells about earlier showings and
            // not about this one.
            alreadyRead_ = services.IsTextRead(mark);
            if (!alreadyRead_)
                services.MarkTextRead(mark);
        }
    }

    char nameId[32] = {};
    CopyString32(nameId, (std::string("NAME_") + entry.textId).c_str());
    int32_t nameIndex = -1;
    // Without a name text nameId stays empty, and that is what later keeps the name and its plate
    // away.
    if (Lookup(nameId, name_, &nameIndex))
        CopyString32(entry.nameId, nameId);
    CopyString32(entry.charaCode, LookUpCharacterCode(entry.textId).c_str());

    eventCount_ = layout.eventCount;
    std::copy(std::begin(layout.eventMarks), std::end(layout.eventMarks), eventMarks_);

    // The page starts over before the voice sets its end.
    typed_ = fadeStep_ = 0;
    messageFrame_ = typingFrame_ = 0;
    completedByPlayer_ = false;
    completion_ = 0;
    voiceEnd_ = 0;
    // The former page's voice is silenced whether or not the new message has one.
    StopVoice();
    message_ = entry;
    backlog_->Append(entry);
    if (playVoice != 0 && PlayVoice(entry.textId)) {
        // Known only after the cue has started, so both the page and its copy in the ring are
        // marked afterwards. A voice that could not be played is not offered for replay in the
        // backlog.
        message_.hasVoice = 1;
        backlog_->GetNewest().hasVoice = 1;
    }
    windowKind_ = 1;
    return 0;
}

// n counts from 0. With marks at 5 and 12 and 7 glyphs typed one event is reached, so this is true
// for 0 and false for 1.
bool CAdvText::IsEventReached(int32_t n) const
{
    int32_t reached = 0;
    for (int32_t i = 0; i < eventCount_; ++i)
        if (eventMarks_[i] <= typed_)
            ++reached;
    return reached > n;
}

bool CAdvText::PlayVoice(const char* voiceId)
{
    char id[32] = {};
    CopyString32(id, voiceId);
    AdvGameServices& services = GetAdvGameServices();
    int32_t bank = -1, cue = -1;
    // On failure the window's voice fields stay as they are, so voiceEnd_ remains 0 and
    // UpdateTyping sets a waiting time instead.
    if (!services.PlaySoundCue(kVoiceType, kVoiceChannel, id, &bank, &cue))
        return false;
    voiceBank_ = bank;
    voiceCue_ = cue;
    // Compared with messageFrame_, which starts at 0 with the page, so the length serves as the
    // frame in which the voice ends.
    voiceEnd_ = services.GetSoundCueLength(bank, cue);
    voiceStarted_ = true;
    return true;
}

void CAdvText::StopVoice()
{
    // UpdateTyping clears voiceStarted_ once the length has passed, but the bank handle remains;
    // testing both also stops a cue that runs longer than expected.
    if (voiceStarted_ || voiceBank_ >= 0)
        GetAdvGameServices().StopSound(kVoiceType, kVoiceChannel);
    voiceStarted_ = false;
    voiceBank_ = voiceCue_ = -1;
}

bool CAdvText::IsVoicePlaying() const
{
    return voiceStarted_ && GetAdvGameServices().IsSoundCuePlaying(voiceBank_, voiceCue_);
}

void CAdvText::Advance(bool playSound)
{
    if (playSound)
        GetAdvGameServices().PlaySe("se021");
    // Ends the page: Update leaves the typing alone until the next AddMessage. windowKind_ is not
    // touched, so the window itself stays up between messages.
    pageComplete_ = true;
    typed_ = 0;
    messageFrame_ = 0;
    completedByPlayer_ = false;
    completion_ = 0;
    StopVoice();
    voiceEnd_ = 0;
}

// The mode is kept in three places that must agree: here, in the guide bar that shows it and in
// the engine from which Init reads it.
void CAdvText::SetAutoMode(bool on)
{
    autoMode_ = on;
    guideBar_.SetAuto(on);
    if (CAdvEngine* engine = GetAdvEngine())
        engine->autoMode = on ? 1 : 0;
}

void CAdvText::ReplayBacklogVoice()
{
    CAdvBacklog& log = *backlog_;
    if (log.GetStoredCount() == 0)
        return;
    const AdvMessageEntry& entry = log.GetEntry(log.GetCursor());
    if (entry.hasVoice == 0)
        return;
    AdvGameServices& services = GetAdvGameServices();
    StopVoice();
    // Stopped again directly because StopVoice knows only the page's voice; an earlier replay is
    // recorded in the log.
    services.StopSound(kVoiceType, kVoiceChannel);
    int32_t bank = -1, cue = -1;
    if (!services.PlaySoundCue(kVoiceType, kVoiceChannel, entry.textId, &bank, &cue))
        return;
    // Kept in the log and not in the window's voice fields, so the page's own timing stays as it
    // was.
    log.voiceBank = bank;
    log.voiceCue = cue;
    log.playingEntry = log.GetCursor();
    log.voicePlaying = true;
    // Restarts the icon's press, which CAdvBacklog::Draw then steps.
    log.pressFrame = 0;
    log.pressStarted = false;
    log.pressRunning = true;
}

void CAdvText::UpdateBacklogInputs()
{
    AdvGameServices& services = GetAdvGameServices();
    CAdvBacklog& log = *backlog_;
    if (Input(8)) {
        services.PlaySe("se001.wav");
        if (log.voicePlaying)
            services.StopSound(kVoiceType, kVoiceChannel);
        // Cleared together with the sound, so that Update does not take the replay for one that
        // ended by itself.
        log.voicePlaying = false;
        log.Close();
        backlogOpen = false;
        // The key that closed the log may still be down; until it is released it must not
        // fast-forward the page beneath.
        keyReleaseWait = true;
        if (AdvStage* stage = GetAdvStage())
            stage->HideWindowTitle();
        return;
    }
    // Tested one by one, so several of these can act in the same frame.
    if (Input(11))
        log.MoveCursor(-1);
    if (Input(12))
        log.MoveCursor(1);
    if (Input(26))
        log.PageUp();
    if (Input(27))
        log.PageDown();
    if (Input(22))
        ReplayBacklogVoice();
}

void CAdvText::UpdateInputs()
{
    AdvGameServices& services = GetAdvGameServices();
    CAdvEngine* engine = GetAdvEngine();
    // What FeedPresenter set at the end of the previous Update; the buttons work only while the
    // window was shown then.
    const bool shown = presenter_->IsShown();
    // Returns after opening the question, because input kind 6 would toggle auto mode further
    // down.
    if (services.GetStorySkipMode() != 0 && engine != nullptr && engine->GetState() != CAdvEngine::kStateSkipFadeOut &&
        Input(6) && services.IsMainPlayerControllerTrigger(5)) {
        services.OpenLegacyMessage("SKIPCHECK_ACEVENT", "SKIPCHECK_ACEVENT_OK", "SKIPCHECK_ACEVENT_NG");
        return;
    }
    // Tested first, so the buttons are dead while this input slides the window out. When it ends,
    // the last branch slides the window back in from where it stands.
    if (Input(33)) {
        presenter_->HideStep();
    } else if (shown && Input(6)) {
        services.PlaySe(autoMode_ ? "se001.wav" : "se000.wav");
        SetAutoMode(!autoMode_);
    } else if (shown && Input(5)) {
        if (engine != nullptr) {
            if (services.GetStoryChapterSkipEnabled() != 0)
                engine->OpenSkipSelect();
            else
                engine->OpenSkipConfirm();
        }
        if (!autoMode_)
            keyReleaseWait = true;
    } else if (shown && Input(7)) {
        // An empty log does not open, and then there is no sound and no change.
        if (backlog_->Open()) {
            services.PlaySe("se004.wav");
            backlogOpen = true;
            if (AdvStage* stage = GetAdvStage())
                stage->ShowWindowTitle();
            if (!autoMode_)
                keyReleaseWait = true;
        }
    } else if (shown && Input(32)) {
        if (engine != nullptr && services.GetStoryGuideMenuShown() != 0)
            engine->RequestBackToMenu();
    } else {
        // Reached in frames in which no button branch was taken; at full progress the step changes
        // nothing.
        presenter_->ShowStep();
    }
}

// One frame of the open page. The order matters: skip mode completes the text first, then a text
// still being typed is handled and the method returns, and only a finished one can be advanced.
void CAdvText::UpdateTyping()
{
    AdvGameServices& services = GetAdvGameServices();
    CAdvEngine* engine = GetAdvEngine();
    ++typingFrame_;
    ++messageFrame_;
    // The voice counts as over when its length has passed, without asking the sound services.
    if (voiceStarted_ && messageFrame_ > voiceEnd_)
        voiceStarted_ = false;
    const int32_t total = message_.glyphCount;
    const bool skip = services.GetStorySkipMode() != 0;
    if (skip && typed_ < total) {
        typed_ = total;
        fadeStep_ = std::max(fadeStep_, typed_);
    }
    if (fastForward_ > 0)
        --fastForward_;
    // A held key counts only when the window has slid in fully, the last key was released and the
    // pause after the previous fast-forward has run out.
    const bool ready = !presenter_->IsNotFullyShown() && !keyReleaseWait && fastForward_ == 0;
    const bool held = Input(31);
    // Holding the key on a text read before completes it and then turns the page, instead of
    // cutting it off.
    const bool readFast = (alreadyRead_ || services.GetAllTextRead() != 0) && ready && held;
    const bool advanceInput = !backlogOpen && Input(0);
    const int32_t step = TypingStep(services.GetMessageSpeed());
    if (typed_ < total) {
        if (advanceInput || readFast) {
            typed_ = total;
            completedByPlayer_ = true;
        } else if (ready && held && !backlogOpen) {
            // Held on an unread text, the key leaves the page before it is typed out. The pause
            // set next spaces the pages out, so that each is seen for a moment.
            Advance(true);
            fastForward_ = kFastForwardFrames;
        } else if (step == 0) {
            // Step 0 has to be handled before the remainder below, which would divide by zero.
            typed_ = total;
        } else if (typingFrame_ % step == 0) {
            // With step 5 a glyph appears every fifth frame: the tenth frame shows the second one.
            ++typed_;
            ++fadeStep_;
        }
        // The frame that completes the text ends here, so one press cannot also turn the page.
        return;
    }
    // Without a voice, the waiting time is counted from the end of the typing. As the auto test
    // adds the same time once more, such a page stays for two waits after its last glyph, and a
    // voiced one for a single wait after the voice.
    if (voiceEnd_ == 0)
        voiceEnd_ = messageFrame_ + kAutoWaitFrames;
    // Frames since the text was complete, up to the limit. Auto mode asks for this as well as the
    // voice's end, so a voice shorter than the typing does not take away the reading time.
    completion_ = std::min(completion_ + 1, kAutoWaitFrames);
    // The fade runs on behind the last glyph at the typing's pace, until that glyph too has passed
    // all its steps.
    if (fadeStep_ < typed_ + kFadeSteps && (step == 0 || typingFrame_ % step == 0))
        ++fadeStep_;
    if (fadeStep_ >= typed_ + kFadeSteps)
        fadeStep_ = total + kFadeSteps;
    // A fresh press needs only a fully shown window; the key-release wait and the fast-forward
    // pause hold back the held key alone. In skip mode a press does not turn the page here.
    if ((advanceInput || readFast) && !skip && !presenter_->IsNotFullyShown()) {
        Advance(true);
    } else if (ready && held && !backlogOpen) {
        Advance(true);
        fastForward_ = kFastForwardFrames;
    } else if (autoMode_ && !backlogOpen && messageFrame_ > voiceEnd_ + kAutoWaitFrames &&
               completion_ >= kAutoWaitFrames && !(engine != nullptr && IsSkipPopupState(engine->GetState()))) {
        // Turned without a sound, as nobody pressed a key. The backlog and the skip questions hold
        // this back, so the story does not run on behind them.
        Advance(false);
    }
}

void CAdvText::FeedPresenter()
{
    AdvGameServices& services = GetAdvGameServices();
    const bool skip = services.GetStorySkipMode() != 0;
    const bool plate = message_.nameId[0] != '\0' && !skip && services.GetNameDisplay() != 0;
    // The page waits: its text is complete and it has not been advanced.
    const bool typedOut = messageCount_ > 0 && typed_ >= message_.glyphCount && !pageComplete_;
    // The arrows ask for a key, so auto mode hides them, except while the open backlog keeps auto
    // mode from going on.
    const bool arrows = typedOut && (!autoMode_ || backlogOpen) && !services.IsLegacyMenuOpen();
    // SetState comes first: SetSpeaker takes over the flags it stores and steps the arrows by
    // them.
    presenter_->SetState(windowKind_ != 0, plate, arrows, true);
    presenter_->SetSpeaker(message_.charaCode);
}

int32_t CAdvText::Update()
{
    // Before Init there is no presenter, and nothing to update.
    if (!presenter_)
        return 0;
    AdvGameServices& services = GetAdvGameServices();
    if (backlogOpen)
        UpdateBacklogInputs();
    else
        UpdateInputs();
    // Cleared before the typing step, so the frame in which the key comes up already counts as
    // released.
    if (keyReleaseWait && !services.IsKeyPress(-100, 4, ""))
        keyReleaseWait = false;
    CAdvBacklog& log = *backlog_;
    // A replay that ended by itself: clearing the flag gives the entry its idle icon back.
    if (log.voicePlaying && !services.IsSoundCuePlaying(log.voiceBank, log.voiceCue)) {
        log.voicePlaying = false;
        services.StopSound(kVoiceType, kVoiceChannel);
    }
    // Runs after the inputs, so a backlog opened in this frame already holds the page.
    if (messageCount_ > 0 && !pageComplete_)
        UpdateTyping();
    // Comes last, so that the arrows and the speaker match the typing of this frame.
    FeedPresenter();
    return 0;
}

void CAdvText::SaveState(uint8_t* destination) const
{
    if (destination == nullptr)
        return;
    std::memset(destination, 0, kSavedStateSize);
    // A page in progress is saved as fully typed and faded, so the saved state holds no half-typed
    // text.
    const bool onPage = messageCount_ > 0 && !pageComplete_;
    const int32_t words[24] = {windowKind_,
                               messageCount_,
                               inputEnabled ? 1 : 0,
                               onPage ? message_.glyphCount : typed_,
                               onPage ? message_.glyphCount + kFadeSteps : fadeStep_,
                               pageComplete_ ? 1 : 0,
                               completedByPlayer_ ? 1 : 0,
                               messageFrame_,
                               typingFrame_,
                               voiceEnd_,
                               voiceStarted_ ? 1 : 0,
                               autoMode_ ? 1 : 0,
                               alreadyRead_ ? 1 : 0,
                               eventMarks_[0],
                               eventMarks_[1],
                               eventMarks_[2],
                               eventMarks_[3],
                               eventCount_,
                               keyReleaseWait ? 1 : 0,
                               fastForward_,
                               completion_,
                               backlogOpen ? 1 : 0,
                               0,
                               0};
    // 24 words of 4 bytes fill the first 96 bytes, the offset at which the message follows. A
    // further word would have to move that offset, too.
    std::memcpy(destination, words, sizeof words);
    // A raw copy, as in the backlog: a change to AdvMessageEntry changes the saved format.
    std::memcpy(destination + 96, &message_, sizeof message_);
    backlog_->Save(destination + 96 + sizeof message_);
}

// ---- drawing ----------------------------------------------------------------------------

void CAdvText::DrawText(const TextDrawRequest& request)
{
    int32_t index = -1;
    // An unknown id draws nothing and leaves the caller's height, width and line count untouched.
    if (!Lookup(request.textId, text_, &index))
        return;
    const StoryLayoutOptions options = LayoutOptions();
    float size = request.size;
    // Latin scripts are set 5 % smaller. The default line height follows: 24.7 instead of 26 at
    // size 1.
    if (IsLatinLanguage(options.language))
        size *= 0.95f;
    const float lineHeight = request.lineHeight > 0.0f ? request.lineHeight : size * 26.0f;
    StoryLayoutResult layout;
    const int32_t records =
        LayoutStoryText(text_.c_str(), records_.get(), kStoryLayoutCapacity, font_, request.colour, request.list, options, &layout);
    bool recolour = false;
    int32_t shown = layout.glyphs;
    // Three cases: a negative count shows the whole text, the window's page shows the count until
    // its typing has ended, and a request with `typing` set shows the count as it stands.
    if (request.glyphs >= 0 && !request.typing) {
        shown = std::min(request.glyphs, layout.glyphs);
        // Once the typing has ended the request's colour replaces those of the records, and the
        // whole text is shown.
        recolour = IsTypingEnded();
        if (recolour)
            shown = layout.glyphs;
    } else if (request.glyphs >= 0) {
        shown = std::min(request.glyphs, layout.glyphs);
    }
    // An unknown texture size counts as 1, so that the divisions below stay defined.
    const float texW = fontTextureWidth_ > 0.0f ? fontTextureWidth_ : 1.0f;
    const float texH = fontTextureHeight_ > 0.0f ? fontTextureHeight_ : 1.0f;
    const float slant = 1.0f / std::tan(kItalicSlant);
    const int32_t layer = request.layer >= 0 ? request.layer : kDefaultTextLayer;
    // The pen's x is kept before the factor `size` and multiplied when a quad is placed; its y is
    // in final units already.
    float penX = 0.0f, penY = 0.0f, widest = 0.0f;
    int32_t visible = 0, quads = 0;
    bool italic = false, reading = false;
    float rubyStart = 0.0f, rubyEnd = 0.0f;
    char16_t ruby[kRubyLength + 1] = {};
    int32_t rubyLength = 0, readingsUsed = 0;
    bool rubyPending = false;
    IFontDrawParameter* parameter = options.parameter;
    int32_t lineRecords = 0;
    // Draws the reading that was collected last. It is called before the next visible glyph moves
    // the pen, so the reading still lies over its own line, and once more after the loop.
    const auto drawRuby = [&]() {
        if (!rubyPending || rubyLength == 0 || !request.draw)
            return;
        StoryLineDraw line;
        line.text = ruby;
        line.scale = 0.5f;
        line.flags = kRubyFlags;
        line.measureOnly = true;
        const float width = GetAdvWindowCanvas().Line(line);
        line.measureOnly = false;
        // Centred over the base text: pen positions 0 and 48 with a reading 30 wide start it at 9.
        line.x = request.x + (rubyStart + rubyEnd) / 2.0f - width / 2.0f;
        line.y = request.y + penY - lineHeight * 0.5f;
        line.colour = request.colour;
        line.layer = layer;
        GetAdvWindowCanvas().Line(line);
        // A reading is drawn once, though this is called for every visible glyph.
        rubyPending = false;
    };
    for (int32_t i = 0; i < records && visible < shown; ++i) {
        const StoryGlyphRecord& r = records_[i];
        // Code 0 marks a control record: it switches a state and neither counts as a glyph nor
        // moves the pen.
        if (r.code == 0) {
            switch (r.control) {
            case kTagItalic: italic = true; break;
            case kTagItalicEnd: italic = false; break;
            case kTagRuby: rubyStart = penX; break;
            case kTagRubyReading:
                rubyEnd = penX;
                reading = true;
                rubyLength = 0;
                break;
            case kTagRubyEnd:
                reading = false;
                ruby[rubyLength] = 0;
                // Readings beyond the sixteenth of a text are passed over and not drawn.
                rubyPending = readingsUsed < kRubyReadings;
                ++readingsUsed;
                break;
            default: break;
            }
            continue;
        }
        // The reading's characters are collected for drawRuby and do not count as shown. Those
        // beyond 31 are cut, which leaves room for the terminator.
        if (reading) {
            if (rubyLength < kRubyLength)
                ruby[rubyLength++] = char16_t(r.code);
            continue;
        }
        drawRuby();
        ++visible;
        // A line break has already counted as a visible glyph above. It puts 5 units between the
        // lines and starts the spacing afresh.
        if (r.code == 10) {
            penX = 0.0f;
            penY += lineHeight + 5.0f;
            lineRecords = 0;
            continue;
        }
        StoryGlyphMetrics m;
        const char16_t code[2] = {char16_t(r.code), 0};
        font_.GetGlyph(code, &m);
        // 0.666667 takes the font's units to the drawing space: a width of 36 advances by 24.
        // Without a font parameter the glyph's own width is used.
        float advance = parameter != nullptr ? parameter->GetCharWidth(m.code, m.height, m.width) * 0.666667f
                                             : float(m.width) * 0.666667f;
        // Spacing belongs between glyphs, so the first one of a line gets none.
        if (lineRecords > 0 && parameter != nullptr)
            advance += parameter->GetSpacing(m.code) * 0.666667f;
        ++lineRecords;
        // The quad is the glyph's texel cell (the tool font's cell: its width and the line
        // height); a font without cells gives the record's width and the font size.
        const bool cell = m.right > m.left && m.bottom > m.top;
        const float w = float(cell ? m.right - m.left : m.height) * 0.666667f * r.size * size;
        const float h = float(cell ? m.bottom - m.top : m.fontSize) * 0.666667f * r.size * size;
        const float x = request.x + (penX + float(m.xOffset) * 0.666667f) * size;
        // Centred in the line: a glyph 20 high in a line of 26 starts 3 below its top.
        const float y = request.y + penY + (lineHeight - h) / 2.0f;
        // The top edge leans right and the bottom edge left by the same amount, so the middle
        // stays in place; a glyph 26 high moves by about 3 each way.
        const float shear = italic ? h * slant / 2.0f : 0.0f;
        const uint32_t colour = recolour ? request.colour : r.colour;
        // Spaces, the full-width U+3000 included, advance the pen without a quad. The limit keeps
        // the writes inside vertices_.
        if (quads < kStoryLayoutCapacity && m.code != u' ' && m.code != 0x3000) {
            RC_SpriteListVertex* v = &vertices_[quads * 4];
            const float u0 = float(m.left) / texW, u1 = float(m.right) / texW;
            const float v0 = float(m.top) / texH, v1 = float(m.bottom) / texH;
            // The order is top-left, top-right, bottom-left, bottom-right.
            v[0] = {x + shear, y, u0, v0, colour, 0};
            v[1] = {x + w + shear, y, u1, v0, colour, 0};
            v[2] = {x - shear, y + h, u0, v1, colour, 0};
            v[3] = {x + w - shear, y + h, u1, v1, colour, 0};
            ++quads;
        }
        penX += advance;
        widest = std::max(widest, penX * size);
    }
    drawRuby();
    // All glyphs of the text go out in one call. A measuring request ends up here with its widths
    // known and draws nothing.
    if (request.draw && quads > 0 && fontTexture_ >= 0) {
        SpriteListRequest list;
        list.texture = &fontTexture_;
        list.blend = kAlphaBlend;
        list.flags = kGlyphFlags;
        list.vertexCount = uint32_t(quads * 4);
        list.vertices = vertices_.get();
        list.layer = uint32_t(layer);
        GetAdvWindowCanvas().Glyphs(list);
    }
    // The larger of the caller's value and this text's, so callers start at 0 and may measure
    // several texts into one variable.
    if (request.height != nullptr)
        *request.height = std::max(*request.height, penY + lineHeight);
    if (request.widest != nullptr)
        *request.widest = std::max(*request.widest, widest);
    if (request.lines != nullptr && !request.list)
        *request.lines = float(layout.lines);
}

void CAdvText::DrawSkipHint() const
{
    AdvGameServices& services = GetAdvGameServices();
    const float y = services.GetLanguage() == kLangJapanese ? 710.0f : 47.0f;
    StoryLineDraw line;
    // Right-aligned: the text ends at 1230, so the button's glyph at 1170 sits between its
    // brackets.
    line.text = u"SKIP[  ]";
    line.x = 1230.0f;
    line.y = y;
    line.layer = 118;
    line.flags = QX_TEXTFLAG_RIGHT;
    GetAdvWindowCanvas().Line(line);
    // Placed from the same y as the text, so that the two move together between the languages.
    GetAdvWindowCanvas().PadGlyph("Start", 1170.0f, y - 7.0f, 1.0f, 118);
}

void CAdvText::DrawMessage()
{
    AdvGameServices& services = GetAdvGameServices();
    const int32_t language = services.GetLanguage();
    const bool skip = services.GetStorySkipMode() != 0;
    const float offset = presenter_->GetOffset();
    const float alpha = presenter_->GetProgress();
    // No message has been added since Reset, so there is neither text nor guide bar to draw.
    if (windowKind_ == 0)
        return;
    TextDrawRequest request;
    request.textId = message_.textId;
    request.x = kMessageX;
    request.y = 602.0f + offset + MessageNudge(language);
    request.width = IsLatinLanguage(language) ? 884.0f : 924.0f;
    request.glyphs = typed_;
    // The opacity follows the slide, so text, bubble and arrows fade together.
    request.colour = AlphaOf(alpha) | kMessageColour;
    float height = 0.0f, widest = 0.0f;
    request.height = &height;
    request.widest = &widest;
    request.draw = false;
    DrawText(request);
    request.height = request.widest = nullptr;
    request.draw = true;
    DrawText(request);
    if (!skip)
        presenter_->DrawArrows(offset, alpha);
    // The same conditions under which FeedPresenter asks for the plate, so a name does not appear
    // without one.
    if (!skip && services.GetNameDisplay() != 0 && message_.nameId[0] != '\0') {
        TextDrawRequest name;
        name.textId = message_.nameId;
        float nameHeight = 0.0f, nameWidth = 0.0f;
        name.height = &nameHeight;
        name.widest = &nameWidth;
        name.draw = false;
        DrawText(name);
        // 376.667 is the middle of the plate in DrawBubble, so the measured name is centred on it.
        name.x = 376.667f - nameWidth / 2.0f;
        name.y = offset + 574.0f - nameHeight / 2.0f + NameNudge(language);
        name.colour = AlphaOf(alpha) | 0xFFFFFFu;
        name.height = name.widest = nullptr;
        name.draw = true;
        DrawText(name);
    }
    guideBar_.Draw(offset, alpha);
}

void CAdvText::Draw()
{
    if (!presenter_)
        return;
    AdvGameServices& services = GetAdvGameServices();
    if (services.GetStorySkipMode() != 0) {
        // Skip mode comes before the backlog test: it draws the hint and the bubble, and the text
        // follows below without arrows or name.
        DrawSkipHint();
        presenter_->DrawBubble(presenter_->GetOffset());
    } else if (backlogOpen) {
        AdvStage* stage = GetAdvStage();
        if (stage != nullptr && WindowTitleVariant() != 0)
            stage->DrawWindowTitle();
        // The log gets the window itself, whose DrawText, font and scratch memory its rows use.
        backlog_->Draw(*this);
    } else {
        presenter_->DrawBubble(presenter_->GetOffset());
    }
    // The text comes after the bubble it lies on. An open backlog has its own rows and hides the
    // page.
    if (!backlogOpen)
        DrawMessage();
}

}  // namespace advlib
