// The text tool's bar: one line or column of text written into the selection of the image
// window that was active last.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <vector>

using namespace vcl;

class TTextForm : public TForm {
public:
    VCL_CLASS(TTextForm)
    explicit TTextForm(TComponent* Owner);
    ~TTextForm() override;

    TPanel* Panel3 = nullptr;
    TButton* Button3 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TPanel* Panel4 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TEdit* Edit2 = nullptr;
    TUpDown* UpDown1 = nullptr;

    // Draws the text and its background onto ActiveView's picture at the selection, over the
    // pixels WorkBitmap saved: the next PutSelectionBack takes it away again.
    void RenderText();
    // Draws ActiveView's selection frame again, capturing nothing.
    static void DrawAreaFrame();
    // In text mode: the text drawn into the selection again, and the frame over it.
    static void ShowInSelection();
    // Puts the bar above the main window's status bar, beside the drawing bar when it shows.
    void PlaceTextBar();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormDeactivate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Edit1Change(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void UpDown1Click(TObject* Sender, TUDBtnType Button);
    void Edit2Change(TObject* Sender);
    void Panel4MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel5MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Button3Click(TObject* Sender);
    void Button1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Button2Click(TObject* Sender);

private:
    // RenderText, then the frame over it.
    void Redraw();
    // The background from Panel2: transparent (Tag 0) or solid in its colour.
    void ApplyBackground();
    // The text colour, shown on Panel1.
    void SetTextColor(TColor colour);
};

// The bar while the text tool is on; null otherwise.
extern TTextForm* TextForm;

// The characters of a text: each one Unicode code point of its UTF-8 bytes (a byte that
// starts no valid sequence is a character by itself).
std::vector<AnsiString> TextCharacters(const AnsiString& text);
