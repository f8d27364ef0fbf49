#pragma once
// The test seam of every modal window. While an object of this class exists, message boxes,
// modal dialogs and file and folder pickers are not shown: each one takes the next expected
// answer from the queue. Something shown that was not expected next (another text, another
// dialog, an empty queue) is reported through the failure reporter and answered as if the user
// had closed it (Cancel, No, an empty file name). Objects nest: the newest one answers, and the
// one before it answers again when it goes.

#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QDialog;

namespace platform::ui {

enum class FilePickerKind { OpenFile, OpenFiles, SaveFile, Folder };

struct FilePickerRequest {
    FilePickerKind kind = FilePickerKind::OpenFile;
    QString caption;
    QString folder;                  // where the picker starts (or the proposed file name)
    QString filter;                  // "Tasks Files (*.tsk)" style; empty for folders
    bool asksBeforeReplacing = true; // a save picker's own question about a name that is taken
};

class ScriptedAnswers {
public:
    using FailureReporter = std::function<void(const QString& problem)>;
    // Plays the user on a shown dialog: fills controls, clicks buttons. When the dialog is
    // still open afterwards, it is ended with the expected result.
    using DialogPlay = std::function<void(QDialog&)>;

    explicit ScriptedAnswers(FailureReporter report);
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    // The installed object, or null when windows are real.
    static ScriptedAnswers* Active();

    // A message box with exactly this text; with an icon given, the icon must match too. `meanwhile`
    // (if any) runs while the box is up, before the answer comes back: what happens meanwhile in
    // the program or on the machine (a signal, a folder freed).
    void ExpectMessageBox(const QString& text, int answer, std::optional<MessageIcon> icon = {},
                          std::function<void()> meanwhile = {});
    // A modal dialog whose class name or object name is `name`; it is shown, `play` (if any)
    // runs on it, and its result comes back (`result` when play left it open).
    void ExpectDialog(const QString& name, int result, DialogPlay play = {});
    // A file or folder picker of this kind; an empty list stands for Cancel.
    void ExpectFilePicker(FilePickerKind kind, const QStringList& answer);

    // What was expected and not yet shown, one line each.
    QStringList Pending() const;
    void Clear();
    // Every message box asked for while installed, expected or not.
    const std::vector<MessageBoxRequest>& Boxes() const { return m_boxes; }

    // Called by the seams.
    int AnswerMessageBox(const MessageBoxRequest& request);
    int AnswerDialog(QDialog& dialog);
    QStringList AnswerFilePicker(const FilePickerRequest& request);

private:
    enum class Kind { Box, Dialog, Picker };
    struct Expectation {
        Kind kind;
        QString text; // box text or dialog name
        int answer = 0;
        std::optional<MessageIcon> icon;
        DialogPlay play;
        std::function<void()> meanwhile;
        FilePickerKind picker = FilePickerKind::OpenFile;
        QStringList files;
    };
    // Takes the next expectation when it is of `kind`; reports and returns nothing otherwise.
    std::optional<Expectation> Next(Kind kind, const QString& shown);
    static QString Describe(const Expectation& e);

    ScriptedAnswers* m_previous;
    FailureReporter m_report;
    std::deque<Expectation> m_queue;
    std::vector<MessageBoxRequest> m_boxes;
};

// The name an expected dialog is matched by: its class name and its object name.
bool DialogHasName(const QDialog& dialog, const QString& name);

} // namespace platform::ui
