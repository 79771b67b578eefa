// chara-corpus SOURCES OUT: writes the starting corpus of fuzz_character_documents into OUT,
// one input per made-up character and game type and one of the final result's motions, from
// the test content set's sources (SOURCES is content/test/src).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

bool Read(const fs::path& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: chara-corpus SOURCES OUT\n", stderr);
        return 2;
    }
    const fs::path sources = argv[1];
    const fs::path out = argv[2];
    std::string shared, special, normal, runSkills, basketSkills;
    if (!Read(sources / "char/default_anim.json", shared) || !Read(sources / "char/dodge_sp_shot_anim.json", special) ||
        !Read(sources / "char/dodge_normalsp_shot_anim.json", normal) ||
        !Read(sources / "SkillData/RunSkillData.json", runSkills) ||
        !Read(sources / "SkillData/BasketSkillData.json", basketSkills)) {
        std::fprintf(stderr, "chara-corpus: %s does not hold the character sources\n", argv[1]);
        return 1;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    for (const char* code : {"amber", "basil", "cobalt", "dune"}) {
        std::string own;
        if (!Read(sources / ("char/char_" + std::string(code) + "_anim.json"), own)) {
            std::fprintf(stderr, "chara-corpus: no document for %s\n", code);
            return 1;
        }
        for (int type = 1; type <= 5; ++type) {
            std::string input(1, char(type - 1));
            input += own + '\0' + shared + '\0' + special + '\0' + normal + '\0' + (type == 3 ? basketSkills : runSkills);
            std::ofstream file(out / (std::string(code) + "_" + std::to_string(type)), std::ios::binary);
            file << input;
            if (!file) {
                std::fprintf(stderr, "chara-corpus: cannot write into %s\n", argv[2]);
                return 1;
            }
        }
    }
    // The final result's motions, read as the result's characters read them: the document
    // alone, without the shared one.
    std::string result;
    if (!Read(sources / "char/char_result_anim.json", result)) {
        std::fprintf(stderr, "chara-corpus: no result motions\n");
        return 1;
    }
    std::ofstream file(out / "result_motions", std::ios::binary);
    file << std::string(1, '\0') << result;
    if (!file) {
        std::fprintf(stderr, "chara-corpus: cannot write into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
