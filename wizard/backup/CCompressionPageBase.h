#pragma once
// What the three compression pages (wizard, edit and view) share: the ZIP group (7z or zip
// archives with a password) above the GZIP group (a level from 1 to 9 on a slider). The two
// compression boxes exclude each other and may both be clear. A single-archive box that is never
// shown carries its value through. The password is shown as dots.

#include "wizard/sheets/TaskDraftPage.h"

#include <initializer_list>
#include <string>

class QSlider;

class CCompressionPageBase : public TaskDraftPage {
    Q_OBJECT
public:
    static constexpr int kZipGroup = 1244;
    static constexpr int kZip = 1565;
    static constexpr int kSevenZip = 1566;
    static constexpr int kZipFormat = 1567;
    static constexpr int kPasswordLabel = 1570;
    static constexpr int kPassword = 1568;
    static constexpr int kSingleArchive = 1569;
    static constexpr int kGzipGroup = 1243;
    static constexpr int kGzip = 1189;
    static constexpr int kLevelLabel = 1485;
    static constexpr int kSlider = 1484;
    static constexpr int kLowestLabel = 1486;
    static constexpr int kDefaultLabel = 1487;
    static constexpr int kHighestLabel = 1488;
    static constexpr int kLowestNote = 1489;
    static constexpr int kHighestNote = 1490;

    // Why the archive format (zip or 7z) cannot take the password, or empty when it can
    // (platform/SevenZip.h: a line break, or for zip a character beyond ASCII).
    static QString PasswordRefusal(bool zipFormat, const std::string& password);

protected:
    // `editable`: the boxes enable their groups (wizard and edit page); else every box, button,
    // the password and the slider stay disabled (view page).
    CCompressionPageBase(TaskDraft& draft, int templateId, bool editable);

    // Shows the task's compression settings.
    void OnInitDialog() override;
    // Stores the controls into the task's compression fields; with the ZIP group checked, a
    // password its format cannot take (platform/SevenZip.h: a zip password beyond ASCII) is refused
    // with a message, the focus goes to the password and nothing is stored (false).
    bool Store();

    void OnGzipCompression();
    void OnZipCompression();

    QSlider* m_sliderLevel;

private:
    // A compression box clicked: its group follows it; checked, it clears the other box and
    // disables the other group.
    void OnCompressionBox(int box, std::initializer_list<int> group, int otherBox,
                          std::initializer_list<int> otherGroup);

    bool m_editable;
};
