// Every modal interaction passes through here. The program shows real dialogs; a test
// installs a responder that sees what would be shown and answers in the user's place.
#pragma once

#include "vcl/System.h"

#include <functional>

namespace vcl {

class TForm;
class TComponent;

struct ModalCall {
    enum Kind { Message, MessageDlg, ExceptionBox, Form, OpenDialog, SaveDialog, ColorDialog, FontDialog,
                InputQuery, PrintDialog, PrinterSetupDialog, FolderBrowser };
    Kind kind = Message;
    AnsiString text;              // the message, or the form's caption
    AnsiString caption;           // the box's title
    TForm* form = nullptr;        // Form: shown and waiting for its ModalResult
    TComponent* dialog = nullptr; // common dialogs: the component (set its results)
    int dialogType = 0;           // MessageDlg: mtWarning ...
    int buttons = 0;              // MessageDlg: mbYes | mbNo ...
    AnsiString* value = nullptr;  // InputQuery: the text to edit; FolderBrowser: the chosen folder ("" for a virtual one)
};

// Returns the result the call gives: a modal result, or 1/0 for accepted/cancelled dialogs.
using ModalResponder = std::function<int(ModalCall&)>;

// Installs a responder (an empty one restores the real dialogs); returns the previous one.
ModalResponder SetModalResponder(ModalResponder responder);
bool HasModalResponder();
// Hands a call to the responder; false when none is installed (show the real dialog).
bool RespondModal(ModalCall& call, int& result);

} // namespace vcl
