#pragma once
// The nesting of wait levels: which ShowWaitForm counted, and when the window may close.
#include <cstdint>
#include <vector>

class WaitNesting
{
public:
    // count is the shared level counter this nesting keeps.
    explicit WaitNesting(std::int32_t &count) : m_count(count) {}

    // Opens a level; a level opened without a visible anchor is remembered but not counted, so
    // its close cannot end an outer level. Returns whether it counted.
    bool open(bool anchorShowing);
    // Closes the innermost level; a close without an open level changes nothing. Returns true
    // when no counted level is left, that is when the window is to close.
    bool close();

    std::int32_t count() const { return m_count; }

private:
    std::int32_t &m_count;
    std::vector<bool> m_counted;
};
