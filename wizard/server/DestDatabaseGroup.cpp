/*
 * Implements the destination database group: two radio buttons, an editable database box and a
 * new-name field, where each button enables its own field and disables the other's. Show sets the
 * initial choice and the button handlers switch it. Read checks only the checked choice; when it
 * refuses, it shows a message and moves the focus. Each field keeps its text across switches.
 */
#include "wizard/server/DestDatabaseGroup.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "wizard/server/ServerFieldsBlock.h"
#include "wizard/widgets/DropDownComboBox.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

using platform::ui::WithControlId;

DestDatabaseGroup::DestDatabaseGroup(QWidget* parent)
    : QGroupBox(tr("Destination Database"), parent),
      m_existing(WithControlId(new QRadioButton(tr("Choose an existing database"), this), kExisting)),
      m_new(WithControlId(new QRadioButton(tr("Create a new database"), this), kNew)),
      m_database(WithControlId(new DropDownComboBox(this), kDatabase)),
      m_newName(WithControlId(new QLineEdit(this), kNewName)) {
    m_database->setEditable(true);
    // Typed names stay in the edit text only; NoInsert keeps them out of the box's list.
    m_database->setInsertPolicy(QComboBox::NoInsert);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_existing, 0, 0);
    grid->addWidget(m_database, 0, 1);
    grid->addWidget(m_new, 1, 0);
    grid->addWidget(m_newName, 1, 1);
    grid->setColumnStretch(1, 1);
    connect(m_existing, &QRadioButton::clicked, this, &DestDatabaseGroup::OnChooseExistingDatabase);
    connect(m_new, &QRadioButton::clicked, this, &DestDatabaseGroup::OnCreateNewDatabase);
}

void DestDatabaseGroup::Show(bool newDatabase, const QString& name) {
    m_existing->setChecked(!newDatabase);
    m_new->setChecked(newDatabase);
    m_database->setEnabled(!newDatabase);
    m_newName->setEnabled(newDatabase);
    // An empty name leaves both fields' texts as they were.
    if (name.isEmpty())
        return;
    if (newDatabase) {
        m_newName->setText(name);
    } else {
        // The name becomes a list entry and is selected, since the box's current text is what Read
        // takes.
        m_database->addItem(DatabaseIcon(*m_database), name);
        m_database->setCurrentIndex(0);
    }
}

void DestDatabaseGroup::OnChooseExistingDatabase() {
    m_existing->setChecked(true);
    m_new->setChecked(false);
    m_database->setEnabled(true);
    m_newName->setEnabled(false);
}

void DestDatabaseGroup::OnCreateNewDatabase() {
    m_existing->setChecked(false);
    m_new->setChecked(true);
    m_database->setEnabled(false);
    m_newName->setEnabled(true);
    // The name is proposed only when the field is empty, so a name typed earlier survives a
    // switch.
    if (m_newName->text().isEmpty())
        m_newName->setText(QString::fromLatin1(kProposedName));
}

void DestDatabaseGroup::Refuse(const QString& message, QWidget* focus) {
    platform::ui::MessageBox(this, message, platform::ui::MessageIcon::Exclamation);
    focus->setFocus();
}

std::optional<DestDatabaseChoice> DestDatabaseGroup::Read(const QString& emptyExistingMessage) {
    // The existing choice is tested first; when neither button is checked, the last branch asks
    // the user to choose.
    if (m_existing->isChecked()) {
        const QString name = m_database->currentText();
        if (name.isEmpty()) {
            Refuse(emptyExistingMessage, m_database);
            return std::nullopt;
        }
        return DestDatabaseChoice{false, name.toStdString()};
    }
    if (m_new->isChecked()) {
        const QString name = m_newName->text();
        if (name.isEmpty()) {
            Refuse(tr("Please enter the new database name."), m_newName);
            return std::nullopt;
        }
        // Checked on the raw text, before any macro is expanded; for example, "db.copy" is refused
        // for its dot.
        if (name.contains(u'/') || name.contains(u'\\') || name.contains(u'.')) {
            Refuse(tr("There are some invalid characters \n('/', '\\', or '.') \nin the database name!"),
                   m_newName);
            return std::nullopt;
        }
        return DestDatabaseChoice{true, name.toStdString()};
    }
    Refuse(tr("Please choose the destination database."), m_existing);
    return std::nullopt;
}

void DestDatabaseGroup::FocusName() {
    if (m_new->isChecked())
        m_newName->setFocus();
    else
        m_database->setFocus();
}
