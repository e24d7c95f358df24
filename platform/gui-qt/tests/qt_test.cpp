// The Qt backend, offscreen: dialogs from a resource script with every
// control's text, position and style (against the headless backend too),
// screenshots of a dialog and a progress window, boxes answered by code,
// the shell's menu, accelerators and status bar, modal runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "platform/gui-qt/qt_backend.h"
#include "platform/gui-qt/qt_inspect.h"
#include "platform/gui-qt/qt_support.h"
#include "platform/gui/driver.h"
#include "platform/gui/gui.h"
#include "platform/gui/headless.h"
#include "platform/gui/tests/support.h"
#include "platform/gui/transcript.h"

namespace kx::gui {
namespace {

using kxtest::fixtureDialog;
using kxtest::fixtureScript;
using qt::widgetOf;

// Drives the GUI model through the Qt backend without a display and checks both directions: what
// the model holds must show in the widgets, and what is done to the widgets must reach the model.
// Each test selects its backend first, builds windows from fixture or embedded scripts, and calls
// settle() so that queued shows and paints have run before it looks. widgetOf() leads from a model
// object to its widget. Boxes and modal dialogs block their caller, so the code that answers them
// is queued before they open. Dialogs are destroyed at the end of a test, owned ones before their
// owners.
void useQt() {
    // QApplication needs argc and argv to stay valid for its whole life, so they are static and
    // outlast this call.
    static int argc = 1;
    static char name[] = "kx_gui_qt_tests";
    static char* argv[] = {name, nullptr};
    // Qt reads this variable while the application object is built, so it must be set before
    // startQt.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    startQt(argc, argv);
}

void useHeadless() {
    HeadlessOptions quiet;
    quiet.terminal = nullptr;
    startHeadless(quiet);
}

// Where the screenshots go: the test's own build directory.
std::string outputFile(const char* name) { return (std::filesystem::current_path() / name).string(); }

// Lets queued work run (shows, paints, posted messages).
void settle() {
    // Work that runs in one round may queue more, such as a show that leads to a paint, so a few
    // rounds are made.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The values are chosen for the checks that follow: a lower-case path for an upper-case field,
// drives out of order for a sorted combo box, and item 2 to tell counting from one from counting
// from zero.
void fill(Dialog& d) {
    d.get<Edit>("SOURCEPATH").setText("c:\\clipper\\app");
    d.get<Edit>("PREFIX").setText("MOM");
    d.get<CheckBox>("IMPORTAPP").setChecked(true);
    d.makeRadioGroup("KINDGROUP", {{"KIND1", "1"}, {"KIND2", "2"}, {"KIND3", "3"}}).setValue("1");
    for (const char* s : {"Orvane Qarn", "Capella DDE", "Zachary", "GDD"}) d.get<ListBox>("FORMATS").addItem(s);
    d.get<ListBox>("FORMATS").setCurrentItemNo(2);
    for (const char* s : {"C:", "A:", "D:"}) d.get<ComboBox>("DRIVES").addItem(s);
}

// The same template in both backends: the headless model has every
// control's text, position and style; the Qt widgets show exactly that,
// placed at the template's dialog units in the template font's pixels.
TEST(QtBackend, DialogFromScriptInBothBackends) {
    // Holds copies and no pointers, so that the headless results can still be compared after their
    // dialog and backend are gone.
    struct Seen {
        std::string name, kind, text;
        res::Rect rect;
        bool tabStop;
    };
    auto collect = [](const Dialog& d) {
        std::vector<Seen> out;
        for (const auto& c : d.controls())
            out.push_back({c->name(), std::string(res::kindName(c->kind())), c->text(), c->tmpl().rect,
                           c->tmpl().hasStyle("WS_TABSTOP")});
        return out;
    };
    useHeadless();
    std::vector<Seen> headless;
    {
        // The inner block ends this dialog's life before useQt() switches the backend.
        Dialog d(nullptr, fixtureDialog("PARAMS"), false);
        d.show();
        headless = collect(d);
    }
    useQt();
    Dialog d(nullptr, fixtureDialog("PARAMS"), false);
    d.show();
    settle();
    std::vector<Seen> shown = collect(d);
    ASSERT_EQ(shown.size(), headless.size());
    qt::DialogUnits units = qt::DialogUnits::of(qt::templateFont(d.tmpl()));
    // DialogUnits::of never returns less than 1, so the geometry checks would agree with
    // themselves even if the font measured nothing; these bounds catch that.
    EXPECT_GE(units.baseX, 4);
    EXPECT_GE(units.baseY, 10);
    QWidget* top = widgetOf(d);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->windowTitle(), "Test Parameters");
    // With base units of 6 by 13 this would be (240 * 6 + 2) / 4 = 360 by (150 * 13 + 4) / 8 = 244
    // pixels.
    EXPECT_EQ(top->size(), QSize(units.x(240), units.y(150)));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i].name + " " + shown[i].text);
        EXPECT_EQ(shown[i].name, headless[i].name);
        EXPECT_EQ(shown[i].kind, headless[i].kind);
        EXPECT_EQ(shown[i].text, headless[i].text);
        EXPECT_EQ(shown[i].rect, headless[i].rect);
        QWidget* w = widgetOf(*d.controls()[i]);
        ASSERT_NE(w, nullptr);
        QRect expected = units.rect(shown[i].rect);
        if (shown[i].kind == "combobox") {  // closed: as high as its edit field
            EXPECT_LE(w->height(), expected.height());
            // Taking over the real height lets the comparison below still check the combo box's
            // position and width.
            expected.setHeight(w->height());
        }
        EXPECT_EQ(w->geometry(), expected);
        // Radio buttons too are children of the dialog and not of their group box, so their
        // geometry is in the same coordinates as the template's.
        EXPECT_EQ(w->parentWidget(), top);
        // Static text must stay out of the tab order even when its template carries the tab stop
        // style.
        EXPECT_EQ(w->focusPolicy() == Qt::StrongFocus, shown[i].tabStop && shown[i].kind != "text");
    }
    // kinds, texts and styles as the widgets show them
    auto* source = qobject_cast<QLineEdit*>(widgetOf(d.control("SOURCEPATH")));
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->hasFrame());
    auto* check = qobject_cast<QCheckBox*>(widgetOf(d.control("IMPORTAPP")));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), "Import Application ?");
    EXPECT_EQ(check->layoutDirection(), Qt::RightToLeft);  // BS_LEFTTEXT
    auto* group = qobject_cast<QGroupBox*>(widgetOf(d.control("KINDGROUP")));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Entities to convert");
    EXPECT_NE(qobject_cast<QRadioButton*>(widgetOf(d.control("KIND1"))), nullptr);
    EXPECT_NE(qobject_cast<QListWidget*>(widgetOf(d.control("FORMATS"))), nullptr);
    EXPECT_NE(qobject_cast<QComboBox*>(widgetOf(d.control("DRIVES"))), nullptr);
    auto* begin = qobject_cast<QPushButton*>(widgetOf(d.control("BEGINBUTTON")));
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->text(), "&Begin Conversion");
    EXPECT_TRUE(begin->isDefault());
    auto* label = qobject_cast<QLabel*>(widgetOf(d.control("NOTES")));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Notes");
    EXPECT_FALSE(widgetOf(d.control("DIMMED"))->isEnabled());
    d.destroy();
}

