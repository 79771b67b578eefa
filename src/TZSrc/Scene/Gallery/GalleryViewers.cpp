/*
 * Shows one gallery item at full screen: a still picture with its patterns, or a movie.
 * ImageViewer is a state machine: Open starts a load or asks for a switch, Update polls the load
 * and moves the fades, and Draw shows the loading screen or the picture and starts an item's sound
 * in the shop. StartLoad and FinishLoad pass data through one file buffer whose bytes the pattern
 * textures keep using, so textures are always cleared before the buffer is freed. MovieViewer
 * opens a file on a shared movie texture, waits a short delay before drawing and stops itself at
 * the end.
 */
#include "TZSrc/Scene/Gallery/GalleryViewers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Movie/QX_CMovieTexture.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Gallery/GalleryDraw.h"
#include "TZSrc/Scene/Gallery/GalleryItemList.h"
#include "TZSrc/Scene/Gallery/GalleryServices.h"
#include "TZSrc/UI/MultiMovieTexture.h"

namespace Gallery {

namespace {

constexpr int32_t kLayerBackdrop = 173;
constexpr int32_t kLayerPicture = 174;
constexpr int32_t kLayerLoading = 176;
constexpr int32_t kLayerMovie = 175;
constexpr float kCentreX = 640.0f, kCentreY = 384.0f;
constexpr float kSmallText = 0.4f;   // the counter and the loading text
// The nested packages a picture package may hold its patterns in, in the order asked.
constexpr const char* kPatternPackages[] = {"fhd_ads.pac", "fhd_hds.pac", "hd_hds.pac"};
// The shop's voice items: the cue of a voice is the index of the last two characters of
// its item name in this table (0 when they are not in it).
constexpr const char* kVoiceCodes[35] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
                                         "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24",
                                         "25", "26", "27", "28", "29", "30", "31", "32", "33", "34", "35"};
// One movie item plays another file, a little quieter.
constexpr const char* kMovieAlias[2] = {"mv_opening_alt", "mv_opening"};
// Multiplies the volume from the save record: a movie that would play at 0.4 plays at 0.3 under
// the alias.
constexpr float kAliasVolume = 0.75f;
// The save record's two volume words the movie multiplies (percent each).
constexpr int32_t kMovieVolumeWords[2] = {0x3C, 0x44};

// Takes off 30 % of what is left per call and snaps to exactly 0 below 0.01. The snap is what lets
// callers test alpha == 0.0f; without it the value would only creep towards 0. From 1.0 it goes
// 0.7, 0.49, 0.343 and reaches 0 on the 13th call.
void FadeOut(float& alpha)
{
    alpha -= alpha * 0.3f;
    if (alpha < 0.01f)
        alpha = 0.0f;
}

// The cue is the index, not the number: a name ending in "07" gives cue 6. A name shorter than two
// characters gives 0, the same as "01".
int32_t VoiceCue(const char* name)
{
    const size_t n = std::strlen(name);
    if (n < 2)
        return 0;
    for (int32_t i = 0; i < 35; ++i)
        if (std::strcmp(name + n - 2, kVoiceCodes[i]) == 0)
            return i;
    return 0;
}

} // namespace

// ---- ImageViewer -------------------------------------------------------------------------

ImageViewer::ImageViewer(GalleryItem* it, int32_t n, int32_t listIndex) : items(it), count(n), list(listIndex)
{
    m_state = kClosed;
}

bool ImageViewer::Start()
{
    IGalleryServices& s = GetGalleryServices();
    // A list that cannot be made is noted as kNone and Start still succeeds. The gap matters only
    // in FinishLoad, which refuses a picture that needs that list.
    for (int32_t& handle : slot.lists) {
        const int32_t made = s.CreatePatternList();
        handle = made < 0 ? kNone : made;
    }
    return true;
}

