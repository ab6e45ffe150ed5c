/*
 * Turns one node's file keys into a single list of timed matrices and blends between them when the
 * animation plays. Matrix keys from the file are taken as they are. Otherwise each time named by
 * any rotation, scale or position key is sampled from all three lists, and the scale, rotation and
 * translation found there are multiplied into one matrix. evaluate finds the two matrices around
 * the requested time, blends them, and sets the result as the node's local matrix.
 */
#include "engine/models/cAnimationTrack.h"

#include "engine/models/cAnimationRecord.h"
#include "engine/models/cSceneNode.h"
#include "engine/models/cSceneResource.h"
#include "platform/gpu/matrixMath.h"

#include <set>

namespace {

// Walks one key list forward through ascending times.
template <class K>
class cSampler {
public:
    explicit cSampler(const std::vector<K>& keys) : m_keys(keys) {}

    // False for an empty list (the caller takes its default).
    bool sample(uint32_t t, const K*& prev, const K*& next, float& f)
    {
        if (m_keys.empty())
            return false;
        if (m_keys.size() == 1) {
            prev = next = &m_keys[0];
            f = 0.0f;
            return true;
        }
        const size_t last = m_keys.size() - 1;
        // The cursor only moves forward, so calls must come with ascending t; it stops at the last
        // key. With times 0, 10, 20 and t=5 it stops at 1, giving prev 0, next 10 and f=0.5.
        while (m_keys[m_cursor].time <= t && m_cursor < last)
            ++m_cursor;
        next = &m_keys[m_cursor];
        prev = m_cursor == 0 ? &m_keys[0] : &m_keys[m_cursor - 1];
        // Unsigned differences: before the first key f is 0, after the last one the segment goes on.
        f = prev->time < next->time ? float(t - prev->time) / float(next->time - prev->time) : 0.0f;
        return true;
    }

private:
    const std::vector<K>& m_keys;
    size_t m_cursor = 0;
};

platform::Vector3 lerp(const platform::Vector3& a, const platform::Vector3& b, float f)
{
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}

} // namespace

cAnimationTrack::cAnimationTrack(const cAnimationRecord& source, const cSceneResource& resource)
    : m_name(source.frameName),
      m_open(source.options[0] == 1),
      m_linearPosition(source.options[1] == 1),
      m_node(resource.findNode(source.frameName))
{
    if (!source.matrices.empty()) {
        for (const cMatrixKey& key : source.matrices)
            m_keys.push_back({float(key.time), key.value});
    } else {
        // A std::set keeps each time once and in ascending order, which the samplers' forward-only
        // cursors rely on.
        std::set<uint32_t> times;
        for (const auto& k : source.rotations)
            times.insert(k.time);
        for (const auto& k : source.scales)
            times.insert(k.time);
        for (const auto& k : source.positions)
            times.insert(k.time);
        cSampler<cRotationKey> rotations(source.rotations);
        cSampler<cVectorKey> scales(source.scales);
        cSampler<cVectorKey> positions(source.positions);
        for (uint32_t t : times) {
            platform::Quaternion q;
            // A track without scale keys keeps unit scale.
            platform::Vector3 s{1.0f, 1.0f, 1.0f};
            platform::Vector3 p;
            const cRotationKey *r0 = nullptr, *r1 = nullptr;
            const cVectorKey *v0 = nullptr, *v1 = nullptr;
            float f = 0.0f;
            if (rotations.sample(t, r0, r1, f)) {
                // Model files keep each rotation key as the column-vector form of the turn: in
                // our row vectors that is the matrix of its conjugate (the rest pose an exporter
                // writes equals its first key read this way).
                const platform::Quaternion k = platform::quaternionSlerp(r0->value, r1->value, f);
                q = {-k.x, -k.y, -k.z, k.w};
            }
            if (scales.sample(t, v0, v1, f))
                s = lerp(v0->value, v1->value, f);
            if (positions.sample(t, v0, v1, f))
                p = lerp(v0->value, v1->value, f);
            // Scale, then rotation, then translation, multiplied in row-vector order.
            const platform::Matrix m = platform::matrixMultiply(
                platform::matrixMultiply(platform::matrixScaling(s.x, s.y, s.z), platform::matrixRotationQuaternion(q)),
                platform::matrixTranslation(p.x, p.y, p.z));
            m_keys.push_back({float(t), m});
        }
    }
    // The length is the last key's time, so a fraction of 1 lands on the final key.
    if (!m_keys.empty())
        m_length = m_keys.back().time;
}

cAnimationTrack::~cAnimationTrack() = default;

void cAnimationTrack::evaluate(float fraction)
{
    if (m_keys.empty() || !m_node)
        return;
    const float t = fraction * m_length;
    const size_t last = m_keys.size() - 1;
    size_t i = 0;
    // A search from the start on each call leaves i at the first key later than t, or at the last
    // key. With times 0, 10, 20 and t=10, i becomes 2, so prev is the key at 10, next the key at
    // 20, and f=0.
    while (i < last && !(m_keys[i].time > t))
        ++i;
    const Key& next = m_keys[i];
    const Key& prev = i == 0 ? m_keys[0] : m_keys[i - 1];
    const float f = prev.time < next.time ? (t - prev.time) / (next.time - prev.time) : 0.0f;
    platform::Matrix m;
    // Each of the sixteen entries is blended separately with the same f.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = (1.0f - f) * prev.matrix.m[r][c] + f * next.matrix.m[r][c];
    m_node->setLocalMatrix(m);
}
