// A stand-in for the desktop's text viewer, so that a test sees what the program opens in it.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// While it lives, the "xdg-open" found first along PATH is one that only records its
// arguments, one a line.
class TextViewerStandIn {
public:
    TextViewerStandIn();
    ~TextViewerStandIn();
    TextViewerStandIn(const TextViewerStandIn&) = delete;
    TextViewerStandIn& operator=(const TextViewerStandIn&) = delete;

    // What it has been asked to open so far.
    QStringList Opened() const;
    // Waits up to five seconds for `count` of them; returns what there is then.
    QStringList WaitFor(int count) const;

private:
    QTemporaryDir bin_;
    QString record_;
    QByteArray oldPath_;
};

} // namespace testsupport
