#include "Forms.h"

#include "vcl/Menus.h"
#include "vcl/MessageWatch.h"
#include "vcl/ModalSeam.h"
#include "vcl/QtBridge.h"
#include "vcl/StdCtrls.h"

#include "win/Shell.h"

#include <QAbstractEventDispatcher>
#include <QDropEvent>
#include <QMimeData>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>
#include <QTimer>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <csignal>
#include <thread>

namespace vcl {

// Both stay null until InitApplication, and Application becomes null again in DoneApplication, so
// the code tests Application before using it.
TApplication* Application = nullptr;
TScreen* Screen = nullptr;

// ---------------------------------------------------------------- modal seam

namespace {
// A function-local static is built on first use, so a responder can be installed even while other
// units are still initialising their statics.
ModalResponder& responder()
{
    static ModalResponder r;
    return r;
}
} // namespace

// Hands back the previous responder so that the caller can restore it later. Setting an empty one
// brings the real dialogs back.
ModalResponder SetModalResponder(ModalResponder r)
{
    ModalResponder old = std::move(responder());
    responder() = std::move(r);
    return old;
}

bool HasModalResponder() { return static_cast<bool>(responder()); }

// Returns false and leaves result untouched when no responder is set, which tells the caller to
// run its own loop or dialog.
bool RespondModal(ModalCall& call, int& result)
{
    if (!responder()) return false;
    ModalResponder r = responder(); // the responder may replace itself
    result = r(call);
    return true;
}

// Runs a handler so that no std::exception leaves it; one of an unrelated type still passes
// through. False means that the handler threw: EAbort ends it silently, others are shown first.
// CloseQuery uses the false to treat a failed handler as a refusal.
bool SafeCall(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        if (Application) Application->ShowException(e);
        return false;
    }
}

// Once the application ends, the shared state the handlers use is gone: windows destroyed
// in the shutdown activate and deactivate nothing.
namespace {
bool Ending() { return Application && Application->Terminated(); }
} // namespace

// ---------------------------------------------------------------- host window events

class FormHost : public QObject {
public:
    // Keeps a plain pointer, as the form owns this filter and takes it off the widgets before they
    // are deleted.
    explicit FormHost(TForm* f) : form_(f) {}
    // One filter serves both the host window and, for an MDI child, the viewport of its scroll
    // area; obj tells them apart. Returning true swallows the event, false lets Qt go on with it.
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // Qt must not close the window by itself. The event is refused and Close() decides whether
        // the form is hidden, minimised, freed or kept.
        if (e->type() == QEvent::Close && obj == form_->Window()) {
            e->ignore();
            form_->HostCloseRequested();
            return true;
        }
        if (obj != form_->Window()) {
            if (e->type() == QEvent::Resize) form_->ViewportResized();
            return false;
        }
        form_->HostEvent(e);
        return false;
    }

private:
    TForm* form_;
};

// ---------------------------------------------------------------- TForm

namespace {
// How far a child stands below and right of the one before it in a cascade: its title bar
// and the frame's edge, so that every title bar shows.
int CascadeStep(const QWidget* child) { return child->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4; }
} // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner)
{
    client_ = new QWidget;
    SetWidget(client_);
    // The form style may come only with the resource, so each form begins as a main window and
    // EnsureHost exchanges the host later if needed.
    mainWindow_ = new QMainWindow;
    mainWindow_->setCentralWidget(client_);
    // The cast to TControl before the void* matters: a void* can only be cast back to the very
    // type it was made from.
    mainWindow_->setProperty("vclControl", QVariant::fromValue(static_cast<void*>(static_cast<TControl*>(this))));
    mainWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
    host_ = std::make_unique<FormHost>(this);
    mainWindow_->installEventFilter(host_.get());
    Color = clBtnFace;
}

TForm::~TForm()
{
    // Set first, so that code reached during the teardown, such as ScheduleResize or
    // UpdateClientExtent, returns without doing anything.
    destroyed_ = true;
    if (Application) Application->FormDestroyed(this);
    // Wakes a ShowModal still waiting on this form. By the time it continues the window is
    // deleted, its guard is null and it returns mrCancel without touching the form.
    if (modalLoop_) modalLoop_->quit();
    QWidget* w = Window();
    if (subWindow_) {
        // If the removal activates another child, ChildActivated skips the OnDeactivate of this
        // form because destroyed_ is already set.
        if (QMdiArea* area = subWindow_->mdiArea()) area->removeSubWindow(subWindow_);
        if (Application && Application->MainForm()) Application->MainForm()->ChildGone(this);
    }
    if (w) {
        // The widgets send events while they are torn down; none may reach this half-gone form.
        w->removeEventFilter(host_.get());
        if (scroll_) scroll_->viewport()->removeEventFilter(host_.get());
        DetachWidget();
        delete w; // takes the client area and every child widget with it
    }
    if (mainWindow_) delete mainWindow_.data();
}

// Must run before delete, while the object is still whole: the destructor never fires OnDestroy.
// The handler comes before DestroyComponents so that it can still use the components. A second
// call does nothing.
void TForm::BeforeDestruction()
{
    if (destroyed_) return;
    destroyed_ = true;
    if (OnDestroy) SafeCall([&] { OnDestroy(this); });
    DestroyComponents();
}

// The outermost widget of the form, which is the subwindow once there is one. It can be null when
// the widget has been deleted.
QWidget* TForm::Window() const
{
    if (subWindow_) return subWindow_;
    return mainWindow_;
}

QWidget* TForm::ClientWidget() const { return client_; }

void TForm::InitForm(const AnsiString& unit)
{
    InitFormObject(ParsedFormResource(unit), unit + ".dfm");
}

void TForm::InitFormText(const std::string& text, const AnsiString& source)
{
    InitFormObject(ParseDfm(text, source), source);
}

