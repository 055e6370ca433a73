// Message boxes, file dialogs and the device library's error messages, so
// that tests can script answers and read what was shown.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

class Prompts {
public:
    enum Icon { NoIcon, Information, Warning, Critical, Question };
    virtual ~Prompts() = default;

    // A modal message box; returns the button pressed.
    virtual QMessageBox::StandardButton
    message(QWidget *parent, Icon icon, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;
    // Empty string: cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    // Directories only; a path through a symbolic link is kept as chosen.
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) = 0;
    // Shown for CZEMDevice::DisplayZEMErrorMessage; must not block the
    // library's caller for long in headless use.
    virtual void deviceMessage(const QString &title, const QString &text) = 0;

    // Shorthands.
    QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton def = QMessageBox::NoButton)
    {
        return message(parent, Warning, title, text, buttons, def);
    }
    QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton def = QMessageBox::NoButton)
    {
        return message(parent, Information, title, text, buttons, def);
    }
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Yes |
                                                                                QMessageBox::No,
                                         QMessageBox::StandardButton def = QMessageBox::NoButton)
    {
        return message(parent, Question, title, text, buttons, def);
    }
    QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                         QMessageBox::StandardButton def = QMessageBox::NoButton)
    {
        return message(parent, Critical, title, text, buttons, def);
    }
};
