// Busy indicator shown while a device task runs: a frameless, application-
// modal window with a blinking text and a turning dial. Releasing the mouse
// button over the text asks for the task to be aborted.
#pragma once

#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QBrush>
#include <QSize>
#include <QString>
#include <QWidget>

namespace Ui {
class WaitDlgClass;
}
class QDial;

class WaitDlg : public QWidget {
    Q_OBJECT
public:
    // waitedFor: the window the dialog waits for (or none). The dialog is a
    // window of its own, transient for it and kept above it, also where no
    // window manager does so.
    WaitDlg(CZEMDevice *device, QWidget *waitedFor);
    ~WaitDlg() override;

    void startWait(int intervalMs);
    void startWaitWithText(int intervalMs, const QString &text);
    void stopWait();

    // Read-only views of the state, for the window's users and tests.
    QString shownText() const { return text; }
    bool isBlinkOn() const { return blinkOn; }
    bool isHovering() const { return hovering; }
    bool isAnimating() const { return timer.isActive(); }
    QSize textSize() const { return QSize(textWidth, textHeight); }
    QDial *dialWidget() const { return dial; }

signals:
    void taskAbort();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void start(int intervalMs, const QString &newText);
    void layOut();

    Ui::WaitDlgClass *ui;
    QBasicTimer timer;
    QBrush background;
    QString text;
    QString savedText;
    QSize dialSize;
    QDial *dial = nullptr;
    bool blinkOn = true;
    bool hovering = false;
    int blinkCounter = 0;
    int textWidth = 0;
    int textHeight = 0;
    int windowX = 0;
    int windowY = 0;
    int dialValue = 0;
};
