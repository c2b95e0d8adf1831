// The classes that form resources may name.
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ExtImage.h"
#include "vcl/FileCtrl.h"
#include "vcl/FormReader.h"
#include "vcl/Menus.h"
#include "vcl/Printers.h"
#include "vcl/StdCtrls.h"

namespace vcl {

template <class T>
static void reg(const char* name)
{
    RegisterComponentClass(name, [](TComponent* owner) -> TComponent* { return new T(owner); });
}

void RegisterLayerClasses()
{
    reg<TLabel>("TLabel");
    reg<TButton>("TButton");
    reg<TEdit>("TEdit");
    reg<TMaskEdit>("TMaskEdit");
    reg<TPanel>("TPanel");
    reg<TBevel>("TBevel");
    reg<TStatusBar>("TStatusBar");
    reg<TProgressBar>("TProgressBar");
    reg<TUpDown>("TUpDown");
    reg<TTrackBar>("TTrackBar");
    reg<TPageControl>("TPageControl");
    reg<TTabSheet>("TTabSheet");
    reg<TRadioButton>("TRadioButton");
    reg<TCheckBox>("TCheckBox");
    reg<TRadioGroup>("TRadioGroup");
    reg<TDriveComboBox>("TDriveComboBox");
    reg<TDirectoryListBox>("TDirectoryListBox");
    reg<TFilterComboBox>("TFilterComboBox");
    reg<TFileListBox>("TFileListBox");
    reg<TSpeedButton>("TSpeedButton");
    reg<TMainMenu>("TMainMenu");
    reg<TPopupMenu>("TPopupMenu");
    reg<TMenuItem>("TMenuItem");
    reg<TOpenDialog>("TOpenDialog");
    reg<TSaveDialog>("TSaveDialog");
    reg<TColorDialog>("TColorDialog");
    reg<TFontDialog>("TFontDialog");
    reg<TImage>("TImage");
    reg<TPrintDialog>("TPrintDialog");
    reg<TPrinterSetupDialog>("TPrinterSetupDialog");
}

} // namespace vcl
