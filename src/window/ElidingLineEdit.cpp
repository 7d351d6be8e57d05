/*
 * Draws a line edit whose text is cut in the middle with an ellipsis when it does not fit.
 * textRect finds the area QLineEdit writes into, shownText elides the text to that width, and
 * paintEvent leaves painting to QLineEdit whenever nothing had to be cut.
 */
#include "window/ElidingLineEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// QLineEdit keeps this many pixels free on either side of its text.
const int kTextMargin = 2;
}  // namespace

QRect ElidingLineEdit::textRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The style's contents area, less the widget's text margins and QLineEdit's own two pixels on
    // each side.
    return contents.marginsRemoved(textMargins()).adjusted(kTextMargin, 0, -kTextMargin, 0);
}

QString ElidingLineEdit::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textRect().width());
}

void ElidingLineEdit::paintEvent(QPaintEvent *event) {
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Only the frame and the elided text are painted here; no cursor or selection is drawn.
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textRect(), Qt::AlignVCenter | Qt::AlignLeft, shown);
}
