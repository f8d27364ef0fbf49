#pragma once
// Where a copied database goes, on the destination database pages: into an existing database,
// picked from the server's list or typed, or into a new database whose name may hold the run's
// placeholders. Both texts are kept while the user switches between the two choices; only the
// checked choice is read.

#include <QGroupBox>
#include <QString>

#include <optional>
#include <string>

class DropDownComboBox;
class QLineEdit;
class QRadioButton;

struct DestDatabaseChoice {
    bool newDatabase = false;
    std::string name;
};

class DestDatabaseGroup : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int kExisting = 1376;
    static constexpr int kNew = 1377;
    static constexpr int kDatabase = 1457;
    static constexpr int kNewName = 1378;
    // The name proposed when "Create a new database" is chosen with an empty name.
    static constexpr const char* kProposedName = "%DATABASE%_%DATE%_%TIME%";

    explicit DestDatabaseGroup(QWidget* parent);

    // Checks one of the two choices; `name` goes into the box of that choice (empty: nothing).
    void Show(bool newDatabase, const QString& name);
    // The checked choice and its name; none, after the message and with the focus on the field,
    // when the name is missing or a new name holds '/', '\' or '.'. `emptyExistingMessage` is
    // the page's message for an empty existing-database box.
    std::optional<DestDatabaseChoice> Read(const QString& emptyExistingMessage);
    // Focuses the name field of the checked choice.
    void FocusName();

    DropDownComboBox* DatabaseBox() const { return m_database; }

private:
    void OnChooseExistingDatabase();
    void OnCreateNewDatabase();
    void Refuse(const QString& message, QWidget* focus);

    QRadioButton* m_existing;
    QRadioButton* m_new;
    DropDownComboBox* m_database;
    QLineEdit* m_newName;
};
