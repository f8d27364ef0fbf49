#pragma once
// The band above a wizard page: the page's title in bold, its subtitle indented below, and the
// sheet's header bitmap at the right, on the base colour of the palette, with a line below.

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace platform::ui {

class WizardHeader : public QWidget {
    Q_OBJECT
public:
    explicit WizardHeader(QWidget* parent = nullptr);

    void SetTexts(const QString& title, const QString& subtitle);
    void SetBitmap(const QPixmap& bitmap);
    QString Title() const;
    QString Subtitle() const;

private:
    QLabel* m_title;
    QLabel* m_subtitle;
    QLabel* m_bitmap;
};

} // namespace platform::ui
