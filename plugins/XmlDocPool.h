#pragma once
// A small stock of empty XML documents that the readers and writers of XML texts borrow instead
// of making their own. Safe to use from several threads; a lent document belongs to its borrower
// until it is given back.
#include "platform/xmldocument.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct TXmlDocPoolEntry
{
    std::unique_ptr<platform::XmlDocument> Doc;
    bool InUse = false;
    std::int32_t Index = 0; // position in the pool when the entry was added
};

class TXmlDocPool
{
public:
    static constexpr std::int32_t MaxDocuments = 200;

    // Count is kept within 1..MaxDocuments.
    explicit TXmlDocPool(std::int32_t Count);
    TXmlDocPool(const TXmlDocPool &) = delete;
    TXmlDocPool &operator=(const TXmlDocPool &) = delete;

    // The first free document, or a new one while the pool holds fewer than MaxDocuments; null
    // when all MaxDocuments are lent. The document is always empty.
    platform::XmlDocument *Acquire();
    // Gives Doc back; it is replaced by a new empty document. A document the pool has not lent
    // (foreign, null or already given back) is left alone.
    void Release(platform::XmlDocument *Doc);

    std::int32_t Count() const;
    // The Index of the in-use entry that holds Doc.
    std::optional<std::int32_t> IndexOf(const platform::XmlDocument *Doc) const;

private:
    TXmlDocPoolEntry &AddDocument();

    mutable std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<TXmlDocPoolEntry>> m_entries;
};

// Borrows a document for one scope and gives it back at its end, also on an exception.
class TPooledXmlDoc
{
public:
    explicit TPooledXmlDoc(TXmlDocPool *Pool) : m_pool(Pool), m_doc(Pool ? Pool->Acquire() : nullptr) {}
    ~TPooledXmlDoc()
    {
        if (m_pool)
            m_pool->Release(m_doc);
    }
    TPooledXmlDoc(const TPooledXmlDoc &) = delete;
    TPooledXmlDoc &operator=(const TPooledXmlDoc &) = delete;
    platform::XmlDocument *get() const { return m_doc; }

private:
    TXmlDocPool *m_pool;
    platform::XmlDocument *m_doc;
};
