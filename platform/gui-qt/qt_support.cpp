// Fonts and dialog units of the Qt backend.
#include "platform/gui-qt/qt_support.h"

#include <exception>

#include "platform/gui/boxes.h"

namespace kx::gui::qt {

// Supplies the backend's label texts, template fonts, dialog units and exception barrier. Font and
// units belong together: templateFont picks the face, and DialogUnits::of measures that same face
// to scale a template to pixels. guarded wraps callbacks entered from Qt's event loop.
QString withoutMnemonic(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

QFont templateFont(const res::DialogTemplate& tmpl) {
    QFont font(tmpl.fontName.empty() ? QStringLiteral("MS Sans Serif") : toQ(tmpl.fontName));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(tmpl.fontSize > 0 ? tmpl.fontSize : 8);
    // "System" is the bold face of the Windows 3.1 screen.
    if (tmpl.fontName == "System") font.setBold(true);
    return font;
}

DialogUnits DialogUnits::of(const QFont& font) {
    QFontMetrics fm(font);
    int extent = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits u;
    // Halves the width of a letter pair, rounding up: an extent of 338 gives 13, then 14 / 2 = 7.
    // The floor of 1 keeps sizes from collapsing to zero when a font measures nothing.
    u.baseX = std::max(1, (extent / 26 + 1) / 2);
    u.baseY = std::max(1, fm.height());
    return u;
}

void guarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        errorBox(e.what(), "Error", nullptr, BoxIcon::stop);
    } catch (...) {
        errorBox("An unexpected error stopped this action.", "Error", nullptr, BoxIcon::stop);
    }
}

}  // namespace kx::gui::qt
