/*
 * Stands in for every prompt without waiting: each call builds a Shown record, takes its answer
 * from the matching queue under the mutex, falls back to unscriptedButton or an empty path, then
 * records it. Recording appends to the history and runs the onShown callback after the lock is
 * released, so the callback may call back into this object.
 */
#include "platform/scriptedprompts.h"

QMessageBox::StandardButton ScriptedPrompts::unscriptedButton(QMessageBox::StandardButtons buttons,
                                                              QMessageBox::StandardButton defaultButton)
{
    // QMessageBox shows Ok when given no buttons.
    if (buttons == QMessageBox::NoButton)
        buttons = QMessageBox::Ok;
    // A default counts only when it is among the buttons: Yes|No with default Cancel falls through
    // to the fixed order and gives No.
    if (defaultButton != QMessageBox::NoButton && buttons.testFlag(defaultButton))
        return defaultButton;
    for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::No}) {
        if (buttons.testFlag(b))
            return b;
    }
    // Last resort is the lowest set flag; Yes|Abort gives Yes, the lower of the two.
    for (uint bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons & bit)
            return static_cast<QMessageBox::StandardButton>(bit);
    }
    // Reached only when no flag lies in the standard-button range.
    return QMessageBox::Ok;
}

void ScriptedPrompts::record(const Shown &shown)
{
    // The callback is copied under the lock and called after it, so it can call shown() or queue
    // answers without deadlock, and a concurrent setOnShown cannot swap it mid-call.
    std::function<void(const Shown &)> callback;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shown.append(shown);
        callback = m_onShown;
    }
    if (callback)
        callback(shown);
}

QMessageBox::StandardButton ScriptedPrompts::message(QWidget *parent, Icon icon, const QString &title,
                                                     const QString &text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    Shown s;
    s.kind = Message;
    s.icon = icon;
    s.title = title;
    s.text = text;
    s.buttons = buttons;
    s.defaultButton = defaultButton;
    s.parent = parent;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A queued button is returned even when it is not among the box's buttons.
        s.button = m_buttons.isEmpty() ? unscriptedButton(buttons, defaultButton) : m_buttons.dequeue();
    }
    record(s);
    return s.button;
}

// shown is taken by value so the chosen path can be filled in before recording; with an empty
// queue the path stays empty, meaning cancelled.
QString ScriptedPrompts::takePath(QQueue<QString> &queue, Shown shown)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!queue.isEmpty())
            shown.path = queue.dequeue();
    }
    record(shown);
    return shown.path;
}

QString ScriptedPrompts::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter)
{
    Shown s;
    s.kind = OpenFile;
    s.title = caption;
    s.dir = dir;
    s.filter = filter;
    s.parent = parent;
    return takePath(m_openFiles, s);
}

QString ScriptedPrompts::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter)
{
    Shown s;
    s.kind = SaveFile;
    s.title = caption;
    s.dir = dir;
    s.filter = filter;
    s.parent = parent;
    return takePath(m_saveFiles, s);
}

QString ScriptedPrompts::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    Shown s;
    s.kind = Directory;
    s.title = caption;
    s.dir = dir;
    s.parent = parent;
    return takePath(m_directories, s);
}

void ScriptedPrompts::deviceMessage(const QString &title, const QString &text)
{
    Shown s;
    s.kind = DeviceMessage;
    s.icon = Warning;
    s.title = title;
    s.text = text;
    s.buttons = QMessageBox::Ok;
    // Device messages use no queue; they always record Ok and return at once.
    s.button = QMessageBox::Ok;
    record(s);
}

void ScriptedPrompts::queueButton(QMessageBox::StandardButton button)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_buttons.enqueue(button);
}

void ScriptedPrompts::queueOpenFileName(const QString &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openFiles.enqueue(path);
}

void ScriptedPrompts::queueSaveFileName(const QString &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_saveFiles.enqueue(path);
}

void ScriptedPrompts::queueDirectory(const QString &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_directories.enqueue(path);
}

int ScriptedPrompts::pendingAnswers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Sums all four queues, so a leftover file path counts the same as a leftover button.
    return m_buttons.size() + m_openFiles.size() + m_saveFiles.size() + m_directories.size();
}

QList<ScriptedPrompts::Shown> ScriptedPrompts::shown() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shown;
}

QList<ScriptedPrompts::Shown> ScriptedPrompts::shown(Kind kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<Shown> out;
    for (const Shown &s : m_shown) {
        if (s.kind == kind)
            out.append(s);
    }
    return out;
}

QStringList ScriptedPrompts::messageTexts() const
{
    QStringList out;
    // shown(Message) already copies under the lock, so this loop runs unlocked.
    for (const Shown &s : shown(Message))
        out.append(s.text);
    return out;
}

void ScriptedPrompts::clear()
{
    // The onShown callback survives clear.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_buttons.clear();
    m_openFiles.clear();
    m_saveFiles.clear();
    m_directories.clear();
    m_shown.clear();
}

void ScriptedPrompts::setOnShown(std::function<void(const Shown &)> callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onShown = std::move(callback);
}
