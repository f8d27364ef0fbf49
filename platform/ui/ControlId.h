#pragma once
// Controls carry the numeric id of their place in the window's template as their object name
// ("id1172"), so handlers and tests find them the way the window's description names them.
// Ids are unique inside one dialog or one property page, not across a whole program.

#include <QString>
#include <QWidget>

namespace platform::ui {

QString ControlName(int id);
// Gives the widget the object name of `id` and returns it, for chaining in constructors.
template <class T> T* WithControlId(T* widget, int id) {
    widget->setObjectName(ControlName(id));
    return widget;
}
// The id a widget carries, or 0 when its object name is not of that form.
int ControlIdOf(const QWidget& widget);

// The control with this id inside `window` (a dialog or a page), of type T; null when there is
// none or it is not a T.
template <class T = QWidget> T* FindControl(const QWidget* window, int id) {
    return window ? window->findChild<T*>(ControlName(id)) : nullptr;
}

} // namespace platform::ui
