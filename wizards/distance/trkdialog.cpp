/*
 * Builds an always-on-top dialog at the screen's top-left corner with two text widgets stacked in
 * a grid: red text above, white below, both on the same tiled background image. setTexts replaces
 * both texts and repaints at once. clearTexts empties both texts through setTexts.
 */
#include "wizards/distance/trkdialog.h"

#include "core/textwidget.h"

#include <QGridLayout>
#include <QIcon>
#include <QPalette>
#include <QPixmap>

namespace {
// Sets the brush in all three colour groups, so the background stays the same when the window
// loses focus or is disabled.
void setBackground(QWidget *widget, const QBrush &brush)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, widget->backgroundRole(), brush);
    widget->setPalette(palette);
}
} // namespace

trkDialog::trkDialog(QWidget *parent) : QDialog(parent), topText(new TextWidget), bottomText(new TextWidget)
{
    topText->textColor = Qt::red;
    bottomText->textColor = Qt::white;

    const QBrush background(QPixmap(QStringLiteral(":/rsc/image/bg.PNG")));
    setBackground(this, background);
    setBackground(topText, background);
    setBackground(bottomText, background);

    auto *grid = new QGridLayout(this);
    grid->addWidget(topText, 0, 0);
    grid->addWidget(bottomText, 1, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(0, 450);
    grid->setRowStretch(0, 1);
    grid->setRowMinimumHeight(0, 50);
    // Row 1 has twice the stretch of row 0, so the bottom text gets two thirds of any extra
    // height.
    grid->setRowStretch(1, 2);
    grid->setRowMinimumHeight(1, 100);
    grid->setContentsMargins(1, 1, 1, 1);

    setWindowTitle(tr("IFM Distance"));
    setWindowIcon(QIcon(QStringLiteral(":/rsc/image/ZUQA_icon.png")));
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    move(0, 0);
}

trkDialog::~trkDialog()
{
    close();
}

void trkDialog::setTexts(const QString &top, const QString &bottom)
{
    topText->setText(top);
    bottomText->setText(bottom);
    // repaint() draws at once rather than waiting for the event loop, so the new texts show even
    // while the caller keeps the loop busy.
    topText->repaint();
    bottomText->repaint();
}

void trkDialog::clearTexts()
{
    setTexts(QString(), QString());
}
