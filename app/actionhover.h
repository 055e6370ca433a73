// The menu highlight: the action under the mouse gets a bold font and its
// highlighted picture, every other action its plain picture and font. The
// highlight stays until another listed action is hovered.
#pragma once

#include <QString>
#include <vector>

class QAction;
class QMenu;

namespace Ui {
class woxClass;
}

class ActionHover {
public:
    explicit ActionHover(Ui::woxClass &ui);

    // Every action whose hovered() signal should reach the highlight.
    std::vector<QAction *> actions() const;
    // Resets all, then highlights action (if listed).
    void hover(QAction *action);
    // Plain pictures and normal fonts everywhere.
    void reset();

private:
    struct Row {
        QAction *action;
        QString plain;       // empty: the font alone changes
        QString highlighted; // empty: the font alone changes
        // Set when the submenu, not the action, carries the picture.
        QMenu *menu = nullptr;
    };

    std::vector<Row> rows;
    QMenu *administrator;
};
