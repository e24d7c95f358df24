// Helpers of the Qt backend: byte texts, template fonts, dialog units.
//
// Texts are the system's bytes in the DOS code page; the window shows each
// byte as the Latin-1 character of the same number (the rule the
// transcript uses too), and typed text comes back the same way, so a byte
// survives the round trip unchanged.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "platform/resources/script.h"

namespace kx::gui::qt {

inline QString toQ(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string fromQ(const QString& text) {
    QByteArray a = text.toLatin1();
    return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

// A Windows text with "&" mnemonics as a label shows it: "&&" is one "&",
// a single "&" marks the next letter and is not shown.
QString withoutMnemonic(const QString& text);

// The font of a template: its face and size, with a sans-serif fallback
// for the Windows faces this machine does not have.
QFont templateFont(const res::DialogTemplate& tmpl);

// Dialog units to pixels by the font's base units, as the dialog manager
// computes them: the average width of the 52 letters and the line height.
struct DialogUnits {
    int baseX = 6;
    int baseY = 13;
    static DialogUnits of(const QFont& font);
    int x(int du) const { return (du * baseX + 2) / 4; }
    int y(int du) const { return (du * baseY + 4) / 8; }
    QRect rect(const res::Rect& r) const { return QRect(x(r.x), y(r.y), x(r.width), y(r.height)); }
};

// Runs what a user action or a posted message triggers. Qt cannot carry a
// C++ exception through its event loop (it would end the process), so one
// that escapes the system's handler is shown in an "Error" box and the
// loop goes on.
void guarded(const std::function<void()>& fn);

}  // namespace kx::gui::qt