// Accepts any index, -1 included, so callers may pass currentItem without checking it.
bool ImageViewer::IsSoundItem(int32_t item) const
{
    return item >= 0 && item < count && (items[item].kind == GalleryKind::kVoice || items[item].kind == GalleryKind::kMusic);
}

// Clears all lists, not just the first patternCount: a load that failed halfway has filled some of
// them before the count was set. Setting slot.item to -1 is what makes GetPatternTexture answer
// kNone from here on.
void ImageViewer::ForgetPicture()
{
    IGalleryServices& s = GetGalleryServices();
    // The textures point into the slot's buffer: they go before it does.
    for (int32_t handle : slot.lists)
        if (handle != kNone)
            s.ClearPatternImage(handle);
    slot.item = -1;
    slot.patternCount = 0;
}

// Common end of every failed load. The textures go before their buffer, and currentItem becomes
// -1, which is how Open learns that the read could not start. The viewer ends closed and inactive.
void ImageViewer::FailLoad(const char* path)
{
    GetGalleryServices().ReportReadFailure(path);
    ForgetPicture();
    FileBufferTable::GetInstance().Free(uint32_t(slot.bufferSlot));
    loading = 0;
    currentItem = -1;
    pictureRequest = soundRequest = kNone;
    m_state = kClosed;
    active = 0;
}

void ImageViewer::StartLoad(int32_t item)
{
    if (item < 0 || item >= count)
        return;
    // The picture is still in the slot, so nothing is read: with loading at 0 and currentItem set,
    // FinishLoad succeeds at once. Sound items are excluded because slot.item tells only which
    // picture is loaded, not what the sound slot holds.
    if (slot.item == item && !IsSoundItem(item)) {
        loading = 0;
        currentItem = item;
        return;
    }
    IGalleryServices& s = GetGalleryServices();
    const bool gallery = GetGalleryMode() == kGalleryModeGallery;
    // All music items share one picture package and differ only in sound: in the shop a music item
    // reads data/itemshop/itm_thum_bgm.pac for the picture and its own name plus "_s.pac" for the
    // music.
    const GalleryItem& it = items[item];
    readPath = std::string("data/") + (gallery ? "gallery/" : "itemshop/") +
               (it.kind == GalleryKind::kMusic ? "itm_thum_bgm" : it.name) + ".pac";
    // The old textures use the buffer that StartRead is about to free, so they have to go first.
    ForgetPicture();
    if (!s.StartRead(readPath.c_str(), slot.bufferSlot, &pictureRequest)) {
        FailLoad(readPath.c_str());
        return;
    }
    std::string sound;
    if (it.kind == GalleryKind::kVoice)
        sound = std::string("data/") + CSaveDataManager::GetInstance()->GetVoiceFolder(0, 0) +
                "winner/act1/vwin_locationtest.pac";
    else if (it.kind == GalleryKind::kMusic)
        sound = std::string("data/Sound/itemshop/") + it.name + "_s.pac";
    if (!sound.empty() && !s.StartRead(sound.c_str(), kSoundSlot, &soundRequest)) {
        s.ReleaseRead(pictureRequest);
        FailLoad(sound.c_str());
        return;
    }
    loading = 1;
    currentItem = item;
}

