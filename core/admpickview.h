// What the point-taking pages of the ADM calibration and the ADM
// verification do alike with their live readouts, their watermark and the
// floating distance window.
#pragma once

#include <QString>

class QCheckBox;
class QColor;
class QWidget;
class QWizardPage;
class TextWidget;
class convert_unit;

class AdmPickView {
public:
    AdmPickView() = delete;

    // A distance in mm as the readouts show it, in the display unit.
    static QString readout(const convert_unit &units, float mm);
    static void setReadoutColour(TextWidget *ifm, TextWidget *adm, const QColor &colour);
    // The picture is loaded again only when it changes; shown keeps its resource.
    static void setWatermark(QWizardPage *page, QString &shown, const char *resource);
    // The floating window follows its check box once the box has changed.
    static void followViewBox(const QCheckBox *box, bool &viewShown, QWidget &view);
    // Leaving the page takes the floating window down with its box.
    static void closeView(QCheckBox *box, QWidget &view);
};
