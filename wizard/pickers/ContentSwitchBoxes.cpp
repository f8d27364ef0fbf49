/*
 * Keeps a list of check boxes, each paired with a pointer to a byte switch of SBackupOptions. The
 * constructor makes the seven object-kind boxes from kKinds, and AddNewlyCreated appends
 * newly-created boxes after them. Show, Read, SetEnabled and Box walk every pair, appended ones
 * included, while LayOut places only the first m_kinds. ReadChecked starts from the stored
 * options, so switches without a box keep their stored value.
 */
#include "wizard/pickers/ContentSwitchBoxes.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>

using platform::ui::WithControlId;

namespace {

struct KindBox {
    int id;
    const char* text;
    // The SBackupOptions member this box shows and writes back.
    std::uint8_t SBackupOptions::*field;
};

const KindBox kKinds[] = {
    {ContentSwitchBoxes::kStructure, QT_TRANSLATE_NOOP("ContentSwitchBoxes", "Structure and Index"),
     &SBackupOptions::STRUCTURE},
    {ContentSwitchBoxes::kRecords, QT_TRANSLATE_NOOP("ContentSwitchBoxes", "Records"),
     &SBackupOptions::RECORDS},
    {ContentSwitchBoxes::kProcedures, QT_TRANSLATE_NOOP("ContentSwitchBoxes", "Stored Procedures"),
     &SBackupOptions::PROCEDURES},
    {ContentSwitchBoxes::kFunctions, QT_TRANSLATE_NOOP("ContentSwitchBoxes", "Functions"),
     &SBackupOptions::FUNCTIONS},
    {ContentSwitchBoxes::kTriggers, QT_TRANSLATE_NOOP("ContentSwitchBoxes", "Triggers"),
     &SBackupOptions::TRIGGERS},
    {ContentSwitchBoxes::kEvents, QT_TRANSLATE_NOOP("ContentSwitchBoxes", "Events"), &SBackupOptions::EVENTS},
    {ContentSwitchBoxes::kTablespaces, QT_TRANSLATE_NOOP("ContentSwitchBoxes", "Tablespaces"),
     &SBackupOptions::TABLESPACES},
};

} // namespace

ContentSwitchBoxes::ContentSwitchBoxes(QWidget* parent) {
    for (const KindBox& kind : kKinds) {
        auto* box = WithControlId(
            new QCheckBox(QCoreApplication::translate("ContentSwitchBoxes", kind.text), parent), kind.id);
        m_boxes.push_back({box, kind.field});
    }
    // m_kinds marks where the object-kind boxes end, before any newly-created box is appended.
    m_kinds = m_boxes.size();
}

void ContentSwitchBoxes::LayOut(QGridLayout* grid, int columns) const {
    for (std::size_t i = 0; i < m_kinds; ++i)
        grid->addWidget(m_boxes[i].box, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
}

QCheckBox* ContentSwitchBoxes::AddNewlyCreated(QWidget* parent, int id, const QString& text) {
    auto* box = WithControlId(new QCheckBox(text, parent), id);
    // Any id other than kNewDatabases binds the newly-created-tables switch.
    m_boxes.push_back({box, id == kNewDatabases ? &SBackupOptions::NEWLY_CREATED_DATABASES
                                                : &SBackupOptions::NEWLY_CREATED_TABLES});
    return box;
}

void ContentSwitchBoxes::Show(const SBackupOptions& options) {
    for (const Bound& bound : m_boxes)
        bound.box->setChecked(options.*bound.field != 0);
}

void ContentSwitchBoxes::Read(SBackupOptions& options) const {
    for (const Bound& bound : m_boxes)
        options.*bound.field = bound.box->isChecked() ? 1 : 0;
}

bool ContentSwitchBoxes::ReadChecked(QWidget* page, const SBackupOptions& stored, SBackupOptions& options,
                                     const QString& noContentMessage) const {
    options = stored;
    Read(options);
    // Only structure and records are required, and one of the two is enough; the other kinds may
    // all be off.
    if (options.STRUCTURE == 0 && options.RECORDS == 0) {
        platform::ui::MessageBox(page, noContentMessage, platform::ui::MessageIcon::Exclamation);
        return false;
    }
    return true;
}

void ContentSwitchBoxes::SetEnabled(bool enabled) {
    for (const Bound& bound : m_boxes)
        bound.box->setEnabled(enabled);
}

QCheckBox* ContentSwitchBoxes::Box(int id) const {
    for (const Bound& bound : m_boxes)
        if (platform::ui::ControlIdOf(*bound.box) == id)
            return bound.box;
    return nullptr;
}