// Returns true once the item can be shown. False has two meanings, told apart by `loading`: still
// 1 while reads are running, 0 when the load failed or there was none.
bool ImageViewer::FinishLoad()
{
    const bool sound = IsSoundItem(currentItem);
    if (!loading) {
        if (currentItem >= 0 && slot.item == currentItem && !sound) {
            active = 1;
            return true;
        }
        return false;
    }
    IGalleryServices& s = GetGalleryServices();
    const int32_t picture = s.PollRead(pictureRequest);
    // An item without sound counts its sound read as done. Both reads must have ended before
    // either result is judged, so that a failure of one does not free buffers while the other is
    // still being written.
    const int32_t voice = sound ? s.PollRead(soundRequest) : 1;
    if (picture == 0 || voice == 0)
        return false;
    s.ReleaseRead(pictureRequest);
    if (sound)
        s.ReleaseRead(soundRequest);
    pictureRequest = soundRequest = kNone;
    if (picture < 0 || voice < 0) {
        FailLoad(readPath.c_str());
        return false;
    }
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(uint32_t(slot.bufferSlot));
    QX_CPackage package, patterns;
    std::string why;
    // Both packages are views into the slot's buffer, so the pattern data handed to the textures
    // stays valid after these locals are gone, for as long as the buffer does.
    bool ok = bytes && package.Open(bytes, size_t(buffers.GetSize(uint32_t(slot.bufferSlot))), readPath.c_str(), &why);
    if (ok) {
        ok = false;
        // The first name present decides: if that nested package does not open, the later names
        // are not tried.
        for (const char* name : kPatternPackages) {
            const QX_CPackage::SearchResult found = package.SearchFile(name);
            if (found.found) {
                ok = patterns.Open(package.GetFileData(found.index), package.GetFileSize(found.index), name, &why);
                break;
            }
        }
        if (ok && patterns.GetFileNum() == 0)
            ok = false, why = "its pattern package holds no picture";
        else if (!ok && why.empty())
            why = "it holds no pattern package";
    }
    // Patterns beyond kPatterns are reported and left out. With a failed package n is 0 and the
    // loop below does not run.
    const int32_t n = ok ? int32_t(std::min<uint32_t>(patterns.GetFileNum(), kPatterns)) : 0;
    if (ok && patterns.GetFileNum() > uint32_t(kPatterns))
        std::fprintf(stderr, "gallery: %s holds %u patterns; the first %d are shown\n", readPath.c_str(),
                     patterns.GetFileNum(), kPatterns);
    // One pattern that cannot become a texture fails the whole picture; FailLoad then clears those
    // already made.
    for (int32_t j = 0; ok && j < n; ++j)
        ok = slot.lists[j] != kNone && s.SetPatternImage(slot.lists[j], patterns.GetFileData(uint32_t(j)),
                                                         patterns.GetFileSize(uint32_t(j)), &why);
    if (!ok) {
        std::fprintf(stderr, "gallery: %s: %s\n", readPath.c_str(), why.c_str());
        FailLoad(readPath.c_str());
        return false;
    }
    // Set only after every texture exists, since slot.item == currentItem is the test by which the
    // getters take the slot as ready.
    slot.patternCount = n;
    slot.item = currentItem;
    std::fprintf(stderr, "gallery: picture %s, %d pattern%s\n", items[currentItem].name, n, n == 1 ? "" : "s");
    if (sound)
        s.SetupMusicSlot(kSoundSlot);
    loading = 0;
    active = 1;
    return true;
}

// From closed or closing the load starts now; from any other state the item is only noted, and
// Update calls Open again when the old picture has faded out. Alpha is not reset here, so
// reopening during a closing fade brightens from the value reached.
void ImageViewer::Open(int32_t item)
{
    if (m_state == kClosing || m_state == kClosed) {
        pattern = nextPattern = 0;
        StartLoad(item);
        if (!loading && currentItem != item)
            return;   // the read could not start: reported, the viewer stays closed
        // Succeeds at once for a picture that is still loaded. Otherwise the state follows
        // `loading`: waiting in kLoading, or left closed when nothing is under way.
        if (FinishLoad()) {
            m_state = kShowing;
            GetGalleryServices().RestartKeyGuide();
        } else if (loading) {
            m_state = kLoading;
        } else {
            return;
        }
        // Needs only the item's own numbers, not the picture, so it may run while the file is
        // still being read, and Update need not do it later.
        ResetView();
    } else {
        pendingItem = item;
        m_state = kSwitchPicture;
    }
}

