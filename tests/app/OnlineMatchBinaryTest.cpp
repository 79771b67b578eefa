// The online match menu in the real game binary, headless on the test content set and the
// "local" back end: a registered player on the main menu decides the online match entry, the
// online flow goes online and the menu opens on its top page; the player goes to the room
// page, opens the create-room window, types a room name into its name row through the input
// script's text line and creates the room. The menu's requests (7 room match, 30 create a room,
// 64 the typed name's check, 1 create it) reach the flow in that order and the scene asks for
// the team select.
#include <cstdlib>

#include "app/ScriptedBinaryRun.h"

namespace {

namespace fs = std::filesystem;

using game_binary::OnlineEntryScript;

// The main menu's tutorial and the online match menu's seen.
constexpr int32_t kOnlineTutorialSeen = 32;

class OnlineMatchBinary : public game_binary::ScriptedGameBinary {
protected:
    // The entry script's popup answers, then, once the menu has opened, `lines` (each "+N ...").
    static std::string MenuScript(const std::string& lines)
    {
        return OnlineEntryScript() + "wait onlinematch: menu on page 0\n" + lines;
    }
    // The run's stderr without the pads' button lines (a failure's context).
    std::string Log() const
    {
        std::string out;
        const std::string err = Stderr();
        size_t at = 0;
        while (at < err.size()) {
            size_t end = err.find('\n', at);
            if (end == std::string::npos)
                end = err.size();
            const std::string line = err.substr(at, end - at);
            if (line.rfind("pad ", 0) != 0)
                out += line + "\n";
            at = end + 1;
        }
        return out.size() > 8000 ? out.substr(out.size() - 8000) : out;
    }
};

TEST_F(OnlineMatchBinary, FromTheMainMenuARoomIsCreatedWithATypedName)
{
    PrepareSave(true, kOnlineTutorialSeen);
    const std::string script = MenuScript(
        // Room match (down, decide); then create a room.
        "+40 0 down\n+43 0\n+50 0 a\n+53 0\n"
        "+150 0 a\n+153 0\n"
        // The window's name row: decide opens the text entry, the name is typed, A takes it.
        "+230 0 a\n+233 0\n"
        "+260 text Gamma Room\n"
        "+270 0 a\n+273 0\n"
        // Once the typed name went to the flow's check (after the banned-word check on the
        // window's worker thread, which takes its own time while unpaced frames run on), create
        // at once (the OK button's start key).
        "wait onlinematch: request 64\n"
        "+60 0 start\n+63 0\n");
    // Past the menu the room runs paced: the run ends once the team select has loaded.
    stopAtNote = "teamselect: archives loaded";
    ASSERT_EQ(Run(script, 3000, {{"FERROLUNE_SCENE", "7"}, {"FERROLUNE_ONLINE", "local"}}), 0) << Log();
    ExpectInOrder({"online: flow 1", "onlinematch: menu on page 0", "onlinematch: request 7",
                   "onlinematch: request 30", "onlinematch: request 64", "onlinematch: request 1"});
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    // A created room goes on to the team select with the room flow running.
    ExpectInOrder({"onlinematch: request 1", "online: flow 8", "onlinematch: scene 10 requested (match kind 3)"});
}

} // namespace
