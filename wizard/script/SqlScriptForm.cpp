#include "wizard/script/SqlScriptForm.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/script/SplitSqlScript.h"
#include "wizard/sheets/TaskDraft.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::MessageBox;
using platform::ui::MessageIcon;
using platform::ui::WithControlId;

SqlScriptForm BuildSqlScriptForm(QWidget& page, bool editable) {
    SqlScriptForm form;
    form.script = WithControlId(new QPlainTextEdit(&page), SqlScriptForm::kScript);
    form.script->setLineWrapMode(QPlainTextEdit::WidgetWidth);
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
    draft.m_arrSqlStatements = draft.m_taskItem.GetSQLScript().ARRAY_SQL_SCRIPT;
    box.setPlainText(QString::fromStdString(SqlScriptText(draft.m_arrSqlStatements)));
}

bool StoreTypedScript(TaskDraft& draft, QPlainTextEdit& box, QWidget* page) {
    platform::ui::ScopedWaitCursor wait(page);
    draft.m_arrSqlStatements.clear();
    const std::string typed = box.toPlainText().toStdString();
    SplitSqlScript(draft.m_arrSqlStatements, typed);
    if (draft.m_arrSqlStatements.empty()) {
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
        draft.m_arrSqlStatements.clear();
        box.setFocus();
        return false;
    };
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
    if (path.isEmpty())
        return;
    platform::ui::ScopedWaitCursor wait(page);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        wait.End();
        MessageBox(page, QCoreApplication::translate("SqlScriptForm", "Failed to open the file!"),
                   MessageIcon::Stop);
        return;
    }
    QByteArray bytes = file.readAll();
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0)
        bytes.truncate(zero);
    // A file that is not UTF-8 (a script saved in Latin-1, say) keeps every character: each byte
    // is taken as the Latin-1 character it stands for instead of being lost to a replacement mark.
    box.setPlainText(QUtf8StringView(bytes).isValidUtf8() ? QString::fromUtf8(bytes)
                                                          : QString::fromLatin1(bytes));
}
