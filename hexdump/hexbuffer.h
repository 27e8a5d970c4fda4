#pragma once
// The hex viewer's read window over its byte source: 65,520 bytes of the source kept in memory,
// re-read only when a byte outside them is asked for, so only what is drawn is ever read.
#include "components/bytesource.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace nibblet {

class TBuffer
{
public:
    static constexpr std::int64_t Capacity = 0xFFF0;

    // Reads the first window at once; the source's size is taken now.
    explicit TBuffer(std::shared_ptr<ByteSource> Stream);

    struct Located
    {
        std::int64_t index = 0;     // in Window()
        std::int64_t available = 0; // bytes of the window from index on; 0 for none
    };
    // Wanted bytes from Offset, at most half the capacity. Moving forward the new window starts
    // at Offset; moving backward it is laid around Offset, so scrolling up re-reads once per
    // half window instead of once per row, and a jump back still reads once.
    Located LocateInWindow(std::int64_t Offset, std::int64_t Wanted);

    const unsigned char *Window() const { return m_window.data(); }
    std::int64_t Size() const { return m_size; }
    std::int64_t WindowStart() const { return m_windowStart; }
    std::int64_t BytesInWindow() const { return m_valid; }
    // Reads of the source since creation.
    std::int64_t Reads() const { return m_reads; }
    ByteSource *Stream() const { return m_stream.get(); }
    const std::shared_ptr<ByteSource> &SharedStream() const { return m_stream; }

private:
    void ReadWindow(std::int64_t Start);

    std::vector<unsigned char> m_window;
    std::shared_ptr<ByteSource> m_stream;
    std::int64_t m_size = 0;
    std::int64_t m_valid = 0;
    std::int64_t m_windowStart = 0;
    std::int64_t m_reads = 0;
};

} // namespace nibblet
