#pragma once
// Stands before the browser engine is given a local page: a page whose showing may not fit in
// the memory the machine has available is shown only when the user says so, and one that
// cannot fit is refused with a message, before the engine starts on it.
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace pagelyn {

class PageMemoryGuard
{
public:
    using MemorySource = std::function<std::optional<std::int64_t>()>;

    // The machine's available memory is read at each question; tests give their own figure.
    PageMemoryGuard();
    explicit PageMemoryGuard(MemorySource AvailableMemory);

    // True when the page at Path may be handed to the engine: it fits, or the user said "Yes".
    bool MayShow(const QString &Path) const;

private:
    MemorySource m_availableMemory;
};

// "457 MB", "33.8 GB": the sizes the questions name.
QString MemorySizeText(std::int64_t Bytes);

} // namespace pagelyn
