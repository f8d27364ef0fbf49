/*
 * Builds the Source Database group: one editable DropDownComboBox with id kSourceDatabaseBoxId,
 * handed back through `box`. NoInsert keeps typed names out of the list while they stay as its
 * current text.
 */
#include "wizard/server/SourceDatabaseBox.h"

#include "platform/ui/ControlId.h"
#include "wizard/widgets/DropDownComboBox.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>

QGroupBox* MakeSourceDatabaseGroup(QWidget* parent, DropDownComboBox*& box) {
    auto* group = new QGroupBox(QCoreApplication::translate("SourceDatabaseBox", "Source Database"), parent);
    box = platform::ui::WithControlId(new DropDownComboBox(group), kSourceDatabaseBoxId);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    (new QHBoxLayout(group))->addWidget(box);
    return group;
}
