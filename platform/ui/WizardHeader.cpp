/*
 * Builds a header band with a bold title label, an indented word-wrapped subtitle label and a
 * bitmap label at the right, with a sunken line under them. The labels are children of the header.
 * SetTexts and SetBitmap fill them and hide the subtitle or the bitmap when it is empty, and Title
 * and Subtitle read the texts back.
 */
#include "platform/ui/WizardHeader.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace platform::ui {

WizardHeader::WizardHeader(QWidget* parent)
    : QWidget(parent), m_title(new QLabel(this)), m_subtitle(new QLabel(this)), m_bitmap(new QLabel(this)) {
    setObjectName(QStringLiteral("wizardHeader"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setObjectName(QStringLiteral("headerTitle"));
    m_subtitle->setObjectName(QStringLiteral("headerSubtitle"));
    m_subtitle->setWordWrap(true);
    m_bitmap->setVisible(false);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_title);
    auto* indented = new QHBoxLayout;
    // The subtitle is indented by three average character widths of the header's font.
    indented->addSpacing(fontMetrics().averageCharWidth() * 3);
    indented->addWidget(m_subtitle, 1);
    texts->addLayout(indented);
    texts->addStretch();

    // Room for the title and two lines of subtitle whatever the page says, so that the wizard
    // keeps its size from page to page.
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(margin * 2, margin, margin * 2, margin);
    texts->setSpacing(margin / 2);
    // With a margin of 9, a bold height of 16 and a line spacing of 15, the minimum height is 27 +
    // 16 + 30 + 2 = 75 pixels.
    setMinimumHeight(margin * 3 + QFontMetrics(bold).height() + fontMetrics().lineSpacing() * 2 + 2);
    row->addLayout(texts, 1);
    row->addWidget(m_bitmap, 0, Qt::AlignVCenter);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The row's margins apply inside this plain widget, so the line below it spans the full width
    // under an outer layout that has no margins.
    auto* padded = new QWidget(this);
    padded->setLayout(row);
    outer->addWidget(padded);
    outer->addWidget(line);
}

void WizardHeader::SetTexts(const QString& title, const QString& subtitle) {
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    // An empty subtitle hides its label; the minimum height set in the constructor still holds.
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void WizardHeader::SetBitmap(const QPixmap& bitmap) {
    m_bitmap->setPixmap(bitmap);
    m_bitmap->setVisible(!bitmap.isNull());
}

QString WizardHeader::Title() const {
    return m_title->text();
}
QString WizardHeader::Subtitle() const {
    return m_subtitle->text();
}

} // namespace platform::ui
