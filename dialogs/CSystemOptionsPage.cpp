/*
 * General options page: the login username and password, the date and time display formats, the
 * global hot key, and three on/off switches. OnInitDialog keeps the stored password hash and fills
 * the controls through ShowOptions. OnResetToDefault fills the controls from a reset copy and
 * leaves Options() alone. OnKillActive writes every control back and refuses only a hot key whose
 * modifiers RefuseHotKeyModifiers rejects. Radio ids and stored format values are converted in
 * both directions by the RadioOf…/…OfRadio functions.
 */
#include "dialogs/CSystemOptionsPage.h"

#include "dialogs/SystemOptionsRules.h"
#include "platform/desktop/VirtualKey.h"
#include "platform/ui/ControlId.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace system_options_ids;
using platform::ui::FindControl;
using platform::ui::WithControlId;

namespace {

// Each radio is registered in `buttons` under its control id, so checkedId() and button(id) work
// in those same ids. Texts are translated in the "CSystemOptionsPage" context, matching the
// QT_TRANSLATE_NOOP markers.
QGroupBox* RadioGroup(QWidget* page, const QString& title, QButtonGroup* buttons,
                      std::initializer_list<std::pair<int, const char*>> radios) {
    auto* group = new QGroupBox(title, page);
    auto* column = new QVBoxLayout(group);
    for (const auto& [id, text] : radios) {
        auto* radio = WithControlId(
            new QRadioButton(QCoreApplication::translate("CSystemOptionsPage", text), group), id);
        buttons->addButton(radio, id);
        column->addWidget(radio);
    }
    return group;
}

// Gives 1 or 0, the form the option fields store.
std::uint8_t Checked(const QWidget* page, int id) {
    return FindControl<QCheckBox>(page, id)->isChecked() ? 1 : 0;
}

} // namespace

