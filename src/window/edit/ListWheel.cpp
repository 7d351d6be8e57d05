/*
 * Stops the chosen combo boxes from reacting to the wheel unless they have the focus: each gets
 * strong focus and a filter, owned by the list, that swallows wheel events while unfocused.
 */
#include "window/edit/ListWheel.h"

#include <QComboBox>
#include <QEvent>

namespace {

class WheelNeedsFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto *list = static_cast<QComboBox *>(watched);
        if (list->hasFocus()) return false;
        event->ignore();
        return true;
    }
};

}  // namespace

void WheelOnlyWithFocus(std::initializer_list<QComboBox *> lists) {
    for (QComboBox *list : lists) {
        list->setFocusPolicy(Qt::StrongFocus);
        list->installEventFilter(new WheelNeedsFocus(list));
    }
}
