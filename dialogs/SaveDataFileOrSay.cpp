#include "dialogs/SaveDataFileOrSay.h"

#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QString>

namespace {

bool Said(QWidget* parent, bool written, const QString& text) {
    if (!written)
        platform::ui::MessageBox(parent, text, platform::ui::MessageIcon::Stop);
    return written;
}

} // namespace

bool SaveSystemOptionsOrSay(QWidget* parent) {
    return Said(parent, SaveSystemOptions() != 0,
                QCoreApplication::translate("SaveDataFileOrSay", "Failed to save the options to %1!")
                    .arg(QString::fromStdString(SystemOptionsFilePath())));
}

bool SaveServerListOrSay(QWidget* parent) {
    return Said(
        parent, SaveServerList() != 0,
        QCoreApplication::translate("SaveDataFileOrSay", "Failed to save the saved connections to %1!")
            .arg(QString::fromStdString(ServerListFilePath())));
}
