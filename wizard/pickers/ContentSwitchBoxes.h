#pragma once
// The check boxes of the picker pages that choose which kinds of objects a dump holds, each
// bound to one switch of SBackupOptions by its control id. A box shows its switch's value and
// reads back as 1 (checked) or 0.

#include "model/SBackupOptions.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QCheckBox;
class QGridLayout;

class ContentSwitchBoxes {
public:
    // Ids of the boxes, in the order of the pages.
    static constexpr int kTablespaces = 1555;
    static constexpr int kStructure = 1726;
    static constexpr int kRecords = 1727;
    static constexpr int kProcedures = 1537;
    static constexpr int kTriggers = 1538;
    static constexpr int kFunctions = 1539;
    static constexpr int kEvents = 1540;
    static constexpr int kNewTables = 1427;
    static constexpr int kNewDatabases = 1428;

    // Makes the seven object-kind boxes on `parent`.
    explicit ContentSwitchBoxes(QWidget* parent);
    // Puts the object-kind boxes into `grid`, `columns` to a row.
    void LayOut(QGridLayout* grid, int columns) const;
    // Adds a box of the two newly-created switches (kNewTables or kNewDatabases) with its text.
    QCheckBox* AddNewlyCreated(QWidget* parent, int id, const QString& text);

    void Show(const SBackupOptions& options);
    void Read(SBackupOptions& options) const;
    // `options` becomes `stored` with the boxes read into it; false, after the exclamation message
    // on `page`, when neither structure nor records is checked.
    bool ReadChecked(QWidget* page, const SBackupOptions& stored, SBackupOptions& options,
                     const QString& noContentMessage) const;
    void SetEnabled(bool enabled);
    QCheckBox* Box(int id) const;

private:
    struct Bound {
        QCheckBox* box;
        std::uint8_t SBackupOptions::*field;
    };
    std::vector<Bound> m_boxes;
    std::size_t m_kinds = 0;
};
