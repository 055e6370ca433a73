/*
 * Window placement helpers: size a wizard to the middle quarter of a screen, move a window back
 * inside its screen's free area, and restore, show and activate a window.
 */
#include "core/wizardplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void WizardPlacement::centreOnParentScreen(QWidget *wizard, QWidget *parent)
{
    // No parent means the primary screen; a 1920x1080 screen gives a 960x540 wizard at 480,270.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!wizard || !screen)
        return;
    const int w = screen->geometry().width();
    const int h = screen->geometry().height();
    wizard->move(w / 4, h / 4);
    wizard->resize(w / 2, h / 2);
}

void WizardPlacement::keepOnScreen(QWidget *window)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // The frame of a window not yet shown is its own size: none is known.
    const QSize border = window->frameGeometry().size() - window->geometry().size();
    const QRect outer(window->pos(), window->size() + border);
    QPoint to = outer.topLeft();
    // Pull back left or up by the overhang of the frame-inclusive rectangle.
    if (outer.right() > free.right())
        to.rx() -= outer.right() - free.right();
    if (outer.bottom() > free.bottom())
        to.ry() -= outer.bottom() - free.bottom();
    // A window larger than the screen keeps its title bar on it.
    to.rx() = qMax(to.x(), free.left());
    to.ry() = qMax(to.y(), free.top());
    if (to != outer.topLeft())
        window->move(to);
}

void WizardPlacement::bringUp(QWidget *window)
{
    if (!window)
        return;
    // Only the minimized bit is cleared, so a maximized state is kept.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
