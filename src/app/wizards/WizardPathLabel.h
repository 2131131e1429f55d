#pragma once

#include <QLabel>

// A label that shows a path on one line, elided in its middle when the path is longer than the room it has, so a
// deep folder never widens its window; text() is the whole path, and so is the tooltip while the path is elided.
class WizardPathLabel : public QLabel
{
    Q_OBJECT
public:
    explicit WizardPathLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as it is painted in the present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect textRect() const;
};
