#include "ipc/channel/frame.h"

#include <charconv>
#include <cstring>

namespace ipc::channel {

namespace {

constexpr char kMagic[4] = {'R', 'L', 'V', '1'};
// Frames at least this large are handed over without copying; buffers above it are shrunk back.
constexpr std::size_t kMoveAboveBytes = 1u << 20;

void putLittleEndian(char *at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char(value >> (8 * i));
}

std::uint32_t getLittleEndian(const char *at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(at[i])) << (8 * i);
    return value;
}

} // namespace

std::array<char, kFrameHeaderSize> encodeFrameHeader(std::int32_t kind, std::uint32_t length)
{
    std::array<char, kFrameHeaderSize> header {};
    std::memcpy(header.data(), kMagic, 4);
    putLittleEndian(header.data() + 4, static_cast<std::uint32_t>(kind));
    putLittleEndian(header.data() + 8, length);
    return header;
}

void FrameDecoder::append(const char *data, std::size_t size)
{
    // Drop what earlier frames used only once it dominates, so appends stay amortised O(1).
    if (m_consumed > 0 && m_consumed >= m_buffer.size() / 2)
        compact();
    m_buffer.append(data, size);
}

void FrameDecoder::compact()
{
    m_buffer.erase(0, m_consumed);
    m_consumed = 0;
}

std::optional<std::uint32_t> FrameDecoder::announcedLength() const
{
    if (m_buffer.size() - m_consumed < kFrameHeaderSize)
        return std::nullopt;
    return getLittleEndian(m_buffer.data() + m_consumed + 8);
}

void FrameDecoder::reserveAnnounced()
{
    const auto length = announcedLength();
    if (!length || *length > m_maxFrameBytes)
        return;
    compact();
    m_buffer.reserve(kFrameHeaderSize + *length);
}

FrameDecoder::Status FrameDecoder::next(ChannelMessage &message)
{
    const std::size_t available = m_buffer.size() - m_consumed;
    if (available < kFrameHeaderSize)
        return Status::NeedMore;
    const char *header = m_buffer.data() + m_consumed;
    if (std::memcmp(header, kMagic, 4) != 0)
        return Status::Invalid;
    const std::uint32_t length = getLittleEndian(header + 8);
    if (length > m_maxFrameBytes)
        return Status::TooLarge;
    if (available < kFrameHeaderSize + length)
        return Status::NeedMore;
    message.kind = static_cast<std::int32_t>(getLittleEndian(header + 4));
    const std::size_t end = m_consumed + kFrameHeaderSize + length;
    if (m_consumed == 0 && length >= kMoveAboveBytes) {
        // A large frame that fills the buffer becomes the message itself instead of a second copy.
        std::string rest = m_buffer.substr(end);
        message.bytes = std::move(m_buffer);
        message.bytes.resize(end);
        message.bytes.erase(0, kFrameHeaderSize);
        m_buffer = std::move(rest);
        return Status::Frame;
    }
    message.bytes.assign(header + kFrameHeaderSize, length);
    m_consumed = end;
    // Room made for a large frame is given back once it is done.
    if (m_buffer.capacity() > kMoveAboveBytes && m_buffer.size() - m_consumed < kMoveAboveBytes) {
        m_buffer = m_buffer.substr(m_consumed);
        m_consumed = 0;
    }
    return Status::Frame;
}

std::string int32MessageText(std::int32_t value)
{
    return std::to_string(value);
}

std::optional<std::int32_t> parseInt32MessageText(std::string_view text)
{
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    // from_chars itself takes a leading '-' and nothing else before the digits.
    if (text.empty() || (plus && !(text.front() >= '0' && text.front() <= '9')))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace ipc::channel
