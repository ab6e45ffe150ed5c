/*
 * Chooses one image from an icon group held in memory and decodes it with decodeImage. A 6-byte
 * header is followed by 16-byte directory entries. Each entry's size byte is compared with the
 * wanted side, and the entry's byte count and offset locate its image in the data.
 */
#include "platform/gpu/imageDecoders.h"

#include "platform/fs/byteOrder.h"

namespace platform {
Image decodeIcon(const uint8_t* data, size_t size, uint32_t side)
{
    constexpr size_t headerSize = 6;
    constexpr size_t entrySize = 16;
    if (!data || size < headerSize || readU16(data) != 0 || readU16(data + 2) != 1)
        throw cGpuError("The data is not an icon group.");
    const size_t count = readU16(data + 4);
    if (count == 0 || headerSize + count * entrySize > size)
        throw cGpuError("The icon group's directory is cut short.");
    // best == count marks that no entry has been chosen yet.
    size_t best = count;
    uint32_t bestSide = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + headerSize + i * entrySize;
        // A stored 0 means 256.
        const uint32_t entrySide = entry[0] == 0 ? 256 : entry[0];
        // With side 64 and entries of 16, 32, 48 and 256, each smaller entry beats the last, then
        // 256 wins as the first at or above 64. With 256 followed by 64, 64 wins as the smaller
        // one at or above. Ties keep the earlier entry.
        const bool better = best == count || (entrySide >= side ? bestSide < side || entrySide < bestSide
                                                                : bestSide < side && entrySide > bestSide);
        if (better) {
            best = i;
            bestSide = entrySide;
        }
    }
    const uint8_t* entry = data + headerSize + best * entrySize;
    const uint64_t bytes = readU32(entry + 8);
    const uint64_t offset = readU32(entry + 12);
    // Offset and length are widened to 64 bits, so their sum cannot wrap.
    if (offset + bytes > size || bytes == 0)
        throw cGpuError("An icon image lies outside the icon group.");
    return decodeImage(data + offset, static_cast<size_t>(bytes));
}

} // namespace platform
