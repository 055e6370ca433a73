// About the connected tracker: what it reports of itself (licensee, model,
// ID, accessory, firmware, working days).
#pragma once

#include "settings/aboutdialogbase.h"

namespace Ui {
class AboutDlgClass;
}

class AboutDlg : public AboutDialogBase {
    Q_OBJECT
public:
    explicit AboutDlg(QWidget *parent = nullptr);
    ~AboutDlg() override;

    // The tracker model by the main window's tracker type index, and the
    // accessory by the library's model code; both translated.
    static QString modelName(int trackerTypeIndex);
    static QString accessoryName(int model);

private:
    void fillDeviceInfo();

    Ui::AboutDlgClass *ui;
};
