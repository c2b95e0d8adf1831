// The wallpaper dialog: centred or tiled, with a quarter-scale preview of the screen.
#pragma once

#include "graphics/Bitmap.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ExtImage.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TWallForm : public TForm {
public:
    VCL_CLASS(TWallForm)
    explicit TWallForm(TComponent* Owner);
    ~TWallForm() override;

    TRadioGroup* RadioGroup1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TPanel* Panel1 = nullptr;
    TImage* Image3 = nullptr;

    // The picture at a quarter of its displayed size.
    TBitmap* WallBitmap = nullptr;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
};

// The dialog while it is shown.
extern TWallForm* WallForm;

// The wallpaper file's name: the file name cut before its first ".", + ".bmp".
AnsiString WallpaperName(const AnsiString& filePath);
