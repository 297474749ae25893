#pragma once
// Bytes in pages taken from the system for them alone (from a megabyte on), so that a reader that walks them
// once from the front can give back what lies behind it while it goes on: a large file
// then never needs its whole length in memory beside the tables it is read into.
#include <cstddef>

namespace kuvix {

class PageBytes {
public:
    PageBytes() = default;
    // Room for `capacity` bytes, none used yet. Throws std::bad_alloc when the system has no
    // room. Room never filled costs address space, not memory.
    explicit PageBytes(std::size_t capacity);
    PageBytes(PageBytes&& other) noexcept;
    PageBytes& operator=(PageBytes&& other) noexcept;
    PageBytes(const PageBytes&) = delete;
    PageBytes& operator=(const PageBytes&) = delete;
    ~PageBytes();

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }

    // Room for at least `capacity` bytes, keeping those used; the pages are moved by the
    // system, not copied. Throws std::bad_alloc when it has no room.
    void reserve(std::size_t capacity);
    // The bytes in use: at most capacity(). New bytes read as 0 unless written before.
    void resize(std::size_t size);

    // Gives the whole pages within [from, to) back to the system; their bytes read as 0
    // afterwards. Bytes of a page only partly in the range are kept. Bytes of less than a
    // megabyte are held on the heap and kept whole.
    void giveBack(std::size_t from, std::size_t to);

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0; // for a mapping its length, whole pages
    bool mapped_ = false;      // a mapping of its own, else heap memory
};

} // namespace kuvix
