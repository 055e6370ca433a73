/*
 * Shows sixteen fields of the diagnostic record as label, tab and value lines in a text edit,
 * refreshed by a timer. The constructor builds the widgets, sets the tab stop from the labels' own
 * text, switches the diagnostic output on and starts the timer. OK and reject both stop the timer
 * before switching the output off, so no read follows it. Without a device the controller is null
 * and no switching is asked.
 */
#include "wizards/diagnostics/realtimedatadlg.h"

#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"
#include "platform/clock.h"
#include "platform/services.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QTextEdit>
#include <QTimerEvent>

#include <algorithm>

namespace {
constexpr int kRefreshMs = 100;
} // namespace

realtimedatadlg::realtimedatadlg(QWidget *parent)
    : QDialog(parent), m_window(MainWindowAccess::servicesOf(parent))
{
    setObjectName(QStringLiteral("rtdataDialog"));
    setWindowTitle(tr("Realtime Data"));
    resize(736, 516);
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(580, 450, 75, 23);
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("dataTextEdit"));
    m_text->setGeometry(60, 70, 481, 341);
    // One column of values: the first tab stop lies past the widest label
    // (at the default stops the longest labels pushed theirs one stop on).
    const QFontMetrics metrics(m_text->document()->defaultFont());
    // The labels come from recordText itself, so a translated label is measured as it will be
    // shown. The text before the first tab on each line is the label.
    int widest = 0;
    for (const QString &line : recordText(TCKDIAGDATA{}).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(line.section(QLatin1Char('\t'), 0, 0)));
    // Example: a widest label of 70 px and an average character of 6 px put the stop at 82 px, so
    // every value starts in the same column.
    m_text->setTabStopDistance(widest + 2 * metrics.averageCharWidth());
    connect(m_okButton, &QPushButton::clicked, this, &realtimedatadlg::on_okButton_clicked);

    if (m_window.device)
        m_controller = std::make_unique<CDevController>(m_window.device);
    // Returns at once without a controller.
    switchDiagnostic(true);
    m_timer.start(appClock().scaledMs(kRefreshMs), this);
}

realtimedatadlg::~realtimedatadlg() = default;

// Static so the constructor can measure labels from it. Floats print with 6 significant digits, so
// 12.3456789 shows as 12.3457; the resolver counts print as unsigned integers.
QString realtimedatadlg::recordText(const TCKDIAGDATA &d)
{
    QString text;
    text += tr("AZDiff:\t%1\n").arg(double(d.azDiff), 0, 'g', 6);
    text += tr("ELDiff:\t%1\n").arg(double(d.elDiff), 0, 'g', 6);
    text += tr("AZR1Cos:\t%1\n").arg(unsigned(d.azR1Cos));
    text += tr("AZR1Sin:\t%1\n").arg(unsigned(d.azR1Sin));
    text += tr("AZR2Cos:\t%1\n").arg(unsigned(d.azR2Cos));
    text += tr("AZR2Sin:\t%1\n").arg(unsigned(d.azR2Sin));
    text += tr("ELR1Cos:\t%1\n").arg(unsigned(d.elR1Cos));
    text += tr("ELR1Sin:\t%1\n").arg(unsigned(d.elR1Sin));
    text += tr("ELR2Cos:\t%1\n").arg(unsigned(d.elR2Cos));
    text += tr("ELR2Sin:\t%1\n").arg(unsigned(d.elR2Sin));
    text += tr("BasePhotoX:\t%1\n").arg(double(d.basePhotoX), 0, 'g', 6);
    text += tr("BasePhotoY:\t%1\n").arg(double(d.basePhotoY), 0, 'g', 6);
    text += tr("CurPosX:\t%1\n").arg(double(d.curPosX), 0, 'g', 6);
    text += tr("CurPosY:\t%1\n").arg(double(d.curPosY), 0, 'g', 6);
    text += tr("HeartBeat:\t%1\n").arg(d.heartBeat);
    text += tr("Mode:\t%1\n").arg(d.mode);
    return text;
}

// Before any good read the text is a fresh record's; a failed read later
// leaves the last values read, and is said once.
void realtimedatadlg::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    TCKDIAGDATA data;
    const int rc = m_controller ? m_controller->GetRTDiagData(data) : 0;
    if (rc != 0 && !m_readFailureTold) {
        m_readFailureTold = true;
        DeviceFailure::tell(this, m_window.device, tr("Reading the diagnostic record"), rc);
    }
    // A good read always redraws. A failed one redraws only before any good read. Trace: tick 1
    // fails (shown, told), tick 2 succeeds (shown), tick 3 fails (text kept).
    if (rc == 0 || !m_readOnce)
        m_text->setPlainText(recordText(data));
    // Latches: once true it stays true.
    m_readOnce = m_readOnce || rc == 0;
}

void realtimedatadlg::switchDiagnostic(bool on)
{
    if (!m_controller)
        return;
    DeviceFailure::tell(this, m_window.device,
                        on ? tr("Switching the diagnostic output on")
                           : tr("Switching the diagnostic output off"),
                        m_controller->SetDiagnostic(on));
}

void realtimedatadlg::on_okButton_clicked()
{
    // The timer stops before the output goes off, as in reject.
    m_timer.stop();
    switchDiagnostic(false);
    accept();
}

void realtimedatadlg::reject()
{
    m_timer.stop();
    switchDiagnostic(false);
    QDialog::reject();
}
