/*
 * Builds and drives the controls the SQL script pages share. BuildSqlScriptForm creates a
 * monospace script box and, on editable pages, the file button. ShowStoredScript copies the task's
 * stored statements into the draft and the box. StoreTypedScript splits the box's text into the
 * draft, warns about DELIMITER lines and statements cut inside quotes, and only then writes the
 * statements into the task's SSQLScript. AddScriptFromFile reads a chosen file on a worker through
 * WaitForWork and only replaces the box's text; splitting happens when a page later stores it.
 */
#include "wizard/script/SqlScriptForm.h"

#include "model/DataFileKinds.h"
#include "platform/ChosenFileRead.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "platform/ui/WaitForWork.h"
#include "wizard/script/SplitSqlScript.h"
#include "wizard/sheets/TaskDraft.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <atomic>
#include <memory>
#include <string>
#include <utility>

using platform::ui::MessageBox;
using platform::ui::MessageIcon;
using platform::ui::WithControlId;

namespace {

// Reads the chosen file on a thread of its own while the window waits (platform/ui/WaitForWork.h):
// only a regular file, never waited on, at most what a task list holds. Cancel, or a stop of the
// program, ends the read: Stopped, and the text stays.
platform::ChosenFileRead ReadScriptFile(QWidget* page, const std::string& path, std::string& bytes) {
    // result starts as Stopped, so a read that never finishes reports Stopped.
    struct Read {
        std::atomic<bool> stop{false};
        platform::ChosenFileRead result = platform::ChosenFileRead::Stopped;
        std::string bytes;
    };
    // The worker and the cancel callback each hold a copy of this shared_ptr, so the state they
    // write lives as long as either of them, not only as long as this function.
    const auto read = std::make_shared<Read>();
    // When the wait ends without the work finishing, Stopped is returned and `bytes` is left
    // untouched, so the caller keeps the box's text.
    if (!platform::ui::WaitForWork(
            page, QCoreApplication::translate("SqlScriptForm", "Reading the SQL file..."),
            [read, path] {
                read->result = platform::ReadChosenFile(path, kMostTaskListBytes, read->bytes, &read->stop);
            },
            [read] { read->stop = true; }))
        return platform::ChosenFileRead::Stopped;
    // The bytes are moved out only after the wait has returned true.
    bytes = std::move(read->bytes);
    return read->result;
}

} // namespace

SqlScriptForm BuildSqlScriptForm(QWidget& page, bool editable) {
    SqlScriptForm form;
    form.script = WithControlId(new QPlainTextEdit(&page), SqlScriptForm::kScript);
    form.script->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // On the view page the box is read-only and no button is made, so addFromFile stays null; only
    // editable pages connect it.
    form.script->setReadOnly(!editable);
    QFont mono = form.script->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    form.script->setFont(mono);
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(form.script, 1);
    if (editable) {
        form.addFromFile = WithControlId(
            new QPushButton(QCoreApplication::translate("SqlScriptForm", "Add the script from a SQL file"),
                            &page),
            SqlScriptForm::kAddFromFile);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(form.addFromFile);
        layout->addLayout(buttons);
    }
    return form;
}

void ShowStoredScript(TaskDraft& draft, QPlainTextEdit& box, QWidget* page) {
    platform::ui::ScopedWaitCursor wait(page);
    // The draft's statements are reset from the task so that they match what the box shows.
    // SqlScriptText follows each statement with an empty line, and splitting that text gives the
    // same statements back.
    draft.m_arrSqlStatements = draft.m_taskItem.GetSQLScript().ARRAY_SQL_SCRIPT;
    box.setPlainText(QString::fromStdString(SqlScriptText(draft.m_arrSqlStatements)));
}