// The item's zoomBase sets start and limits together: 1500 gives zoom 1.0 within 0.5 to 3.25. The
// pan is clamped last because its limit depends on the zoom just chosen.
void ImageViewer::ResetView()
{
    if (currentItem < 0 || currentItem >= count)
        return;
    const GalleryItem& it = items[currentItem];
    const float w = float(it.zoomBase);
    panX = float(it.panX);
    panY = float(it.panY);
    zoomMin = w / 3000.0f;
    zoomMax = w / 1000.0f * 1.5f + 1.0f;
    zoom = std::clamp(w / 1500.0f, zoomMin, zoomMax);
    ClampPan();
}

// The limit grows with the zoom: at 1.0 the pan stays within 1024 units either way, at 0.5 within
// 512. It has to run again after a change of zoom or pan to keep that true.
void ImageViewer::ClampPan()
{
    const float limit = 1024.0f * zoom;
    panX = std::clamp(panX, -limit, limit);
    panY = std::clamp(panY, -limit, limit);
}

// Gives 1, not 0, while the slot does not hold the current item, so an unloaded picture is treated
// as one without patterns to switch.
int32_t ImageViewer::GetPatternCount() const
{
    return currentItem >= 0 && slot.item == currentItem ? slot.patternCount : 1;
}

int32_t ImageViewer::GetPatternTexture(int32_t p) const
{
    if (currentItem < 0 || slot.item != currentItem || p < 0 || p >= slot.patternCount)
        return kNone;
    return slot.lists[p];
}

// Several patterns outweigh the item's kind, so a voice or music item with two or more gets the
// pattern guide. The kinds from kMusic to kCharacter are tested as a numeric range, which depends
// on their order.
const char* ImageViewer::GetGuideText() const
{
    if (GetPatternCount() >= 2)
        return "GV_ImageViewWithPattern";
    const int32_t kind = currentItem >= 0 && currentItem < count ? items[currentItem].kind : -1;
    if (kind == GalleryKind::kVoice)
        return "CTRL_Gallery_Voice_Play";
    if (kind >= GalleryKind::kMusic && kind <= GalleryKind::kCharacter)
        return "GV_ControlSelectImage_Itembuy";
    return "GV_ImageViewWithoutPattern";
}

void ImageViewer::Update(int32_t)
{
    IGalleryServices& s = GetGalleryServices();
    switch (m_state) {
    case kLoading:
        // On a failed load FailLoad has already set kClosed, so the state must not be touched when
        // this returns false.
        if (FinishLoad()) {
            m_state = kShowing;
            s.RestartKeyGuide();
        }
        break;
    case kShowing:
        // Covers 15 % of the remaining way per update and snaps to 1 above 0.99; from 0 that takes
        // 29 updates.
        alpha += (1.0f - alpha) * 0.15f;
        if (alpha > 0.99f)
            alpha = 1.0f;
        if (guide)
            s.ShowKeyGuide(GetGuideText());
        break;
    case kClosing:
        FadeOut(alpha);
        if (alpha == 0.0f)
            m_state = kClosed;
        break;
    case kClosed:
        // `active` drops one update after the closing fade has ended, and Draw returns early from
        // then on.
        active = 0;
        break;
    case kSwitchPattern:
        if (guide)
            s.ShowKeyGuide(GetGuideText());
        FadeOut(alpha);
        // The next pattern has been drawn at full strength under the fading one, so swapping the
        // index and putting alpha back to 1 in the same step causes no visible jump.
        if (alpha == 0.0f) {
            pattern = nextPattern;
            m_state = kShowing;
            alpha = 1.0f;
        }
        break;
    case kSwitchPicture:
        FadeOut(alpha);
        if (alpha == 0.0f) {
            // Open starts a load only from a closed or closing state; without this line it would
            // note the item again and never load it. Alpha is 0 here, so the new picture fades in.
            m_state = kClosed;
            Open(pendingItem);
        }
        break;
    default: break;
    }
}

