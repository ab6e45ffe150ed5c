/*
 * Builds the byte sounds that the audio tests decode and measures rendered output. makeWav writes
 * a 44-byte 16-bit PCM WAV header and the samples, and makeOgg hands float samples to
 * tools::encodeVorbis. overfullCodebook walks an Ogg file's pages to find the bytes of the Vorbis
 * setup packet, clears the length bits of its first codebook, then recomputes each page's checksum
 * so the page checks still pass. level and soundingFrames read interleaved stereo.
 */
#include "testSounds.h"

#include "tools/vorbisEncoder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace audiotest {
namespace {

void put16(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}

void put32(std::vector<uint8_t>& v, uint32_t x)
{
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

// MSB-first CRC-32 over the bytes, starting from 0 with no final inversion, as Ogg page checksums
// use.
uint32_t oggCrc(const uint8_t* data, size_t size)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= uint32_t(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

} // namespace

std::vector<uint8_t> overfullCodebook(std::vector<uint8_t> ogg)
{
    // Where each byte of each packet lies in the file, and where each page starts and ends.
    std::vector<std::vector<size_t>> packets(1);
    std::vector<std::pair<size_t, size_t>> pages;
    for (size_t at = 0; at + 27 <= ogg.size();) {
        // Byte 26 of a page header is its segment count, and that many lacing values follow the
        // 27-byte header.
        const size_t segments = ogg[at + 26];
        size_t body = at + 27 + segments;
        const size_t start = at;
        for (size_t i = 0; i < segments; ++i) {
            const size_t lacing = ogg[at + 27 + i];
            for (size_t b = 0; b < lacing; ++b)
                packets.back().push_back(body + b);
            body += lacing;
            // A lacing value below 255 ends the packet; 255 means the packet goes on in the next
            // segment or page.
            if (lacing < 255)
                packets.emplace_back();
        }
        pages.emplace_back(start, body);
        at = body;
    }
    // The setup header: type 5, "vorbis", the book count, then the first book: "BCV", dimensions
    // (16 bits), entries (24 bits), the ordered and sparse flags, five bits of length per entry.
    if (packets.size() < 3 || packets[2].size() < 17 || ogg[packets[2][0]] != 5)
        std::abort();
    const std::vector<size_t>& setup = packets[2];
    // Maps a bit index within the setup packet to the file byte that holds it, wherever the packet
    // was split across pages.
    auto bit = [&](size_t n) -> uint8_t& { return ogg[setup[n / 8]]; };
    // Setup bytes 13 to 15: the first book's 24-bit entry count, low byte first.
    const size_t entries = ogg[setup[13]] | size_t(ogg[setup[14]]) << 8 | size_t(ogg[setup[15]]) << 16;
    // 1 type byte, 6 of "vorbis", 1 book count, 3 of "BCV", 2 of dimensions and 3 of entries come
    // to 16 bytes, so bit 0 of byte 16 is the ordered flag and bit 1 the sparse flag.
    const size_t first = 16 * 8;
    // Only an unordered, dense book with at least 3 entries that lies wholly inside the packet has
    // the layout this edit expects.
    if (entries < 3 || (bit(first) & 1) || (bit(first + 1) & 2) || setup.size() * 8 < first + 2 + 5 * entries)
        std::abort(); // the encoder wrote a different first book
    // Clears every bit of the 5-bit length fields; each field then reads 0, which Vorbis reads as
    // length one.
    for (size_t n = first + 2; n < first + 2 + 5 * entries; ++n)
        bit(n) &= static_cast<uint8_t>(~(1u << (n % 8)));
    for (const auto& [start, end] : pages) {
        // The checksum is computed with its own four bytes at 22 to 25 set to zero, then stored
        // low byte first.
        std::memset(&ogg[start + 22], 0, 4);
        const uint32_t crc = oggCrc(&ogg[start], end - start);
        for (int i = 0; i < 4; ++i)
            ogg[start + 22 + size_t(i)] = static_cast<uint8_t>(crc >> (8 * i));
    }
    return ogg;
}

std::vector<uint8_t> makeWav(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> v = {'R', 'I', 'F', 'F'};
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size counts everything after its first 8 bytes: 36 header bytes plus the data.
    put32(v, 36 + dataBytes);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(v, 16);
    put16(v, 1);
    put16(v, channels);
    put32(v, rate);
    // Byte rate and block align for 2-byte samples; for example 22050 Hz stereo gives 88200 and 4.
    put32(v, rate * channels * 2);
    put16(v, channels * 2);
    put16(v, 16);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    put32(v, dataBytes);
    for (int16_t s : samples)
        put16(v, static_cast<uint16_t>(s));
    return v;
}

std::vector<uint8_t> makeOgg(uint32_t rate, int channels, const std::vector<float>& samples)
{
    std::vector<uint8_t> out;
    // Aborts rather than returning an empty file to a test.
    if (!tools::encodeVorbis(samples, channels, rate, 1, "", out))
        std::abort();
    return out;
}

std::vector<int16_t> constantPcm(size_t frames, uint16_t channels, int16_t value)
{
    return std::vector<int16_t>(frames * channels, value);
}

std::vector<float> sinePcm(uint32_t rate, size_t frames, int channels, double hz, float amplitude)
{
    std::vector<float> v(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            v[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                amplitude * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
    return v;
}

double level(const std::vector<int16_t>& stereo, int channel, size_t from, size_t to)
{
    if (to <= from)
        return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += std::abs(stereo[i * 2 + static_cast<size_t>(channel)]);
    return sum / static_cast<double>(to - from);
}

size_t soundingFrames(const std::vector<int16_t>& stereo, int threshold)
{
    size_t n = 0;
    // Samples are taken in pairs as frames; a trailing odd sample is ignored.
    for (size_t i = 0; i + 1 < stereo.size(); i += 2)
        if (std::abs(stereo[i]) > threshold || std::abs(stereo[i + 1]) > threshold)
            ++n;
    return n;
}

} // namespace audiotest