void TForm::InitFormObject(const DfmObject& obj, const AnsiString& source)
{
    const AnsiString unit = source;
    TFormLoader loader(this, &handlers_, source);
    loading_ = true;
    loader.Load(obj);
    loading_ = false;
    for (auto& [name, bind] : fields_) {
        TComponent* c = FindComponent(name);
        if (!c || !bind(c)) throw EFormResourceError(unit + ": no component '" + name + "' of the declared class");
    }
    if (OnCreate) SafeCall([&] { OnCreate(this); });
    if (formStyle_ == fsMDIChild) Show();
}

void TForm::Loaded()
{
    EnsureHost();
    TWinControl::Loaded();
}

// Brings the host in line with formStyle_. It can be called again, since each branch is skipped
// once its widget exists. The change to an MDI child goes one way: nothing here turns a subwindow
// back into a main window.
void TForm::EnsureHost()
{
    if (formStyle_ == fsMDIChild && !subWindow_) {
        TForm* frame = Application ? Application->MainForm() : nullptr;
        // A child needs a main form that has already built its MDI area, so the frame has to be
        // set up before its children are created.
        if (!frame || !frame->MdiArea()) throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
        // Read before the main window goes, because that window is where the client size comes
        // from. It is set again on the subwindow below, whose frame takes a different amount of
        // space.
        QSize clientSize(GetClientWidth(), GetClientHeight());
        mainWindow_->removeEventFilter(host_.get());
        // The client area is taken out first; otherwise deleting the main window would delete
        // client_ and the controls on it.
        mainWindow_->takeCentralWidget();
        delete mainWindow_.data();
        subWindow_ = new QMdiSubWindow;
        subWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
        scroll_ = new QScrollArea;
        scroll_->setFrameShape(QFrame::NoFrame);
        // The scroll area must not stretch client_, because UpdateClientExtent works out its size
        // from the viewport and the controls.
        scroll_->setWidgetResizable(false);
        scroll_->setWidget(client_);
        // Keys go to the form, as to a window without controls of its own, not to the
        // scroll area (which would take Page Up and Page Down for itself).
        client_->setFocusPolicy(Qt::StrongFocus);
        scroll_->setFocusProxy(client_);
        scroll_->viewport()->installEventFilter(host_.get());
        subWindow_->setWidget(scroll_);
        // An icon that is not null but fully transparent, so that the title bar shows no picture.
        QPixmap noIcon(1, 1);
        noIcon.fill(Qt::transparent);
        subWindow_->setWindowIcon(QIcon(noIcon));
        subWindow_->setProperty("vclControl", QVariant::fromValue(static_cast<void*>(static_cast<TControl*>(this))));
        subWindow_->installEventFilter(host_.get());
        frame->MdiArea()->addSubWindow(subWindow_);
        // Stays hidden until SetVisible, so that OnShow and the first placement come before the
        // child appears.
        subWindow_->hide();
        SetClientWidth(clientSize.width());
        SetClientHeight(clientSize.height());
    }
    if (formStyle_ == fsMDIForm && !mdiArea_) {
        mdiArea_ = new QMdiArea(client_);
        mdiArea_->setBackground(ToQColor(EffectiveColor()));
        mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // client_ is the context object, so the connection ends together with that widget. A null
        // sub means that no child is active now.
        QObject::connect(mdiArea_, &QMdiArea::subWindowActivated, client_, [this](QMdiSubWindow* sub) {
            ChildActivated(sub ? dynamic_cast<TForm*>(TControl::FromWidget(sub)) : nullptr);
        });
        AlignControls();
    }
    ApplyWindowFlags();
    // With its native window made now, the frame's size is known before the first show.
    if (mainWindow_) mainWindow_->winId();
    QString title = ToQ(GetCaption());
    if (QWidget* w = Window()) w->setWindowTitle(title);
}

