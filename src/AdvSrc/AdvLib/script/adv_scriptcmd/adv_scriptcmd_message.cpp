// The message commands: message hands the text to the message window, lets the script run
// on at each "event" mark of the text and when the page is done, and starts the lip-sync
// actions of the speaking characters once the voice is over; hide_message_window hides it.
#include <algorithm>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/AdvStage.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "AdvSrc/AdvLib/script/ScriptText.h"
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd.h"
#include "QXLib/System/QX_Report.h"

namespace advlib {

namespace {

CAdvText* Window()
{
    CAdvEngine* engine = GetAdvEngine();
    return engine != nullptr ? engine->GetText() : nullptr;
}

void StartLipSync(const char* characters, const char* animations)
{
    std::vector<std::string> names, actions;
    SplitText(StripWhitespace(characters != nullptr ? characters : ""), ",", names);
    SplitText(StripWhitespace(animations != nullptr ? animations : ""), ",", actions);
    if (names.size() != actions.size())
        WriteAssertLog("%s", "messageコマンド:リップシンク対象キャラのリストとアニメーション指定リストの数が一致しません。");
    AdvStage* stage = GetAdvStage();
    if (stage == nullptr)
        return;
    for (std::size_t i = 0; i < std::min(names.size(), actions.size()); ++i)
        stage->PlayLipSyncAction(names[i].c_str(), actions[i].c_str());
}

// message (text id, lip-sync characters, animations).
void MessageCommand(CAdvScript& script, AdvScriptContext& ctx)
{
    CAdvText* text = Window();
    if (text == nullptr)
        return;
    if (!ctx.wait) {
        text->AddMessage(script.GetArg(0).string, 1);
        ctx.wait = 1;
        ctx.eventCounter = 0;
        ctx.messageFlags = 0;
        return;
    }
    if (text->IsPageWaiting()) {
        ctx.wait = 0;
    } else if (text->IsEventReached(ctx.eventCounter)) {
        ++ctx.eventCounter;
        ctx.wait = 0;
    }
    if ((ctx.messageFlags & 1) == 0 && !text->IsVoicePlaying()) {
        ctx.messageFlags |= 1;
        StartLipSync(script.GetArg(1).string, script.GetArg(2).string);
    }
}

void HideMessageWindowCommand(CAdvScript&, AdvScriptContext&)
{
    if (CAdvText* text = Window())
        text->HideWindow();
}

}  // namespace

void BindMessageCommands(AdvCommandTable& table)
{
    table.Bind("message", MessageCommand);
    table.Bind("hide_message_window", HideMessageWindowCommand);
}

}  // namespace advlib
