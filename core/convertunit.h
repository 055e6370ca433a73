// Display conversion of lengths and temperatures, and the unit labels. Holds
// no state: every answer reads the main window's current choice, so a change
// of units takes effect everywhere on the next call.
#pragma once

#include <QObject>
#include <QString>

class convert_unit : public QObject {
    Q_OBJECT
public:
    convert_unit() : QObject(nullptr) {}

    // Millimetres to the display length unit.
    float toDisplayLength(float mm) const;
    // Sets name to the length unit label and returns the decimals to show
    // a displayed length with; an unknown unit leaves name unchanged.
    int lengthUnitName(QString &name) const;
    // Only names the unit; always returns 0.
    int pressureUnitName(QString &name) const;
    // Degrees Celsius to the display temperature unit.
    float toDisplayTemperature(float celsius) const;
    void temperatureUnitName(QString &name) const;
};
