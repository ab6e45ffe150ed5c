/*
 * Owns one POSIX descriptor, with -1 meaning none, and closes it on destruction or reset; a move
 * hands ownership over and leaves the source at -1, and copying is forbidden, so no descriptor is
 * closed twice.
 */
#pragma once
// An open file descriptor, closed when dropped.
#include <unistd.h>

#include <utility>

namespace winshell {

class cDescriptor {
public:
    cDescriptor() = default;
    explicit cDescriptor(int descriptor) : m_descriptor(descriptor) {}
    ~cDescriptor() { reset(); }
    cDescriptor(cDescriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    cDescriptor& operator=(cDescriptor&& other) noexcept
    {
        // A self-move must not close the descriptor it keeps.
        if (this != &other) {
            reset();
            m_descriptor = std::exchange(other.m_descriptor, -1);
        }
        return *this;
    }
    cDescriptor(const cDescriptor&) = delete;
    cDescriptor& operator=(const cDescriptor&) = delete;

    int get() const { return m_descriptor; }
    bool isOpen() const { return m_descriptor >= 0; }
    void reset()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
    }

private:
    int m_descriptor = -1;
};

} // namespace winshell
