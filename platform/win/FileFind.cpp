/*
 * Searches a folder by reading it once and handing out the matches one at a time. FindFirstFile
 * does all the disk work and stores the results in a handle, so FindNextFile only steps through
 * that snapshot and does not notice later changes in the folder. The caller owns the handle until
 * FindClose deletes it.
 */
#include "FileFind.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

namespace win {

class FindHandle {
public:
    std::vector<FindData> entries;
    // Index of the entry to hand out next; equal to the size of entries once all are given.
    size_t next = 0;
};

namespace {
FindData toData(const QFileInfo& fi)
{
    FindData d;
    d.cFileName = fi.fileName().toStdString();
    if (fi.isDir()) d.dwFileAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    else d.dwFileAttributes |= FILE_ATTRIBUTE_ARCHIVE;
    // This reflects whether the current user may write, not a stored attribute.
    if (!fi.isWritable()) d.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    if (fi.fileName().startsWith('.')) d.dwFileAttributes |= FILE_ATTRIBUTE_HIDDEN;
    d.nFileSize = fi.isDir() ? 0 : static_cast<uint64_t>(fi.size());
    d.ftLastWriteTime = fi.lastModified().toSecsSinceEpoch();
    return d;
}
} // namespace

HFIND FindFirstFile(const std::string& pattern, FindData& data)
{
    QString p = QString::fromStdString(pattern);
    int slash = static_cast<int>(p.lastIndexOf('/'));
    QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : p.left(slash));
    QString mask = p.mid(slash + 1);
    // Only * and ? are wild; every other character stands for itself.
    QString expr;
    for (QChar c : mask) {
        if (c == '*') expr += QStringLiteral(".*");
        else if (c == '?') expr += '.';
        else expr += QRegularExpression::escape(QString(c));
    }
    // Anchoring makes the mask cover the whole name, so "*.spi" does not match "a.spi.bak".
    QRegularExpression re(QRegularExpression::anchoredPattern(expr),
                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    auto h = std::make_unique<FindHandle>();
    QDir dir(folder);
    const QFileInfoList list = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                 QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : list)
        if (re.match(fi.fileName()).hasMatch()) h->entries.push_back(toData(fi));
    // The handle is freed on this path and data stays untouched.
    if (h->entries.empty()) return nullptr;
    data = h->entries[h->next++];
    return h.release();
}

bool FindNextFile(HFIND h, FindData& data)
{
    if (!h || h->next >= h->entries.size()) return false;
    data = h->entries[h->next++];
    return true;
}

void FindClose(HFIND h) { delete h; }

bool GetFileAttributesExA(const std::string& path, FindData& data)
{
    QFileInfo fi(QString::fromStdString(path));
    if (path.empty() || !fi.exists()) return false;
    data = toData(fi);
    return true;
}

} // namespace win
