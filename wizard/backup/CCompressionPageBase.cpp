/*
 * A ZIP group and a GZIP group, each with a check box that turns on the controls of its own group.
 * Checking one box clears the other, so at most one kind of compression is chosen through the
 * boxes. OnInitDialog fills the page from the task's backup options, and Store checks the ZIP
 * password and writes every compression field back to the task. A page built as not editable
 * disables its inputs once, and OnInitDialog then leaves that state as it is.
 */
#include "wizard/backup/CCompressionPageBase.h"

#include "model/TaskCodes.h"
#include "platform/SevenZip.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

using platform::ui::FindControl;
using platform::ui::WithControlId;

namespace {

// The controls that the ZIP box switches. The ZIP and GZIP check boxes are in neither list, so
// they stay usable when a group is turned off.
constexpr std::initializer_list<int> kZipControls = {
    CCompressionPageBase::kSevenZip, CCompressionPageBase::kZipFormat, CCompressionPageBase::kPasswordLabel,
    CCompressionPageBase::kPassword, CCompressionPageBase::kSingleArchive};
constexpr std::initializer_list<int> kGzipControls = {
    CCompressionPageBase::kLevelLabel,   CCompressionPageBase::kSlider,
    CCompressionPageBase::kLowestLabel,  CCompressionPageBase::kDefaultLabel,
    CCompressionPageBase::kHighestLabel, CCompressionPageBase::kLowestNote,
    CCompressionPageBase::kHighestNote};

// Each id must name a control on the page, since the result of FindControl is used without a
// check.
void EnableAll(QWidget* page, std::initializer_list<int> ids, bool enable) {
    for (int id : ids)
        FindControl<QWidget>(page, id)->setEnabled(enable);
}

} // namespace

CCompressionPageBase::CCompressionPageBase(TaskDraft& draft, int templateId, bool editable)
    : TaskDraftPage(draft, templateId, tr("Compression")),
      m_sliderLevel(WithControlId(new QSlider(Qt::Horizontal), kSlider)), m_editable(editable) {
    auto* outer = new QVBoxLayout(this);

    auto* zipGroup = WithControlId(new QGroupBox(tr("ZIP Format")), kZipGroup);
    auto* zip = new QGridLayout(zipGroup);
    zip->setColumnMinimumWidth(0, 16);
    auto* zipBox = WithControlId(
        new QCheckBox(tr("Compress the SQL backup file(s) to the ZIP (*.zip or *.7z) format")), kZip);
    zip->addWidget(zipBox, 0, 0, 1, 4);
    zip->addWidget(WithControlId(new QRadioButton(tr("7-ZIP (*.7z, recommended) ")), kSevenZip), 1, 1);
    zip->addWidget(WithControlId(new QRadioButton(tr("ZIP (*.zip)")), kZipFormat), 1, 2);
    auto* password = WithControlId(new QLineEdit, kPassword);
    password->setEchoMode(QLineEdit::Password);
    password->setMinimumWidth(password->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 28);
    zip->addWidget(WithControlId(new QLabel(tr("Password")), kPasswordLabel), 2, 1);
    zip->addWidget(password, 2, 2);
    auto* single = WithControlId(
        new QCheckBox(tr("Compress all backup files to a single ZIP archive (TASKNAME_DATE_TIME)")),
        kSingleArchive);
    // The single-archive box is never shown, but OnInitDialog and Store still carry its value.
    single->setVisible(false);
    zip->addWidget(single, 3, 1, 1, 3);
    zip->setColumnStretch(3, 1);
    outer->addWidget(zipGroup);

    auto* gzipGroup = WithControlId(new QGroupBox(tr("GZIP Format")), kGzipGroup);
    auto* gzip = new QVBoxLayout(gzipGroup);
    auto* gzipBox =
        WithControlId(new QCheckBox(tr("Compress a SQL backup file to a GZIP (*.gz) file")), kGzip);
    gzip->addWidget(gzipBox);
    gzip->addWidget(WithControlId(new QLabel(tr("Compression Level")), kLevelLabel));
    auto* ends = new QHBoxLayout;
    ends->addWidget(WithControlId(new QLabel(tr("Lowest")), kLowestLabel));
    ends->addStretch(1);
    ends->addWidget(WithControlId(new QLabel(tr("Default")), kDefaultLabel));
    ends->addStretch(1);
    ends->addWidget(WithControlId(new QLabel(tr("Highest")), kHighestLabel));
    gzip->addLayout(ends);
    // Levels 1 to 9, one tick and one page step each.
    m_sliderLevel->setRange(1, 9);
    m_sliderLevel->setTickPosition(QSlider::TicksBelow);
    m_sliderLevel->setTickInterval(1);
    m_sliderLevel->setPageStep(1);
    gzip->addWidget(m_sliderLevel);
    gzip->addWidget(WithControlId(new QLabel(tr("Lowest level gives best speed and lowest compression rate")),
                                  kLowestNote));
    gzip->addWidget(WithControlId(
        new QLabel(tr("Highest level gives best compression rate and slowest speed")), kHighestNote));
    outer->addWidget(gzipGroup);
    outer->addStretch(1);

    connect(gzipBox, &QCheckBox::clicked, this, &CCompressionPageBase::OnGzipCompression);
    connect(zipBox, &QCheckBox::clicked, this, &CCompressionPageBase::OnZipCompression);
    // Only the inputs are disabled; the labels keep their state.
    if (!editable)
        EnableAll(this, {kZip, kSevenZip, kZipFormat, kPassword, kSingleArchive, kGzip, kSlider}, false);
}

