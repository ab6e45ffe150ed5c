/*
 * Decodes JPEG data with libjpeg into an opaque ARGB image. libjpeg reports fatal errors through a
 * callback that must not return, so onError stores the library's message in the job and longjmps
 * back to run. run then destroys the decompressor and returns false, and decodeJpeg turns that
 * into cGpuError. The job is created by decodeJpeg and holds all state the decode touches, so the
 * jump crosses no destructor inside run.
 */
#include "platform/gpu/imageDecoders.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <memory>

namespace platform {
namespace {

// Everything the decode touches lives here, so a jump back from the library skips no destructor.
struct JpegJob {
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    std::jmp_buf jump;
    // Sized by the library's longest formatted message.
    char message[JMSG_LENGTH_MAX] = {};
    Image image;
    // One scanline of RGB bytes, reused for every row.
    std::vector<uint8_t> row;
};

void onError(j_common_ptr info)
{
    // client_data is set to the job by run before any library call.
    auto* job = static_cast<JpegJob*>(info->client_data);
    (*info->err->format_message)(info, job->message);
    std::longjmp(job->jump, 1);
}

// Warnings and trace messages are dropped rather than printed by the library's default handler.
void onMessage(j_common_ptr) {}

// Returns false with the library's message in the job; the job owns nothing that needs unwinding.
bool run(JpegJob& job, const uint8_t* data, size_t size)
{
    job.info.err = jpeg_std_error(&job.error);
    job.error.error_exit = onError;
    job.error.output_message = onMessage;
    job.info.client_data = &job;
    // setjmp returns nonzero only when onError jumps back here.
    if (setjmp(job.jump)) {
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    jpeg_create_decompress(&job.info);
    jpeg_mem_src(&job.info, data, static_cast<unsigned long>(size));
    // TRUE makes a stream with no image an error.
    jpeg_read_header(&job.info, TRUE);
    // Size is checked before decompression starts, so no oversized buffer is allocated.
    if (job.info.image_width == 0 || job.info.image_height == 0 || job.info.image_width > maxImageSide ||
        job.info.image_height > maxImageSide) {
        std::snprintf(job.message, sizeof job.message, "size %u x %u is not accepted", job.info.image_width,
                      job.info.image_height);
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    // Asks the library for RGB output; the check below confirms three components.
    job.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&job.info);
    const uint32_t w = job.info.output_width, h = job.info.output_height;
    if (job.info.output_components != 3 || w == 0 || h == 0 || w > maxImageSide || h > maxImageSide) {
        std::snprintf(job.message, sizeof job.message, "unexpected output layout");
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    job.image.width = w;
    job.image.height = h;
    job.image.pixels.assign(size_t(w) * h, 0);
    job.row.assign(size_t(w) * 3, 0);
    while (job.info.output_scanline < h) {
        // The row index is read before the call, because reading advances output_scanline.
        const uint32_t y = job.info.output_scanline;
        JSAMPROW rows[1] = {job.row.data()};
        // A short read ends the loop and leaves the remaining rows as zero words.
        if (jpeg_read_scanlines(&job.info, rows, 1) != 1)
            break;
        uint32_t* dst = job.image.pixels.data() + size_t(y) * w;
        for (uint32_t x = 0; x < w; ++x)
            dst[x] =
                0xFF000000u | uint32_t(job.row[x * 3]) << 16 | uint32_t(job.row[x * 3 + 1]) << 8 | job.row[x * 3 + 2];
    }
    jpeg_finish_decompress(&job.info);
    jpeg_destroy_decompress(&job.info);
    return true;
}

} // namespace

Image decodeJpeg(const uint8_t* data, size_t size)
{
    if (size < 4)
        throw cGpuError("JPEG image cannot be read: the data is too short.");
    auto job = std::make_unique<JpegJob>();
    // The message comes either from onError or from the snprintf calls in run.
    if (!run(*job, data, size))
        throw cGpuError(std::string("JPEG image cannot be read: ") + job->message);
    return std::move(job->image);
}

} // namespace platform
