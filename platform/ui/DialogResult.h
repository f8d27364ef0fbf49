#pragma once
// The results that dialogs, message boxes and property sheets return, and the buttons that
// wizard pages enable. Plain constants of ours, so callers compare numbers as the windows expect.

namespace platform::ui {

constexpr int IDOK = 1;     // also QDialog::Accepted
constexpr int IDCANCEL = 2; // a rejected dialog (Escape, close box) counts as Cancel
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDHELP = 9;
constexpr int IDSAVEAS = 20;        // "Save As...": the thing is saved somewhere else
constexpr int IDDISCARD = 21;       // "Discard": go on without saving
constexpr int ID_WIZFINISH = 12325; // a wizard ended with Finish

// Wizard buttons a page asks for when it becomes active (combine with |).
constexpr int PSWIZB_BACK = 1;
constexpr int PSWIZB_NEXT = 2;
constexpr int PSWIZB_FINISH = 4;         // Finish takes the place of Next
constexpr int PSWIZB_DISABLEDFINISH = 8; // Finish shown but disabled

} // namespace platform::ui
