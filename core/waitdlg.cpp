#include "core/waitdlg.h"

#include "ui_waitdlg.h"

#include <QDial>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>

namespace {
// The colour changes after this many ticks without a change.
constexpr int kBlinkTicks = 8;
// The dial counts 0..98, then starts again.
constexpr int kLastDialValue = 98;
constexpr int kDialSide = 40;
constexpr int kDefaultIntervalMs = 100;

QSize desktopSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize();
}
} // namespace

WaitDlg::WaitDlg(CZEMDevice *device, QWidget *waitedFor)
    : QWidget(waitedFor, Qt::Dialog | Qt::FramelessWindowHint), ui(new Ui::WaitDlgClass)
{
    // The device is not used here: the main window turns the abort signal
    // into the device call.
    Q_UNUSED(device);
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setAutoFillBackground(true);

    QLinearGradient gradient(QPointF(1, 1), QPointF(200, 50));
    gradient.setColorAt(0, QColor(20, 20, 20, 255));
    gradient.setColorAt(1, QColor(216, 208, 203, 255));
    background = QBrush(gradient);

    QFont bigger = font();
    bigger.setPointSize(bigger.pointSize() + 10);
    setFont(bigger);

    dial = new QDial(this);
    text = tr("Please Wait...");
    savedText = text;
    blinkCounter = 0;
    hovering = false;
    layOut();
    // Hovering must be seen without a pressed button.
    setMouseTracking(true);
    timer.start(kDefaultIntervalMs, this);
    if (waitedFor)
        waitedFor->installEventFilter(this);
}

bool WaitDlg::eventFilter(QObject *watched, QEvent *event)
{
    // A window shown or activated later is stacked above this one; raised
    // once the window system has it, the dialog is on top again.
    if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && isVisible())
        QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

WaitDlg::~WaitDlg()
{
    delete ui;
}

void WaitDlg::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Made before the window it waits for had a window of its own, the
    // dialog names it now, before the window system shows the dialog.
    QWidget *waitedFor = parentWidget() ? parentWidget()->window() : nullptr;
    if (waitedFor && windowHandle()) {
        waitedFor->winId();
        windowHandle()->setTransientParent(waitedFor->windowHandle());
    }
}

void WaitDlg::startWait(int intervalMs)
{
    start(intervalMs, tr("Please wait..."));
}

void WaitDlg::startWaitWithText(int intervalMs, const QString &newText)
{
    start(intervalMs, newText);
}

void WaitDlg::start(int intervalMs, const QString &newText)
{
    dialValue = 0;
    hovering = false;
    setMouseTracking(true);
    text = newText;
    savedText = text;
    layOut();
    dial->show();
    timer.start(intervalMs, this);
}

void WaitDlg::stopWait()
{
    dial->hide();
    timer.stop();
}

void WaitDlg::layOut()
{
    blinkOn = true;

    const QFontMetrics metrics(font());
    textWidth = metrics.horizontalAdvance(text);
    textHeight = metrics.height() + metrics.ascent() - metrics.descent();

    dial->setWrapping(true);
    dial->setRange(0, 99);
    dial->setTracking(true);
    dial->setFixedSize(kDialSide, kDialSide);
    dialSize = dial->size();

    const int windowWidth = dialSize.width() + textWidth + 10;
    const int windowHeight = qMax(textHeight, dialSize.height());
    resize(windowWidth, windowHeight);

    const QSize desktop = desktopSize();
    windowX = (desktop.width() - windowWidth) / 2;
    windowY = (desktop.height() - windowHeight) / 2;
    move(windowX, windowY);

    dial->move(textWidth + 5, (windowHeight - dialSize.height()) / 2);

    QPalette dialPalette = dial->palette();
    dialPalette.setColor(QPalette::Active, QPalette::Button, Qt::black);
    dialPalette.setColor(QPalette::Inactive, QPalette::Button, Qt::black);
    dialPalette.setColor(QPalette::Disabled, QPalette::Button, Qt::black);
    dial->setPalette(dialPalette);

    // Changing the flags of a shown window hides it; they only need setting once.
    const Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint;
    if (windowFlags() != flags)
        setWindowFlags(flags);
}

void WaitDlg::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    ++blinkCounter;
    if (blinkCounter > kBlinkTicks) {
        blinkCounter = 0;
        blinkOn = !blinkOn;
    }
    dial->setValue(dialValue);
    ++dialValue;
    if (dialValue > kLastDialValue)
        dialValue = 0;
    update();
}

void WaitDlg::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), background);
    painter.setPen(blinkOn ? QColor(255, 0, 0) : QColor(Qt::black));
    const QFontMetrics metrics(font());
    const int x = (width() - textWidth - dialSize.width()) / 2;
    const int y = (height() + metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(x, y, text);
}

void WaitDlg::mouseMoveEvent(QMouseEvent *event)
{
    const QRect frame = frameGeometry();
    const QRect textArea((frame.width() - width()) / 3, (frame.height() - height()) / 3, textWidth,
                         textHeight);
    if (textArea.contains(event->pos())) {
        hovering = true;
        text = tr("Press to abort");
    } else {
        hovering = false;
        text = savedText;
    }
    layOut();
    update();
}

void WaitDlg::mouseReleaseEvent(QMouseEvent *event)
{
    const QRect textArea(1, 1, textWidth, textHeight);
    if (!textArea.contains(event->pos()))
        return;
    timer.stop();
    hide();
    emit taskAbort();
}