void ImageViewer::Draw()
{
    // Comes before the test of `active`, which a first load sets only when it finishes; the other
    // way round the waiting screen would not show.
    if (loading) {
        DrawFullScreen(0.5f, 0xFFFFFFFFu, kLayerLoading);
        DrawGalleryText(kCentreX, kCentreY, kLayerLoading, "GV_PleaseWait", 0xFF000000u, kSmallText, 1, false);
        return;
    }
    if (!active)
        return;
    const bool gallery = GetGalleryMode() == kGalleryModeGallery;
    // Shop mode only. Draw runs again and again while the picture shows, so `played` keeps the cue
    // from restarting each time. Other sound is stopped first; a voice takes its cue from its
    // name, music uses cue 0.
    if (!gallery && m_state == kShowing && !played && currentItem >= 0 && currentItem < count) {
        const GalleryItem& it = items[currentItem];
        IGalleryServices& s = GetGalleryServices();
        if (it.kind == GalleryKind::kVoice || it.kind == GalleryKind::kMusic) {
            s.StopEverySound();
            s.PlayMusicCue(it.kind == GalleryKind::kVoice ? VoiceCue(it.name) : 0, it.kind == GalleryKind::kVoice ? 0 : 2);
            played = 1;
        }
    }
    const int32_t texture = GetPatternTexture(pattern);
    if (texture == kNone)
        return;
    // The backdrop follows alpha only while closing. When a picture fades in or is switched it
    // stays at full strength, so the screen behind does not show through.
    const float fade = m_state == kClosing || m_state == kClosed ? alpha : 1.0f;
    DrawFullScreen(1.0f, GalleryColour((gallery ? 1.0f : 0.8f) * fade, 1, 1, 1), kLayerBackdrop);
    const float cx = kCentreX + panX, cy = kCentreY + panY;
    // During a pattern switch the coming pattern goes on the backdrop layer, under the current one
    // that fades out above it, with the same pan and zoom so that the two line up.
    if (nextPattern != pattern) {
        const int32_t next = GetPatternTexture(nextPattern);
        if (next != kNone)
            DrawImageScaled(next, cx, cy, 0.4f, 0xFFFFFFFFu, 1, kLayerBackdrop, 1, zoom, zoom, nullptr, 0, 0, 0);
    }
    if (!gallery) {
        DrawGalleryImage("itm_bar.hip", 516.6667f, 282.6667f, 0.4f, GalleryColour(alpha, 1, 1, 1), kLayerPicture);
        DrawGalleryImage("itm_bar.hip", 762.6667f, 490.6667f, 0.4f, GalleryColour(alpha, 1, 1, 1), kLayerPicture, -1.0f,
                         -1.0f);
    }
    DrawImageScaled(texture, cx, cy, 0.4f, GalleryColour(alpha, 1, 1, 1), 1, kLayerPicture, 1, zoom, zoom, nullptr, 0,
                    0, 0);
    if (guide && GetPatternCount() >= 2) {
        char counter[32];
        std::snprintf(counter, sizeof counter, "%d/%d", pattern + 1, GetPatternCount());
        DrawGalleryText(1100.0f, 64.0f, kLayerPicture, counter, GalleryColour(alpha, 1, 1, 1), kSmallText, 0, true);
    }
}

void ImageViewer::Release()
{
    // Textures first, then the buffer they point into. The pattern lists themselves are kept.
    ForgetPicture();
    FileBufferTable::GetInstance().Free(uint32_t(slot.bufferSlot));
    currentItem = -1;
}

// ---- MovieViewer -------------------------------------------------------------------------

MovieViewer::MovieViewer(GalleryItem* it, int32_t n) : items(it), count(n) {}

bool MovieViewer::Start()
{
    // Marked as ended so that Stop and Update leave the movie texture alone until Play has opened
    // a file.
    ended = 1;
    delay = 0;
    return GetGalleryServices().CreateMovieTexture(&texture) != nullptr;
}

// Looked up again on every use instead of being stored, because the list can go; callers have to
// handle null.
QX_CMovieTexture* MovieViewer::Movie() const { return GetGalleryServices().GetMovieTexture(texture); }