CSystemOptionsPage::CSystemOptionsPage(QWidget* parent) : COptionsPage(147, tr("General"), parent) {
    auto* login = new QGroupBox(tr("Software Login Protection"), this);
    auto* loginForm = new QFormLayout(login);
    loginForm->addRow(tr("Username"), WithControlId(new QLineEdit(login), kUsername));
    auto* password = WithControlId(new QLineEdit(login), kPassword);
    password->setEchoMode(QLineEdit::Password);
    loginForm->addRow(tr("Password"), password);
    auto* shared =
        new QLabel(tr("Working for all users, the members of that folder share this login."), login);
    shared->setWordWrap(true);
    loginForm->addRow(shared);

    m_dateFormat = new QButtonGroup(this);
    m_timeFormat = new QButtonGroup(this);
    auto* dates = RadioGroup(this, tr("Date Format (for display)"), m_dateFormat,
                             {{kDateFormat1, QT_TRANSLATE_NOOP("CSystemOptionsPage", "Mon, Jan 1, Year")},
                              {kDateFormat2, QT_TRANSLATE_NOOP("CSystemOptionsPage", "Mon, 1 Jan, Year")},
                              {kDateFormat3, QT_TRANSLATE_NOOP("CSystemOptionsPage", "Mon, YYYY-MM-DD")}});
    auto* times = RadioGroup(this, tr("Time Format (for display)"), m_timeFormat,
                             {{kTimeFormat1, QT_TRANSLATE_NOOP("CSystemOptionsPage", "20:20:20")},
                              {kTimeFormat2, QT_TRANSLATE_NOOP("CSystemOptionsPage", "08:20:20 P.M")}});

    auto* hotKeyGroup = new QGroupBox(tr("Hot Key"), this);
    m_wndHotKey = WithControlId(new QKeySequenceEdit(hotKeyGroup), kHotKey);
    (new QVBoxLayout(hotKeyGroup))->addWidget(m_wndHotKey);

    auto* runByStart = WithControlId(
        new QCheckBox(tr("Automatically run the program when the current user logs in"), this), kRunByStart);
    auto* disableShutdown =
        WithControlId(new QCheckBox(tr("Disable shutdown/log off/suspend while a task is running"), this),
                      kDisableShutdown);
    auto* percentage = WithControlId(
        new QCheckBox(tr("Display a percentage of the progress of every task"), this), kDisplayPercentage);
    // The percentage box is hidden and disabled, yet ShowOptions still loads it and OnKillActive
    // writes it back, so the stored value keeps its state across OK.
    percentage->setVisible(false);
    percentage->setEnabled(false);

    auto* grid = new QGridLayout;
    grid->addWidget(login, 0, 0);
    grid->addWidget(hotKeyGroup, 0, 1);
    grid->addWidget(dates, 1, 0);
    grid->addWidget(times, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(runByStart);
    layout->addWidget(disableShutdown);
    layout->addWidget(percentage);
    connect(AddResetButton(layout, kGeneralReset), &QPushButton::clicked, this,
            &CSystemOptionsPage::OnResetToDefault);
}

void CSystemOptionsPage::OnInitDialog() {
    // The hash is captured before the controls are filled, so OnKillActive can hand it to
    // StoredLoginPassword.
    m_storedPassword = Options().PASSWORD;
    ShowOptions(Options());
    if (!m_storedPassword.empty())
        FindControl<QLineEdit>(this, kPassword)->setPlaceholderText(tr("unchanged"));
}

void CSystemOptionsPage::ShowOptions(const SSystemOptions& options) {
    FindControl<QLineEdit>(this, kUsername)->setText(QString::fromStdString(options.USERNAME));
    // The password is kept as a hash: the box opens empty, and left empty keeps it.
    FindControl<QLineEdit>(this, kPassword)->clear();
    FindControl<QCheckBox>(this, kRunByStart)->setChecked(options.RUN_BY_START == 1);
    FindControl<QCheckBox>(this, kDisableShutdown)->setChecked(options.DISABLE_SHUTDOWN == 1);
    FindControl<QCheckBox>(this, kDisplayPercentage)->setChecked(options.DISPLAY_TASK_PERCENTAGE == 1);
    m_wndHotKey->setKeySequence(
        platform::ui::KeySequenceFromHotKey({options.VIRTUAL_KEY_CODE, options.MODIFIERS}));
    // RadioOfDateFormat and RadioOfTimeFormat must return one of the ids given to RadioGroup, or
    // button() has no radio to check.
    m_dateFormat->button(RadioOfDateFormat(options.DATE_FORMAT))->setChecked(true);
    m_timeFormat->button(RadioOfTimeFormat(options.TIME_FORMAT))->setChecked(true);
}

void CSystemOptionsPage::OnResetToDefault() {
    // Only a copy is reset, so Options() stays unchanged until OnKillActive writes the controls
    // back.
    SSystemOptions defaults = Options();
    ResetGeneralOptions(defaults);
    // After a reset the old hash is no longer passed to StoredLoginPassword, and the placeholder
    // no longer says "unchanged".
    m_storedPassword.clear();
    FindControl<QLineEdit>(this, kPassword)->setPlaceholderText(QString());
    ShowOptions(defaults);
}

bool CSystemOptionsPage::OnKillActive() {
    SSystemOptions& options = Options();
    options.USERNAME = FindControl<QLineEdit>(this, kUsername)->text().toStdString();
    // StoredLoginPassword receives the username, the typed text and the hash the page opened with.
    options.PASSWORD = StoredLoginPassword(
        options.USERNAME, FindControl<QLineEdit>(this, kPassword)->text().toStdString(), m_storedPassword);
    options.DATE_FORMAT = DateFormatOfRadio(m_dateFormat->checkedId());
    options.TIME_FORMAT = TimeFormatOfRadio(m_timeFormat->checkedId());
    // An empty key sequence clears the hot key to code 0 with modifiers 0.
    if (m_wndHotKey->keySequence().isEmpty()) {
        options.VIRTUAL_KEY_CODE = 0;
        options.MODIFIERS = 0;
    } else if (const auto hotKey = platform::ui::HotKeyFromKeySequence(m_wndHotKey->keySequence())) {
        // The username, password and formats have already been written at this point, so a refusal
        // leaves them changed while the page stays open.
        if (const auto refusal = RefuseHotKeyModifiers(hotKey->modifiers)) {
            Refuse(refusal->message, m_wndHotKey);
            return false;
        }
        options.VIRTUAL_KEY_CODE = static_cast<std::uint16_t>(hotKey->virtualKey);
        options.MODIFIERS = static_cast<std::uint16_t>(hotKey->modifiers);
    }
    options.RUN_BY_START = Checked(this, kRunByStart);
    options.DISABLE_SHUTDOWN = Checked(this, kDisableShutdown);
    options.DISPLAY_TASK_PERCENTAGE = Checked(this, kDisplayPercentage);
    return true;
}
