#pragma once
// Where the text view's lines lie in the processed file, found without a copy of its bytes. Text
// mode ends at the first zero byte and breaks lines at CR LF, a lone CR or a lone LF; ASCII mode
// is one line of every byte. Only every Stride-th line start is kept, so even a file of nothing
// but line ends costs an eighth of its size; the lines on screen are found from the nearest one.
#include <cstdint>
#include <memory>
#include <vector>

class ByteSource;

namespace pagelyn {

// Columns a tab moves to the next multiple of.
constexpr int TabColumns = 8;

// The columns Bytes take from column Column on (tabs expanded); the column after them.
std::int64_t ColumnAfter(std::int64_t Column, const char *Bytes, std::int64_t Count);

struct TextLine
{
    std::int64_t start = 0;  // offset of the line's first byte
    std::int64_t length = 0; // bytes, without the line break
};

class TextLines
{
public:
    static constexpr std::int64_t Stride = 64;

    // An empty text: one empty line.
    TextLines() = default;

    bool AsciiMode() const { return m_ascii; }
    std::int64_t Count() const { return m_count; }
    // One past the text's last byte: the first zero byte in text mode, else the size.
    std::int64_t End() const { return m_end; }
    // The widest line, in columns.
    std::int64_t MaxColumns() const { return m_maxColumns; }
    // Up to Count lines from line First on, read from Source; fewer at the end of the text.
    std::vector<TextLine> Lines(ByteSource &Source, std::int64_t First, std::int64_t Count) const;
    std::size_t MemoryBytes() const { return m_starts.capacity() * sizeof(std::int64_t); }

private:
    friend class TextLineIndexer;
    std::vector<std::int64_t> m_starts{0}; // start of line k * Stride
    std::int64_t m_count = 1;
    std::int64_t m_end = 0;
    std::int64_t m_maxColumns = 0;
    bool m_ascii = false;
};

// Builds the lines in steps, so a caller can keep its windows answering in between.
class TextLineIndexer
{
public:
    TextLineIndexer(std::shared_ptr<ByteSource> Source, bool AsciiMode);

    // Looks at up to Budget more bytes; false once the whole text is indexed.
    bool Advance(std::int64_t Budget);
    std::int64_t Done() const { return m_pos; }
    std::int64_t Total() const { return m_size; }
    const TextLines &Lines() const { return m_lines; }
    TextLines Take() { return std::move(m_lines); }

private:
    void LineEnds(std::int64_t NextStart);

    std::shared_ptr<ByteSource> m_source;
    TextLines m_lines;
    std::vector<char> m_block;
    std::int64_t m_size = 0;
    std::int64_t m_pos = 0;
    std::int64_t m_columns = 0; // of the line being read
    bool m_pendingCr = false;   // the last byte read was a CR that may start a CR LF
    bool m_done = false;
};

} // namespace pagelyn
