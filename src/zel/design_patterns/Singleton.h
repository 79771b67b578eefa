#pragma once
// The base of every application facade: one process-wide instance of T, made on first use
// (thread-safe initialisation of a function-local static) and destroyed at program exit.
#include "zel/design_patterns/NonCopyable.h"

namespace zel::design_patterns {

template <class T>
class Singleton : private NonCopyable<Singleton<T>> {
public:
    static T& GetInstance()
    {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
};

} // namespace zel::design_patterns
