// The translator's shell in the Qt backend, offscreen: the main window
// with its menus, accelerators, icon and status bar clock; Convert from
// the menu opens the one Conversion Parameters dialog, whose fields
// complete themselves as a person types and leaves them; a screenshot of
// the shell with the dialog open is saved in the test's build directory.
#include "frame/run/convert_dialog_init.h"
#include "frame/run/dialog_holder.h"
#include "frame/run/shell.h"
#include "platform/dos/drives.h"
#include "platform/gui-qt/qt_backend.h"
#include "platform/gui-qt/qt_inspect.h"
#include "platform/gui/application.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTest>

#include <filesystem>

namespace {

using kx::gui::qt::widgetOf;

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

QAction* actionOf(QMainWindow* main, const QString& menuText, const QString& itemText) {
    for (QAction* top : main->menuBar()->actions()) {
        if (top->text() != menuText || top->menu() == nullptr) continue;
        for (QAction* item : top->menu()->actions()) {
            if (item->text() == itemText) return item;
        }
    }
    return nullptr;
}

// The shell and the dialog as one picture, each where it stands on the
// (offscreen) screen: the dialog is a window of its own, without owner.
QImage screenshot(QWidget* shell, QWidget* dialog) {
    QRect shellRect(shell->mapToGlobal(QPoint(0, 0)), shell->size());
    QRect dialogRect(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
    QRect all = shellRect.united(dialogRect);
    QImage image(all.size(), QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QPainter painter(&image);
    painter.drawPixmap(shellRect.topLeft() - all.topLeft(), shell->grab());
    painter.drawPixmap(dialogRect.topLeft() - all.topLeft(), dialog->grab());
    return image;
}

TEST(ShellQt, ConvertFromTheMenuOpensOneDialogThatCompletesItsFields) {
    static int argc = 1;
    static char name[] = "korvex_shell_qt_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kx::gui::startQt(argc, argv);
    kxtest::TempDir drive;
    drive.mkdir("APP/DICT");
    ASSERT_TRUE(kx::dos::map_drive('T', drive.str()));
    korvex::SETTINGSSOURCE(std::optional<std::string>(""));

    auto& app = kx::gui::Application::instance();
    auto& shell = app.adopt(std::make_unique<korvex::STANDARDSHELLWINDOW>(nullptr));
    shell.show();
    settle();
    auto* main = qobject_cast<QMainWindow*>(widgetOf(shell));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), "Korvex");
    EXPECT_FALSE(main->windowIcon().isNull());
    EXPECT_TRUE(main->statusBar()->isVisible());
    bool clock = false;
    for (QLabel* label : main->statusBar()->findChildren<QLabel*>()) clock |= label->text().count(':') == 2;
    EXPECT_TRUE(clock);

    QAction* convert = actionOf(main, "&File", "&Convert");
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(convert->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(convert->statusTip(), "Convert an application");
    QAction* exit = actionOf(main, "&File", "E&xit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->shortcut(), QKeySequence("Alt+F4"));
    EXPECT_NE(actionOf(main, "&Help", "&Index"), nullptr);
    EXPECT_NE(actionOf(main, "&Help", "&About..."), nullptr);

    convert->trigger();
    settle();
    korvex::CONVERTPARAMETERSDIALOGWITHINIT* dialog = korvex::POSTCONVERTPARAMETERSDIALOG();
    ASSERT_NE(dialog, nullptr);
    convert->trigger();  // the second command only brings the dialog forward
    settle();
    EXPECT_EQ(korvex::POSTCONVERTPARAMETERSDIALOG(), dialog);
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible() && w->windowTitle() == "Conversion Parameters";
    EXPECT_EQ(shown, 1);

    // typed and left as a person would: the neighbouring fields follow
    auto* dictionary = qobject_cast<QLineEdit*>(widgetOf(dialog->DRIVE_AND_DIRECTORY));
    auto* output = qobject_cast<QLineEdit*>(widgetOf(dialog->OUTPUTDRIVE_AND_DIRECTORY));
    ASSERT_NE(dictionary, nullptr);
    ASSERT_NE(output, nullptr);
    dictionary->setFocus();
    settle();
    QTest::keyClicks(dictionary, "t:\\app\\dict");
    output->setFocus();
    settle();
    QTest::keyClicks(output, "t:\\out");
    dictionary->setFocus();
    settle();
    EXPECT_EQ(dialog->SOURCE_DRIVE_AND_DIRECTORY.text(), "T:\\APP\\DICT");
    EXPECT_EQ(dialog->INCLUDE_DRIVE_AND_DIRECTORY.text(), "T:\\APP\\DICT");
    EXPECT_EQ(dialog->GDDDRIVE_AND_DIRECTORY.text(), "T:\\OUT");
    EXPECT_EQ(qobject_cast<QLineEdit*>(widgetOf(dialog->GDDDRIVE_AND_DIRECTORY))->text(), "T:\\OUT");

    QImage shot = screenshot(main, widgetOf(*dialog));
    ASSERT_FALSE(shot.isNull());
    std::string file = (std::filesystem::current_path() / "korvex_shell_with_dialog.png").string();
    EXPECT_TRUE(shot.save(QString::fromStdString(file)));
    EXPECT_TRUE(std::filesystem::exists(file));

    dialog->destroy();
    korvex::POSTCONVERTPARAMETERSDIALOG(nullptr);
    shell.destroy();
    settle();
    while (app.processOne()) {
    }
    korvex::SETTINGSSOURCE(std::optional<std::string>(std::nullopt));
    kx::dos::reset_drives();
}

}  // namespace
