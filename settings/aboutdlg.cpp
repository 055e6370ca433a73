/*
 * Fills the tracker about dialog once, at construction, by querying the main window's device field
 * by field. Each query's return code passes through one lambda. That lambda writes either the
 * value or a "could not be read" text and keeps a running flag. If any query failed, the flag
 * triggers a status-bar notice. Model and accessory names come from a switch and from a
 * translation-marked table.
 */
#include "settings/aboutdlg.h"

#include "core/mainwindowservices.h"
#include "core/trackerinfo.h"
#include "ui_aboutdlg.h"

#include <QStatusBar>

namespace {
// Turns the uptime in minutes into whole days.
constexpr int kMinutesPerDay = 1440;
// The status-bar notice stays for 10 seconds.
constexpr int kStatusMs = 10000;

// One entry maps an accessory model code from the library to its name.
struct Name {
    int code;
    const char *text;
};
// Names are marked for translation under the "AboutDlg" context, so tr(name.text) in accessoryName
// finds them. Two codes can share a name, as both ORQ entries and both Morvel entries do.
const Name kAccessories[] = {
    {ZEM_MODEL_NONE, QT_TRANSLATE_NOOP("AboutDlg", "No accessory")},
    {ZEM_MODEL_ZIRPA, QT_TRANSLATE_NOOP("AboutDlg", "Zirpa")},
    {ZEM_MODEL_ZIRPA_R, QT_TRANSLATE_NOOP("AboutDlg", "Zirpa-R")},
    {ZEM_MODEL_ORQ, QT_TRANSLATE_NOOP("AboutDlg", "ORQ")},
    {ZEM_MODEL_FALDER_R, QT_TRANSLATE_NOOP("AboutDlg", "Falder-R")},
    {ZEM_MODEL_MORVEL, QT_TRANSLATE_NOOP("AboutDlg", "Morvel")},
    {ZEM_MODEL_ORQ2, QT_TRANSLATE_NOOP("AboutDlg", "ORQ")},
    {ZEM_MODEL_FALDER3D, QT_TRANSLATE_NOOP("AboutDlg", "Falder3D")},
    {ZEM_MODEL_MORVEL2, QT_TRANSLATE_NOOP("AboutDlg", "Morvel")},
};
} // namespace

AboutDlg::AboutDlg(QWidget *parent) : AboutDialogBase(parent), ui(new Ui::AboutDlgClass)
{
    ui->setupUi(this);
    fillDeviceInfo();
}

AboutDlg::~AboutDlg()
{
    delete ui;
}

// Indices 0 and 3 both give the same name. Any index outside 0 to 3 gives "Unknown".
QString AboutDlg::modelName(int trackerTypeIndex)
{
    switch (trackerTypeIndex) {
    case 0:
    case 3:
        return tr("Dalvin");
    case 1:
        return tr("Tessol-Tracker");
    case 2:
        return tr("Ulvarin");
    default:
        return tr("Unknown");
    }
}

QString AboutDlg::accessoryName(int model)
{
    // Linear search, where the first matching code wins. A code missing from the table gives
    // "Unknown".
    for (const Name &name : kAccessories) {
        if (name.code == model)
            return tr(name.text);
    }
    return tr("Unknown");
}

// A query that fails shows so in its field, and the status bar says that
// something could not be read: a value the tracker did not give is never
// shown as its own.
void AboutDlg::fillDeviceInfo()
{
    // The device may be null. Every query then takes the noDevice code, so each field reads "could
    // not be read" and the status notice appears.
    CZEMDevice *device = mainWindow.device;
    const int noDevice = ZS_NOT_CONNECTED;
    bool allRead = true;
    // Once any code is non-zero, allRead stays false for the rest of the fill.
    const auto show = [&](QLineEdit *field, int code, const QString &text) {
        allRead = allRead && code == 0;
        field->setText(code == 0 ? text : tr("could not be read"));
    };
    zchar licensee[ZEM_TEXT_UNITS] = {};
    int accessorySerial = 0;
    int trackerId = 0;
    ZEMDEVICE_MODEL model = ZEMDEVICE_MODEL(0);
    zulong firmwareMajor = 0;
    zulong firmwareMinor = 0;
    int uptimeMinutes = 0;
    int typeIndex = TrackerInfo::Unknown;

    const int licenseeCode = device ? device->getLicenseOwner(licensee) : noDevice;
    // Forces a terminator in the last unit, so fromUtf16 stops inside the buffer even when the
    // device filled it completely.
    licensee[ZEM_TEXT_UNITS - 1] = 0;
    show(ui->licenseeName, licenseeCode, QString::fromUtf16(licensee));
    // This first read writes the number into the field directly. The show call below later
    // replaces that text, now judged by the codes.
    const int firstSerialCode = device ? device->getAccSerialNumber(accessorySerial) : noDevice;
    ui->accessoryID->setText(QStringLiteral("%1").arg(accessorySerial));
    // Gets the possibly null device and returns its own code.
    const int typeCode = TrackerInfo::readTrackerTypeIndex(device, typeIndex);
    show(ui->trackerName, typeCode, modelName(typeIndex));
    const int idCode = device ? device->getTrackerID(trackerId) : noDevice;
    show(ui->trackerSN, idCode, QStringLiteral("%1").arg(trackerId));
    const int modelCode = device ? device->getModel(model) : noDevice;
    show(ui->accessoryName, modelCode, accessoryName(int(model)));
    // Read again, as the form always did; either read gives the number.
    const int secondSerialCode = device ? device->getAccSerialNumber(accessorySerial) : noDevice;
    // If the first read succeeded, the field counts as read whatever the second returns. Only when
    // the first failed does the second read's code decide.
    show(ui->accessoryID, firstSerialCode == 0 ? 0 : secondSerialCode,
         QStringLiteral("%1").arg(accessorySerial));
    const int firmwareCode = device ? device->getFirmwareVersion(firmwareMajor, firmwareMinor) : noDevice;
    // Shown as major.minor; firmware 3 and 12 gives "3.12".
    show(ui->trackerFW, firmwareCode, QStringLiteral("%1.%2").arg(firmwareMajor).arg(firmwareMinor));
    const int uptimeCode = device ? device->getSystemUptime(uptimeMinutes) : noDevice;
    // Integer division gives whole days: 2000 minutes show as 1 and 1439 as 0.
    show(ui->trackerUpTime, uptimeCode, QStringLiteral("%1").arg(uptimeMinutes / kMinutesPerDay));
    // Each field shows its beginning.
    for (QLineEdit *field : {ui->licenseeName, ui->trackerName, ui->trackerSN, ui->accessoryName,
                             ui->accessoryID, ui->trackerFW, ui->trackerUpTime})
        field->setCursorPosition(0);
    if (!allRead) {
        // Without a status bar the notice is simply dropped.
        if (QStatusBar *bar = mainWindow.getStatusBar())
            bar->showMessage(tr("Some of the tracker's information could not be read."), kStatusMs);
    }
}
