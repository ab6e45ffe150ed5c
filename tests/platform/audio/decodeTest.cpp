/*
 * Tests the sound decoders. decodeSound and decodeWav turn WAV bytes into a PcmSound of
 * interleaved 16-bit samples with rate and channel count, decodeSound also takes Ogg Vorbis, and
 * cOggReader streams Ogg through open, read and seek. WAV cases start from makeWav's 44-byte
 * header and patch single fields with set16 and set32. Ogg cases come from makeOgg, and
 * overfullCodebook builds one whose decoder cannot be made. Damaged input must return false, or
 * read nothing, rather than crash.
 */
#include "platform/audio/cOggReader.h"
#include "platform/audio/pcmSound.h"
#include "testSounds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace platform;
using namespace audiotest;

namespace {

// Overwrites two bytes at offset at, low byte first; at + 1 must lie inside v.
void set16(std::vector<uint8_t>& v, size_t at, uint16_t x)
{
    v[at] = static_cast<uint8_t>(x);
    v[at + 1] = static_cast<uint8_t>(x >> 8);
}

// A 32-bit little-endian write as two 16-bit halves, low half first; for example 0xFFFFFFFF fills
// four bytes with 0xFF.
void set32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    set16(v, at, x & 0xFFFF);
    set16(v, at + 2, x >> 16);
}

} // namespace

TEST(DecodeWav, PcmOfEightAndSixteenBits)
{
    PcmSound pcm;
    // The length passed is exactly the 44 header bytes plus four 2-byte samples, so the decoder
    // must not need anything past the data.
    ASSERT_TRUE(decodeSound(makeWav(22050, 2, {1, -2, 300, -32768}).data(), 44 + 8, pcm));
    EXPECT_EQ(pcm.rate, 22050u);
    EXPECT_EQ(pcm.channels, 2u);
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{1, -2, 300, -32768}));

    // 8 bits are unsigned around 128.
    auto wav = makeWav(8000, 1, {0, 0});
    // Offsets follow makeWav's layout: block align at 32, bits per sample at 34, data size at 40,
    // samples from 44.
    set16(wav, 32, 1); // block align
    set16(wav, 34, 8); // bits
    // 0x80 is the unsigned midpoint and decodes to 0; 0xFF is 127 above it and is scaled by 256 to
    // 32512.
    wav[44] = 0x80;
    wav[45] = 0xFF;
    set32(wav, 40, 2);
    ASSERT_TRUE(decodeWav(wav.data(), 46, pcm));
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{0, 127 * 256}));

    // A data size past the end (streamed writers) takes what is there; odd bytes are dropped.
    wav = makeWav(8000, 1, {5, 6, 7});
    // The data size claims far more than the file holds. After pop_back, 5 of the 6 sample bytes
    // remain, which gives two whole samples.
    set32(wav, 40, 0xFFFFFFFF);
    wav.pop_back();
    ASSERT_TRUE(decodeWav(wav.data(), wav.size(), pcm));
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{5, 6}));
}

TEST(DecodeWav, DamagedOrUnsupportedFilesFail)
{
    const auto good = makeWav(8000, 1, {1, 2, 3, 4});
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int width; // 2 or 4 bytes; 0 truncates the file to `at` bytes
    } cases[] = {
        {"truncated header", 11, 0, 0},
        {"no chunks", 12, 0, 0},
        {"fmt cut short", 30, 0, 0},
        {"no data chunk", 44, 0, 0},
        {"float samples", 20, 3, 2},
        {"three channels", 22, 3, 2},
        {"no channels", 22, 0, 2},
        {"24 bits", 34, 24, 2},
        {"zero rate", 24, 0, 4},
        {"block align", 32, 4, 2},
        {"fmt larger than the file", 16, 0x7FFFFFF0, 4},
        {"fmt too small", 16, 8, 4},
        {"empty data", 40, 0, 4},
    };
    // Each case starts from the good file and changes only one field or the length.
    for (const Case& c : cases) {
        auto bytes = good;
        if (c.width == 0)
            bytes.resize(c.at);
        else if (c.width == 2)
            set16(bytes, c.at, static_cast<uint16_t>(c.value));
        else
            set32(bytes, c.at, c.value);
        PcmSound pcm;
        EXPECT_FALSE(decodeSound(bytes.data(), bytes.size(), pcm)) << c.what;
    }
    auto wrongTag = good;
    // Offset 8 holds the form tag that follows RIFF and the size field.
    std::memcpy(wrongTag.data() + 8, "AVI ", 4);
    PcmSound pcm;
    EXPECT_FALSE(decodeSound(wrongTag.data(), wrongTag.size(), pcm));
    // data before fmt
    auto swapped = good;
    // Renames the first chunk, so a data chunk appears before any fmt chunk.
    std::memcpy(swapped.data() + 12, "data", 4);
    EXPECT_FALSE(decodeSound(swapped.data(), swapped.size(), pcm));
    EXPECT_FALSE(decodeSound(nullptr, 0, pcm));
}

