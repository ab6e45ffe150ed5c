#pragma once
// One read or write of a whole buffer through a file descriptor: a call that a
// signal interrupted is made again, a short one goes on from where it stopped.
#include <cerrno>
#include <cstddef>
#include <sys/types.h>

namespace platform {

// call is ::read or ::write. Stops once size bytes have moved, at the end of
// the file, or when a call fails (then failed is set, when given). The bytes
// moved.
template <typename Call, typename Byte>
size_t transferAll(Call call, int fd, Byte* data, size_t size, bool* failed = nullptr)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = call(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (failed)
                *failed = n < 0;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

} // namespace platform
