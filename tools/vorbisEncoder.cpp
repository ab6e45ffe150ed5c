/*
 * Encodes interleaved float frames into an in-memory Ogg Vorbis stream using libvorbis at VBR
 * quality 0.4. The three header packets go first and are flushed onto their own pages. The samples
 * are then fed in chunks of at most 1024 frames, and each block is analysed and passed through the
 * bitrate manager. Every finished packet goes into the Ogg stream, and each completed page is
 * appended to out. A final zero-frame write ends the stream, and the closing flush emits whatever
 * page is still partly filled.
 */
#include "tools/vorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace tools {
namespace {

void writePages(ogg_stream_state& os, std::vector<uint8_t>& out, bool flush)
{
    ogg_page page;
    // The flush variant forces out a page even if it is not full, while pageout returns only pages
    // that are complete.
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
}

} // namespace

bool encodeVorbis(const std::vector<float>& samples, int channels, uint32_t rate, int serial,
                  const std::string& encoderTag, std::vector<uint8_t>& out)
{
    out.clear();
    if (channels <= 0)
        return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, static_cast<long>(rate), 0.4f) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    if (!encoderTag.empty())
        vorbis_comment_add_tag(&vc, "ENCODER", encoderTag.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing here makes the audio data begin on a new page after the headers, as Ogg Vorbis
    // streams require.
    writePages(os, out, true);

    const auto width = static_cast<size_t>(channels);
    // A trailing partial frame is dropped: 10 samples with 3 channels give 3 frames, and the last
    // value is ignored.
    const size_t frames = samples.size() / width;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // Once every frame is consumed n becomes 0, and that zero-length write ends the stream;
        // 2500 frames go in as 1024, 1024, 452, then 0.
        const size_t n = std::min<size_t>(1024, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (size_t c = 0; c < width; ++c)
                    buffer[c][i] = samples[(done + i) * width + c];
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n)); // 0 marks the end
        done += n;
        // The inner loops run even after the final zero-length write, so blocks still pending in
        // the encoder are drained before the loop stops.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                writePages(os, out, false);
            }
        }
        ended = n == 0;
    }
    writePages(os, out, true);

    // The encoder state is cleared in the reverse order of its initialisation.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}

} // namespace tools
