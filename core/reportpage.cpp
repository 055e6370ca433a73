/*
 * Builds the report page's content once, in the constructor. Device and weather values are read
 * from the tracker in g_captureData.device and turned into HTML strings. These go into the text
 * view together with the header image, the procedures' report buffer and the quick-check text.
 * Each failed read sets incomplete, which the constructor reports in a single warning once every
 * section is built. exportPdf() prints the view's document to a chosen file and records that file
 * as the main window's last save path.
 */
#include "core/reportpage.h"

#include "core/appcaption.h"
#include "core/capturedata.h"
#include "core/csvfilesave.h"
#include "core/displayunits.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "core/memfile.h"
#include "core/pdfexport.h"
#include "core/shownnumber.h"
#include "core/trackerinfo.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "ui_reportpage.h"
#include "zem/ZEMDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace {
const char kExportedSound[] = "ZEM_Sound/Connected.wav";
const QString kLineEnd = QStringLiteral("\r\n");
const QString kColumnGap = QStringLiteral("\t\t");

const char kHeaderHtml[] = "<html><body><img border=\"0\" src=\":/rsc/image/Dalvin_Report_Header.png\" "
                           "width=\"610\" height=\"86\" /></body></html>";

// The empty paragraph of a fresh designer text view.
const char kEmptyParagraphHtml[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'MS Shell Dlg 2'; font-size:8.25pt; font-weight:400; "
    "font-style:normal;\">\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
    "text-indent:0px; font-size:8pt;\"><span style=\" font-size:16pt; color:#00dd00;\"></span></p>"
    "</body></html>";

// Forces the last unit to zero before converting, so a buffer filled to its end still ends, and
// the text stops at the first zero.
QString textFrom(zchar (&buffer)[ZEM_TEXT_UNITS])
{
    buffer[ZEM_TEXT_UNITS - 1] = 0;
    return QString::fromUtf16(buffer);
}

// Fills %1 to %4 in order, e.g. {4,2,0,17} gives 4.2.0.17.
QString withVersion(const QString &format, const uint32_t v[4])
{
    return format.arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}
} // namespace

reportpage::reportpage(QWidget *parent)
    : QWizardPage(parent), ui(new Ui::reportpageClass), mainWindow(MainWindowAccess::ofOrProgram(parent))
{
    ui->setupUi(this);
    buildDeviceInfo();
    buildRealtimeInfo();
    buildQuickCheck();
    // fillView() must run after the three builders, since it inserts the strings they set.
    fillView();
    // Said before the wizard shows, over the window that opens it.
    if (incomplete)
        prompts().warning(window(), tr(g_appCaption),
                          tr("Some of the tracker's information could not be read. The report is incomplete: "
                             "it shows \"%1\" in place of each value missing.")
                              .arg(unreadable()));
}

reportpage::~reportpage()
{
    delete ui;
}

QTextEdit *reportpage::reportView() const
{
    return ui->reportMsg;
}

