#include "FormTesting.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace testsupport {

ScriptedModals::ScriptedModals()
{
    previous_ = vcl::SetModalResponder([this](vcl::ModalCall& call) {
        shown_.push_back(call.text.str());
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected modal interaction: " << call.text.str();
            return 0;
        }
        Answer a = std::move(answers_.front());
        answers_.pop_front();
        return a(call);
    });
}

ScriptedModals::~ScriptedModals() { vcl::SetModalResponder(std::move(previous_)); }

ScriptedModals::Answer AnswerOfKind(vcl::ModalCall::Kind kind, int result)
{
    return [=](vcl::ModalCall& call) {
        EXPECT_EQ(call.kind, kind);
        return result;
    };
}

void Settle()
{
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ResetApplication()
{
    vcl::DoneApplication();
    int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    vcl::InitApplication(argc, argv);
}

} // namespace testsupport
