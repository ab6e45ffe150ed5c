#pragma once

#include "platform/gpu/gpuTypes.h"

#include <array>
#include <cstddef>
#include <span>

namespace platform {

// Where the picture was drawn since the window last showed it: the boxes drawing was confined
// to (only these are laid where the window keeps its buffer), or all of it, laid whole and
// shown by a swap, once anything was drawn unconfined or the boxes ran out.
class cUnshownBoxes {
public:
    static constexpr size_t maxBoxes = 32;

    void addBox(const PixelBox& box);
    void addWhole() { m_whole = true; }
    // Shown: nothing is left to show.
    void clear();
    bool whole() const { return m_whole; }
    // None once whole. Only of a named object: a temporary's would dangle.
    std::span<const PixelBox> boxes() const& { return {m_boxes.data(), m_whole ? 0 : m_count}; }
    std::span<const PixelBox> boxes() const&& = delete;

private:
    std::array<PixelBox, maxBoxes> m_boxes{};
    size_t m_count = 0;
    // Until the window has been shown the picture once.
    bool m_whole = true;
};

} // namespace platform
