#pragma once
// Byte sources for the hex viewer's engine tests: bytes in memory, optionally failing from an
// offset on, as a vanished or unreadable file does.
#include "components/bytesource.h"

#include <algorithm>
#include <cstring>

class BytesSource : public ByteSource
{
public:
    explicit BytesSource(QByteArray Bytes, std::int64_t FailFrom = -1) : m_bytes(std::move(Bytes)), m_failFrom(FailFrom) {}
    std::int64_t Size() const override { return m_bytes.size(); }
    std::int64_t ReadAt(std::int64_t Offset, void *Buffer, std::int64_t Count) override
    {
        if (m_failFrom >= 0 && Offset + Count > m_failFrom)
            return -1;
        const std::int64_t n = std::max<std::int64_t>(0, std::min(Count, Size() - Offset));
        std::memcpy(Buffer, m_bytes.constData() + Offset, size_t(n));
        return n;
    }

private:
    QByteArray m_bytes;
    std::int64_t m_failFrom;
};
