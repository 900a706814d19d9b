#include "tests/ui/platform/qt/qt_fixture.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

void chooseInFileDialog(QFileDialog& dialog, const QString& name)
{
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(nullptr, field);
    ASSERT_NE(nullptr, buttons);
    // The dialog drops its earlier selection only while the name field has the keyboard focus.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    field->clear();
    typeText(field, name);
    // The completion list is a popup: while it shows, a click elsewhere only closes it.
    if (QCompleter* completer = field->completer(); completer && completer->popup()->isVisible())
        QTest::keyClick(completer->popup(), Qt::Key_Escape);
    QPushButton* accept = buttons->button(dialog.acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                                       : QDialogButtonBox::Save);
    ASSERT_NE(nullptr, accept);
    QTest::mouseClick(accept, Qt::LeftButton);
}