// Every dialog of the programs' own scripts shows in Qt with a widget per
// control inside the dialog; each is saved as a screenshot for people.
TEST(QtBackend, EveryBuiltInDialogShows) {
    useQt();
    for (const std::string& file : res::embeddedNames()) {
        // The length test comes first because size() - 3 is unsigned: for a two-letter name it
        // would wrap round and substr would throw.
        if (file.size() < 3 || file.substr(file.size() - 3) != ".RC") continue;
        const res::Script& script = res::script(file);
        for (const auto& tmpl : script.dialogs) {
            SCOPED_TRACE(script.name + " " + tmpl.name);
            Dialog d(nullptr, tmpl, false);
            d.show();
            settle();
            QWidget* top = widgetOf(d);
            ASSERT_NE(top, nullptr);
            for (const auto& c : d.controls()) {
                QWidget* w = widgetOf(*c);
                ASSERT_NE(w, nullptr) << c->name();
                // Both rectangles are in the dialog's own coordinates, so a control that sticks
                // out past any edge fails here.
                EXPECT_TRUE(top->rect().contains(w->geometry())) << c->name();
            }
            // Script and dialog name together keep screenshots of equally named dialogs in
            // different scripts apart.
            std::string shot = "qt_" + script.name + "_" + tmpl.name + ".png";
            EXPECT_TRUE(top->grab().save(QString::fromStdString(outputFile(shot.c_str()))));
            d.destroy();
        }
    }
}

