/*
 * Builds one labelled line edit per SSL setting from the kRows table, each with a picker button
 * except the cipher. Row i of kRows and field i of Fields describe the same setting, so
 * OnInitDialog and OnClickedOK copy between m_sslOptions and the edits by index. OK copies the
 * five texts back without checking them and accepts. No other code here writes m_sslOptions.
 */
#include "dialogs/CSSLOptionsDlg.h"

#include "dialogs/DialogButtons.h"
#include "dialogs/FolderText.h"
#include "dialogs/HelpTopics.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalRunner.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::FindControl;
using platform::ui::WithControlId;

namespace {

// One table line: the label, the edit's id, and the picker button's id and text, with both texts
// marked for translation in the CSSLOptionsDlg context.
struct Row {
    const char* label;
    int edit;
    int button; // 0: none
    const char* buttonText;
};

// This order must match the order in Fields, since both are walked by the same index.
constexpr Row kRows[] = {
    {QT_TRANSLATE_NOOP("CSSLOptionsDlg", "Key file"), CSSLOptionsDlg::kKeyFile, CSSLOptionsDlg::kBrowseKey,
     QT_TRANSLATE_NOOP("CSSLOptionsDlg", "Browse...")},
    {QT_TRANSLATE_NOOP("CSSLOptionsDlg", "Certificate file"), CSSLOptionsDlg::kCertFile,
     CSSLOptionsDlg::kBrowseCert, QT_TRANSLATE_NOOP("CSSLOptionsDlg", "Browse...")},
    {QT_TRANSLATE_NOOP("CSSLOptionsDlg", "Certificate authority file (CA)"), CSSLOptionsDlg::kCaFile,
     CSSLOptionsDlg::kBrowseCa, QT_TRANSLATE_NOOP("CSSLOptionsDlg", "Browse...")},
    {QT_TRANSLATE_NOOP("CSSLOptionsDlg", "CA certificate folder"), CSSLOptionsDlg::kCaPath,
     CSSLOptionsDlg::kBrowseCaFolder, QT_TRANSLATE_NOOP("CSSLOptionsDlg", "Folder...")},
    {QT_TRANSLATE_NOOP("CSSLOptionsDlg", "Cipher"), CSSLOptionsDlg::kCipher, 0, nullptr},
};

// The record's fields in the order of the edits.
std::string* Fields(SSSLOptions& options, int index) {
    // The pointer array is built again on each call; index must lie between 0 and 4.
    std::string* fields[] = {&options.KEY_FILE, &options.CERT_FILE, &options.CA_FILE, &options.CA_PATH,
                             &options.CIPHER};
    return fields[index];
}

} // namespace

CSSLOptionsDlg::CSSLOptionsDlg(QWidget* parent) : CInitDialog(parent) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kServer));
    setWindowTitle(tr("SSL Options"));
    auto* grid = new QGridLayout;
    int line = 0;
    for (const Row& row : kRows) {
        grid->addWidget(new QLabel(tr(row.label), this), line++, 0, 1, 2);
        auto* edit = WithControlId(new QLineEdit(this), row.edit);
        edit->setMinimumWidth(320);
        grid->addWidget(edit, line, 0);
        if (row.button) {
            auto* button = WithControlId(new QPushButton(tr(row.buttonText), this), row.button);
            grid->addWidget(button, line, 1);
            // The folder button gets the folder picker; each of the three file buttons captures
            // its own edit's id for BrowseFile.
            if (row.edit == kCaPath)
                connect(button, &QPushButton::clicked, this, &CSSLOptionsDlg::OnBrowseCaFolder);
            else
                connect(button, &QPushButton::clicked, this, [this, id = row.edit] { BrowseFile(id); });
        }
        ++line;
    }
    const OkCancelButtons buttons = MakeOkCancelButtons(this, kOk, kCancel);
    connect(buttons.ok, &QPushButton::clicked, this, &CSSLOptionsDlg::OnClickedOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons.row);
}

QLineEdit* CSSLOptionsDlg::Edit(int id) const {
    return FindControl<QLineEdit>(this, id);
}

void CSSLOptionsDlg::OnInitDialog() {
    // 5 is the number of rows in kRows and the number of fields in Fields.
    for (int i = 0; i < 5; ++i)
        Edit(kRows[i].edit)->setText(QString::fromStdString(*Fields(m_sslOptions, i)));
}

void CSSLOptionsDlg::OnClickedOK() {
    for (int i = 0; i < 5; ++i)
        *Fields(m_sslOptions, i) = Edit(kRows[i].edit)->text().toStdString();
    accept();
}

void CSSLOptionsDlg::BrowseFile(int editId) {
    const QString file = platform::ui::GetOpenFileName(this, QString(), QString(), tr("All Files (*)"));
    // An empty result, as from a cancelled picker, leaves the edit as it was.
    if (!file.isEmpty())
        Edit(editId)->setText(file);
}

void CSSLOptionsDlg::OnBrowseCaFolder() {
    // The folder currently typed is passed in as the picker's starting point.
    const QString folder = PickFolder(this, tr("Please choose a directory:"), Edit(kCaPath)->text());
    if (!folder.isEmpty())
        Edit(kCaPath)->setText(folder);
}
