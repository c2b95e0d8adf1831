// JPEG and TIFF files of a list read through the imaging kit ahead of the cell being drawn,
// on worker threads, while the list draws its cells one by one in order.
#pragma once

#include "frame/ImagingKit.h"

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

class TDecodeAhead {
public:
    using TRead = std::function<TKitPicture(const std::string& path)>;
    // The files to read, in the order their cells are drawn (empty names are left out), each
    // read by `read` (the kit's own reading by default).
    explicit TDecodeAhead(std::vector<std::string> paths, TRead read = ReadPlainly);
    // Waits for the readings still running and frees every picture nobody took.
    ~TDecodeAhead();
    TDecodeAhead(const TDecodeAhead&) = delete;
    TDecodeAhead& operator=(const TDecodeAhead&) = delete;

    // The picture of the next file in order when `path` is that file: false for any other
    // (the caller reads that one itself). The caller frees the picture it takes.
    bool Take(const std::string& path, TKitPicture& picture);

private:
    static TKitPicture ReadPlainly(const std::string& path) { return DecodeWithImagingKit(path.c_str()); }
    void StartAhead();
    TRead read_;
    std::vector<std::string> paths_;
    std::map<size_t, std::future<TKitPicture>> running_;
    size_t next_ = 0;     // the first file not taken yet
    size_t started_ = 0;  // the first file not started yet
    size_t ahead_;
};
