// Driving the real forms: a scripted answer for every modal interaction, and letting
// queued events run.
#pragma once

#include "vcl/Forms.h"
#include "vcl/ModalSeam.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// While it lives, every message box and modal form goes to the answers queued with Expect;
// an unexpected one fails the test and is cancelled.
class ScriptedModals {
public:
    using Answer = std::function<int(vcl::ModalCall&)>;
    ScriptedModals();
    ~ScriptedModals();
    void Expect(Answer answer) { answers_.push_back(std::move(answer)); }
    // Texts of the messages and captions of the forms shown so far.
    const std::vector<std::string>& Shown() const { return shown_; }
    bool AllAnswered() const { return answers_.empty(); }

private:
    std::deque<Answer> answers_;
    std::vector<std::string> shown_;
    vcl::ModalResponder previous_;
};

// The answer to a modal of this kind alone: the kind checked, result returned.
ScriptedModals::Answer AnswerOfKind(vcl::ModalCall::Kind kind, int result);

// Runs the events that are waiting, timers of 0 ms included.
void Settle();
// A fresh application object: the forms of the previous test are destroyed.
void ResetApplication();

} // namespace testsupport
