#include "dialogs/AllUsersFolderRefusalView.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QLabel* WrappedLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

AllUsersFolderRefusalView::AllUsersFolderRefusalView(QWidget* parent) : QWidget(parent) {
    m_reason = WrappedLabel(QStringLiteral("allUsersRefusal"), this);
    m_afterwards = WrappedLabel(QStringLiteral("allUsersAfterwards"), this);
    m_commands = new QPlainTextEdit(this);
    m_commands->setObjectName(QStringLiteral("allUsersCommands"));
    m_commands->setReadOnly(true);
    m_commands->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_commands->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_commands->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* copy = new QPushButton(tr("&Copy Commands"), this);
    copy->setObjectName(QStringLiteral("allUsersCopy"));
    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_commands->toPlainText()); });

    auto* copyRow = new QHBoxLayout;
    copyRow->addStretch(1);
    copyRow->addWidget(copy);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_reason);
    column->addWidget(m_commands);
    column->addLayout(copyRow);
    column->addWidget(m_afterwards);
    setVisible(false);
}

void AllUsersFolderRefusalView::Show(const AllUsersFolderRefusal& refusal) {
    m_reason->setText(refusal.reason);
    m_commands->setPlainText(refusal.commands);
    m_afterwards->setText(refusal.afterwards);
    m_afterwards->setVisible(!refusal.afterwards.isEmpty());
    // As tall as its lines, with room for the scroll bar a line too long for the box brings.
    const qsizetype lines = refusal.commands.count(u'\n') + 1;
    const qreal text = static_cast<qreal>(lines) * QFontMetricsF(m_commands->font()).lineSpacing() +
                       2 * m_commands->document()->documentMargin();
    m_commands->setFixedHeight(static_cast<int>(std::ceil(text)) + 2 * m_commands->frameWidth() +
                               m_commands->horizontalScrollBar()->sizeHint().height());
    setVisible(!refusal.IsEmpty());
}

int AllUsersFolderRefusalView::MissingCommandsWidth() const {
    int widest = 0;
    for (const QString& line : m_commands->toPlainText().split(u'\n'))
        widest = std::max(widest, m_commands->fontMetrics().horizontalAdvance(line));
    const int needed = widest + static_cast<int>(2 * m_commands->document()->documentMargin()) +
                       m_commands->fontMetrics().averageCharWidth();
    return std::max(0, needed - m_commands->viewport()->width());
}
