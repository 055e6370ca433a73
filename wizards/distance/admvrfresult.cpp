/*
 * Builds the last page of the ADM verification. Each time the page is shown, it rereads utility
 * mode, redraws and saves the plot in that mode, appends the run's section to the wizard's report,
 * and writes a status message. The capture area in g_captureData is read with 1-based indexes up
 * to the collected count, capped at the area's capacity. plotResults must run before
 * writeVerificationReport, because the report takes plotPath from the plot just saved. The wizard
 * calls appendNotesToReport at Finish, which adds the user's notes after that section.
 */
#include "wizards/distance/admvrfresult.h"

#include "core/appcaption.h"
#include "core/capturedata.h"
#include "core/convertunit.h"
#include "core/mainwindowservices.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/registrystore.h"
#include "platform/services.h"
#include "ui_admvrfresult.h"
#include "wizards/distance/admvfrintro.h"
#include "wizards/distance/admvrfmarks.h"
#include "wizards/distance/admvrfreport.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/curve.h"
#include "wizards/distance/pagefit.h"
#include "wizards/distance/plotwidget.h"

#include <QDir>
#include <QPixmap>
#include <QResizeEvent>
#include <cmath>
#include <qwt_plot_curve.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>
#include <qwt_text_label.h>

namespace {
const char *const kUtilityKey = "Software\\Quornell\\ZEMUtilityKey";
const char *const kPlotFolder = "ADMVeriPlots";
constexpr double kErrorAxisMm = 0.04;
} // namespace

AdmVrfResult::AdmVrfResult(MainWindowServices &mainWindow, QWidget *parent)
    : QWizardPage(parent), parentWindow(&mainWindow), ui(new Ui::AdmVrfResultClass)
{
    ui->setupUi(this);
    PageFit::notesField(ui->grpAddNotes, ui->addNotes);
    setWindowTitle(tr("ADM Verification Result"));
    setTitle(tr("ADM Verification Result"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/rsc/image/watermark2.PNG")));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/rsc/image/logo.png")));
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
    // Utility mode is read here as well, so the plot exists before the first resize; setVisible
    // reads it again at every showing.
    m_utilityMode = utilityModeKey();
    if (m_utilityMode)
        ensurePlot();
    ui->graphicsView->setEnabled(m_utilityMode);
    ui->graphicsView->setVisible(m_utilityMode);
}

AdmVrfResult::~AdmVrfResult() = default;

bool AdmVrfResult::utilityModeKey()
{
    // Utility mode is simply the result of opening the key for writing on the local machine, so a
    // failed open, whatever its cause, leaves the mode off.
    return registry().openKeyForWrite(RegistryStore::LocalMachine, QLatin1String(kUtilityKey));
}

AdmVrfWzd *AdmVrfResult::wzd() const
{
    // This is null when the page is not in a wizard, or is in one that is not an AdmVrfWzd, so
    // every caller checks it.
    return qobject_cast<AdmVrfWzd *>(wizard());
}

void AdmVrfResult::ensurePlot()
{
    // The plot is built once; later showings reuse it, and plotResults detaches its old curves.
    if (plot)
        return;
    plot = std::make_shared<PlotWidget>(ui->graphicsView);
    plot->setTitle(tr(" ADM Verification Plot "));
    plot->setAxisTitle(QwtPlot::xBottom, tr("Distance (mm)"));
    plot->setAxisTitle(QwtPlot::yLeft, tr("IFM-ADM Error (mm)"));
    // The error axis starts at plus or minus 0.04 mm, and plotResults widens it only for
    // differences beyond that band.
    plot->setAxisScale(QwtPlot::yLeft, -kErrorAxisMm, kErrorAxisMm);
    // The end ticks' labels stand half above and below the axis ends: the
    // axis keeps room for them, or the top one is cut under the title.
    QwtScaleWidget *errors = plot->axisWidget(QwtPlot::yLeft);
    // For example, a font 13 px high gives 13 / 2 + 1 = 7 px kept free at each end of the axis.
    const int halfLabel = errors->fontMetrics().height() / 2 + 1;
    errors->setMinBorderDist(halfLabel, halfLabel);
    // This runs after the border distances are set, because the title's needed length includes
    // them.
    keepAxisTitleWhole();
}

