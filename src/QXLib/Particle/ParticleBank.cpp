/*
 * Fills slots of the bank table from opened packages and translates between global record numbers,
 * names and slot-local indices. A load links the records, makes the texture and builds the name
 * table in that order, and goes on past a problem in any of these steps, collecting it in a list.
 * The scene loader logs that list; the common loader hands its first item to the caller. Lookups
 * sum the record counts of the loaded slots, so a global number holds only while the same banks
 * stay loaded.
 */
#include "QXLib/Particle/ParticleBank.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/QX_CTexture_DDS.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Particle/ParticleBankTable.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/QX_CParticleBaseData.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"

namespace {

constexpr uint32_t kCommonDataSlot = 12;
constexpr uint32_t kCommonImageSlot = 15;
constexpr uint32_t kNameBuckets = 64;

class HipImageFactory : public QX_CTextureFactory {
public:
    QX_CTexture* Create() override { return new QX_CTexture_HIP; }
};

class DdsImageFactory : public QX_CTextureFactory {
public:
    QX_CTexture* Create() override { return new QX_CTexture_DDS; }
};

class BuiltInTextureLoader : public ParticleTextureLoader {
public:
    int32_t CreateTexture(const uint8_t* data, uint32_t size, float* width, float* height) override
    {
        // The magic comparison below reads four bytes, so shorter data is refused first.
        if (!data || size < 4)
            return -1;
        QX_CTextureListFactory* factory = GetTextureListFactory(kTextureListStatic);
        TextureListManager* table = TextureListManager::GetInstance();
        int32_t handle = -1;
        if (!factory || !table->AddItem(factory, &handle))
            return -1;
        QX_CTextureList* list = table->GetTextureList(handle);
        if (!list || !list->Alloc(1))
            return -1;
        const bool dds = std::memcmp(data, "DDS ", 4) == 0;
        HipImageFactory hip;
        DdsImageFactory ddsFactory;
        QX_CTextureFactory* f = dds ? static_cast<QX_CTextureFactory*>(&ddsFactory) : &hip;
        if (!list->AddTexture(data, f, nullptr, size))
            return -1;
        QX_CTexture* texture = list->GetTexture(0);
        // The size is handed on for texture coordinates to be divided by, so a texture without a
        // positive width and height counts as a failure.
        if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
            return -1;
        list->Create(texture->GetWidth(), texture->GetHeight(), texture->GetFormat(), 1);
        list->Upload(0, 0);
        *width = static_cast<float>(texture->GetWidth());
        *height = static_cast<float>(texture->GetHeight());
        return handle;
    }
};

BuiltInTextureLoader g_builtInLoader;
ParticleTextureLoader* g_loader = &g_builtInLoader;

// Allocate does nothing once the slots exist, so going through here frees the functions below from
// any set-up order.
ParticleBankTable* Table()
{
    ParticleBankTable* t = ParticleBankTable::GetInstance();
    t->Allocate(ParticleBankTable::kSlotCount);
    return t;
}

} // namespace

// Only the pointer is kept and nothing here deletes it, so the loader has to outlive the bank
// loads that follow.
void SetParticleTextureLoader(ParticleTextureLoader* loader) { g_loader = loader ? loader : &g_builtInLoader; }

namespace {

// A problem of a bank's files: which package (0 data, 1 image) and what.
struct BankProblem {
    int32_t package = 0;
    std::string text;
};

// Answers 1 once both packages are open, even when problems were recorded; callers judge the
// content by the list.
int LoadBank(const QX_CPackage* data, const QX_CPackage* image, int32_t slot, std::vector<BankProblem>* problems)
{
    ParticleBankTable* table = Table();
    if (slot < 0 || slot >= table->GetCount())
        return 0;
    if (!data || !image || !data->IsOpen() || !image->IsOpen()) {
        table->SetBank(slot, nullptr);
        return 0;
    }
    QX_CParticleBaseDataEditFactory factory;
    auto* bank = static_cast<QX_CParticleBaseDataEdit*>(factory.Create());
    // The table owns the bank from here on and has destroyed the slot's previous one; `bank`
    // remains a plain pointer for filling it in.
    table->SetBank(slot, bank);
    if (!bank)
        return 1;
    std::string error;
    if (!bank->Link(data->GetFileData(0), data->GetFileSize(0), data->GetFileData(1), data->GetFileSize(1), &error))
        problems->push_back({0, error});

    float w = 0.0f, h = 0.0f;
    const int32_t handle = g_loader->CreateTexture(image->GetFileData(0), image->GetFileSize(0), &w, &h);
    if (handle < 0)
        problems->push_back({1, "the bank's image could not be made into a texture"});
    // A failed image is stored too: the handle of the slot's previous bank must not survive, and a
    // size of 0 makes GetTextureSize answer 1 x 1.
    table->SetTextureListHandle(slot, handle);
    table->SetTextureSize(slot, handle < 0 ? 0.0f : w, handle < 0 ? 0.0f : h);

    // Text left by a failed Link would otherwise be mixed into a name-table problem.
    error.clear();
    if (!bank->BuildNameTable(data->GetFileData(2), data->GetFileSize(2), kNameBuckets, &error))
        problems->push_back({0, error});
    return 1;
}

} // namespace

