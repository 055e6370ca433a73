/*
 * Measuring page of the sigma wizard. Each showing resets the page, copies the band and period
 * from the intro page and starts the tick timer. The first point, from the Trigger button or a
 * return to rest, starts the tracker's sigma measurement; that point and each later one then
 * trigger it. Every tick after that start asks the tracker for a result, and each result that
 * arrives is converted to the display unit, shown, counted and kept. Save writes the kept results
 * as CSV, and Cancel drops them.
 */
#include "datacollection/sigmameasure.h"

#include "core/appcaption.h"
#include "core/csvfilesave.h"
#include "core/mainwindowservices.h"
#include "core/shownnumber.h"
#include "core/textwidget.h"
#include "datacollection/sigmaintro.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace datacollection {

namespace {

const char kTakePoint[] = ":/rsc/image/sigmaMeasure.PNG";
const char kTriggeredSound[] = "ZEM_Sound/Triggered.wav";

// Any return to rest takes a point, a move or not.
RestingTargetPage::Variant variant()
{
    return {QStringLiteral("sigmaMeasureClass"), kTakePoint, false,
            RestingTargetPage::triggerParams(kTakePoint, ":/rsc/image/sigmaTargetWait.png",
                                             ":/rsc/image/sigmaNextPos.png", false)};
}

} // namespace

