#include "plugins/XmlDocPool.h"

#include <algorithm>

TXmlDocPool::TXmlDocPool(std::int32_t Count)
{
    std::lock_guard lock(m_lock);
    const std::int32_t count = std::clamp(Count, std::int32_t(1), MaxDocuments);
    for (std::int32_t i = 0; i < count; ++i)
        AddDocument();
}

TXmlDocPoolEntry &TXmlDocPool::AddDocument()
{
    auto entry = std::make_unique<TXmlDocPoolEntry>();
    entry->Doc = std::make_unique<platform::XmlDocument>();
    entry->Index = std::int32_t(m_entries.size());
    m_entries.push_back(std::move(entry));
    return *m_entries.back();
}

platform::XmlDocument *TXmlDocPool::Acquire()
{
    std::lock_guard lock(m_lock);
    for (const auto &entry : m_entries)
        if (!entry->InUse) {
            entry->InUse = true;
            return entry->Doc.get();
        }
    if (std::int32_t(m_entries.size()) >= MaxDocuments)
        return nullptr;
    TXmlDocPoolEntry &entry = AddDocument();
    entry.InUse = true;
    return entry.Doc.get();
}

void TXmlDocPool::Release(platform::XmlDocument *Doc)
{
    if (!Doc)
        return;
    std::lock_guard lock(m_lock);
    for (const auto &entry : m_entries)
        if (entry->InUse && entry->Doc.get() == Doc) {
            entry->Doc = std::make_unique<platform::XmlDocument>();
            entry->InUse = false;
            return;
        }
}

std::int32_t TXmlDocPool::Count() const
{
    std::lock_guard lock(m_lock);
    return std::int32_t(m_entries.size());
}

std::optional<std::int32_t> TXmlDocPool::IndexOf(const platform::XmlDocument *Doc) const
{
    std::lock_guard lock(m_lock);
    for (const auto &entry : m_entries)
        if (entry->InUse && entry->Doc.get() == Doc)
            return entry->Index;
    return std::nullopt;
}
