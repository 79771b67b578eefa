#pragma once
// The install manager: asks whether the installation is intact. The only implementation
// present, CInstallManager_NULL, answers 0 to every query, so the start-up's "installation
// broken" notice does not appear; the check stays for an implementation that answers
// otherwise (tests install one with SetInstance).
#include <cstdint>

class CInstallManager {
public:
    virtual ~CInstallManager() = default;
    virtual int32_t Query0() = 0;
    virtual int32_t Query1() = 0;
    virtual int32_t Query2(int32_t argument) = 0;
    virtual int32_t Query3() = 0;
    virtual int32_t Query4() = 0;
    // Whether the installation is broken.
    virtual int32_t IsInstallBroken() = 0;
    virtual int32_t Query6() = 0;
    virtual int32_t Query7() = 0;
    virtual int32_t Query8() = 0;

    // The process-wide manager (CInstallManager_NULL unless replaced).
    static CInstallManager& GetInstance();
    // nullptr restores the null manager. The caller keeps ownership.
    static void SetInstance(CInstallManager* manager);
};

class CInstallManager_NULL final : public CInstallManager {
public:
    int32_t Query0() override { return 0; }
    int32_t Query1() override { return 0; }
    int32_t Query2(int32_t) override { return 0; }
    int32_t Query3() override { return 0; }
    int32_t Query4() override { return 0; }
    int32_t IsInstallBroken() override { return 0; }
    int32_t Query6() override { return 0; }
    int32_t Query7() override { return 0; }
    int32_t Query8() override { return 0; }
};
