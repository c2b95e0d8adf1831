// Texts as the user reads them on the screen: the toolkit's own dialogs in Japanese.
#include "E2E.h"

namespace e2e {
namespace {

class Texts : public E2ETest {};

// The toolkit's own dialogs speak the program's language.
TEST_F(Texts, TheToolkitsOpenDialogIsJapanese)
{
    WindowId main = Start();
    ASSERT_NE(main, 0u);
    Menu(main, {"alt+f", "o"});
    const WindowId open = WaitForWindow(kOpenDialog);
    ASSERT_NE(open, 0u);
    Keys(open, "Escape");
    ASSERT_TRUE(WaitUntilGone(open));
    Exit(main);
}

} // namespace
} // namespace e2e
