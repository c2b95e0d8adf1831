// Streams: the abstract TStream, files (TFileStream) and memory blocks (TMemoryStream).
#pragma once

#include "vcl/Property.h"
#include "vcl/System.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vcl {

enum TSeekOrigin { soFromBeginning = 0, soFromCurrent = 1, soFromEnd = 2 };
constexpr TSeekOrigin soBeginning = soFromBeginning, soCurrent = soFromCurrent, soEnd = soFromEnd;

class TStream {
public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream() = default;

    // Bytes actually moved; 0 at the end or for a count <= 0.
    virtual int Read(void* buffer, int count) = 0;
    virtual int Write(const void* buffer, int count) = 0;
    // New position, or -1 (position unchanged) for one before the start.
    virtual int64_t Seek(int64_t offset, int origin) = 0;
    virtual void SetSize(int64_t size) = 0;          // raises EStreamError on failure

    // Exactly `count` bytes or EReadError / EWriteError.
    void ReadBuffer(void* buffer, int count);
    void WriteBuffer(const void* buffer, int count);
    // Copies `count` bytes from the source's position (0: the whole source from its start).
    int64_t CopyFrom(TStream* source, int64_t count);

    int64_t GetPosition() const;
    void SetPosition(int64_t pos);
    int64_t GetSize() const;
    VCL_PROP(TStream, int64_t, Position);
    VCL_PROP(TStream, int64_t, Size);
};

constexpr int fmOpenRead = 0x0000;
constexpr int fmOpenWrite = 0x0001;
constexpr int fmOpenReadWrite = 0x0002;
constexpr int fmShareCompat = 0x0000;      // sharing modes are accepted and not enforced
constexpr int fmShareExclusive = 0x0010;
constexpr int fmShareDenyWrite = 0x0020;
constexpr int fmShareDenyRead = 0x0030;
constexpr int fmShareDenyNone = 0x0040;
constexpr int fmCreate = 0xFF00;           // create or truncate, then read and write

class TFileStream : public TStream {
public:
    // Raises EFOpenError, or EFCreateError for fmCreate: Cannot open file "name".
    TFileStream(const AnsiString& fileName, int mode);
    ~TFileStream() override;

    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;
    int64_t Seek(int64_t offset, int origin) override;
    void SetSize(int64_t size) override;
    int Handle() const { return fd_; }
    const AnsiString& FileName() const { return name_; }

private:
    int fd_ = -1;
    AnsiString name_;
};

class TMemoryStream : public TStream {
public:
    int Read(void* buffer, int count) override;
    // Writing past the end grows the block (a gap reads as zeros).
    int Write(const void* buffer, int count) override;
    int64_t Seek(int64_t offset, int origin) override;
    void SetSize(int64_t size) override;             // the position stays inside
    void Clear();

    void* Memory() { return data_.data(); }
    const void* Memory() const { return data_.data(); }
    void LoadFromStream(TStream* stream);            // the whole stream, position 0 after
    void SaveToStream(TStream* stream) const;
    void LoadFromFile(const AnsiString& fileName);
    void SaveToFile(const AnsiString& fileName) const;

private:
    std::vector<uint8_t> data_;
    int64_t pos_ = 0;
};

// Takes one piece of a file being written; false when it cannot be written.
using TPieceWriter = std::function<bool(const char* data, size_t size)>;
// Writes a new file of that name: `produce` hands the file's pieces to the writer it is given
// and says whether it made them all. The new file replaces the old one only when it is whole,
// so a failed or interrupted save leaves the old file as it was. Raises EFCreateError when no
// file can be made there, EWriteError when a piece or the replacement fails.
void ReplaceFile(const AnsiString& fileName, const std::function<bool(const TPieceWriter&)>& produce);

} // namespace vcl
