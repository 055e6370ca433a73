#include "settings/defaulthome.h"

#include "ui_defaulthome.h"

#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "zem/ZEMDevice.h"

namespace {
// Six significant digits, so 0.005 shows as "0.005".
QString floatText(float value)
{
    return QStringLiteral("%1").arg(static_cast<double>(value));
}
} // namespace

defaultHome::defaultHome(QWidget *parent) : QWidget(parent), ui(new Ui::defaultHomeClass)
{
    ui->setupUi(this);
    // The form's list order is the device's code order: off first.
    ui->combo_ADMFly->setItemData(0, kAdmFlyOff);
    ui->combo_ADMFly->setItemData(1, kAdmFlyOn);
    m_deviceType = 0;
    m_smrSize = 0;
    m_trackerMode = 0;
    m_admFly = kAdmFlyOff;
}

defaultHome::~defaultHome()
{
    delete ui;
}

void defaultHome::setSystemValues(int smrIndex, int deviceType, float errorBand, float admOffset)
{
    ui->comboSMRSize->setCurrentIndex(smrIndex);
    ui->comboDevType->setCurrentIndex(deviceType);
    m_deviceType = deviceType;
    ui->lineEditErrorBand->setText(floatText(errorBand));
    ui->lineEditSMROffset->setText(floatText(admOffset));
}

void defaultHome::setErrorBand(float value)
{
    ui->lineEditErrorBand->setText(floatText(value));
}

void defaultHome::setAdmOffset(float value)
{
    ui->lineEditSMROffset->setText(floatText(value));
}

void defaultHome::on_comboDevType_currentIndexChanged(int)
{
    m_deviceType = ui->comboDevType->currentIndex();
}

void defaultHome::on_comboSMRSize_currentIndexChanged(int)
{
    m_smrSize = ui->comboSMRSize->currentIndex();
}

void defaultHome::on_comboMode_currentIndexChanged(int)
{
    m_trackerMode = ui->comboMode->currentIndex();
}

void defaultHome::on_combo_ADMFly_currentIndexChanged(int index)
{
    const QVariant code = ui->combo_ADMFly->itemData(index);
    if (code.isValid())
        m_admFly = code.toInt();
}

void defaultHome::on_lineEditErrorBand_textChanged(const QString &text)
{
    m_errorBand = text.toFloat(); // not a number: 0
}

void defaultHome::on_lineEditSMROffset_textChanged(const QString &text)
{
    m_admOffset = text.toFloat();
}

void defaultHome::on_chkDirPath_clicked()
{
    m_directoryChosen = false;
    if (!ui->chkDirPath->isChecked())
        return;
    m_directory =
        prompts().existingDirectory(this, tr("QFileDialog::getExistingDirectory()"), QStringLiteral("/"));
    m_directoryChosen = !m_directory.isEmpty();
}

void defaultHome::on_pardexCamera_clicked()
{
    MainWindowServices *mainWindow = MainWindowAccess::program();
    if (!mainWindow || !mainWindow->device)
        return;
    CDevController controller(mainWindow->device);
    controller.openGlimmetDlg();
}
