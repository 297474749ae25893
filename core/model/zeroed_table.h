#pragma once
// Storage for the large tables a load fills (points, label slots, line rows): a vector
// whose unused room always holds zero bytes, so that making room for n empty elements
// writes nothing. Fresh room comes zeroed from the system (calloc: a large table gets
// pages of its own that stay untouched, and so cost no memory, until the load writes
// them); an element that leaves the table is zeroed again. A load of a large file then
// does not hold the tables' pages and the whole file's text at the same time.
//
// Only for element types that are trivially copyable and whose value-initialised state
// is all zero bytes (every field 0, false or 0.0): such an element needs no construction
// in zeroed room.
#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace kuvix {

template <class T>
struct ZeroedAllocator {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    using value_type = T;

    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        void* storage = std::calloc(n, sizeof(T));
        if (storage == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(storage);
    }
    void deallocate(T* storage, std::size_t) noexcept { std::free(storage); }

    // An empty element in the table's room: the room is zero, which is its value.
    template <class U>
    void construct(U* place) noexcept
    {
#ifndef NDEBUG
        static const unsigned char zeros[sizeof(U)] = {};
        assert(std::memcmp(place, zeros, sizeof(U)) == 0 && "room of a zeroed table holds a stale element");
        alignas(U) unsigned char probe[sizeof(U)] = {};
        ::new (static_cast<void*>(probe)) U();
        assert(std::memcmp(probe, zeros, sizeof(U)) == 0 && "element type of a zeroed table is not zero when empty");
#else
        (void)place;
#endif
    }
    template <class U, class... Arguments>
    void construct(U* place, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }
    // An element leaving the table leaves zero room behind.
    template <class U>
    void destroy(U* place) noexcept
    {
        std::memset(static_cast<void*>(place), 0, sizeof(U));
    }

    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) noexcept { return true; }
};

template <class T>
using ZeroedVector = std::vector<T, ZeroedAllocator<T>>;

// The table with `size` empty elements. Its storage is kept when the new size needs at
// least half of it (a file loaded again fills pages it already has, and only the elements
// it held are cleared); the storage of a much larger earlier table is given back.
template <class T>
void refillZeroed(ZeroedVector<T>& table, std::size_t size)
{
    if (size < table.capacity() / 2) {
        ZeroedVector<T>(size).swap(table);
    } else {
        table.clear();
        table.resize(size);
    }
}

} // namespace kuvix
