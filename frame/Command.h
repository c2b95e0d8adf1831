// A form names its handlers in one table, bound by one call in its constructor:
//
//     static const FormHandler<TFrameForm> handlers[] = {
//         Event("FormCreate", &TFrameForm::FormCreate),
//         Command("Exit1Click", &TFrameForm::Exit1Click),
//     };
//     BindHandlers(Handlers(), this, handlers);
//
// Menu commands do nothing while a long operation lets the message loop run: they would
// act on the shared state the operation is using.
#pragma once

#include "frame/MdiFrame.h"

#include <cstddef>
#include <functional>

// One row of a form's table: the name its form resource uses, and how to bind it.
template <class C>
struct FormHandler {
    const char* name;
    std::function<void(THandlerTable&, const char* key, C* self)> bind;
};

// An event handler of any signature, called whenever its event fires.
template <class C, class... A>
FormHandler<C> Event(const char* name, void (C::*method)(A...))
{
    return {name, [method](THandlerTable& table, const char* key, C* self) {
        table.Add(key, std::function<void(A...)>([self, method](A... a) { (self->*method)(a...); }));
    }};
}

// A menu command or speed button: held while the main window is busy.
template <class C>
FormHandler<C> Command(const char* name, void (C::*method)(TObject*))
{
    return {name, [method](THandlerTable& table, const char* key, C* self) {
        table.Add(key, TNotifyEvent([self, method](TObject* sender) {
            if (FrameForm && FrameForm->Busy) return;
            (self->*method)(sender);
        }));
    }};
}

// Binds the rows in their order: a name given twice keeps its last row.
template <class C, std::size_t N>
void BindHandlers(THandlerTable& table, C* self, const FormHandler<C> (&handlers)[N])
{
    for (const FormHandler<C>& h : handlers) h.bind(table, h.name, self);
}
