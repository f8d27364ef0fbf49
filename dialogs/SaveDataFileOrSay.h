#pragma once
// The saves of the options and of the saved connections that a window makes: one that fails is said
// in a stop box that names the file, never passed over.

class QWidget;

// SaveSystemOptions; true when written, else the stop box over parent.
bool SaveSystemOptionsOrSay(QWidget* parent);
// SaveServerList; true when written, else the stop box over parent.
bool SaveServerListOrSay(QWidget* parent);
