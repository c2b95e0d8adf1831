#include "DecodeAhead.h"

#include "frame/ImagingKit.h"
#include "graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <thread>

TKitPicture ReadWithImagingKit(const std::string& path)
{
    if (!pImgKitFileType || !pImgKitFileLoad || !pImgKitDisplayHdc || !pImgKitMemFree) return {};
    uint8_t info[64] = {};
    if (!pImgKitFileType(path.c_str(), info)) return {};
    TKitPicture p;
    std::memcpy(&p.width, info + 4, 4);
    std::memcpy(&p.height, info + 8, 4);
    // No decode of a picture that no bitmap could take.
    if (p.width <= 0 || p.height <= 0 || !vcl::TBitmap::SizeWithinBound(p.width, p.height)) return {};
    p.image = pImgKitFileLoad(path.c_str(), "", "");
    return p;
}

// A few pictures ahead: each of a photo's may hold tens of megabytes until its cell is drawn.
TDecodeAhead::TDecodeAhead(std::vector<std::string> paths)
    : ahead_(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4))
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
        running_[started_] = std::async(std::launch::async, ReadWithImagingKit, paths_[started_]);
}

bool TDecodeAhead::Take(const std::string& path, TKitPicture& picture)
{
    if (next_ >= paths_.size() || paths_[next_] != path) return false;
    auto reading = running_.find(next_++);
    picture = reading->second.get();
    running_.erase(reading);
    StartAhead();
    return true;
}
