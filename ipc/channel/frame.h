#pragma once
// The channel's wire format: a frame is the magic "RLV1", the message kind (int32) and the byte
// count (uint32), both little-endian, then the bytes unchanged; the server answers each frame with
// one byte. Integer messages travel as their decimal text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ipc::channel {

enum class IpcMessageType : std::int32_t { Text = 1, Int32 = 2 };

struct ChannelMessage
{
    std::int32_t kind = 0;
    std::string bytes;
};

inline constexpr std::size_t kFrameHeaderSize = 12;
// Far above any log line; a larger frame is refused instead of being buffered without end.
inline constexpr std::uint32_t kMaxFrameBytes = 64u << 20;
inline constexpr char kAnswerQueued = 1;
inline constexpr char kAnswerRefused = 0;

std::array<char, kFrameHeaderSize> encodeFrameHeader(std::int32_t kind, std::uint32_t length);

// Splits a byte stream into frames.
class FrameDecoder
{
public:
    enum class Status { NeedMore, Frame, Invalid, TooLarge };

    explicit FrameDecoder(std::uint32_t maxFrameBytes = kMaxFrameBytes) : m_maxFrameBytes(maxFrameBytes) {}

    void append(const char *data, std::size_t size);
    // Frame: `message` holds the next frame. Invalid and TooLarge leave the stream unusable.
    Status next(ChannelMessage &message);

    // After NeedMore: the byte count the next frame's header announced; nothing before its header.
    std::optional<std::uint32_t> announcedLength() const;
    // Makes room for the whole announced frame at once, so it is not grown (and copied) in steps.
    void reserveAnnounced();
    // Bytes of a frame begun but not complete.
    bool inFrame() const { return m_buffer.size() > m_consumed; }
    // Memory held now.
    std::size_t heldBytes() const { return m_buffer.capacity(); }

private:
    void compact();

    std::uint32_t m_maxFrameBytes;
    std::string m_buffer;
    std::size_t m_consumed = 0;
};

// "-2147483648" and the like: a minus sign for negative values, no sign, blanks or leading zeros.
std::string int32MessageText(std::int32_t value);
// Strict decimal: an optional sign and digits only, within the int32 range.
std::optional<std::int32_t> parseInt32MessageText(std::string_view text);

} // namespace ipc::channel
