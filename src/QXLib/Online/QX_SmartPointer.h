#pragma once
// The owning single-instance pointer of the engine's online objects: filled on first
// request, deleted at program exit. Resetting it to the object it already holds, or
// dereferencing it while empty, is a broken invariant reported through the engine
// assertion.
#include <cstdint>

namespace qx_detail {
// Reports "p == 0 || p != ptr" (reset to the held object) and "ptr != 0" (empty deref).
void ReportResetToSameObject();
void ReportEmptyDereference();
} // namespace qx_detail

template <class T>
class QX_SmartPointer {
public:
    QX_SmartPointer() = default;
    explicit QX_SmartPointer(T* p) : ptr_(p) {}
    ~QX_SmartPointer() { delete ptr_; }
    QX_SmartPointer(const QX_SmartPointer&) = delete;
    QX_SmartPointer& operator=(const QX_SmartPointer&) = delete;

    // Takes ownership of p and deletes the object held before. Handing it the object it
    // already holds would delete that object under its owner's feet: reported, and ignored.
    void Reset(T* p = nullptr)
    {
        if (p != nullptr && p == ptr_) {
            qx_detail::ReportResetToSameObject();
            return;
        }
        T* old = ptr_;
        ptr_ = p;
        delete old;
    }
    T* Get() const { return ptr_; }
    // The held object; an empty pointer is reported (and then yields null). The accessors
    // fill their pointer before handing it out, so this never happens in a correct program.
    T* operator->() const
    {
        if (ptr_ == nullptr)
            qx_detail::ReportEmptyDereference();
        return ptr_;
    }
    explicit operator bool() const { return ptr_ != nullptr; }

private:
    T* ptr_ = nullptr;
};
