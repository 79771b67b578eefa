// The screen, chapter title, staff roll and sound commands.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "AdvSrc/AdvLib/AdvGameServices.h"
#include "AdvSrc/AdvLib/AdvStage.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd.h"
#include "QXLib/Core/QX_Util.h"

namespace advlib {

namespace {

constexpr int32_t kSeType = 4;
constexpr int32_t kSeChannel = 2;
// Tried when PlaySound refuses kSeChannel; stop_se has to stop both.
constexpr int32_t kSeSpareChannel = 11;
constexpr int32_t kSeLoopFlags = 4;
constexpr int32_t kChapterTitleFrames = 300;

bool Is(const char* text, const char* word) { return text != nullptr && std::strcmp(text, word) == 0; }

// Keeps a colour part inside its eight bits, so that 300 becomes 255 and does not spill into the
// neighbouring part.
int32_t ColourByte(int32_t value) { return std::clamp(value, 0, 255); }

// A fade lasts at least one frame, for zero and negative counts too.
int32_t FadeDuration(int32_t frames) { return frames < 2 ? 1 : frames; }

void FadeOutCommand(CAdvScript& script, AdvScriptContext& ctx)
{
    const int32_t frames = script.GetArg(0).integer;
    CAdvEngine* engine = GetAdvEngine();
    // The fade is set up only while no wait is running. If the command is called again during its
    // wait, a new setup would put the counter back to 0 each time.
    if (!ctx.wait && engine != nullptr) {
        AdvScreenFade& fade = engine->GetScreenFade();
        const char* layer = script.GetArg(4).string;
        // An unknown or missing layer word gives mode 0.
        fade.mode = Is(layer, "forward") ? 1 : Is(layer, "bg") ? 2 : 0;
        fade.direction = 1;
        fade.counter = 0;
        fade.duration = FadeDuration(frames);
        // Packed as red, green, blue from the high byte down: 255, 128, 0 gives 0xFF8000.
        fade.colour = ColourByte(script.GetArg(1).integer) << 16 | ColourByte(script.GetArg(2).integer) << 8 |
                      ColourByte(script.GetArg(3).integer);
    }
    // Runs without an engine too, so the script's timing does not depend on whether a fade was set
    // up.
    StepWait(ctx, frames);
}

void FadeInCommand(CAdvScript& script, AdvScriptContext& ctx)
{
    const int32_t frames = script.GetArg(0).integer;
    CAdvEngine* engine = GetAdvEngine();
    if (!ctx.wait && engine != nullptr) {
        AdvScreenFade& fade = engine->GetScreenFade();
        // The reverse of fadeout: the direction is 0 and the counter starts at the frame count.
        // Mode and colour are left alone, so they keep what an earlier fadeout put there.
        fade.direction = 0;
        fade.counter = frames;
        fade.duration = FadeDuration(frames);
    }
    StepWait(ctx, frames);
}

void FilterCommand(CAdvScript& script, AdvScriptContext&)
{
    const char* kind = script.GetArg(0).string;
    // Any other word selects no filter, which is how a script takes a filter off.
    const int32_t filter = Is(kind, "mono")    ? CAdvScreenEffect::kFilterMono
                           : Is(kind, "sepia") ? CAdvScreenEffect::kFilterSepia
                           : Is(kind, "nega")  ? CAdvScreenEffect::kFilterNega
                                               : CAdvScreenEffect::kFilterNone;
    if (CAdvEngine* engine = GetAdvEngine(); engine != nullptr && engine->GetScreenEffect() != nullptr)
        engine->GetScreenEffect()->SetFilter(filter, script.GetArg(1).integer);
}

void SetBloomCommand(CAdvScript& script, AdvScriptContext&)
{
    CAdvEngine* engine = GetAdvEngine();
    if (engine == nullptr || engine->GetObjectList() == nullptr)
        return;
    // Stored before the object is looked up, so a second set_bloom changes the values while the
    // one "bloom" object stays.
    engine->bloomParams[0] = script.GetArg(0).real;
    engine->bloomParams[1] = script.GetArg(1).real;
    engine->bloomStrength = 1.0f;
    CAdvObjectList& objects = *engine->GetObjectList();
    if (objects.FindObject("bloom") != nullptr)
        return;
    // Creation can fail; the values above are kept even then.
    if (AdvObject* bloom = objects.CreateObject("bloom")) {
        bloom->kind = kObjectPostEffect;
        bloom->blendMode = 1;
        bloom->subType = kPostEffectBloom;
    }
}

void DeleteBloomCommand(CAdvScript&, AdvScriptContext&)
{
    CAdvEngine* engine = GetAdvEngine();
    // Removes only the object; the bloom values on the engine stay as they are.
    if (engine != nullptr && engine->GetObjectList() != nullptr && engine->GetObjectList()->FindObject("bloom"))
        engine->GetObjectList()->DeleteObject("bloom");
}

// "teama" to "teamd" (cut to 15 characters, A-Z lower-cased) give 1 to 4, anything else 0.
int32_t TitleVariant(const char* team)
{
    // Zero-filled and written at most 15 characters long, so the word is terminated even after a
    // cut. A null team leaves it empty, which matches nothing.
    char word[16] = {};
    if (team != nullptr)
        for (int32_t i = 0; i < 15 && team[i] != '\0'; ++i)
            word[i] = team[i] >= 'A' && team[i] <= 'Z' ? char(team[i] - 'A' + 'a') : team[i];
    for (int32_t v = 0; v < 4; ++v) {
        // Builds "teama", "teamb" and so on from v. "TeamC" has become "teamc", matches at v = 2
        // and gives 3.
        const char name[] = {'t', 'e', 'a', 'm', char('a' + v), '\0'};
        if (std::strcmp(word, name) == 0)
            return v + 1;
    }
    return 0;
}

void ShowChapterTitleCommand(CAdvScript& script, AdvScriptContext&)
{
    if (AdvStage* stage = GetAdvStage())
        stage->ShowChapterTitle(script.GetArg(0).string, TitleVariant(script.GetArg(1).string), kChapterTitleFrames);
}

void ShowStaffrollCommand(CAdvScript&, AdvScriptContext&)
{
    if (AdvStage* stage = GetAdvStage())
        stage->ShowStaffroll();
}

void PlayStaffrollCommand(CAdvScript& script, AdvScriptContext&)
{
    if (AdvStage* stage = GetAdvStage())
        stage->PlayStaffroll(script.GetArg(0).string, script.GetArg(1).integer);
}

void EndStaffrollCommand(CAdvScript& script, AdvScriptContext&)
{
    if (AdvStage* stage = GetAdvStage())
        stage->EndStaffroll(script.GetArg(0).integer);
}

// ---- sound ----

void BgmCommand(CAdvScript& script, AdvScriptContext&)
{
    CAdvEngine* engine = GetAdvEngine();
    if (engine == nullptr)
        return;
    AdvGameServices& sound = GetAdvGameServices();
    const char* file = script.GetArg(0).string;
    const int32_t frames = script.GetArg(1).integer;
    sound.PlayBgmByName(file, 100);
    AdvSuspendBlock& state = engine->GetSuspendBlock();
    // Recorded in the suspend block as the current music; StopBgmNow clears it again.
    CopyString32(state.bgmName, file);
    // For a fade-in the volume is first set to 0 within 0 frames and then raised to the stored
    // volume. In the other order the music would be sent to silence.
    if (frames > 0) {
        sound.FadeBgmVolume(0, 0);
        sound.FadeBgmVolume(state.bgmVolume, frames);
    }
}

// Takes no arguments because the delay executor also gets it as a callback. It looks the engine up
// afresh, since it may run many frames after stop_bgm.
void StopBgmNow()
{
    GetAdvGameServices().StopBgm();
    if (CAdvEngine* engine = GetAdvEngine())
        engine->GetSuspendBlock().bgmName[0] = '\0';
}

void StopBgmCommand(CAdvScript& script, AdvScriptContext&)
{
    const int32_t frames = script.GetArg(0).integer;
    CAdvEngine* engine = GetAdvEngine();
    // The music also stops at once when there is no delay executor, as nothing could carry out the
    // later stop.
    if (frames <= 0 || engine == nullptr || engine->GetDelayExecutor() == nullptr) {
        StopBgmNow();
        return;
    }
    // The fade and the delayed stop share one count, so the stop is due when the volume reaches 0.
    // Until then the suspend block keeps the music's name.
    GetAdvGameServices().FadeBgmVolume(0, frames);
    engine->GetDelayExecutor()->Add("stop_bgm", frames, StopBgmNow);
}

void SetVolumeBgmCommand(CAdvScript& script, AdvScriptContext&)
{
    const int32_t volume = script.GetArg(0).integer;
    // Kept so that a later bgm command with a fade-in rises to this volume.
    if (CAdvEngine* engine = GetAdvEngine())
        engine->GetSuspendBlock().bgmVolume = volume;
    GetAdvGameServices().FadeBgmVolume(volume, script.GetArg(1).integer);
}

void SeCommand(CAdvScript& script, AdvScriptContext&)
{
    const char* file = script.GetArg(0).string;
    const bool loop = Is(script.GetArg(1).string, "loop");
    const int32_t flags = loop ? kSeLoopFlags : 0;
    AdvGameServices& sound = GetAdvGameServices();
    if (!sound.PlaySound(kSeType, kSeChannel, file, flags))
        sound.PlaySound(kSeType, kSeSpareChannel, file, flags);
    CAdvEngine* engine = GetAdvEngine();
    // One-shot sounds are not remembered; only loops go into the suspend block.
    if (!loop || engine == nullptr)
        return;
    // seCount is both the number of names and the next free row, so it is checked at both ends
    // before it serves as an index.
    AdvSuspendBlock& state = engine->GetSuspendBlock();
    // The ninth and later looping sounds play but are not remembered.
    if (state.seCount >= 0 && state.seCount < kAdvSeNameCount)
        CopyString32(state.seNames[state.seCount++], file);
}

void StopSeCommand(CAdvScript&, AdvScriptContext&)
{
    AdvGameServices& sound = GetAdvGameServices();
    sound.StopSound(kSeType, kSeChannel);
    sound.StopSound(kSeType, kSeSpareChannel);
    // A count of 0 is enough to forget the loops; the old names are overwritten as new ones come
    // in.
    if (CAdvEngine* engine = GetAdvEngine())
        engine->GetSuspendBlock().seCount = 0;
}

void SetVolumeSeCommand(CAdvScript& script, AdvScriptContext&)
{
    const int32_t volume = script.GetArg(0).integer;
    GetAdvGameServices().FadeSeVolume(volume, script.GetArg(1).integer);
    if (CAdvEngine* engine = GetAdvEngine())
        engine->GetSuspendBlock().seVolume = volume;
}

}  // namespace

// The names are the words bound for the scripts; StopBgmNow is missing because it is a callback
// and not a command.
void BindScreenAndSoundCommands(AdvCommandTable& table)
{
    table.Bind("fadeout", FadeOutCommand);
    table.Bind("fadein", FadeInCommand);
    table.Bind("filter", FilterCommand);
    table.Bind("set_bloom", SetBloomCommand);
    table.Bind("delete_bloom", DeleteBloomCommand);
    table.Bind("show_chaptertitle", ShowChapterTitleCommand);
    table.Bind("show_staffroll", ShowStaffrollCommand);
    table.Bind("play_staffroll", PlayStaffrollCommand);
    table.Bind("end_staffroll", EndStaffrollCommand);
    table.Bind("bgm", BgmCommand);
    table.Bind("stop_bgm", StopBgmCommand);
    table.Bind("set_volume_bgm", SetVolumeBgmCommand);
    table.Bind("se", SeCommand);
    table.Bind("stop_se", StopSeCommand);
    table.Bind("set_volume_se", SetVolumeSeCommand);
}

}  // namespace advlib