void CCompressionPageBase::OnInitDialog() {
    const SBackupOptions o = m_draft.m_taskItem.GetBackupOptions();
    // A stored level outside 1 to 9 is shown at the nearer end, 0 as 1 and 12 as 9, and Store will
    // save that shown value.
    m_sliderLevel->setValue(std::clamp(o.COMPRESSION_LEVEL, 1, 9));
    // Any format other than Zip shows as 7-ZIP.
    FindControl<QRadioButton>(this, o.COMPRESSION_FORMAT == ArchiveFormat::Zip ? kZipFormat : kSevenZip)
        ->setChecked(true);
    FindControl<QLineEdit>(this, kPassword)->setText(QString::fromStdString(o.ZIP_PASSWORD));
    FindControl<QCheckBox>(this, kSingleArchive)->setChecked(o.COMPRESSION_SINGLE_ARCHIVE == 1);
    FindControl<QCheckBox>(this, kGzip)->setChecked(o.COMPRESSION == Compression::Gzip);
    FindControl<QCheckBox>(this, kZip)->setChecked(o.COMPRESSION == Compression::Archive);
    // A page that is not editable keeps the state set in the constructor; running the handlers
    // would enable the group of the checked box.
    if (!m_editable)
        return;
    // Gzip first, then ZIP: each call sets its own group from its own box. COMPRESSION holds a
    // single value, so at most one box is checked here, and the two calls leave only that box's
    // group enabled.
    OnGzipCompression();
    OnZipCompression();
}

void CCompressionPageBase::OnGzipCompression() {
    OnCompressionBox(kGzip, kGzipControls, kZip, kZipControls);
}

void CCompressionPageBase::OnZipCompression() {
    OnCompressionBox(kZip, kZipControls, kGzip, kGzipControls);
}

// Unchecking a box turns only its own group off and leaves the other box as it is; checking it
// also clears the other box and turns that group off.
void CCompressionPageBase::OnCompressionBox(int box, std::initializer_list<int> group, int otherBox,
                                            std::initializer_list<int> otherGroup) {
    const bool on = FindControl<QCheckBox>(this, box)->isChecked();
    EnableAll(this, group, on);
    if (on) {
        // The other box's group goes off with it.
        FindControl<QCheckBox>(this, otherBox)->setChecked(false);
        EnableAll(this, otherGroup, false);
    }
}

// An empty result from SevenZip::PasswordProblem means the password is accepted. Any other result
// is turned into one of two messages, chosen by whether the password contains a line break, not by
// the text of the problem.
QString CCompressionPageBase::PasswordRefusal(bool zipFormat, const std::string& password) {
    if (platform::SevenZip::PasswordProblem(zipFormat ? "zip" : "7z", password).empty())
        return {};
    if (password.find_first_of("\r\n") != std::string::npos)
        return tr("The password may not hold a line break.");
    return tr("The ZIP format takes a password of ASCII characters only (letters without accents, digits "
              "and signs).\n\nPlease change the password or choose 7-ZIP, which takes it.");
}

// The password is checked only when the ZIP box is checked; with GZIP or no compression it is
// saved unchecked. A refusal puts the focus into the password box and leaves the task untouched.
bool CCompressionPageBase::Store() {
    const bool zipFormat = FindControl<QRadioButton>(this, kZipFormat)->isChecked();
    const std::string password = FindControl<QLineEdit>(this, kPassword)->text().toStdString();
    if (const QString refusal = PasswordRefusal(zipFormat, password);
        FindControl<QCheckBox>(this, kZip)->isChecked() && !refusal.isEmpty()) {
        platform::ui::MessageBox(this, refusal, platform::ui::MessageIcon::Exclamation);
        FindControl<QWidget>(this, kPassword)->setFocus();
        return false;
    }
    // Starts from the task's current backup options, so fields not on this page are kept.
    SBackupOptions o = m_draft.m_taskItem.GetBackupOptions();
    // GZIP wins over ZIP if both boxes are checked; neither means no compression.
    o.COMPRESSION = FindControl<QCheckBox>(this, kGzip)->isChecked()  ? Compression::Gzip
                    : FindControl<QCheckBox>(this, kZip)->isChecked() ? Compression::Archive
                                                                      : Compression::None;
    o.COMPRESSION_LEVEL = m_sliderLevel->value();
    // The level, format, password and single-archive choice are saved whatever kind of compression
    // is chosen.
    o.COMPRESSION_FORMAT = zipFormat ? ArchiveFormat::Zip : ArchiveFormat::SevenZip;
    o.ZIP_PASSWORD = password;
    o.COMPRESSION_SINGLE_ARCHIVE = FindControl<QCheckBox>(this, kSingleArchive)->isChecked() ? 1 : 0;
    m_draft.m_taskItem.SetBackupOptions(o);
    return true;
}
