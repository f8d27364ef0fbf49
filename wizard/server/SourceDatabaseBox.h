#pragma once
// The "Source Database" box of the source database pages: an editable list the user fills from
// the server by opening it, or types into.

class DropDownComboBox;
class QGroupBox;
class QWidget;

constexpr int kSourceDatabaseBoxId = 1430;

// The group box holding the list; `box` receives the list.
QGroupBox* MakeSourceDatabaseGroup(QWidget* parent, DropDownComboBox*& box);
