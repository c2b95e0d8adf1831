// setup: installs Zembra into a folder of the user's choice.
#include "setup/Frame.h"

int main(int argc, char** argv) { return RunApplication(argc, argv, FrameForm); }