void reportpage::buildDeviceInfo()
{
    // The launchers refuse without a connected tracker; without a device the
    // values simply stay 0.
    CZEMDevice *device = g_captureData.device;
    // A value the tracker did not give is named as such, never shown as a
    // plausible 0 or left out.
    const auto read = [this, device](const auto &call) {
        // Returns true both with no device, where the value keeps its initial 0, and when the call
        // returns 0; any other return marks the report incomplete.
        if (!device || call() == 0)
            return true;
        incomplete = true;
        return false;
    };

    QString s = kLineEnd + tr("<html><body><br/><br/><b>DEVICE INFORMATION</b><br/>") + kLineEnd;

    int type = TrackerInfo::Unknown;
    if (!read([&] { return TrackerInfo::readTrackerTypeIndex(device, type); })) {
        s += tr("Device Type - could not be read<br/>");
    } else {
        // Two type indices share one label, and a read index outside the listed ones shows as
        // Unknown rather than as unreadable.
        switch (type) {
        case TrackerInfo::Dalvin:
        case TrackerInfo::DalvinPlus:
            s += tr("Device Type - Dalvin<br/>");
            break;
        case TrackerInfo::Tessol:
            s += tr("Device Type - Tessol-Tracker<br/>");
            break;
        case TrackerInfo::Ulvarin:
            s += tr("Device Type - Ulvarin<br/>");
            break;
        default:
            s += tr("Device Type - Unknown<br/>");
            break;
        }
    }
    s += kLineEnd;

    int id = 0;
    const bool idRead = read([&] { return device->getTrackerID(id); });
    s += tr("Device ID - %1").arg(idRead ? QString::number(id) : unreadable()) + tr("<br/>");

    // model starts at enum value 0, and the switch below runs whether or not the read succeeded; a
    // model outside the listed cases adds no accessory line.
    ZEMDEVICE_MODEL model = static_cast<ZEMDEVICE_MODEL>(0);
    if (!read([&] { return device->getModel(model); }))
        s += tr("Accessory - could not be read<br/>");
    switch (model) {
    case ZEM_MODEL_NONE:
        s += tr("Accessory - No Accessory<br/>");
        break;
    case ZEM_MODEL_ZIRPA:
        s += tr("Accessory - Zirpa<br/>");
        break;
    case ZEM_MODEL_ZIRPA_R:
        s += tr("Accessory - Zirpa-R<br/>");
        break;
    case ZEM_MODEL_ORQ:
        s += tr("Accessory - ORQ<br/>");
        break;
    case ZEM_MODEL_FALDER_R:
        s += tr("Accessory - Falder-R<br/>");
        break;
    case ZEM_MODEL_MORVEL:
        s += tr("Accessory - Morvel<br/>");
        break;
    default:
        break;
    }
    s += kLineEnd;

    int serial = 0;
    // A read serial of 0 adds no line, while a failed read shows the unreadable text.
    if (!read([&] { return device->getAccSerialNumber(serial); }))
        s += tr("Accessory Serial No. - %1").arg(unreadable()) + tr("<br/>");
    else if (serial != 0)
        s += tr("Accessory Serial No. - %1").arg(serial) + tr("<br/>");

    // The text form is not shown, but a version is only vouched for when
    // the tracker gave both forms.
    zchar firmwareText[ZEM_TEXT_UNITS] = {};
    zulong major = 0;
    zulong minor = 0;
    // Both reads run before the test, so a failure of either marks the report incomplete even when
    // the other succeeded.
    const bool textRead = read([&] { return device->getFirmwareVersion(firmwareText); });
    const bool numbersRead = read([&] { return device->getFirmwareVersion(major, minor); });
    if (textRead && numbersRead)
        s += tr("Firmware Version - %1.%2").arg(major).arg(minor) + tr("<br/>");
    else
        s += tr("Firmware Version - could not be read") + tr("<br/>");

    zchar owner[ZEM_TEXT_UNITS] = {};
    // The owner is free text set on the tracker: shown as text, never as markup.
    if (read([&] { return device->getLicenseOwner(owner); }))
        s += tr("Owner Name - %1").arg(textFrom(owner).toHtmlEscaped()) + tr("<br/>");
    else
        s += tr("Owner Name - %1").arg(unreadable()) + tr("<br/>");

    uint32_t library[4] = {0, 0, 0, 0};
    uint32_t application[4] = {0, 0, 0, 0};
    // Without main window services both versions stay 0.0.0.0.
    if (mainWindow)
        mainWindow->readModuleVersions(library, application);
    s += withVersion(tr("Quenvalis Version - %1.%2.%3.%4"), application) + tr("<br/>");
    s += withVersion(tr("SDK Version - %1.%2.%3.%4"), library) + tr("<br/><br/><br/>");
    s += tr("</body></html>");
    deviceInfo = s;
}

