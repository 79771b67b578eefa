#pragma once
// The friend list the online match control refreshes before a friends ranking. The
// destructor is the last operation of the interface.
#include <cstdint>

class QX_CFriendList {
public:
    QX_CFriendList() = default;
    QX_CFriendList(const QX_CFriendList&) = delete;
    QX_CFriendList& operator=(const QX_CFriendList&) = delete;

    virtual int32_t IsReady() = 0;
    virtual int32_t ReservedA() = 0;
    virtual int32_t ReservedB(int32_t value) = 0;
    virtual void Refresh() = 0;
    virtual void ReservedC() = 0;
    virtual void ReservedD() = 0;
    virtual ~QX_CFriendList() = default;
};

// The only friend list of the program: always ready.
class QX_CFriendListNULL final : public QX_CFriendList {
public:
    static QX_CFriendListNULL* GetInstance();

    int32_t IsReady() override { return 1; }
    int32_t ReservedA() override { return 0; }
    int32_t ReservedB(int32_t) override { return 0; }
    void Refresh() override {}
    void ReservedC() override {}
    void ReservedD() override {}
};
