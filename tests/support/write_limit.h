#pragma once
// A full disk for one test: while a WriteLimit lives, no file of this process can grow
// beyond the given number of bytes; a write past it fails with "File too large" (EFBIG)
// after the bytes that fit, as a write on a full disk fails after the blocks that were
// free. Works for the superuser too, needs no special filesystem.
#include <csignal>
#include <sys/resource.h>

namespace kuvix {

class WriteLimit {
public:
    explicit WriteLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;
    ~WriteLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace kuvix
