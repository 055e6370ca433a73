/*
 * Shows the birdbath result page. For each chosen SMR size it gathers two distances and a
 * correction, either from the scale bar page or from the outside and inside measuring pages, and
 * shows them in a per-size grid with Apply boxes. The result is rebuilt each time the page turns
 * visible. showResult fills the correction and apply members that correction() and apply() hand
 * out, logs the values and sets a tolerance message. appendNotesToReport adds the user's notes to
 * the main window's report buffer.
 */
#include "wizards/distance/bbresultwzd.h"

#include "core/appcaption.h"
#include "core/convertunit.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "core/memfile.h"
#include "core/shownnumber.h"
#include "core/textwidget.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "wizards/distance/bbmeasout.h"
#include "wizards/distance/bbpages.h"
#include "wizards/distance/bbreportsection.h"
#include "wizards/distance/bbresultverdict.h"
#include "wizards/distance/bbscalebar.h"
#include "wizards/distance/bbtrkinsidewzd.h"
#include "wizards/distance/birdbathwzd.h"
#include "wizards/distance/pagefit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
const char *const kForm = "bbresultwzd";
const char *const kBoxStyle = "color:black;font-weight:bold";

QString formText(const char *text)
{
    return QCoreApplication::translate(kForm, text);
}

// Builds a group box holding one TextWidget. The widget pointer is an out parameter filled for the
// caller's row, and the title is translated in the form's context.
QGroupBox *readout(QWidget *parent, const QString &boxName, const char *title, const QString &name,
                   TextWidget *&widget)
{
    auto *box = new QGroupBox(formText(title), parent);
    box->setObjectName(boxName);
    box->setStyleSheet(QLatin1String(kBoxStyle));
    auto *layout = new QVBoxLayout(box);
    widget = new TextWidget(box);
    widget->setObjectName(name);
    layout->addWidget(widget);
    return box;
}

QString field10(float value, int decimals)
{
    // Fixed-point and right-aligned in 10 characters; used for the log lines.
    return QStringLiteral("%1").arg(value, 10, 'f', decimals);
}
} // namespace

