/*
 * Menu highlighting driven by a table of rows: each row ties a menu action to plain and
 * highlighted picture names under the image resource prefix. hover first resets every row and the
 * administrator submenu to plain pictures and normal weight, then bolds the first row matching the
 * action and sets its highlighted picture. Rows with empty names change only the font. Rows
 * carrying a submenu also highlight that submenu's picture and font. actions lists the rows'
 * actions in table order so their hovered signals can be connected.
 */
#include "app/actionhover.h"

#include "ui_mainwindow.h"

#include <QFont>
#include <QIcon>
#include <QPixmap>

namespace {
// 50 and 75 match Qt 5's QFont::Normal and QFont::Bold on its 0–99 weight scale.
constexpr int kNormalWeight = 50;
constexpr int kBoldWeight = 75;
// Picture names from the rows are appended to this resource prefix.
const QString kImages = QStringLiteral(":/rsc/image/");
const QString kAdminPlain = QStringLiteral("Admin_NonHighlighted.png");
const QString kAdminHighlighted = QStringLiteral("Admin_Highlighted.png");

QIcon picture(const QString &name)
{
    return QIcon(QPixmap(kImages + name));
}

// The font is default-constructed with only the weight set, so setFont replaces any other font
// attribute the action had.
QFont weighted(int weight)
{
    QFont font;
    font.setWeight(weight);
    return font;
}
} // namespace

ActionHover::ActionHover(Ui::woxClass &ui) : administrator(ui.menuAdministrator)
{
    // Rows added through this helper carry no submenu.
    const auto pair = [this](QAction *action, const char *plain, const char *highlighted) {
        rows.push_back({action, QLatin1String(plain), QLatin1String(highlighted), nullptr});
    };
    pair(ui.action_Connect, "connect.png", "Connect_Highlighted.png");
    pair(ui.action_Home, "Home_Check.png", "Home_Check_Highlighted.png");
    pair(ui.actionHome_Manager, "Home_Manager.png", "Home_Manager_Highlighted.png");
    pair(ui.action_Show, "Show_NonHighlighted.png", "Show_Highlighted.png");
    pair(ui.actionH_ide, "Hide_NonHighlighted.png", "Hide_Highlighted.png");
    pair(ui.action_Exit, "Exit_toolbar.png", "Exit_Highlighted.png");
    pair(ui.action_SwitchCooridinates, "Switch_NonHighlighted.png", "Switch_Highlighted.png");
    pair(ui.action_Configuration, "Settings.png", "Settings_Highlighted.png");
    pair(ui.action_Diagnosis, "Data_Check.png", "Data_Check_Highlighted.png");
    pair(ui.action_Qvc, "QVC_FULL.png", "QVC_FULL_Highlighted.png");
    pair(ui.action_ADMLinear, "ADM_CAL.png", "ADM_CAL_Highlighted.png");
    pair(ui.actionBirdbath, "BBCAL.png", "BBCAL_Highlighted.png");
    pair(ui.actionADM_Verification, "ADM_Verify.png", "ADM_Verify_Highlighted.png");
    pair(ui.actionOne_Point_QVC, "QVC1.png", "QVC1_Highlighted.png");
    pair(ui.actionFront_Back_Sight_Check, "FB_Site.png", "FB_Site_Highlighted.png");
    pair(ui.actionSigmaMeasurement, "sigma.png", "Sigma_Highlighted.png");
    pair(ui.actionDynamic, "Dynamic_Measurement.png", "Dynamic_Measurement_Highlighted.png");
    pair(ui.actionDiagnostic_Data, "DiagnosticData.png", "DiagnosticData_HighLighted.png");
    pair(ui.actionTTL_On, "TTL_Trigger.png", "TTL_Trigger_Highlighted.png");
    pair(ui.actionStatic_Measurement, "Static_Measurement.png", "Static_Measurement_Highlighted.png");
    pair(ui.actionPRM_Recovery, "PRM_Recovery_icon.png", "PRM_Recovery_icon_highlighted.png");
    pair(ui.action_NormalUser, "NormalUser_NonHighlighted.png", "NormalUser_Highlighted.png");
    pair(ui.actionBasic, "Report_icon.png", "Report_Highlighted.png");
    pair(ui.action_About, "about.PNG", "About_Highlighted.png");
    // Both about actions share the same pair of pictures.
    pair(ui.actionAbout_Software, "about.PNG", "About_Highlighted.png");
    pair(ui.actionVirtual_Level, "Level_NonHighlighted.png", "Level_Highlighted.png");
    pair(ui.actionZirpa_Calibration, "Probe_Cal_NonHighlighted.png", "Probe_Cal_Highlighted.png");
    // Login and the custom selection have no pictures of their own: hovering them highlights the
    // administrator submenu instead.
    for (QAction *action : {ui.actionLogin, ui.actionCustom_Selection})
        rows.push_back({action, QString(), QString(), ui.menuAdministrator});
    // These rows only switch between normal and bold weight.
    for (QAction *action : {ui.actionData_Logging, ui.actionLaseralign, ui.actionEncoder_Calib,
                            ui.actionPID_Calibration, ui.actionRtdata, ui.actionDynamic_Data,
                            ui.actionTemperature_Comp, ui.actionProbe_Scanning, ui.actionAbort_Task})
        rows.push_back({action, QString(), QString(), nullptr});
}

std::vector<QAction *> ActionHover::actions() const
{
    std::vector<QAction *> out;
    out.reserve(rows.size());
    for (const Row &row : rows)
        out.push_back(row.action);
    return out;
}

void ActionHover::reset()
{
    const QFont normal = weighted(kNormalWeight);
    for (const Row &row : rows) {
        // An empty name leaves whatever icon the action already has.
        if (!row.plain.isEmpty())
            row.action->setIcon(picture(row.plain));
        row.action->setFont(normal);
    }
    // Restored on every reset, which undoes the highlight set through a login or custom-selection
    // row.
    administrator->setIcon(picture(kAdminPlain));
    administrator->menuAction()->setFont(normal);
}

void ActionHover::hover(QAction *action)
{
    // Because the reset comes first, hovering an action not in the table leaves everything plain.
    reset();
    const QFont bold = weighted(kBoldWeight);
    for (const Row &row : rows) {
        if (row.action != action)
            continue;
        if (!row.highlighted.isEmpty())
            row.action->setIcon(picture(row.highlighted));
        if (row.menu) {
            row.menu->setIcon(picture(kAdminHighlighted));
            row.menu->menuAction()->setFont(bold);
        }
        row.action->setFont(bold);
        // Only the first matching row is used.
        return;
    }
}
