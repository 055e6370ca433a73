/*
 * Machinery shared by the measuring pages. setVisible turns showing and hiding into shown() and
 * hidden(). The custom-button helpers join the wizard's custom button 1 to on_CustomBtn_clicked
 * only while the page is shown. A mutex carries the tick's sample count to Save. Device failures
 * go through DeviceFailure, and tellOnce keeps to one report per failure kind per showing.
 */
#include "datacollection/measurementpage.h"

#include "core/appcaption.h"
#include "core/devicefailure.h"
#include "core/mainwindowservices.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QWizard>

namespace datacollection {

MeasurementPage::MeasurementPage(MainWindowServices &services, QWidget *parent)
    : QWizardPage(parent), mainWindow(services)
{
}

void MeasurementPage::setVisible(bool visible)
{
    // The base runs first; a page that is outside any wizard does nothing more.
    QWizardPage::setVisible(visible);
    if (!wizard())
        return;
    if (visible) {
        // Each showing clears the told bits, so every failure kind may be said again.
        m_told = 0;
        shown();
    } else
        hidden();
}

void MeasurementPage::hidden()
{
    // A hidden page gets no more clicks or ticks.
    withdrawCustomButton();
    timer.stop();
}

void MeasurementPage::offerCustomButton(const QString &text)
{
    QWizard *w = wizard();
    if (!w)
        return;
    w->setButtonText(QWizard::CustomButton1, text);
    w->setOption(QWizard::HaveCustomButton1, true);
    w->button(QWizard::CustomButton1)->setEnabled(true);
    // UniqueConnection keeps a repeated showing from joining the slot twice, so one click gives
    // one call.
    connect(w, &QWizard::customButtonClicked, this, &MeasurementPage::on_CustomBtn_clicked,
            Qt::UniqueConnection);
}

void MeasurementPage::withdrawCustomButton()
{
    QWizard *w = wizard();
    if (!w)
        return;
    w->setOption(QWizard::HaveCustomButton1, false);
    disconnect(w, &QWizard::customButtonClicked, this, &MeasurementPage::on_CustomBtn_clicked);
}

void MeasurementPage::enableCustomButton(bool on)
{
    if (QWizard *w = wizard())
        w->button(QWizard::CustomButton1)->setEnabled(on);
}

void MeasurementPage::setWatermark(const char *resource)
{
    // Loaded again only when it changes: pages ask for it on every tick.
    if (!resource || m_watermark == QLatin1String(resource))
        return;
    m_watermark = QLatin1String(resource);
    setPixmap(QWizard::WatermarkPixmap, QPixmap(m_watermark));
}

void MeasurementPage::handOver(unsigned count)
{
    // A tick never waits for Save. While Save holds the mutex, this count is dropped, and a later
    // tick hands over a newer one.
    if (!m_fifoMutex.tryLock())
        return;
    m_fifoCount = count;
    m_fifoMutex.unlock();
}

void MeasurementPage::setFifoCount(unsigned count)
{
    QMutexLocker lock(&m_fifoMutex);
    m_fifoCount = count;
}

unsigned MeasurementPage::fifoCount()
{
    // When the mutex is held, the value is read without it.
    if (!m_fifoMutex.tryLock())
        return m_fifoCount;
    const unsigned count = m_fifoCount;
    m_fifoMutex.unlock();
    return count;
}

void MeasurementPage::startTimer(int ms)
{
    timer.start(appClock().scaledMs(ms), this);
}

CZEMDevice *MeasurementPage::device() const
{
    return mainWindow.device;
}

bool MeasurementPage::stopMeasurement()
{
    CZEMDevice *d = device();
    // Without a device there is nothing to stop, and that counts as success.
    if (!d)
        return true;
    const int rc = d->stopMeasure();
    // The device shows its own error message, and the caller gets false.
    if (rc != 0)
        d->DisplayZEMErrorMessage(rc);
    return rc == 0;
}

bool MeasurementPage::stopMeasurementForSave()
{
    CZEMDevice *d = device();
    if (!d)
        return true;
    // tell gives true for a failure it has shown, so the result is inverted to mean "stopped".
    return !DeviceFailure::tell(this, d, tr("Ending the measurement"), d->stopMeasure(),
                                tr("Nothing was saved and the data are kept: press Save to try again."));
}

void MeasurementPage::releaseCapture(CaptureSession &session)
{
    CZEMDevice *d = session.device();
    // The outcome is only reported to the user; the caller goes on releasing its own state.
    DeviceFailure::tell(this, d, tr("Stopping the capture"), session.stop(),
                        tr("The tracker may go on capturing until the next measurement."));
}

bool MeasurementPage::tellOnce(Told what, const QString &step, int code, const QString &advice)
{
    if (code == 0)
        return false;
    // A failure already said in this showing still counts as a failure, but without a second
    // message.
    if (m_told & what)
        return true;
    // Set first: the message's own event loop runs further ticks.
    m_told |= what;
    DeviceFailure::tell(this, device(), step, code, advice);
    return true;
}

void MeasurementPage::tellFifoFailure(const CaptureSession &session)
{
    if (session.active())
        tellOnce(
            FifoFailed, tr("Reading the count of captured samples"), session.lastCode(),
            tr("The samples counted so far are kept; the count goes on when the tracker answers again."));
}

bool MeasurementPage::readLive(REALTIME_INFO &rt)
{
    rt.clear();
    CZEMDevice *d = device();
    // Having no device reads as ZS_NOT_CONNECTED and is told like any other failure.
    const int code = d ? d->getRTData(rt) : int(ZS_NOT_CONNECTED);
    return !tellOnce(ReadFailed, tr("Reading the tracker's live data"), code,
                     tr("The readings shown are the last ones read, and no point is taken by itself until "
                        "the tracker answers again."));
}

QLabel *MeasurementPage::addCountLabel(QBoxLayout *layout, const QString &text, bool bold)
{
    auto *label = new QLabel(text, this);
    QFont font = label->font();
    font.setPointSize(12);
    font.setBold(bold);
    label->setFont(font);
    layout->addWidget(label);
    return label;
}

bool MeasurementPage::warnedNoBuffer(const CaptureSession &session)
{
    QString why;
    switch (session.bufferFailure()) {
    case CaptureSession::BufferFailure::None:
        // With a buffer in hand there is no prompt.
        return false;
    case CaptureSession::BufferFailure::TooLarge:
        why = tr("the buffer would be larger than 4 GB");
        break;
    case CaptureSession::BufferFailure::OutOfMemory:
        why = QStringLiteral("std::bad_alloc");
        break;
    }
    prompts().warning(this, QLatin1String(g_appCaption),
                      tr("Cannot  allocate memory: %1, Please enter less number of points").arg(why));
    return true;
}

} // namespace datacollection