bbresultwzd::bbresultwzd(QWidget *parent) : QWizardPage(parent), m_mainWindow(MainWindowAccess::of(parent))
{
    setObjectName(QLatin1String(kForm));
    setWindowTitle(formText(QT_TRANSLATE_NOOP("bbresultwzd", "Birdbath Result")));
    auto *layout = new QVBoxLayout(this);
    textEdit = new QTextEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setMaximumHeight(150);
    textEdit->setReadOnly(true);
    // Both sentences are HTML-escaped before going into the markup, so a translation containing
    // angle brackets or ampersands cannot alter it.
    textEdit->setHtml(
        QStringLiteral("<html><body><p style=\"font-size:12pt; font-weight:600; color:#000000;\">%1</p>"
                       "<p style=\"font-size:12pt; font-weight:600; color:#000000;\">%2</p>"
                       "</body></html>")
            .arg(formText(QT_TRANSLATE_NOOP(
                              "bbresultwzd",
                              "Click the 'Finish' button to update the PRM file with Birdbath coefficient. "))
                     .toHtmlEscaped(),
                 formText(QT_TRANSLATE_NOOP("bbresultwzd",
                                            "Or click 'Cancel' button to discard this calibration result."))
                     .toHtmlEscaped()));
    layout->addWidget(textEdit);
    auto *grid = new QGridLayout;
    // Row i holds the titles for size index i, in the order outside, inside, difference.
    static const char *const kTitles[3][3] = {{QT_TRANSLATE_NOOP("bbresultwzd", "1.5\" SMR Outside Distance"),
                                               QT_TRANSLATE_NOOP("bbresultwzd", "1.5\" SMR Inside Distance"),
                                               QT_TRANSLATE_NOOP("bbresultwzd", "Difference")},
                                              {QT_TRANSLATE_NOOP("bbresultwzd", "0.5\" SMR Outside Distance"),
                                               QT_TRANSLATE_NOOP("bbresultwzd", "0.5\" SMR Inside Distance"),
                                               QT_TRANSLATE_NOOP("bbresultwzd", "Difference")},
                                              {QT_TRANSLATE_NOOP("bbresultwzd", "7/8\" SMR Outside Distance"),
                                               QT_TRANSLATE_NOOP("bbresultwzd", "7/8\" SMR Inside Distance"),
                                               QT_TRANSLATE_NOOP("bbresultwzd", "Difference")}};
    // These names match the on_..._clicked slots, which connectSlotsByName below links by object
    // name.
    static const char *const kApply[3] = {"checkBox_oneHalfSMR", "checkBox_halfSMR",
                                          "checkBox_sevenEightSMR"};
    for (int i = 0; i < 3; ++i) {
        // Row 0 takes the bare names and later rows add a number: i = 1 gives "out_dist_2" and i =
        // 2 gives "out_dist_3".
        const QString suffix = i == 0 ? QString() : QStringLiteral("_%1").arg(i + 1);
        Row &row = m_rows[std::size_t(i)];
        row.outBox = readout(this, QStringLiteral("out_box") + suffix, kTitles[i][0],
                             QStringLiteral("out_dist") + suffix, row.out);
        row.inBox = readout(this, QStringLiteral("in_box") + suffix, kTitles[i][1],
                            QStringLiteral("in_dist") + suffix, row.in);
        row.diffBox = readout(this, QStringLiteral("difference") + suffix, kTitles[i][2],
                              QStringLiteral("in_out_diff") + suffix, row.diff);
        row.apply = new QCheckBox(formText(QT_TRANSLATE_NOOP("bbresultwzd", "Apply")), this);
        row.apply->setObjectName(QLatin1String(kApply[i]));
        grid->addWidget(row.outBox, i, 0);
        grid->addWidget(row.inBox, i, 1);
        grid->addWidget(row.diffBox, i, 2);
        grid->addWidget(row.apply, i, 3);
    }
    layout->addLayout(grid);
    grpAddNotes = new QGroupBox(formText(QT_TRANSLATE_NOOP("bbresultwzd", "Add Notes")), this);
    grpAddNotes->setObjectName(QStringLiteral("grpAddNotes"));
    auto *notesLayout = new QVBoxLayout(grpAddNotes);
    addNotes = new QPlainTextEdit(grpAddNotes);
    addNotes->setObjectName(QStringLiteral("addNotes"));
    PageFit::notesField(grpAddNotes, addNotes);
    notesLayout->addWidget(addNotes);
    layout->addWidget(grpAddNotes);
    // Must run after the Apply boxes have their object names, or the click slots stay unconnected.
    QMetaObject::connectSlotsByName(this);
    setTitle(tr("Birdbath Calibration Result"));
    BbPages::decorate(this, QStringLiteral(":/rsc/image/Process_complete.png"));
}

float bbresultwzd::correction(int sizeIndex) const
{
    // Any index outside 0..2 gives 0.
    return sizeIndex == 0   ? correctionOneHalf
           : sizeIndex == 1 ? correctionHalf
           : sizeIndex == 2 ? correctionSevenEight
                            : 0.0f;
}

bool bbresultwzd::apply(int sizeIndex) const
{
    // Any index outside 0..2 gives false.
    return sizeIndex == 0   ? applyOneHalf
           : sizeIndex == 1 ? applyHalf
           : sizeIndex == 2 ? applySevenEight
                            : false;
}

void bbresultwzd::on_checkBox_oneHalfSMR_clicked()
{
    // Each slot copies its box's state into the flag that apply() returns.
    applyOneHalf = m_rows[0].apply->isChecked();
}

void bbresultwzd::on_checkBox_halfSMR_clicked()
{
    applyHalf = m_rows[1].apply->isChecked();
}

void bbresultwzd::on_checkBox_sevenEightSMR_clicked()
{
    applySevenEight = m_rows[2].apply->isChecked();
}

void bbresultwzd::setVisible(bool visible)
{
    // The hidden state is read before the base call changes it. The result is therefore rebuilt
    // only on a change from hidden to shown, and only when the page sits in a wizard.
    const bool wasHidden = isHidden();
    QWizardPage::setVisible(visible);
    if (visible && wasHidden && wizard())
        showResult();
}

