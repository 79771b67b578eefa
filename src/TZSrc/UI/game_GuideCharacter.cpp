/*
 * Shows a talking face with a speech balloon whose text appears bit by bit, with an optional
 * voice. Setup installs the voice manager, loads animation and voice data and starts the idle
 * face. Speak stores the text, starts the voice and works out how many frames the speech lasts.
 * Update, meant to run once per frame, counts up to that limit and then returns the face to idle,
 * while Draw uses the same counter to decide how much text to reveal. VoiceManager at the end
 * plays the lines through one sound slot.
 */
#include "TZSrc/UI/game_GuideCharacter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Scene/Animation/CellData.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/Debug/TzAssert.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_UIAnimationManager.h"

namespace Scene::Common::UI {

namespace {

struct Face {
    const char* idle;
    const char* talk;
};
// Index 1 is the smile and index 0 everything else; Block::face always points at one of these two
// entries.
constexpr Face kFaces[2] = {{"normal_idle", "normal_talk"}, {"smile_idle", "smile_talk"}};

// Where the text sits in the balloon, by text language.
struct TextPlacement {
    // The wrap width is scaled by 2/3 in Draw. x and y are measured from the balloon's corner, and
    // scale applies to the text through its transform.
    float wrapWidth, x, y, scale;
};
TextPlacement PlacementFor(int32_t variant)
{
    switch (variant) {
    case 0:
    case 2: return {920.0f, 84.0f, 53.33f, 1.0f};
    case 3: return {920.0f, 84.0f, 50.67f, 1.0f};
    case 4: return {920.0f, 84.0f, 57.33f, 1.0f};
    // Takes language 1, languages 5 to 8 and any unknown number: wider lines, starting higher and
    // drawn slightly smaller.
    default: return {980.0f, 62.0f, 34.0f, 0.95f};
    }
}

// Always leaves a terminated, zero-filled array: a 40 character string copied into 32 bytes keeps
// its first 31, and null gives an empty string. The target is cleared before copying, so the
// source must not lie inside it; a pointer from GetTextId, for example, cannot be passed back to
// Speak.
template <size_t N>
void CopyCut(char (&to)[N], const char* from)
{
    std::memset(to, 0, N);
    if (from)
        std::memcpy(to, from, strnlen(from, N - 1));
}

// The couplings of a voice document; throws the JSON library's errors (or
// std::invalid_argument) for a document that is not one.
std::vector<VoiceCoupling> ReadCouplings(const uint8_t* text, size_t size)
{
    const nlohmann::json document = nlohmann::json::parse(text, text + size);
    const nlohmann::json& list = document.at("VoiceCouplingList");
    // An object is accepted too; the loop below then visits its values and ignores the keys.
    if (!list.is_array() && !list.is_object())
        throw std::invalid_argument("\"VoiceCouplingList\" is not an array");
    std::vector<VoiceCoupling> couplings;
    couplings.reserve(list.size());
    for (const nlohmann::json& element : list) {
        if (!element.is_object())
            throw std::invalid_argument("a coupling is not an object");
        VoiceCoupling c;
        // A missing key or a value that is not a string throws here. The half-filled list is
        // dropped with the exception, so the caller never sees part of a document.
        CopyCut(c.textId, element.at("TextID").get<std::string>().c_str());
        CopyCut(c.wavFileName, element.at("WavFileName").get<std::string>().c_str());
        couplings.push_back(c);
    }
    return couplings;
}

// Why the cell-animation reader would refuse the document (its refusals are fatal, and a
// broken guide-character document must not end the program); empty when it reads.
std::string CheckAnimationDocument(const uint8_t* text, size_t size)
{
    try {
        const nlohmann::json document = nlohmann::json::parse(text, text + size);
        if (!document.is_object())
            return "the document is not an object";
        const auto list = document.find("UIAnimationList");
        if (list == document.end() || !list->is_array())
            return "\"UIAnimationList\" is missing or not an array";
        // A trial run: every element goes through the same reader into a store that is thrown
        // away, so an error surfaces here as text. The real load parses the document again
        // afterwards.
        CellFrameStore scratch;
        for (const nlohmann::json& element : *list)
            LoadCellData(scratch, element);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

void Report(const char* file, const char* what)
{
    TzAssertWarn(__FILE__, __LINE__, "guide character: %s: %s; the previous data stay", file, what);
}

} // namespace

struct game_GuideCharacter::Block {
    // Never null, so Update and Speak can use it without a check, even before Setup.
    const Face* face = &kFaces[0];
    int32_t dialogueImage = -1;
    char textId[32] = {};
    char argumentTextId[32] = {};
    game_UIAnimationManager animation{1};
    // Frames spoken so far and frames in total. The counter never passes the limit, and the two
    // being equal means the speech is over.
    int32_t counter = 0;
    int32_t limit = 0;
    // Draw divides by this, so it must stay above zero.
    int32_t framesPerCharacter = 1;
    std::vector<VoiceCoupling> couplings;
    // Null until Setup runs; LoadData uses it unchecked, while Speak and StopVoice test it first.
    std::unique_ptr<IVoiceManager> voiceManager;
    int32_t layoutVariant = 0;
};

game_GuideCharacter::game_GuideCharacter() : m_block(std::make_unique<Block>()) {}

game_GuideCharacter::~game_GuideCharacter() = default;

void game_GuideCharacter::Setup(IVoiceManager* voiceManager)
{
    Block& b = *m_block;
    // Draw skips the balloon when the handle is -1, so a failed lookup costs only the background
    // and not the text.
    if (!FindUIImage(kBalloonImage, &b.dialogueImage))
        b.dialogueImage = -1;
    CopyCut(b.textId, nullptr);
    CopyCut(b.argumentTextId, nullptr);
    b.face = &kFaces[0];
    b.framesPerCharacter = 1;
    // Takes ownership: the object passed in must come from new and must not be deleted by the
    // caller, and any earlier manager is destroyed here. It has to be in place before LoadData,
    // which gives it the voice bank.
    b.voiceManager.reset(voiceManager ? voiceManager : new VoiceManager());
    LoadData();
    b.layoutVariant = GetUITextLanguageIndex();
    // Follows LoadData because the idle animation comes from the data loaded there.
    if (UICelPlayer* slot = b.animation.GetSlot(0))
        slot->Play(b.face->idle);
}

void game_GuideCharacter::LoadData()
{
    Block& b = *m_block;
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* data = buffers.GetBuffer(kDataBuffer);
    QX_CPackage package;
    std::string error;
    // Files not loaded (yet) are no fault: the start-up notice's footer sets up a hidden
    // character before any menu has read them. Only broken files are reported.
    if (data && !package.Open(data, size_t(buffers.GetSize(kDataBuffer)), "ui_guidecharacter.pac", &error)) {
        Report("ui_guidecharacter.pac", error.c_str());
    } else if (data) {
        // An absent or empty entry is skipped without a report, and what was loaded before remains
        // in use.
        const QX_CPackage::SearchResult anim = package.SearchFile(kAnimationEntry);
        if (anim.found && package.GetFileSize(anim.index) > 0) {
            const uint8_t* text = package.GetFileData(anim.index);
            const size_t size = package.GetFileSize(anim.index);
            // Checked first because the real load cannot be backed out of once it meets an error.
            const std::string why = CheckAnimationDocument(text, size);
            if (why.empty())
                b.animation.Load(text, size, kAnimationEntry);
            else
                Report(kAnimationEntry, why.c_str());
        }
        const QX_CPackage::SearchResult voice = package.SearchFile(kVoiceEntry);
        if (voice.found && package.GetFileSize(voice.index) > 0) {
            try {
                // The assignment happens only if reading succeeded, so an exception leaves the old
                // couplings whole.
                b.couplings = ReadCouplings(package.GetFileData(voice.index), package.GetFileSize(voice.index));
            } catch (const std::exception& e) {
                Report(kVoiceEntry, e.what());
            }
        }
    }

    // Independent of the first package: voices are still loaded when the animation package is
    // absent or broken.
    const uint8_t* bank = buffers.GetBuffer(kVoiceBuffer);
    QX_CPackage voices;
    if (bank && !voices.Open(bank, size_t(buffers.GetSize(kVoiceBuffer)), "voiceguidemessage.pac", &error)) {
        Report("voiceguidemessage.pac", error.c_str());
    } else if (bank) {
        // The package object is local and ends with this function, so a voice manager must take
        // what it needs during the call and not keep the pointer.
        b.voiceManager->LoadVoiceBank(&voices);
    }
}

void game_GuideCharacter::Speak(const char* textId, int32_t face) { SpeakWithArgument(textId, face, nullptr); }

void game_GuideCharacter::SpeakWithArgument(const char* textId, int32_t face, const char* argumentTextId)
{
    Block& b = *m_block;
    // Two faces only: another index would read past the table.
    b.face = &kFaces[face == 1 ? 1 : 0];
    // Both ids are copied, so the caller's strings may go away after the call. The request built
    // below points at these copies.
    CopyCut(b.argumentTextId, argumentTextId);
    CopyCut(b.textId, textId);

    TextDrawParam request;
    request.textId = b.textId;
    if (b.argumentTextId[0])
        request.insertIds[0] = b.argumentTextId;
    cons_LocalizeText::MeasureText(&request);
    // One frame per token at the current setting, so a text of 40 tokens needs 40 frames to
    // appear.
    const int32_t textFrames = request.tokenCount * b.framesPerCharacter;

    int32_t voiceFrames = 0;
    // Only the first coupling with this text id counts. The comparison uses the stored id, already
    // cut to 31 characters.
    for (const VoiceCoupling& c : b.couplings) {
        if (std::strcmp(c.textId, b.textId) != 0)
            continue;
        // A failed play is treated as no voice at all, so the text alone sets the length.
        if (b.voiceManager && !b.voiceManager->PlayVoice(c.wavFileName, &voiceFrames))
            voiceFrames = 0;
        break;
    }
    // The longer one wins: a voice of 180 frames over a text of 40 gives 180, so the text is
    // complete at 40 while the face keeps talking. If both are 0, the next Update goes straight to
    // idle.
    b.limit = std::max({voiceFrames, textFrames, 0});
    b.counter = 0;
    if (UICelPlayer* slot = b.animation.GetSlot(0))
        slot->Play(b.face->talk);
}

void game_GuideCharacter::Update()
{
    Block& b = *m_block;
    // Counting comes before the check below, so with a limit of 3 the third Update is the one that
    // starts the idle face.
    if (b.counter < b.limit)
        ++b.counter;
    b.animation.Update();
    // Restarted on every idle frame: once the speech is over the face holds the idle
    // animation's first cell.
    if (b.counter == b.limit)
        if (UICelPlayer* slot = b.animation.GetSlot(0))
            slot->Play(b.face->idle);
}

void game_GuideCharacter::Draw(float alpha, float x, float y, float depth, int32_t layer)
{
    Block& b = *m_block;
    // Clamped before the conversion, since turning a negative float into an unsigned integer is
    // undefined. An alpha of 0.5 becomes 127.
    const uint32_t alphaByte = uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    const uint32_t colour = alphaByte << 24 | 0xFFFFFFu;

    // Null when there is no animation slot; the placeholder then stands in and is drawn at scale 1
    // instead of 3. If neither image is found, only the face is left out.
    const char* image = GetFaceImage();
    const float scale = image ? 3.0f : 1.0f;
    int32_t face = -1;
    if (FindUIImage(image ? image : kPlaceholderFace, &face))
        DrawImageScaled(face, x + 14.67f, y + 7.33f, depth, colour, 1, layer, 0, scale, scale, nullptr, 0, 0, 0);

    const float bx = x + 98.67f, by = y + 2.67f;
    if (b.dialogueImage != -1 && b.dialogueImage != 0) {
        const float rect[4] = {bx, by, 750.67f, 170.67f};
        const float stretch[4] = {128.0f, 0.0f, 40.0f, 256.0f};
        DrawSprite2D(b.dialogueImage, rect, stretch, depth, layer, colour, 1, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
    }

    const TextPlacement p = PlacementFor(b.layoutVariant);
    TextDrawParam request;
    request.textId = b.textId;
    if (b.argumentTextId[0])
        request.insertIds[0] = b.argumentTextId;
    request.posX = 0.0f;
    request.posY = 0.0f;
    request.depth = depth;
    request.renderLayer = layer;
    // The OR gives the intended opacity only while the top byte of kTextColour is zero.
    request.colour = alphaByte << 24 | kTextColour;
    request.size = 26.0f;
    request.styleFlags = kTextStyleWrap;
    // 920 becomes 613 and 980 becomes 653; the fraction is dropped.
    request.wrapWidth = int32_t(p.wrapWidth * 2.0f / 3.0f);
    // Integer division on purpose of whole steps: at 2 frames per character, a counter of 13 would
    // reveal 6.
    request.revealCount = float(b.counter / b.framesPerCharacter);
    TextTransform transform;
    // Elements 0 and 5 scale the text, 12 and 13 move it into the balloon. That is why the
    // request's own position is left at 0; setting both would shift the text twice.
    transform.matrix[0] = p.scale;
    transform.matrix[5] = p.scale;
    transform.matrix[12] = bx + p.x;
    transform.matrix[13] = by + p.y;
    request.transform = &transform;
    cons_LocalizeText::DrawTextInLine(&request, 30.0f, 0, 0);
}

// Silences the voice only. Counter and limit are untouched, so the face goes on talking and the
// text keeps appearing until the limit.
void game_GuideCharacter::StopVoice()
{
    if (m_block->voiceManager)
        m_block->voiceManager->StopVoice();
}

void game_GuideCharacter::Reset() {}

int32_t game_GuideCharacter::GetCounter() const { return m_block->counter; }
int32_t game_GuideCharacter::GetLimit() const { return m_block->limit; }
const char* game_GuideCharacter::GetTextId() const { return m_block->textId; }
const char* game_GuideCharacter::GetArgumentTextId() const { return m_block->argumentTextId; }
// Compares addresses in the face table, so it works only because Speak always picks the pointer
// from there.
int32_t game_GuideCharacter::GetFace() const { return m_block->face == &kFaces[1] ? 1 : 0; }
const std::vector<VoiceCoupling>& game_GuideCharacter::GetCouplings() const { return m_block->couplings; }
int32_t game_GuideCharacter::GetLayoutVariant() const { return m_block->layoutVariant; }
game_UIAnimationManager& game_GuideCharacter::GetAnimation() { return m_block->animation; }

const char* game_GuideCharacter::GetFaceImage() const
{
    UICelPlayer* slot = m_block->animation.GetSlot(0);
    return slot ? slot->GetImageName() : nullptr;
}

// ---- VoiceManager --------------------------------------------------------------------------

namespace {
// LoadVoiceBank fills this slot and PlayVoice plays from slot 21 by name, so the number cannot be
// changed here alone.
constexpr int32_t kVoiceSlot = 21;
}

// True means that a package was given; the outcome of the slot setup is not reported.
bool VoiceManager::LoadVoiceBank(const QX_CPackage* package)
{
    if (!package)
        return false;
    SetupSoundSlot(kVoiceSlot, package, 1, 0);
    return true;
}

// The length pointer may be null. It is zeroed before anything can fail, so a refused line reports
// 0 frames.
bool VoiceManager::PlayVoice(const char* wavFileName, int32_t* frames)
{
    if (frames)
        *frames = 0;
    char key[32];
    CopyCut(key, wavFileName);
    int32_t bank = 0, cue = -1;
    // Any free cue slot: a line still playing goes on under the new one.
    if (!PlaySlot21ByName(-1, key, &bank, &cue, 0))
        return false;
    // Only the newest cue is remembered, and only after a successful start. StopVoice therefore
    // cannot reach an older line that is still sounding under it.
    m_lastCue = cue;
    if (frames)
        *frames = GetSoundCueLength(bank, cue);
    return true;
}

void VoiceManager::StopVoice()
{
    if (m_lastCue >= 0)
        StopSlot21Cue(m_lastCue);
}

} // namespace Scene::Common::UI
