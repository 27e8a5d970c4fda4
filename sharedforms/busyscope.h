#pragma once
// Marks a command as running for its scope; a second one entered meanwhile sees it and leaves.
class TBusyScope
{
public:
    explicit TBusyScope(bool &busy) : m_busy(busy), m_entered(!busy) { m_busy = true; }
    ~TBusyScope()
    {
        if (m_entered)
            m_busy = false;
    }
    TBusyScope(const TBusyScope &) = delete;
    TBusyScope &operator=(const TBusyScope &) = delete;
    bool entered() const { return m_entered; }

private:
    bool &m_busy;
    bool m_entered;
};
