// The translator's shell in the Qt backend, offscreen: the main window
// with its menus, accelerators, icon and status bar clock; Convert from
// the menu opens the one Conversion Parameters dialog, whose fields
// complete themselves as a person types and leaves them; every way a
// dialog closes leaves the shell able to open a fresh one; the shell's
// keys stay the shell's; the program ends with its windows gone. A
// screenshot of the shell with the dialog open is saved in the test's
// build directory.
#include "frame/run/convert_dialog_init.h"
#include "frame/run/dialog_holder.h"
#include "frame/run/shell.h"
#include "frame/run/steps.h"
#include "platform/dos/drives.h"
#include "platform/gui-qt/qt_backend.h"
#include "platform/gui-qt/qt_inspect.h"
#include "platform/gui/application.h"
#include "platform/gui/driver.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace {

using korvex::CONVERTPARAMETERSDIALOGWITHINIT;
using korvex::POSTCONVERTPARAMETERSDIALOG;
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

// The visible top-level windows with that title.
int shownWithTitle(const QString& title) {
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible() && w->windowTitle() == title;
    return shown;
}

QWidget* shownWindow(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == title) return w;
    }
    return nullptr;
}

// Does `act` to the window of that title as soon as it is shown: for the
// modal dialogs, whose own message loop runs while the test waits.
void whenShown(const QString& title, std::function<void(QWidget*)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, title, act] {
        if (QWidget* w = shownWindow(title)) {
            poll->stop();
            poll->deleteLater();
            act(w);
        }
    });
    poll->start(5);
}

// Presses OK on every message box that opens while it lives.
class BoxCloser {
public:
    BoxCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->accept();
            }
        });
        timer_.start(5);
    }

private:
    QTimer timer_;
};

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

class ShellQt : public ::testing::Test {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "korvex_shell_qt_tests";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        kx::gui::startQt(argc, argv);
        ASSERT_TRUE(kx::dos::mapDrive('T', drive.str()));
        korvex::settingsSource(std::optional<std::string>(""));
    }
    void TearDown() override {
        kx::gui::stopQt();
        EXPECT_TRUE(kx::gui::Application::instance().windows().empty());
        korvex::settingsSource(std::optional<std::string>(std::nullopt));
        kx::dos::resetDrives();
    }

    QMainWindow* openShell() {
        auto& shell = kx::gui::Application::instance().adopt(std::make_unique<korvex::STANDARDSHELLWINDOW>(nullptr));
        shell.show();
        shell_ = &shell;
        settle();
        return qobject_cast<QMainWindow*>(widgetOf(shell));
    }
    CONVERTPARAMETERSDIALOGWITHINIT* convert(QMainWindow* main) {
        actionOf(main, "&File", "&Convert")->trigger();
        settle();
        return POSTCONVERTPARAMETERSDIALOG();
    }
    static QLineEdit* edit(const kx::gui::Edit& control) { return qobject_cast<QLineEdit*>(widgetOf(control)); }

    kxtest::TempDir drive;
    korvex::STANDARDSHELLWINDOW* shell_ = nullptr;
};

