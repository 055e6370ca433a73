/*
 * Settings page for the length, pressure and temperature units and the language. Unit codes are
 * stored as item data, so lookups by code still work after the imperial choices are removed when
 * SI units are forced. The members track the current choices. setUnitValues loads stored choices
 * while holding back the pressure signal, then emits it once. Choosing a length unit sets the main
 * window's decimal precision.
 */
#include "settings/units.h"

#include "ui_units.h"

#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"

namespace {
constexpr int kMillimeterDecimals = 3;
constexpr int kInchDecimals = 4;

// Index -1, or an item without data, gives -1.
int codeAt(const QComboBox *combo, int index)
{
    const QVariant code = combo->itemData(index);
    return code.isValid() ? code.toInt() : -1;
}

void selectCode(QComboBox *combo, int code)
{
    // findData gives -1 for an absent code, which clears the selection. Inch, once SI units are
    // forced, shows no length unit.
    combo->setCurrentIndex(combo->findData(code));
}

void removeCode(QComboBox *combo, int code)
{
    const int index = combo->findData(code);
    if (index >= 0)
        combo->removeItem(index);
}
} // namespace

Units::Units(QWidget *parent) : QWidget(parent), ui(new Ui::UnitsClass)
{
    ui->setupUi(this);
    // Item positions change when SI units are forced; the codes do not.
    ui->comboBox->setItemData(0, Millimeter);
    ui->comboBox->setItemData(1, Inch);
    ui->comboBox_3->setItemData(0, MmHg);
    ui->comboBox_3->setItemData(1, Pascal);

    // The language group is enabled and visible with the page; show()
    // here would polish the whole page long before the dialog opens.
    ui->groupBox->setTitle(tr("Languages"));
    ui->groupBox->setEnabled(true);
    ui->comboLanguage->setEnabled(true);

    m_languageIndex = ui->comboLanguage->currentIndex();
    m_lengthUnit = codeAt(ui->comboBox, ui->comboBox->currentIndex());
    m_pressureUnit = codeAt(ui->comboBox_3, ui->comboBox_3->currentIndex());
    m_temperatureUnit = ui->fahrenheit->isChecked() ? Fahrenheit : Celsius;
}

Units::~Units()
{
    delete ui;
}

void Units::setUnitValues(int unit, int temperature, int pressure, int language, bool siUnitForced)
{
    // Keeps on_comboBox_3_currentIndexChanged from emitting while values load; a single emit
    // follows at the end.
    m_settingValues = true;
    selectCode(ui->comboBox_3, pressure);
    // The choices are removed only once, and later calls without forcing do not bring them back.
    if (siUnitForced && !m_siChoicesRemoved) {
        removeCode(ui->comboBox, Inch);
        ui->fahrenheit->hide();
        removeCode(ui->comboBox_3, MmHg);
        m_siChoicesRemoved = true;
    }
    // A change of index here runs on_comboBox_currentIndexChanged, which is what updates
    // m_lengthUnit; applyPrecision also runs when the index is unchanged.
    selectCode(ui->comboBox, unit);
    applyPrecision(unit);
    m_pressureUnit = pressure;
    ui->comboLanguage->setCurrentIndex(language);
    if (temperature == Fahrenheit) {
        ui->fahrenheit->setChecked(true);
        ui->centigrade->setChecked(false);
        m_temperatureUnit = Fahrenheit;
    } else {
        ui->fahrenheit->setChecked(false);
        ui->centigrade->setChecked(true);
        // Any code but Fahrenheit checks centigrade. It is stored after the toggled slots run, so
        // the code passed in is the one kept.
        m_temperatureUnit = temperature;
    }
    m_settingValues = false;
    emit emitcomboBox_3_currentIndexChanged(pressure);
}

void Units::applyPrecision(int unit)
{
    MainWindowServices *mainWindow = MainWindowAccess::program();
    // Without the main window, the precision is left as it was.
    if (!mainWindow)
        return;
    if (unit == Millimeter)
        mainWindow->setPrecision(kMillimeterDecimals);
    else if (unit == Inch)
        mainWindow->setPrecision(kInchDecimals);
}

void Units::on_comboBox_currentIndexChanged(int index)
{
    m_lengthUnit = codeAt(ui->comboBox, index);
    applyPrecision(m_lengthUnit);
}

void Units::on_comboBox_3_currentIndexChanged(int index)
{
    m_pressureUnit = codeAt(ui->comboBox_3, index);
    // During setUnitValues only the member changes; the emit comes from there.
    if (!m_settingValues)
        emit emitcomboBox_3_currentIndexChanged(m_pressureUnit);
}

// Both radio slots set their own code whatever the state: the button losing
// its check reports first, so the checked button's code is left.
void Units::on_centigrade_toggled(bool)
{
    m_temperatureUnit = Celsius;
}

void Units::on_fahrenheit_toggled(bool)
{
    m_temperatureUnit = Fahrenheit;
}

void Units::on_comboLanguage_currentIndexChanged(int)
{
    // Reads the combo's own index, which is the same value the signal carries.
    m_languageIndex = ui->comboLanguage->currentIndex();
}
