// The answer the copy and move commands' destination dialog gets in the form tests.
#pragma once

#include "FormTesting.h"

#include "view/DirectoryList.h"

#include <QTest>

#include <string>

namespace testsupport {

// The destination dialog answered: the folder typed (the dialog's own left when empty), then OK.
inline ScriptedModals::Answer ToFolder(const std::string& folder)
{
    return [folder](vcl::ModalCall& c) {
        auto* d = dynamic_cast<TDirectoryListForm*>(c.form);
        if (!d) {
            ADD_FAILURE() << "not the folder dialog: " << c.text.str();
            return int(mrCancel);
        }
        if (folder != "") d->Edit1->Text = folder.c_str();
        QTest::mouseClick(d->Button1->Widget(), Qt::LeftButton);
        Settle();
        return int(mrNone);
    };
}

} // namespace testsupport
