#include "vcl/FileStream.h"

#include "win/InputFile.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

namespace vcl {

// ---- TStream --------------------------------------------------------------------------

void TStream::ReadBuffer(void* buffer, int count)
{
    if (count < 0 || Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int count)
{
    if (count < 0 || Write(buffer, count) != count) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream* source, int64_t count)
{
    if (count == 0) {
        source->SetPosition(0);
        count = source->GetSize();
    }
    if (count < 0) throw EReadError("Stream read error");
    std::vector<uint8_t> buf(static_cast<size_t>(std::min<int64_t>(count, 64 * 1024)));
    for (int64_t left = count; left > 0;) {
        int n = static_cast<int>(std::min<int64_t>(left, static_cast<int64_t>(buf.size())));
        source->ReadBuffer(buf.data(), n);
        WriteBuffer(buf.data(), n);
        left -= n;
    }
    return count;
}

// Seek moves nothing for soFromCurrent 0, so the getters are const in effect.
int64_t TStream::GetPosition() const { return const_cast<TStream*>(this)->Seek(0, soFromCurrent); }

void TStream::SetPosition(int64_t pos) { Seek(pos, soFromBeginning); }

int64_t TStream::GetSize() const
{
    TStream* self = const_cast<TStream*>(this);
    int64_t pos = self->Seek(0, soFromCurrent);
    int64_t size = self->Seek(0, soFromEnd);
    self->Seek(pos, soFromBeginning);
    return size;
}

// ---- TFileStream ----------------------------------------------------------------------

TFileStream::TFileStream(const AnsiString& fileName, int mode) : name_(fileName)
{
    const bool create = (mode & fmCreate) == fmCreate;
    int flags = O_CLOEXEC;
    if (create) flags |= O_RDWR | O_CREAT | O_TRUNC;
    else if ((mode & 3) == fmOpenWrite) flags |= O_WRONLY;
    else if ((mode & 3) == fmOpenReadWrite) flags |= O_RDWR;
    else flags |= O_RDONLY;

    if ((flags & O_ACCMODE) == O_RDONLY) {
        fd_ = win::OpenInputFile(fileName.c_str());
    } else {
        fd_ = fileName.IsEmpty() ? -1 : ::open(fileName.c_str(), flags, 0666);
        struct stat st;
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    if (fd_ < 0) {
        if (create) throw EFCreateError("Cannot create file \"" + fileName + "\"");
        throw EFOpenError("Cannot open file \"" + fileName + "\"");
    }
}

TFileStream::~TFileStream()
{
    if (fd_ >= 0) ::close(fd_);
}

int TFileStream::Read(void* buffer, int count)
{
    int done = 0;
    while (done < count) {
        ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

int TFileStream::Write(const void* buffer, int count)
{
    int done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

int64_t TFileStream::Seek(int64_t offset, int origin)
{
    int whence = origin == soFromCurrent ? SEEK_CUR : origin == soFromEnd ? SEEK_END : SEEK_SET;
    off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
    return r < 0 ? -1 : static_cast<int64_t>(r);
}

void TFileStream::SetSize(int64_t size)
{
    if (size < 0 || ::ftruncate(fd_, static_cast<off_t>(size)) != 0)
        throw EStreamError("Cannot set the size of \"" + name_ + "\"");
    if (Seek(0, soFromCurrent) > size) Seek(size, soFromBeginning);
}

// ---- TMemoryStream --------------------------------------------------------------------

int TMemoryStream::Read(void* buffer, int count)
{
    const int64_t size = static_cast<int64_t>(data_.size());
    if (count <= 0 || pos_ >= size) return 0;
    int n = static_cast<int>(std::min<int64_t>(count, size - pos_));
    std::memcpy(buffer, data_.data() + pos_, static_cast<size_t>(n));
    pos_ += n;
    return n;
}

int TMemoryStream::Write(const void* buffer, int count)
{
    if (count <= 0) return 0;
    const size_t end = static_cast<size_t>(pos_) + static_cast<size_t>(count);
    try {
        if (end > data_.size()) data_.resize(end);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Out of memory while expanding memory stream");
    }
    std::memcpy(data_.data() + pos_, buffer, static_cast<size_t>(count));
    pos_ = static_cast<int64_t>(end);
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, int origin)
{
    int64_t base = origin == soFromCurrent ? pos_ : origin == soFromEnd ? static_cast<int64_t>(data_.size()) : 0;
    int64_t target = base + offset;
    if (target < 0) return -1;
    pos_ = target;
    return pos_;
}

void TMemoryStream::SetSize(int64_t size)
{
    if (size < 0) throw EStreamError("Invalid stream size");
    try {
        data_.resize(static_cast<size_t>(size));
    } catch (const std::exception&) {
        throw EOutOfMemory("Out of memory while expanding memory stream");
    }
    pos_ = std::min(pos_, size);
}

void TMemoryStream::Clear()
{
    data_.clear();
    pos_ = 0;
}

void TMemoryStream::LoadFromStream(TStream* stream)
{
    stream->SetPosition(0);
    const int64_t size = stream->GetSize();
    if (size < 0 || size > INT32_MAX) throw EReadError("Stream read error");
    SetSize(size);
    pos_ = 0;
    stream->ReadBuffer(data_.data(), static_cast<int>(size));
}

void TMemoryStream::SaveToStream(TStream* stream) const
{
    for (size_t done = 0; done < data_.size();) {
        const int n = static_cast<int>(std::min<size_t>(data_.size() - done, INT32_MAX));
        stream->WriteBuffer(data_.data() + done, n);
        done += static_cast<size_t>(n);
    }
}

void TMemoryStream::LoadFromFile(const AnsiString& fileName)
{
    TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&f);
}

void TMemoryStream::SaveToFile(const AnsiString& fileName) const
{
    TFileStream f(fileName, fmCreate);
    SaveToStream(&f);
}

// ---- ReplaceFile ----------------------------------------------------------------------

void ReplaceFile(const AnsiString& fileName, const std::function<bool(const TPieceWriter&)>& produce)
{
    // The temporary file lies beside the target, so the final rename stays on its file system.
    QSaveFile file(QFile::decodeName(fileName.c_str()));
    // Unbuffered: a failed write (a full disk) must show here; commit does not see one that
    // happens while it flushes a buffer, and would put the short file in place.
    if (fileName.IsEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFCreateError("Cannot create file \"" + fileName + "\"");
    const bool whole = produce([&file](const char* data, size_t size) {
        return file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
    });
    // Without commit the temporary file is removed and the target is never touched.
    if (!whole || !file.commit()) throw EWriteError("Stream write error");
}

} // namespace vcl