void AdmVrfResult::keepAxisTitleWhole()
{
    // A short plot wraps the title along its axis and then cuts it, unit
    // first: the axis gets the title's length, the rest of the plot its
    // title, its distance axis and the spacing between them.
    const QwtScaleWidget *errors = plot->axisWidget(QwtPlot::yLeft);
    int start = 0, end = 0;
    errors->getBorderDistHint(start, end);
    // The title width, rounded up, plus the border room at both ends is the height the error axis
    // needs to show its title on one line.
    const int along = int(std::ceil(errors->title().textSize(errors->font()).width())) + start + end;
    const QwtPlotLayout *layout = plot->plotLayout();
    // This sums everything stacked above and below the error axis within the plot's height: title,
    // distance axis, canvas margins, spacing and contents margins.
    const int across = plot->titleLabel()->sizeHint().height() +
                       plot->axisWidget(QwtPlot::xBottom)->minimumSizeHint().height() +
                       layout->canvasMargin(QwtPlot::xTop) + layout->canvasMargin(QwtPlot::xBottom) +
                       2 * layout->spacing() + plot->contentsMargins().top() +
                       plot->contentsMargins().bottom();
    // The view's frame sits on both edges, so its width is counted twice.
    ui->graphicsView->setMinimumHeight(along + across + 2 * ui->graphicsView->frameWidth());
}

void AdmVrfResult::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    // Hiding only drops the message; the report and the saved plot stay as they were.
    if (!visible) {
        message.clear();
        return;
    }
    // Utility mode is asked afresh at each showing, so a key changed during the run takes effect,
    // and the view's visibility follows it.
    m_utilityMode = utilityModeKey();
    ui->graphicsView->setEnabled(m_utilityMode);
    ui->graphicsView->setVisible(m_utilityMode);
    if (m_utilityMode) {
        ensurePlot();
        plotResults();
    }
    AdmVrfWzd *w = wzd();
    if (w)
        w->setOption(QWizard::NoBackButtonOnLastPage, true);
    // This comes after plotResults so the section refers to the picture saved in this showing, or
    // to none if saving failed.
    writeVerificationReport();

    message.clear();
    // Notes from an earlier run are cleared here; the wizard's accept reads this field at Finish.
    ui->addNotes->clear();
    ui->resultMsg->clear();
    const admvfrintro *intro = w ? w->introPage : nullptr;
    // pointTaken is set when any point is triggered and allPointsTaken when the capture filled;
    // with no point taken, the run is reported as canceled.
    if (intro && intro->pointTaken) {
        message = QStringLiteral("<html>");
        if (intro->allPointsTaken)
            message +=
                tr("<p><font size=\"5\" face=\"MS Shell Dlg 2\" color=\"black\">ADM Verification Procedure "
                   "completed.</font></p>");
        else
            message +=
                tr("<p><font size=\"5\" face=\"MS Shell Dlg 2\" color=\"black\">ADM Verification Procedure "
                   "is stopped. Total of %1 points are collected in the process.</font></p>")
                    .arg(w->pointsCollected);
    } else {
        message = tr("<p><font size=\"5\" face=\"MS Shell Dlg 2\" color=\"red\">ADM Verification Procedure "
                     "Canceled.</font></p>");
    }
    // This red line is added after whichever outcome was written, whenever at least one collected
    // point lacks a measurable difference.
    const int notMeasured = unmeasuredPoints();
    if (notMeasured > 0)
        message += QStringLiteral("<p><font size=\"5\" face=\"MS Shell Dlg 2\" color=\"red\">") +
                   tr("%1 point(s) could not be measured (IFM-ADM is not a number) and are out of "
                      "tolerance.")
                       .arg(notMeasured) +
                   QStringLiteral("</font></p>");
    message += QStringLiteral("</html>");
    ui->resultMsg->insertHtml(message);
}