sigmaMeasure::sigmaMeasure(const sigmaIntro &intro, MainWindowServices &services, QWidget *parent)
    : RestingTargetPage(variant(), services, parent), m_intro(intro)
{
    auto *group = new QGroupBox(tr("Sigma Error"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    group->setStyleSheet(QStringLiteral("color:black;font-weight:bold"));
    auto *grid = new QGridLayout(group);
    const QString labels[3] = {tr("Average Error"), tr("Maximum Error"), tr("RMS Error")};
    const char *labelNames[3] = {"lbl_avg", "lbl_max", "lbl_rms"};
    const char *valueNames[3] = {"avg_error", "max_error", "rms_error"};
    // Labels and value boxes fill rows 0 to 2 of a two-column grid; m_labels and m_errors share
    // the index, so takeResult pairs each label with its value.
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel(labels[i], group);
        m_labels[i]->setObjectName(QLatin1String(labelNames[i]));
        m_errors[i] = new TextWidget(group);
        m_errors[i]->setObjectName(QLatin1String(valueNames[i]));
        m_errors[i]->setMinimumHeight(30);
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(m_errors[i], i, 1);
    }
    layout->addWidget(group);
    // The page takes no point by itself while the target stays put.
    auto *hint =
        new QLabel(tr("Press Trigger to take the first point. After it, a point is also taken each time "
                      "the target comes to rest after a move."),
                   this);
    hint->setObjectName(QStringLiteral("triggerHint"));
    hint->setWordWrap(true);
    // Inserted at index 0, so the hint sits above everything already in the page's layout.
    layout->insertWidget(0, hint);
}

void sigmaMeasure::shown()
{
    restart();
    // The counter and the started flag reset on each showing, so the next point starts the
    // measurement again; m_results is left as it is here.
    m_resultCount = 0;
    m_started = false;
    m_band = m_intro.sigmaBand();
    m_periodMs = m_intro.periodMs();
    // Read once per showing and used both for the error labels and for the CSV header in save().
    units.lengthUnitName(m_unitName);
    offerCustomButton(tr("Trigger"));
    startTimer(kTickMs);
}

// The Trigger button and the automatic trigger alike; the button comes back
// with the point's result.
void sigmaMeasure::takePoint()
{
    // The button stays off until takeResult turns it back on, so a second press cannot trigger
    // again before the point's result has arrived.
    enableCustomButton(false);
    CZEMDevice *d = device();
    if (!d)
        return;
    if (!m_started) {
        // Set first: a refused start is not tried again.
        m_started = true;
        const int rc = d->startSigmaMeasure(m_periodMs, m_handle, m_band, false);
        if (rc != 0) {
            d->DisplayZEMErrorMessage(rc);
            return;
        }
    }
    // Runs for every point, including the first one right after the start.
    const int rc = d->TrackerCommandTrigger();
    if (rc != 0)
        d->DisplayZEMErrorMessage(rc);
}

void sigmaMeasure::on_CustomBtn_clicked(int which)
{
    (void)which;
    takePoint();
}

void sigmaMeasure::ticked(const char *picture)
{
    setWatermark(picture);
    // Before the first point has started the measurement, a tick only changes the picture.
    if (m_started)
        takeResult();
}

void sigmaMeasure::takeResult()
{
    CZEMDevice *d = device();
    D_VECTOR3 p;
    bool held = false, clipped = false;
    double average = 0, maximum = 0, rms = 0;
    const int rc =
        d ? d->getSigmaMeasurement(p, held, clipped, average, maximum, rms) : int(ZS_NOT_CONNECTED);
    if (rc != 0) {
        // No result yet is the tracker's usual answer between points.
        if (rc != ZS_NO_DATA)
            tellOnce(ResultFailed, tr("Reading the sigma result"), rc,
                     tr("The results arrive when the tracker answers again."));
        return;
    }
    // Each value goes through the display-unit conversion as a float, so it is rounded to float
    // precision before being stored back as a double.
    const auto shown = [this](double mm) { return double(units.toDisplayLength(float(mm))); };
    const SigmaCsv::Result r{shown(p.x), shown(p.y), shown(p.z), shown(average), shown(maximum), shown(rms)};
    ++m_resultCount;
    lineEdit->setText(QString::number(m_resultCount));
    // The labels are rewritten on every result with the unit name read in shown().
    m_labels[0]->setText(tr("Average Error(%1)").arg(m_unitName));
    m_labels[1]->setText(tr("Maximum Error(%1)").arg(m_unitName));
    m_labels[2]->setText(tr("RMS Error(%1)").arg(m_unitName));
    const double errors[3] = {r.average, r.maximum, r.rms};
    for (int i = 0; i < 3; ++i)
        m_errors[i]->setText(ShownNumber::fixed(errors[i], 6, 4));
    // Results keep their arrival order, which becomes the row order of the CSV.
    m_results.push_back(r);
    enableCustomButton(true);
    sound().playSync(QLatin1String(kTriggeredSound));
}

bool sigmaMeasure::save()
{
    // Stopped first, so no tick polls the device while the measurement is being stopped.
    timer.stop();
    if (!stopMeasurementForSave()) {
        // The measurement goes on: so do its results.
        startTimer(kTickMs);
        return false;
    }
    // The measurement is over: the results are kept until they are saved.
    enableCustomButton(false);
    // With nothing to save, the wizard still closes after the warning, because this returns true.
    if (m_results.empty()) {
        prompts().warning(this, QLatin1String(g_appCaption), tr("No Sigma Measurement Data Collected."));
        m_resultCount = 0;
        return true;
    }
    const QByteArray text = SigmaCsv::text(m_results, m_unitName);
    // Offered where the user saved last, as the other measurements' files are.
    const CsvFileSave::Dialog dialog{
        this, tr("Save File"),
        CsvFileSave::inLastFolder(mainWindow.lastSavePath, QStringLiteral("untitled.csv")),
        QStringLiteral("*.csv")};
    QString chosen;
    const CsvFileSave::Result saved = CsvFileSave::save(
        dialog, [&text](QIODevice &file) { file.write(text); }, &chosen);
    // A failed write returns false, which keeps the wizard open with the results still held for
    // another Save.
    if (saved == CsvFileSave::Failed)
        return false;
    // Only a completed save moves the remembered folder; any other outcome that is not a failure
    // still clears the results below and lets the wizard close.
    if (saved == CsvFileSave::Saved)
        mainWindow.lastSavePath = chosen;
    m_results.clear();
    m_resultCount = 0;
    return true;
}

void sigmaMeasure::cancel()
{
    // Stopping the timer first means no late tick can add a result after the list is cleared.
    timer.stop();
    m_results.clear();
    stopMeasurement();
}

} // namespace datacollection
