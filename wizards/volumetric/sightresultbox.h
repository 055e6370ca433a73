// The result table both sight checks show: front sight, back sight and their
// difference, in azimuth and elevation, in six read-only fields; and the
// notes box beside it.
#pragma once

#include "zem/ZEMDevice.h"

#include <QGroupBox>

class QLineEdit;
class QTextEdit;

class SightResultBox : public QGroupBox {
    Q_OBJECT

public:
    explicit SightResultBox(QWidget *parent);

    // The fields by row (0 front, 1 back, 2 difference) and column (0
    // azimuth, 1 elevation).
    QLineEdit *field(int row, int column) const { return m_fields[row][column]; }
    void showValues(const D_VECTOR4 &angles, const D_VECTOR2 &differences, int width, int decimals);
    void showText(const QString &text);

    // "Add Notes" with its text box "addNotes".
    static QGroupBox *notesGroup(QWidget *parent, QTextEdit *&notes);

private:
    QLineEdit *m_fields[3][2] = {};
};
