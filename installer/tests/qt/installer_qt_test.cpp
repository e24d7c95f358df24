// The installer's windows in Qt, offscreen, by their pixels: the
// background over the whole screen in the script's colour with the bitmap
// in each mode, and the copy dialog's two bars. Each is also saved as a
// screenshot for people.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProgressBar>
#include <filesystem>

#include "installer/background.h"
#include "platform/dos/drives.h"
#include "platform/gui-qt/qt_backend.h"
#include "platform/gui-qt/qt_inspect.h"
#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "tests/support/temp_dir.h"

namespace korvex {
namespace {

namespace fs = std::filesystem;
using kx::gui::qt::widgetOf;

void useQt() {
    static int argc = 1;
    static char name[] = "kx_installer_qt_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kx::gui::startQt(argc, argv);
}

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

QImage grabOf(const kx::gui::Window& window) {
    settle();
    return widgetOf(window)->grab().toImage();
}

void save(const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(QString::fromStdString((fs::current_path() / name).string())));
}

const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255);
const QColor black(0, 0, 0), yellow(255, 255, 0), cyan(0, 255, 255), magenta(255, 0, 255);

// A 4 x 2 bitmap of 24 bits, top row red, green, blue, white, bottom row
// black, yellow, cyan, magenta (rows stored bottom up, blue first).
std::string bitmapFile() {
    auto pixel = [](const QColor& c) {
        return std::string{static_cast<char>(c.blue()), static_cast<char>(c.green()), static_cast<char>(c.red())};
    };
    std::string bits = pixel(black) + pixel(yellow) + pixel(cyan) + pixel(magenta) + pixel(red) + pixel(green) +
                       pixel(blue) + pixel(white);
    std::string header(40, '\0');
    header[0] = 40;
    header[4] = 4;
    header[8] = 2;
    header[12] = 1;
    header[14] = 24;
    std::string file = "BM" + std::string(12, '\0') + header + bits;
    file[2] = static_cast<char>(file.size());
    return file;
}

class InstallerQt : public ::testing::Test {
protected:
    void SetUp() override {
        useQt();
        kx::dos::resetDrives();
        ASSERT_TRUE(kx::dos::mapDrive('B', tmp_.path().string()));
        kxtest::writeFile(tmp_.path() / "BACK.BMP", bitmapFile());
    }
    void TearDown() override { kx::dos::resetDrives(); }
    kxtest::TempDir tmp_;
};

// The background covers the screen in the [Color] Screen colour
// (COLORREF 0x00BBGGRR), with the bitmap at the screen's real size.
TEST_F(InstallerQt, BackgroundCoversTheScreenWithItsColourAndTheBitmap) {
    const QColor screenColor(0x80, 0x40, 0x20);
    kx::gui::Size screen = kx::gui::Application::instance().screenSize();
    const int w = screen.width, h = screen.height;
    struct Probe {
        int x, y;
        QColor color;
    };
    struct Case {
        int mode;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {0, {{w / 2, h / 2, screenColor}, {0, 0, screenColor}, {w - 1, h - 1, screenColor}}},
        // natural size at the top left
        {1, {{0, 0, red}, {3, 0, white}, {0, 1, black}, {3, 1, magenta}, {4, 0, screenColor}, {0, 2, screenColor}}},
        // the screen's width, the bitmap's height
        {2, {{w / 8, 0, red}, {w - 1, 0, white}, {w - 1, 1, magenta}, {w / 2, 2, screenColor}}},
        // the whole screen
        {3, {{w / 8, h / 4, red}, {7 * w / 8, h / 4, white}, {w / 8, 3 * h / 4, black}, {w - 1, h - 1, magenta}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TiversetWindow window(0x00204080);
        window.show();
        if (c.mode > 0) window.loadBitmap("B:\\BACK.BMP", c.mode);
        QImage shot = grabOf(window);
        EXPECT_EQ(shot.size(), QSize(w, h));
        for (const Probe& p : c.probes) EXPECT_EQ(QColor(shot.pixel(p.x, p.y)), p.color) << p.x << "," << p.y;
        save(shot, "qt_installer_background_" + std::to_string(c.mode) + ".png");
        window.destroy();
    }
}

// The copy dialog's bars are progress bars filled to their share, with
// the percentage on them.
TEST_F(InstallerQt, CopyDialogShowsRealBars) {
    kx::gui::Dialog dialog(nullptr, "TIVERSET", "PROGRESSDLG", false);
    dialog.get<kx::gui::FixedText>("FILEBAR").setBar(1, 4, "25%");
    dialog.get<kx::gui::FixedText>("ALLBAR").setBar(3, 4, "75%");
    dialog.show();
    QImage shot = grabOf(dialog);
    save(shot, "qt_installer_copy.png");
    for (const auto& [name, value, text] : {std::tuple{"FILEBAR", 2500, "25%"}, std::tuple{"ALLBAR", 7500, "75%"}}) {
        SCOPED_TRACE(name);
        QWidget* label = widgetOf(dialog.control(name));
        ASSERT_NE(label, nullptr);
        auto* bar = label->findChild<QProgressBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->value(), value);
        EXPECT_EQ(bar->text(), text);
        EXPECT_EQ(bar->geometry(), label->rect());
    }
    // Pixels along the middle of each bar: filled on the left of its share,
    // empty on the right.
    auto at = [&](const char* name, double share) {
        QRect r = widgetOf(dialog.control(name))->geometry();
        return QColor(shot.pixel(r.left() + static_cast<int>(share * r.width()), r.top() + r.height() / 2));
    };
    EXPECT_NE(at("FILEBAR", 0.1), at("FILEBAR", 0.9));
    EXPECT_EQ(at("FILEBAR", 0.6), at("FILEBAR", 0.9));
    EXPECT_NE(at("ALLBAR", 0.6), at("ALLBAR", 0.9));
    EXPECT_EQ(at("ALLBAR", 0.1), at("FILEBAR", 0.1));
    dialog.destroy();
}

}  // namespace
}  // namespace korvex
