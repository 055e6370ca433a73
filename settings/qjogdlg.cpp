/*
 * Moves the tracker's head to azimuth and elevation angles (absolute) or by increments of them
 * (relative), and starts a search for a target from an estimated distance and radius. Each command
 * the device accepts is announced to the main window as its task, which then shows its wait
 * dialog; a refused jog shows the device's message in the status bar, while a refused search lets
 * the device show its own. The slider picks a power-of-ten step for the two angle spin boxes.
 */
#include "settings/qjogdlg.h"

#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "ui_qjogdlg.h"

#include <QStatusBar>
#include <cmath>

namespace {
constexpr int kJogErrorMs = 2000;
constexpr float kSearchThird = 40.0f;
constexpr int kSmallestStep = -4;
constexpr int kLargestStep = 2;
} // namespace

QJogDlg::QJogDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui(new Ui::QJogDlgClass),
      mainWindow(MainWindowAccess::orDetached(MainWindowAccess::ofOrProgram(parent)))
{
    ui->setupUi(this);
    ui->radioButton->setChecked(true);
    ui->horizontalSlider->setRange(kSmallestStep, kLargestStep);
    ui->horizontalSlider->setValue(kSmallestStep);
    // The form may start at the smallest step already, which signals nothing.
    on_horizontalSlider_valueChanged(ui->horizontalSlider->value());
    ui->estDistance->setValue(5);
}

QJogDlg::~QJogDlg()
{
    delete ui;
}

void QJogDlg::on_horizontalSlider_valueChanged(int value)
{
    // Slider values run from -4 to 2, so the step is 0.0001 to 100. It is computed in float, so
    // the double holds the float's nearest value; the text rounds it to four decimals, for example
    // "0.0001".
    stepSize = double(static_cast<float>(std::pow(10.0f, float(value))));
    ui->lineEdit->setText(QStringLiteral("%1").arg(stepSize, 0, 'f', 4));
    // Called directly so the spin boxes get the new step even when setting the text emits nothing.
    on_lineEdit_textChanged(ui->lineEdit->text());
}

void QJogDlg::on_lineEdit_textChanged(const QString &)
{
    // The typed text is ignored: both spin boxes always take stepSize, which only the slider sets.
    ui->azAngle->setSingleStep(stepSize);
    ui->elAngle->setSingleStep(stepSize);
}

void QJogDlg::on_radioButton_clicked()
{
    ui->azAngle->setValue(0);
    ui->elAngle->setValue(0);
}

void QJogDlg::on_radioButton_2_clicked()
{
    ui->azAngle->setValue(0.001);
    ui->elAngle->setValue(0.001);
}

void QJogDlg::on_jogButton_clicked()
{
    // Without a device the button does nothing and shows no message.
    CZEMDevice *device = mainWindow.device;
    if (!device)
        return;
    // The first radio button selects an absolute jog (JogTo); otherwise the angles are increments
    // (JogBy).
    const bool absolute = ui->radioButton->isChecked();
    const float az = float(ui->azAngle->value());
    const float el = float(ui->elAngle->value());
    int result = 0;
    int taskCode = 0;
    // The bytes the request does not use are zero.
    if (absolute) {
        TARGET_EXTENDED target{};
        target.valid = 1;
        target.az = az;
        target.el = el;
        target.word12 = 0;
        result = device->JogTo(target);
        taskCode = TaskJogTo;
    } else {
        TARGET_JOG jog{};
        jog.dAz = az;
        jog.dEl = el;
        jog.flag = 1;
        result = device->JogBy(jog);
        taskCode = TaskJogBy;
    }
    // A non-zero result is an error code. The last unit is forced to zero so fromUtf16 stops
    // inside the buffer, and the message stays for kJogErrorMs (two seconds), only if a status bar
    // exists.
    if (result != 0) {
        zchar text[ZEM_TEXT_UNITS] = {};
        device->getZEMErrorMessage(result, text);
        text[ZEM_TEXT_UNITS - 1] = 0;
        if (QStatusBar *bar = mainWindow.getStatusBar())
            bar->showMessage(QString::fromUtf16(text), kJogErrorMs);
        return;
    }
    announce(taskCode);
}

void QJogDlg::on_pushButton_clicked()
{
    CZEMDevice *device = mainWindow.device;
    if (!device)
        return;
    const int result =
        device->TargetSearch(float(ui->estDistance->value()), float(ui->estRadius->value()), kSearchThird);
    if (result != 0) {
        device->DisplayZEMErrorMessage(result);
        return;
    }
    announce(TaskTargetSearch);
}

void QJogDlg::on_closeButton_clicked()
{
    // Hiding keeps the dialog and its entries for the next time it is shown.
    hide();
}

void QJogDlg::announce(int taskCode)
{
    mainWindow.setCurrentTask(taskCode);
    mainWindow.showWait();
}