// The two percentages multiply: 80 and 50 give 0.4. Negative words count as 0, and the product is
// capped at 1.0.
float MovieViewer::MovieVolume()
{
    const SystemData& record = *GetSystemData();
    const float a = float(std::max(GetRecordWord(record, kMovieVolumeWords[0]), 0)) / 100.0f;
    const float b = float(std::max(GetRecordWord(record, kMovieVolumeWords[1]), 0)) / 100.0f;
    return std::min(a * b, 1.0f);
}

// Refuses anything but a movie item. `ended` is cleared only after the file has opened, so after a
// failed call there is nothing new to stop.
bool MovieViewer::Play(int32_t item)
{
    if (item < 0 || item >= count || items[item].kind != GalleryKind::kMovie)
        return false;
    QX_CMovieTexture* movie = Movie();
    float volume = MovieVolume();
    const char* file = items[item].name;
    if (std::strcmp(file, kMovieAlias[0]) == 0) {
        file = kMovieAlias[1];
        volume *= kAliasVolume;
    }
    const std::string path = std::string("data/movie/") + file + ".wmv";
    char error[256] = "NO MESSAGE";
    // Text for the case that Open fails without writing a message; a missing texture is reported
    // with its own words.
    if (!movie || !movie->Open(path.c_str(), volume, 0.0f, error)) {
        std::fprintf(stderr, "gallery: the movie %s cannot be played: %s\n", path.c_str(),
                     movie ? error : "no movie texture");
        WriteAssertLog("gallery: the movie %s cannot be played: %.200s\n", path.c_str(), movie ? error : "no movie texture");
        return false;
    }
    movie->Play(0);
    std::fprintf(stderr, "gallery: movie %s\n", path.c_str());
    // Update counts this down, and Draw shows nothing until it reaches 0, although the movie is
    // already playing.
    delay = kStartDelay;
    ended = 0;
    return true;
}

void MovieViewer::Stop()
{
    // Does its work once: with `ended` set, a second call, or Release after the natural end,
    // touches nothing.
    if (!ended)
        if (QX_CMovieTexture* movie = Movie()) {
            movie->Stop();   // joins the decode thread: nothing writes the texture after this
            movie->Release();
            std::fprintf(stderr, "gallery: movie stopped\n");
        }
    ended = 1;
}

void MovieViewer::Update(int32_t)
{
    // A movie that has run out is stopped here, so the owner can watch `ended` without asking the
    // movie itself.
    if (!ended)
        if (QX_CMovieTexture* movie = Movie(); movie && movie->CheckEnd())
            Stop();
    if (delay > 0)
        --delay;
}

void MovieViewer::Draw()
{
    if (ended || delay != 0 || !Movie())
        return;
    // su and sv are the scale by which the corner coordinates are cut, so that the picture, not
    // the whole texture, is stretched over the 1280 x 768 screen.
    float su = 1.0f, sv = 1.0f;
    Scene::Common::UI::GetMovieTextureScale(TextureListManager::GetInstance()->GetTextureList(texture), &su, &sv);
    // The texture holds the picture top row first: v runs 0..-sv downwards.
    const float corners[8] = {0.0f, 0.0f, 1280.0f, 0.0f, 0.0f, 768.0f, 1280.0f, 768.0f};
    // Same corner order as the positions above: top left, top right, bottom left, bottom right.
    // The two arrays must be changed together.
    const float uv[8] = {0.0f, 0.0f, su, 0.0f, 0.0f, -sv, su, -sv};
    const uint32_t white[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    DrawScreenSprite(&texture, 0, nullptr, 0, nullptr, 0.0f, 0xFFFFFFFFu, 0, 1, 0x120000u, uint32_t(kLayerMovie),
                     corners, uv, nullptr, nullptr, nullptr, 1, white, 0);
}

// The texture list and its handle are kept, so Play can be called again afterwards.
void MovieViewer::Release() { Stop(); }

} // namespace Gallery