// Values set by code show in the widgets; what the user does with the
// widgets reaches the model and its events.
TEST(QtBackend, WidgetsAndModelAgree) {
    useQt();
    Dialog d(nullptr, fixtureDialog("PARAMS"), false);
    // Filled before show(), so the widgets have to pick up values that the model already held when
    // they were made.
    fill(d);
    std::vector<std::string> focus;
    d.onFocusChange([&](const FocusChangeEvent& e) { focus.push_back((e.gotFocus ? "+" : "-") + e.control->name()); });
    int begun = 0;
    d.onButton("BEGINBUTTON", [&] { ++begun; });
    d.show();
    settle();
    auto* source = qobject_cast<QLineEdit*>(widgetOf(d.control("SOURCEPATH")));
    EXPECT_EQ(source->text(), "C:\\CLIPPER\\APP");
    // The model counts items from one and the list widget from zero: item 2 is row 1.
    EXPECT_EQ(qobject_cast<QListWidget*>(widgetOf(d.control("FORMATS")))->currentRow(), 1);
    auto* combo = qobject_cast<QComboBox*>(widgetOf(d.control("DRIVES")));
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "A:");  // CBS_SORT

    // typing into an upper-case field with a limit
    d.get<Edit>("PREFIX").setLimit(3);
    auto* prefix = qobject_cast<QLineEdit*>(widgetOf(d.control("PREFIX")));
    prefix->clear();
    d.get<Edit>("PREFIX").setText("");
    source->setFocus();
    settle();
    // With everything selected, the typed text replaces the old path and is not added to it.
    source->selectAll();
    QTest::keyClicks(source, "d:\\src");
    // The typed letters are lower case; both the model and the widget must hold the capitals, so
    // the conversion has to travel back to the field as well.
    EXPECT_EQ(d.get<Edit>("SOURCEPATH").text(), "D:\\SRC");
    EXPECT_EQ(source->text(), "D:\\SRC");
    // The click also moves the focus from the path field to the button, which gives the second and
    // third entries checked at the end.
    QTest::mouseClick(widgetOf(d.control("BEGINBUTTON")), Qt::LeftButton);
    EXPECT_EQ(begun, 1);

    // radio buttons follow the model's groups, not the parent widget's
    QTest::mouseClick(widgetOf(d.control("KIND3")), Qt::LeftButton);
    // fill() chose value 1, so this click must both set 3 and clear KIND1.
    EXPECT_EQ(d.radioGroup("KINDGROUP")->value(), "3");
    EXPECT_FALSE(qobject_cast<QRadioButton*>(widgetOf(d.control("KIND1")))->isChecked());
    QTest::mouseClick(widgetOf(d.control("FREE1")), Qt::LeftButton);
    // FREE1 is not a member of KINDGROUP. Qt's own rule would clear every other radio button with
    // the same parent, so KIND3 staying checked shows that the model's grouping is in force.
    EXPECT_TRUE(qobject_cast<QRadioButton*>(widgetOf(d.control("KIND3")))->isChecked());

    // a plain check box leaves its state to the dialog
    QTest::mouseClick(widgetOf(d.control("PLAINCHECK")), Qt::LeftButton);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(widgetOf(d.control("PLAINCHECK")))->isChecked());

    // The later clicks may add more focus events, so a minimum is asked for and only the first
    // three are compared.
    ASSERT_GE(focus.size(), 3u);
    EXPECT_EQ(focus[0], "+SOURCEPATH");
    EXPECT_EQ(focus[1], "-SOURCEPATH");
    EXPECT_EQ(focus[2], "+BEGINBUTTON");
    d.destroy();
}

