#pragma once
// Forbids copying of the deriving class (the tag parameter keeps bases distinct).

namespace zel::design_patterns {

template <class T>
class NonCopyable {
protected:
    NonCopyable() = default;
    ~NonCopyable() = default;

public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;
};

} // namespace zel::design_patterns
