#pragma once
// What every group of screenshots is given: saves one window under a name; false when the file
// could not be written.

#include <functional>

class QWidget;

namespace screenshots {

using SaveShot = std::function<bool(QWidget&, const char* name)>;

} // namespace screenshots
