// Third page of the SMR check: one pick with the SMR about 3 m from the
// birdbath. Its spread is logged; nothing is kept for the report.
#pragma once

#include "wizards/distance/smrcheckpickpage.h"

class SMRCheckBBAway : public SmrCheckPickPage {
    Q_OBJECT

public:
    explicit SMRCheckBBAway(QWidget *parent = nullptr);

public slots:
    void on_SMRCheckBBAway_customBtn_clicked(int which) { pick(which); }
};
