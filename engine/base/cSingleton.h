#pragma once
// The single-instance rule of the engine's managers and the game's top objects:
// a second instance is refused before any of its own construction runs.
#include "engine/base/cAlreadyExists.h"

template <class T>
class cSingleton {
public:
    cSingleton()
    {
        if (s_instance)
            throw cAlreadyExists();
        s_instance = this;
    }
    virtual ~cSingleton() { s_instance = nullptr; }

    cSingleton(const cSingleton&) = delete;
    cSingleton& operator=(const cSingleton&) = delete;

    // Null when no instance exists.
    static T* instance() { return static_cast<T*>(s_instance); }

private:
    // Kept as the base so that no cast to T happens before T is constructed.
    static inline cSingleton* s_instance = nullptr;
};
