#pragma once
// The live objects of one type, so that the level can ask whether any
// short-lived effect still runs and destroy what remains when it goes.
// Each type's constructor adds itself and its destructor removes itself; the
// objects are listed, and destroyed, in the order they were made.
#include "engine/scene/cCreationSet.h"

#include <memory>
#include <vector>

template <class T>
class cObjectRegistry {
public:
    cObjectRegistry() = delete;

    static void add(T* object) { s_objects.insert(object); }
    static void remove(T* object) { s_objects.erase(object); }
    static const cCreationSet<T>& instances() { return s_objects; }

    // The set is emptied before the first destructor runs, so no walk over it
    // is in progress while the objects remove themselves.
    static void destroyAll()
    {
        const std::vector<T*> objects(s_objects.begin(), s_objects.end());
        s_objects.clear();
        for (T* object : objects) {
            // Deleted through the type's virtual destructor.
            const std::unique_ptr<T> owned(object);
        }
    }

private:
    static inline cCreationSet<T> s_objects;
};
