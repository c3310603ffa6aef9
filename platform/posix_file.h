#pragma once

#include <cstddef>

namespace q415v {

// An owned file descriptor with the two loops every caller of read and write needs.
class PosixFile {
public:
    PosixFile() = default;
    explicit PosixFile(int fd) : m_fd(fd) {}
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;
    PosixFile(PosixFile&& other) noexcept
        : m_fd(other.Release()), m_readFailed(other.m_readFailed) {}
    PosixFile& operator=(PosixFile&& other) noexcept {
        if (this != &other) {
            Close();
            m_fd = other.Release();
            m_readFailed = other.m_readFailed;
        }
        return *this;
    }
    ~PosixFile() { Close(); }

    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    void Close();
    int Release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

    // Reads until count bytes arrived or the file ended; returns the number read. A read
    // error ends the reading too and is remembered for ReadFailed.
    std::size_t ReadUpTo(unsigned char* data, std::size_t count);
    bool ReadFailed() const { return m_readFailed; }
    // Writes all count bytes; false on any error.
    bool WriteAll(const unsigned char* data, std::size_t count);
    bool SeekTo(long long offset);

private:
    int m_fd = -1;
    bool m_readFailed = false;
};

} // namespace q415v
