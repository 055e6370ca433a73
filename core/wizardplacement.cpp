#include "core/wizardplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void WizardPlacement::centreOnParentScreen(QWidget *wizard, QWidget *parent)
{
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!wizard || !screen)
        return;
    const int w = screen->geometry().width();
    const int h = screen->geometry().height();
    wizard->move(w / 4, h / 4);
    wizard->resize(w / 2, h / 2);
}
