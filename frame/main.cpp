// Zembra: the picture viewer and editor.
#include "frame/CommandLineReads.h"
#include "frame/MdiFrame.h"

int main(int argc, char** argv)
{
    StartCommandLineReads(argc, argv);
    return RunApplication(argc, argv, FrameForm);
}