int AdmVrfResult::unmeasuredPoints()
{
    const AdmCaptureArea &area = g_captureData.admVerification;
    // Only slots 1 to count are read; for example, collected 12 with a capacity of 10 reads points
    // 1 to 10.
    const int count = int(qMin(area.collected, AdmCaptureArea::kCapacity));
    int n = 0;
    for (int k = 1; k <= count; ++k)
        n += AdmVrfMarks::measured(area.admDistances[k], area.ifmDistances[k]) ? 0 : 1;
    return n;
}

void AdmVrfResult::resizeEvent(QResizeEvent *event)
{
    QWizardPage::resizeEvent(event);
    // Without utility mode there is no plot to resize, and the view is hidden anyway.
    if (m_utilityMode && plot)
        plot->resizePlot(ui->graphicsView->size());
}

void AdmVrfResult::plotResults()
{
    if (!plot)
        return;
    const AdmCaptureArea &area = g_captureData.admVerification;
    // This removes and deletes the curves of an earlier showing so they do not pile up on the
    // reused plot.
    plot->detachItems(QwtPlotItem::Rtti_PlotCurve, true);

    QVector<QPointF> upper, lower, scatter;
    QVector<double> unmeasuredAt; // distances of the points with no difference
    double minX = 0, maxX = 0;
    // The y range starts at the usual band, so it can only grow.
    double minY = -kErrorAxisMm, maxY = kErrorAxisMm;
    bool haveX = false;
    const int count = int(qMin(area.collected, AdmCaptureArea::kCapacity));
    for (int k = 1; k <= count; ++k) {
        const double ifm = area.ifmDistances[k];
        const double adm = area.admDistances[k];
        // The limit band is drawn at every finite IFM distance, even where the difference is not
        // measurable, and the x range follows only those distances.
        if (std::isfinite(ifm)) {
            const double limit = AdmVrfMarks::plotLimit(ifm);
            upper << QPointF(ifm, limit);
            lower << QPointF(ifm, -limit);
            minX = haveX ? qMin(minX, ifm) : ifm;
            maxX = haveX ? qMax(maxX, ifm) : ifm;
            haveX = true;
        }
        // Unmeasured points get no scatter sample and do not move the y range; a point with
        // neither distance finite gets no mark at all.
        if (!AdmVrfMarks::measured(adm, ifm)) {
            // Marked where it was taken, when either distance tells that.
            if (std::isfinite(adm) || std::isfinite(ifm))
                unmeasuredAt << (std::isfinite(adm) ? adm : ifm);
            continue;
        }
        // x is the ADM distance and y is the IFM minus ADM difference.
        scatter << QPointF(adm, ifm - adm);
        minY = qMin(minY, scatter.last().y());
        maxY = qMax(maxY, scatter.last().y());
    }
    // A point beyond the usual band widens the axis rather than vanish.
    const double margin = (maxY - minY) * 0.05;
    // For example, differences from -0.01 to 0.06 give minY -0.04 (the band's floor), maxY 0.06
    // and margin 0.1 × 0.05 = 0.005, so the axis runs from -0.04 to 0.065.
    const double axisLow = minY < -kErrorAxisMm ? minY - margin : -kErrorAxisMm;
    const double axisHigh = maxY > kErrorAxisMm ? maxY + margin : kErrorAxisMm;
    plot->setAxisScale(QwtPlot::yLeft, axisLow, axisHigh);

    Curve *upperCurve = plot->addCurve(tr("Upper Limit "));
    upperCurve->setSamples(upper);
    plot->replot();
    Curve *lowerCurve = plot->addCurve(tr("Lower Limit "));
    lowerCurve->setSamples(lower);
    plot->replot();
    // Without any finite IFM distance, the x axis keeps whatever scale it had before.
    if (haveX)
        plot->setAxisScale(QwtPlot::xBottom, minX, maxX);

    auto *symbol =
        new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::yellow),
                      QPen(QBrush(Qt::red), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin), QSize(8, 8));
    Curve *points = plot->addCurve(tr("IFM-ADM "));
    points->setSamples(scatter);
    points->setSymbol(symbol);
    if (!unmeasuredAt.isEmpty()) {
        // A cross on the top edge at each distance where nothing could be measured.
        QVector<QPointF> marks;
        for (double x : unmeasuredAt)
            marks << QPointF(x, axisHigh);
        Curve *notMeasured = plot->addCurve(tr("Not measured "));
        // These are drawn as symbols only, with no line joining the crosses.
        notMeasured->setStyle(QwtPlotCurve::NoCurve);
        notMeasured->setSamples(marks);
        notMeasured->setSymbol(
            new QwtSymbol(QwtSymbol::XCross, QBrush(Qt::red), QPen(Qt::red, 2), QSize(12, 12)));
    }

    // The plot is sized to the view before saving, because savePlot takes the plot's current width
    // and height.
    plot->resizePlot(ui->graphicsView->size());
    plot->updateLayout();
    plot->replot();
    plot->show();

    // The report points only to a picture that was saved whole.
    plotPath.clear();
    // The folder is relative to the process's current directory.
    const QString folder = QDir::currentPath() + QLatin1Char('/') + QLatin1String(kPlotFolder);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        prompts().warning(this, QLatin1String(g_appCaption),
                          tr("The folder %1 for the ADM verification plot could not be made. The report "
                             "will not include the plot.")
                              .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    const QDateTime now = appClock().now();
    // The name carries the date and the time to the second, so two saves within the same second
    // get the same path.
    const QString path = folder + QStringLiteral("/ADMVerification_") +
                         now.date().toString(QStringLiteral("dd_MM_yy")) +
                         now.time().toString(QStringLiteral("_hh_mm_ss")) + QStringLiteral(".png");
    QString error;
    if (!PlotWidget::savePlot(plot.get(), path, plot->width(), plot->height(), &error)) {
        prompts().warning(this, QLatin1String(g_appCaption),
                          tr("The ADM verification plot could not be saved as %1: %2. The report will not "
                             "include the plot.")
                              .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    // plotPath is set only after a successful save; each failure above returns with it empty.
    plotPath = path;
}

void AdmVrfResult::writeVerificationReport()
{
    convert_unit units;
    AdmVrfReport::Input input;
    // lengthUnitName fills unitName and returns a number, and the report shows two decimals more
    // than that number.
    input.decimals = units.lengthUnitName(input.unitName) + 2;
    input.doneAt = appClock().now();
    input.smrIndex = parentWindow ? parentWindow->currentSmrIndex : 0;
    // The lambda captures the local converter by reference, which holds because section uses it
    // within this call.
    input.toDisplayLength = [&units](float mm) { return units.toDisplayLength(mm); };
    // Outside utility mode, imagePath stays empty and the section gets no image line.
    if (m_utilityMode && plot)
        input.imagePath = plotPath; // empty when the picture was not saved

    CZEMDevice *device = g_captureData.device;
    bool present = false;
    const int code = CDevController(device).isADMSplineFilePresent(present);
    // A nonzero code from the spline-file query ends this step without adding a section; the error
    // is shown only when the main window has a device.
    if (code != 0) {
        if (parentWindow && parentWindow->device)
            parentWindow->device->DisplayZEMErrorMessage(code);
        return;
    }
    const AdmCaptureArea &area = g_captureData.admVerification;
    if (AdmVrfWzd *w = wzd())
        w->appendToReport(AdmVrfReport::section(input, area, int(area.collected)));
}

void AdmVrfResult::appendNotesToReport()
{
    // The wizard's accept calls this before handing the report to the main window, so the notes
    // follow this page's section.
    if (AdmVrfWzd *w = wzd())
        w->appendToReport(AdmVrfReport::notes(ui->addNotes->toPlainText()));
}
