/*
 * Builds the result box of the sight checks: titles in row 0 and column 0 of a grid, and six
 * read-only line edits placed beside them and kept in m_fields by row and column. showValues fills
 * the edits with numbers formatted by SightReport::number, and showText puts one text in all six.
 * notesGroup is a static helper that builds a separate "Add Notes" box and hands its text edit
 * back through the reference.
 */
#include "wizards/volumetric/sightresultbox.h"

#include "wizards/volumetric/sightreport.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Set on the group box and again on each title label.
const char kBold[] = "color:black;font-weight:bold";
// Frame and inner margins of a line edit, px.
constexpr int kTextRoom = 16;
} // namespace

SightResultBox::SightResultBox(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("result"));
    setTitle(tr("Measurement Result"));
    setStyleSheet(QLatin1String(kBold));
    auto *grid = new QGridLayout(this);
    // The labels are children of this box, so the box owns them; the grid is captured by
    // reference.
    const auto label = [&](const char *name, const QString &text, int row, int column) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(QLatin1String(kBold));
        grid->addWidget(l, row, column);
    };
    label("lblAZ", tr("Azimuth (Deg)"), 0, 1);
    label("lblElevation", tr("Elevation (Deg)"), 0, 2);
    label("lblFront", tr("FrontSight"), 1, 0);
    label("lblBack", tr("BackSight"), 2, 0);
    label("lblDiff", tr("Difference"), 3, 0);
    // Indexed like m_fields. Grid positions are shifted by one, past the title row and the title
    // column.
    static const char *const names[3][2] = {
        {"frontAZ", "frontEL"}, {"backAZ", "backEL"}, {"diffAZ", "diffEL"}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(QLatin1String(names[row][column]));
            edit->setReadOnly(true);
            grid->addWidget(edit, row + 1, column + 1);
            m_fields[row][column] = edit;
        }
    }
}

void SightResultBox::showValues(const D_VECTOR4 &angles, const D_VECTOR2 &differences, int width,
                                int decimals)
{
    // Front azimuth and elevation are a and b, back are c and d, and the differences are x and y,
    // in the table's row order.
    const double values[3][2] = {{angles.a, angles.b}, {angles.c, angles.d}, {differences.x, differences.y}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            QLineEdit *edit = m_fields[row][column];
            edit->setText(SightReport::number(values[row][column], width, decimals));
            // Wide enough for its value: longer translated titles must not
            // squeeze the columns until the digits are cut.
            edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(edit->text()) + kTextRoom);
        }
    }
}

void SightResultBox::showText(const QString &text)
{
    // Minimum widths set by an earlier showValues stay in place.
    for (auto &row : m_fields)
        for (QLineEdit *edit : row)
            edit->setText(text);
}

// The caller's pointer is set to the new edit. The group belongs to parent, not to a
// SightResultBox.
QGroupBox *SightResultBox::notesGroup(QWidget *parent, QTextEdit *&notes)
{
    auto *group = new QGroupBox(tr("Add Notes"), parent);
    group->setObjectName(QStringLiteral("grpAddNotes"));
    auto *layout = new QVBoxLayout(group);
    notes = new QTextEdit(group);
    notes->setObjectName(QStringLiteral("addNotes"));
    // Rich text is refused, so pasted text stays plain.
    notes->setAcceptRichText(false);
    layout->addWidget(notes);
    return group;
}
