/*
 * Lays out the refusal as one margin-free column: a wrapped reason label, a read-only fixed-width
 * commands box, a Copy Commands button on its own right-aligned row, and a wrapped afterwards
 * label. Show fills the three parts from an AllUsersFolderRefusal and hides the whole view when
 * the refusal is empty. FitCommandsHeight derives the box's height range from its text, and
 * MissingHeight tells the page how many pixels the view still lacks. The page calls
 * FitCommandsHeight again after laying the view out at its width, because the wrapped height
 * depends on that width.
 */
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
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QLabel* WrappedLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Mouse selection lets the user copy part of a reason or note; word wrap lets the labels
    // follow the page's width.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The commands box: as tall as its greatest height (every line shown) when the window has the room.
class CommandsBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // The box reports the maximum height that FitCommandsHeight set as its preferred height, so
    // the layout gives it every line when there is room. Its width hint stays the default.
    QSize sizeHint() const override { return {QPlainTextEdit::sizeHint().width(), maximumHeight()}; }
};

} // namespace

AllUsersFolderRefusalView::AllUsersFolderRefusalView(QWidget* parent) : QWidget(parent) {
    m_reason = WrappedLabel(QStringLiteral("allUsersRefusal"), this);
    m_afterwards = WrappedLabel(QStringLiteral("allUsersAfterwards"), this);
    m_commands = new CommandsBox(this);
    m_commands->setObjectName(QStringLiteral("allUsersCommands"));
    m_commands->setReadOnly(true);
    m_commands->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Wrapping at the widget's width, inside a word when needed, with the horizontal scroll bar
    // off makes a long command break inside the box and never scroll sideways.
    m_commands->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_commands->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_commands->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_commands->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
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
    // Stays hidden until Show receives a non-empty refusal.
    setVisible(false);
}

void AllUsersFolderRefusalView::Show(const AllUsersFolderRefusal& refusal) {
    m_reason->setText(refusal.reason);
    m_commands->setPlainText(refusal.commands);
    m_afterwards->setText(refusal.afterwards);
    // An empty afterwards label is hidden so that it takes no room in the column; MissingHeight
    // then leaves it out.
    m_afterwards->setVisible(!refusal.afterwards.isEmpty());
    // Again once the page lays it out at its width (CSystemOptionsWorkForPage).
    FitCommandsHeight();
    // The view is hidden only after the box is fitted, so an empty refusal still clears the old
    // text.
    setVisible(!refusal.IsEmpty());
}

void AllUsersFolderRefusalView::FitCommandsHeight() {
    // The box's text laid out as the box lays it out.
    QTextDocument text;
    text.setDefaultFont(m_commands->font());
    // The same font and margin as the box's own document make the measured height match what the
    // box draws.
    text.setDocumentMargin(m_commands->document()->documentMargin());
    QTextOption wrapped(Qt::AlignLeft | Qt::AlignTop);
    wrapped.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text.setDefaultTextOption(wrapped);
    text.setPlainText(m_commands->toPlainText());
    // While the box is hidden its viewport width is not used, so no text width is set and each
    // command lays out on one line. std::max keeps the width at least 1 pixel once it is visible.
    if (m_commands->isVisible())
        text.setTextWidth(std::max(1, m_commands->viewport()->width()));
    const qreal spacing = QFontMetricsF(m_commands->font()).lineSpacing();
    const int frame = 2 * m_commands->frameWidth();
    // The height adds one line to spare plus the frame on both sides. With a text height of 90, a
    // spacing of 18 and a frame width of 1, this gives ceil(108) + 2 = 110.
    const int whole = static_cast<int>(std::ceil(text.size().height() + spacing)) + frame;
    m_commands->setMaximumHeight(whole);
    // The minimum is five lines plus the frame (ceil(90) + 2 = 92 in that example), or the whole
    // height if that is smaller. Between the two the box shrinks and scrolls.
    m_commands->setMinimumHeight(std::min(whole, static_cast<int>(std::ceil(5 * spacing)) + frame));
}

int AllUsersFolderRefusalView::MissingHeight() const {
    // The box's shortfall comes first: a maximum of 110 against a current height of 92 gives 18.
    // Each visible label then adds the amount by which its wrapped height at its current width
    // exceeds its height. Hidden labels add nothing, and a negative total becomes 0.
    int missing = m_commands->maximumHeight() - m_commands->height();
    for (const QLabel* label : {m_reason, m_afterwards})
        if (!label->isHidden())
            missing += std::max(0, label->heightForWidth(label->width()) - label->height());
    return std::max(0, missing);
}
