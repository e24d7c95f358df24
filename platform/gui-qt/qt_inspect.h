// What the Qt backend shows for a model object: for tests and screenshots.
// The returned widgets belong to the backend; they live while the window
// is shown and not destroyed.
#pragma once

class QWidget;

namespace kx::gui {
class Window;
class Control;
}  // namespace kx::gui

namespace kx::gui::qt {

QWidget* widgetOf(const Window& window);
QWidget* widgetOf(const Control& control);

}  // namespace kx::gui::qt