// Turns border style, border icons and form style into Qt window flags. Qt hides a window when its
// flags are set, so this belongs before the show.
void TForm::ApplyWindowFlags()
{
    if (!mainWindow_) return;
    // With CustomizeWindowHint Qt adds no default title bar buttons; each one appears only if its
    // flag is added below.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (BorderStyle == bsDialog || BorderStyle == bsToolWindow) flags |= Qt::Dialog;
    if (BorderIcons.Contains(biSystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    bool sizeable = BorderStyle == bsSizeable || BorderStyle == bsSizeToolWin;
    // Both buttons need the system menu as well. A bsSingle form with all three icons gets close
    // and minimise but no maximise button, because sizeable is false for it.
    if (BorderIcons.Contains(biSystemMenu) && BorderIcons.Contains(biMinimize) && BorderStyle != bsDialog) flags |= Qt::WindowMinimizeButtonHint;
    if (BorderIcons.Contains(biSystemMenu) && BorderIcons.Contains(biMaximize) && sizeable) flags |= Qt::WindowMaximizeButtonHint;
    // Assigned, not added: a form without border drops the hints gathered so far. Stay-on-top
    // comes afterwards and so still applies to it.
    if (BorderStyle == bsNone) flags = Qt::Window | Qt::FramelessWindowHint;
    if (formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    mainWindow_->setWindowFlags(flags);
}

// The height that the menu bar takes from the main window. Until the bar is visible its real
// height means nothing yet, so the size hint stands in for it.
int TForm::MenuBarHeight() const
{
    // Leaving early also matters because QMainWindow::menuBar() creates an empty bar when there is
    // none.
    if (!mainWindow_ || !menu_ || formStyle_ == fsMDIChild) return 0;
    QMenuBar* bar = mainWindow_->menuBar();
    return bar->isVisible() ? bar->height() : bar->sizeHint().height();
}

// What the frame adds to the width. A subwindow draws its frame inside its own size, so the
// margins are summed; a main window's size excludes the frame, so it is the difference from the
// frame geometry.
int TForm::FrameExtraWidth() const
{
    if (subWindow_) {
        QMargins m = subWindow_->layout() ? subWindow_->layout()->contentsMargins() : QMargins();
        QMargins c = subWindow_->contentsMargins();
        return m.left() + m.right() + c.left() + c.right();
    }
    return mainWindow_ ? mainWindow_->frameGeometry().width() - mainWindow_->width() : 0;
}

int TForm::FrameExtraHeight() const
{
    if (subWindow_) {
        QMargins m = subWindow_->layout() ? subWindow_->layout()->contentsMargins() : QMargins();
        QMargins c = subWindow_->contentsMargins();
        return m.top() + m.bottom() + c.top() + c.bottom();
    }
    return mainWindow_ ? mainWindow_->frameGeometry().height() - mainWindow_->height() : 0;
}

// Before its first show a top-level window has no real position yet, so the stored one is
// returned. A subwindow answers from its widget as soon as loading is over.
int TForm::GetLeft() const
{
    if (loading_ || (!shownOnce_ && !subWindow_)) return designLeft_;
    QWidget* w = Window();
    return w ? w->frameGeometry().x() : 0;
}

int TForm::GetTop() const
{
    if (loading_ || (!shownOnce_ && !subWindow_)) return designTop_;
    QWidget* w = Window();
    return w ? w->frameGeometry().y() : 0;
}

// The width including the frame: a subwindow's own width already contains it, for a main window it
// is added.
int TForm::GetWidth() const
{
    QWidget* w = Window();
    return w ? w->width() + (subWindow_ ? 0 : FrameExtraWidth()) : 0;
}

int TForm::GetHeight() const
{
    QWidget* w = Window();
    return w ? w->height() + (subWindow_ ? 0 : FrameExtraHeight()) : 0;
}

// Takes the outer bounds. Before the first show of a top-level form the position is only noted for
// PlaceOnFirstShow, while the size is applied at once.
void TForm::SetBounds(int l, int t, int w, int h)
{
    QWidget* win = Window();
    if (!win) return;
    if (loading_ || (!shownOnce_ && !subWindow_)) {
        // A position given by code between loading and the first show wins over the Position
        // property. Setting only the size passes the old left and top and leaves the flag as it
        // is.
        if (!loading_ && (l != designLeft_ || t != designTop_)) placedByCode_ = true;
        designLeft_ = l;
        designTop_ = t;
    } else {
        win->move(l, t);
    }
    if (subWindow_) {
        win->resize(std::max(0, w), std::max(0, h));
        ResizeNow();
    } else {
        // The main window wants its size without the frame. With a frame that adds 16 and 39
        // pixels, bounds of 416 by 339 give a window of 400 by 300.
        ResizeWindow(w - FrameExtraWidth(), h - FrameExtraHeight());
    }
}

bool TForm::FixedFrame() const
{
    return BorderStyle == bsDialog || BorderStyle == bsSingle || BorderStyle == bsToolWindow;
}

// Once a form with a fixed frame has been shown its size is pinned, and a plain resize would have
// no effect, so new sizes must come through here. Before that a resize is enough, as SetVisible
// does the pinning.
void TForm::ResizeWindow(int w, int h)
{
    w = std::max(0, w);
    h = std::max(0, h);
    if (shownOnce_ && FixedFrame()) mainWindow_->setFixedSize(w, h);
    else mainWindow_->resize(w, h);
}

int TForm::GetClientWidth() const
{
    if (subWindow_) return std::max(0, subWindow_->width() - FrameExtraWidth());
    return mainWindow_ ? mainWindow_->width() : 0;
}

void TForm::SetClientWidth(int v)
{
    if (subWindow_) {
        subWindow_->resize(v + FrameExtraWidth(), subWindow_->height());
        ResizeNow();
    } else if (mainWindow_) {
        ResizeWindow(v, mainWindow_->height());
    }
}

// The menu bar lies inside the main window but outside the client area. A window 300 high with a
// bar of 22 has a client height of 278, and SetClientHeight adds the 22 back.
int TForm::GetClientHeight() const
{
    if (subWindow_) return std::max(0, subWindow_->height() - FrameExtraHeight());
    return mainWindow_ ? std::max(0, mainWindow_->height() - MenuBarHeight()) : 0;
}

void TForm::SetClientHeight(int v)
{
    if (subWindow_) {
        subWindow_->resize(subWindow_->width(), v + FrameExtraHeight());
        ResizeNow();
    } else if (mainWindow_) {
        ResizeWindow(mainWindow_->width(), v + MenuBarHeight());
    }
}

bool TForm::GetVisible() const
{
    QWidget* w = Window();
    return w && w->isVisible();
}

void TForm::PlaceOnFirstShow()
{
    QWidget* w = Window();
    if (!w) return;
    if (subWindow_) {
        // New children stand in a cascade below and right of the one before, as the window
        // system places them by default.
        if (Position == poDefault || Position == poDefaultPosOnly) {
            QMdiArea* area = subWindow_->mdiArea();
            int index = area ? std::max(0, static_cast<int>(area->subWindowList().size()) - 1) : 0;
            int step = CascadeStep(subWindow_);
            subWindow_->move((index % 10) * step, (index % 10) * step);
        } else {
            subWindow_->move(designLeft_, designTop_);
        }
        return;
    }
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (placedByCode_) {
        // the code chose the position before the window was first shown
        w->move(designLeft_, designTop_);
        return;
    }
    switch (Position) {
    case poDesigned:
    case poDefaultSizeOnly:
        w->move(designLeft_, designTop_);
        break;
    case poScreenCenter:
        w->move(screen.x() + (screen.width() - GetWidth()) / 2, screen.y() + (screen.height() - GetHeight()) / 2);
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TForm* ref = dynamic_cast<TForm*>(Owner.get());
        if (!ref || Position == poMainFormCenter) ref = Application ? Application->MainForm() : nullptr;
        if (ref && ref != this && ref->Window()) {
            QRect r = ref->Window()->frameGeometry();
            w->move(r.x() + (r.width() - GetWidth()) / 2, r.y() + (r.height() - GetHeight()) / 2);
        } else {
            w->move(screen.x() + (screen.width() - GetWidth()) / 2, screen.y() + (screen.height() - GetHeight()) / 2);
        }
        break;
    }
    default:
        break; // the window system places it
    }
}

void TForm::SetVisible(bool v)
{
    QWidget* w = Window();
    if (!w) return;
    if (v) {
        if (w->isVisible()) return;
        if (OnShow) SafeCall([&] { OnShow(this); });
        if (destroyed_ || !Window()) return;
        if (!shownOnce_) PlaceOnFirstShow();
        if (FixedFrame() && mainWindow_) mainWindow_->setFixedSize(mainWindow_->size());
        shownOnce_ = true;
        switch (pendingState_) {
        case wsMaximized: w->showMaximized(); break;
        case wsMinimized: w->showMinimized(); break;
        default: w->show(); break;
        }
        pendingState_ = wsNormal;
        if (subWindow_) subWindow_->widget()->show();
        UpdateClientExtent();
        BringToFront();
        Resized();
    } else {
        if (!w->isVisible()) return;
        w->hide();
        if (OnHide) SafeCall([&] { OnHide(this); });
    }
}

void TForm::Show()
{
    // A window that shows comes to the front as it shows, once.
    if (QWidget* w = Window(); w && w->isVisible()) BringToFront();
    else SetVisible(true);
}

void TForm::BringToFront()
{
    if (QWidget* w = Window()) {
        w->raise();
        if (mainWindow_) mainWindow_->activateWindow();
        if (subWindow_ && subWindow_->mdiArea()) subWindow_->mdiArea()->setActiveSubWindow(subWindow_);
    }
}

void TForm::SetFocus()
{
    BringToFront();
    if (client_) client_->setFocus(Qt::OtherFocusReason);
}

void TForm::SetCaption(AnsiString v)
{
    TWinControl::SetCaption(v);
    if (QWidget* w = Window()) w->setWindowTitle(ToQ(v));
}

void TForm::SetEnabled(bool v)
{
    TWinControl::SetEnabled(v);
    if (QWidget* w = Window()) w->setEnabled(v);
}

void TForm::SetFormStyle(TFormStyle s)
{
    formStyle_ = s;
    if (!loading_) EnsureHost();
}

// A hidden form reports the state it will be shown with. Minimised is tested first because Qt can
// keep the maximised flag set on a minimised window.
TWindowState TForm::GetWindowState() const
{
    QWidget* w = Window();
    if (!w || !w->isVisible()) return pendingState_;
    Qt::WindowStates s = w->windowState();
    if (s & Qt::WindowMinimized) return wsMinimized;
    if (s & Qt::WindowMaximized) return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState s)
{
    QWidget* w = Window();
    if (!w) return;
    if (!w->isVisible()) {
        pendingState_ = s;
        return;
    }
    switch (s) {
    case wsMaximized: w->showMaximized(); break;
    case wsMinimized: w->showMinimized(); break;
    default: w->showNormal(); break;
    }
}

void TForm::SetMenu(TMainMenu* m)
{
    // The menu bar stands outside the client area: the client keeps its height.
    const int clientHeight = GetClientHeight();
    menu_ = m;
    if (m) m->OwnerForm = this;
    RebuildMenuBar();
    // Adding a bar of 22 pixels to a form with a client height of 300 makes the window 322 high;
    // without this the client would shrink to 278.
    if (mainWindow_ && formStyle_ != fsMDIChild) SetClientHeight(clientHeight);
}

// In a modal form, setting a result is a request to close. CloseQuery or OnClose can refuse it,
// and the result then goes back to mrNone so that ShowModal keeps waiting. Outside a modal run the
// value is only stored.
void TForm::SetModalResult(TModalResult r)
{
    modalResult_ = r;
    if (!modal_ || r == mrNone) return;
    // The modal loop ends only when the form agrees to close.
    TCloseAction action = caNone;
    if (CloseQuery()) {
        // Any action but caNone ends the modal run in the same way. The form is not freed here,
        // even if the handler asks for it; ShowModal hides it.
        action = caHide;
        if (OnClose) SafeCall([&] { OnClose(this, action); });
    }
    if (action == caNone) {
        modalResult_ = mrNone;
        return;
    }
    if (modalLoop_) modalLoop_->quit();
}

// Waits until a result is set, the form is gone or the application ends. A form that is already
// visible or already modal is refused.
TModalResult TForm::ShowModal()
{
    if (GetVisible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
    modalResult_ = mrNone;
    modal_ = true;
    if (mainWindow_) mainWindow_->setWindowModality(Qt::ApplicationModal);
    // Tells later whether the form survived its handlers. Once the guard is null no member may be
    // touched, so mrCancel is returned straight away.
    QPointer<QWidget> guard = Window();
    Show();
    ModalCall call;
    call.kind = ModalCall::Form;
    call.form = this;
    call.text = GetCaption();
    int answer = 0;
    if (!RespondModal(call, answer)) {
        // The condition is tested before the loop starts, so a result set in OnShow returns
        // without waiting. If the loop ends with no result while the form still lives, it is
        // entered again.
        QEventLoop loop;
        modalLoop_ = &loop;
        while (guard && modalResult_ == mrNone && !(Application && Application->Terminated())) loop.exec();
        // The loop is a local variable, so the member must not keep pointing to it; a destroyed
        // form has no member left to clear.
        if (guard) modalLoop_ = nullptr;
    } else if (guard && modalResult_ == mrNone) {
        // The responder left the form open: it counts as cancelled.
        modalResult_ = mrCancel;
    }
    if (!guard) return mrCancel;
    modal_ = false;
    Window()->hide();
    if (mainWindow_) mainWindow_->setWindowModality(Qt::NonModal);
    return modalResult_;
}

// An MDI frame asks its children first and stops at the first refusal. A handler that throws
// counts as a refusal too, so an error does not close the form.
bool TForm::CloseQuery()
{
    if (formStyle_ == fsMDIForm) {
        for (int i = 0; i < MDIChildCount(); ++i)
            if (!MDIChildren(i)->CloseQuery()) return false;
    }
    bool canClose = true;
    if (OnCloseQuery && !SafeCall([&] { OnCloseQuery(this, canClose); })) return false;
    return canClose;
}

// The one path for closing, used by code and by the window's close button alike. A modal form
// turns the request into mrCancel, and SetModalResult then asks the handlers.
void TForm::Close()
{
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    // Keeps a handler that calls Close() itself from starting the whole round again.
    if (closing_) return;
    closing_ = true;
    if (CloseQuery()) {
        TCloseAction action = caHide;
        // The default that OnClose may change: a child with the minimise icon is minimised, one
        // without it stays open, and other forms are hidden.
        if (formStyle_ == fsMDIChild) action = BorderIcons.Contains(biMinimize) ? caMinimize : caNone;
        if (OnClose) SafeCall([&] { OnClose(this, action); });
        if (action != caNone) {
            // Closing the main form ends the application, whichever action other than caNone was
            // chosen.
            if (Application && Application->MainForm() == this) Application->Terminate();
            else if (action == caHide) Hide();
            else if (action == caMinimize) SetWindowState(wsMinimized);
            else Release();
        }
    }
    // Release frees the form only from the event loop, so the object still exists here after it.
    closing_ = false;
}

bool TForm::HostCloseRequested()
{
    Close();
    return false;
}

// Frees the form from the event loop, so that its own handlers still on the stack can return
// first. Further calls are ignored. The timer is bound to client_, so if the form is deleted
// earlier the callback is dropped.
void TForm::Release()
{
    if (releasePending_) return;
    releasePending_ = true;
    if (QWidget* w = Window()) w->hide();
    QTimer::singleShot(0, client_, [this] {
        BeforeDestruction();
        delete this;
    });
}

void TForm::Resized()
{
    AlignControls();
    // A scrolled client area grows with its contents; the window's own size is the viewport's.
    if (!scroll_) ScheduleResize();
}

// The viewport of an MDI child changed: the client area is fitted to it first, so that OnResize
// finds the new extent.
void TForm::ViewportResized()
{
    UpdateClientExtent();
    ScheduleResize();
}

void TForm::ScheduleResize()
{
    if (resizePending_ || destroyed_) return;
    // Qt reports size and state apart and in no fixed order; the handler runs once both settled.
    resizePending_ = true;
    // Calls made before the timer runs collapse into one OnResize. The flag is tested again
    // because ResizeNow may have fired in the meantime and cleared it.
    QTimer::singleShot(0, client_, [this] {
        if (resizePending_) FireResize();
    });
}

// An MDI child sized by the code hears of it before the code goes on, as from the window
// system: the code may hold state around its own resizes (the image window's stretch mode).
void TForm::ResizeNow()
{
    // Relies on ViewportResized having set resizePending_ during the resize. A size that did not
    // change leaves nothing pending, and then no OnResize follows.
    if (resizePending_ && subWindow_ && !loading_ && subWindow_->isVisible()) FireResize();
}

void TForm::SetAutoScroll(bool v)
{
    autoScroll_ = v;
    UpdateClientExtent();
    ResizeNow();
}

void TForm::ChildBoundsChanged() { UpdateClientExtent(); }

// Gives the client area of an MDI child the size of the viewport, or more if controls reach beyond
// it. In a viewport 300 wide, a control at Left 250 with Width 100 makes the area 350 wide and a
// scroll bar appears.
void TForm::UpdateClientExtent()
{
    if (!scroll_ || destroyed_) return;
    Qt::ScrollBarPolicy policy = autoScroll_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    scroll_->setHorizontalScrollBarPolicy(policy);
    scroll_->setVerticalScrollBarPolicy(policy);
    QSize view = scroll_->viewport()->size();
    int w = view.width(), h = view.height();
    if (autoScroll_) {
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            // Aligned controls take their size from the client area; counting them would keep it
            // from shrinking again.
            if (c->Align != alNone || !c->Visible) continue;
            w = std::max(w, c->Left + c->Width);
            h = std::max(h, c->Top + c->Height);
        }
    }
    if (client_->size() != QSize(w, h)) client_->resize(w, h);
}

void TForm::FireResize()
{
    resizePending_ = false;
    if (subWindow_) {
        // Scroll bars coming and going resize the viewport, not the window.
        const std::pair<QSize, TWindowState> now{QSize(GetClientWidth(), GetClientHeight()), GetWindowState()};
        // The window state is compared along with the client size, so a change of state fires even
        // if the size stays the same.
        if (now == firedSize_) return;
        firedSize_ = now;
    }
    if (OnResize && !destroyed_) SafeCall([&] { OnResize(this); });
}

void TForm::HostEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowStateChange:
        Resized();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Asked again on every move: the form may have stopped or started taking drops since.
        auto* de = static_cast<QDragMoveEvent*>(e);
        if (Window()->acceptDrops() && de->mimeData()->hasUrls() && DropAllowed()) de->acceptProposedAction();
        else de->ignore();
        break;
    }
    case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(e);
        if (!DropAllowed()) {
            de->ignore();
            break;
        }
        std::vector<std::string> paths;
        for (const QUrl& url : de->mimeData()->urls())
            if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
        if (paths.empty()) break;
        de->acceptProposedAction();
        TMessage m;
        m.Msg = win::WM_DROPFILES;
        m.WParam = reinterpret_cast<uintptr_t>(win::MakeDrop(std::move(paths)));
        SafeCall([&] { Dispatch(m); });
        break;
    }
    case QEvent::WindowActivate:
        if (!subWindow_ && OnActivate && !Ending()) SafeCall([&] { OnActivate(this); });
        break;
    case QEvent::WindowDeactivate:
        if (!subWindow_ && OnDeactivate && !Ending()) SafeCall([&] { OnDeactivate(this); });
        break;
    default:
        break;
    }
}

