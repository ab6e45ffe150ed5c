// Encodes float samples as an Ogg Vorbis stream (VBR, quality 0.4), for the
// sound tool and the audio tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// samples are interleaved frames of `channels` values in [-1, 1]; serial
// names the Ogg stream; an empty encoderTag writes no ENCODER comment.
// False, with out left empty, when the encoder refuses the rate or channels.
bool encodeVorbis(const std::vector<float>& samples, int channels, uint32_t rate, int serial,
                  const std::string& encoderTag, std::vector<uint8_t>& out);

} // namespace tools
