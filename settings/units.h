// Units page of the configuration dialog: display units of length, pressure
// and temperature, and the language. A length change sets the main window's
// display precision at once; a pressure change is signalled at once.
#pragma once

#include <QWidget>

namespace Ui {
class UnitsClass;
}

class Units : public QWidget {
    Q_OBJECT
public:
    // Codes of the unit choices; they stay the same when items are removed.
    enum LengthCode { Millimeter = 0, Inch = 1 };
    enum PressureCode { MmHg = 0, Pascal = 1 };
    enum TemperatureCode { Celsius = 0, Fahrenheit = 1 };

    explicit Units(QWidget *parent = nullptr);
    ~Units() override;

    // siUnitForced removes the inch and mmHg choices and hides Fahrenheit for
    // the rest of the run. Ends with one emission of the pressure signal.
    void setUnitValues(int unit, int temperature, int pressure, int language, bool siUnitForced);

    // Values read when the dialog is accepted and when the program closes.
    int lengthUnit() const { return m_lengthUnit; }
    int temperatureUnit() const { return m_temperatureUnit; }
    int pressureUnit() const { return m_pressureUnit; }
    int languageIndex() const { return m_languageIndex; }

signals:
    void emitcomboBox_3_currentIndexChanged(int pressureCode);

private slots:
    void on_comboBox_currentIndexChanged(int index);
    void on_comboBox_3_currentIndexChanged(int index);
    void on_centigrade_toggled(bool checked);
    void on_fahrenheit_toggled(bool checked);
    void on_comboLanguage_currentIndexChanged(int index);

private:
    void applyPrecision(int unit);

    Ui::UnitsClass *ui;
    int m_languageIndex = 0;
    int m_lengthUnit = Millimeter;
    int m_temperatureUnit = Celsius;
    int m_pressureUnit = MmHg;
    bool m_siChoicesRemoved = false;
    // Set while setUnitValues runs: its one pressure emission comes at its end.
    bool m_settingValues = false;
};
