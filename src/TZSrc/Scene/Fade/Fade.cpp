/*
 * Starts, rescales and resets the screen fades, and sets the fade system up at start-up. The fades
 * are tasks held in FadeTaskTable, one for each kind; the functions here only write a task's
 * counter, duration and direction, and the task carries the fade out on later frames. Most starts
 * go through Rescale, which keeps a running fade's position when its length changes. InitFade has
 * to come first, as it fills the table and registers the images, layouts and script from the
 * resident packages.
 */
#include "TZSrc/Scene/Fade/Fade.h"

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Fade/FadeSceneObjects.h"
#include "TZSrc/Scene/Fade/GAME_CFadeController.h"
#include "TZSrc/Scene/Fade/GAMEDX_CFadeTask.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

namespace ResourceManagement = Scene::Common::ResourceManagement;

// The result may be null, and the callers here test it: a fade request without a task does
// nothing.
GAME_CFadeTask* Task(int32_t kind) { return FadeTaskTable::GetInstance()->GetFadeTask(kind); }

// Keeps the share of the way already covered, so a fade that is replaced midway does not jump:
// counter 15 of 30 becomes 30 of 60. An active task whose duration is 0 counts as fully covered
// and gets n. An inactive one starts from 0.
void Rescale(GAME_CFadeTask& t, int32_t n)
{
    if (t.active)
        t.counter = t.duration > 0 ? int32_t(float(t.counter) * float(n) / float(t.duration)) : n;
    else
        t.counter = 0;
    t.duration = n;
    t.finished = 0;
    t.active = 1;
}

void Start(int32_t kind, int32_t n, int32_t direction)
{
    if (GAME_CFadeTask* t = Task(kind)) {
        Rescale(*t, n);
        t->direction = direction;
    }
}

// ---- registration of the resident packages ----

bool ContainsDds(const char* name)
{
    // Finds ".dds" in either case and anywhere in the name, not just at its end. The tests stop at
    // the first mismatch, so the terminating zero is not read past. The casts are needed because
    // tolower is undefined for negative char values.
    for (const char* p = name; *p; ++p)
        if (std::tolower(static_cast<unsigned char>(p[0])) == '.' && std::tolower(static_cast<unsigned char>(p[1])) == 'd' &&
            std::tolower(static_cast<unsigned char>(p[2])) == 'd' && std::tolower(static_cast<unsigned char>(p[3])) == 's')
            return true;
    return false;
}

// One static texture list holding the image, registered in the static texture table under
// the entry's name. Images that do not bind are skipped.
void RegisterImage(const char* name, const uint8_t* data, uint32_t size, int32_t fullHd)
{
    const int32_t handle = ResourceManagement::CreateStaticImageList(name, data, size, ContainsDds(name), fullHd);
    if (handle >= 0)
        GetFadeSceneObjects().RegistStaticTexture(name, handle, 0, -1, 0);
}

void RegisterCommonImages()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage resident;
    // Must run before InitFade frees slot 14. Without a readable package no image is registered
    // and start-up goes on; an inner package that does not open is skipped on its own.
    if (!buffers.GetBuffer(14) || !resident.Open(buffers.GetBuffer(14), size_t(buffers.GetSize(14)), "slot 14", nullptr))
        return;
    struct Source {
        const char* name;
        int32_t fullHd;
    };
    const Source sources[3] = {{"ddsimg.pac", 1}, {"fullimg.pac", 0}, {"fhd_ads.pac", 1}};
    for (const Source& s : sources) {
        QX_CPackage images;
        if (ResourceManagement::OpenPackageEntry(resident, s.name, &images, nullptr) !=
            ResourceManagement::EntryOpen::kOpened)
            continue;
        // Needs a name: an unnamed object would end with this statement, and the place would be
        // gone before the images are registered.
        const QX_ReadingScope place(buffers.DescribeSource(14) + ": " + s.name);
        for (uint32_t i = 0; i < images.GetFileNum(); ++i)
            RegisterImage(images.GetFileName(i), images.GetFileData(i), images.GetFileSize(i), s.fullHd);
    }
}

void RegisterCommonLayoutsAndScript()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage common;
    // Entry 0 is a package of layouts and entry 1 the script. The two are independent: layouts
    // that do not open still leave the script registered.
    if (!buffers.GetBuffer(1) || !common.Open(buffers.GetBuffer(1), size_t(buffers.GetSize(1)), "slot 1", nullptr))
        return;
    QX_CPackage layouts;
    if (ResourceManagement::OpenPackageEntryAt(common, 0, &layouts, nullptr))
        for (uint32_t i = 0; i < layouts.GetFileNum(); ++i)
            GetFadeSceneObjects().RegistCollision(layouts.GetFileData(i), layouts.GetFileSize(i), 1);
    if (common.GetFileNum() > 1)
        GetFadeSceneObjects().SetScriptData(1, common.GetFileData(1), common.GetFileSize(1));
}

} // namespace

