// Room for a value in a line edit: the width that shows a text whole with
// the edit's font, its style's frame and its text margins.
#pragma once

#include <QString>

class QLineEdit;

namespace FieldRoom {
// The smallest width at which edit shows text without scrolling it.
int lineEditWidthFor(const QLineEdit *edit, const QString &text);
// Makes edit at least that wide, for the widest text it is to show.
void fitLineEdit(QLineEdit *edit, const QString &widest);
} // namespace FieldRoom
