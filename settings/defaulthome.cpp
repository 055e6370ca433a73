/*
 * The System page collects the dialog's values into members as the user edits them. Combo slots
 * record indices, the ADM fly combo records the device code held as item data, and the two number
 * fields parse their text into floats on every change. Setting a field's text goes through the
 * same textChanged slot, so setters and typing update the members the same way. numbersValid and
 * refuseNumbers check the fields' text, not the members, when OK is pressed.
 */
#include "settings/defaulthome.h"

#include "ui_defaulthome.h"

#include "core/appcaption.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "zem/ZEMDevice.h"

#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

namespace {
// Six significant digits, so 0.005 shows as "0.005".
QString floatText(float value)
{
    return QStringLiteral("%1").arg(static_cast<double>(value));
}

// The number a field holds, as the fields are written ("%1", C locale).
bool parseNumber(const QString &text, float *value)
{
    bool ok = false;
    // A failed parse stores 0, so the member does not keep a stale value.
    const float number = text.trimmed().toFloat(&ok);
    if (value)
        *value = ok ? number : 0.0f;
    // A non-finite result is still stored, but counts as invalid.
    return ok && std::isfinite(number);
}

void acceptNumbersOnly(QLineEdit *edit)
{
    // The edit owns the validator. The C locale without group separators matches what parseNumber
    // reads, and scientific notation lets "5e-3" be typed. The validator still lets incomplete
    // text such as "-" through, which numbersValid catches.
    auto *validator = new QDoubleValidator(edit);
    validator->setNotation(QDoubleValidator::ScientificNotation);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(c);
    edit->setValidator(validator);
}
} // namespace

defaultHome::defaultHome(QWidget *parent) : QWidget(parent), ui(new Ui::defaultHomeClass)
{
    ui->setupUi(this);
    // The form's list order is the device's code order: off first.
    ui->combo_ADMFly->setItemData(0, kAdmFlyOff);
    ui->combo_ADMFly->setItemData(1, kAdmFlyOn);
    // Letters cannot be typed; what is left incomplete is refused on Ok.
    acceptNumbersOnly(ui->lineEditErrorBand);
    acceptNumbersOnly(ui->lineEditSMROffset);
    // The fields show the values held, never nothing.
    setErrorBand(m_errorBand);
    setAdmOffset(m_admOffset);
    // The members start at these values whatever the combos show, until a combo's index changes.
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
    // setCurrentIndex emits currentIndexChanged only on a change, so the device type is also
    // stored directly. The SMR index reaches m_smrSize only through its slot.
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

// itemData is invalid for index -1 or for an item without a code. m_admFly then keeps its last
// code.
void defaultHome::on_combo_ADMFly_currentIndexChanged(int index)
{
    const QVariant code = ui->combo_ADMFly->itemData(index);
    if (code.isValid())
        m_admFly = code.toInt();
}

void defaultHome::on_lineEditErrorBand_textChanged(const QString &text)
{
    // Runs on every keystroke. Partial text such as "-" or "1e" leaves the member at 0 until the
    // text parses again.
    parseNumber(text, &m_errorBand);
}

void defaultHome::on_lineEditSMROffset_textChanged(const QString &text)
{
    parseNumber(text, &m_admOffset);
}

bool defaultHome::numbersValid() const
{
    return parseNumber(ui->lineEditErrorBand->text(), nullptr) &&
           parseNumber(ui->lineEditSMROffset->text(), nullptr);
}

void defaultHome::refuseNumbers()
{
    const bool errorBandValid = parseNumber(ui->lineEditErrorBand->text(), nullptr);
    // When both fields are invalid, the error band is reported first; the ADM offset is named only
    // once the band is valid.
    QLineEdit *field = errorBandValid ? ui->lineEditSMROffset : ui->lineEditErrorBand;
    prompts().warning(this, tr(g_appCaption),
                      errorBandValid ? tr("The ADM offset must be a number of millimetres, such as 0.04.")
                                     : tr("The error band must be a number of millimetres, such as 0.005."));
    field->setFocus();
    field->selectAll();
}

void defaultHome::on_chkDirPath_clicked()
{
    // Cleared first, so unchecking drops the choice. m_directory keeps the last path but is no
    // longer reported as chosen.
    m_directoryChosen = false;
    if (!ui->chkDirPath->isChecked())
        return;
    // The dialog opens at "/". Cancelling returns an empty string, which counts as no choice.
    m_directory =
        prompts().existingDirectory(this, tr("QFileDialog::getExistingDirectory()"), QStringLiteral("/"));
    m_directoryChosen = !m_directory.isEmpty();
    // Cancelled: no directory is set, so the box says so.
    if (!m_directoryChosen)
        ui->chkDirPath->setChecked(false);
}

void defaultHome::on_pardexCamera_clicked()
{
    // The program's main window is used, not this page's parent. With no window or no device, the
    // button does nothing.
    MainWindowServices *mainWindow = MainWindowAccess::program();
    if (!mainWindow || !mainWindow->device)
        return;
    CDevController controller(mainWindow->device);
    controller.openGlimmetDlg();
}
