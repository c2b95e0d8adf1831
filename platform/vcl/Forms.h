// Forms, the application object and the screen.
#pragma once

#include "vcl/Controls.h"
#include "vcl/FormReader.h"

#include <QCursor>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <map>
#include <memory>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QEventLoop;

namespace vcl {

class TMainMenu;
class TMenuItem;
class FormHost;
class TMessageWatch;

// A window message as the form's dispatch receives it.
struct TMessage {
    unsigned Msg = 0;
    uintptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = Set<TBorderIcon>;
using enum TBorderIcon;
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7, mrAll = 8;

// Runs an event handler: an exception that escapes it is shown by the standard exception
// box and the program goes on.
// Returns false when the handler raised.
bool SafeCall(const std::function<void()>& handler);

class TForm : public TWinControl {
public:
    VCL_CLASS(TForm)
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Geometry: Left/Top/Width/Height are the outer bounds of the window.
    int GetLeft() const override;
    int GetTop() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    void SetBounds(int l, int t, int w, int h) override;
    int GetClientWidth() const override;
    void SetClientWidth(int v) override;
    int GetClientHeight() const override;
    void SetClientHeight(int v) override;
    bool GetVisible() const override;
    void SetVisible(bool v) override;
    void SetCaption(AnsiString v) override;
    void SetEnabled(bool v) override;

    TFormStyle GetFormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle s);
    TWindowState GetWindowState() const;
    void SetWindowState(TWindowState s);
    TModalResult GetModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r);
    TMainMenu* GetMenu() const { return menu_; }
    void SetMenu(TMainMenu* m);

    VCL_PROP(TForm, TFormStyle, FormStyle);
    VCL_PROP(TForm, TWindowState, WindowState);
    VCL_PROP(TForm, TModalResult, ModalResult);
    VCL_PROP(TForm, TMainMenu*, Menu);
    // Scroll bars when the controls reach beyond the client area (MDI children).
    bool GetAutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool v);
    VCL_PROP(TForm, bool, AutoScroll);

    TFormBorderStyle BorderStyle = bsSizeable;
    TBorderIcons BorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition Position = poDesigned;
    TMenuItem* WindowMenu = nullptr;
    bool KeyPreview = false;
    TWinControl* ActiveControl = nullptr;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;

    void Show();
    void Hide() { SetVisible(false); }
    void Close();
    virtual bool CloseQuery();
    TModalResult ShowModal();
    // Frees the form once the events being handled are done (close action caFree).
    void Release();
    void SetFocus() override;
    void BringToFront();
    // Fires OnDestroy once; form classes with a destroy handler call it first in their destructor.
    void BeforeDestruction() override;
    bool Modal() const { return modal_; }
    // The window itself (for the window-level services of platform/win).
    QWidget* Handle() const { return Window(); }
    // Messages the window receives; files dropped on it arrive as WM_DROPFILES.
    virtual void Dispatch(TMessage& message);
    // Whether files dropped now are taken; a drop refused here is refused to its drag source.
    virtual bool DropAllowed() { return true; }
    // A button's modal result, kept without closing until its click handler has run.
    void StoreModalResult(TModalResult r) { modalResult_ = r; }

    // MDI frame operations.
    int MDIChildCount() const;
    TForm* MDIChildren(int i) const;
    TForm* ActiveMDIChild() const;
    void Tile();
    void Cascade();
    void ArrangeIcons();
    void Next();
    void Previous();

    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
    void Loaded() override;
    QWidget* ClientWidget() const override;
    TRect AlignControls() override;

    // Layer internals.
    QWidget* Window() const;
    QMdiArea* MdiArea() const { return mdiArea_; }
    QMdiSubWindow* SubWindow() const { return subWindow_; }
    bool PreviewKeyDown(uint16_t& key, TShiftState shift) { return TWinControl::KeyDown(key, shift); }
    bool PreviewKeyPress(char& key) { return TWinControl::KeyPress(key); }
    bool PreviewKeyUp(uint16_t& key, TShiftState shift) { return TWinControl::KeyUp(key, shift); }
    void HostEvent(QEvent* e);        // events of the window that holds the form
    bool HostCloseRequested();        // the close box: false keeps the window
    void ChildActivated(TForm* child); // MDI frame: a child became active
    void ChildGone(TForm* child);      // MDI frame: a child is being destroyed
    void ChildBoundsChanged() override;
    void ViewportResized();
    bool Releasing() const { return releasePending_; }
    void RebuildMenuBar();
    void RefreshWindowList(QMenu* menu);