void bbresultwzd::showResult()
{
    // Null when the wizard is not a birdbathwzd; the conventional branch then leaves every value
    // at zero.
    auto *w = qobject_cast<birdbathwzd *>(wizard());
    textEdit->clear();
    const std::array<bool, 3> chosen = BbPages::chosenSizes(wizard());
    // Apply starts equal to chosen for each size; an unchosen size gets a cleared, disabled box.
    applyOneHalf = chosen[0];
    applyHalf = chosen[1];
    applySevenEight = chosen[2];
    for (int i = 0; i < 3; ++i) {
        QCheckBox *box = m_rows[std::size_t(i)].apply;
        box->setChecked(chosen[std::size_t(i)]);
        box->setEnabled(chosen[std::size_t(i)]);
    }
    addNotes->clear();
    // The third column is titled Error for both methods, replacing the Difference title set in the
    // constructor.
    for (Row &row : m_rows)
        row.diffBox->setTitle(tr("Error"));

    // The scale bar branch is taken only with a birdbathwzd, so w is non-null inside it.
    const bool scaleBar = w && w->scaleBarDone;
    std::array<float, 3> first{{0, 0, 0}}, second{{0, 0, 0}}, corrections{{0, 0, 0}};
    if (scaleBar) {
        BbPages::setWatermark(this, QStringLiteral(":/rsc/image/BB_SBar_Complete.png"));
        static const char *const kSizes[3] = {"1.5\"", "0.5\"", "7/8\""};
        for (int i = 0; i < 3; ++i) {
            m_rows[std::size_t(i)].outBox->setTitle(
                tr("%1 Current BB Distance").arg(QLatin1String(kSizes[i])));
            m_rows[std::size_t(i)].inBox->setTitle(
                tr("%1 Estimated BB Distance").arg(QLatin1String(kSizes[i])));
        }
        const bbscalebar *bar = w->scaleBarPage();
        for (std::size_t i = 0; i < 3; ++i) {
            if (!chosen[i])
                continue;
            // Unchosen sizes keep 0 in all three arrays.
            first[i] = float(bar->currentDistance(int(i)));
            second[i] = bar->estimate(int(i));
            corrections[i] = bar->correction(int(i));
        }
    } else {
        BbPages::setWatermark(this, QStringLiteral(":/rsc/image/Process_complete.png"));
        for (std::size_t i = 0; i < 3; ++i) {
            if (!chosen[i] || !w)
                continue;
            first[i] = w->outsidePage()->distance(int(i));
            second[i] = w->insidePage()->distance(int(i));
            // Example: outside 1000.010 mm and inside 1000.016 mm give a correction of 0.003 mm,
            // within the 0.005 mm tolerance.
            corrections[i] = BbResultVerdict::conventionalCorrection(first[i], second[i]);
        }
    }
    // Stored so correction() can hand the values out once this page has been shown.
    correctionOneHalf = corrections[0];
    correctionHalf = corrections[1];
    correctionSevenEight = corrections[2];

    QTextStream &log = BbPages::log();
    static const char *const kConventional[3][2] = {
        {QT_TRANSLATE_NOOP("bbresultwzd", "Outside Distance : %1"),
         QT_TRANSLATE_NOOP("bbresultwzd", "Inside Distance : %1")},
        {QT_TRANSLATE_NOOP("bbresultwzd", "Outside Distance (0.5\"): %1"),
         QT_TRANSLATE_NOOP("bbresultwzd", "Inside Distance (0.5\") : %1")},
        {QT_TRANSLATE_NOOP("bbresultwzd", "Outside Distance (7/8\"): %1"),
         QT_TRANSLATE_NOOP("bbresultwzd", "Inside Distance (7/8\"): %1")}};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!chosen[i])
            continue;
        // The conventional log labels name the size for the 0.5 and 7/8 inch rows; the scale bar
        // labels are the same for every size.
        const QString a = scaleBar ? tr("Current Birdbath Distance : %1") : tr(kConventional[i][0]);
        const QString b = scaleBar ? tr("Estimated Birdbath Distance : %1") : tr(kConventional[i][1]);
        // These log lines carry the millimetre figures with 3 decimals, not converted to the
        // display unit.
        log << a.arg(field10(first[i], 3)) << "\t\t" << b.arg(field10(second[i], 3)) << "\t\t"
            << tr("Error : %1").arg(field10(corrections[i], 3)) << "\r\n";
    }

    // A correction that is not a number is out of tolerance and can never be applied.
    for (std::size_t i = 0; i < 3; ++i) {
        // A NaN or infinite correction also makes allWithin fail below.
        if (chosen[i] && !BbResultVerdict::applicable(corrections[i])) {
            m_rows[i].apply->setChecked(false);
            m_rows[i].apply->setEnabled(false);
        }
    }
    // Read back after boxes may have been unchecked above, so the flags match what the user sees.
    applyOneHalf = m_rows[0].apply->isChecked();
    applyHalf = m_rows[1].apply->isChecked();
    applySevenEight = m_rows[2].apply->isChecked();
    // Unchosen sizes do not count against the verdict.
    m_withinTolerance = BbResultVerdict::allWithin(corrections, chosen);

    const QString relaunch =
        tr("If the user clicked Finish Button to rewrite PRM file, in order to apply this "
           "reference value, the user has to close Quenvalis and relaunch again.");
    QString message;
    if (m_withinTolerance) {
        message =
            tr("<html><font size=\"5\" face=\"MS Shell Dlg 2\" color=\"black\"><p>Birdbath Calibration "
               "result "
               "is within tolerance.</p></br>") +
            tr("<p>If the user clicked Finish Button to rewrite PRM file, in order to apply this reference "
               "value, the user has to close Quenvalis and relaunch again.</p>");
    } else {
        message =
            tr("<html><font size=\"5\" face=\"MS Shell Dlg 2\" color=\"red\"><p>Birdbath Calibration result "
               "is not within tolerance.</p></br>") +
            tr("<p>1. Make sure the targets are aligned properly and within the Azimuth and Elevation "
               "tolerance range.</p>") +
            tr("<p>2. Take inside and outside distance measurement once again.</p>") +
            tr("<p>3. If the user clicked Finish Button to rewrite PRM file, in order to apply this "
               "reference "
               "value, the user has to close Quenvalis and relaunch again.</p>");
    }
    // The relaunch note appears as an information prompt each time the result is shown, whatever
    // the verdict.
    prompts().information(this, QLatin1String(g_appCaption), relaunch);
    message += tr("<p>Click 'Finish' to apply the result to the PRM file or click 'Cancel' to discard the "
                  "result</p></br></font></html>");
    // Replaces the page text cleared at the start of showResult.
    textEdit->setHtml(message);

    log << tr("Birdbath Calibration Complete") << Qt::endl;
    // Converts millimetres to the display length unit for the readouts.
    convert_unit units;
    static const char *const kDetail[3] = {QT_TRANSLATE_NOOP("bbresultwzd", "Outside Distance : %1"),
                                           QT_TRANSLATE_NOOP("bbresultwzd", "Outside Distance 0.5\" : %1"),
                                           QT_TRANSLATE_NOOP("bbresultwzd", "Outside Distance 7/8\" : %1")};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!chosen[i])
            continue;
        Row &row = m_rows[i];
        // Only chosen rows are written here; readouts of unchosen sizes are left as they are.
        row.out->setText(ShownNumber::fixed(double(units.toDisplayLength(first[i])), 10, 3));
        row.in->setText(ShownNumber::fixed(double(units.toDisplayLength(second[i])), 10, 3));
        row.diff->setText(ShownNumber::fixed(double(units.toDisplayLength(corrections[i])), 10, 3));
        // The detail log repeats the same values with 6 decimals.
        log << tr(kDetail[i]).arg(field10(first[i], 6)) << "\t\t"
            << tr("Inside Distance : %1").arg(field10(second[i], 6)) << "\t\t"
            << tr("Difference : %1").arg(field10(corrections[i], 6)) << "\r\n";
    }
}

void bbresultwzd::appendNotesToReport()
{
    // The notes are escaped and closed off by BbReportSection::notes. With no main window or no
    // report buffer, nothing is written.
    const QString section = BbReportSection::notes(addNotes->toPlainText());
    if (memFile *report = m_mainWindow ? m_mainWindow->reportBuffer() : nullptr)
        report->append(section);
}
