// Prompts for tests: answers come from queues the test fills, everything
// shown is recorded, and nothing ever waits for a user.
//
// Without a queued answer a message box returns its default button when it
// is one of its buttons, else Ok, else Cancel, else No, else the first of its
// buttons (the cautious answer); the file dialogs return an empty string
// (cancelled).
#pragma once

#include "platform/prompts.h"

#include <QList>
#include <QQueue>
#include <functional>
#include <mutex>

class ScriptedPrompts : public Prompts {
public:
    enum Kind { Message, OpenFile, SaveFile, Directory, DeviceMessage };

    struct Shown {
        Kind kind = Message;
        Icon icon = NoIcon;
        QString title; // caption for the file dialogs
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QString dir;    // file dialogs
        QString filter; // open and save dialogs
        QWidget *parent = nullptr;
        // What the prompt returned.
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        QString path;
    };

    QMessageBox::StandardButton
    message(QWidget *parent, Icon icon, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    void deviceMessage(const QString &title, const QString &text) override;

    // Answers, used first in first out, one queue per kind.
    void queueButton(QMessageBox::StandardButton button);
    void queueOpenFileName(const QString &path);
    void queueSaveFileName(const QString &path);
    void queueDirectory(const QString &path);
    // Answers not used yet, all kinds together.
    int pendingAnswers() const;

    QList<Shown> shown() const;
    QList<Shown> shown(Kind kind) const;
    // Texts of the message boxes, in order.
    QStringList messageTexts() const;
    // Forgets what was shown and the queued answers.
    void clear();

    // Called (outside the lock) for every prompt, after its answer is chosen
    // and before it returns: lets a test look at the program while "the box
    // is open".
    void setOnShown(std::function<void(const Shown &)> callback);

    static QMessageBox::StandardButton unscriptedButton(QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton);

private:
    QString takePath(QQueue<QString> &queue, Shown shown);
    void record(const Shown &shown);

    mutable std::mutex m_mutex;
    QQueue<QMessageBox::StandardButton> m_buttons;
    QQueue<QString> m_openFiles;
    QQueue<QString> m_saveFiles;
    QQueue<QString> m_directories;
    QList<Shown> m_shown;
    std::function<void(const Shown &)> m_onShown;
};