// Settles first so that pending shows and repaints are part of the picture.
QImage grabOf(Window& w) {
    settle();
    return widgetOf(w)->grab().toImage();
}

// QRect's bottom and right are the last row and column inside it, hence the inclusive loops. The
// area must lie within the image.
int darkPixels(const QImage& image, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++n;
    return n;
}

// Screenshots of a dialog and of a progress window with drawn lines; the
// lines are still there after the window was covered and uncovered.
TEST(QtBackend, ScreenshotsOfDialogAndProgressWindow) {
    useQt();
    Dialog d(nullptr, fixtureDialog("PARAMS"), false);
    fill(d);
    d.show();
    QImage dialogShot = grabOf(d);
    ASSERT_FALSE(dialogShot.isNull());
    EXPECT_TRUE(dialogShot.save(QString::fromStdString(outputFile("qt_dialog.png"))));

    Dialog progress(&d, fixtureDialog("CANVAS"), false);
    progress.setName("PROGRESSWIN1");
    progress.show();
    for (int line = 1; line <= 12; ++line)
        progress.drawText({8, 200 - 15 * line}, "Line " + std::to_string(line) + " Gr\xfc\xdf");
    QImage before = grabOf(progress);
    // placed by its template relative to its owner's client area
    qt::DialogUnits units = qt::DialogUnits::of(qt::templateFont(progress.tmpl()));
    EXPECT_EQ(widgetOf(progress)->mapToGlobal(QPoint(0, 0)),
              widgetOf(d)->mapToGlobal(QPoint(0, 0)) + QPoint(units.x(6), units.y(52)));
    EXPECT_TRUE(before.save(QString::fromStdString(outputFile("qt_progress.png"))));
    Size canvas = progress.canvasSize();
    // Image and canvas must have the same width, since the areas below are given in canvas pixels
    // but counted in the image.
    EXPECT_EQ(canvas.width, before.width());
    // line 1 at y = 185 above the bottom; line 12 at y = 20
    int h = before.height();
    // Canvas y runs upward and image rows run downward, so y = 185 is row h - 185. The text stands
    // on that row, and the area takes the 12 rows above it.
    EXPECT_GT(darkPixels(before, QRect(8, h - 185 - 12, 60, 12)), 10);
    EXPECT_GT(darkPixels(before, QRect(8, h - 20 - 12, 60, 12)), 10);
    // The texts are short enough to end before x = 120, so the rest of the canvas must hold
    // nothing dark.
    EXPECT_EQ(darkPixels(before, QRect(120, 0, canvas.width - 121, h - 1)), 0);

    // covered by a box-sized window and uncovered again
    QWidget cover;
    cover.setGeometry(widgetOf(progress)->geometry());
    cover.show();
    settle();
    cover.hide();
    // Hiding and showing makes the window draw itself anew, which works only if the lines come
    // from the model's record and not from pixels kept on the screen.
    progress.hide();
    progress.show();
    // Compares every pixel, so position, font and colour of the lines must all come back the same.
    EXPECT_EQ(grabOf(progress), before);

    progress.eraseCanvas();
    // Checks the full canvas, so erasing has to empty the record that paintEvent draws from.
    EXPECT_EQ(darkPixels(grabOf(progress), QRect(0, 0, canvas.width, h)), 0);
    progress.destroy();
    d.destroy();
}

