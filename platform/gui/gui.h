// The GUI layer as system code sees it: include this one header.
//
//   kx::gui::Application   application object, message loop, posted messages, pointer
//   kx::gui::Window        top-level window with canvas drawing and timers
//   kx::gui::Dialog        dialog built from a resource template, modal or modeless
//   kx::gui::Edit, CheckBox, RadioButton, RadioGroup, ListBox, ComboBox,
//            PushButton, FixedText, GroupBox   its controls
//   kx::gui::ShellWindow, Menu, Accelerator, Icon   the MDI shell
//   messageBox / errorBox / questionBox            the three boxes
//   kx::res::script("KORVEX")                      the built-in resource scripts
//
// System code never sees a backend; front ends pick one (headless.h, or
// platform/gui-qt/qt_backend.h) and may drive dialogs (driver.h).
#pragma once

#include "platform/gui/application.h"
#include "platform/gui/boxes.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialog.h"
#include "platform/gui/shell.h"
#include "platform/gui/types.h"
#include "platform/gui/window.h"
#include "platform/resources/embedded.h"
