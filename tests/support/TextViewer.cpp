#include "TextViewer.h"

#include <QFile>
#include <QThread>

namespace testsupport {

TextViewerStandIn::TextViewerStandIn() : record_(bin_.path() + "/args.txt"), oldPath_(qgetenv("PATH"))
{
    QFile script(bin_.path() + "/xdg-open");
    if (script.open(QIODevice::WriteOnly)) {
        script.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record_ + "'\n").toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", bin_.path().toUtf8() + ":" + oldPath_);
}

TextViewerStandIn::~TextViewerStandIn() { qputenv("PATH", oldPath_); }

QStringList TextViewerStandIn::Opened() const
{
    QFile f(record_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

QStringList TextViewerStandIn::WaitFor(int count) const
{
    QStringList got = Opened();
    for (int i = 0; i < 500 && got.size() < count; ++i) {
        QThread::msleep(10);
        got = Opened();
    }
    return got;
}

} // namespace testsupport
