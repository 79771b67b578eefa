// ferrolune-pack: builds content for the game from plain files.
//
//   ferrolune-pack build --key KEYFILE --out DIR MANIFEST
//       Writes the content folder DIR: every file and package of the manifest under its
//       stored name, scrambled with the key, and the key file "content.key".
//   ferrolune-pack package [--no-names] [--name-length N] [--bcsm] --out FILE [NAME=]SOURCE...
//       Writes one plain (unscrambled) package, for packages handed to the game from
//       outside the content folder. An entry is named after its source file unless NAME=
//       is given.
//   ferrolune-pack name LOGICAL_PATH...
//       Prints the stored name of each logical path.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"

namespace fs = std::filesystem;
using namespace content_tools;

namespace {

int Usage()
{
    std::fputs("usage:\n"
               "  ferrolune-pack build --key KEYFILE --out DIR MANIFEST\n"
               "  ferrolune-pack package [--no-names] [--name-length N] [--bcsm] --out FILE [NAME=]SOURCE...\n"
               "  ferrolune-pack name LOGICAL_PATH...\n",
               stderr);
    return 2;
}

int Error(const std::string& text)
{
    std::fprintf(stderr, "ferrolune-pack: %s\n", text.c_str());
    return 1;
}

int Build(const std::vector<std::string>& args)
{
    std::string keyFile, out, manifest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--key" && i + 1 < args.size())
            keyFile = args[++i];
        else if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (manifest.empty() && args[i].rfind("--", 0) != 0)
            manifest = args[i];
        else
            return Usage();
    }
    if (keyFile.empty() || out.empty() || manifest.empty())
        return Usage();

    std::string error;
    QX_ScrambleKey key;
    if (!QX_ScrambleKey::LoadFile(keyFile, key, &error))
        return Error(error);
    std::vector<uint8_t> text;
    if (!ReadWholeFile(manifest, text, &error))
        return Error(error);
    std::vector<std::string> written;
    const std::string sourceFolder = fs::path(manifest).parent_path().string();
    if (!BuildContentFolder(std::string(text.begin(), text.end()), sourceFolder.empty() ? "." : sourceFolder, out,
                            key, &error, &written))
        return Error(manifest + ": " + error);
    for (const std::string& line : written)
        std::printf("%s\n", line.c_str());
    return 0;
}

int Package(const std::vector<std::string>& args)
{
    PackageOptions options;
    bool checked = false;
    std::string out;
    std::vector<std::string> sources;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--no-names") {
            options.names = false;
        } else if (args[i] == "--bcsm") {
            checked = true;
        } else if (args[i] == "--name-length" && i + 1 < args.size()) {
            try {
                const unsigned long n = std::stoul(args[++i]);
                if (n == 0 || n > 4096)
                    return Error("name length must be 1 to 4096");
                options.nameLength = uint32_t(n);
            } catch (const std::exception&) {
                return Error("bad name length \"" + args[i] + "\"");
            }
        } else if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage();
        } else {
            sources.push_back(args[i]);
        }
    }
    if (out.empty())
        return Usage();

    std::string error;
    std::vector<PackageEntry> entries;
    for (const std::string& source : sources) {
        PackageEntry entry;
        std::string path = source;
        const size_t eq = source.find('=');
        if (eq != std::string::npos) {
            entry.name = source.substr(0, eq);
            path = source.substr(eq + 1);
        } else {
            entry.name = fs::path(source).filename().string();
        }
        if (!ReadWholeFile(path, entry.data, &error))
            return Error(error);
        entries.push_back(std::move(entry));
    }
    std::vector<uint8_t> bytes;
    if (!BuildPackage(entries, options, bytes, &error))
        return Error(error);
    if (checked)
        bytes = WrapChecked(bytes);
    if (!WriteWholeFile(out, bytes, &error))
        return Error(error);
    return 0;
}

int Name(const std::vector<std::string>& args)
{
    if (args.empty())
        return Usage();
    for (const std::string& path : args)
        std::printf("%s  %s\n", AssetNameOf(path).c_str(), path.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "build")
        return Build(args);
    if (command == "package")
        return Package(args);
    if (command == "name")
        return Name(args);
    return Usage();
}