bool StoreTypedScript(TaskDraft& draft, QPlainTextEdit& box, QWidget* page) {
    platform::ui::ScopedWaitCursor wait(page);
    // Cleared first because SplitSqlScript appends to the vector.
    draft.m_arrSqlStatements.clear();
    const std::string typed = box.toPlainText().toStdString();
    SplitSqlScript(draft.m_arrSqlStatements, typed);
    // No statements result from blank text or from text whose lines only start with non-letters,
    // such as comments.
    if (draft.m_arrSqlStatements.empty()) {
        // The wait cursor is ended before each message box so that the box is not shown under a
        // busy cursor.
        wait.End();
        MessageBox(page, QCoreApplication::translate("SqlScriptForm", "Please enter the SQL script."),
                   MessageIcon::Exclamation);
        box.setFocus();
        return false;
    }
    // What the line rule cannot split as the server reads it is asked about, naming the line.
    // Enter goes back to the script: keeping it is a choice to make, not to slip into.
    const auto keepAsItIs = [&](const QString& why) {
        const QString question = why + QCoreApplication::translate(
                                           "SqlScriptForm", "\n\nDo you want to keep the script as it is?");
        if (MessageBox(page, question, MessageIcon::Exclamation, platform::ui::MessageButtons::YesNo,
                       platform::ui::IDNO) == platform::ui::IDYES)
            return true;
        // On No, the draft's statements are emptied and the function returns before SetSQLScript,
        // so the task keeps its previous script.
        draft.m_arrSqlStatements.clear();
        box.setFocus();
        return false;
    };
    // %2 is the count of statements the line rule produced. If the user keeps the script, the
    // quote check below still runs and may ask a second time.
    if (const int line = FirstDelimiterLine(typed)) {
        wait.End();
        if (!keepAsItIs(QCoreApplication::translate(
                            "SqlScriptForm",
                            "Line %1 is a DELIMITER command, which this task does not understand: the server "
                            "refuses it, and a statement is cut at every line that ends in \";\" (%2 "
                            "statements here). Write a routine on one line instead.")
                            .arg(line)
                            .arg(draft.m_arrSqlStatements.size())))
            return false;
    }
    // FirstLineCutInQuote splits the typed text again on its own, reading quotes in the sql_mode
    // set by earlier statements.
    if (const int line = FirstLineCutInQuote(typed)) {
        wait.End();
        if (!keepAsItIs(
                QCoreApplication::translate(
                    "SqlScriptForm",
                    "Line %1 ends in \";\" inside quoted text: the task cuts a statement at every line "
                    "that ends in \";\", so this statement is sent in pieces, each as a statement of its "
                    "own, and a piece that is a whole statement runs (a DELETE deletes). Move the \";\" "
                    "away from the end of the line, or join the quoted text's lines.")
                    .arg(line)))
            return false;
    }
    // The stored SSQLScript is copied and only its count and statements are replaced, so its other
    // fields are kept. SUM_SQL_SCRIPT is the vector's size narrowed to int32.
    SSQLScript script = draft.m_taskItem.GetSQLScript();
    script.SUM_SQL_SCRIPT = static_cast<std::int32_t>(draft.m_arrSqlStatements.size());
    script.ARRAY_SQL_SCRIPT = draft.m_arrSqlStatements;
    draft.m_taskItem.SetSQLScript(script);
    return true;
}

void AddScriptFromFile(QWidget* page, QPlainTextEdit& box) {
    const QString path = platform::ui::GetOpenFileName(
        page, QCoreApplication::translate("SqlScriptForm", "Add the script from a SQL file"), QString(),
        QCoreApplication::translate("SqlScriptForm", "SQL Files (*.sql)"));
    // An empty path means the file dialog was closed without a choice.
    if (path.isEmpty())
        return;
    QString refusal;
    std::string read;
    // Read continues to decoding, Stopped returns silently, and each other result sets a refusal
    // text shown in a stop box.
    switch (ReadScriptFile(page, path.toStdString(), read)) {
    case platform::ChosenFileRead::Read:
        break;
    case platform::ChosenFileRead::Stopped:
        return;
    case platform::ChosenFileRead::NotRegularFile:
        refusal = QCoreApplication::translate("SqlScriptForm",
                                              "%1 is not a file (a pipe, a device or a folder, say): a "
                                              "script is read only from a file.")
                      .arg(path);
        break;
    case platform::ChosenFileRead::OverBound:
        refusal = QCoreApplication::translate("SqlScriptForm",
                                              "%1 is larger than %2 bytes, the most a task list holds: "
                                              "the script is not read.")
                      .arg(path)
                      .arg(kMostTaskListBytes);
        break;
    case platform::ChosenFileRead::Failed:
        refusal = QCoreApplication::translate("SqlScriptForm", "Failed to open the file!");
        break;
    }
    if (!refusal.isEmpty()) {
        MessageBox(page, refusal, MessageIcon::Stop);
        return;
    }
    // The text is cut at the first zero byte, so "SELECT 1;" followed by a zero byte and more data
    // loads as "SELECT 1;".
    QByteArray bytes = QByteArray::fromStdString(read);
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0)
        bytes.truncate(zero);
    // A file that is not UTF-8 (a script saved in Latin-1, say) keeps every character: each byte
    // is taken as the Latin-1 character it stands for instead of being lost to a replacement mark.
    box.setPlainText(QUtf8StringView(bytes).isValidUtf8() ? QString::fromUtf8(bytes)
                                                          : QString::fromLatin1(bytes));
}
