#include "waitnesting.h"

bool WaitNesting::open(bool anchorShowing)
{
    m_counted.push_back(anchorShowing);
    if (anchorShowing)
        ++m_count;
    return anchorShowing;
}

bool WaitNesting::close()
{
    if (!m_counted.empty()) {
        if (m_counted.back() && m_count > 0)
            --m_count;
        m_counted.pop_back();
    }
    return m_count < 1;
}
