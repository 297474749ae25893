#pragma once
// The label texts of a LabelTable end to end, in one buffer. Unlike a std::string it lets
// a label be written into room already reserved with a few moves of its bytes, so that
// storing the labels of a large file costs no library call per part. Room is reserved
// without being written: what is never filled costs address space, not memory.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace kuvix {

class LabelBuffer {
public:
    LabelBuffer() = default;
    LabelBuffer(const LabelBuffer& other) { *this = other; }
    LabelBuffer(LabelBuffer&& other) noexcept { swap(other); }
    LabelBuffer& operator=(const LabelBuffer& other)
    {
        if (this != &other) {
            LabelBuffer copy;
            copy.reserve(other.size_);
            copy.append(other.data(), other.size_);
            swap(copy);
        }
        return *this;
    }
    LabelBuffer& operator=(LabelBuffer&& other) noexcept
    {
        LabelBuffer taken(std::move(other.storage_), other.size_, other.capacity_);
        other.size_ = other.capacity_ = 0;
        swap(taken);
        return *this;
    }

    // Never null, so that an empty view of an empty buffer has a place.
    const char* data() const { return storage_ ? storage_.get() : ""; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }

    // Room for `bytes` in all; the text is kept, the buffer moves when it grows.
    void reserve(std::size_t bytes)
    {
        if (bytes <= capacity_)
            return;
        std::unique_ptr<char[]> grown(new char[bytes]);
        if (size_ != 0)
            std::memcpy(grown.get(), storage_.get(), size_);
        storage_ = std::move(grown);
        capacity_ = bytes;
    }
    void clear() { size_ = 0; }
    // Gives the storage back.
    void release() { LabelBuffer().swap(*this); }
    void swap(LabelBuffer& other) noexcept
    {
        std::swap(storage_, other.storage_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    // Appends `bytes` bytes at from, which must lie outside the buffer, into reserved room.
    void append(const char* from, std::size_t bytes)
    {
        assert(size_ + bytes <= capacity_);
        copyBytes(storage_.get() + size_, from, bytes);
        size_ += bytes;
    }
    // Appends bytes of the buffer itself, from offset on, into reserved room.
    void appendOwn(std::size_t offset, std::size_t bytes)
    {
        assert(size_ + bytes <= capacity_ && offset + bytes <= size_);
        std::memmove(storage_.get() + size_, storage_.get() + offset, bytes);
        size_ += bytes;
    }

private:
    LabelBuffer(std::unique_ptr<char[]> storage, std::size_t size, std::size_t capacity)
        : storage_(std::move(storage)), size_(size), capacity_(capacity)
    {
    }

    // Labels are short: up to sixteen bytes move in two moves that may overlap, so that
    // neither end is read or written beyond.
    static void copyBytes(char* to, const char* from, std::size_t bytes)
    {
        if (bytes >= 8 && bytes <= 16) {
            std::uint64_t head, tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + bytes - 8, 8);
            std::memcpy(to, &head, 8);
            std::memcpy(to + bytes - 8, &tail, 8);
        } else if (bytes >= 4 && bytes < 8) {
            std::uint32_t head, tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + bytes - 4, 4);
            std::memcpy(to, &head, 4);
            std::memcpy(to + bytes - 4, &tail, 4);
        } else if (bytes > 16) {
            std::memcpy(to, from, bytes);
        } else {
            for (std::size_t i = 0; i < bytes; ++i)
                to[i] = from[i];
        }
    }

    std::unique_ptr<char[]> storage_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace kuvix