void TForm::Dispatch(TMessage& m)
{
    // Nothing takes a drop that the form class does not handle.
    if (m.Msg == win::WM_DROPFILES) win::DragFinish(reinterpret_cast<win::HDROP>(m.WParam));
}

TRect TForm::AlignControls()
{
    // Before the first show the client widget has no size of its own yet: the window's client
    // size is what the aligned controls fill.
    if (mainWindow_ && !shownOnce_ && client_ && !scroll_ && !mdiArea_) client_->resize(GetClientWidth(), GetClientHeight());
    TRect r = TWinControl::AlignControls();
    // The MDI area fills what the aligned controls leave free; when they leave less than nothing,
    // its size is held at zero.
    if (mdiArea_) mdiArea_->setGeometry(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
    return r;
}

// The inherited handling goes first, and true means that the key is used up.
bool TForm::KeyDown(uint16_t& key, TShiftState shift)
{
    if (TWinControl::KeyDown(key, shift)) return true;
    if (key != VK_RETURN && key != VK_ESCAPE) return false;
    // Enter presses the focused button or else the default one; Esc the cancel button.
    TButton* target = nullptr;
    // A focused button is taken as it is. The tests for visible and enabled belong to the search
    // below, where the first match in component order wins.
    if (key == VK_RETURN) target = dynamic_cast<TButton*>(TControl::FromWidget(QApplication::focusWidget()));
    for (int i = 0; !target && i < ComponentCount; ++i) {
        auto* b = dynamic_cast<TButton*>(Components(i));
        if (b && b->Visible && b->Enabled && (key == VK_RETURN ? b->Default : b->Cancel)) target = b;
    }
    if (!target) return false;
    target->Click();
    return true;
}

// ---------------------------------------------------------------- MDI

namespace {
// A child that is closing and waits to be freed no longer counts.
QList<QMdiSubWindow*> liveChildren(QMdiArea* area, QMdiArea::WindowOrder order)
{
    QList<QMdiSubWindow*> list;
    // A form that is no MDI frame gives an empty list, so its child count is 0.
    if (!area) return list;
    for (QMdiSubWindow* sub : area->subWindowList(order)) {
        auto* f = dynamic_cast<TForm*>(TControl::FromWidget(sub));
        if (f && !f->Releasing()) list.push_back(sub);
    }
    return list;
}
} // namespace

int TForm::MDIChildCount() const
{
    return static_cast<int>(liveChildren(mdiArea_, QMdiArea::CreationOrder).size());
}

// Index 0 is the frontmost child, and an index out of range gives null. Activating or releasing a
// child shifts the indexes, so none should be kept across such a step.
TForm* TForm::MDIChildren(int i) const
{
    if (!mdiArea_) return nullptr;
    auto list = liveChildren(mdiArea_, QMdiArea::StackingOrder);
    std::reverse(list.begin(), list.end()); // the frontmost first
    if (i < 0 || i >= list.size()) return nullptr;
    return dynamic_cast<TForm*>(TControl::FromWidget(list[i]));
}

TForm* TForm::ActiveMDIChild() const
{
    if (!mdiArea_) return nullptr;
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    // Qt reports no active subwindow while the window itself is inactive; the current one is still
    // known then.
    if (!sub) sub = mdiArea_->currentSubWindow();
    return sub ? dynamic_cast<TForm*>(TControl::FromWidget(sub)) : nullptr;
}

void TForm::Tile() { if (mdiArea_) mdiArea_->tileSubWindows(); }
// The window system's cascade, not the toolkit's (which shrinks every child to its smallest):
// the children that are not minimized, the bottom one first, each a step below and right of
// the one before, over again from the top-left once the steps reach a third of the client's
// height; all of one size, the client less those steps. The one in front stays in front.
void TForm::Cascade()
{
    if (!mdiArea_) return;
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* sub : liveChildren(mdiArea_, QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized()) children.push_back(sub);
    if (children.isEmpty()) return;
    const QSize client = mdiArea_->viewport()->size();
    const int step = CascadeStep(children.front());
    const int stagger = client.height() / (3 * step);
    const QSize size(std::max(0, client.width() - stagger * step), std::max(0, client.height() - stagger * step));
    for (int i = 0; i < children.size(); ++i) {
        QMdiSubWindow* sub = children[i];
        if (sub->isMaximized()) sub->showNormal();
        const int at = step * (i % (stagger + 1));
        sub->setGeometry(QRect(QPoint(at, at), size));
    }
}
void TForm::Next() { if (mdiArea_) mdiArea_->activateNextSubWindow(); }
void TForm::Previous() { if (mdiArea_) mdiArea_->activatePreviousSubWindow(); }

void TForm::ArrangeIcons()
{
    if (!mdiArea_) return;
    // Minimized children line up along the bottom edge, left to right.
    int x = 0, y = mdiArea_->viewport()->height();
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        QSize s = sub->size();
        // A new row starts above when the next window does not fit. In a viewport 500 wide,
        // windows of 160 stand at 0, 160 and 320, and the fourth goes to 0 one row up. The test of
        // x keeps a window wider than the viewport from leaving an empty row.
        if (x > 0 && x + s.width() > mdiArea_->viewport()->width()) { x = 0; y -= s.height(); }
        sub->move(x, y - s.height());
        x += s.width();
    }
}

