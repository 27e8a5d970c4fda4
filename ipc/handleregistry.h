#pragma once
// The live objects behind relvane's handles. A handle that was never issued, was freed or belongs
// to the other kind of object is simply not found, so a stray handle cannot reach freed memory.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace relvane {

// Shared by all registries, so a server handle is never also a client handle; never 0, never reused.
inline std::atomic<std::uint64_t> g_nextHandle {1};

template <typename Object>
class HandleRegistry
{
public:
    std::uint64_t add(std::shared_ptr<Object> object)
    {
        const std::uint64_t handle = g_nextHandle++;
        std::lock_guard lock(m_mutex);
        m_objects.emplace(handle, std::move(object));
        return handle;
    }

    // Shared, so an object freed from inside one of its own callbacks lives until the call returns.
    std::shared_ptr<Object> find(std::uint64_t handle) const
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_objects.find(handle);
        return it == m_objects.end() ? nullptr : it->second;
    }

    std::shared_ptr<Object> remove(std::uint64_t handle)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_objects.find(handle);
        if (it == m_objects.end())
            return nullptr;
        auto object = std::move(it->second);
        m_objects.erase(it);
        return object;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::uint64_t, std::shared_ptr<Object>> m_objects;
};

} // namespace relvane
