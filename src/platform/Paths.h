#pragma once
// Where the game keeps its per-user files. The desktop original asked the shell for the
// roaming application-data folder; here that folder is the XDG data home.
#include <string>
#include <string_view>

namespace plat {

class Paths {
public:
    // $XDG_DATA_HOME when it is set to an absolute path, else $HOME/.local/share (the XDG
    // default). Empty when neither variable gives an absolute folder.
    static std::string DataHome();
    // The per-user application-data root the game's own folders hang under. Read afresh on
    // every call, so a test that points XDG_DATA_HOME elsewhere is honoured at once.
    static std::string AppDataFolder();
    // $XDG_CACHE_HOME when it is set to an absolute path, else $HOME/.cache: files the
    // game can rebuild at any time (compiled GPU programs). Empty when neither variable
    // gives an absolute folder. Read afresh on every call.
    static std::string CacheHome();
    // A folder or file name written with desktop separators ("Save\Replay\") turned into
    // this system's ("Save/Replay/").
    static std::string ToNativeSeparators(std::string_view path);
    // folder + "/" + name, without doubling a separator already at the end of folder.
    static std::string Join(std::string_view folder, std::string_view name);
};

} // namespace plat