void reportpage::buildRealtimeInfo()
{
    REALTIME_INFO rt;
    // A failed read must not show stray bytes as weather values.
    rt.clear();
    CZEMDevice *device = g_captureData.device;
    // No device counts as a successful read of the cleared record.
    const bool recordRead = !device || device->getRTData(rt) == 0;
    if (!recordRead)
        incomplete = true;

    double pressure = rt.airPressure;
    QString pressureUnit = QStringLiteral("mmHg");
    // A pressureUnit of 1 selects pascals, with the mmHg value multiplied by
    // DisplayUnits::kPascalPerMmHg; any other value keeps mmHg.
    if (mainWindow && mainWindow->pressureUnit == 1) {
        pressure *= DisplayUnits::kPascalPerMmHg;
        pressureUnit = QStringLiteral("Pa");
    }

    QString s = kLineEnd + tr("<html><body><b>REALTIME INFORMATION</b> <br/>");
    if (!recordRead) {
        // Not "no weather station": nothing is known of one.
        s += tr("Air Temperature - could not be read") + kColumnGap + tr("<br/>");
        s += tr("Air Pressure - could not be read") + kColumnGap + tr("<br/>");
        s += tr("Air Humidity - could not be read") + tr("<br/><br/>");
    } else if (rt.weatherStation) {
        // Temperature and pressure go through ShownNumber::fixed with 6 and 2. Humidity uses
        // QString's 'g' form with up to 6 significant digits, so 45.5 stays 45.5.
        s += tr("Air Temperature(C)") + kColumnGap +
             tr("%1").arg(ShownNumber::fixed(double(rt.airTemperature), 6, 2)) + tr("<br/>");
        s += tr("Air Pressure(%0)").arg(pressureUnit) + kColumnGap +
             tr("%1").arg(ShownNumber::fixed(pressure, 6, 2)) + tr("<br/>");
        s += tr("Air Humidity(%)") + kColumnGap + tr("%1").arg(double(rt.airHumidity), 0, 'g', 6) +
             tr("<br/><br/>");
    } else {
        s += tr("Air Temperature - No Weather Station Attached") + kColumnGap + tr("<br/>");
        s += tr("Air Pressure - No Weather Station Attached") + kColumnGap + tr("<br/>");
        s += tr("Air Humidity - No Weather Station Attached") + tr("<br/><br/>");
    }
    s += tr("</body></html>");
    realtimeInfo = s;
}

QString reportpage::unreadable()
{
    return tr("could not be read");
}

void reportpage::buildQuickCheck()
{
    // Fixed text, built once in the constructor and inserted last by fillView().
    quickCheck =
        kLineEnd + tr("<html><body><b><br/><br/>QUICK CHECK</b><br/>") +
        tr("1. Make sure the instrument has enough time to warm up.<br/>") +
        tr("2. Fixture for SMR should be clean and stable.<br/>") +
        tr("3. Temperature and pressure sensors should be in an open area free from heat sources.<br/>") +
        tr("<br/>If you are not sure of these items, please verify and do the system check.<br/>"
           "</body></html>");
}

void reportpage::fillView()
{
    QTextEdit *view = ui->reportMsg;
    view->document()->setMetaInformation(QTextDocument::DocumentTitle, tr("ZEM Tracker Report"));
    // setAlignment() centres the paragraph at the cursor, which holds the header image just
    // inserted.
    view->insertHtml(QString::fromLatin1(kHeaderHtml));
    view->setAlignment(Qt::AlignCenter);
    view->insertHtml(QString::fromLatin1(kEmptyParagraphHtml));
    view->insertHtml(deviceInfo);
    view->insertHtml(realtimeInfo);
    // The procedures' sections go between the weather section and the quick check. They are left
    // out when there are no main window services or no buffer.
    if (memFile *buffer = mainWindow ? mainWindow->reportBuffer() : nullptr)
        view->insertHtml(buffer->text);
    view->insertHtml(quickCheck);
}

reportpage::ExportResult reportpage::exportPdf()
{
    // Starts where the last file was saved.
    const QString lastSaved = mainWindow ? mainWindow->lastSavePath : QString();
    // The folder comes from the last saved path; with none, the user's home folder is used.
    const QString startDir = lastSaved.isEmpty() ? QDir::homePath() : QFileInfo(lastSaved).absolutePath();
    const QString fileName = CsvFileSave::askFileName({this, tr("Export to PDF"), startDir, tr("*.pdf")});
    // An empty name means the dialog was dismissed: nothing is written and the last save path is
    // unchanged.
    if (fileName.isEmpty())
        return Cancelled;
    QString why;
    // The reason PdfExport::print leaves in why goes into the warning. The view keeps its content
    // and the last save path is not updated.
    if (!PdfExport::print(*ui->reportMsg->document(), fileName, &why)) {
        prompts().warning(this, tr(g_appCaption),
                          tr("The report could not be saved as \"%1\": %2. An existing file of that name was "
                             "left as it was.")
                              .arg(QDir::toNativeSeparators(fileName), why));
        return Failed;
    }
    if (mainWindow)
        mainWindow->lastSavePath = fileName;
    // The view is cleared only after a successful print, so a failed export keeps the report for
    // another try.
    ui->reportMsg->clear();
    sound().playSync(QString::fromLatin1(kExportedSound));
    return Exported;
}