TEST_F(ShellQt, ConvertFromTheMenuOpensOneDialogThatCompletesItsFields) {
    drive.mkdir("APP/DICT");
    QMainWindow* main = openShell();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), "Korvex");
    EXPECT_FALSE(main->windowIcon().isNull());
    EXPECT_TRUE(main->statusBar()->isVisible());
    bool clock = false;
    for (QLabel* label : main->statusBar()->findChildren<QLabel*>()) clock |= label->text().count(':') == 2;
    EXPECT_TRUE(clock);

    QAction* convertAction = actionOf(main, "&File", "&Convert");
    ASSERT_NE(convertAction, nullptr);
    EXPECT_EQ(convertAction->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(convertAction->statusTip(), "Convert an application");
    QAction* exit = actionOf(main, "&File", "E&xit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->shortcut(), QKeySequence("Alt+F4"));
    EXPECT_NE(actionOf(main, "&Help", "&Index"), nullptr);
    EXPECT_NE(actionOf(main, "&Help", "&About..."), nullptr);

    CONVERTPARAMETERSDIALOGWITHINIT* dialog = convert(main);
    ASSERT_NE(dialog, nullptr);
    // the second command only brings the dialog forward
    EXPECT_EQ(convert(main), dialog);
    EXPECT_EQ(shownWithTitle("Conversion Parameters"), 1);

    // typed and left as a person would: the neighbouring fields follow
    QLineEdit* dictionary = edit(dialog->DRIVE_AND_DIRECTORY);
    QLineEdit* output = edit(dialog->OUTPUTDRIVE_AND_DIRECTORY);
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
    EXPECT_EQ(edit(dialog->GDDDRIVE_AND_DIRECTORY)->text(), "T:\\OUT");

    QImage shot = screenshot(main, widgetOf(*dialog));
    ASSERT_FALSE(shot.isNull());
    std::string file = (std::filesystem::current_path() / "korvex_shell_with_dialog.png").string();
    EXPECT_TRUE(shot.save(QString::fromStdString(file)));
    EXPECT_TRUE(std::filesystem::exists(file));
}

// Each way the Conversion Parameters dialog goes, then Convert again: the
// shell forgets the dialog and opens a fresh one (under AddressSanitizer
// a dialog remembered after it was freed is a use after free).
TEST_F(ShellQt, EveryWayTheParametersDialogClosesLetsConvertOpenAFreshOne) {
    drive.write("SRC/MAIN.PRG", "FUNCTION Main()\r\nRETURN NIL\r\n");
    korvex::installRunSteps();
    struct Way {
        const char* name;
        std::function<void(ShellQt&, CONVERTPARAMETERSDIALOGWITHINIT&)> close;
    };
    const Way ways[] = {
        {"the Cancel button",
         [](ShellQt&, CONVERTPARAMETERSDIALOGWITHINIT& d) {
             auto* cancel = qobject_cast<QPushButton*>(widgetOf(d.control("CANCELBUTTON")));
             ASSERT_NE(cancel, nullptr);
             QTest::mouseClick(cancel, Qt::LeftButton);
         }},
        {"Escape in a field",
         [](ShellQt& t, CONVERTPARAMETERSDIALOGWITHINIT& d) {
             QLineEdit* field = t.edit(d.SOURCE_DRIVE_AND_DIRECTORY);
             field->setFocus();
             QTest::keyClick(field, Qt::Key_Escape);
         }},
        {"the window manager's close", [](ShellQt&, CONVERTPARAMETERSDIALOGWITHINIT& d) { widgetOf(d)->close(); }},
        {"Alt+F4 with the dialog focused",
         [](ShellQt& t, CONVERTPARAMETERSDIALOGWITHINIT& d) {
             // The key is the dialog's: the shell's Exit does not run; the
             // window manager closes the window that has the focus.
             QLineEdit* field = t.edit(d.SOURCE_DRIVE_AND_DIRECTORY);
             field->setFocus();
             QTest::keyClick(field, Qt::Key_F4, Qt::AltModifier);
             settle();
             EXPECT_FALSE(t.shell_->destroyed());
             EXPECT_FALSE(d.destroyed());
             widgetOf(d)->close();
         }},
        {"the end of a run",
         [](ShellQt&, CONVERTPARAMETERSDIALOGWITHINIT& d) {
             namespace drive = kx::gui::drive;
             drive::choose(d, "RADIOBUTTON3");
             drive::check(d, "IMPORTAPPLICATION", false);
             drive::type(d, "SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC");
             drive::type(d, "INCLUDE_DRIVE_AND_DIRECTORY", "T:\\SRC");
             drive::type(d, "OUTPUTDRIVE_AND_DIRECTORY", "T:\\OUT");
             BoxCloser boxes;  // "Conversion complete."
             auto* begin = qobject_cast<QPushButton*>(widgetOf(d.control("BEGINCONVERSION")));
             ASSERT_NE(begin, nullptr);
             QTest::mouseClick(begin, Qt::LeftButton);
         }},
    };
    QMainWindow* main = openShell();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::filesystem::remove_all(drive / "OUT");
        drive.mkdir("OUT");
        CONVERTPARAMETERSDIALOGWITHINIT* dialog = convert(main);
        ASSERT_NE(dialog, nullptr);
        way.close(*this, *dialog);
        settle();
        EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG(), nullptr);
        EXPECT_EQ(shownWithTitle("Conversion Parameters"), 0);
        CONVERTPARAMETERSDIALOGWITHINIT* fresh = convert(main);
        ASSERT_NE(fresh, nullptr);
        EXPECT_FALSE(fresh->destroyed());
        EXPECT_EQ(shownWithTitle("Conversion Parameters"), 1);
        kx::gui::drive::press(*fresh, "CANCELBUTTON");
        settle();
    }
    EXPECT_TRUE(std::filesystem::exists(drive / "OUT/MAIN.PRG"));  // the run did run
}