// A box answered by code, with its icon and buttons, and its transcript.
TEST(QtBackend, MessageBoxesAnsweredProgrammatically) {
    useQt();
    kxtest::TempDir dir;
    ASSERT_TRUE(transcript::open(dir.file("t.jsonl")));
    struct Case {
        BoxKind kind;
        BoxIcon icon;
        QMessageBox::Icon shown;
        QMessageBox::StandardButton press;
        Answer answer;
    };
    // Each row pairs a box with the Qt icon it must show, the button to press and the answer
    // expected from that button.
    const Case cases[] = {
        {BoxKind::question, BoxIcon::question, QMessageBox::Question, QMessageBox::Yes, Answer::yes},
        {BoxKind::question, BoxIcon::question, QMessageBox::Question, QMessageBox::No, Answer::no},
        {BoxKind::message, BoxIcon::none, QMessageBox::NoIcon, QMessageBox::Ok, Answer::ok},
        {BoxKind::error, BoxIcon::exclamation, QMessageBox::Warning, QMessageBox::Ok, Answer::ok},
        {BoxKind::error, BoxIcon::stop, QMessageBox::Critical, QMessageBox::Ok, Answer::ok},
    };
    for (const Case& c : cases) {
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QString seenText, seenTitle;
        // showBox() does not return until the box is answered, so the timer is armed first and
        // fires inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenIcon = box->icon();
            seenText = box->text();
            seenTitle = box->windowTitle();
            box->button(c.press)->click();
        });
        // The byte 0xE9 must arrive as the Latin-1 letter of that number, and the CR LF pair as a
        // single line feed.
        Answer a = showBox({nullptr, c.kind, c.icon, "Caption \xe9", "First\r\nSecond"});
        EXPECT_EQ(a, c.answer);
        EXPECT_EQ(seenIcon, c.shown);
        EXPECT_EQ(seenText, "First\nSecond");
        EXPECT_EQ(seenTitle, QString::fromUtf8("Caption é"));
    }
    // Closed before reading, so that the five events are complete in the file.
    transcript::close();
    auto events = kxtest::readTranscript(dir.file("t.jsonl"));
    // One event for each box in the order of the table, so events[3] is the error box with the
    // exclamation icon.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0]["answer"], "yes");
    EXPECT_EQ(events[1]["answer"], "no");
    EXPECT_EQ(events[3]["kind"], "error");
}

