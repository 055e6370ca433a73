#include "settings/aboutdlg.h"

#include "core/mainwindowservices.h"
#include "ui_aboutdlg.h"

namespace {
constexpr int kMinutesPerDay = 1440;

struct Name {
    int code;
    const char *text;
};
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
    for (const Name &name : kAccessories) {
        if (name.code == model)
            return tr(name.text);
    }
    return tr("Unknown");
}

// A query that fails leaves its field at the value it started with.
void AboutDlg::fillDeviceInfo()
{
    CZEMDevice *device = mainWindow.device;
    zchar licensee[ZEM_TEXT_UNITS] = {};
    int accessorySerial = 0;
    int trackerId = 0;
    ZEMDEVICE_MODEL model = ZEMDEVICE_MODEL(0);
    zulong firmwareMajor = 0;
    zulong firmwareMinor = 0;
    int uptimeMinutes = 0;
    if (device) {
        device->getLicenseOwner(licensee);
        licensee[ZEM_TEXT_UNITS - 1] = 0;
    }
    ui->licenseeName->setText(QString::fromUtf16(licensee));
    if (device)
        device->getAccSerialNumber(accessorySerial);
    ui->accessoryID->setText(QStringLiteral("%1").arg(accessorySerial));
    ui->trackerName->setText(modelName(mainWindow.trackerTypeIndex()));
    if (device)
        device->getTrackerID(trackerId);
    ui->trackerSN->setText(QStringLiteral("%1").arg(trackerId));
    if (device)
        device->getModel(model);
    ui->accessoryName->setText(accessoryName(int(model)));
    if (device)
        device->getAccSerialNumber(accessorySerial);
    ui->accessoryID->setText(QStringLiteral("%1").arg(accessorySerial));
    if (device)
        device->getFirmwareVersion(firmwareMajor, firmwareMinor);
    ui->trackerFW->setText(QStringLiteral("%1.%2").arg(firmwareMajor).arg(firmwareMinor));
    if (device)
        device->getSystemUptime(uptimeMinutes);
    ui->trackerUpTime->setText(QStringLiteral("%1").arg(uptimeMinutes / kMinutesPerDay));
    // Each field shows its beginning.
    for (QLineEdit *field : {ui->licenseeName, ui->trackerName, ui->trackerSN, ui->accessoryName,
                             ui->accessoryID, ui->trackerFW, ui->trackerUpTime})
        field->setCursorPosition(0);
}
