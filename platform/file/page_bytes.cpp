#include "platform/file/page_bytes.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace kuvix {

namespace {

std::size_t pageSize()
{
    static const std::size_t size = std::size_t(sysconf(_SC_PAGESIZE));
    return size;
}

// Below this the bytes live on the heap.
constexpr std::size_t mappedFrom = std::size_t(1) << 20;

std::size_t wholePages(std::size_t bytes)
{
    const std::size_t page = pageSize();
    return (bytes + page - 1) / page * page;
}

} // namespace

PageBytes::PageBytes(std::size_t capacity) { reserve(capacity); }

PageBytes::PageBytes(PageBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)), mapped_(std::exchange(other.mapped_, false))
{
}

PageBytes& PageBytes::operator=(PageBytes&& other) noexcept
{
    if (this != &other) {
        PageBytes old(std::move(*this));
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

PageBytes::~PageBytes()
{
    if (data_ == nullptr)
        return;
    if (mapped_)
        munmap(data_, capacity_);
    else
        std::free(data_);
}

void PageBytes::reserve(std::size_t capacity)
{
    if (capacity <= capacity_)
        return;
    if (capacity < mappedFrom) {
        // A short text has nothing worth giving back, and the heap serves it without the
        // system calls and fresh pages of a mapping of its own.
        void* bytes = std::realloc(data_, capacity);
        if (bytes == nullptr)
            throw std::bad_alloc();
        data_ = static_cast<char*>(bytes);
        capacity_ = capacity;
        return;
    }
    const std::size_t length = wholePages(capacity);
    if (length < capacity)
        throw std::bad_alloc();
    void* pages = mapped_ ? mremap(data_, capacity_, length, MREMAP_MAYMOVE)
                          : mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    // A file of megabytes is faulted in 2 MB at a time instead of 4 KB: fresh pages cost a
    // fault each on every load, which with small pages was a sixth of a load's time.
    madvise(pages, length, MADV_HUGEPAGE);
    if (!mapped_ && data_ != nullptr) {
        std::memcpy(pages, data_, size_);
        std::free(data_);
    }
    data_ = static_cast<char*>(pages);
    capacity_ = length;
    mapped_ = true;
}

void PageBytes::resize(std::size_t size)
{
    assert(size <= capacity_);
    size_ = size;
}

void PageBytes::giveBack(std::size_t from, std::size_t to)
{
    const std::size_t page = pageSize();
    const std::size_t begin = (from + page - 1) / page * page;
    const std::size_t end = std::min(to, capacity_) / page * page;
    if (!mapped_ || begin >= end)
        return;
    // Anonymous private pages given back read as zeros when touched again.
    madvise(data_ + begin, end - begin, MADV_DONTNEED);
}

} // namespace kuvix
