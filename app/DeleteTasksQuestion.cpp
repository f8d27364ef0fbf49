#include "app/DeleteTasksQuestion.h"

#include <QCoreApplication>

namespace {

constexpr int kMostNamesShown = 10;

QString Tr(const char* text) {
    return QCoreApplication::translate("DeleteTasksQuestion", text);
}

} // namespace

QString DeleteTasksQuestion(const QStringList& names) {
    if (names.size() == 1)
        return Tr("Do you want to delete the task (%1) now?\n\nIt will be stopped first.").arg(names.front());
    QStringList shown = names.mid(0, kMostNamesShown);
    if (names.size() > kMostNamesShown)
        shown << Tr("and %1 more").arg(names.size() - kMostNamesShown);
    return Tr("Do you want to delete these %1 tasks now?\n\n%2\n\nThey will be stopped first.")
        .arg(QString::number(names.size()), shown.join(u'\n'));
}
