/*
 * Shows the program's prompts with Qt widgets. Message boxes and file dialogs run modally and
 * return the user's answer. Device-library messages go through deviceMessage, which builds a
 * self-deleting, non-modal box on the GUI thread, or logs the message when no widget application
 * exists.
 */
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QDebug>
#include <QFileDialog>
#include <QThread>

// NoIcon and any value not listed in the switch both map to QMessageBox::NoIcon.
QMessageBox::Icon WidgetPrompts::boxIcon(Icon icon)
{
    switch (icon) {
    case Information:
        return QMessageBox::Information;
    case Warning:
        return QMessageBox::Warning;
    case Critical:
        return QMessageBox::Critical;
    case Question:
        return QMessageBox::Question;
    case NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton WidgetPrompts::message(QWidget *parent, Icon icon, const QString &title,
                                                   const QString &text, QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(boxIcon(icon), title, text, buttons, parent);
    // With NoButton, Qt's own choice of default button stays in force.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec() returns the clicked standard button as an int, which is cast back to the enum.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString WidgetPrompts::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString WidgetPrompts::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString WidgetPrompts::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    // Only directories are listed, and symbolic links are returned as chosen rather than resolved
    // to their targets.
    return QFileDialog::getExistingDirectory(parent, caption, dir,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

void WidgetPrompts::deviceMessage(const QString &title, const QString &text)
{
    // The cast is null when there is no application object or it is only a QCoreApplication. In
    // that case the message goes to the warning log, because no widget can be shown.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app) {
        qWarning().noquote() << title << text;
        return;
    }
    // Title and text are captured by value, so a queued call still has them after the caller's
    // strings are gone.
    auto show = [title, text] {
        // The box lives on the heap and WA_DeleteOnClose frees it when the user closes it. show()
        // returns at once, so nothing here waits for the user.
        auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
        box->raise();
    };
    // Widgets may only be made on the application's thread. A call from another thread queues the
    // lambda there, and invokeMethod returns without waiting for it.
    if (QThread::currentThread() == app->thread())
        show();
    else
        QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
}
