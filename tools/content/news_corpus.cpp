// Writes the seed corpus of the news package harness (fuzz/fuzz_news_package.cpp) into the
// folder given: a whole package with notices and pictures, the same in its checked wrapper,
// one without pictures, one whose notices stop at a bad type, one with a picture cut short,
// and one whose nested archive points outside itself.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"

namespace {

using namespace content_tools;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A package of the named entries (name, data, name, data...).
bool Pack(std::vector<uint8_t>& out, std::string* why, const char* name, const std::vector<uint8_t>& data,
          const char* name2 = nullptr, const std::vector<uint8_t>* data2 = nullptr)
{
    std::vector<PackageEntry> entries(name2 ? 2 : 1);
    entries[0].name = name;
    entries[0].data = data;
    if (name2) {
        entries[1].name = name2;
        entries[1].data = *data2;
    }
    PackageOptions options;
    options.nameLength = 64;
    return BuildPackage(entries, options, out, why);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: news-corpus FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string notices = R"({"NoticeList": [
  {"TitleTextID": "T0", "DateTextID": "D0", "NoticeType": "Information", "Image": "a.dds",
   "NodeList": [{"NodeType": "Text", "TextID": "X"}, {"NodeType": "Caption", "TextID": "C"}, {"TextID": "Y"}]},
  {"TitleTextID": "T1", "DateTextID": "D1", "NoticeType": "Bug", "Image": ""}]})";
    const std::string badType = R"({"NoticeList": [{"TitleTextID": "T", "DateTextID": "D", "NoticeType": "Game", "Image": ""},
  {"TitleTextID": "T", "DateTextID": "D", "NoticeType": "information", "Image": ""}]})";
    std::vector<uint8_t> dds = formats2d_tools::WriteDds(
        formats2d_tools::DdsFromPixels(8, 4, std::vector<uint32_t>(32, 0xFF3366CCu), false));
    std::vector<uint8_t> shortDds(dds.begin(), dds.begin() + 140);
    std::string why;
    std::vector<uint8_t> images, shortImages, broken, whole, noImages, stops, cut, outside;
    const std::vector<uint8_t> noticeBytes = Bytes(notices), badTypeBytes = Bytes(badType);
    bool ok = Pack(images, &why, "a.dds", dds, "b.dds", &dds) && Pack(shortImages, &why, "a.dds", shortDds) &&
              Pack(broken, &why, "a.dds", dds);
    if (ok) {
        broken[32 + 68 + 3] = 0x7F;   // the first entry's data offset far past the archive
        ok = Pack(whole, &why, "notice.json", noticeBytes, "ddsimg.pac", &images) &&
             Pack(noImages, &why, "notice.json", noticeBytes) &&
             Pack(stops, &why, "notice.json", badTypeBytes, "ddsimg.pac", &images) &&
             Pack(cut, &why, "notice.json", noticeBytes, "ddsimg.pac", &shortImages) &&
             Pack(outside, &why, "notice.json", noticeBytes, "ddsimg.pac", &broken);
    }
    const std::vector<uint8_t> checked = WrapChecked(whole);
    const auto write = [&](const char* name, const std::vector<uint8_t>& data) {
        ok = ok && WriteWholeFile((folder / name).string(), data, &why);
    };
    write("whole.pac", whole);
    write("checked.pac", checked);
    write("no_images.pac", noImages);
    write("stops.pac", stops);
    write("short_picture.pac", cut);
    write("outside.pac", outside);
    if (!ok) {
        std::fprintf(stderr, "news-corpus: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
