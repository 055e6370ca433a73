// About the program: its own version and that of the tracker's library.
#pragma once

#include "settings/aboutdialogbase.h"

namespace Ui {
class aboutZuqaSW;
}

class aboutZuqa : public AboutDialogBase {
    Q_OBJECT
public:
    explicit aboutZuqa(QWidget *parent = nullptr);
    ~aboutZuqa() override;

private:
    void fillVersions();

    Ui::aboutZuqaSW *ui;
};