TEST(DecodeOgg, RoundTripAndDamage)
{
    // A quarter second (11025 frames at 44100 Hz) of a 441 Hz sine at half amplitude, the same on
    // both channels.
    const auto ogg = makeOgg(44100, 2, sinePcm(44100, 11025, 2, 441, 0.5f));
    PcmSound pcm;
    ASSERT_TRUE(decodeSound(ogg.data(), ogg.size(), pcm));
    EXPECT_EQ(pcm.rate, 44100u);
    EXPECT_EQ(pcm.channels, 2u);
    EXPECT_EQ(pcm.frames(), 11025u);
    double peak = 0;
    for (int16_t s : pcm.samples)
        peak = std::max(peak, std::abs(double(s)));
    // Lossy coding moves the peak, so it only has to land within a tenth of full scale of 0.5 *
    // 32767.
    EXPECT_NEAR(peak, 0.5 * 32767, 0.1 * 32767);

    // Cut anywhere: never a crash, and a cut inside the headers fails.
    for (size_t cut : {size_t(4), size_t(30), size_t(100), ogg.size() / 2, ogg.size() - 1}) {
        std::vector<uint8_t> part(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(cut));
        PcmSound p;
        const bool ok = decodeSound(part.data(), part.size(), p);
        // Only cuts of 100 bytes or fewer must fail; a longer cut may decode a leading part of the
        // sound.
        if (cut <= 100) {
            EXPECT_FALSE(ok) << cut;
        }
        if (ok) {
            EXPECT_LE(p.frames(), 11025u);
        }
    }
    // A page signature followed by filler bytes.
    std::string garbage = "OggS" + std::string(200, '\x11');
    EXPECT_FALSE(decodeSound(reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size(), pcm));
}

TEST(OggReader, ReadsSeeksAndStopsAtTheEnd)
{
    const auto ogg = makeOgg(22050, 1, sinePcm(22050, 5000, 1, 300, 0.5f));
    cOggReader reader;
    ASSERT_TRUE(reader.open(ogg.data(), ogg.size()));
    EXPECT_EQ(reader.rate(), 22050u);
    EXPECT_EQ(reader.channels(), 1u);
    EXPECT_EQ(reader.totalFrames(), 5000u);
    std::vector<int16_t> buffer(8000);
    // The buffer is larger than the sound, so the first read returns all 5000 mono frames and the
    // next returns 0 at the end.
    EXPECT_EQ(reader.read(buffer.data(), 8000), 5000u);
    EXPECT_EQ(reader.read(buffer.data(), 8000), 0u);
    // Seeking to frame 4000 leaves 1000 of the 5000 frames to read.
    ASSERT_TRUE(reader.seek(4000));
    EXPECT_EQ(reader.read(buffer.data(), 8000), 1000u);
    // One frame past the total must be refused.
    EXPECT_FALSE(reader.seek(5001));
    EXPECT_FALSE(reader.open(ogg.data(), ogg.size())) << "opened once only";
}

// Codebooks that the headers accept but the decoder cannot be built from: the library keeps the
// half-built books and a second try (a read after a failed seek, a read after a failed read)
// divides by zero. Every path gives up at the first failure.
TEST(OggReader, ADecoderThatCannotBeBuiltIsNeverTriedAgain)
{
    const auto ogg = overfullCodebook(makeOgg(22050, 2, sinePcm(22050, 4000, 2, 440, 0.5f)));
    PcmSound pcm;
    EXPECT_FALSE(decodeSound(ogg.data(), ogg.size(), pcm));
    cOggReader reader;
    EXPECT_FALSE(reader.open(ogg.data(), ogg.size()));
    // Room for 4096 stereo frames.
    std::vector<int16_t> buffer(2 * 4096);
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(reader.seek(0));
        EXPECT_EQ(reader.read(buffer.data(), 4096), 0u);
    }
}
