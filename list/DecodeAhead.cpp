#include "DecodeAhead.h"

#include <algorithm>
#include <thread>
#include <utility>

// A few pictures ahead: each of a photo's may hold tens of megabytes until its cell is drawn.
TDecodeAhead::TDecodeAhead(std::vector<std::string> paths, TRead read)
    : read_(std::move(read)), ahead_(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4))
{
    for (std::string& p : paths)
        if (!p.empty()) paths_.push_back(std::move(p));
    StartAhead();
}

TDecodeAhead::~TDecodeAhead()
{
    for (auto& [index, reading] : running_) {
        const TKitPicture p = reading.get();
        if (p.image && pImgKitMemFree) pImgKitMemFree(p.image);
    }
}

void TDecodeAhead::StartAhead()
{
    for (; started_ < paths_.size() && started_ < next_ + ahead_; ++started_)
        running_[started_] = std::async(std::launch::async, [this, path = paths_[started_]] { return read_(path); });
}

bool TDecodeAhead::Take(const std::string& path, TKitPicture& picture)
{
    if (next_ >= paths_.size() || paths_[next_] != path) return false;
    auto reading = running_.find(next_++);
    // The next file starts before the wait: woken late, this thread would leave a worker idle.
    StartAhead();
    picture = reading->second.get();
    running_.erase(reading);
    return true;
}