int LoadParticleBank(const QX_CPackage* data, const QX_CPackage* image, int32_t slot)
{
    std::vector<BankProblem> problems;
    const int result = LoadBank(data, image, slot, &problems);
    // The game goes on without what was broken; a player has nothing to answer.
    for (const BankProblem& p : problems) {
        std::fprintf(stderr, "particle: bank slot %d: %s\n", slot, p.text.c_str());
        WriteAssertLog("LoadParticleBank: slot %d: %s", slot, p.text.c_str());
    }
    return result;
}

int LoadCommonParticleBank(uint32_t* brokenSlot, std::string* error)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage data, image;
    std::string why;
    // Fills whichever outputs the caller gave and returns 0, so each failure path can report and
    // leave in one statement.
    const auto broken = [&](uint32_t slot, const std::string& what) {
        if (brokenSlot)
            *brokenSlot = slot;
        if (error)
            *error = what;
        return 0;
    };
    // Buffers that were never filled leave the common slot empty; filled ones must hold a
    // whole bank.
    const uint8_t* d = buffers.GetBuffer(kCommonDataSlot);
    const uint8_t* i = buffers.GetBuffer(kCommonImageSlot);
    if (d && !data.Open(d, static_cast<size_t>(buffers.GetSize(kCommonDataSlot)), "particle data", &why))
        return broken(kCommonDataSlot, why);
    if (i && !image.Open(i, static_cast<size_t>(buffers.GetSize(kCommonImageSlot)), "particle image", &why))
        return broken(kCommonImageSlot, why);
    std::vector<BankProblem> problems;
    // The result is ignored: with a closed package LoadBank empties slot 0 and records no problem,
    // and that still counts as success here.
    LoadBank(&data, &image, 0, &problems);
    // Must follow LoadBank, which reads the image. The data buffer stays filled.
    buffers.Free(kCommonImageSlot);
    // Only the first problem is passed on; as records are linked before the image is used, a
    // records problem wins over an image problem.
    if (!problems.empty())
        return broken(problems[0].package == 0 ? kCommonDataSlot : kCommonImageSlot, problems[0].text);
    return 1;
}

void ReleaseParticleBanks()
{
    // Effects end before the banks go, because running works name records in the banks that
    // SetBank destroys below.
    ParticleManager::GetInstance()->RemoveAll();
    ParticleBankTable* table = Table();
    for (int32_t slot = 1; slot < table->GetCount(); ++slot)
        table->SetBank(slot, nullptr);
}

// With 100 records in slot 0, 20 in slot 3 and nothing between, local record 5 of slot 3 is
// answered as 105.
int32_t FindParticleByName(const char* name)
{
    ParticleBankTable* table = Table();
    int32_t sum = 0;
    for (int32_t slot = 0; slot < table->GetCount(); ++slot) {
        const auto* bank = static_cast<const QX_CParticleBaseDataEdit*>(table->GetBank(slot));
        if (!bank)
            continue;
        const int32_t local = bank->FindName(name);
        if (local >= 0)
            return local + sum;
        sum += static_cast<int32_t>(bank->GetRecordCount());
    }
    return -1;
}

// The reverse of the numbering above: 105 is not below 100, so slot 0 is passed; it is below 100 +
// 20, so the record becomes 5 and the bank 3. The sum is 64-bit so that adding counts cannot
// overflow.
int SplitParticleNumber(ParticleStartParam* param)
{
    if (!param || param->record < 0)
        return 0;
    ParticleBankTable* table = Table();
    int64_t sum = 0;
    for (int32_t slot = 0; slot < table->GetCount(); ++slot) {
        const QX_CParticleBaseData* bank = table->GetBank(slot);
        if (!bank)
            continue;
        const int64_t count = bank->GetRecordCount();
        if (param->record < sum + count) {
            param->record = static_cast<int32_t>(param->record - sum);
            param->bank = slot;
            return 1;
        }
        sum += count;
    }
    return 0;
}

// Takes a local index, not a global number, and searches from the top slot down. With 100 records
// in slot 0 and 20 in slot 3, n = 5 names a record of slot 3 and n = 50 one of slot 0.
const char* GetParticleName(uint32_t n)
{
    ParticleBankTable* table = Table();
    for (int32_t slot = table->GetCount() - 1; slot >= 0; --slot) {
        const auto* bank = static_cast<const QX_CParticleBaseDataEdit*>(table->GetBank(slot));
        if (bank && bank->GetRecordCount() > n)
            return bank->GetName(n);
    }
    return nullptr;
}