void FadeOut(int32_t n) { Start(FADE_KIND_BLACK, n, 0); }
void FadeIn(int32_t n) { Start(FADE_KIND_BLACK, n, 1); }
void FadeOutSub(int32_t n) { Start(FADE_KIND_WHITE, n, 0); }
void FadeInSub(int32_t n) { Start(FADE_KIND_WHITE, n, 1); }

// Writes the fields itself because Rescale would set an inactive task's counter to 0. With counter
// and duration both 1 the fade stands at its end, and a following FadeInAll(30) rescales that to
// 30 of 30.
void FadeOutInstant()
{
    if (GAME_CFadeTask* t = Task(FADE_KIND_BLACK)) {
        t->duration = 1;
        t->counter = 1;
        t->finished = 0;
        t->active = 1;
        t->direction = 0;
    }
}

// Only active fades are turned round, since Start would make an idle one active. The loading fade
// takes 20 frames whatever n is, and the background fade is left alone.
void FadeInAll(int32_t n)
{
    for (int32_t kind : {int32_t(FADE_KIND_BLACK), int32_t(FADE_KIND_WHITE)})
        if (GAME_CFadeTask* t = Task(kind); t && t->active)
            Start(kind, n, 1);
    if (GAME_CFadeTask* t = Task(FADE_KIND_LOADING); t && t->active)
        Start(FADE_KIND_LOADING, 20, 1);
}

void FadeOutBG(int32_t n)
{
    // The cast relies on the factory in InitFade having made this type for this kind. The colour
    // is set to opaque black on each fade-out; FadeInBG keeps the colour it finds.
    if (auto* t = static_cast<GAMEDX_CFadeTaskBG*>(Task(FADE_KIND_BG))) {
        Rescale(*t, n);
        t->colour = 0xFF000000u;
        t->direction = 0;
    }
}

void FadeInBG(int32_t n) { Start(FADE_KIND_BG, n, 1); }
void ShowLoadingFade() { Start(FADE_KIND_LOADING, 20, 0); }
void HideLoadingFade() { Start(FADE_KIND_LOADING, 20, 1); }

void SetLoadingFadeParam(uint32_t step, float gain)
{
    auto* t = static_cast<GAMEDX_CFadeTaskLoading*>(Task(FADE_KIND_LOADING));
    if (!t)
        return;
    // Both values are brought into range: a step of 0 becomes 1, a gain of 0.5 becomes 1 and a
    // gain of 12 becomes 8.
    t->step = step > 1 ? step : 1;
    if (!(gain >= 1.0f))   // also a gain that is not a number
        gain = 1.0f;
    t->gain = gain > 8.0f ? 8.0f : gain;
}

// Kind -1 resets all kinds; another kind resets its own task, if there is one.
void ResetFade(int32_t kind)
{
    if (kind == -1) {
        for (int32_t k = 0; k < GAME_CFadeTask::kKindCount; ++k)
            if (GAME_CFadeTask* t = Task(k))
                t->Reset();
        return;
    }
    if (GAME_CFadeTask* t = Task(kind))
        t->Reset();
}

// The background fade is not asked, so it may still be running when this returns true.
bool IsFadeFinished()
{
    return IsFadeEnd(FADE_KIND_BLACK) && IsFadeEnd(FADE_KIND_WHITE) && IsFadeEnd(FADE_KIND_LOADING);
}

int32_t InitFade(QX_TaskList& tasks)
{
    FadeTaskTable* table = FadeTaskTable::GetInstance();
    for (int32_t kind = 0; kind < GAME_CFadeTask::kKindCount; ++kind) {
        // The black kind gets black and the others white as their starting colour.
        GAMEDX_CFadeTaskFactory factory(kind, kind == FADE_KIND_BLACK ? 0x000000u : 0xFFFFFFu);
        table->SetFadeTask(&factory, kind);
    }
    RegisterCommonImages();
    RegisterCommonLayoutsAndScript();
    // Freed only after the registrations above, which read slot 14. Slot 1, the source of the
    // layouts and the script, is not freed here.
    FileBufferTable::GetInstance().Free(14);
    FileBufferTable::GetInstance().Free(16);
    GAME_CFadeControllerFactory controller;
    tasks.AddTask(&controller, QX_TASKPRI_FADE);
    return 1;
}
