#pragma once
// The Qt backend installed for one test, and helpers that answer modal dialogs through their
// widgets, as a user would, while the code under test waits inside them.

#include "app/session.h"
#include "ui/platform/application.h"
#include "ui/platform/qt/qt_backend.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

class QFileDialog;

#include <gtest/gtest.h>

class QtBackendFixture : public ::testing::Test {
protected:

    template <typename W = QWidget>
    W* widget(const Control& control) const
    {
        return qobject_cast<W*>(backend.widgetOf(control));
    }

    QtBackend backend;

private:
    Session session_{backend};
};

/// Calls `answer` with the modal dialog of type Dialog as soon as it shows (within five seconds).
template <typename Dialog, typename Answer>
void answerModal(Answer answer)
{
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog && clock->elapsed() < 5000)
            return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog showed";
            return;
        }
        answer(*dialog);
        // A dialog that the answer did not close would keep the test waiting forever.
        QTimer::singleShot(3000, [open = QPointer<QDialog>(dialog)] {
            if (open && open->isVisible()) {
                ADD_FAILURE() << "the modal dialog stayed open after its answer";
                open->reject();
            }
        });
    });
    timer->start();
}

/// Types text the way an input method or a keyboard layout without Latin letters does: key events
/// that carry only the typed characters (QTest's key clicks know Latin letters only).
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

/// Chooses the file `name` of the dialog's folder in Qt's own file dialog as a user does: types it
/// into the name field, closes the completion list that typing opened, and presses the accept
/// button. (Typing a whole path makes the dialog select every folder on the way as it completes.)
void chooseInFileDialog(QFileDialog& dialog, const QString& name);
