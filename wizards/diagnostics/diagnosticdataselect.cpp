/*
 * Builds the wizard's channel page: one check box per entry of a fixed channel table, placed in
 * the grid by a separate name order, and turns the user's choice into a two-word capture mask plus
 * a count of words per sample. The three radio buttons and validatePage all lead either to
 * selectAllParameters, which asks for every channel, or to maskFromCheckBoxes, which builds the
 * mask from the ticked boxes. The device's reported accessory model decides which of the probe or
 * target boxes follow the choice and which are cleared and greyed. captureParameters hands out the
 * result.
 */
#include "wizards/diagnostics/diagnosticdataselect.h"

#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWizard>

namespace {
const char kSelectionPicture[] = ":/rsc/image/Diagnostic_Data_Selection.png";
// Words in a full sample: the 28 base channels plus the 8 bits that probe and target boxes share,
// matching the 32 + 4 bits selectAllParameters sets.
constexpr int kAllWords = 36;

// One check box: its object name, its translatable label, its accessory kind, which is cast
// straight to Kind, so the numbers must follow that enum's order, and the mask word (0 or 1) and
// bit it stands for.
struct Channel {
    const char *name;
    const char *label;
    int kind; // 0 base, 1 probe, 2 sensor target
    int word;
    zulong bit;
};
// clang-format off
const Channel kChannels[] = {
    {"chk_timestamp", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Timestamp"), 0, 0, 0x00000001},
    {"chk_opmode", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Op Mode"), 0, 0, 0x00000002},
    {"chk_baseEl", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Base El"), 0, 0, 0x00000004},
    {"chk_baseAz", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Base Az"), 0, 0, 0x00000008},
    {"chk_laserDist", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Laser Dist"), 0, 0, 0x00000010},
    {"chk_basePhXInt", QT_TRANSLATE_NOOP("diagnosticDataSelect", "BasePhotoXInt"), 0, 0, 0x00000020},
    {"chk_basePhXDist", QT_TRANSLATE_NOOP("diagnosticDataSelect", "BasePhototXDist"), 0, 0, 0x00000040},
    {"chk_basePhYInt", QT_TRANSLATE_NOOP("diagnosticDataSelect", "BasePhotoYInt"), 0, 0, 0x00000080},
    {"chk_basePhYDist", QT_TRANSLATE_NOOP("diagnosticDataSelect", "BasePhotoYDist"), 0, 0, 0x00000100},
    {"chk_baseTiltX", QT_TRANSLATE_NOOP("diagnosticDataSelect", "BaseTiltX"), 0, 0, 0x00000200},
    {"chk_baseTiltY", QT_TRANSLATE_NOOP("diagnosticDataSelect", "BaseTiltY"), 0, 0, 0x00000400},
    {"chk_distError", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Dist Error"), 0, 0, 0x00000800},
    {"chk_pathError", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Path Error"), 0, 0, 0x00001000},
    {"chk_curX", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Current X"), 0, 0, 0x00002000},
    {"chk_curY", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Current Y"), 0, 0, 0x00004000},
    {"chk_curZ", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Current Z"), 0, 0, 0x00008000},
    {"chk_airTemp", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Air Temp"), 0, 0, 0x00010000},
    {"chk_airPressure", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Air Pressure"), 0, 0, 0x00020000},
    {"chk_matTemp1", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Mat Temp1"), 0, 0, 0x00040000},
    {"chk_matTemp2", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Mat Temp2"), 0, 0, 0x00080000},
    {"chk_matTemp3", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Mat Temp3"), 0, 0, 0x00100000},
    {"chk_admIntensity", QT_TRANSLATE_NOOP("diagnosticDataSelect", "ADM Intensity"), 0, 0, 0x00200000},
    {"chk_admDist", QT_TRANSLATE_NOOP("diagnosticDataSelect", "ADM Dist"), 0, 0, 0x00400000},
    {"chk_admTemp1", QT_TRANSLATE_NOOP("diagnosticDataSelect", "ADM Temp1"), 0, 0, 0x00800000},
    {"chk_admTemp2", QT_TRANSLATE_NOOP("diagnosticDataSelect", "ADM Temp2"), 0, 0, 0x01000000},
    {"chk_tubeIntensity", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Tube Intensity"), 0, 0, 0x02000000},
    {"chk_tubeTemp", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Tube Temp"), 0, 0, 0x04000000},
    {"chk_TargetVelocity", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Target Veclocity"), 0, 0, 0x08000000},
    {"chk_zp3Pitch", QT_TRANSLATE_NOOP("diagnosticDataSelect", "ZP3 Pitch"), 1, 0, 0x10000000},
    {"chk_zp3Yaw", QT_TRANSLATE_NOOP("diagnosticDataSelect", "ZP3 Yaw"), 1, 0, 0x20000000},
    {"chk_zp3Roll", QT_TRANSLATE_NOOP("diagnosticDataSelect", "ZP3 Roll"), 1, 0, 0x40000000},
    {"chk_zp3encRoll", QT_TRANSLATE_NOOP("diagnosticDataSelect", "ZP3 Enc Roll"), 1, 0, 0x80000000},
    {"chk_zp3encYaw", QT_TRANSLATE_NOOP("diagnosticDataSelect", "ZP3 Enc Yaw"), 1, 1, 0x00000001},
    {"chk_zp3TipX", QT_TRANSLATE_NOOP("diagnosticDataSelect", "ZP3 Tip X"), 1, 1, 0x00000002},
    {"chk_zp3TipY", QT_TRANSLATE_NOOP("diagnosticDataSelect", "ZP3 Tip Y"), 1, 1, 0x00000004},
    {"chk_zp3TipZ", QT_TRANSLATE_NOOP("diagnosticDataSelect", "ZP3 Tip Z"), 1, 1, 0x00000008},
    {"chk_TgPitch", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Tg Pitch"), 2, 0, 0x10000000},
    {"chk_TgYaw", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Tg Yaw"), 2, 0, 0x20000000},
    {"chk_TgRoll", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Tg Roll"), 2, 0, 0x40000000},
    {"chk_TgEl", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Tg El"), 2, 0, 0x80000000},
    {"chk_TgAz", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Tg Az"), 2, 1, 0x00000001},
    {"chk_TgTiltX", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Tg Tilt X"), 2, 1, 0x00000002},
    {"chk_TgTiltY", QT_TRANSLATE_NOOP("diagnosticDataSelect", "Tg Tilt Y"), 2, 1, 0x00000004},
};
// clang-format on
// The boxes as the page shows them, row by row in a grid of four columns.
const char *const kGridOrder[] = {
    "chk_timestamp",     "chk_admIntensity", "chk_distError",   "chk_zp3encRoll",  "chk_opmode",
    "chk_admDist",       "chk_baseTiltX",    "chk_zp3encYaw",   "chk_baseEl",      "chk_admTemp1",
    "chk_baseTiltY",     "chk_zp3TipX",      "chk_baseAz",      "chk_admTemp2",    "chk_basePhXInt",
    "chk_zp3TipY",       "chk_laserDist",    "chk_matTemp1",    "chk_basePhXDist", "chk_zp3TipZ",
    "chk_curX",          "chk_matTemp2",     "chk_basePhYDist", "chk_zp3Pitch",    "chk_curY",
    "chk_matTemp3",      "chk_basePhYInt",   "chk_zp3Yaw",      "chk_curZ",        "chk_tubeTemp",
    "chk_tubeIntensity", "chk_zp3Roll",      "chk_airTemp",     "chk_airPressure", "chk_pathError",
    "chk_TgEl",          "chk_TgAz",         "chk_TgPitch",     "chk_TgRoll",      "chk_TargetVelocity",
    "chk_TgYaw",         "chk_TgTiltX",      "chk_TgTiltY",
};
// A box's place in kGridOrder gives its cell: place 5 lands in row 1, column 1, so the 43 names
// fill eleven rows, the last holding three.
constexpr int kColumns = 4;
// Only the two tables' lengths are compared, so each name in the order must still match an object
// name in kChannels for findChild to find its box.
static_assert(sizeof(kGridOrder) == sizeof(kChannels) / sizeof(kChannels[0]) * sizeof(char *),
              "every box has its place");
} // namespace

// Boxes are created in table order, which is also m_boxes' order, and only afterwards placed by
// name. Unselect All starts disabled and hidden, and the options button stays disabled until
// initializePage enables it.
diagnosticDataSelect::diagnosticDataSelect(QWidget *parent)
    : QWizardPage(parent), m_window(MainWindowAccess::servicesOf(parent))
{
    setObjectName(QStringLiteral("dataSelectionClass"));
    resize(405, 437);
    auto *layout = new QVBoxLayout(this);
    auto *radios = new QHBoxLayout;
    m_selectAll = new QRadioButton(tr("Default"), this);
    m_selectAll->setObjectName(QStringLiteral("rad_selectAll"));
    m_unselectAll = new QRadioButton(tr("Unselect All"), this);
    m_unselectAll->setObjectName(QStringLiteral("rad_unselectAll"));
    m_unselectAll->setEnabled(false);
    m_options = new QRadioButton(tr("Choose from the options(Disabled)"), this);
    m_options->setObjectName(QStringLiteral("rad_options"));
    m_options->setStyleSheet(QStringLiteral("color:red"));
    m_options->setEnabled(false);
    radios->addWidget(m_selectAll);
    radios->addWidget(m_unselectAll);
    radios->addWidget(m_options);
    radios->addStretch();
    layout->addLayout(radios);
    m_group = new QGroupBox(tr("Select parameters for data collection"), this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(m_group);
    for (const Channel &c : kChannels) {
        auto *box = new QCheckBox(tr(c.label), m_group);
        box->setObjectName(QLatin1String(c.name));
        box->setStyleSheet(QStringLiteral("color:black"));
        m_boxes.append({box, Kind(c.kind), c.word, c.bit});
    }
    int place = 0;
    for (const char *name : kGridOrder) {
        // findChild looks the box up among m_group's children by the object name set in the loop
        // above.
        grid->addWidget(m_group->findChild<QCheckBox *>(QLatin1String(name)), place / kColumns,
                        place % kColumns);
        ++place;
    }
    layout->addWidget(m_group);
    // Each slot ignores its flag, so it runs both when its button is checked and when another
    // radio unchecks it.
    connect(m_options, &QRadioButton::toggled, this, &diagnosticDataSelect::on_rad_options_toggled);
    connect(m_selectAll, &QRadioButton::toggled, this, &diagnosticDataSelect::on_rad_selectAll_toggled);
    connect(m_unselectAll, &QRadioButton::toggled, this, &diagnosticDataSelect::on_rad_unselectAll_toggled);

    m_unselectAll->hide();
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QLatin1String(kSelectionPicture)));
    findChild<QCheckBox *>(QStringLiteral("chk_TargetVelocity"))->setEnabled(true);
}

// Hands out the mask and word count as initializePage, a radio slot or validatePage last left
// them.
void diagnosticDataSelect::captureParameters(TCKDATAMASK &mask, int &wordsPerSample) const
{
    mask = m_mask;
    wordsPerSample = m_wordsPerSample;
}

// Opens with "Default": every channel asked for, the boxes greyed.
void diagnosticDataSelect::initializePage()
{
    // Clearing the flag lets a failed accessory read be reported again on each entry to the page.
    m_modelFailureTold = false;
    m_mask = TCKDATAMASK{{0, 0}};
    m_unselectAll->hide();
    m_options->setEnabled(true);
    // If Default is already checked, setChecked emits no toggled signal, so the group is disabled
    // and every channel selected explicitly below.
    m_selectAll->setChecked(true);
    m_group->setEnabled(false);
    selectAllParameters(true);
}

void diagnosticDataSelect::on_rad_options_toggled(bool)
{
    m_group->setEnabled(true);
    selectAllParameters(false);
}

void diagnosticDataSelect::on_rad_selectAll_toggled(bool)
{
    m_group->setEnabled(false);
    selectAllParameters(true);
}

void diagnosticDataSelect::on_rad_unselectAll_toggled(bool)
{
    selectAllParameters(false);
}

// The mask asks for every channel; the boxes show which accessory's names
// apply. An accessory the page does not know leaves its boxes as they are.
void diagnosticDataSelect::selectAllParameters(bool on)
{
    // Example: on gives word 0 = 0xFFFFFFFF and word 1 = 0xF, 32 + 4 = 36 bits, hence kAllWords;
    // off gives an empty mask and zero words.
    m_mask = on ? TCKDATAMASK{{0xFFFFFFFFu, 0x0000000Fu}} : TCKDATAMASK{{0, 0}};
    m_wordsPerSample = on ? kAllWords : 0;
    for (const Box &b : qAsConst(m_boxes))
        if (b.kind == Base)
            b.box->setChecked(on);
    // With no device the model stays ZEM_MODEL_NONE and the function returns before touching any
    // probe or target box.
    ZEMDEVICE_MODEL model = ZEM_MODEL_NONE;
    if (CZEMDevice *device = m_window.device) {
        const int rc = device->getModel(model);
        // The radio slots and validatePage can call this repeatedly, so a failed read is reported
        // only once until initializePage clears the flag.
        if (rc != 0 && !m_modelFailureTold) {
            m_modelFailureTold = true;
            DeviceFailure::tell(
                this, device, tr("Reading the attached accessory"), rc,
                tr("Its channels are asked for all the same; their boxes are left as they are."));
        }
    }
    Kind ticked = Base, cleared = Base;
    // Example with on false and an ORQ model: base and target boxes end unticked, probe boxes
    // unticked and disabled; MORVEL models swap probe and target.
    if (model == ZEM_MODEL_ORQ) {
        ticked = Target;
        cleared = Probe;
    } else if (model == ZEM_MODEL_MORVEL || model == ZEM_MODEL_MORVEL2) {
        ticked = Probe;
        cleared = Target;
    } else {
        return;
    }
    for (const Box &b : qAsConst(m_boxes)) {
        if (b.kind == ticked) {
            b.box->setChecked(on);
        } else if (b.kind == cleared) {
            b.box->setChecked(false);
            b.box->setEnabled(false);
        }
    }
}

// A channel named by two boxes counts once.
void diagnosticDataSelect::maskFromCheckBoxes()
{
    // Example: ticking both ZP3 Pitch and Tg Pitch sets bit 0x10000000 of word 0 once and counts
    // one word, not two.
    m_wordsPerSample = 0;
    TCKDATAMASK seen{{0, 0}};
    for (const Box &b : qAsConst(m_boxes)) {
        if (!b.box->isChecked() || (seen.word[b.word] & b.bit))
            continue;
        seen.word[b.word] |= b.bit;
        ++m_wordsPerSample;
    }
    // The bits are ORed into m_mask rather than assigned; the options slot zeroes it beforehand
    // through selectAllParameters(false).
    m_mask.word[0] |= seen.word[0];
    m_mask.word[1] |= seen.word[1];
}

bool diagnosticDataSelect::validatePage()
{
    // The result is rebuilt from whichever radio is checked, and the page always returns true, so
    // Next is never held back, even with no box ticked and zero words per sample.
    if (m_selectAll->isChecked())
        selectAllParameters(true);
    else if (m_unselectAll->isChecked())
        selectAllParameters(false);
    else if (m_options->isChecked())
        maskFromCheckBoxes();
    return true;
}
