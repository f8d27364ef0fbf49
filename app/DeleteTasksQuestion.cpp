#include "app/DeleteTasksQuestion.h"

#include <QCoreApplication>

namespace {

constexpr int kMostNamesShown = 10;

QString Tr(const char* text) {
    return QCoreApplication::translate("DeleteTasksQuestion", text);
}

} // namespace

QString DeleteTasksQuestion(const QStringList& names, int running) {
    if (names.size() == 1)
        return (running ? Tr("Do you want to delete the task (%1) now?\n\nIt will be stopped first.")
                        : Tr("Do you want to delete the task (%1) now?"))
            .arg(names.front());
    QStringList shown = names.mid(0, kMostNamesShown);
    if (names.size() > kMostNamesShown)
        shown << Tr("and %1 more").arg(names.size() - kMostNamesShown);
    const QString question = Tr("Do you want to delete these %1 tasks now?\n\n%2")
                                 .arg(QString::number(names.size()), shown.join(u'\n'));
    if (running == 0)
        return question;
    if (running == names.size())
        return question + Tr("\n\nThey will be stopped first.");
    return question + Tr("\n\nThose that are running will be stopped first.");
}