// An exception that escapes a handler cannot cross Qt's event loop: it is
// shown in an "Error" box and the dialog goes on working.
TEST(QtBackend, EscapedExceptionIsShownNotFatal) {
    useQt();
    Dialog d(nullptr, fixtureDialog("PARAMS"), false);
    int clicks = 0;
    d.onButton("BEGINBUTTON", [&] {
        // Throws on the first click only; the second click then shows whether the dialog still
        // responds.
        if (++clicks == 1) throw std::runtime_error("no such table CUSTOMER");
    });
    d.show();
    settle();
    QString seen;
    // The error box opens inside the mouse click below and blocks it, so its answer has to be
    // queued beforehand.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = box->windowTitle() + ": " + box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(widgetOf(d.control("BEGINBUTTON")), Qt::LeftButton);
    // The title comes from guarded() and the text from the exception's what().
    EXPECT_EQ(seen, "Error: no such table CUSTOMER");
    QTest::mouseClick(widgetOf(d.control("BEGINBUTTON")), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    d.destroy();
}

// Messages posted before showModal() are run by the modal loop itself, which lets the test press a
// button or close the window while the call is blocked.
TEST(QtBackend, ModalDialogAndPostedMessages) {
    useQt();
    Dialog d(nullptr, fixtureDialog("PARAMS"), true);
    d.onButton("BEGINBUTTON", [&] { d.endDialog(5); });
    Application::instance().post([&] { QTest::mouseClick(widgetOf(d.control("BEGINBUTTON")), Qt::LeftButton); });
    // The number given to endDialog() in the button's handler comes back as the result, and the
    // dialog is destroyed by then.
    EXPECT_EQ(d.showModal(), 5);
    EXPECT_TRUE(d.destroyed());

    Dialog closed(nullptr, fixtureDialog("CANVAS"), true);
    // close() is turned down by the widget's closeEvent, which posts a close for the model; that
    // second message is what ends the loop.
    Application::instance().post([&] { widgetOf(closed)->close(); });  // the title bar's close
    // A dialog closed without endDialog() gives 0.
    EXPECT_EQ(closed.showModal(), 0);

    int ran = 0;
    Application::instance().post([&] { ++ran; });
    Application::instance().post([&] { ++ran; });
    EXPECT_TRUE(Application::instance().processOne());
    // One call may run one message or both, so only the lower bound is fixed here; settle() then
    // has to finish the rest.
    EXPECT_GE(ran, 1);
    settle();
    EXPECT_EQ(ran, 2);
}

// The installer's background: a window in the script's colour over the
// whole screen, with a picture scaled into a rectangle of device pixels.
TEST(QtBackend, BackgroundColourScreenAndPictures) {
    useQt();
    Window back(nullptr);
    back.setName("TiverSet");
    back.setBackground(0x00FF0000);  // COLORREF: blue
    // Called before show(), so the window is still hidden when its flags change, and show() must
    // keep the full-screen geometry.
    back.coverScreen();
    back.show();
    auto picture = std::make_shared<Window::Picture>();
    picture->width = 2;
    picture->height = 1;
    // Picture pixels have red in the high byte, the reverse of the background colour: 0x00FF0000
    // is red here and blue above.
    picture->rgb = {0x00FF0000, 0x0000FF00};  // red, green
    // Two source pixels spread over 40 device pixels give 20 each: red from x = 10 to 29 and green
    // from x = 30 to 49, in rows 20 to 29.
    back.drawPicture(10, 20, 40, 10, picture);
    QImage shot = grabOf(back);
    Size screen = Application::instance().screenSize();
    EXPECT_EQ(shot.size(), QSize(screen.width, screen.height));
    // This point lies well outside the picture and shows the background alone.
    EXPECT_EQ(QColor(shot.pixel(200, 200)), QColor(0, 0, 255));
    // The sample points x = 15 and x = 45 keep clear of the seam at x = 30.
    EXPECT_EQ(QColor(shot.pixel(15, 25)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(45, 25)), QColor(0, 255, 0));
    back.eraseCanvas();
    // After erasing, the point that was red shows the background again, so pictures leave the
    // record just as texts do.
    EXPECT_EQ(QColor(grabOf(back).pixel(15, 25)), QColor(0, 0, 255));
    back.destroy();
}

TEST(QtBackend, ShellMenuAcceleratorsStatusBarAndPointer) {
    useQt();
    ShellWindow shell;
    auto menu = std::make_unique<Menu>(fixtureScript(), "SHELLMENU");
    // Ties the command number used in the script to a name; the handlers below are attached by
    // that name.
    menu->registerItem(7130, "FILEOPEN", "Convert", "Convert an application");
    menu->registerItem(7131, "FILEEXIT", "Exit", "End of application");
    menu->setAccelerator(std::make_unique<Accelerator>(fixtureScript(), "SHELLMENU"));
    shell.setMenu(std::move(menu));
    shell.setIcon(std::make_unique<Icon>(fixtureScript(), "SHELLICON"));
    shell.enableStatusBar(true);
    shell.setCaption("Korvex");
    std::vector<std::string> ran;
    shell.onCommand("FILEOPEN", [&] { ran.push_back("open"); });
    shell.onCommand("FILEEXIT", [&] { ran.push_back("exit"); });
    shell.show();
    settle();
    auto* main = qobject_cast<QMainWindow*>(widgetOf(shell));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), "Korvex");
    EXPECT_FALSE(main->windowIcon().isNull());
    QList<QAction*> top = main->menuBar()->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), "&File");
    QList<QAction*> file = top[0]->menu()->actions();
    ASSERT_EQ(file.size(), 2);
    EXPECT_EQ(file[0]->text(), "&Convert");
    // The shortcut must come from the accelerator table, as the label checked above carries no key
    // text.
    EXPECT_EQ(file[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(file[0]->statusTip(), "Convert an application");
    EXPECT_EQ(file[1]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    file[0]->trigger();
    file[1]->trigger();
    // trigger() calls the connected slots directly, so both handlers have run by now without
    // settle().
    EXPECT_EQ(ran, (std::vector<std::string>{"open", "exit"}));
    // the clock in the status bar
    auto labels = main->statusBar()->findChildren<QLabel*>();
    bool clock = false;
    // The clock is recognised by its hh:mm:ss form, since its value changes. It is filled as soon
    // as it is made, so there is no need to wait for the timer.
    for (QLabel* l : labels) clock |= QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(l->text()).hasMatch();
    EXPECT_TRUE(clock);

    Application::instance().setPointer(Pointer::hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Application::instance().setPointer(Pointer::arrow);
    // The arrow removes the override altogether, which lets widgets show their own cursors again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    shell.destroy();
}

}  // namespace
}  // namespace kx::gui