// The modal dialogs (About, and Help over the parameters dialog) closed by
// their OK button, by Escape and by the window manager: Convert works
// afterwards as before.
TEST_F(ShellQt, EveryWayTheModalDialogsCloseLeavesConvertWorking) {
    struct Way {
        const char* name;
        std::function<void(QWidget*)> close;
    };
    const Way ways[] = {
        {"OK", [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>(), Qt::LeftButton); }},
        {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"the window manager's close", [](QWidget* w) { w->close(); }},
    };
    QMainWindow* main = openShell();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        bool closed = false;
        whenShown("About Korvex", [&](QWidget* w) {
            way.close(w);
            closed = true;
        });
        actionOf(main, "&Help", "&About...")->trigger();  // returns when the box has gone
        settle();
        EXPECT_TRUE(closed);
        EXPECT_EQ(shownWithTitle("About Korvex"), 0);
        CONVERTPARAMETERSDIALOGWITHINIT* dialog = convert(main);
        ASSERT_NE(dialog, nullptr);

        closed = false;
        whenShown("Conversion Parameters Help", [&](QWidget* w) {
            way.close(w);
            closed = true;
        });
        QTest::mouseClick(qobject_cast<QPushButton*>(widgetOf(dialog->control("CNVDLGHELPBUTTON"))), Qt::LeftButton);
        settle();
        EXPECT_TRUE(closed);
        EXPECT_EQ(shownWithTitle("Conversion Parameters Help"), 0);
        EXPECT_EQ(convert(main), dialog);  // the parameters stay as entered
        EXPECT_FALSE(dialog->destroyed());
        kx::gui::drive::press(*dialog, "CANCELBUTTON");
        settle();
        EXPECT_NE(convert(main), nullptr);
        kx::gui::drive::press(*POSTCONVERTPARAMETERSDIALOG(), "CANCELBUTTON");
        settle();
    }
}

// Ctrl+C in a field of the dialog copies the field's text and Alt+F4
// there leaves the program running; in the shell itself Ctrl+C is still
// Convert.
TEST_F(ShellQt, TheShellsKeysStayInTheShellWindow) {
    QMainWindow* main = openShell();
    CONVERTPARAMETERSDIALOGWITHINIT* dialog = convert(main);
    ASSERT_NE(dialog, nullptr);
    QLineEdit* field = edit(dialog->SOURCE_DRIVE_AND_DIRECTORY);
    widgetOf(*dialog)->activateWindow();
    field->setFocus();
    QTest::keyClicks(field, "T:\\SRC");
    field->selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    settle();
    EXPECT_EQ(QApplication::clipboard()->text(), "T:\\SRC");
    QTest::keyClick(field, Qt::Key_F4, Qt::AltModifier);
    settle();
    EXPECT_FALSE(shell_->destroyed());
    EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG(), dialog);

    kx::gui::drive::press(*dialog, "CANCELBUTTON");
    settle();
    main->activateWindow();
    settle();
    QTest::keyClick(main, Qt::Key_C, Qt::ControlModifier);
    settle();
    EXPECT_NE(POSTCONVERTPARAMETERSDIALOG(), nullptr);
}

// The program's own ending with the dialog open and focused: Exit ends the
// message loop, every window is destroyed before the QApplication goes,
// and the process ends without a fault.
TEST_F(ShellQt, ExitWithTheDialogFocusedDestroysEveryWindowBeforeQtEnds) {
    bool drove = false;
    QTimer::singleShot(0, [&] {
        auto* shell = kx::gui::Application::instance().findWindow("STANDARDSHELLWINDOW");
        ASSERT_NE(shell, nullptr);
        auto* main = qobject_cast<QMainWindow*>(widgetOf(*shell));
        CONVERTPARAMETERSDIALOGWITHINIT* dialog = convert(main);
        ASSERT_NE(dialog, nullptr);
        QLineEdit* field = edit(dialog->SOURCE_DRIVE_AND_DIRECTORY);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_F4, Qt::AltModifier);
        settle();
        EXPECT_FALSE(dialog->destroyed());
        drove = true;
        actionOf(main, "&File", "E&xit")->trigger();
    });
    EXPECT_EQ(korvex::appStart(), 0);
    EXPECT_TRUE(drove);
    EXPECT_TRUE(kx::gui::Application::instance().windows().empty());
    EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG(), nullptr);
}

}  // namespace