// Records the new child before a handler runs, so that the handlers already see it. The old child
// is told first, then the menus are merged, then the new child is told.
void TForm::ChildActivated(TForm* child)
{
    if (Ending()) return;
    if (child == activeChild_ && child) return;
    TForm* previous = activeChild_;
    activeChild_ = child;
    if (previous && previous->OnDeactivate && !previous->destroyed_) SafeCall([&] { previous->OnDeactivate(previous); });
    // Done before OnActivate, so that the handler finds the menus of its form already in the bar.
    RebuildMenuBar();
    if (child && child->OnActivate) SafeCall([&] { child->OnActivate(child); });
}

// A child that is going away must not stay in activeChild_, because RebuildMenuBar reads its menu.
void TForm::ChildGone(TForm* child)
{
    if (activeChild_ == child) {
        activeChild_ = nullptr;
        RebuildMenuBar();
    }
}

void TForm::RebuildMenuBar()
{
    if (!mainWindow_ || formStyle_ == fsMDIChild) return;
    QMenuBar* bar = mainWindow_->menuBar();
    bar->clear();
    if (!menu_) {
        bar->hide();
        return;
    }
    // A child already in destruction may have freed its menu with its components, so the frame's
    // own items are shown alone then.
    std::vector<TMenuItem*> items = menu_->MergedItems(activeChild_ && !activeChild_->destroyed_ ? activeChild_->Menu.get() : nullptr);
    for (TMenuItem* item : items)
        if (item->Visible) bar->addAction(item->Action());
    bar->show();
}

