#include "hexdump/hexbuffer.h"

#include <algorithm>

namespace nibblet {

TBuffer::TBuffer(std::shared_ptr<ByteSource> Stream)
    : m_window(size_t(Capacity))
    , m_stream(std::move(Stream))
{
    m_size = m_stream ? std::max<std::int64_t>(0, m_stream->Size()) : 0;
    ReadWindow(0);
}

void TBuffer::ReadWindow(std::int64_t Start)
{
    m_windowStart = Start;
    m_valid = 0;
    if (!m_stream || m_size == 0)
        return;
    ++m_reads;
    const std::int64_t n = m_stream->ReadAt(Start, m_window.data(), Capacity);
    m_valid = std::max<std::int64_t>(0, n);
}

TBuffer::Located TBuffer::LocateInWindow(std::int64_t Offset, std::int64_t Wanted)
{
    if (Wanted > Capacity / 2 || Offset < 0 || Offset >= m_size)
        return {};
    const std::int64_t want = std::max<std::int64_t>(1, std::min(Wanted, m_size - Offset));
    if (Offset < m_windowStart)
        ReadWindow(std::max<std::int64_t>(0, Offset - Capacity / 2));
    else if (Offset + want > m_windowStart + m_valid)
        ReadWindow(Offset);
    const std::int64_t index = Offset - m_windowStart;
    const std::int64_t available = m_valid - index;
    if (available <= 0)
        return {}; // the source failed or shrank
    return {index, available};
}

} // namespace nibblet
