// Three large readouts of the tracker position: X, Y, Z or azimuth,
// elevation and distance.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class AcFormatLabel;
class QGroupBox;
class QVBoxLayout;

// Length unit last given to any display's setUnit (0 mm, 1 inch); displays
// built later pick it up through refreshUnit.
extern int g_lengthUnit;

class CoordinateDisplay : public QWidget {
    Q_OBJECT

public:
    explicit CoordinateDisplay(QWidget *parent = nullptr);

    // Non-zero: polar titles from the next setValues on.
    void setPolarMode(int polar);
    void setUnit(int unit);
    // Re-shows the values already on display with the new decimals.
    void setPrecision(int decimals);
    // colourType: 0 cyan, 1 yellow, 2 white; other values keep the colour.
    void setValues(double a, double b, double c, int colourType);
    int refreshUnit();

    const AcFormatLabel *readout(int i) const;
    QString groupTitle(int i) const;
    QColor textColour() const { return currentColor; }

    // The readouts are made when first shown or asked for: the main window
    // keeps the display hidden until a tracker is connected, and its first
    // frame comes sooner without them.
    void setVisible(bool visible) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void ensureBuilt() const;
    void build();
    void setDecimals(int decimals);
    // The label of the main window's length unit; another unit leaves it alone.
    void readUnitName();

    QString cartesianTitles[3];
    QString polarTitles[3];
    AcFormatLabel *labels[3] = {};
    QVBoxLayout *outerLayout = nullptr;
    QGroupBox *boxes[3] = {};
    QVBoxLayout *innerLayouts[3] = {};
    int polarMode = 0;
    QColor currentColor = Qt::yellow;
    QString unitName;
    int colourType = -1;
    // The last decimals given; -1: none yet (the readouts keep their own).
    int pendingDecimals = -1;
    // Kept so that a change of precision shows without waiting for new values.
    double lastValues[3] = {};
    bool hasValues = false;
};
