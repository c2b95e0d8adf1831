// Controls: a component that owns a Qt widget and has bounds, a caption, a font and mouse events.
#pragma once

#include "graphics/Graphics.h"
#include "vcl/Classes.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QEvent;

namespace vcl {

class TWinControl;
class TPopupMenu;
class TForm;
class ControlEventFilter;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
using TCursor = int;
constexpr TCursor crDefault = 0, crArrow = -2, crCross = -3, crIBeam = -4, crSizeAll = -22,
                  crHourGlass = -11, crDrag = -12, crNo = -18, crHandPoint = -21;

// Key codes as the program's key handlers receive them.
constexpr uint16_t VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
                   VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35,
                   VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
                   VK_INSERT = 45, VK_DELETE = 46, VK_NUMPAD0 = 96, VK_ADD = 107,
                   VK_SUBTRACT = 109, VK_F1 = 112;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    virtual int GetLeft() const;
    virtual void SetLeft(int v);
    virtual int GetTop() const;
    virtual void SetTop(int v);
    virtual int GetWidth() const;
    virtual void SetWidth(int v);
    virtual int GetHeight() const;
    virtual void SetHeight(int v);
    virtual int GetClientWidth() const { return GetWidth(); }
    virtual void SetClientWidth(int v) { SetWidth(v); }
    virtual int GetClientHeight() const { return GetHeight(); }
    virtual void SetClientHeight(int v) { SetHeight(v); }
    virtual void SetBounds(int l, int t, int w, int h);
    TAlign GetAlign() const { return align_; }
    void SetAlign(TAlign a);
    virtual bool GetVisible() const { return visible_; }
    virtual void SetVisible(bool v);
    bool GetEnabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    virtual AnsiString GetCaption() const { return caption_; }
    virtual void SetCaption(AnsiString v);
    AnsiString GetText() const { return GetCaption(); }
    void SetText(AnsiString v) { SetCaption(v); }
    TColor GetColor() const { return color_; }
    void SetColor(TColor c);
    bool GetParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    bool GetParentFont() const { return parentFont_; }
    void SetParentFont(bool v);
    AnsiString GetHint() const { return hint_; }
    void SetHint(AnsiString v);
    bool GetShowHint() const { return showHint_; }
    void SetShowHint(bool v);
    TCursor GetCursor() const { return cursor_; }
    void SetCursor(TCursor c);
    TWinControl* GetParent() const { return parent_; }
    virtual void SetParent(TWinControl* p);

    VCL_PROP(TControl, int, Left);
    VCL_PROP(TControl, int, Top);
    VCL_PROP(TControl, int, Width);
    VCL_PROP(TControl, int, Height);
    VCL_PROP(TControl, int, ClientWidth);
    VCL_PROP(TControl, int, ClientHeight);
    VCL_PROP(TControl, TAlign, Align);
    VCL_PROP(TControl, bool, Visible);
    VCL_PROP(TControl, bool, Enabled);
    VCL_PROP(TControl, AnsiString, Caption);
    VCL_PROP(TControl, AnsiString, Text);
    VCL_PROP(TControl, TColor, Color);
    VCL_PROP(TControl, bool, ParentColor);
    VCL_PROP(TControl, bool, ParentFont);
    VCL_PROP(TControl, AnsiString, Hint);
    VCL_PROP(TControl, bool, ShowHint);
    VCL_PROP(TControl, TCursor, Cursor);
    VCL_PROP(TControl, TWinControl*, Parent);

    TFont* const Font;
    TPopupMenu* PopupMenu = nullptr;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    virtual void Click();
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void Invalidate();
    void Update();
    void Repaint();
    void BringToFront();
    // The form this control sits on, or null.
    TForm* ParentForm() const;

    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
    void BeginLoad() override;
    void Loaded() override;

    // Layer internals.
    QWidget* Widget() const { return widget_; }
    static TControl* FromWidget(const QWidget* w);
    virtual bool HandleWidgetEvent(QEvent* e);
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();

protected:
    void SetWidget(QWidget* w);
    // Stops the widget's events reaching the control (before the widget goes).
    void DetachWidget();
    virtual void ApplyFont();
    virtual void ApplyColor();
    virtual void CaptionChanged() {}
    virtual void BoundsChanged() {}
    // The colour the control paints its background with (its own or its parent's).
    TColor EffectiveColor() const;
    // Controls without a click of their own take a left press and release inside as a click.
    virtual bool UsesGenericClick() const { return true; }
    bool loading_ = false;
    // Its resource object is being read: font and colour reach the widget once, at Loaded.
    bool reading_ = false;
    void ApplyPending();
    void SetPaletteColors(std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colors);

private:
    QPointer<QWidget> widget_;
    std::unique_ptr<ControlEventFilter> filter_;
    TWinControl* parent_ = nullptr;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    bool parentColor_ = true;
    bool parentFont_ = true;
    bool showHint_ = false;
    bool clickPending_ = false;
    bool applyingParentFont_ = false;
    void ColorChanged();
    bool fontPending_ = false; // changed while reading, not yet applied
    bool colorPending_ = false;
    bool fontApplied_ = false; // the widget shows Font
    std::optional<TColor> textColor_; // the text colour of the widget's palette
    std::optional<QPalette> gathered_; // while ApplyPending runs: the palette it will set
    bool gatheredChanged_ = false;
    AnsiString caption_;
    AnsiString hint_;
    TColor color_ = clBtnFace;
    TCursor cursor_ = crDefault;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int i) const { return controls_.at(static_cast<size_t>(i)); }
    // Where children's widgets live; the form's client area for a form.
    virtual QWidget* ClientWidget() const { return Widget(); }
    // Its aligned children follow a new size at once, shown or not.
    void SetBounds(int l, int t, int w, int h) override;
    virtual void SetFocus();
    bool Focused() const;
    // Lays out the aligned children (top, bottom, left, right, then client) and returns what is left.
    virtual TRect AlignControls();
    // The part of the client that aligned children share; a panel leaves out its edges.
    virtual void AdjustClientRect(TRect&) const {}
    bool GetTabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    VCL_PROP(TWinControl, bool, TabStop);

    TNotifyEvent OnResize;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
    void ResourceChildAdded(TComponent* child) override;
    bool HandleWidgetEvent(QEvent* e) override;
    void ParentFontChanged() override;
    void ParentColorChanged() override;

    // A child control moved or changed its size.
    virtual void ChildBoundsChanged() {}
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);

protected:
    virtual void Resized();
    void ApplyFont() override;
    void ApplyColor() override;
    // Key events: true when the handler ate the key.
    virtual bool KeyDown(uint16_t& key, TShiftState shift);
    virtual bool KeyPress(char& key);
    virtual bool KeyUp(uint16_t& key, TShiftState shift);

private:
    // Opens the popup menu that Shift+F10 or the menu key asks for; false when there is none.
    bool PopupFromKeyboard();

    std::vector<TControl*> controls_;
    bool tabStop_ = false;
    bool aligning_ = false;
    std::optional<TColor> shownColor_; // the background colour of the widget's palette
};

// Shift state and key code of a Qt event.
TShiftState ShiftFromQt(int modifiers, int buttons);
// The keys of the numeric keypad (keypad modifier) have codes of their own.
uint16_t VirtualKeyFromQt(int key, int modifiers = 0);

} // namespace vcl
