// What the benchmarks through the program's own windows share: the main window started as the
// program starts it, in a run with a folder of its own.
#pragma once

#include "frame/MdiFrame.h"
#include "view/MdiView.h"

#include "BestTimes.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace bench {

// Takes the benchmark library's flags (interleaved), then starts the application, offscreen
// unless told otherwise, with the registry stand-in and the Windows folder of this run under
// dir, and the main window created, shown and painted once.
inline void StartMainWindow(const QTemporaryDir& dir, int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZEMBRANT_PLATFORM_DIR", (dir.path() + "/platform").toUtf8());
    InitializeInterleaved(argc, argv);
    // Only the program name stays: the forms read the command line as files to open. The
    // application keeps the count for its life.
    static int qtArgc = 1;
    InitApplication(qtArgc, argv);

    Application->CreateForm(FrameForm);
    FrameForm->Show();
    QCoreApplication::processEvents();
}

// A filter dialog's life as its command gives it: made with the image window as owner (a slider
// dialog told its kind), shown modally through the seam and deleted.
template <class Form, int Kind = 0>
void DialogLife()
{
    auto* dialog = new Form(ActiveView);
    if constexpr (requires { dialog->FilterKind; }) dialog->FilterKind = Kind;
    dialog->ShowModal();
    delete dialog;
}

} // namespace bench
