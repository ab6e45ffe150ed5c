#pragma once
// The keys of one animated node as timed matrices, and their sampling at a fraction of the
// animation's length. Rotation, scale and position keys are merged into matrices once, when the
// track is built; playing blends two neighbouring matrices.
#include "engine/base/cString.h"
#include "platform/gpu/gpuTypes.h"

#include <vector>

struct cAnimationRecord;
class cSceneNode;
class cSceneResource;

class cAnimationTrack {
public:
    struct Key {
        float time = 0.0f;
        platform::Matrix matrix;
    };

    cAnimationTrack(const cAnimationRecord& source, const cSceneResource& resource);
    virtual ~cAnimationTrack();

    // Sets the node's local matrix for fraction x length; nothing without keys or node.
    void evaluate(float fraction);

    const cNarrowString& getName() const { return m_name; }
    float getLength() const { return m_length; }
    // The file's two animation options, kept as read; the engine does not use them.
    bool isOpen() const { return m_open; }
    bool hasLinearPosition() const { return m_linearPosition; }
    cSceneNode* getNode() const { return m_node; }
    const std::vector<Key>& getKeys() const { return m_keys; }

private:
    cNarrowString m_name;
    bool m_open = false;
    bool m_linearPosition = false;
    float m_length = 0.0f;
    cSceneNode* m_node = nullptr;
    std::vector<Key> m_keys;
};