void TForm::RefreshWindowList(QMenu* menu)
{
    if (!mdiArea_) return;
    auto list = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    if (list.isEmpty()) return;
    menu->addSeparator();
    int n = 1;
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    for (QMdiSubWindow* sub : list) {
        QString text = (n < 10 ? QString("&%1 ").arg(n) : QString("%1 ").arg(n)) + sub->windowTitle();
        QAction* a = menu->addAction(text);
        // The active window's entry alone carries a check mark; the others show none at all.
        a->setCheckable(sub == active);
        a->setChecked(sub == active);
        QObject::connect(a, &QAction::triggered, mdiArea_, [area = mdiArea_.data(), sub] {
            if (sub->isMinimized()) sub->showNormal();
            area->setActiveSubWindow(sub);
        });
        ++n;
    }
}

// ---------------------------------------------------------------- resource properties

bool TForm::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    // False means that the name is known but the value does not fit; an unknown name is passed on
    // to the base class.
    if (n == "FormStyle") {
        static const std::pair<const char*, TFormStyle> names[] = {
            {"fsNormal", fsNormal}, {"fsMDIChild", fsMDIChild}, {"fsMDIForm", fsMDIForm}, {"fsStayOnTop", fsStayOnTop}};
        TFormStyle s;
        if (!IdentValue(v, names, s)) return false;
        FormStyle = s;
    } else if (n == "BorderStyle") {
        static const std::pair<const char*, TFormBorderStyle> names[] = {
            {"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable},
            {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}};
        if (!IdentValue(v, names, BorderStyle)) return false;
    } else if (n == "BorderIcons") {
        if (v.kind != DfmValue::SetOf) return false;
        // Collected in a local set, so that an unknown name leaves BorderIcons as it was.
        TBorderIcons icons;
        for (const auto& name : v.names) {
            if (name == "biSystemMenu") icons << biSystemMenu;
            else if (name == "biMinimize") icons << biMinimize;
            else if (name == "biMaximize") icons << biMaximize;
            else if (name == "biHelp") icons << biHelp;
            else return false;
        }
        BorderIcons = icons;
    } else if (n == "Position") {
        static const std::pair<const char*, TPosition> names[] = {
            {"poDesigned", poDesigned}, {"poDefault", poDefault}, {"poDefaultPosOnly", poDefaultPosOnly},
            {"poDefaultSizeOnly", poDefaultSizeOnly}, {"poScreenCenter", poScreenCenter},
            {"poMainFormCenter", poMainFormCenter}, {"poOwnerFormCenter", poOwnerFormCenter}};
        if (!IdentValue(v, names, Position)) return false;
    } else if (n == "WindowState") {
        static const std::pair<const char*, TWindowState> names[] = {
            {"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}};
        // Stored as the pending state, which takes effect at the first show.
        if (!IdentValue(v, names, pendingState_)) return false;
    } else if (n == "Visible") {
        v.AsBool(); // forms are shown by the code that creates them
    } else if (n == "Menu") {
        // A component that is not a main menu becomes null through the cast.
        L.Reference(v, [this](TComponent* c) { Menu = dynamic_cast<TMainMenu*>(c); });
    } else if (n == "WindowMenu") {
        L.Reference(v, [this](TComponent* c) {
            WindowMenu = dynamic_cast<TMenuItem*>(c);
            if (WindowMenu) WindowMenu->WindowListOf = this;
        });
    } else if (n == "ActiveControl") {
        L.Reference(v, [this](TComponent* c) { ActiveControl = dynamic_cast<TWinControl*>(c); });
    } else if (n == "KeyPreview") KeyPreview = v.AsBool();
    else if (n == "AutoScroll") AutoScroll = v.AsBool();
    else if (n == "Scaled" || n == "OldCreateOrder" || n == "Ctl3D") v.AsBool(); // no scaling here
    else if (n == "PixelsPerInch" || n == "TextHeight") v.AsInt();
    else if (n == "OnCreate") OnCreate = L.Handler<TNotifyEvent>(v);
    else if (n == "OnShow") OnShow = L.Handler<TNotifyEvent>(v);
    else if (n == "OnHide") OnHide = L.Handler<TNotifyEvent>(v);
    else if (n == "OnCloseQuery") OnCloseQuery = L.Handler<TCloseQueryEvent>(v);
    else if (n == "OnClose") OnClose = L.Handler<TCloseEvent>(v);
    else if (n == "OnDestroy") OnDestroy = L.Handler<TNotifyEvent>(v);
    else if (n == "OnActivate") OnActivate = L.Handler<TNotifyEvent>(v);
    else if (n == "OnDeactivate") OnDeactivate = L.Handler<TNotifyEvent>(v);
    else if (n == "OnPaint") OnPaint = L.Handler<TNotifyEvent>(v);
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

// ---------------------------------------------------------------- application

namespace {

// A letter that several menus of a menu bar share opens the first of them, as menu bars do
// on the original platform, whether Alt is held with it or was pressed and released before
// it (the bar then has the keyboard); Qt would open the one after the menu it opened last, or
// after the one it highlights.
bool OpenFirstMenuOfSharedMnemonic(QObject* receiver, QEvent* e)
{
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() < Qt::Key_A || key->key() > Qt::Key_Z) return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    auto* window = widget ? qobject_cast<QMainWindow*>(widget->window()) : nullptr;
    if (!window || !window->menuWidget()) return false;
    QMenuBar* bar = window->menuBar();
    const bool barHasTheKeys = receiver == bar && key->modifiers() == Qt::NoModifier;
    if (key->modifiers() != Qt::AltModifier && !barHasTheKeys) return false;
    const QKeySequence pressed(Qt::AltModifier | key->key());
    QAction* first = nullptr;
    int count = 0;
    for (QAction* a : bar->actions()) {
        if (!a->isVisible() || QKeySequence::mnemonic(a->text()) != pressed) continue;
        if (!first) first = a;
        ++count;
    }
    if (count < 2) return false;
    e->accept();
    if (e->type() == QEvent::KeyPress && first->isEnabled()) bar->setActiveAction(first);
    return true;
}

// The class library's radio and check marks: 13 pixels, the caption 4 pixels after them; the
// forms' widths leave their captions that much room.
class ClassLibraryStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 13;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 4;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// Exceptions must not unwind through Qt's event dispatch, so they are caught here, shown, and the
// event reported as not handled.
class ZApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override
    {
        try {
            if (OpenFirstMenuOfSharedMnemonic(receiver, e)) return true;
            return QApplication::notify(receiver, e);
        } catch (const std::exception& ex) {
            if (Application) Application->ShowException(ex);
            return false;
        }
    }
};
} // namespace

TApplication::TApplication() : TComponent(nullptr), messages_(std::make_unique<TMessageWatch>()) {}

// Frees the owned components from the last to the first, with BeforeDestruction ahead of each
// delete so that OnDestroy still runs. The loop ends because a deleted component leaves the list.
TApplication::~TApplication()
{
    while (ComponentCount > 0) {
        TComponent* c = Components(ComponentCount - 1);
        c->BeforeDestruction();
        delete c;
    }
}

// Shows the main form and starts the event loop again should it return while the application is
// neither terminated nor without a main form.
void TApplication::Run()
{
    if (mainForm_) mainForm_->Show();
    while (!terminated_ && mainForm_) QApplication::exec();
}

void TApplication::Terminate()
{
    // Set before the loops are left, because Run and ShowModal test it to decide whether to enter
    // theirs again.
    terminated_ = true;
    // quit() would first ask every window to close again, and the main window, still in its
    // own close, refuses; exit() leaves every running loop at once.
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages()
{
    // A long operation calls this after every unit, mostly with nothing to do, and the
    // toolkit's loop costs more than many a unit even then: it runs only when the watch says
    // it has something to do. Events posted by this thread need no loop.
    QCoreApplication::sendPostedEvents();
    if (!messages_->Pending()) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    messages_->LoopRan();
}

void TApplication::ShowException(const std::exception& e)
{
    AnsiString text = e.what();
    // The library's own exceptions carry their text in Message, which is preferred to what().
    if (auto* ve = dynamic_cast<const Exception*>(&e)) text = ve->Message;
    ModalCall call;
    call.kind = ModalCall::ExceptionBox;
    call.text = text;
    call.caption = Title;
    int r = 0;
    if (RespondModal(call, r)) return;
    QMessageBox::critical(QApplication::activeWindow(), ToQ(Title), ToQ(text));
}

AnsiString TApplication::ExeName() const { return FromQ(QCoreApplication::applicationFilePath()); }
// Leaves out the program name: started as "app a b" it gives 2, and ParamStr accepts 0 to 2. Other
// indexes give an empty string.
int TApplication::ParamCount() const { return static_cast<int>(QCoreApplication::arguments().size()) - 1; }

AnsiString TApplication::ParamStr(int i) const
{
    if (i == 0) return ExeName();
    QStringList args = QCoreApplication::arguments();
    return i > 0 && i < args.size() ? FromQ(args[i]) : AnsiString();
}

void TApplication::RunIdle()
{
    // A handler that runs an event loop of its own would bring the program back here, so a nested
    // call returns at once.
    if (inIdle_ || !OnIdle) return;
    inIdle_ = true;
    bool done = true;
    SafeCall([&] { OnIdle(this, done); });
    inIdle_ = false;
}

int TScreen::GetWidth() const { return QGuiApplication::primaryScreen()->geometry().width(); }
int TScreen::GetHeight() const { return QGuiApplication::primaryScreen()->geometry().height(); }

TRect TScreen::GetDesktopRect() const
{
    const QRect r = QGuiApplication::primaryScreen()->virtualGeometry();
    return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

TForm* TScreen::ActiveForm() const
{
    return dynamic_cast<TForm*>(TControl::FromWidget(QApplication::activeWindow()));
}

// Counts only forms owned directly by Application; a form owned by another component is not seen
// here or in Forms().
int TScreen::FormCount() const
{
    int n = 0;
    for (int i = 0; Application && i < Application->ComponentCount; ++i)
        if (dynamic_cast<TForm*>(Application->Components(i))) ++n;
    return n;
}

TForm* TScreen::Forms(int index) const
{
    for (int i = 0; Application && i < Application->ComponentCount; ++i)
        if (auto* f = dynamic_cast<TForm*>(Application->Components(i)); f && index-- == 0) return f;
    return nullptr;
}

void InitApplication(int& argc, char** argv)
{
    // A write past the user's file-size limit (ulimit -f) fails as any failed write and is
    // reported where it happens, instead of ending the process with every window's edits.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!qApp) {
        // The font configuration, which the forms' first text needs, is read while the toolkit
        // connects to the display rather than after it.
        std::thread fonts([] { FcInit(); });
        auto* app = new ZApplication(argc, argv);
        fonts.join();
        app->setQuitOnLastWindowClosed(false);
        app->setStyle(new ClassLibraryStyle);
        InstallFontSubstitutions();
        // The toolkit's own dialogs and messages speak the program's language, whatever the
        // locale; without the translation they stay English.
        auto* toolkit = new QTranslator(app);
        if (toolkit->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(toolkit);
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, app, [] {
            if (Application) Application->RunIdle();
        });
    }
    if (!Screen) Screen = new TScreen;
    if (!Application) Application = new TApplication;
}

// The pointer is cleared only after the delete, so forms destroyed with the application can still
// report to it. Screen and the Qt application object stay.
void DoneApplication()
{
    delete Application;
    Application = nullptr;
}

} // namespace vcl