protected:
    // Creates the components of the form resource "<unit>.dfm", binds the fields and
    // handlers registered before, and fires OnCreate.
    void InitForm(const AnsiString& unit);
    void InitFormText(const std::string& text, const AnsiString& source);
    template <class C, class... A>
    void Bind(const std::string& name, void (C::*method)(A...))
    {
        C* self = static_cast<C*>(this);
        handlers_.Add(name, std::function<void(A...)>([self, method](A... a) { (self->*method)(a...); }));
    }
    template <class T>
    void Field(const char* name, T*& ref)
    {
        fields_.emplace_back(name, [&ref](TComponent* c) { ref = dynamic_cast<T*>(c); return ref != nullptr; });
    }
    THandlerTable& Handlers() { return handlers_; }
    bool KeyDown(uint16_t& key, TShiftState shift) override;
    void Resized() override;

private:
    void InitFormObject(const DfmObject& obj, const AnsiString& source);
    void EnsureHost();
    void FireResize();
    void ScheduleResize();
    void ResizeNow();
    void UpdateClientExtent();
    void PlaceOnFirstShow();
    int FrameExtraWidth() const;
    int FrameExtraHeight() const;
    int MenuBarHeight() const;
    void ApplyWindowFlags();
    bool FixedFrame() const;
    void ResizeWindow(int w, int h);

    THandlerTable handlers_;
    std::vector<std::pair<const char*, std::function<bool(TComponent*)>>> fields_;
    TFormStyle formStyle_ = fsNormal;
    TMainMenu* menu_ = nullptr;
    TModalResult modalResult_ = mrNone;
    QWidget* client_ = nullptr;               // holds the child controls
    QPointer<QMainWindow> mainWindow_;        // top-level forms
    QPointer<QMdiSubWindow> subWindow_;       // MDI children
    QPointer<QMdiArea> mdiArea_;              // MDI frames
    QPointer<QScrollArea> scroll_;            // MDI children: scrolls the client area
    bool autoScroll_ = true;
    std::unique_ptr<FormHost> host_;
    QEventLoop* modalLoop_ = nullptr;
    TWindowState pendingState_ = wsNormal;
    int designLeft_ = 0, designTop_ = 0;
    bool shownOnce_ = false;
    bool placedByCode_ = false;
    bool modal_ = false;
    bool closing_ = false;
    bool destroyed_ = false;
    bool resizePending_ = false;
    std::pair<QSize, TWindowState> firedSize_{QSize(-1, -1), wsNormal}; // MDI children: at the last OnResize
    bool releasePending_ = false;
    TForm* activeChild_ = nullptr;
};

class TApplication : public TComponent {
public:
    VCL_CLASS(TApplication)
    TApplication();
    ~TApplication() override;

    void Initialize() {}
    // Creates a form owned by the application; the first one becomes the main form. The
    // reference is set before the form's constructor runs, so its create handler can use it.
    template <class T>
    void CreateForm(T*& reference)
    {
        void* memory = ::operator new(sizeof(T));
        reference = static_cast<T*>(memory);
        try {
            new (memory) T(this);
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        if (!mainForm_) mainForm_ = reference;
    }
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();
    void ShowException(const std::exception& e);
    TForm* MainForm() const { return mainForm_; }
    AnsiString ExeName() const;
    int ParamCount() const;
    AnsiString ParamStr(int i) const;

    AnsiString Title = "Zembra";
    TIdleEvent OnIdle;

    // Layer internals.
    void RunIdle();
    void FormDestroyed(TForm* f) { if (mainForm_ == f) mainForm_ = nullptr; }

private:
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool inIdle_ = false;
    std::unique_ptr<TMessageWatch> messages_;
};

class TScreen {
public:
    int GetWidth() const;
    int GetHeight() const;
    VCL_READONLY(TScreen, int, Width);
    VCL_READONLY(TScreen, int, Height);
    // The rectangle around every monitor, in screen coordinates.
    TRect GetDesktopRect() const;
    VCL_READONLY(TScreen, TRect, DesktopRect);

    // Cursors[n] = handle; handles come from LoadCursor.
    class CursorTable {
    public:
        QCursor& operator[](int i) { return cursors_[i]; }
        bool Contains(int i) const { return cursors_.count(i) != 0; }

    private:
        std::map<int, QCursor> cursors_;
    } Cursors;
    QCursor GetCursor(int i) { return Cursors.Contains(i) ? Cursors[i] : QCursor(); }

    TForm* ActiveForm() const;
    int FormCount() const;
    TForm* Forms(int i) const;
};

extern TApplication* Application;
extern TScreen* Screen;

// Creates the application object over Qt's; call once from main. Returns false when the
// display cannot be opened. Writes past the process's file-size limit fail from then on.
void InitApplication(int& argc, char** argv);
void DoneApplication();

// The entry point of a program of one main form: the application object, the form made
// automatically, the message loop; an exception that leaves the loop is shown in the
// application's exception box. Returns 0.
template <class T>
int RunApplication(int argc, char** argv, T*& mainForm)
{
    InitApplication(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(mainForm);
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    DoneApplication();
    return 0;
}

} // namespace vcl
