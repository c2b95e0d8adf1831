// Zembra: the picture viewer and editor.
#include "frame/MdiFrame.h"

int main(int argc, char** argv) { return RunApplication(argc, argv, FrameForm); }
