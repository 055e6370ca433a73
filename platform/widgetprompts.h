// Prompts on screen: QMessageBox and QFileDialog. The device library's
// messages appear in a non-modal box on the GUI thread, so the library's
// caller never waits for the user.
#pragma once

#include "platform/prompts.h"

class WidgetPrompts : public Prompts {
public:
    QMessageBox::StandardButton
    message(QWidget *parent, Icon icon, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    // Callable from any thread.
    void deviceMessage(const QString &title, const QString &text) override;

    static QMessageBox::Icon boxIcon(Icon icon);
};
